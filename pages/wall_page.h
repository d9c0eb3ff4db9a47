// The wall: every movie of the collection as a poster tile under the page
// head and the count line, written to menu.html in the working folder.
#ifndef REELBOARD_PAGES_WALL_PAGE_H_
#define REELBOARD_PAGES_WALL_PAGE_H_

#include <string>

#include "library/movie_library.h"

// Writes the wall and returns the full path of the last wall page written:
// this one, or the previous one when this write failed.
std::u16string WriteWallPage(MovieLibrary& library);

// The page head shared by the wall and the search page, with the search
// text shown in its search box.
std::u16string WallHead(std::u16string_view searchText);

#endif  // REELBOARD_PAGES_WALL_PAGE_H_
