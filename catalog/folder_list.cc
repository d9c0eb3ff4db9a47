/*
 * Reads, builds and writes the folder list. ReadFolderList decodes a capped read of dirs.txt and
 * splits it into lines. FoldersForNewList reduces the records' folders to a sorted list with
 * nested folders dropped. WriteFolderList writes that list, copying a non-empty old file to the
 * backup first. ShownFolderLine cuts a line down to its folder part for display.
 */
#include "catalog/folder_list.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/utf16_file.h"
#include "stored/stored_text.h"
#include "stored_texts.h"

namespace {

// Drops texts that contain the text kept just before them.
std::vector<std::u16string> WithoutNested(std::vector<std::u16string> texts) {
  // Each text is compared only with the last one kept, not with all of them; an empty kept text is
  // never used for the test, because every text would contain it.
  std::vector<std::u16string> kept;
  for (std::u16string& text : texts) {
    if (!kept.empty() && !kept.back().empty() &&
        platform::Contains(text, kept.back()))
      continue;
    kept.push_back(std::move(text));
  }
  return kept;
}

}  // namespace

std::vector<std::u16string> ReadFolderList(const WorkingFolder& folder) {
  const std::optional<std::string> bytes = platform::ReadFileBytes(
      folder.File(kFolderListName), kFolderListReadLimit);
  // A missing or unreadable file gives an empty list rather than an error.
  if (!bytes) return {};
  return platform::SplitText(platform::DataFileText(*bytes), u'\n');
}

std::vector<std::u16string> FoldersForNewList(
    const std::vector<MovieRecord>& movies) {
  std::vector<std::u16string> folders;
  for (const MovieRecord& record : movies) folders.push_back(record.folder);
  // This first pass drops runs of records from the same folder, since a folder contains itself.
  // This keeps the list short before it is sorted.
  folders = WithoutNested(std::move(folders));
  // Sorting puts a folder just before its subfolders, so the second pass can drop them. For
  // example, "/b", "/a/x", "/a" sorts to "/a", "/a/x", "/b" and comes out as "/a", "/b".
  std::stable_sort(folders.begin(), folders.end());
  return WithoutNested(std::move(folders));
}

FolderListWrite WriteFolderList(const WorkingFolder& workingFolder,
                                const std::vector<std::u16string>& folders) {
  std::u16string text = DecodeStoredText(stored_text::FolderListHead);
  for (const std::u16string& folder : folders) {
    text += folder;
    text += u"\r\n";
  }
  const std::string bytes = platform::Utf16FileBytes(text);
  const std::u16string path = workingFolder.File(kFolderListName);
  // The new bytes are compared with the old file's bytes; a file that cannot be read never
  // matches.
  const std::optional<std::string> old = platform::ReadFileBytes(path);
  if (old == bytes) return {.written = true};
  FolderListWrite write;
  // An empty old file is not copied, so it never overwrites an earlier backup.
  if (old && !old->empty()) {
    // When the backup fails, the result says nothing was written and dirs.txt stays untouched.
    if (!platform::WriteFileAtomically(workingFolder.File(kFolderListBackupName),
                                       *old, platform::Durability::kSynced))
      return write;
    write.keptOld = true;
  }
  write.written =
      platform::WriteFileAtomically(path, bytes, platform::Durability::kSynced);
  return write;
}

std::u16string_view ShownFolderLine(std::u16string_view line) {
  // With no tab, find gives npos and substr keeps the whole line.
  return line.substr(0, line.find(u'\t'));
}
