// The folder list dirs.txt in the working folder: UTF-16LE code units, one
// folder per line, optionally a share's user name and password after tabs.
#ifndef REELBOARD_CATALOG_FOLDER_LIST_H_
#define REELBOARD_CATALOG_FOLDER_LIST_H_

#include <string>
#include <vector>

#include "collection/movie_record.h"
#include "collection/working_folder.h"

inline constexpr char16_t kFolderListName[] = u"dirs.txt";

// Only this much of the file is read.
constexpr size_t kFolderListReadLimit = 10240;

// The lines of dirs.txt: at most the first 10240 bytes as code units, an odd
// last byte dropped, ending at the first U+0000. No file gives no lines.
std::vector<std::u16string> ReadFolderList(const WorkingFolder& folder);

// The folders that held videos, for a new folder list: one per run of
// records in the same folder, sorted, leaving out every folder that
// contains the one kept before it.
std::vector<std::u16string> FoldersForNewList(
    const std::vector<MovieRecord>& movies);

// Writes dirs.txt: the byte-order mark, the head, then each folder ended by
// CR LF. Returns whether it was written.
bool WriteFolderList(const WorkingFolder& workingFolder,
                     const std::vector<std::u16string>& folders);

// A line as the status bar shows it: up to its first tab, so that a share's
// user name and password never appear.
std::u16string_view ShownFolderLine(std::u16string_view line);

#endif  // REELBOARD_CATALOG_FOLDER_LIST_H_
