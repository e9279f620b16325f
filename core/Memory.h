#pragma once
// libMemory: the program's allocator for raw buffers, the operations that keep arrays in such
// buffers, the one generic sort and binary search, the sorted name table Symbol and the unique-number
// source. Every function here is safe to call from any thread.
//
// Pool blocks carry an 8-byte header (the block size) in front of the caller's pointer; a request of
// n bytes gets the next power of two above n + 8, from one mebibyte on the request plus one mebibyte
// of slack. Blocks of up to 512 bytes are recycled through free lists, which go back to the heap only
// when MemReturnFreePages is called.
// The capacity (block size - 8) is read from the header, so callers never store it.
#include <cstddef>
#include <cstdint>
#include <type_traits>

// ---- Pool buffers ----------------------------------------------------------------------------

// A buffer of at least `size` bytes, not cleared; null for 0 bytes or when memory runs out (which is
// reported to the diagnostic sink).
void* MemNew(size_t size);
// MemNew with the first `size` bytes set to the byte `value`.
void* MemNewFilled(size_t size, int value);
// Returns a buffer to the pool; null is ignored.
void MemFree(void* buffer);
// The usable bytes of a pool buffer; 0 for null.
size_t MemCapacity(const void* buffer);

// Overlap-safe copy, source first; nothing happens for a null pointer or a count of 0.
void MemCopy(const void* source, void* target, size_t count);
void MemFill(void* target, size_t count, int value);
// Exchanges two ranges of any size.
void MemSwap(void* a, void* b, size_t size);

// The growth and removal operations answer false, changing nothing, for arguments out of range or
// when a new block cannot be had; after a growth that moved the buffer only the new address is valid.
// Makes the buffer hold at least newSize bytes (currentSize is not used: the header decides). A
// buffer never shrinks.
bool MemResize(void*& buffer, int64_t currentSize, int64_t newSize);
// Removes the bytes [from, to) of a buffer whose used length is total; removing everything frees it.
bool MemRemoveRange(void*& buffer, int64_t from, int64_t to, int64_t total);
// Removes item `index` of an array of `count` items; removing the last item frees the buffer.
bool MemRemoveItem(void*& buffer, int64_t index, int64_t count, int64_t itemSize);
// Opens a gap of one item at `index` of an array of `count` items; the caller writes the new item
// there. A null buffer gets room for one item, whatever index and count say.
bool MemInsertItem(void*& buffer, int64_t index, int64_t count, int64_t itemSize);
// Makes room for item `count` after `count` items; the caller writes it.
bool MemReserveItem(void*& buffer, int64_t count, int64_t itemSize);
// Called once as the program ends; the free lists stay until the process exits.
void MemCleanup();
// Gives the pool's free blocks to the heap and the heap's free pages back to the system. After a
// large tree is closed its millions of small blocks are free but stay resident, in the pool's free
// lists and scattered through the heap, until this is called.
void MemReturnFreePages();

// Typed buffers: the same operations on a T* without casts at every call.
namespace memory_detail {
template <typename T, typename Operation>
bool OnUntyped(T*& buffer, Operation operation) {
  void* untyped = buffer;
  const bool done = operation(untyped);
  buffer = static_cast<T*>(untyped);
  return done;
}
}  // namespace memory_detail

template <typename T>
  requires(!std::is_void_v<T>)
bool MemResize(T*& buffer, int64_t currentSize, int64_t newSize) {
  return memory_detail::OnUntyped(buffer, [&](void*& b) { return MemResize(b, currentSize, newSize); });
}
template <typename T>
  requires(!std::is_void_v<T>)
bool MemRemoveRange(T*& buffer, int64_t from, int64_t to, int64_t total) {
  return memory_detail::OnUntyped(buffer, [&](void*& b) { return MemRemoveRange(b, from, to, total); });
}
template <typename T>
  requires(!std::is_void_v<T>)
bool MemRemoveItem(T*& buffer, int64_t index, int64_t count, int64_t itemSize) {
  return memory_detail::OnUntyped(buffer, [&](void*& b) { return MemRemoveItem(b, index, count, itemSize); });
}
template <typename T>
  requires(!std::is_void_v<T>)
bool MemInsertItem(T*& buffer, int64_t index, int64_t count, int64_t itemSize) {
  return memory_detail::OnUntyped(buffer, [&](void*& b) { return MemInsertItem(b, index, count, itemSize); });
}
template <typename T>
  requires(!std::is_void_v<T>)
bool MemReserveItem(T*& buffer, int64_t count, int64_t itemSize) {
  return memory_detail::OnUntyped(buffer, [&](void*& b) { return MemReserveItem(b, count, itemSize); });
}

// ---- Sorting and searching -------------------------------------------------------------------

// Comparisons answer negative, 0 or positive; each callback comes with its context object.
using SortCompare = int16_t (*)(void* context, int i, int j, void* user);
using SortSwap = void (*)(void* context, int i, int j, void* user);
using SearchCompare = int16_t (*)(void* context, const void* key, const void* record);

// Sorts positions first to end - 1 of any collection, reached only through the callbacks; `user` is
// handed to them unchanged. Not stable: the order of equal items is the algorithm's own and is kept
// exactly, and equal items are never swapped. The callbacks may sort something else themselves.
void QuickSort(int first, int end, SortCompare compare, void* compareContext, SortSwap swap,
               void* swapContext, void* user);

