#include "pages/tile_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "pages/poster_tile.h"
#include "pages/wall_page.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

class TileCacheTest : public testing::Test {
 protected:
  TileCacheTest() {
    MakeFolders(folder_.Native("m"));
    movie_.folder = folder_.Wide("m");
    movie_.fileName = u"a.mkv";
    movie_.path = platform::ToLower(movie_.folder + u"/a.mkv");
    movie_.fileTitle = u"a";
    movie_.folderVideoCount = 2;
  }

  // Dates the folder back to a fixed day, as a folder nobody touched lately.
  void SettleFolder() {
    const timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder_.Native("m").c_str(), times, 0), 0);
  }

  // Writes the wall of `movies` with the kept tiles; returns the tiles.
  std::string Wall(const std::vector<MovieRecord>& movies) {
    return Wall(movies, cache_, folder_);
  }
  std::string Wall(const std::vector<MovieRecord>& movies, TileCache& cache,
                   const TempFolder& workingFolder) {
    MovieCollection collection(workingFolder.AsWorkingFolder());
    collection.movies = movies;
    EXPECT_TRUE(WriteWallPage(collection, cache).written);
    const std::string page = ReadBytes(workingFolder.Native("menu.html"));
    return page.substr(std::min(page.find("<div class=d>"), page.size()));
  }

  // The tile of movie_ as a wall write gets it.
  std::string Tile() { return Wall({movie_}); }

  TempFolder folder_;
  MovieRecord movie_;
  TileCache cache_;
};

TEST_F(TileCacheTest, TileIsMadeAgainWhenTheFolderOrTheRecordChanges) {
  SettleFolder();
  EXPECT_EQ(Tile(), U8(PosterTile(movie_)));
  MakeJpeg(folder_.Native("m/a.mkv.jpg"), 300, 450);  // a poster arrives
  EXPECT_NE(Tile().find("a.mkv.thumb.jpg"), std::string::npos);
  SettleFolder();
  movie_.Title = u"新标题";
  EXPECT_NE(Tile().find("新标题"), std::string::npos);
}

TEST_F(TileCacheTest, UnchangedFolderAndRecordKeepTheTile) {
  SettleFolder();
  const std::string first = Tile();
  // Behind the folder's back (its stamp put back), a poster appears: the
  // tile is not looked at again.
  WriteBytes(folder_.Native("m/a.mkv.jpg"), "poster");
  SettleFolder();
  EXPECT_EQ(Tile(), first);
}

TEST_F(TileCacheTest, EveryFieldTheTileShowsMakesItAgain) {
  MakeJpeg(folder_.Native("m/cover.jpg"), 300, 450);
  MakeJpeg(folder_.Native("m/other.jpg"), 450, 300);
  movie_.folderPoster = folder_.Wide("m/cover.jpg");
  movie_.folderPosterCount = 2;
  const MovieRecord base = movie_;
  struct Case {
    const char* field;
    void (*change)(MovieRecord&);
  };
  const Case cases[] = {
      {"path", [](MovieRecord& r) { r.path += u"x"; }},
      {"fileName", [](MovieRecord& r) { r.fileName = u"b.mkv"; }},
      {"fileTitle", [](MovieRecord& r) { r.fileTitle = u"b"; }},
      {"Title", [](MovieRecord& r) { r.Title = u"标题"; }},
      {"OriginalTitle", [](MovieRecord& r) { r.OriginalTitle = u"Title"; }},
      {"CountryOfOrigin", [](MovieRecord& r) { r.CountryOfOrigin = u"中国"; }},
      {"ProductionYear", [](MovieRecord& r) { r.ProductionYear = u"2010"; }},
      {"Rating", [](MovieRecord& r) { r.Rating = u"7.3"; }},
      {"Genres", [](MovieRecord& r) { r.Genres = u"剧情"; }},
      {"folderPoster", [](MovieRecord& r) { r.folderPoster = r.folder + u"/other.jpg"; }},
      {"folderVideoCount", [](MovieRecord& r) { r.folderVideoCount = 11; }},
      {"folderPosterCount", [](MovieRecord& r) { r.folderPosterCount = 21; }},
  };
  for (const Case& c : cases) {
    movie_ = base;
    SettleFolder();
    const std::string before = Tile();
    SettleFolder();  // the thumbnails made for it are in place now
    ASSERT_EQ(Tile(), before) << c.field;
    c.change(movie_);
    EXPECT_NE(Tile(), before) << c.field;
  }
}

TEST_F(TileCacheTest, KeptTilesLandWhereAFreshPageWouldHaveThem) {
  std::vector<MovieRecord> movies;
  for (const char16_t* name : {u"a", u"乙", u"c", u"丁"}) {
    movies.push_back(movie_);
    movies.back().fileName = std::u16string(name) + u".mkv";
    movies.back().path = movie_.folder + u"/" + movies.back().fileName;
    movies.back().fileTitle = name;
  }
  SettleFolder();
  Wall(movies);
  // Rounds of changes to single tiles, each page compared with one made
  // from nothing in a working folder of its own.
  TempFolder elsewhere;
  const std::vector<std::pair<size_t, std::u16string>> changes = {
      {1, u"一个长得多的标题"}, {0, u""}, {3, u"t"}, {1, u"x"}, {2, u"第三"}};
  for (const auto& [index, title] : changes) {
    movies[index].Title = title;
    const std::string kept = Wall(movies);
    TileCache fresh;
    EXPECT_EQ(kept, Wall(movies, fresh, elsewhere)) << U8(title);
  }
}

TEST_F(TileCacheTest, APageChangedBehindItsBackIsNotCopied) {
  SettleFolder();
  const std::string first = Tile();
  WriteBytes(folder_.Native("menu.html"), "edited by hand");
  EXPECT_EQ(Tile(), first);
}

TEST_F(TileCacheTest, RecentlyChangedFoldersAreNotTrusted) {
  const std::string first = Tile();  // the folder was made just now
  WriteBytes(folder_.Native("m/a.mkv.jpg"), "poster");
  EXPECT_NE(Tile(), first);
}

}  // namespace
