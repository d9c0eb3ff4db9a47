#include "platform/code_page.h"

#include <errno.h>
#include <iconv.h>

#include <memory>

namespace platform {
namespace {

const char* IconvName(CodePage codePage) {
  switch (codePage) {
    case CodePage::kGbk: return "CP936";
    case CodePage::kBig5: return "CP950";
    case CodePage::kUtf8: return "UTF-8";
  }
  return "UTF-8";
}

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

}  // namespace

std::u16string DecodeCodePage(std::string_view bytes, CodePage codePage) {
  std::u16string text;
  iconv_t raw = iconv_open("UTF-16LE", IconvName(codePage));
  if (raw == reinterpret_cast<iconv_t>(-1)) return text;
  IconvHandle cd(raw);

  // Every input byte yields at most one code unit, or two for a four-byte
  // sequence, so twice the input length rarely needs to grow.
  std::u16string buffer(bytes.size() + 2, u'\0');
  size_t used = 0;  // bytes of `buffer` filled
  const auto grow = [&] { buffer.resize(buffer.size() * 2); };
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* out = reinterpret_cast<char*>(buffer.data()) + used;
    size_t outLeft = buffer.size() * sizeof(char16_t) - used;
    const size_t result = iconv(raw, &in, &inLeft, &out, &outLeft);
    used = buffer.size() * sizeof(char16_t) - outLeft;
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      grow();
      continue;
    }
    // An invalid or cut-off sequence: replace its first byte and go on
    // with the next one.
    if (outLeft < sizeof(char16_t)) grow();
    buffer[used / sizeof(char16_t)] = 0xFFFD;
    used += sizeof(char16_t);
    ++in;
    --inLeft;
    iconv(raw, nullptr, nullptr, nullptr, nullptr);
  }
  buffer.resize(used / sizeof(char16_t));
  // Most pages are two bytes a character; the spare room is let go.
  buffer.shrink_to_fit();
  text.swap(buffer);
  return text;
}

}  // namespace platform
