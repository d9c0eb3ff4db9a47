// Ownership of libvips images: an image is released with its last owner.
#ifndef REELBOARD_CATALOG_VIPS_IMAGE_H_
#define REELBOARD_CATALOG_VIPS_IMAGE_H_

#include <vips/vips.h>

#include <memory>
#include <optional>
#include <string>

struct VipsImageUnref {
  void operator()(VipsImage* image) const { g_object_unref(image); }
};
using VipsImagePtr = std::unique_ptr<VipsImage, VipsImageUnref>;

// The image a libvips operation makes: `operation(&out)` returns 0 when it
// has set `out`. Nothing when it fails.
template <typename Operation>
VipsImagePtr MakeVipsImage(Operation operation) {
  VipsImage* out = nullptr;
  if (operation(&out) != 0) return nullptr;
  return VipsImagePtr(out);
}

// The image encoded as a JPEG of `quality`; nothing when encoding fails.
inline std::optional<std::string> JpegBytes(VipsImage* image, int quality) {
  void* encoded = nullptr;
  size_t length = 0;
  if (vips_jpegsave_buffer(image, &encoded, &length, "Q", quality, nullptr) != 0)
    return std::nullopt;
  std::string jpeg(static_cast<const char*>(encoded), length);
  g_free(encoded);
  return jpeg;
}

#endif  // REELBOARD_CATALOG_VIPS_IMAGE_H_
