#include "platform/runtime/LargeMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace LargeMemory {

namespace {
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Below this the faults saved do not pay for the system call.
constexpr size_t kSmallest = size_t{8} << 20;
}  // namespace

void AdviseHugePages(void* block, size_t bytes) {
  if (!block || bytes < kSmallest) return;
  const auto begin = reinterpret_cast<uintptr_t>(block);
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (last <= first) return;
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // refused advice changes nothing
#endif
}

}  // namespace LargeMemory
