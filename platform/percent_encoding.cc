/*
 * Percent-escapes text under four rules, one per function: query words, '#' marks alone, an HTTP
 * request path and a file path used as a picture source. Each walks its text one unit or byte at a
 * time and writes every escaped byte through AppendPercentByte, whose wide and narrow overloads
 * share one template.
 */
#include "platform/percent_encoding.h"

#include "platform/text.h"

namespace platform {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

template <typename Text>
void AppendEscape(Text& out, unsigned char byte) {
  // The high nibble comes first: byte 0xE9 gives "%E9" and '#' (0x23) gives "%23".
  out += '%';
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

bool MustEscapeOnRequestLine(unsigned char byte) {
  return byte <= 0x20 || byte >= 0x7F || byte == '#';
}

}  // namespace

void AppendPercentByte(std::u16string& out, unsigned char byte) {
  AppendEscape(out, byte);
}

void AppendPercentByte(std::string& out, unsigned char byte) {
  AppendEscape(out, byte);
}

std::u16string PercentEncode(std::u16string_view text) {
  std::u16string encoded;
  encoded.reserve(text.size() * 3);
  for (const char16_t unit : text) {
    if (unit > 0xFF) {
      // Three bytes are built from the unit's bits 12–15, 6–11 and 0–5, so U+4E2D gives %E4%B8%AD.
      AppendPercentByte(encoded, 0xE0 + (unit >> 12));
      AppendPercentByte(encoded, 0x80 + ((unit >> 6) & 0x3F));
      AppendPercentByte(encoded, 0x80 + (unit & 0x3F));
    } else if (IsAlphaNumeric(unit)) {
      encoded += unit;
    } else if (IsSpace(unit)) {
      encoded += u'+';
    } else {
      AppendPercentByte(encoded, static_cast<unsigned char>(unit));
    }
  }
  return encoded;
}

std::u16string EscapeFragmentMarks(std::u16string_view text) {
  std::u16string escaped;
  escaped.reserve(text.size());
  for (const char16_t unit : text) {
    if (unit == u'#')
      AppendPercentByte(escaped, '#');
    else
      escaped += unit;
  }
  return escaped;
}

std::string EncodeRequestPath(std::u16string_view path) {
  std::string encoded;
  // Escaping runs over UTF-8 bytes, so é becomes %C3%A9, since both of its bytes are above 0x7F.
  for (const char c : ToUtf8(path)) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (MustEscapeOnRequestLine(byte))
      AppendPercentByte(encoded, byte);
    else
      encoded += c;
  }
  return encoded;
}

std::u16string PictureSource(std::u16string_view path) {
  std::u16string out;
  out.reserve(path.size() + 8);
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i];
    if (unit == u'%' || unit == u'#' || unit == u'?' || unit == u'\\' ||
        unit < 0x20 || unit == 0x7F)
      AppendPercentByte(out, static_cast<unsigned char>(unit));
    else if (unit >= 0xDC80 && unit <= 0xDCFF && IsLoneSurrogate(path, i))
      AppendPercentByte(out, static_cast<unsigned char>(unit - 0xDC00));
    else
      out += unit;
  }
  return out;
}

}  // namespace platform
