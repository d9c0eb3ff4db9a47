#include "platform/heap_pages.h"

#include <malloc.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>

namespace platform {
namespace {

// How much the heap grows by at a time. Memory is only taken when touched,
// so a large step costs address space alone.
constexpr size_t kGrowthStep = size_t{256} << 20;
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Below the threshold above which an allocation gets a mapping of its own:
// these come from the heap.
constexpr size_t kProbeSize = size_t{64} << 10;

uintptr_t HeapEnd() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

}  // namespace

void PreferLargeHeapPages() {
  if (mallopt(M_TOP_PAD, kGrowthStep) == 0) return;
  // Makes the heap grow once, by the new step, while its end is watched.
  const uintptr_t before = HeapEnd();
  std::array<void*, 8> probes{};
  for (void*& probe : probes) {
    probe = malloc(kProbeSize);
    if (HeapEnd() != before) break;
  }
  const uintptr_t after = HeapEnd();
  for (void* probe : probes) free(probe);
  const uintptr_t begin = (before + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = after & ~(kHugePage - 1);
  if (end > begin)
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace platform
