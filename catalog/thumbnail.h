// The small pictures the pages show: one thumbnail per poster, fitted into
// the tile's 117 by 165 box, made the first time it is asked for and kept
// beside the poster from then on.
#ifndef REELBOARD_CATALOG_THUMBNAIL_H_
#define REELBOARD_CATALOG_THUMBNAIL_H_

#include <optional>
#include <string>

constexpr int kTileWidth = 117;
constexpr int kTileHeight = 165;
constexpr int kThumbnailQuality = 90;

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Starts the image library once per process; every function here starts it
// when needed, so calling this only moves the start to a time of the
// caller's choosing.
void StartImageLibrary();

// Scales a picture to touch the box on at least one side, keeping its
// aspect ratio; small pictures are enlarged. Rounds halves up.
PictureSize ThumbnailSizeFor(PictureSize poster);

// The thumbnail's path, or "" when no poster exists at `posterPath`. Makes
// the thumbnail when it is missing; a poster that cannot be decoded gets no
// thumbnail, but its path is still returned.
std::u16string ThumbnailFor(const std::u16string& posterPath);

// What ThumbnailFor would return, when it can say so without making a
// thumbnail: "" for a missing poster, the path for an existing thumbnail.
// Nothing when the thumbnail is still to be made.
std::optional<std::u16string> ExistingThumbnailFor(const std::u16string& posterPath);

// The same for a poster the caller has just found: only the thumbnail is
// looked for.
std::optional<std::u16string> ExistingThumbnailOfPoster(
    const std::u16string& posterPath);

#endif  // REELBOARD_CATALOG_THUMBNAIL_H_
