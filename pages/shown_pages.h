// The pages the program writes into the working folder to be shown: the
// wall, the detail page and the search page. A host shows these and no
// other file of that folder, and only they may send page commands.
#ifndef REELBOARD_PAGES_SHOWN_PAGES_H_
#define REELBOARD_PAGES_SHOWN_PAGES_H_

#include <array>
#include <string_view>

#include "pages/detail_page.h"
#include "pages/search_page.h"
#include "pages/wall_page.h"

inline constexpr std::array<std::u16string_view, 3> kShownPageNames = {
    kWallPageName, kDetailPageName, kFilteredWallPageName};

#endif  // REELBOARD_PAGES_SHOWN_PAGES_H_
