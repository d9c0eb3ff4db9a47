// Made-up information pages as Chinese movie sites serve them: GBK-encoded
// HTML with a head, menus and scripts around one dense block of movie
// entries (◎-labelled lines, a synopsis with &nbsp; and &hellip;, pictures
// and links, <br> line breaks), a download section and a foot. The same
// size always gives the same page.
#ifndef REELBOARD_BENCH_INFORMATION_PAGE_H_
#define REELBOARD_BENCH_INFORMATION_PAGE_H_

#include <optional>
#include <string>

namespace synthetic {

// A page of exactly `bytes` bytes (at least 16 KB): as many entries as fit,
// and blanks before the closing tags for the rest. Nothing when the text
// cannot be encoded in GBK.
std::optional<std::string> InformationPage(size_t bytes);

}  // namespace synthetic

#endif  // REELBOARD_BENCH_INFORMATION_PAGE_H_
