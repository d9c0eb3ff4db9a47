// The wall filtered by a search text, menu_search.html in the working
// folder: the wall's head with the query in its search box, how many of
// all the movies match, and the matching movies' tiles.
#ifndef REELBOARD_PAGES_SEARCH_PAGE_H_
#define REELBOARD_PAGES_SEARCH_PAGE_H_

#include <string>
#include <string_view>
#include <vector>

#include "collection/movie_collection.h"

inline constexpr char16_t kFilteredWallPageName[] = u"menu_search.html";

// The search text lower-cased, with white space stripped from its end and
// then from its start; the page shows it in its search box.
std::u16string SearchQuery(std::u16string_view searchText);

// The words a movie must hold: the query split at every space. Two spaces
// in a row leave an empty word, which every movie holds.
std::vector<std::u16string> SearchTerms(std::u16string_view query);

// Whether every term occurs in the movie's searchText.
bool MatchesSearch(const std::vector<std::u16string>& terms,
                   std::u16string_view searchText);

// Writes the page and returns its full path; "" when it cannot be written.
// Thumbnails are made without holding the record lock.
std::u16string WriteSearchPage(MovieCollection& collection,
                               std::u16string_view searchText);

#endif  // REELBOARD_PAGES_SEARCH_PAGE_H_
