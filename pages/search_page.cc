/*
 * Writes the search page. The search text becomes a lower-cased, trimmed query, and the query's
 * space-split terms pick the movies whose searchText holds every one of them. Matching records are
 * copied with TileSource while the record lock is held. Their tiles, which may make thumbnails,
 * are then formatted after the lock is released.
 */
#include "pages/search_page.h"

#include <mutex>

#include "pages/escape.h"
#include "pages/page_file.h"
#include "pages/poster_tile.h"
#include "pages/wall_page.h"
#include "platform/text.h"

namespace {

// Tiles go to the file in pieces of about this many bytes.
constexpr size_t kPieceBytes = 256 * 1024;

}  // namespace

std::u16string SearchQuery(std::u16string_view searchText) {
  const std::u16string lower = platform::ToLower(searchText);
  return std::u16string(platform::TrimSpace(lower));
}

std::vector<std::u16string> SearchTerms(std::u16string_view query) {
  return platform::SplitText(query, u' ');
}

bool MatchesSearch(const std::vector<std::u16string>& terms,
                   std::u16string_view searchText) {
  for (const std::u16string& term : terms)
    if (!platform::Contains(searchText, term)) return false;
  return true;
}

std::u16string WriteSearchPage(MovieCollection& collection,
                               std::u16string_view searchText) {
  PageFileWriter page(collection.workingFolder.File(kFilteredWallPageName));
  if (!page.ok()) return {};
  const std::u16string query = SearchQuery(searchText);
  const std::vector<std::u16string> terms = SearchTerms(query);
  std::u16string head = WallHead(query);
  std::vector<MovieRecord> matches;
  {
    std::lock_guard<std::mutex> guard(collection.recordLock);
    // The count line is formatted inside the same lock as the matching, so the total and the
    // number found describe the same state of the collection.
    for (const MovieRecord& movie : collection.movies)
      if (MatchesSearch(terms, movie.searchText)) matches.push_back(TileSource(movie));
    platform::AppendFormatted(
        head, u" 从 %d 部视频中找到符合条件的视频 %d 部 %s",
        {static_cast<int32_t>(collection.movies.size()),
         static_cast<int32_t>(matches.size()), Html(collection.updateNotice)});
  }
  page.Append(head);
  std::string tiles;
  for (const MovieRecord& source : matches) {
    AppendPosterTileUtf8(tiles, source);
    // Tiles gather as UTF-8 and go to the file once a piece reaches kPieceBytes. The last, shorter
    // piece is written after the loop, even when it is empty.
    if (tiles.size() < kPieceBytes) continue;
    page.AppendUtf8(tiles);
    tiles.clear();
  }
  page.AppendUtf8(tiles);
  return page.Commit();
}
