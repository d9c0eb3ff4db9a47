/*
 * Tests the detail page: which pictures PosterPictures lists for a video, how WriteDetailPage
 * escapes each field in display mode and fills a form in edit mode, and that a page that cannot be
 * written yields an empty path. The fixture builds movie records in folder m of a temporary
 * working folder. Page places the record as the collection's only movie and reads back
 * detail.html, which is written in the working folder.
 */
#include "pages/detail_page.h"

#include <gtest/gtest.h>

#include "pages/escape.h"
#include "pages/poster_tile.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

class DetailPageTest : public testing::Test {
 protected:
  DetailPageTest() { MakeFolders(folder_.Native("m")); }

  // The path is the lower-cased folder plus file name. The videos and pictures arguments set the
  // folder's counts, which PosterPictures uses to choose between the folder's pictures and the
  // video's own.
  MovieRecord Movie(std::u16string_view fileName, int videos, int pictures) {
    MovieRecord record;
    record.folder = folder_.Wide("m");
    record.fileName = fileName;
    record.path = platform::ToLower(record.folder + u"/" + record.fileName);
    record.fileTitle = u"film";
    record.folderVideoCount = videos;
    record.folderPosterCount = pictures;
    return record;
  }

  // The page as written, for `record` placed in the collection.
  std::string Page(const MovieRecord& record, std::u16string_view tiles, bool editMode) {
    collection_.movies = {record};
    const std::u16string path =
        WriteDetailPage(collection_, collection_.movies[0], tiles, editMode);
    EXPECT_EQ(path, folder_.Wide("detail.html"));
    return ReadBytes(folder_.Native("detail.html"));
  }

  TempFolder folder_;
  MovieCollection collection_{folder_.AsWorkingFolder()};
};

