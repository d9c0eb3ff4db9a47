#include "platform/heap_pages.h"

#include <malloc.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace platform {
namespace {

// How much the heap grows by at a time. Memory is only taken when touched,
// so a large step costs address space alone.
constexpr size_t kGrowthStep = size_t{256} << 20;
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Below the threshold above which an allocation gets a mapping of its own:
// these come from the heap.
constexpr size_t kProbeSize = size_t{64} << 10;

// The C library's own setting.
constexpr int kDefaultTopPad = 128 << 10;

uintptr_t HeapEnd() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

bool Unlimited(int resource) {
  rlimit limit{};
  return getrlimit(resource, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY;
}

// Whether reserving address space the process may never touch is free: not
// under a limit on the process's size (ulimit -v, -d), nor under the
// system's strict accounting, where the reserve would leave later
// allocations (thread stacks, other heaps) without room.
bool ReserveIsFree() {
  if (!Unlimited(RLIMIT_AS) || !Unlimited(RLIMIT_DATA)) return false;
  int overcommit = 0;
  std::ifstream("/proc/sys/vm/overcommit_memory") >> overcommit;
  return overcommit != 2;
}

}  // namespace

void PreferLargeHeapPages() {
  if (!ReserveIsFree() || mallopt(M_TOP_PAD, kGrowthStep) == 0) return;
  // Makes the heap grow once, by the new step, while its end is watched.
  const uintptr_t before = HeapEnd();
  std::array<void*, 8> probes{};
  for (void*& probe : probes) {
    probe = malloc(kProbeSize);
    if (HeapEnd() != before) break;
  }
  const uintptr_t after = HeapEnd();
  for (void* probe : probes) free(probe);
  if (after - before < kGrowthStep) {
    // The system would not reserve the step (strict overcommit): later
    // growth must not ask for it either.
    mallopt(M_TOP_PAD, kDefaultTopPad);
    return;
  }
  const uintptr_t begin = (before + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = after & ~(kHugePage - 1);
  if (end > begin)
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace platform
