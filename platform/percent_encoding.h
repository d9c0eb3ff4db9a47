// Every percent escape the program writes: "%" and two upper-case hex
// digits per byte. Each function below is one rule for which characters of
// an outside text (search words, a link, a file path) must be escaped where
// it goes.
#ifndef REELBOARD_PLATFORM_PERCENT_ENCODING_H_
#define REELBOARD_PLATFORM_PERCENT_ENCODING_H_

#include <string>
#include <string_view>

namespace platform {

void AppendPercentByte(std::u16string& out, unsigned char byte);
void AppendPercentByte(std::string& out, unsigned char byte);

// Search words for a query: letters and digits stay, white space becomes
// '+', other units up to 0xFF become %XX, and every unit above 0xFF its
// three-byte UTF-8 form.
std::u16string PercentEncode(std::u16string_view text);

// Text put into an address as it stands, such as search words in a query:
// only '#', which would end the address there, is escaped.
std::u16string EscapeFragmentMarks(std::u16string_view text);

// A link's path and query as they go on an HTTP request line: UTF-8, with
// what HTTP does not allow there (spaces, control characters, '#', bytes
// above 0x7F) escaped.
std::string EncodeRequestPath(std::u16string_view path);

// A file path as a picture source that any file name can load from: the
// characters that a browser would take as part of the address syntax or
// drop (% # ? \ and control characters) and the escaped bytes of names that
// are not UTF-8 are escaped.
std::u16string PictureSource(std::u16string_view path);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_PERCENT_ENCODING_H_
