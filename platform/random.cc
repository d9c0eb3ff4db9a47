/*
 * One mutex-guarded linear congruential generator is shared by the whole process. It is seeded
 * from the steady clock on first use unless SeedRandom runs first.
 */
#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace platform {
namespace {

std::mutex& GeneratorLock() {
  static std::mutex lock;
  return lock;
}

uint32_t& GeneratorState() {
  static uint32_t state = static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  return state;
}

}  // namespace

void SeedRandom(uint32_t seed) {
  std::lock_guard<std::mutex> guard(GeneratorLock());
  GeneratorState() = seed;
}

int NextRandom() {
  std::lock_guard<std::mutex> guard(GeneratorLock());
  uint32_t& state = GeneratorState();
  // The state wraps modulo 2^32, and bits 16–30 give the value: after seed 0 the first value is
  // 38.
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & kRandomMaximum);
}

size_t PickIndex(size_t count, int r) {
  // The 64-bit product cannot overflow; for example, count 10 and r 16383 give index 4.
  const uint64_t index = static_cast<uint64_t>(count) * static_cast<uint32_t>(r) /
                         static_cast<uint32_t>(kRandomMaximum);
  return std::min<uint64_t>(index, count - 1);
}

}  // namespace platform
