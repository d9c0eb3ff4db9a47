#include "pages/wall_page.h"

#include "pages/escape.h"
#include "pages/page_file.h"
#include "pages/stored_text.h"
#include "platform/text.h"
#include "stored_texts.h"

namespace {

constexpr char16_t kWallPageName[] = u"menu.html";

// The page goes to its file in pieces of about this many bytes, so a wall
// of many thousand tiles never sits in memory whole.
constexpr size_t kPieceBytes = 256 * 1024;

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
  std::u16string head = WallHead(u"");
  std::string tiles;
  {
    std::lock_guard<std::mutex> guard(library.recordLock);
    platform::AppendFormatted(
        head, u" %d 部视频 %s",
        {static_cast<int32_t>(library.movies.size()), Html(library.updateNotice)});
    page.Append(head);
    library.tileCache.BeginPage();
    for (size_t i = 0; i < library.movies.size(); ++i) {
      library.tileCache.AppendTile(tiles, i, library.movies[i]);
      if (tiles.size() < kPieceBytes) continue;
      page.AppendUtf8(tiles);
      tiles.clear();
    }
  }
  page.AppendUtf8(tiles);
  const std::u16string written = page.Commit();
  std::lock_guard<std::mutex> guard(library.recordLock);
  if (!written.empty()) library.wallPagePath = written;
  return library.wallPagePath;
}
