/*
 * Judges a picture by its bytes alone. IsCompleteJpeg reads the whole file and hands it to
 * IsCompleteJpegData; a file that cannot be read counts as incomplete.
 */
#include "catalog/jpeg_file.h"

#include <optional>

#include "platform/files.h"

namespace {

constexpr std::string_view kStartMarker = "\xFF\xD8";
constexpr std::string_view kEndMarker = "\xFF\xD9";

}  // namespace

bool IsCompleteJpegData(std::string_view bytes, int64_t minimumSize) {
  // The size must be strictly greater, so exactly minimumSize bytes fails.
  return static_cast<int64_t>(bytes.size()) > minimumSize &&
         bytes.starts_with(kStartMarker) && bytes.ends_with(kEndMarker);
}

bool IsCompleteJpeg(const std::u16string& path, int32_t minimumSize) {
  const std::optional<std::string> bytes = platform::ReadFileBytes(path);
  return bytes && IsCompleteJpegData(*bytes, minimumSize);
}
