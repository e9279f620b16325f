#include "core/Memory.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/LargeMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ORVELIN_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ORVELIN_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define ORVELIN_POISON(address, size) ((void)(address), (void)(size))
#define ORVELIN_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

// The header in front of every buffer. The free-list link lives in the payload of a free block
// (every capacity is at least 8), so the header holds the block size alone, as 64 bits.
struct BlockHeader {
  uint64_t blockSize;
};
constexpr size_t kHeaderSize = 8;
static_assert(sizeof(BlockHeader) == kHeaderSize);

constexpr int kLargestPooledClass = 9;  // blocks of up to 512 bytes
constexpr int kLargestPowerClass = 20;  // blocks of up to 1 MiB are powers of two
constexpr size_t kMebibyte = size_t{1} << 20;
constexpr size_t kLargestRequest = std::numeric_limits<size_t>::max() - kMebibyte - kHeaderSize;

BlockHeader* HeaderOf(const void* buffer) {
  return static_cast<BlockHeader*>(const_cast<void*>(buffer)) - 1;
}

void* PayloadOf(BlockHeader* block) { return block + 1; }

// Last in, first out lists of free blocks per size class, linked through their payloads. The lists
// are shared by every thread. Under the address sanitizer a free block's payload is poisoned, so
// that a use after MemFree is caught although the block never goes back to the heap.
class FreeLists {
 public:
  BlockHeader* Take(int sizeClass) {
    std::lock_guard lock(mutex_);
    BlockHeader* block = heads_[sizeClass];
    if (!block) return nullptr;
    ORVELIN_UNPOISON(PayloadOf(block), block->blockSize - kHeaderSize);
    std::memcpy(&heads_[sizeClass], PayloadOf(block), sizeof(BlockHeader*));
    return block;
  }

  void Put(int sizeClass, BlockHeader* block) {
    std::lock_guard lock(mutex_);
    std::memcpy(PayloadOf(block), &heads_[sizeClass], sizeof(BlockHeader*));
    heads_[sizeClass] = block;
    // The link stays readable so that the leak checker can follow the list.
    ORVELIN_POISON(static_cast<char*>(PayloadOf(block)) + sizeof(BlockHeader*),
                   block->blockSize - kHeaderSize - sizeof(BlockHeader*));
  }

  // Gives every free block back to the heap: after a large tree has closed, its millions of small
  // blocks would otherwise stay the pool's for the rest of the run.
  void ReleaseAll() {
    std::lock_guard lock(mutex_);
    for (BlockHeader*& head : heads_) {
      while (BlockHeader* block = head) {
        ORVELIN_UNPOISON(PayloadOf(block), block->blockSize - kHeaderSize);
        std::memcpy(&head, PayloadOf(block), sizeof(BlockHeader*));
        std::free(block);
      }
    }
  }

 private:
  std::mutex mutex_;
  BlockHeader* heads_[kLargestPooledClass + 1] = {};
};

// Never destroyed: buffers may be freed by destructors of other statics while the process ends.
FreeLists& Pool() {
  static FreeLists* lists = new FreeLists;
  return *lists;
}

void* OutOfMemory() {
  Diag::SendError(u"libMemory::MemNew te weinig geheugen");
  return nullptr;
}

// Replaces the buffer by a zero-filled one of newSize bytes into which `fill` copies what stays;
// false, with the old buffer kept, when the new block cannot be had.
template <typename Fill>
bool Regrow(void*& buffer, size_t newSize, Fill fill) {
  void* fresh = MemNewFilled(newSize, 0);
  if (!fresh) return false;
  fill(static_cast<char*>(fresh));
  MemFree(buffer);
  buffer = fresh;
  return true;
}

constexpr int64_t kMaxCount = std::numeric_limits<int64_t>::max();

// count x itemSize, or false when it overflows.
bool Bytes(int64_t count, int64_t itemSize, int64_t& bytes) {
  return !__builtin_mul_overflow(count, itemSize, &bytes);
}

}  // namespace

