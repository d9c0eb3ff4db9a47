// One movie's page, detail.html in the working folder: every field, every
// poster picture, the retry link and the tiles of similar titles; or, in
// edit mode, a form for its fields whose save button sends them back.
#ifndef REELBOARD_PAGES_DETAIL_PAGE_H_
#define REELBOARD_PAGES_DETAIL_PAGE_H_

#include <string>
#include <string_view>
#include <vector>

#include "collection/movie_collection.h"

inline constexpr char16_t kDetailPageName[] = u"detail.html";

// The movie's poster pictures, thumbnails left out: the pictures named
// after the video or, in a folder of at most two videos that holds
// pictures, every picture of the folder. Sorted by name, with the movie's
// own poster, or else the picture its tile shows, first.
std::vector<std::u16string> PosterPictures(const MovieRecord& record);

// Writes the page of `record`, a movie of `collection`, in display mode
// (with `tiles`, markup made by SimilarTitleTiles) or in edit mode, and
// returns its full path; "" when it cannot be written.
std::u16string WriteDetailPage(MovieCollection& collection,
                               const MovieRecord& record,
                               std::u16string_view tiles, bool editMode);

#endif  // REELBOARD_PAGES_DETAIL_PAGE_H_
