// One movie on a page: its poster picture with a tooltip of its fields, and
// under it a play link with its country, year and title.
#ifndef REELBOARD_PAGES_POSTER_TILE_H_
#define REELBOARD_PAGES_POSTER_TILE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "collection/movie_record.h"

// Everything of a record that its tile shows or chooses its picture by,
// listed once: a tile is made from these fields only, and a kept tile is
// made again whenever one of them changes.
inline constexpr std::array kTileTexts = {
    &MovieRecord::path,          &MovieRecord::fileName,
    &MovieRecord::folder,        &MovieRecord::folderPoster,
    &MovieRecord::fileTitle,     &MovieRecord::Title,
    &MovieRecord::OriginalTitle, &MovieRecord::CountryOfOrigin,
    &MovieRecord::ProductionYear, &MovieRecord::Rating,
    &MovieRecord::Genres,
};
inline constexpr std::array kTileCounts = {
    &MovieRecord::folderVideoCount,
    &MovieRecord::folderPosterCount,
};

// A record holding only the tile's fields, taken under the record lock so
// that the tile, which may make a thumbnail, is made without it.
MovieRecord TileSource(const MovieRecord& record);

// A hash of the tile's fields.
uint64_t TileKey(const MovieRecord& record);

// The picture a tile shows before thumbnailing: the movie's own poster when
// it exists, otherwise the folder's first poster, unless the folder holds
// too many videos or pictures for that to stand for the movie.
std::u16string TilePicture(const MovieRecord& record);

// The tile's picture and the thumbnail it shows: "" when no picture exists,
// the thumbnail's path when it exists, nothing when it is still to be made
// from `picture`. Costs no decoding, so it may run under the record lock.
struct TileThumbnail {
  std::u16string picture;
  std::optional<std::u16string> thumbnail;
};
TileThumbnail FindTileThumbnail(const MovieRecord& record);

// Appends the tile's markup. May make the poster's thumbnail.
void AppendPosterTile(std::u16string& out, const MovieRecord& record);
// The same as UTF-8, the form pages are written in: a page of many tiles
// is made without a wide copy of each.
void AppendPosterTileUtf8(std::string& out, const MovieRecord& record);
// The same with the tile's thumbnail already found.
void AppendPosterTileUtf8(std::string& out, const MovieRecord& record,
                          std::u16string_view thumbnail);
std::u16string PosterTile(const MovieRecord& record);

#endif  // REELBOARD_PAGES_POSTER_TILE_H_
