/*
 * Makes poster-like JPEG files with libvips. Each picture starts as a three-band colour gradient,
 * is cast to bytes and copied into memory for drawing shapes, then blurred, given grain and cast
 * back to bytes. PosterPicturePaths names the files, and MakeMissingPosterPictures writes only
 * those not yet on disk, each from a generator seeded by its position.
 */
#include "bench/poster_pictures.h"

#include <sys/stat.h>
#include <vips/vips.h>

#include <cstdio>
#include <memory>
#include <random>

#include "catalog/vips_image.h"

namespace {

// DrawShapes alternates by index parity, so these are seven rectangles and seven circles.
constexpr int kShapeCount = 14;
constexpr double kGrainSigma = 9.0;
constexpr int kJpegQuality = 90;


double Uniform(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

// Each colour band rises or falls across the picture in its own direction.
VipsImagePtr Gradient(std::mt19937& random) {
  // vips_xyz gives a two-band image whose bands hold each pixel's x and y coordinate.
  VipsImagePtr xy = MakeVipsImage([](VipsImage** out) {
    return vips_xyz(out, kPosterWidth, kPosterHeight, nullptr);
  });
  if (!xy) return nullptr;
  double across[3], down[3], base[3];
  for (int band = 0; band < 3; ++band) {
    across[band] = Uniform(random, -0.12, 0.12);
    down[band] = Uniform(random, -0.12, 0.12);
    base[band] = Uniform(random, 60, 190);
  }
  VipsImagePtr x = MakeVipsImage([&](VipsImage** out) {
    return vips_extract_band(xy.get(), out, 0, nullptr);
  });
  VipsImagePtr y = MakeVipsImage([&](VipsImage** out) {
    return vips_extract_band(xy.get(), out, 1, nullptr);
  });
  if (!x || !y) return nullptr;
  // The three-element arrays turn the one x band into three: band b is x times across[b] plus
  // base[b]. For example, across 0.1 and base 100 at x 500 give 150.
  VipsImagePtr xPart = MakeVipsImage([&](VipsImage** out) {
    return vips_linear(x.get(), out, across, base, 3, nullptr);
  });
  const double none[3] = {};
  VipsImagePtr yPart = MakeVipsImage([&](VipsImage** out) {
    return vips_linear(y.get(), out, down, none, 3, nullptr);
  });
  if (!xPart || !yPart) return nullptr;
  // Each band spans its base plus or minus up to about 120 across and 180 down, so values can
  // leave 0..255 before the cast in PosterPicture.
  return MakeVipsImage([&](VipsImage** out) {
    return vips_add(xPart.get(), yPart.get(), out, nullptr);
  });
}

// Shapes are drawn in place, which needs the pixels in memory.
bool DrawShapes(VipsImage* canvas, std::mt19937& random) {
  for (int i = 0; i < kShapeCount; ++i) {
    double ink[3] = {Uniform(random, 0, 255), Uniform(random, 0, 255),
                     Uniform(random, 0, 255)};
    // Corners land anywhere in the picture, so shapes may run past its edges. A rectangle is size
    // by size/3, and a circle has radius size/2.
    const int left = static_cast<int>(Uniform(random, 0, kPosterWidth));
    const int top = static_cast<int>(Uniform(random, 0, kPosterHeight));
    const int size = static_cast<int>(Uniform(random, 20, 380));
    const int drawn = i % 2 ? vips_draw_circle(canvas, ink, 3, left, top,
                                               size / 2, "fill", TRUE, nullptr)
                            : vips_draw_rect(canvas, ink, 3, left, top, size,
                                             size / 3, "fill", TRUE, nullptr);
    if (drawn != 0) return false;
  }
  return true;
}

VipsImagePtr PosterPicture(std::mt19937& random) {
  VipsImagePtr gradient = Gradient(random);
  if (!gradient) return nullptr;
  VipsImagePtr bytes = MakeVipsImage([&](VipsImage** out) {
    return vips_cast_uchar(gradient.get(), out, nullptr);
  });
  if (!bytes) return nullptr;
  VipsImagePtr canvas(vips_image_copy_memory(bytes.get()));
  if (!canvas || !DrawShapes(canvas.get(), random)) return nullptr;
  VipsImagePtr soft = MakeVipsImage([&](VipsImage** out) {
    return vips_gaussblur(canvas.get(), out, 1.2, nullptr);
  });
  // The noise is one band with mean 0 and sigma 9. vips_add repeats that band over the canvas's
  // three, so the grain is the same in every band.
  VipsImagePtr grain = MakeVipsImage([](VipsImage** out) {
    return vips_gaussnoise(out, kPosterWidth, kPosterHeight, "sigma",
                           kGrainSigma, "mean", 0.0, nullptr);
  });
  if (!soft || !grain) return nullptr;
  VipsImagePtr grainy = MakeVipsImage([&](VipsImage** out) {
    return vips_add(soft.get(), grain.get(), out, nullptr);
  });
  if (!grainy) return nullptr;
  return MakeVipsImage([&](VipsImage** out) {
    return vips_cast_uchar(grainy.get(), out, nullptr);
  });
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<std::string> PosterPicturePaths(const std::string& folder,
                                            int count) {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    char name[32];
    // At least three digits: 7 gives /poster-007.jpg and 1000 gives /poster-1000.jpg.
    std::snprintf(name, sizeof name, "/poster-%03d.jpg", i);
    paths.push_back(folder + name);
  }
  return paths;
}

bool MakeMissingPosterPictures(const std::vector<std::string>& paths) {
  if (VIPS_INIT("reelboard-bench") != 0) return false;
  for (size_t i = 0; i < paths.size(); ++i) {
    // Files already present are kept as they are, so a rerun makes only the missing ones.
    if (Exists(paths[i])) continue;
    // Seeded by position, so a picture made again comes out the same.
    std::mt19937 random(static_cast<unsigned>(i) + 1);
    VipsImagePtr poster = PosterPicture(random);
    if (!poster || vips_jpegsave(poster.get(), paths[i].c_str(), "Q",
                                 kJpegQuality, nullptr) != 0) {
      std::fprintf(stderr, "cannot make %s: %s\n", paths[i].c_str(),
                   vips_error_buffer());
      return false;
    }
  }
  return true;
}
