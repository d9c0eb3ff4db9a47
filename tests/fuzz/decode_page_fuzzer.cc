// DecodePage on arbitrary bytes: whatever the declared charset, decoding
// stops at the first NUL and never yields more units than bytes.
#include "fuzz_support.h"
#include "web/page_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::AsBytes(data, size);
  const std::u16string page = DecodePage(bytes);
  const size_t decodedBytes = bytes.substr(0, bytes.find('\0')).size();
  FUZZ_CHECK(page.size() <= decodedBytes);
  FUZZ_CHECK(page.find(u'\0') == std::u16string::npos);
  return 0;
}