void* MemNew(size_t size) {
  if (size == 0) return nullptr;
  if (size > kLargestRequest) return OutOfMemory();
  const int sizeClass = std::bit_width(size + kHeaderSize);
  if (sizeClass <= kLargestPooledClass) {
    if (BlockHeader* block = Pool().Take(sizeClass)) return PayloadOf(block);
  }
  const size_t blockSize =
      sizeClass <= kLargestPowerClass ? size_t{1} << sizeClass : kMebibyte + size + kHeaderSize;
  auto* block = static_cast<BlockHeader*>(std::malloc(blockSize));
  if (!block) return OutOfMemory();
  LargeMemory::AdviseHugePages(block, blockSize);
  block->blockSize = blockSize;
  return PayloadOf(block);
}

void* MemNewFilled(size_t size, int value) {
  void* buffer = MemNew(size);
  // A large fresh block is filled on several threads: its first touch is most of the cost.
  LargeMemory::Fill(buffer, size, value);
  return buffer;
}

void MemFree(void* buffer) {
  if (!buffer) return;
  BlockHeader* block = HeaderOf(buffer);
  const int sizeClass = std::bit_width(block->blockSize) - 1;
  if (sizeClass <= kLargestPooledClass) {
    Pool().Put(sizeClass, block);
    return;
  }
  std::free(block);
}

size_t MemCapacity(const void* buffer) {
  return buffer ? HeaderOf(buffer)->blockSize - kHeaderSize : 0;
}

void MemCopy(const void* source, void* target, size_t count) {
  if (!source || !target || count == 0) return;
  std::memmove(target, source, count);
}

void MemFill(void* target, size_t count, int value) { LargeMemory::Fill(target, count, value); }

void MemSwap(void* a, void* b, size_t size) {
  if (a == b) return;
  auto* left = static_cast<unsigned char*>(a);
  std::swap_ranges(left, left + size, static_cast<unsigned char*>(b));
}

bool MemResize(void*& buffer, int64_t /*currentSize*/, int64_t newSize) {
  if (newSize < 1) return false;
  const auto size = static_cast<size_t>(newSize);
  if (!buffer) {
    buffer = MemNewFilled(size, 0);
    return buffer != nullptr;
  }
  const size_t capacity = MemCapacity(buffer);
  if (capacity >= size) return true;
  const void* old = buffer;
  return Regrow(buffer, size, [&](char* fresh) { std::memcpy(fresh, old, capacity); });
}

bool MemRemoveRange(void*& buffer, int64_t from, int64_t to, int64_t total) {
  if (!buffer || total <= 0 || from < 0 || from >= total || to < 0 || to > total || from > to) return false;
  if (static_cast<uint64_t>(total) > MemCapacity(buffer)) return false;
  if (from == 0 && to == total) {
    MemFree(buffer);
    buffer = nullptr;
    return true;
  }
  auto* bytes = static_cast<char*>(buffer);
  std::memmove(bytes + from, bytes + to, static_cast<size_t>(total - to));
  return true;
}

bool MemRemoveItem(void*& buffer, int64_t index, int64_t count, int64_t itemSize) {
  if (index < 0 || index >= count || itemSize <= 0) return false;
  int64_t from = 0, to = 0, total = 0;
  if (!Bytes(index, itemSize, from) || !Bytes(index + 1, itemSize, to) || !Bytes(count, itemSize, total)) {
    return false;
  }
  return MemRemoveRange(buffer, from, to, total);
}

