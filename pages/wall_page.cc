#include "pages/wall_page.h"

#include <vector>

#include "catalog/thumbnail.h"
#include "pages/escape.h"
#include "pages/page_file.h"
#include "pages/poster_tile.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "stored/stored_text.h"
#include "stored_texts.h"

namespace {

// The page goes to its file in pieces of about this many bytes, each made
// under the record lock in one go.
constexpr size_t kPieceBytes = 256 * 1024;

WallWrite Outcome(MovieCollection& collection, const std::u16string& written) {
  std::lock_guard<std::mutex> guard(collection.recordLock);
  if (!written.empty()) collection.wallPagePath = written;
  return {!written.empty(), collection.wallPagePath};
}

// Makes the page's pieces, each under the record lock; the tiles whose
// thumbnails are still to be made come back as copies, so that their
// pictures are decoded after the lock is released. False when the page
// could not be made whole.
bool MakePage(PageFileWriter& page, MovieCollection& collection, TileCache& tiles,
              std::vector<std::u16string>& needingThumbnails) {
  const std::vector<MovieRecord>& movies = collection.movies;
  std::u16string head = WallHead(u"");
  {
    std::lock_guard<std::mutex> guard(collection.recordLock);
    platform::AppendFormatted(
        head, u" %d 部视频 %s",
        {static_cast<int32_t>(movies.size()), Html(collection.updateNotice)});
  }
  std::string bytes;
  platform::AppendEncodedUtf8(bytes, head, platform::LoneSurrogates::kReplace);
  page.AppendUtf8(bytes);
  tiles.StartTiles(bytes.size());
  for (size_t i = 0; i < movies.size();) {
    {
      std::lock_guard<std::mutex> guard(collection.recordLock);
      for (; i < movies.size() && tiles.pieceBytes() < kPieceBytes; ++i)
        if (std::optional<std::u16string> picture = tiles.AppendTile(i, movies[i]))
          needingThumbnails.push_back(std::move(*picture));
    }
    if (!tiles.TakePiece(bytes)) return false;
    page.AppendUtf8(bytes);
  }
  return true;
}

}  // namespace

std::u16string WallHead(std::u16string_view searchText) {
  return platform::FormatText(DecodeStoredBytes(stored_text::WallTemplate),
                              {Html(searchText)});
}

WallWrite WriteWallPage(MovieCollection& collection, TileCache& tiles) {
  std::lock_guard<std::mutex> writing(tiles.writing);
  const std::u16string path = collection.workingFolder.File(kWallPageName);
  PageFileWriter page(path);
  if (!page.ok()) return Outcome(collection, u"");
  tiles.BeginPage(collection.movies, path);
  std::vector<std::u16string> needingThumbnails;  // of these pictures
  const bool made = MakePage(page, collection, tiles, needingThumbnails);
  // Before the page shows, so that it never names a thumbnail not there.
  for (const std::u16string& picture : needingThumbnails) ThumbnailFor(picture);
  const std::u16string written = made ? page.Commit() : std::u16string();
  tiles.PageWritten(written.empty() ? std::nullopt : platform::FileStampOf(path));
  return Outcome(collection, written);
}
