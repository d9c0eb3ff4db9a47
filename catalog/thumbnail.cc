#include "catalog/thumbnail.h"

#include <vips/vips.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "catalog/sidecar_files.h"
#include "catalog/vips_image.h"
#include "platform/files.h"

void StartImageLibrary() {
  static std::once_flag started;
  std::call_once(started, [] {
    VIPS_INIT("reelboard");
    // Each poster is decoded once; caching operations would only hold on to
    // memory.
    vips_cache_set_max(0);
    // A damaged poster simply gets no thumbnail; the library's warnings
    // about it would only clutter the run's status output.
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING,
                      [](const char*, GLogLevelFlags, const char*, void*) {},
                      nullptr);
  });
}

namespace {

std::optional<PictureSize> ReadPictureSize(const std::string& bytes) {
  VipsImagePtr header(vips_image_new_from_buffer(bytes.data(), bytes.size(), "",
                                          nullptr));
  if (!header) return std::nullopt;
  return PictureSize{vips_image_get_width(header.get()),
                     vips_image_get_height(header.get())};
}

// Decodes, scales and encodes; nothing when any step fails. The decoder
// would make up the missing part of a picture whose data is cut short, and
// such a thumbnail would be kept for good, so the decoder is told to fail
// on a cut-off picture; bytes after a whole picture's end (padding, the
// video of a phone's motion photo) do not count. The loader takes that
// setting from the option string: the thumbnail's own fail_on does not
// reach it.
std::optional<std::string> EncodeThumbnail(const std::string& bytes,
                                           PictureSize size) {
  const VipsImagePtr thumbnail = MakeVipsImage([&](VipsImage** out) {
    return vips_thumbnail_buffer(const_cast<char*>(bytes.data()), bytes.size(),
                                 out, size.width, "height", size.height, "size",
                                 VIPS_SIZE_FORCE, "no_rotate", TRUE,
                                 "option_string", "fail_on=truncated", nullptr);
  });
  if (!thumbnail) return std::nullopt;
  return JpegBytes(thumbnail.get(), kThumbnailQuality);
}

void MakeThumbnail(const std::u16string& posterPath,
                   const std::u16string& thumbnailPath) {
  const std::optional<std::string> bytes = platform::ReadFileBytes(posterPath);
  if (!bytes || bytes->empty()) return;
  StartImageLibrary();
  const std::optional<PictureSize> poster = ReadPictureSize(*bytes);
  if (poster && poster->width > 0 && poster->height > 0) {
    if (std::optional<std::string> jpeg =
            EncodeThumbnail(*bytes, ThumbnailSizeFor(*poster)))
      platform::WriteFileAtomically(thumbnailPath, *jpeg);
  }
  vips_error_clear();
}

}  // namespace

PictureSize ThumbnailSizeFor(PictureSize poster) {
  if (poster.width <= 0 || poster.height <= 0) return {};
  const double scale = std::max(double(poster.width) / kTileWidth,
                                double(poster.height) / kTileHeight);
  const auto scaled = [scale](int side) {
    return std::max(1, static_cast<int>(side / scale + 0.5));
  };
  return {scaled(poster.width), scaled(poster.height)};
}

std::optional<std::u16string> ExistingThumbnailFor(const std::u16string& posterPath) {
  if (!platform::PathExists(posterPath)) return std::u16string();
  return ExistingThumbnailOfPoster(posterPath);
}

std::optional<std::u16string> ExistingThumbnailOfPoster(
    const std::u16string& posterPath) {
  std::u16string thumbnailPath = ThumbnailPathFor(posterPath);
  if (!platform::PathExists(thumbnailPath)) return std::nullopt;
  return thumbnailPath;
}

std::u16string ThumbnailFor(const std::u16string& posterPath) {
  if (std::optional<std::u16string> existing = ExistingThumbnailFor(posterPath))
    return std::move(*existing);
  std::u16string thumbnailPath = ThumbnailPathFor(posterPath);
  MakeThumbnail(posterPath, thumbnailPath);
  return thumbnailPath;
}
