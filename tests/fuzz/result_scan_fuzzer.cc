// ScanResultPage on any result page. An even first byte scans the rest with
// the stored link lists; an odd one takes the lists from the first line
// (GBK: prefixes joined by '`', a '|', fragments joined by '`') and scans
// what follows it.
#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "platform/code_page.h"
#include "platform/text.h"
#include "web/web_search.h"

namespace {

// CheckScan requires every link the scan appends to begin with exactly this text, so a scheme
// written in another case or form breaks the invariant.
constexpr std::u16string_view kLinkStart = u"http://";

// Builds the lists from one GBK line. The text before the first '|' is split on '`' into the
// prefixes, and the text after it into the fragments. For "a`b|c" the prefixes are "a" and "b" and
// the fragment is "c". With no '|', substr(0, npos) keeps the whole line as prefixes and the
// fragments view stays empty.
LinkLists ListsFromLine(std::string_view line) {
  const std::u16string text =
      platform::DecodeCodePage(line, platform::CodePage::kGbk);
  const size_t bar = text.find(u'|');
  const std::u16string_view all(text);
  const std::u16string_view prefixes = all.substr(0, bar);
  const std::u16string_view fragments =
      bar == std::u16string::npos ? std::u16string_view() : all.substr(bar + 1);
  return {platform::SplitText(prefixes, u'`'), platform::SplitText(fragments, u'`')};
}

// An empty prefix matches every link, since starts_with of an empty view is true.
bool StartsWithAny(std::u16string_view link,
                   const std::vector<std::u16string>& prefixes) {
  return std::ranges::any_of(
      prefixes, [link](const std::u16string& p) { return link.starts_with(p); });
}

// Only a first occurrence past the link's first unit counts. A fragment found at position 0 is
// rejected, and so is an empty fragment, because find returns 0 for it.
bool HoldsFragmentInside(std::u16string_view link,
                         const std::vector<std::u16string>& fragments) {
  return std::ranges::any_of(fragments, [link](const std::u16string& f) {
    const size_t at = link.find(f);
    return at != std::u16string_view::npos && at > 0;
  });
}

// The seed entry lets the check tell what ScanResultPage appended from what was already there. The
// chosen link, when there is one, must be among the appended links and equal the first of them
// with a preferred prefix. With no chosen link, no appended link may carry a preferred prefix.
void CheckScan(std::string_view page, const LinkLists& lists) {
  std::vector<std::u16string> candidates = {u"http://already.there/"};
  const ResultPageLinks found = ScanResultPage(page, lists, candidates);
  const std::vector<std::u16string> added(candidates.begin() + 1, candidates.end());
  for (const std::u16string& link : added) {
    FUZZ_CHECK(link.starts_with(kLinkStart));
    FUZZ_CHECK(link.find(u'"') == std::u16string::npos);
    FUZZ_CHECK(!HoldsFragmentInside(link, lists.excludedFragments));
  }
  const auto firstPreferred = std::ranges::find_if(
      added, [&](const std::u16string& l) { return StartsWithAny(l, lists.preferredPrefixes); });
  if (found.chosenLink.empty()) {
    FUZZ_CHECK(firstPreferred == added.end());
    return;
  }
  FUZZ_CHECK(std::ranges::find(added, found.chosenLink) != added.end());
  FUZZ_CHECK(firstPreferred != added.end() && *firstPreferred == found.chosenLink);
}

}  // namespace

// An empty input has no selector byte and is skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = fuzz::AsBytes(data, size);
  if (input.empty()) return 0;
  const bool listsFromInput = (static_cast<unsigned char>(input[0]) & 1) != 0;
  input.remove_prefix(1);
  if (!listsFromInput) {
    // The stored lists are built once per process and reused for every even-byte input.
    static const LinkLists stored = StoredLinkLists();
    CheckScan(input, stored);
    return 0;
  }
  const size_t lineEnd = input.find('\n');
  // The line is parsed even when no newline follows, so ListsFromLine sees the whole input. With
  // nothing after the line, though, there is no page to scan.
  const LinkLists lists = ListsFromLine(input.substr(0, lineEnd));
  if (lineEnd == std::string_view::npos) return 0;
  CheckScan(input.substr(lineEnd + 1), lists);
  return 0;
}
