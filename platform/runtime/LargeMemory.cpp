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

#include "platform/runtime/Thread.h"

namespace LargeMemory {

namespace {
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Below this the faults saved do not pay for the system call.
constexpr size_t kSmallest = size_t{8} << 20;
// From this capacity on a block is a mapping of its own; below it a heap block, whose copies
// are cheap and which costs no system call.
constexpr size_t kMappedFrom = size_t{1} << 20;
constexpr size_t kPage = 4096;
// A growing block populates the pages ahead of its end from this size on; the next huge page is
// started once the end is this near it (a writer needs far longer to fill it than the populating
// thread, and a block that stops growing seldom holds a huge page it does not use).
constexpr size_t kAheadFrom = size_t{8} << 20;
constexpr size_t kAheadStep = size_t{256} << 10;

size_t RoundUp(size_t bytes, size_t step) { return (bytes + step - 1) / step * step; }
}  // namespace

void ReturnFreePages() { malloc_trim(0); }

namespace {
// Each thread takes at least this much: below it starting a thread costs more than it saves (a
// cold huge page costs milliseconds to supply, a thread some tens of microseconds).
constexpr size_t kShareStep = size_t{2} << 20;
constexpr unsigned kShareThreads = 8;

// A write to every page that leaves its bytes as they are. On this kind of machine touching is
// faster than asking the kernel to populate the range (which serializes on huge pages).
void PopulateRange(uintptr_t first, uintptr_t last) {
  for (uintptr_t page = first; page < last; page += kPage)
    __atomic_fetch_or(reinterpret_cast<unsigned char*>(page), static_cast<unsigned char>(0), __ATOMIC_RELAXED);
}

// Runs work(from, to) over [first, last) in parts on up to kShareThreads threads, the calling thread
// among them, and returns once every part is done. Parts meet on huge-page steps, so that no 2 MiB
// page is faulted by two threads. A thread that cannot be started leaves its parts to the others.
template <typename Work>
void Share(uintptr_t first, uintptr_t last, Work work) {
  const size_t span = last - first;
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const auto parts = static_cast<unsigned>(std::min<size_t>({kShareThreads, hardware, span / kShareStep}));
  std::vector<uintptr_t> bounds{first};
  if (parts > 1) {
    const size_t part = RoundUp(span / parts, kHugePage);
    // The first part ends on a huge-page step, whatever the block's alignment.
    for (uintptr_t to = RoundUp(first + part, kHugePage); bounds.size() < parts && to < last; to += part)
      bounds.push_back(to);
  }
  bounds.push_back(last);
  ForEachOnThreads(bounds.size() - 1, bounds.size() - 1, [&](size_t k) { work(bounds[k], bounds[k + 1]); });
}

// The whole pages of [block, block + bytes).
bool InnerPages(void* block, size_t bytes, uintptr_t& first, uintptr_t& last) {
  const auto begin = reinterpret_cast<uintptr_t>(block);
  first = (begin + kPage - 1) & ~(kPage - 1);
  last = (begin + bytes) & ~(kPage - 1);
  return last > first;
}

void PopulatePages(void* block, size_t bytes) {
  uintptr_t first = 0, last = 0;
  if (InnerPages(block, bytes, first, last)) Share(first, last, PopulateRange);
}
}  // namespace

void Populate(void* block, size_t bytes) {
  if (!block || bytes < kSmallest) return;
  PopulatePages(block, bytes);
}

void Fill(void* block, size_t bytes, int value) {
  if (!block || bytes == 0) return;
  if (bytes < kSmallest) {
    std::memset(block, value, bytes);
    return;
  }
  const auto first = reinterpret_cast<uintptr_t>(block);
  Share(first, first + bytes, [value](uintptr_t from, uintptr_t to) {
    std::memset(reinterpret_cast<void*>(from), value, to - from);
  });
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

GrowingBlock::GrowingBlock(GrowingBlock&& other) noexcept { TakeFrom(other); }

GrowingBlock& GrowingBlock::operator=(GrowingBlock&& other) noexcept {
  if (this == &other) return *this;
  Release();
  TakeFrom(other);
  return *this;
}

void GrowingBlock::TakeFrom(GrowingBlock& other) noexcept {
  other.StopAhead();
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  present_ = std::exchange(other.present_, 0);
  mapped_ = std::exchange(other.mapped_, false);
}

bool GrowingBlock::Reserve(size_t bytes) {
  if (bytes <= capacity_) return true;
  // Doubling keeps the number of steps small; a mapping's unwritten room is address space only.
  const size_t doubled = capacity_ > SIZE_MAX / 2 ? SIZE_MAX : 2 * capacity_;
  return Grow(std::max({bytes, doubled, size_t{64}}));
}

bool GrowingBlock::Grow(size_t capacity) {
  StopAhead();  // the mapping may move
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
    present_ = size_;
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
  StopAhead();
  if (!Reserve(bytes)) throw std::bad_alloc();
  if (bytes > size_) std::memset(data_ + size_, 0, bytes - size_);
  size_ = bytes;
}

void GrowingBlock::Append(const void* bytes, size_t count) {
  if (count == 0) return;
  std::memcpy(AppendRoom(count), bytes, count);
  if (!mapped_) return;
  // A large image mostly grows by records of one size, each soon after the last. The lines of the
  // next one are asked for now: its stores then need not wait for them, nor a lock released after
  // them (a prefetch touches nothing, also where the thread populating ahead is at work).
  constexpr size_t kLine = 64;
  constexpr size_t kMostAhead = 1024;
  const size_t ahead = std::min({count, kMostAhead, capacity_ - size_});
  for (size_t k = 0; k < ahead; k += kLine) __builtin_prefetch(data_ + size_ + k, 1);
}

char* GrowingBlock::AppendRoom(size_t count) {
  if (count > SIZE_MAX - size_) throw std::bad_alloc();
  // The room handed out is the caller's to write: no other thread may touch it meanwhile.
  if (size_ + count > aheadFrom_) StopAhead();
  if (!Reserve(size_ + count)) throw std::bad_alloc();
  char* room = data_ + size_;
  size_ += count;
  if (mapped_ && size_ >= kAheadFrom) PopulateAhead();
  return room;
}

// An image written at its end would otherwise meet each fresh page on the writing thread. A large
// room is about to be written whole: its pages are shared out at once. Past the end one thread
// makes the next pages present while the writer goes on; the step is small and bounded, so that a
// block that stops growing holds at most one or two huge pages past its end.
void GrowingBlock::PopulateAhead() {
  if (size_ > present_ && size_ - present_ >= kSmallest) {
    PopulatePages(data_ + present_, size_ - present_);
    present_ = size_;
  }
  // To a huge-page step of the address, where the kernel's own pages end.
  const auto begin = reinterpret_cast<uintptr_t>(data_);
  const size_t target = std::min(capacity_, RoundUp(begin + size_ + kAheadStep, kHugePage) - begin);
  const size_t from = RoundUp(begin + std::max(present_, size_), kPage) - begin;
  if (target <= from || target <= present_) return;
  StopAhead();
  try {
    ahead_ = std::thread(PopulatePages, data_ + from, target - from);
  } catch (const std::exception&) {
    return;  // the writer meets those pages itself
  }
  aheadFrom_ = from;
  present_ = target;
}

void GrowingBlock::StopAhead() noexcept {
  if (ahead_.joinable()) ahead_.join();
  aheadFrom_ = SIZE_MAX;
}

void GrowingBlock::Release() {
  StopAhead();
  if (mapped_) {
    munmap(data_, capacity_);
  } else {
    std::free(data_);
  }
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
  present_ = 0;
  mapped_ = false;
}

}  // namespace LargeMemory
