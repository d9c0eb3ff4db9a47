// HtmlToText and ReplaceEntities on any text: the plain text keeps no tag
// opening and never outgrows its markup; entity replacement only shrinks a
// text and a second pass changes nothing.
#include "fuzz_support.h"
#include "web/page_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string markup = fuzz::PageFromInput(fuzz::AsBytes(data, size));
  const std::u16string text = HtmlToText(markup);
  FUZZ_CHECK(text.size() <= markup.size());
  FUZZ_CHECK(text.find(u'<') == std::u16string::npos);

  std::u16string replaced = markup;
  ReplaceEntities(replaced);
  FUZZ_CHECK(replaced.size() <= markup.size());
  std::u16string again = replaced;
  ReplaceEntities(again);
  FUZZ_CHECK(again == replaced);
  return 0;
}
