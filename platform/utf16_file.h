// The format of the program's own data files (the folder list and the info
// files): the byte-order mark FF FE, then the text as UTF-16LE code units.
#ifndef REELBOARD_PLATFORM_UTF16_FILE_H_
#define REELBOARD_PLATFORM_UTF16_FILE_H_

#include <string>
#include <string_view>

namespace platform {

// The bytes of a file holding `text`.
std::string Utf16FileBytes(std::u16string_view text);

// The text of such a file: its bytes taken as code units without conversion
// (an odd last byte is dropped), up to the first U+0000. A byte-order mark
// stays as the first unit.
std::u16string Utf16FileText(std::string_view bytes);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_UTF16_FILE_H_
