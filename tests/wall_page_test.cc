/*
 * Checks the wall page written as menu.html in the working folder. The page is the WallHead, then
 * a count line with the escaped update notice, then one PosterTile per movie in collection order.
 * WriteWallPage returns whether it wrote and which path applies, and it records that path in the
 * collection only when the write succeeds.
 */
#include "pages/wall_page.h"

#include <gtest/gtest.h>

#include "pages/poster_tile.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

// Builds a minimal record whose path is the folder plus the file name and whose file title is the
// given title.
MovieRecord Movie(std::u16string_view title) {
  MovieRecord record;
  record.folder = u"/nowhere";
  record.fileName = std::u16string(title) + u".mkv";
  record.path = u"/nowhere/" + record.fileName;
  record.fileTitle = title;
  return record;
}

TEST(WallPageTest, EmptyCollectionGetsHeadAndCountLine) {
  TempFolder folder;
  MovieCollection collection(folder.AsWorkingFolder());
  TileCache tiles;
  const WallWrite write = WriteWallPage(collection, tiles);
  EXPECT_TRUE(write.written);
  EXPECT_EQ(write.path, folder.Wide("menu.html"));
  EXPECT_EQ(collection.wallPagePath, folder.Wide("menu.html"));
  // The page is the head for an empty search, followed by the count line, with nothing after it
  // when there are no tiles.
  EXPECT_EQ(ReadBytes(folder.Native("menu.html")),
            U8(WallHead(u"")) + " 0 部视频 ");
}

TEST(WallPageTest, TilesFollowTheCountLineInCollectionOrder) {
  TempFolder folder;
  MovieCollection collection(folder.AsWorkingFolder());
  collection.movies = {Movie(u"乙"), Movie(u"甲")};
  collection.updateNotice = u"新版本 <b>1.07</b> & more";
  TileCache tiles;
  WriteWallPage(collection, tiles);
  const std::string page = ReadBytes(folder.Native("menu.html"));
  // The page is written without a UTF-8 byte-order mark.
  EXPECT_FALSE(page.starts_with("\xEF\xBB\xBF"));
  const std::string expected =
      U8(WallHead(u"") + u" 2 部视频 新版本 &lt;b&gt;1.07&lt;/b&gt; &amp; more" +
         PosterTile(collection.movies[0]) + PosterTile(collection.movies[1]));
  EXPECT_EQ(page, expected);
}

TEST(WallPageTest, SearchTextIsEscapedInsideTheSearchBox) {
  const std::u16string head = WallHead(u"a&b \"<x>");
  // The double quote becomes &quot;, so the text stays inside the value attribute.
  EXPECT_NE(head.find(u"value=\"a&amp;b &quot;&lt;x&gt;\""), std::u16string::npos);
  // The head has no other conversions: the search text appears once.
  EXPECT_EQ(head.find(u"a&amp;b"), head.rfind(u"a&amp;b"));
}

TEST(WallPageTest, FailedWriteKeepsThePreviousPageAndPath) {
  TempFolder folder;
  MovieCollection collection(folder.AsWorkingFolder());
  collection.wallPagePath = u"/earlier/menu.html";
  // A folder in the page's place makes the replacement fail.
  MakeFolders(folder.Native("menu.html"));  // something that cannot be replaced
  TileCache tiles;
  const WallWrite write = WriteWallPage(collection, tiles);
  EXPECT_FALSE(write.written);
  EXPECT_EQ(write.path, u"/earlier/menu.html");
  EXPECT_EQ(collection.wallPagePath, u"/earlier/menu.html");
}

TEST(WallPageTest, ThePageHasTheControlsTheTilesNeed) {
  const std::u16string head = WallHead(u"");
  // The class rules and script calls that the tiles and search box rely on must all be in the
  // head.
  for (const char16_t* needed :
       {u".d ", u".s ", u"function AutoResizeImage(", u"ExtCommand(3, this.q.value)",
        u"ExtCommand(2, '')", u"id=\"count\""})
    EXPECT_NE(head.find(needed), std::u16string::npos) << U8(needed);
}

}  // namespace
