// Turns the folders of the folder list into movie records: every file over
// the size threshold with a video extension becomes one record, and every
// folder walked leaves a summary of its videos, pictures and subfolders.
#ifndef REELBOARD_CATALOG_FOLDER_WALK_H_
#define REELBOARD_CATALOG_FOLDER_WALK_H_

#include <string>
#include <string_view>

#include "collection/movie_collection.h"

// Files of this size or less are never videos.
constexpr int64_t kVideoSizeThreshold = 30'000'000;

// Cleans one line of the folder list, connects a share that carries
// credentials, and walks the folder: a share through its mount folder
// (noted in `listedFolders`), a relative folder from the working folder.
// Returns 0.
int ScanConfiguredFolder(MovieCollection& collection, std::u16string line);

// Walks `folder` and all its subfolders, appending records and summaries.
// Each folder's entries come in listing order (see platform::ListsBefore);
// the kernel's own file systems and links back up are not entered.
void WalkFolder(MovieCollection& collection, std::u16string folder);

bool IsVideoFile(std::u16string_view path);
bool IsPosterPicture(std::u16string_view path);

#endif  // REELBOARD_CATALOG_FOLDER_WALK_H_
