// The format of the program's own data files (the folder list and the info
// files): the byte-order mark FF FE, then the text as UTF-16LE code units.
// Users edit both files by hand, so they are read in the encodings editors
// save, too.
#ifndef REELBOARD_PLATFORM_UTF16_FILE_H_
#define REELBOARD_PLATFORM_UTF16_FILE_H_

#include <string>
#include <string_view>

namespace platform {

// The bytes of a file holding `text`.
std::string Utf16FileBytes(std::u16string_view text);

// The text of such a file, chosen by its byte-order mark: FF FE UTF-16LE,
// FE FF UTF-16BE, EF BB BF UTF-8. Without a mark: UTF-16LE when its first
// lines hold NUL bytes, else UTF-8 when the bytes are UTF-8, else UTF-16LE.
// The mark stays as the first unit (U+FEFF) and the text ends at its first
// U+0000. UTF-16 drops an odd last byte; UTF-8 keeps bytes that are not
// UTF-8 the way file names keep them.
std::u16string DataFileText(std::string_view bytes);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_UTF16_FILE_H_
