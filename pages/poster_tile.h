// One movie on a page: its poster picture with a tooltip of its fields, and
// under it a play link with its country, year and title.
#ifndef REELBOARD_PAGES_POSTER_TILE_H_
#define REELBOARD_PAGES_POSTER_TILE_H_

#include <string>

#include "library/movie_record.h"

// The picture a tile shows before thumbnailing: the folder's first poster,
// unless the folder holds other videos too and the movie has or needs a
// poster of its own.
std::u16string TilePicture(const MovieRecord& record);

// Appends the tile's markup. May make the poster's thumbnail.
void AppendPosterTile(std::u16string& out, const MovieRecord& record);
std::u16string PosterTile(const MovieRecord& record);

#endif  // REELBOARD_PAGES_POSTER_TILE_H_