bool MemInsertItem(void*& buffer, int64_t index, int64_t count, int64_t itemSize) {
  if (index < 0 || index > count || count < 0 || count == kMaxCount || itemSize <= 0) return false;
  int64_t usedBytes = 0, neededBytes = 0;
  if (!Bytes(count, itemSize, usedBytes) || !Bytes(count + 1, itemSize, neededBytes)) return false;
  if (!buffer) {
    buffer = MemNewFilled(static_cast<size_t>(itemSize), 0);
    return buffer != nullptr;
  }
  const size_t used = static_cast<size_t>(usedBytes);
  const size_t needed = static_cast<size_t>(neededBytes);
  const size_t capacity = MemCapacity(buffer);
  if (used > capacity) return false;
  const size_t head = static_cast<size_t>(index * itemSize);
  const size_t tail = used - head;
  const size_t item = static_cast<size_t>(itemSize);
  if (capacity >= needed) {
    auto* bytes = static_cast<char*>(buffer);
    std::memmove(bytes + head + item, bytes + head, tail);
    return true;
  }
  const auto* old = static_cast<const char*>(buffer);
  return Regrow(buffer, needed, [&](char* fresh) {
    std::memcpy(fresh, old, head);
    std::memcpy(fresh + head + item, old + head, tail);
  });
}

bool MemReserveItem(void*& buffer, int64_t count, int64_t itemSize) {
  if (count < 0 || count == kMaxCount || itemSize <= 0) return false;
  int64_t usedBytes = 0, neededBytes = 0;
  if (!Bytes(count, itemSize, usedBytes) || !Bytes(count + 1, itemSize, neededBytes)) return false;
  if (!buffer) {
    buffer = MemNewFilled(static_cast<size_t>(itemSize), 0);
    return buffer != nullptr;
  }
  const size_t used = static_cast<size_t>(usedBytes);
  const size_t needed = static_cast<size_t>(neededBytes);
  const size_t capacity = MemCapacity(buffer);
  if (used > capacity) return false;
  if (capacity >= needed) return true;
  const void* old = buffer;
  return Regrow(buffer, needed, [&](char* fresh) { std::memcpy(fresh, old, used); });
}

void MemCleanup() {}

void MemReturnFreePages() {
  Pool().ReleaseAll();
  LargeMemory::ReturnFreePages();
}

// ---- Sorting and searching -------------------------------------------------------------------

namespace {

// The callbacks of one sort, kept in its own stack frame so that sorts on several threads, or a sort
// inside a callback, never see each other's callbacks.
struct SortCallbacks {
  SortCompare compare;
  void* compareContext;
  SortSwap swap;
  void* swapContext;
  void* user;

  int16_t Compare(int i, int j) const { return compare(compareContext, i, j, user); }
  void Swap(int i, int j) const { swap(swapContext, i, j, user); }
};

}  // namespace

void QuickSort(int first, int end, SortCompare compare, void* compareContext, SortSwap swap,
               void* swapContext, void* user) {
  if (end <= 1 || first >= end - 1) return;
  const SortCallbacks callbacks{compare, compareContext, swap, swapContext, user};
  auto byPosition = [&callbacks](int i, int j) { return callbacks.Compare(i, j); };
  auto exchange = [&callbacks](int i, int j) { callbacks.Swap(i, j); };
  QuickSort(first, end, byPosition, exchange);
}

bool BinarySearch(const void* key, int& position, const void* base, int recordSize, int count,
                  SearchCompare compare, void* context) {
  position = 0;
  if (!base) return false;
  int low = 0;
  int high = count - 1;
  if (low > high) return false;
  const auto* records = static_cast<const char*>(base);
  auto record = [&](int k) { return records + static_cast<ptrdiff_t>(k) * recordSize; };
  for (;;) {
    const int mid = low + (high - low) / 2;
    position = mid;
    const int16_t c = compare(context, key, record(mid));
    if (c == 0) {
      while (position > 0 && compare(context, key, record(position - 1)) == 0) --position;
      return true;
    }
    if (c < 0) {
      high = mid - 1;
    } else {
      low = mid + 1;
    }
    if (low > high) {
      position = low;
      return false;
    }
  }
}

