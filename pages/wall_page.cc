#include "pages/wall_page.h"

#include <utility>
#include <vector>

#include "pages/escape.h"
#include "pages/page_file.h"
#include "pages/poster_tile.h"
#include "platform/text.h"
#include "stored/stored_text.h"
#include "stored_texts.h"

namespace {

// The page goes to its file in pieces of about this many bytes, so a wall
// of many thousand tiles is never copied whole once more.
constexpr size_t kPieceBytes = 256 * 1024;

WallWrite Outcome(MovieCollection& collection, const std::u16string& written) {
  std::lock_guard<std::mutex> guard(collection.recordLock);
  if (!written.empty()) collection.wallPagePath = written;
  return {!written.empty(), collection.wallPagePath};
}

}  // namespace

std::u16string WallHead(std::u16string_view searchText) {
  return platform::FormatText(DecodeStoredBytes(stored_text::WallTemplate),
                              {Html(searchText)});
}

WallWrite WriteWallPage(MovieCollection& collection, TileCache& tiles) {
  std::lock_guard<std::mutex> writing(tiles.writing);
  PageFileWriter page(collection.workingFolder.File(kWallPageName));
  if (!page.ok()) return Outcome(collection, u"");

  const std::vector<MovieRecord>& movies = collection.movies;
  tiles.BeginPage(movies);
  std::u16string head = WallHead(u"");
  std::vector<std::pair<size_t, MovieRecord>> toMake;
  {
    std::lock_guard<std::mutex> guard(collection.recordLock);
    platform::AppendFormatted(
        head, u" %d 部视频 %s",
        {static_cast<int32_t>(movies.size()), Html(collection.updateNotice)});
    for (size_t i = 0; i < movies.size(); ++i)
      if (!tiles.IsCurrent(i, movies[i]) && !tiles.MakeWithoutThumbnail(i, movies[i]))
        toMake.emplace_back(i, TileSource(movies[i]));
  }
  // Only tiles whose thumbnail is still to be made wait until here.
  for (const auto& [index, source] : toMake) tiles.Make(index, source);
  toMake = {};

  page.Append(head);
  std::string piece;
  for (size_t i = 0; i < movies.size(); ++i) {
    piece += tiles.Tile(i);
    if (piece.size() < kPieceBytes) continue;
    page.AppendUtf8(piece);
    piece.clear();
  }
  page.AppendUtf8(piece);
  return Outcome(collection, page.Commit());
}
