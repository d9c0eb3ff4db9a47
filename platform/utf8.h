// UTF-8 <-> UTF-16 conversion with explicit rules for what does not convert.
// File names use the escaping rules so that any byte string survives a round
// trip; everything else uses replacement.
#ifndef REELBOARD_PLATFORM_UTF8_H_
#define REELBOARD_PLATFORM_UTF8_H_

#include <cstdint>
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

// Writes text[i] (with its partner, for a surrogate pair) as UTF-8 at
// `next`, at most 4 bytes, and moves `i` past it; returns the end.
inline char* PutUtf8(char* next, std::u16string_view text, size_t& i,
                     LoneSurrogates rule) {
  const auto put = [&next](uint32_t cp) {
    if (cp < 0x800) {
      *next++ = static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
      *next++ = static_cast<char>(0xE0 | (cp >> 12));
      *next++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
      *next++ = static_cast<char>(0xF0 | (cp >> 18));
      *next++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *next++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    *next++ = static_cast<char>(0x80 | (cp & 0x3F));
  };
  const char16_t unit = text[i++];
  if (unit < 0x80) {
    *next++ = static_cast<char>(unit);
  } else if (unit < 0xD800 || unit > 0xDFFF) {
    put(unit);
  } else if (unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 &&
             text[i] <= 0xDFFF) {
    put(0x10000 + ((unit - 0xD800u) << 10) + (text[i++] - 0xDC00u));
  } else if (rule == LoneSurrogates::kRawByte && unit >= 0xDC80 && unit <= 0xDCFF) {
    *next++ = static_cast<char>(unit - 0xDC00);
  } else {
    put(0xFFFD);
  }
  return next;
}
void AppendEncodedUtf8(std::string& out, std::u16string_view text,
                       LoneSurrogates rule);

// Appends `text` as UTF-8 (lone surrogates replaced) through a small
// buffer, for many short texts. `special(unit, next)` may write at `next`
// what stands for a unit instead (at most 8 bytes, or nothing) and return
// the new end; it returns nullptr to have the unit encoded as it is.
template <typename Special>
void AppendUtf8Through(std::string& out, std::u16string_view text, Special special) {
  char buffer[256];
  char* next = buffer;
  for (size_t i = 0; i < text.size();) {
    if (next > buffer + sizeof buffer - 8) {
      out.append(buffer, next);
      next = buffer;
    }
    if (char* end = special(text[i], next)) {
      next = end;
      ++i;
    } else {
      next = PutUtf8(next, text, i, LoneSurrogates::kReplace);
    }
  }
  out.append(buffer, next);
}

}  // namespace platform

#endif  // REELBOARD_PLATFORM_UTF8_H_
