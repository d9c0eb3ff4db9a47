// The wall: every movie of the collection as a poster tile under the page
// head and the count line, written to menu.html in the working folder.
#ifndef REELBOARD_PAGES_WALL_PAGE_H_
#define REELBOARD_PAGES_WALL_PAGE_H_

#include <string>
#include <string_view>

#include "collection/movie_collection.h"
#include "pages/tile_cache.h"

inline constexpr char16_t kWallPageName[] = u"menu.html";

struct WallWrite {
  bool written = false;
  // The wall page last written: this one, or the previous one when this
  // write failed ("" when none ever was).
  std::u16string path;
};

// Writes the wall, copying from the last page the tiles that are current.
// Thumbnails are made without holding the record lock.
WallWrite WriteWallPage(MovieCollection& collection, TileCache& tiles);

// The page head shared by the wall and the search page, with the search
// text shown in its search box.
std::u16string WallHead(std::u16string_view searchText);

#endif  // REELBOARD_PAGES_WALL_PAGE_H_
