// Helpers shared by the fuzz targets: turning the raw input into a page and
// stopping loudly when an invariant breaks.
#ifndef REELBOARD_TESTS_FUZZ_FUZZ_SUPPORT_H_
#define REELBOARD_TESTS_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "web/page_decoding.h"

namespace fuzz {

// Aborts with the failed condition, which libFuzzer reports as a crash and
// saves the input for.
[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

#define FUZZ_CHECK(condition) \
  ((condition) ? void() : ::fuzz::Fail(#condition, __FILE__, __LINE__))

inline std::string_view AsBytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The first byte picks how the rest becomes a page: even means the bytes of
// a downloaded page, decoded the way a download is; odd means UTF-16LE code
// units taken as they are, which reaches every unit value. Seeds start with
// '0' (a page) or '1' (code units).
inline std::u16string PageFromInput(std::string_view input) {
  if (input.empty()) return {};
  const bool asCodeUnits = (static_cast<unsigned char>(input[0]) & 1) != 0;
  input.remove_prefix(1);
  return asCodeUnits ? platform::FromUtf16Le(input) : DecodePage(input);
}

}  // namespace fuzz

#endif  // REELBOARD_TESTS_FUZZ_FUZZ_SUPPORT_H_
