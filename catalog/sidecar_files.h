// Names of the files kept beside a video. Every file about a movie is its
// folder, the separator, the lower-cased file name and a suffix: where the
// same names land on a disk that ignores letter case, so collections made
// there keep working.
#ifndef REELBOARD_CATALOG_SIDECAR_FILES_H_
#define REELBOARD_CATALOG_SIDECAR_FILES_H_

#include <string>
#include <string_view>

#include "collection/movie_record.h"

inline constexpr std::u16string_view kInfoFileSuffix = u".xml";
inline constexpr std::u16string_view kPosterSuffix = u".jpg";
inline constexpr std::u16string_view kInfoPageSuffix = u".info.htm";
inline constexpr std::u16string_view kSearchPageSuffix = u".search.htm";
inline constexpr std::u16string_view kThumbnailSuffix = u".thumb.jpg";

std::u16string SidecarPath(const MovieRecord& record,
                           std::u16string_view suffix);
// The same file's name within the video's folder.
std::u16string SidecarName(const MovieRecord& record, std::u16string_view suffix);

// The n-th extra poster (n >= 1): the main poster's name with ".n" before
// its ".jpg".
std::u16string ExtraPosterPath(const MovieRecord& record, int n);

// The video file itself, in the case the listing gave.
std::u16string VideoFilePath(const MovieRecord& record);

// A poster's thumbnail: the poster path without its last four characters,
// followed by ".thumb.jpg". Folder pictures keep their own case.
std::u16string ThumbnailPathFor(std::u16string_view posterPath);

#endif  // REELBOARD_CATALOG_SIDECAR_FILES_H_
