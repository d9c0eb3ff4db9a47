/*
 * Compares eight code units at a time with SSE2 when the compiler targets it, then checks the rest
 * one unit at a time. FindText builds on FindUnit: it jumps from one occurrence of the pattern's
 * first unit to the next and tests the whole pattern at each.
 */
#include "platform/unit_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

size_t FindUnit(std::u16string_view text, size_t from, char16_t a,
                char16_t b, char16_t c) {
  const char16_t* data = text.data();
  const size_t size = text.size();
  size_t i = from;
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
  const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
  const __m128i wantC = _mm_set1_epi16(static_cast<short>(c));
  for (; i + 8 <= size; i += 8) {
    const __m128i units =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB)),
        _mm_cmpeq_epi16(units, wantC));
    // movemask gives two bits for each 16-bit lane, so the lowest set bit halved is the lane. A
    // match in lane 3 sets bits 6 and 7; ctz is 6, and 6 / 2 = 3.
    if (const int mask = _mm_movemask_epi8(hits))
      return i + static_cast<size_t>(__builtin_ctz(mask)) / 2;
  }
#endif
  for (; i < size; ++i)
    if (data[i] == a || data[i] == b || data[i] == c) return i;
  return std::u16string_view::npos;
}

size_t FindText(std::u16string_view text, std::u16string_view pattern,
                size_t from) {
  for (size_t at = FindUnit(text, from, pattern[0]); at != std::u16string_view::npos;
       at = FindUnit(text, at + 1, pattern[0]))
    if (text.substr(at).starts_with(pattern)) return at;
  return std::u16string_view::npos;
}

}  // namespace platform
