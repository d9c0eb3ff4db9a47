// UTF-8 <-> UTF-16 conversion with explicit rules for what does not convert.
// File names use the escaping rules so that any byte string survives a round
// trip; everything else uses replacement.
#ifndef REELBOARD_PLATFORM_UTF8_H_
#define REELBOARD_PLATFORM_UTF8_H_

#include <string>
#include <string_view>

namespace platform {

enum class InvalidBytes {
  kReplace,  // each invalid byte becomes U+FFFD
  kEscape,   // each invalid byte b becomes the lone surrogate U+DC00 + b
};

enum class LoneSurrogates {
  kReplace,  // becomes U+FFFD
  kRawByte,  // U+DC80..U+DCFF becomes the byte it escapes; others U+FFFD
};

// Whether `bytes` are well-formed UTF-8. A sequence cut short by the end of
// the bytes counts as well-formed, since a read limit may cut one.
bool IsUtf8(std::string_view bytes);

void AppendDecodedUtf8(std::u16string& out, std::string_view bytes,
                       InvalidBytes rule);
void AppendEncodedUtf8(std::string& out, std::u16string_view text,
                       LoneSurrogates rule);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_UTF8_H_
