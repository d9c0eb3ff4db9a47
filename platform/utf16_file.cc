#include "platform/utf16_file.h"

#include "platform/path_encoding.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// Where a file without a mark is looked at for the NUL bytes that UTF-16
// puts into every line of Latin letters.
constexpr size_t kFirstLinesBytes = 1024;

std::u16string FromUtf16Be(std::string_view bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) << 8 |
                                    static_cast<unsigned char>(bytes[2 * i + 1]));
  return text;
}

std::u16string DecodeByMark(std::string_view bytes) {
  const auto evenPart = [bytes] { return bytes.substr(0, bytes.size() / 2 * 2); };
  if (bytes.starts_with("\xFF\xFE")) return FromUtf16Le(evenPart());
  if (bytes.starts_with("\xFE\xFF")) return FromUtf16Be(evenPart());
  if (bytes.starts_with("\xEF\xBB\xBF") ||
      (bytes.substr(0, kFirstLinesBytes).find('\0') == std::string_view::npos &&
       IsUtf8(bytes)))
    return PathFromNative(bytes);
  return FromUtf16Le(evenPart());
}

}  // namespace

std::string Utf16FileBytes(std::u16string_view text) {
  return "\xFF\xFE" + ToUtf16Le(text);
}

std::u16string DataFileText(std::string_view bytes) {
  std::u16string text = DecodeByMark(bytes);
  CutAtFirstNul(text);
  return text;
}

}  // namespace platform
