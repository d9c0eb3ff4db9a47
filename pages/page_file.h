// How generated pages reach their files.
#ifndef REELBOARD_PAGES_PAGE_FILE_H_
#define REELBOARD_PAGES_PAGE_FILE_H_

#include <string>
#include <string_view>

#include "platform/files.h"

// Writes the page as UTF-8 without a byte-order mark (a surrogate without
// its partner becomes U+FFFD), replacing any earlier file whole, and returns
// its path; "" when it could not be written.
std::u16string WritePageFile(const std::u16string& path,
                             std::u16string_view text);

// The same for a page made piece by piece: each piece is encoded and
// written as it comes, so a large page never exists whole in memory.
class PageFileWriter {
 public:
  explicit PageFileWriter(std::u16string path);
  // False when the page file cannot be written.
  bool ok() const { return ok_; }
  void Append(std::u16string_view piece);
  void AppendUtf8(std::string_view piece);
  // The page's path, or "" when any write failed.
  std::u16string Commit();

 private:
  std::u16string path_;
  platform::AtomicFileWriter file_;
  std::string encoded_;  // reused for every piece
  bool ok_;
};

#endif  // REELBOARD_PAGES_PAGE_FILE_H_
