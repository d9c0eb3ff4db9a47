// FindContentRegion on a decoded page: a region it reports lies inside the
// page and is not empty.
#include "fuzz_support.h"
#include "web/page_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string page = fuzz::PageFromInput(fuzz::AsBytes(data, size));
  const ContentRegion region = FindContentRegion(page);
  if (!region.found) {
    FUZZ_CHECK(region.start == 0 && region.length == 0);
    return 0;
  }
  FUZZ_CHECK(region.start >= 0);
  FUZZ_CHECK(region.length > 0);
  FUZZ_CHECK(static_cast<size_t>(region.start) + region.length <= page.size());
  return 0;
}
