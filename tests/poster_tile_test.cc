/*
 * Tests how a poster tile is built. TilePicture chooses between a video's own poster, the folder's
 * picture and a per-video poster name, using the folder's video and picture counts. PosterTile
 * writes the tile's HTML: escaped text fields, two ExtCommand links carrying the record's path,
 * and an img source that points at a generated thumbnail. The Movie helper makes a record in the
 * temporary folder whose path is lower-cased from folder and file name.
 */
#include "pages/poster_tile.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

class PosterTileTest : public testing::Test {
 protected:
  MovieRecord Movie(std::u16string_view fileName) {
    MovieRecord record;
    record.folder = folder_.widePath();
    record.fileName = fileName;
    record.path = platform::ToLower(record.folder + u"/" + record.fileName);
    record.fileTitle = u"film";
    return record;
  }
  TempFolder folder_;
};

TEST_F(PosterTileTest, PictureChoiceFollowsTheFolder) {
  // Own.MKV's poster is looked up under the lower-cased name own.mkv.jpg.
  WriteBytes(folder_.Native("own.mkv.jpg"), "x");
  const std::u16string folderPoster = folder_.Wide("cover.jpg");
  struct Case {
    const char* what;
    std::u16string_view fileName;
    int videos;
    int posters;
    std::u16string expected;
  };
  // An own poster on disk wins whatever the counts. Otherwise a folder with up to ten videos and
  // up to 20 pictures uses the folder picture. At 21 pictures or 11 videos the tile names the
  // video's own poster, even though that file is absent.
  const Case cases[] = {
      {"alone: the folder picture", u"x.mkv", 1, 1, folderPoster},
      {"alone without pictures", u"x.mkv", 1, 0, u""},
      // Downloaded since the walk, or met after its extra posters.
      {"alone, own poster exists", u"Own.MKV", 1, 0, folder_.Wide("own.mkv.jpg")},
      {"alone, own poster and others", u"Own.MKV", 1, 2, folder_.Wide("own.mkv.jpg")},
      {"shared, own poster exists", u"Own.MKV", 2, 1, folder_.Wide("own.mkv.jpg")},
      {"shared, few pictures", u"x.mkv", 2, 20, folderPoster},
      {"shared, many pictures", u"x.mkv", 2, 21, folder_.Wide("x.mkv.jpg")},
      {"many videos", u"x.mkv", 11, 1, folder_.Wide("x.mkv.jpg")},
      {"ten videos", u"x.mkv", 10, 1, folderPoster},
  };
  for (const Case& c : cases) {
    MovieRecord record = Movie(c.fileName);
    record.folderVideoCount = c.videos;
    record.folderPosterCount = c.posters;
    record.folderPoster = c.posters > 0 ? folderPoster : u"";
    EXPECT_EQ(TilePicture(record), c.expected) << c.what;
  }
}

TEST_F(PosterTileTest, MovieWithoutInformation) {
  MovieRecord record = Movie(u"Film.mkv");
  record.folderVideoCount = 1;
  // Without information, the title attribute is the file name followed by six empty lines, the img
  // source is empty, and the link text is fileTitle.
  const std::u16string expected =
      u"<div class=d><a href='#' onclick=\"javascript:external.ExtCommand(1,&quot;" +
      record.path +
      u"&quot;);\"  title='Film.mkv\n\n\n\n\n\n'><img src='' width=117 "
      u"height=165 onload='AutoResizeImage(117,165,this)'></a><a href='#' "
      u"class='s' onclick=\"javascript:external.ExtCommand(2,&quot;" +
      record.path +
      u"&quot;);return false;\" title='播放'>film</a></div>\n";
  EXPECT_EQ(PosterTile(record), expected);
}

TEST_F(PosterTileTest, BracketTextAndEscapedFields) {
  MovieRecord record = Movie(u"it's <b>.mkv");
  record.CountryOfOrigin = u"◎国　　家　中国大陆/香港";
  record.Title = u"O'Brien <i>";
  const std::u16string tile = PosterTile(record);
  // The bracket shows the last slash-separated entry of the country field, without its label. The
  // file name and title are HTML-escaped, with &#39; for an apostrophe.
  EXPECT_NE(tile.find(u"title='播放'>[香港]film</a>"), std::u16string::npos);
  EXPECT_NE(tile.find(u"title='it&#39;s &lt;b&gt;.mkv\nO&#39;Brien &lt;i&gt;\n"),
            std::u16string::npos);
  record.CountryOfOrigin.clear();
  record.ProductionYear = u"◎年　　代　2010";
  // With no country, the year without its label fills the bracket.
  EXPECT_NE(PosterTile(record).find(u">[2010]film<"), std::u16string::npos);
}

TEST_F(PosterTileTest, CommandArgumentsAreScriptThenHtmlEscaped) {
  MovieRecord record = Movie(u"say \"hi\"\\x.mkv");
  const std::u16string tile = PosterTile(record);
  // Quotes and backslashes are first escaped for the script (\" and \\), and then the quote
  // becomes &quot; for the HTML attribute.
  const std::u16string argument =
      u"&quot;" + platform::ToLower(folder_.widePath()) +
      u"/say \\&quot;hi\\&quot;\\\\x.mkv&quot;";
  EXPECT_NE(tile.find(u"ExtCommand(1," + argument), std::u16string::npos) << U8(tile);
  EXPECT_NE(tile.find(u"ExtCommand(2," + argument), std::u16string::npos);
}

TEST_F(PosterTileTest, PictureIsTheEncodedThumbnail) {
  MovieRecord record = Movie(u"a #1.mkv");
  record.folderVideoCount = 2;
  // The folder counts two videos, so the tile uses this video's own poster and makes a .thumb.jpg
  // from it; the '#' in the source is encoded as %23.
  MakeJpeg(folder_.Native("a #1.mkv.jpg"), 300, 450);
  const std::u16string tile = PosterTile(record);
  EXPECT_NE(tile.find(u"<img src='" + folder_.widePath() + u"/a %231.mkv.thumb.jpg'"),
            std::u16string::npos)
      << U8(tile);
  EXPECT_TRUE(Exists(folder_.Native("a #1.mkv.thumb.jpg")));
}

}  // namespace
