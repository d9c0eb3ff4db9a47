// ExtractFtpLinks and ExtractImageLinks on any page: each list is empty or
// ends with the grave accent after its last link, and never outgrows the
// page, since every link comes from a tag of its own.
#include "fuzz_support.h"
#include "web/web_search.h"

namespace {

void CheckLinkList(std::u16string_view links, std::u16string_view page) {
  FUZZ_CHECK(links.empty() || links.back() == u'`');
  FUZZ_CHECK(links.size() <= page.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string page = fuzz::PageFromInput(fuzz::AsBytes(data, size));
  CheckLinkList(ExtractFtpLinks(page), page);
  CheckLinkList(ExtractImageLinks(page), page);
  return 0;
}
