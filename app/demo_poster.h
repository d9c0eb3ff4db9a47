// Posters for the demo collection: the movie's titles and year set on a
// field of colour, as a JPEG picture.
#ifndef REELBOARD_APP_DEMO_POSTER_H_
#define REELBOARD_APP_DEMO_POSTER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PosterLines {
  std::u16string_view title;
  std::u16string_view originalTitle;
  std::u16string_view year;
};

// The JPEG bytes of a poster in the colour 0xRRGGBB; nothing when the image
// library fails.
std::optional<std::string> DrawPoster(const PosterLines& lines, uint32_t colour);

#endif  // REELBOARD_APP_DEMO_POSTER_H_
