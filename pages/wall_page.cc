#include "pages/wall_page.h"

#include "pages/escape.h"
#include "pages/page_file.h"
#include "pages/poster_tile.h"
#include "pages/stored_text.h"
#include "platform/text.h"
#include "stored_texts.h"

namespace {

constexpr char16_t kWallPageName[] = u"menu.html";

// The page goes to its file in pieces of about this many characters, so a
// wall of many thousand tiles never sits in memory whole.
constexpr size_t kPieceLength = 64 * 1024;

}  // namespace

std::u16string WallHead(std::u16string_view searchText) {
  return platform::FormatText(DecodeStoredBytes(stored_text::WallTemplate),
                              {Html(searchText)});
}

std::u16string WriteWallPage(MovieLibrary& library) {
  PageFileWriter page(kWallPageName);
  if (!page.ok()) {
    std::lock_guard<std::mutex> guard(library.recordLock);
    return library.wallPagePath;
  }
  std::u16string piece = WallHead(u"");
  {
    std::lock_guard<std::mutex> guard(library.recordLock);
    platform::AppendFormatted(
        piece, u" %d 部视频 %s",
        {static_cast<int32_t>(library.movies.size()), Html(library.updateNotice)});
    for (const MovieRecord& record : library.movies) {
      AppendPosterTile(piece, record);
      if (piece.size() < kPieceLength) continue;
      page.Append(piece);
      piece.clear();
    }
  }
  page.Append(piece);
  const std::u16string written = page.Commit();
  std::lock_guard<std::mutex> guard(library.recordLock);
  if (!written.empty()) library.wallPagePath = written;
  return library.wallPagePath;
}