// Searches `count` records of `recordSize` bytes from `base`, sorted by `compare`. True when a record
// equals the key, with `position` the first equal record; otherwise `position` is the insertion
// point. A null base or no records answer false with position 0.
bool BinarySearch(const void* key, int& position, const void* base, int recordSize, int count,
                  SearchCompare compare, void* context);

namespace memory_detail {
template <typename R>
int16_t Sign(R value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
}  // namespace memory_detail

// The algorithm of QuickSort itself, for callers whose comparison and swap the compiler can see:
// a Hoare partition that follows its pivot item by position through every swap, so the pivot is
// never copied. Items that compare equal are never swapped. The second half is sorted by the next
// round of the loop, after the first half, as a second recursive call would. Only the sign of a
// comparison counts.
namespace memory_detail {
template <typename Compare, typename Swap>
void QuickSortRange(Compare& compare, Swap& swap, int low, int high) {
  for (;;) {
    int p = static_cast<int>((static_cast<int64_t>(low) + high) / 2);
    int i = low;
    int j = high;
    do {
      int c = -1;
      while (i <= high && c < 0) {
        c = i == p ? 0 : Sign(compare(i, p));
        if (c < 0) ++i;
      }
      c = 1;
      while (j >= 0 && c > 0) {
        c = j == p ? 0 : Sign(compare(j, p));
        if (c > 0) --j;
      }
      if (i > j) break;
      if (i != j && compare(i, j) != 0) {
        swap(i, j);
        if (p == j) {
          p = i;
        } else if (p == i) {
          p = j;
        }
      }
      ++i;
      --j;
    } while (i <= j);
    if (low < j) QuickSortRange(compare, swap, low, j);
    if (i >= high) return;
    low = i;
  }
}
}  // namespace memory_detail

// The same with callables (lambdas, functions): compare(i, j) and swap(i, j), compare(key, record)
// for the search. The callables are only referred to, never copied or allocated; they are called
// directly, so a typed caller's comparison and swap are inlined.
template <typename Compare, typename Swap>
void QuickSort(int first, int end, Compare&& compare, Swap&& swap) {
  if (end <= 1 || first >= end - 1) return;
  memory_detail::QuickSortRange(compare, swap, first, end - 1);
}

// The same over the elements of an array, `compare(a, b)` ordering two of them as QuickSort's
// comparison orders two positions.
template <class T, class Compare>
void QuickSortArray(T* array, int count, Compare&& compare) {
  QuickSort(
      0, count, [array, &compare](int i, int j) { return compare(array[i], array[j]); },
      [array](int i, int j) { std::swap(array[i], array[j]); });
}

template <typename Compare>
bool BinarySearch(const void* key, int& position, const void* base, int recordSize, int count,
                  Compare&& compare) {
  auto byRecord = [&compare](const void* k, const void* r) { return memory_detail::Sign(compare(k, r)); };
  using C = decltype(byRecord);
  return BinarySearch(
      key, position, base, recordSize, count,
      [](void* c, const void* k, const void* r) { return (*static_cast<C*>(c))(k, r); }, &byRecord);
}

// ---- Symbol ----------------------------------------------------------------------------------

// One entry of a Symbol table: a name and four words that belong to the table's owner (Word[0] is
// the owner's value). The table never copies, owns or frees a name.
struct SymbolEntry {
  char16_t* Name;
  int32_t Word[4];
};
static_assert(sizeof(SymbolEntry) == sizeof(char16_t*) + 16);

// A table of entries kept sorted by name (16-bit code units compared as unsigned numbers); names
// are unique. Derived tables add their own fields.
class Symbol {
 public:
  explicit Symbol(uint32_t capacity);
  virtual ~Symbol();
  Symbol(const Symbol&) = delete;
  Symbol& operator=(const Symbol&) = delete;

  // Index of the entry with that name, or -1.
  int Find(const char16_t* name) const;
  // The same with the caller's comparison, compare(context, key, entry).
  int FindWith(const void* key, SearchCompare compare, void* context) const;
  // Inserts a copy of the entry at its place; false when the name is present or memory runs out.
  bool Add(const SymbolEntry& entry);
  bool AddWith(const SymbolEntry& entry, SearchCompare compare, void* context);
  // Removes the entry of that name, if any; the name is not freed.
  void Remove(const char16_t* name);
  // Entry `index`; an index out of range answers the default entry, named "error" with value -1.
  SymbolEntry* Get(int index);
  const SymbolEntry* Get(int index) const;
  // Opens a gap at `position`, doubling the capacity when the table is full.
  bool InsertAt(uint32_t position);
  // The comparison of Find and Add: `key` a name, `entry` a SymbolEntry.
  int16_t CompareName(const void* key, const void* entry) const;

  uint32_t Count() const { return count_; }
  uint32_t Capacity() const { return capacity_; }

 protected:
  uint32_t capacity_;
  SymbolEntry* entries_;
  SymbolEntry defaultEntry_;
  uint32_t count_ = 0;
};

// ---- Unique numbers --------------------------------------------------------------------------

// A number that no earlier call in this run has answered: the first is the start time in seconds
// plus 1, every later one the previous plus 1.
uint32_t NewUniqueNumber();
