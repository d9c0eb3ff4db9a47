// Whether a file holds a whole JPEG picture: longer than a minimum, with the
// start-of-image marker first and the end-of-image marker last. A transfer
// or copy that broke off misses the end marker.
#ifndef REELBOARD_CATALOG_JPEG_FILE_H_
#define REELBOARD_CATALOG_JPEG_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

bool IsCompleteJpegData(std::string_view bytes, int64_t minimumSize);
bool IsCompleteJpeg(const std::u16string& path, int32_t minimumSize);

#endif  // REELBOARD_CATALOG_JPEG_FILE_H_
