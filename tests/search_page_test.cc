/*
 * Tests the search page over a collection of three movies, covering how a query becomes terms,
 * which movies those terms match, what the written page holds, and that a failed write gives an
 * empty path. The fixture fills each record and refreshes its searchText with UpdateSearchText, so
 * matching sees the joined text the page searches.
 */
#include "pages/search_page.h"

#include <gtest/gtest.h>

#include "catalog/info_file.h"
#include "pages/poster_tile.h"
#include "pages/wall_page.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

class SearchPageTest : public testing::Test {
 protected:
  SearchPageTest() {
    Add(u"/films/Alpha/Interstellar.mkv", u"星际穿越", u"Interstellar", u"8.7");
    Add(u"/films/Beta/tdk.mkv", u"Dark Knight", u"Batman", u"9.0");
    Add(u"/films/Beta/other.mkv", u"", u"", u"");
    collection_.updateNotice = u"<新版本>";
  }

  // Splits the full path at its last slash and lower-cases the stored path, so
  // '/films/Beta/tdk.mkv' gives folder '/films/Beta' and fileName 'tdk.mkv'.
  void Add(std::u16string_view path, std::u16string_view title,
           std::u16string_view originalTitle, std::u16string_view rating) {
    MovieRecord& movie = collection_.movies.emplace_back();
    movie.path = platform::ToLower(path);
    movie.folder = path.substr(0, path.rfind(u'/'));
    movie.fileName = path.substr(path.rfind(u'/') + 1);
    movie.fileTitle = movie.fileName;
    movie.Title = title;
    movie.OriginalTitle = originalTitle;
    movie.Rating = rating;
    UpdateSearchText(movie);
  }

  TempFolder folder_;
  MovieCollection collection_{folder_.AsWorkingFolder()};
};

TEST_F(SearchPageTest, EveryTermMustOccurInTheSearchText) {
  struct Case {
    std::u16string_view searchText;
    std::vector<size_t> matches;
  };
  const Case cases[] = {
      {u"INTERSTELLAR", {0}},
      {u"knight dark", {1}},
      {u"dark  knight", {1}},     // the empty term between matches everything
      {u"  \t", {0, 1, 2}},       // no terms at all
      {u"knightbatman", {1}},     // fields are joined without a separator
      {u"9.0", {}},               // the rating is not searched
      {u"/beta/", {1, 2}},        // the path is searched too
      {u"星际 8.7", {}},
  };
  for (const Case& c : cases) {
    // The raw text passes SearchQuery first, then SearchTerms splits it, and the expected matches
    // hold for the terms these give.
    const std::vector<std::u16string> terms = SearchTerms(SearchQuery(c.searchText));
    std::vector<size_t> matches;
    for (size_t i = 0; i < collection_.movies.size(); ++i)
      if (MatchesSearch(terms, collection_.movies[i].searchText)) matches.push_back(i);
    EXPECT_EQ(matches, c.matches) << U8(c.searchText);
  }
}

TEST_F(SearchPageTest, PageShowsTheQueryTheCountAndTheMatchingTiles) {
  // The page head shows the trimmed, lower-cased query, so '  Dark ' shows as 'dark'. The count
  // line names all 3 movies and the 1 match, the update notice is HTML-escaped, and only movie 1's
  // tile follows. No menu.html is written.
  const std::u16string path = WriteSearchPage(collection_, u"  Dark ");
  EXPECT_EQ(path, folder_.Wide("menu_search.html"));
  EXPECT_EQ(ReadBytes(folder_.Native("menu_search.html")),
            U8(WallHead(u"dark") + u" 从 3 部视频中找到符合条件的视频 1 部 &lt;新版本&gt;" +
               PosterTile(collection_.movies[1])));
  EXPECT_FALSE(Exists(folder_.Native("menu.html")));
}

TEST_F(SearchPageTest, PageThatCannotBeWrittenGivesNoPath) {
  // A folder standing where the page file should go makes the write fail, and WriteSearchPage then
  // returns an empty path.
  MakeFolders(folder_.Native("menu_search.html"));
  EXPECT_EQ(WriteSearchPage(collection_, u"dark"), u"");
}

}  // namespace
