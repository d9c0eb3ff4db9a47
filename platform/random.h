// The pseudo-random values the program picks with: 0 to 32767, as the C
// library's generator gives them on the system the collections come from.
#ifndef REELBOARD_PLATFORM_RANDOM_H_
#define REELBOARD_PLATFORM_RANDOM_H_

#include <cstddef>
#include <cstdint>

namespace platform {

constexpr int kRandomMaximum = 32767;

// Seeds the shared generator; without a call it starts from the time.
void SeedRandom(uint32_t seed);

// The next value, 0 to kRandomMaximum; safe from any thread.
int NextRandom();

// ⌊count × r ÷ 32767⌋, capped at count − 1: the top value of r picks the
// last element. count must be positive.
size_t PickIndex(size_t count, int r);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_RANDOM_H_
