// The folder list dirs.txt in the working folder: one folder per line,
// optionally a share's user name and password after tabs. The program
// writes it in UTF-16LE; a list the user saved in UTF-8 or UTF-16BE reads
// as well (see platform::DataFileText).
#ifndef REELBOARD_CATALOG_FOLDER_LIST_H_
#define REELBOARD_CATALOG_FOLDER_LIST_H_

#include <string>
#include <vector>

#include "collection/movie_record.h"
#include "collection/working_folder.h"

inline constexpr char16_t kFolderListName[] = u"dirs.txt";
// Where the user's list is kept when a new one replaces it.
inline constexpr char16_t kFolderListBackupName[] = u"dirs.txt.bak";

// Only this much of the file is read.
constexpr size_t kFolderListReadLimit = 10240;

// The lines of dirs.txt: its first 10240 bytes, decoded, up to the first
// U+0000. No file gives no lines.
std::vector<std::u16string> ReadFolderList(const WorkingFolder& folder);

// The folders that held videos, for a new folder list: one per run of
// records in the same folder, sorted, leaving out every folder that
// contains the one kept before it.
std::vector<std::u16string> FoldersForNewList(
    const std::vector<MovieRecord>& movies);

struct FolderListWrite {
  bool written = false;  // dirs.txt holds the new list
  bool keptOld = false;  // the old one went to dirs.txt.bak first
};

// Writes dirs.txt: the byte-order mark, the head, then each folder ended by
// CR LF. A list the user wrote may name folders that are only unmounted
// for now, so an old non-empty file is copied to dirs.txt.bak first
// (replacing an older copy), and dirs.txt is not replaced when that copy
// fails. An old file that already holds the new list stays as it is, so
// that runs that keep finding nothing never push the user's list out of
// the backup.
FolderListWrite WriteFolderList(const WorkingFolder& workingFolder,
                                const std::vector<std::u16string>& folders);

// A line as the status bar shows it: up to its first tab, so that a share's
// user name and password never appear.
std::u16string_view ShownFolderLine(std::u16string_view line);

#endif  // REELBOARD_CATALOG_FOLDER_LIST_H_