TEST_F(DetailPageTest, PosterListTakesTheVideosOwnPicturesOrTheFolders) {
  // The names cover letter-case differences, numbered and thumbnail pictures, a name that only
  // resembles the picture extension, another video's picture and a text file. The folder made next
  // is named like a picture and must not be listed.
  for (const char* name : {"Film.MKV", "other.mkv", "film.mkv.jpg", "film.mkv.1.jpg",
                           "film.mkv.thumb.jpg", "film.mkvjpg", "COVER.JPG",
                           "cover.thumb.jpg", "other.mkv.jpg", "notes.txt"})
    WriteBytes(folder_.Native("m/" + std::string(name)), "x");
  MakeFolders(folder_.Native("m/film.mkv.2.jpg"));
  struct Case {
    const char* what;
    int videos;
    int pictures;
    std::vector<const char*> expected;
  };
  // The video is Film.MKV, but the pictures are matched whatever their case. In each expected list
  // the picture named exactly after the video comes first, and the rest follow in upper-cased name
  // order. Thumbnails, notes.txt and the folder never appear.
  const Case cases[] = {
      {"two videos and folder pictures: every picture of the folder", 2, 5,
       {"film.mkv.jpg", "COVER.JPG", "film.mkv.1.jpg", "other.mkv.jpg"}},
      {"three videos: the pictures named after the video", 3, 5,
       {"film.mkv.jpg", "film.mkv.1.jpg", "film.mkvjpg"}},
      {"no folder pictures", 1, 0, {"film.mkv.jpg", "film.mkv.1.jpg", "film.mkvjpg"}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> expected;
    for (const char* name : c.expected) expected.push_back(folder_.Wide("m/" + std::string(name)));
    EXPECT_EQ(PosterPictures(Movie(u"Film.MKV", c.videos, c.pictures)), expected) << c.what;
  }
}

TEST_F(DetailPageTest, DisplayModeShowsEveryFieldAsText) {
  // The poster name is the lower-cased video name plus .jpg. In the img src its '#' must appear as
  // %23 so it is not read as a fragment.
  MakeJpeg(folder_.Native("m/a #1.mkv.jpg"), 30, 40);
  MovieRecord movie = Movie(u"A #1.mkv", 1, 0);
  movie.Title = u"</h2><script>alert(1)</script>";
  movie.OriginalTitle = u"O'Brien & \"Co\"";
  movie.CountryOfOrigin = u"中国";
  movie.ProductionYear = u"2010";
  movie.Rating = u"8.1/10";
  movie.Genres = u"剧情/喜剧";
  movie.Overview = u"第一行 <b>\n第二行";
  movie.Notes = u"100% 推荐";
  movie.watched = u"2024-01-02";
  const std::string page = Page(movie, u"<div class=d>TILE</div>\n", false);

  // Paths inside the ExtCommand handlers are escaped for a script string first and then for an
  // HTML attribute, so the quotes around them appear as &quot;.
  const std::u16string path = EscapeHtml(EscapeScriptString(movie.path));
  const std::u16string expectedParts[] = {
       u"ExtCommand(2,&quot;" + path + u"&quot;)", u"ExtCommand(6,&quot;" + path + u"&quot;)",
        u"ExtCommand(4,&quot;" + path + u"&quot;)",
        u"<div class=d>TILE</div>\n<div style='clear:both'></div>",
        u"<img src=\"" + folder_.widePath() + u"/m/a %231.mkv.jpg\"><br>",
        u"&lt;/h2&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
        u"O&#39;Brien &amp; &quot;Co&quot;", u">中国<", u">8.1/10<", u">剧情/喜剧<",
        u"第一行 &lt;b&gt;<br>第二行<a href='#' title='重新从网络搜索视频信息' "
        u"onclick=\"javascript:external.ExtCommand(7,&quot;" + path +
            u"&quot;);return false;\">[重试]</a>",
        u">100% 推荐<", u">2024-01-02<", u">A #1.mkv<", u">" + folder_.Wide("m") + u"<"};
  for (const std::u16string& expected : expectedParts)
    EXPECT_NE(page.find(U8(expected)), std::string::npos) << U8(expected);
  // The title's markup may appear only in escaped form.
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
}

TEST_F(DetailPageTest, EditModeFillsTheFormWithoutMarkup) {
  MovieRecord movie = Movie(u"say \"hi\".mkv", 1, 0);
  movie.Title = u"`tick`";
  movie.Overview = u"\nline one\nline </textarea> two";
  movie.Notes = u"";
  const std::string page = Page(movie, u"<div class=d>TILE</div>", true);
  const std::u16string path = EscapeHtml(EscapeScriptString(movie.path));
  const std::u16string expectedParts[] = {
       u"name=\"path\" value=\"" + EscapeHtml(movie.path) + u"\"",
        u"name=\"Title\" value=\"`tick`\"",
        u"EditButtonClicked(event, &quot;" + path + u"&quot;)",
        // The first line break after the tag belongs to the markup.
        u"rows=\"12\">\n\nline one\nline &lt;/textarea&gt; two</textarea>",
        u"name=\"Notes\" rows=\"4\">\n</textarea>"};
  for (const std::u16string& expected : expectedParts)
    EXPECT_NE(page.find(U8(expected)), std::string::npos) << U8(expected);
  // Edit mode shows neither the tiles nor the retry link. Line breaks in the overview stay raw
  // inside the textarea instead of becoming <br>.
  for (const char* absent : {"TILE", "[重试]", "<br>line"})
    EXPECT_EQ(page.find(absent), std::string::npos) << absent;
}

TEST_F(DetailPageTest, PageThatCannotBeWrittenGivesNoPath) {
  // A folder occupies detail.html, so the write fails and an empty path comes back.
  MakeFolders(folder_.Native("detail.html"));
  collection_.movies = {Movie(u"a.mkv", 1, 0)};
  EXPECT_EQ(WriteDetailPage(collection_, collection_.movies[0], u"", false), u"");
}

}  // namespace
