/*
 * Draws a 400×600 JPEG poster with vips in three stages: a vertical colour ramp with added noise,
 * the titles and year set from markup and turned into coverage from 0 to 1, and a blend of that
 * field with a fixed ink colour by the coverage, cast to 8-bit. Each stage returns null when a
 * vips call fails and the later stages are skipped, so DrawPoster gives nothing; the vips error
 * buffer is cleared on every path.
 */
#include "app/demo_poster.h"

#include <vips/vips.h>

#include <algorithm>
#include <array>
#include <memory>

#include "catalog/thumbnail.h"
#include "catalog/vips_image.h"
#include "platform/text.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 600;
constexpr int kQuality = 90;
// Grain keeps the field from looking flat, and gives the picture the size
// of a real poster.
constexpr double kGrain = 7.0;


// Splits 0xRRGGBB into red, green and blue, e.g. 0x8C1C13 gives {140, 28, 19}.
std::array<double, 3> Channels(uint32_t colour) {
  return {double((colour >> 16) & 0xFF), double((colour >> 8) & 0xFF),
          double(colour & 0xFF)};
}

std::string Markup(const PosterLines& lines) {
  const auto escaped = [](std::u16string_view text) {
    const std::string utf8 = platform::ToUtf8(text);
    // Escaping keeps a title holding <, > or & from being read as markup; -1 means the text runs
    // to its NUL.
    g_autofree char* markup = g_markup_escape_text(utf8.c_str(), -1);
    return std::string(markup);
  };
  return "<span size=\"52pt\" weight=\"bold\">" + escaped(lines.title) +
         "</span>\n\n<span size=\"20pt\">" + escaped(lines.originalTitle) +
         "</span>\n\n<span size=\"24pt\" letter_spacing=\"4096\">" +
         escaped(lines.year) + "</span>";
}

// The field: the colour at the top darkening downwards, with grain.
VipsImagePtr Field(uint32_t colour) {
  const std::array<double, 3> top = Channels(colour);
  std::array<double, 3> slope;
  for (size_t band = 0; band < top.size(); ++band)
    slope[band] = -0.55 * top[band] / kHeight;
  VipsImagePtr xyz = MakeVipsImage([](VipsImage** out) {
    return vips_xyz(out, kWidth, kHeight, nullptr);
  });
  VipsImagePtr rows = xyz ? MakeVipsImage([&](VipsImage** out) {
    // vips_xyz gives two bands holding each pixel's x and y; band 1, the row number, drives the
    // ramp.
    return vips_extract_band(xyz.get(), out, 1, nullptr);
  }) : nullptr;
  VipsImagePtr shaded = rows ? MakeVipsImage([&](VipsImage** out) {
    // Three-element arrays over the one-band row image yield three bands, one per channel.
    return vips_linear(rows.get(), out, slope.data(), top.data(), 3, nullptr);
  }) : nullptr;
  VipsImagePtr grain = MakeVipsImage([](VipsImage** out) {
    return vips_gaussnoise(out, kWidth, kHeight, "sigma", kGrain, "mean", 0.0,
                           nullptr);
  });
  // The grain has mean 0, so it lightens and darkens alike; values may leave 0..255 until the
  // final cast to 8-bit.
  if (!shaded || !grain) return nullptr;
  return MakeVipsImage([&](VipsImage** out) {
    return vips_add(shaded.get(), grain.get(), out, nullptr);
  });
}

// The text as coverage from 0 to 1 over the whole poster, centred across
// and set a little above the middle.
VipsImagePtr TextCoverage(const PosterLines& lines) {
  const std::string markup = Markup(lines);
  VipsImagePtr text = MakeVipsImage([&](VipsImage** out) {
    return vips_text(out, markup.c_str(), "font", "Noto Sans CJK SC", "width",
                     kWidth - 60, "align", VIPS_ALIGN_CENTRE, "dpi", 72,
                     nullptr);
  });
  if (!text) return nullptr;
  // Centred across and clamped at 0; the text's top sits 2/5 of the spare height down but never
  // above row 40, e.g. text 200 high starts at (600 − 200) × 2 / 5 = 160.
  const int left = std::max(0, (kWidth - vips_image_get_width(text.get())) / 2);
  const int top =
      std::max(40, (kHeight - vips_image_get_height(text.get())) * 2 / 5);
  VipsImagePtr placed = MakeVipsImage([&](VipsImage** out) {
    return vips_embed(text.get(), out, left, top, kWidth, kHeight, nullptr);
  });
  if (!placed) return nullptr;
  return MakeVipsImage([&](VipsImage** out) {
    // vips_text gives coverage 0..255 in one band; dividing by 255 makes it a fraction.
    return vips_linear1(placed.get(), out, 1.0 / 255, 0.0, nullptr);
  });
}

// field × (1 − coverage) + ink × coverage
VipsImagePtr Compose(const VipsImagePtr& field, const VipsImagePtr& coverage) {
  const std::array<double, 3> ink = Channels(0xF7F3E8);
  const std::array<double, 3> none = {0, 0, 0};
  VipsImagePtr uncovered = MakeVipsImage([&](VipsImage** out) {
    return vips_linear1(coverage.get(), out, -1.0, 1.0, nullptr);
  });
  VipsImagePtr background = uncovered ? MakeVipsImage([&](VipsImage** out) {
    return vips_multiply(field.get(), uncovered.get(), out, nullptr);
  }) : nullptr;
  VipsImagePtr letters = MakeVipsImage([&](VipsImage** out) {
    return vips_linear(coverage.get(), out, ink.data(), none.data(), 3, nullptr);
  });
  if (!background || !letters) return nullptr;
  VipsImagePtr sum = MakeVipsImage([&](VipsImage** out) {
    return vips_add(background.get(), letters.get(), out, nullptr);
  });
  if (!sum) return nullptr;
  return MakeVipsImage([&](VipsImage** out) {
    return vips_cast_uchar(sum.get(), out, nullptr);
  });
}

}  // namespace

std::optional<std::string> DrawPoster(const PosterLines& lines, uint32_t colour) {
  StartImageLibrary();
  VipsImagePtr field = Field(colour);
  VipsImagePtr coverage = field ? TextCoverage(lines) : nullptr;
  VipsImagePtr poster = coverage ? Compose(field, coverage) : nullptr;
  std::optional<std::string> jpeg =
      poster ? JpegBytes(poster.get(), kQuality) : std::nullopt;
  vips_error_clear();
  return jpeg;
}