// ---- Symbol ----------------------------------------------------------------------------------

namespace {
char16_t kErrorName[] = u"error";
constexpr int kEntrySize = static_cast<int>(sizeof(SymbolEntry));

// Symbol::CompareName as a search callback, with the table as its context.
int16_t CompareNameOf(void* table, const void* key, const void* entry) {
  return static_cast<const Symbol*>(table)->CompareName(key, entry);
}
}  // namespace

Symbol::Symbol(uint32_t capacity)
    : capacity_(capacity),
      entries_(static_cast<SymbolEntry*>(MemNewFilled(size_t{capacity} * kEntrySize, 0))),
      defaultEntry_{kErrorName, {-1, 0, 0, 0}} {
  if (!entries_) capacity_ = 0;  // out of memory: a table without room, which refuses every Add
}

Symbol::~Symbol() { MemFree(entries_); }

int16_t Symbol::CompareName(const void* key, const void* entry) const {
  const auto* a = static_cast<const char16_t*>(key);
  const char16_t* b = static_cast<const SymbolEntry*>(entry)->Name;
  if (!a) a = u"";
  if (!b) b = u"";
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return memory_detail::Sign(static_cast<int>(*a) - static_cast<int>(*b));
}

int Symbol::FindWith(const void* key, SearchCompare compare, void* context) const {
  int position = 0;
  const bool found = BinarySearch(key, position, entries_, kEntrySize, static_cast<int>(count_), compare, context);
  return found ? position : -1;
}

int Symbol::Find(const char16_t* name) const { return FindWith(name, CompareNameOf, const_cast<Symbol*>(this)); }

bool Symbol::AddWith(const SymbolEntry& entry, SearchCompare compare, void* context) {
  int position = 0;
  if (BinarySearch(entry.Name, position, entries_, kEntrySize, static_cast<int>(count_), compare, context)) {
    return false;
  }
  if (!InsertAt(static_cast<uint32_t>(position))) return false;
  entries_[position] = entry;
  return true;
}

bool Symbol::Add(const SymbolEntry& entry) { return AddWith(entry, CompareNameOf, this); }

void Symbol::Remove(const char16_t* name) {
  const int index = Find(name);
  if (index < 0) return;
  const uint32_t after = count_ - static_cast<uint32_t>(index) - 1;
  if (after > 0) std::memmove(entries_ + index, entries_ + index + 1, after * kEntrySize);
  --count_;
}

SymbolEntry* Symbol::Get(int index) {
  if (index < 0 || static_cast<uint32_t>(index) >= count_) return &defaultEntry_;
  return entries_ + index;
}

const SymbolEntry* Symbol::Get(int index) const { return const_cast<Symbol*>(this)->Get(index); }

bool Symbol::InsertAt(uint32_t position) {
  if (position > count_) return false;
  if (count_ == capacity_) {
    if (capacity_ > std::numeric_limits<uint32_t>::max() / 2) return false;
    const uint32_t doubled = capacity_ * 2;
    auto* grown = static_cast<SymbolEntry*>(MemNew(size_t{doubled} * kEntrySize));
    if (!grown) return false;
    std::memcpy(grown, entries_, size_t{capacity_} * kEntrySize);
    MemFree(entries_);
    entries_ = grown;
    capacity_ = doubled;
  }
  std::memmove(entries_ + position + 1, entries_ + position, (count_ - position) * kEntrySize);
  ++count_;
  return true;
}

// ---- Unique numbers --------------------------------------------------------------------------

uint32_t NewUniqueNumber() {
  static std::atomic<uint32_t> counter{0};
  uint32_t current = counter.load();
  for (;;) {
    // The clock's Unix time, so that a fixed moment makes the numbers repeatable.
    const uint32_t base = current != 0 ? current : static_cast<uint32_t>(Clock::UnixTime());
    if (counter.compare_exchange_weak(current, base + 1)) return base + 1;
  }
}
