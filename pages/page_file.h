// How generated pages reach their files in the working folder.
#ifndef REELBOARD_PAGES_PAGE_FILE_H_
#define REELBOARD_PAGES_PAGE_FILE_H_

#include <string>
#include <string_view>

// UTF-8 without a byte-order mark; a surrogate without its partner becomes
// U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

// Writes the page as UTF-8, replacing any earlier file whole, and returns
// its full path; "" when it could not be written.
std::u16string WritePageFile(const std::u16string& name,
                             std::u16string_view text);

#endif  // REELBOARD_PAGES_PAGE_FILE_H_
