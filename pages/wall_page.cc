#include "pages/wall_page.h"

#include "pages/escape.h"
#include "pages/page_file.h"
#include "pages/poster_tile.h"
#include "pages/stored_text.h"
#include "platform/text.h"
#include "stored_texts.h"

namespace {

constexpr char16_t kWallPageName[] = u"menu.html";

// Tiles are about 700 characters each; reserving avoids regrowing a page
// of many megabytes.
constexpr size_t kTypicalTileLength = 700;

}  // namespace

std::u16string WallHead(std::u16string_view searchText) {
  return platform::FormatText(DecodeStoredBytes(stored_text::WallTemplate),
                              {EscapeHtml(searchText)});
}

std::u16string WriteWallPage(MovieLibrary& library) {
  std::u16string page = WallHead(u"");
  {
    std::lock_guard<std::mutex> guard(library.recordLock);
    page.reserve(page.size() + library.movies.size() * kTypicalTileLength);
    platform::AppendFormatted(
        page, u" %d 部视频 %s",
        {static_cast<int32_t>(library.movies.size()),
         EscapeHtml(library.updateNotice)});
    for (const MovieRecord& record : library.movies)
      AppendPosterTile(page, record);
  }
  const std::u16string written = WritePageFile(kWallPageName, page);
  std::lock_guard<std::mutex> guard(library.recordLock);
  if (!written.empty()) library.wallPagePath = written;
  return library.wallPagePath;
}
