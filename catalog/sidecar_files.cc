/*
 * Derives the paths of files kept beside a video from its record. A sidecar name is the
 * lower-cased video file name plus a suffix, joined to the record's folder. A thumbnail path swaps
 * a poster path's last four characters for the thumbnail suffix.
 */
#include "catalog/sidecar_files.h"

#include "platform/path_encoding.h"
#include "platform/text.h"

std::u16string SidecarName(const MovieRecord& record, std::u16string_view suffix) {
  std::u16string name = platform::ToLower(record.fileName);
  name.append(suffix);
  return name;
}

std::u16string SidecarPath(const MovieRecord& record,
                           std::u16string_view suffix) {
  return platform::JoinPath(record.folder, SidecarName(record, suffix));
}

std::u16string ExtraPosterPath(const MovieRecord& record, int n) {
  // For n = 2 the suffix is ".2.jpg", appended after the lower-cased file name.
  return SidecarPath(record, platform::FormatText(u".%d.jpg", {n}));
}

std::u16string VideoFilePath(const MovieRecord& record) {
  return platform::JoinPath(record.folder, record.fileName);
}

std::u16string ThumbnailPathFor(std::u16string_view posterPath) {
  std::u16string thumbnail(
      posterPath.substr(0, posterPath.size() < 4 ? 0 : posterPath.size() - 4));
  thumbnail.append(kThumbnailSuffix);
  return thumbnail;
}
