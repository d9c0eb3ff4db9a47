// This process's resident memory and its peak, from /proc/self/status.
#ifndef REELBOARD_BENCH_MEMORY_STATUS_H_
#define REELBOARD_BENCH_MEMORY_STATUS_H_

#include <cstdint>

struct MemoryStatus {
  int64_t residentBytes = 0;  // VmRSS
  int64_t peakBytes = 0;      // VmHWM
};

MemoryStatus ReadMemoryStatus();

// Lets VmHWM report the peak from here on instead of since the start.
void ResetPeak();

#endif  // REELBOARD_BENCH_MEMORY_STATUS_H_
