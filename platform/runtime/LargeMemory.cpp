#include "platform/runtime/LargeMemory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace LargeMemory {

namespace {
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Below this the faults saved do not pay for the system call.
constexpr size_t kSmallest = size_t{8} << 20;
// From this capacity on a block is a mapping of its own; below it a heap block, whose copies
// are cheap and which costs no system call.
constexpr size_t kMappedFrom = size_t{1} << 20;
constexpr size_t kPage = 4096;

size_t RoundUp(size_t bytes, size_t step) { return (bytes + step - 1) / step * step; }
}  // namespace

void ReturnFreePages() { malloc_trim(0); }

namespace {
// Each thread takes at least this much: below it starting a thread costs more than it saves.
constexpr size_t kPopulateStep = size_t{32} << 20;
constexpr unsigned kPopulateThreads = 8;

// A write to every page that leaves its bytes as they are. On this kind of machine touching is
// faster than asking the kernel to populate the range (which serializes on huge pages).
void PopulateRange(uintptr_t first, uintptr_t last) {
  for (uintptr_t page = first; page < last; page += kPage)
    __atomic_fetch_or(reinterpret_cast<unsigned char*>(page), static_cast<unsigned char>(0), __ATOMIC_RELAXED);
}
}  // namespace

void Populate(void* block, size_t bytes) {
  if (!block || bytes < kSmallest) return;
  const auto begin = reinterpret_cast<uintptr_t>(block);
  const uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
  const uintptr_t last = (begin + bytes) & ~(kPage - 1);
  if (last <= first) return;
  const size_t span = last - first;
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const auto parts = static_cast<unsigned>(std::min<size_t>({kPopulateThreads, hardware, span / kPopulateStep}));
  if (parts <= 1) {
    PopulateRange(first, last);
    return;
  }
  // Parts end on huge-page steps, so that no 2 MiB page is faulted by two threads.
  const size_t part = RoundUp(span / parts, kHugePage);
  std::vector<std::thread> threads;
  uintptr_t from = first;
  for (unsigned i = 1; i < parts && from + part < last; ++i, from += part) {
    try {
      threads.emplace_back(PopulateRange, from, from + part);
    } catch (const std::system_error&) {
      break;  // the rest is done here
    }
  }
  PopulateRange(from, last);
  for (std::thread& thread : threads) thread.join();
}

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

// --- GrowingBlock --------------------------------------------------------------------------------

GrowingBlock::GrowingBlock(GrowingBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

GrowingBlock& GrowingBlock::operator=(GrowingBlock&& other) noexcept {
  if (this == &other) return *this;
  Release();
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  mapped_ = std::exchange(other.mapped_, false);
  return *this;
}

bool GrowingBlock::Reserve(size_t bytes) {
  if (bytes <= capacity_) return true;
  // Doubling keeps the number of steps small; a mapping's unwritten room is address space only.
  const size_t doubled = capacity_ > SIZE_MAX / 2 ? SIZE_MAX : 2 * capacity_;
  return Grow(std::max({bytes, doubled, size_t{64}}));
}

bool GrowingBlock::Grow(size_t capacity) {
  if (capacity < kMappedFrom) {
    void* grown = std::realloc(data_, capacity);
    if (!grown) return false;
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
    return true;
  }
  if (capacity > SIZE_MAX - kHugePage) return false;
  capacity = RoundUp(capacity, kPage);
  void* grown = nullptr;
  if (mapped_) {
    grown = mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) return false;
  } else {
    grown = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED) return false;
    if (size_ > 0) std::memcpy(grown, data_, size_);
    std::free(data_);
    mapped_ = true;
  }
  data_ = static_cast<char*>(grown);
  capacity_ = capacity;
#ifdef MADV_HUGEPAGE
  // The whole mapping, not only its inner 2 MiB steps as AdviseHugePages does: advice on a part
  // would split the mapping in two, and mremap moves only a range that lies in one.
  if (capacity_ >= kSmallest) madvise(data_, capacity_, MADV_HUGEPAGE);
#endif
  return true;
}

void GrowingBlock::Resize(size_t bytes) {
  if (!Reserve(bytes)) throw std::bad_alloc();
  if (bytes > size_) std::memset(data_ + size_, 0, bytes - size_);
  size_ = bytes;
}

void GrowingBlock::Append(const void* bytes, size_t count) {
  if (count == 0) return;
  std::memcpy(AppendRoom(count), bytes, count);
}

char* GrowingBlock::AppendRoom(size_t count) {
  if (count > SIZE_MAX - size_ || !Reserve(size_ + count)) throw std::bad_alloc();
  char* room = data_ + size_;
  size_ += count;
  return room;
}

void GrowingBlock::Release() {
  if (mapped_) {
    munmap(data_, capacity_);
  } else {
    std::free(data_);
  }
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
  mapped_ = false;
}

}  // namespace LargeMemory
