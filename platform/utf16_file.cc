#include "platform/utf16_file.h"

#include "platform/text.h"

namespace platform {

std::string Utf16FileBytes(std::u16string_view text) {
  return "\xFF\xFE" + ToUtf16Le(text);
}

std::u16string Utf16FileText(std::string_view bytes) {
  std::u16string text = FromUtf16Le(bytes.substr(0, bytes.size() / 2 * 2));
  CutAtFirstNul(text);
  return text;
}

}  // namespace platform
