/*
 * Reads, builds and writes the folder list, a little-endian UTF-16 text with one folder per line.
 */
#include "library/folder_list.h"

#include <algorithm>

#include "library/split_text.h"
#include "pages/stored_text.h"
#include "platform/files.h"
#include "platform/text.h"
#include "stored_texts.h"

namespace {

// Drops texts that contain the text kept just before them.
std::vector<std::u16string> WithoutNested(std::vector<std::u16string> texts) {
  // Each text is checked only against the last kept, so ["/a", "/a/b", "/c"] keeps "/a" and "/c";
  // an empty kept text matches nothing.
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

std::vector<std::u16string> ReadFolderList() {
  std::optional<std::string> bytes =
      platform::ReadFileBytes(kFolderListName, kFolderListReadLimit);
  if (!bytes || bytes->empty()) return {};
  // An odd trailing byte is dropped so the text decodes in whole UTF-16 units.
  bytes->resize(bytes->size() / 2 * 2);
  std::u16string text = platform::FromUtf16Le(*bytes);
  platform::CutAtFirstNul(text);
  return SplitText(text, u'\n');
}

std::vector<std::u16string> FoldersForNewList(
    const std::vector<MovieRecord>& movies) {
  std::vector<std::u16string> folders;
  for (const MovieRecord& record : movies) folders.push_back(record.folder);
  folders = WithoutNested(std::move(folders));
  // Sorting puts a folder right before those under it that the first pass, in collection order,
  // missed; the second pass drops them.
  std::stable_sort(folders.begin(), folders.end());
  return WithoutNested(std::move(folders));
}

bool WriteFolderList(const std::vector<std::u16string>& folders) {
  std::u16string text = DecodeStoredText(stored_text::FolderListHead);
  for (const std::u16string& folder : folders) {
    text += folder;
    text += u"\r\n";
  }
  return platform::WriteFileAtomically(
      kFolderListName, "\xFF\xFE" + platform::ToUtf16Le(text),
      platform::Durability::kSynced);
}

// Without a tab the whole line is shown.
std::u16string_view ShownFolderLine(std::u16string_view line) {
  return line.substr(0, line.find(u'\t'));
}
