// Fast searches for single code units in long texts. Pages run to
// megabytes, and their analysis mostly looks for a few markup characters;
// these look at eight units at a time.
#ifndef REELBOARD_PLATFORM_UNIT_SEARCH_H_
#define REELBOARD_PLATFORM_UNIT_SEARCH_H_

#include <cstddef>
#include <string_view>

namespace platform {

// The position of the first unit at or after `from` that equals one of
// `a`, `b`, `c` (repeat a unit to look for fewer), or npos.
size_t FindUnit(std::u16string_view text, size_t from, char16_t a,
                char16_t b, char16_t c);

inline size_t FindUnit(std::u16string_view text, size_t from, char16_t a) {
  return FindUnit(text, from, a, a, a);
}
inline size_t FindUnit(std::u16string_view text, size_t from, char16_t a,
                       char16_t b) {
  return FindUnit(text, from, a, b, b);
}

// Where `pattern` (non-empty) first occurs at or after `from`, or npos.
size_t FindText(std::u16string_view text, std::u16string_view pattern,
                size_t from = 0);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_UNIT_SEARCH_H_
