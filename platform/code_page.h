// 8-bit character sets of downloaded pages and answers. GBK stands for the
// thread's ANSI code page of a Chinese-language system.
#ifndef REELBOARD_PLATFORM_CODE_PAGE_H_
#define REELBOARD_PLATFORM_CODE_PAGE_H_

#include <string>
#include <string_view>

namespace platform {

enum class CodePage { kGbk, kBig5, kUtf8 };

// Converts all of `bytes`. An invalid or cut-off sequence becomes U+FFFD and
// conversion goes on with the next byte; it never stops early.
std::u16string DecodeCodePage(std::string_view bytes, CodePage codePage);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_CODE_PAGE_H_
