/*
 * Checks the memory pool, the array helpers built on it, the sort and search routines, the Symbol
 * table and the unique-number counter. The pool tests pin block sizes, because the array helpers
 * decide from a block's capacity whether to work in place or to move. QuickSort sees items only
 * through compare and swap calls on indexes, so its tests record those calls and compare the
 * traces. BinarySearch supplies the position at which MemInsertItem opens a gap, and the two
 * together keep an array sorted. Several tests run eight threads at once to show that the pool,
 * the sort and the counter hold up under concurrent use.
 */
#include "core/Memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/runtime/Diagnostics.h"

namespace {

// Collects what reaches the diagnostic sink during one test.
class DiagCapture {
 public:
  // The sink holds a pointer to this object, so the object must stay where it is until the
  // destructor has removed the sink.
  DiagCapture() {
    Diag::SetSink([this](const UnicodeString& text) { texts.push_back(text); });
  }
  ~DiagCapture() { Diag::SetSink(nullptr); }
  std::vector<UnicodeString> texts;
};

// The tag records where an item started, which makes the order among equal keys visible.
struct Item {
  int key;
  char tag;
};

// Sorts `items` by key through the callable form and records every callback call.
struct TracedSort {
  std::vector<Item> items;
  std::string trace;

  void Run(int first, int end) {
    QuickSort(
        first, end,
        [&](int i, int j) {
          // Both indexes are written without a separator: "c01 " is a compare of items 0 and 1,
          // "s01 " a swap of them.
          trace += "c" + std::to_string(i) + std::to_string(j) + " ";
          // The plain difference is returned as int. The keys used here are small enough that the
          // subtraction does not overflow.
          return items[i].key - items[j].key;
        },
        [&](int i, int j) {
          trace += "s" + std::to_string(i) + std::to_string(j) + " ";
          std::swap(items[i], items[j]);
        });
  }
  std::string Tags() const {
    std::string tags;
    for (const Item& item : items) tags += item.tag;
    return tags;
  }
};

std::vector<Item> Tagged(const std::vector<int>& keys) {
  std::vector<Item> items;
  // Item 0 gets 'a', item 1 'b' and so on, so tags are letters only for the first 26 items.
  for (size_t k = 0; k < keys.size(); ++k) items.push_back({keys[k], static_cast<char>('a' + k)});
  return items;
}

// Sorts ints and fails on a swap of equal items.
void SortInts(std::vector<int>& values, int first, int end) {
  // The compare yields -1, 0 or 1 and so works for any two ints, where a subtraction could
  // overflow.
  QuickSort(
      first, end, [&](int i, int j) { return (values[i] > values[j]) - (values[i] < values[j]); },
      [&](int i, int j) {
        // A failed assertion leaves only this lambda: the test is marked as failed, the swap is
        // skipped and the sort continues. A swap of an item with itself is caught too, as its
        // values are equal.
        ASSERT_NE(values[i], values[j]) << "equal items swapped";
        std::swap(values[i], values[j]);
      });
}

// The key comes first and the record second; a negative result means that the key sorts before the
// record. Reducing to the sign matters because the result has 16 bits: a difference of 65536 would
// be cut to 0 and read as equal.
int16_t CompareIntKey(const void* key, const void* record) {
  const int a = *static_cast<const int*>(key);
  const int b = *static_cast<const int*>(record);
  return static_cast<int16_t>((a > b) - (a < b));
}

}  // namespace

TEST(Memory, BlockSizesFollowTheSizeClasses) {
  struct Case {
    size_t request;
    size_t capacity;
  };
  // Up to the 2 MB class a capacity is a power of two minus 8, and it is larger than the request:
  // 7 gets 8, but 8 moves on to 24. The largest request gets 1048576 bytes on top of its own size
  // instead: 3000000 + 1048576 = 4048576.
  const Case cases[] = {
      {1, 8},          {7, 8},       {8, 24},      {23, 24},     {24, 56},
      {55, 56},        {56, 120},    {119, 120},   {120, 248},   {247, 248},
      {248, 504},      {503, 504},   {504, 1016},  {1016, 2040}, {1048567, 1048568},
      {1048568, 2097144}, {3000000, 4048576},
  };
  for (const Case& c : cases) {
    void* buffer = MemNew(c.request);
    ASSERT_NE(buffer, nullptr) << c.request;
    EXPECT_EQ(MemCapacity(buffer), c.capacity) << c.request;
    std::memset(buffer, 0xA5, c.capacity);  // the whole capacity is usable
    MemFree(buffer);
  }
  // A request for zero bytes gives null, and null has capacity 0, so callers can treat "no buffer"
  // and "empty buffer" alike.
  EXPECT_EQ(MemNew(0), nullptr);
  EXPECT_EQ(MemNewFilled(0, 1), nullptr);
  EXPECT_EQ(MemCapacity(nullptr), 0u);
}

TEST(Memory, SmallBlocksAreRecycledLastInFirstOut) {
  // 300, 250 and 503 all fall in the class with capacity 504, so any of these requests can take
  // over a block freed by another.
  void* a = MemNew(300);
  void* b = MemNew(300);
  MemFree(a);
  MemFree(b);
  EXPECT_EQ(MemNew(250), b);  // same class (512-byte blocks), last freed comes first
  EXPECT_EQ(MemNew(503), a);
  void* small = MemNew(5);
  MemFree(small);
  void* other = MemNew(100);  // another class: not served from the 16-byte list
  EXPECT_NE(other, small);
  // The 16-byte block is still at the head of its own list, because the request for 100 bytes did
  // not touch that list.
  EXPECT_EQ(MemNew(1), small);
  for (void* p : {a, b, small, other}) MemFree(p);
}

// After a large tree has closed, its small blocks are free in the pool's lists; asked to, the pool
// gives them back to the heap, which can then return their pages to the system.
TEST(Memory, FreeSmallBlocksGoBackToTheHeapWhenAsked) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's heap keeps no such count";
#endif
  constexpr size_t kBlocks = 200000;
  std::vector<void*> blocks(kBlocks);
  for (void*& block : blocks) block = MemNew(48);  // 64-byte blocks: 12.8 MB
  for (void* block : blocks) MemFree(block);
  // Bytes the heap counts as in use. Blocks waiting in the pool's lists are still included, since
  // the heap has not got them back yet.
  const size_t held = mallinfo2().uordblks;
  MemReturnFreePages();
  // The min keeps the unsigned subtraction from wrapping. If the count had risen, the difference
  // would otherwise become huge and pass; now it is 0 and fails.
  EXPECT_GE(held - std::min(held, mallinfo2().uordblks), kBlocks * 64);
  void* again = MemNew(48);  // the pool serves on as before
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(MemCapacity(again), 56u);
  MemFree(again);
}

TEST(Memory, UseOfARecycledBlockAfterFreeIsCaught) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only the address sanitizer sees it";
#endif
  // The write runs in a child process, which is expected to die. The volatile pointer keeps the
  // compiler from dropping a store that nothing reads. The expected text is "use-after-poison"
  // because the pool keeps the freed block and marks it unusable itself, instead of handing it to
  // the heap.
  EXPECT_DEATH(
      {
        volatile char* text = static_cast<char*>(MemNew(40));
        MemFree(const_cast<char*>(text));
        text[20] = 'x';
      },
      "use-after-poison");
}

TEST(Memory, FilledBufferAndOutOfMemory) {
  auto* filled = static_cast<unsigned char*>(MemNewFilled(40, 0x7F));
  ASSERT_NE(filled, nullptr);
  EXPECT_TRUE(std::all_of(filled, filled + 40, [](unsigned char c) { return c == 0x7F; }));
  MemFree(filled);

  DiagCapture diag;
  const size_t max = std::numeric_limits<size_t>::max();
  // Adding the block's own overhead to such sizes would pass the largest size_t and give a small
  // number, hence a block far too small for the request.
  for (size_t size : {max, max - 7, max - (size_t{1} << 20)}) {
    EXPECT_EQ(MemNew(size), nullptr) << size;  // the block size would wrap around
  }
  EXPECT_EQ(MemNewFilled(max, 0), nullptr);
  // Three refusals by MemNew and one by MemNewFilled, each reported once. Fatal, because the next
  // line reads the first text.
  ASSERT_EQ(diag.texts.size(), 4u);
  EXPECT_EQ(diag.texts[0], u"libMemory::MemNew te weinig geheugen");
  MemFree(nullptr);
}

TEST(Memory, ResizeGrowsAndNeverShrinks) {
  void* buffer = nullptr;
  // A null buffer with old size 0 is a valid start: it gets a new block with the added bytes set
  // to zero.
  ASSERT_TRUE(MemResize(buffer, 0, 10));
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(static_cast<char*>(buffer)[9], 0);
  std::memcpy(buffer, "abcdefghij", 10);
  void* same = buffer;
  // 10 bytes got a block with capacity 24, and a resize may use that capacity to the last byte.
  // MemNew(24) would have gone to the next class.
  EXPECT_TRUE(MemResize(buffer, 10, 24));  // fits the 32-byte block
  EXPECT_EQ(buffer, same);
  // A smaller size succeeds without moving or releasing anything.
  EXPECT_TRUE(MemResize(buffer, 24, 3));
  EXPECT_EQ(buffer, same);
  // A size of zero or less is refused and does not free the buffer; MemFree remains the way to do
  // that.
  EXPECT_FALSE(MemResize(buffer, 24, 0));
  EXPECT_FALSE(MemResize(buffer, 24, -5));
  EXPECT_EQ(buffer, same);
  // 1000 bytes exceed the capacity, so the content moves to a new block and the pointer, passed by
  // reference, is replaced. Other copies of the old pointer are invalid from here on.
  ASSERT_TRUE(MemResize(buffer, 24, 1000));
  EXPECT_EQ(std::memcmp(buffer, "abcdefghij", 10), 0);
  EXPECT_EQ(static_cast<char*>(buffer)[999], 0);
  EXPECT_GE(MemCapacity(buffer), 1000u);
  MemFree(buffer);
}

TEST(Memory, RefusedGrowthKeepsTheBuffer) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer aborts on a request the heap cannot serve";
#endif
  DiagCapture diag;
  void* buffer = MemNew(10);
  std::memcpy(buffer, "abcdefghij", 10);
  void* kept = buffer;
  // This size does not wrap around; it is simply more than the heap can give. The caller's pointer
  // and bytes must survive, so the old block may be released only once the new one exists.
  EXPECT_FALSE(MemResize(buffer, 10, std::numeric_limits<int64_t>::max()));
  EXPECT_EQ(buffer, kept);
  EXPECT_EQ(std::memcmp(buffer, "abcdefghij", 10), 0);
  ASSERT_EQ(diag.texts.size(), 1u);
  EXPECT_EQ(diag.texts[0], u"libMemory::MemNew te weinig geheugen");
  MemFree(buffer);
}

TEST(Memory, RemoveRange) {
  struct Case {
    int64_t from, to, total;
    bool ok;
    const char* after;  // the first total - (to - from) bytes afterwards
  };
  // The range includes from and excludes to: {2, 5} drops "234". An empty range inside the data
  // succeeds and changes nothing, but from must lie below total, so {10, 10, 10} and {0, 0, 0} are
  // refused.
  const Case cases[] = {
      {2, 5, 10, true, "0156789"},  {0, 3, 10, true, "3456789"}, {7, 10, 10, true, "0123456"},
      {4, 4, 10, true, "0123456789"}, {-1, 3, 10, false, nullptr}, {10, 10, 10, false, nullptr},
      {3, 11, 10, false, nullptr},  {5, 4, 10, false, nullptr},  {0, 0, 0, false, nullptr},
      {0, 10, 4000, false, nullptr},  // total beyond the buffer
  };
  for (const Case& c : cases) {
    char* buffer = static_cast<char*>(MemNew(10));
    std::memcpy(buffer, "0123456789", 10);
    char* before = buffer;
    EXPECT_EQ(MemRemoveRange(buffer, c.from, c.to, c.total), c.ok) << c.from << "-" << c.to;
    EXPECT_EQ(buffer, before);
    // After a refusal the bytes must be exactly as they were.
    const std::string expected = c.after ? c.after : "0123456789";
    EXPECT_EQ(std::string(buffer, expected.size()), expected) << c.from << "-" << c.to;
    MemFree(buffer);
  }
  void* none = nullptr;
  EXPECT_FALSE(MemRemoveRange(none, 0, 1, 1));

  // Removing everything frees the block and sets the pointer to null, so the caller must not free
  // it again. Removing the last remaining item does the same.
  char* all = static_cast<char*>(MemNew(10));
  EXPECT_TRUE(MemRemoveRange(all, 0, 10, 10));
  EXPECT_EQ(all, nullptr);

  int* one = static_cast<int*>(MemNew(sizeof(int)));
  EXPECT_TRUE(MemRemoveItem(one, 0, 1, sizeof(int)));
  EXPECT_EQ(one, nullptr);
}

TEST(Memory, RemoveItem) {
  int* items = nullptr;
  for (int k = 0; k < 5; ++k) {
    // Item k needs room for k + 1 items. The first round starts from a null pointer, so the array
    // needs no separate allocation.
    ASSERT_TRUE(MemReserveItem(items, k, sizeof(int)));
    items[k] = k * 10;
  }
  EXPECT_TRUE(MemRemoveItem(items, 1, 5, sizeof(int)));
  EXPECT_EQ(std::vector<int>(items, items + 4), (std::vector<int>{0, 20, 30, 40}));
  EXPECT_TRUE(MemRemoveItem(items, 3, 4, sizeof(int)));
  EXPECT_EQ(std::vector<int>(items, items + 3), (std::vector<int>{0, 20, 30}));
  // The index must be below the count, so 3 of 3 is refused, just like a negative index or an item
  // size of 0.
  EXPECT_FALSE(MemRemoveItem(items, 3, 3, sizeof(int)));
  EXPECT_FALSE(MemRemoveItem(items, -1, 3, sizeof(int)));
  EXPECT_FALSE(MemRemoveItem(items, 0, 3, 0));
  // Times 4 this index no longer fits in 64 bits, so it has to be refused before a byte offset
  // computed from it is used.
  EXPECT_FALSE(MemRemoveItem(items, std::numeric_limits<int64_t>::max() / 2, 3, 4));
  MemFree(items);
}

TEST(Memory, InsertItemKeepsAnArraySorted) {
  int* items = nullptr;
  // With a null buffer there is nothing to shift. Index 3 and count 7 are disregarded, and the
  // block has the capacity that 100 bytes get.
  ASSERT_TRUE(MemInsertItem(items, 3, 7, 100));  // a null buffer gets room for one item
  EXPECT_EQ(MemCapacity(items), 120u);
  EXPECT_EQ(items[0], 0);
  MemFree(items);
  items = nullptr;

  std::mt19937 random(7);
  std::vector<int> expected;
  int moves = 0;
  for (int count = 0; count < 2000; ++count) {
    // 2000 values out of only 500 possible ones give many duplicates, so inserting before an equal
    // item is covered as well.
    const int value = static_cast<int>(random() % 500);
    int position = 0;
    // Found or not, position is the place where the value belongs. On the first round the array is
    // null and the count 0, which gives position 0.
    BinarySearch(&value, position, items, sizeof(int), count, CompareIntKey);
    const int* before = items;
    // This only opens the gap and may move the array. The value is therefore written afterwards,
    // through the updated pointer.
    ASSERT_TRUE(MemInsertItem(items, position, count, sizeof(int)));
    if (items != before) ++moves;
    items[position] = value;
    expected.insert(std::upper_bound(expected.begin(), expected.end(), value), value);
  }
  EXPECT_EQ(std::vector<int>(items, items + 2000), expected);
  EXPECT_EQ(moves, 10);  // copied only when a block is outgrown: 16, 32, ... 8192 bytes

  // In turn: a negative index, an index past the end, a negative count, an item size of 0, and a
  // count whose 16000 bytes exceed the buffer. None of them may move the array.
  for (auto [index, count, size] : {std::tuple{-1, 3, 4}, {4, 3, 4}, {0, -1, 4}, {0, 3, 0}, {0, 4000, 4}}) {
    const int* before = items;
    EXPECT_FALSE(MemInsertItem(items, index, count, size)) << index << " " << count << " " << size;
    EXPECT_EQ(items, before);
  }
  MemFree(items);
}

TEST(Memory, InsertItemIntoAGrownBufferOpensTheGap) {
  char* text = static_cast<char*>(MemNew(7));  // capacity 8
  std::memcpy(text, "abcdefgh", 8);
  // 3 items of 2 bytes plus the new one make 8 bytes, which just fits. The gap still holds the old
  // "cd", so a caller has to write the new item before reading it.
  ASSERT_TRUE(MemInsertItem(text, 1, 3, 2));  // in place: "ab" "cd" "ef" -> "ab" "cd" "cd" "ef"
  EXPECT_EQ(std::string(text, 8), "abcdcdef");
  ASSERT_TRUE(MemInsertItem(text, 0, 4, 2));  // needs 10 bytes: a new, zero-filled block
  // The explicit length is needed because the text now starts with two null bytes.
  EXPECT_EQ(std::string(text, 10), std::string("\0\0abcdcdef", 10));
  MemFree(text);
}

TEST(Memory, ReserveItemCopiesOnlyWhenTheBlockIsOutgrown) {
  using Record = std::array<char, 40>;
  Record* records = nullptr;
  std::vector<const Record*> addresses;
  for (int count = 0; count < 100; ++count) {
    ASSERT_TRUE(MemReserveItem(records, count, sizeof(Record)));
    records[count].fill(static_cast<char>(count));
    // Notes an address only when it differs from the previous one, so the list length counts the
    // blocks used. The old addresses are compared but not followed.
    if (addresses.empty() || addresses.back() != records) addresses.push_back(records);
  }
  // The last byte of each record shows that whole records survived the moves.
  for (int k = 0; k < 100; ++k) EXPECT_EQ(records[k][39], static_cast<char>(k));
  EXPECT_EQ(addresses.size(), 7u);  // 40 .. 4000 bytes: blocks of 64, 128, ... 4096 bytes
  EXPECT_FALSE(MemReserveItem(records, -1, 40));
  EXPECT_FALSE(MemReserveItem(records, 1, 0));
  // 1000 records would take 40000 bytes, while the buffer has grown only far enough for 100. The
  // claimed count cannot be true, so the call is refused.
  EXPECT_FALSE(MemReserveItem(records, 1000, 40));  // more items than the buffer holds
  MemFree(records);
}

TEST(Memory, CopyFillAndSwap) {
  char text[] = "0123456789";
  // A simple front-to-back copy would read bytes it had already overwritten and give "0101010789".
  MemCopy(text, text + 2, 5);  // overlapping, source first
  EXPECT_STREQ(text, "0101234789");
  // A null on either side or a length of 0 makes the copy do nothing.
  MemCopy(nullptr, text, 3);
  MemCopy(text, nullptr, 3);
  MemCopy(text + 1, text, 0);
  EXPECT_STREQ(text, "0101234789");
  MemFill(text, 3, 'x');
  EXPECT_STREQ(text, "xxx1234789");

  std::vector<char> a(3000, 'a'), b(3000, 'b');
  // The odd byte at the very end shows that the swap reaches the last position.
  a[2999] = 'A';
  MemSwap(a.data(), b.data(), a.size());
  EXPECT_EQ(std::string(a.begin(), a.end()), std::string(3000, 'b'));
  EXPECT_EQ(b[0], 'a');
  EXPECT_EQ(b[2999], 'A');
}

TEST(Memory, PoolIsSafeFromManyThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> faults{0};
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop changes it while the threads run.
    threads.emplace_back([t, &faults] {
      std::mt19937 random(static_cast<unsigned>(t));
      std::vector<std::pair<unsigned char*, size_t>> held;
      for (int round = 0; round < 20000; ++round) {
        // Two out of three rounds allocate while fewer than 50 blocks are held, so allocations and
        // frees alternate irregularly over sizes from 1 to 600 bytes.
        if (held.size() < 50 && random() % 3 != 0) {
          const size_t size = 1 + random() % 600;
          auto* p = static_cast<unsigned char*>(MemNewFilled(size, t));
          held.emplace_back(p, size);
          continue;
        }
        if (held.empty()) continue;
        // This copies the pair, so pointer and size stay valid after pop_back.
        auto [p, size] = held.back();
        held.pop_back();
        // Each thread fills its blocks with its own number. A block handed to two threads at once
        // would show the other thread's number here.
        if (!std::all_of(p, p + size, [t](unsigned char c) { return c == t; })) ++faults;
        MemFree(p);
      }
      for (auto [p, size] : held) MemFree(p);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(faults.load(), 0);
}

TEST(QuickSort, KeepsTheOrderOfCompareAndSwapCalls) {
  struct Case {
    std::vector<int> keys;
    const char* trace;
    const char* tags;
  };
  // In the first case s01 turns the tags abc into bac and s12 turns that into bca, which is key
  // order 1, 2, 3. The whole call sequence is pinned, so a different pivot choice or an extra
  // compare fails even if the result is sorted.
  const Case cases[] = {
      {{3, 1, 2}, "c01 c21 c01 s01 c21 c12 s12 ", "bca"},
      {{5, 4, 3, 2, 1}, "c02 c42 c04 s04 c12 c32 c13 s13 c10 c43 ", "edcba"},
  };
  for (const Case& c : cases) {
    TracedSort sort{Tagged(c.keys), {}};
    sort.Run(0, static_cast<int>(c.keys.size()));
    EXPECT_EQ(sort.trace, c.trace);
    EXPECT_EQ(sort.Tags(), c.tags);
  }
}

// The callable form runs the algorithm with the callables inlined; it must make exactly the calls
// of the callback form, also for comparisons whose value does not fit 16 bits.
TEST(QuickSort, CallableAndCallbackFormsMakeTheSameCalls) {
  std::mt19937 random(3);
  std::vector<int> keys(500);
  // Differences between these keys are multiples of 65536, whose low 16 bits are 0. A form that
  // cut the compare result to 16 bits would take all items for equal.
  for (int& key : keys) key = static_cast<int>(random() % 40) * 65536;  // many equal keys
  TracedSort callable{Tagged(keys), {}};
  callable.Run(0, 500);
  TracedSort callback{Tagged(keys), {}};
  QuickSort(
      0, 500,
      [](void* context, int i, int j, void*) -> int16_t {
        auto* sort = static_cast<TracedSort*>(context);
        sort->trace += "c" + std::to_string(i) + std::to_string(j) + " ";
        const int a = sort->items[i].key;
        const int b = sort->items[j].key;
        return static_cast<int16_t>((a > b) - (a < b));
      },
      &callback,
      [](void* context, int i, int j, void*) {
        auto* sort = static_cast<TracedSort*>(context);
        sort->trace += "s" + std::to_string(i) + std::to_string(j) + " ";
        std::swap(sort->items[i], sort->items[j]);
      },
      &callback, nullptr);
  // Equal traces mean the same calls in the same order, which also fixes how equal keys end up.
  EXPECT_EQ(callable.trace, callback.trace);
  EXPECT_EQ(callable.Tags(), callback.Tags());
  EXPECT_TRUE(std::is_sorted(callable.items.begin(), callable.items.end(),
                             [](const Item& a, const Item& b) { return a.key < b.key; }));
}

TEST(QuickSort, OrderOfEqualKeysIsTheAlgorithmsOwn) {
  TracedSort sort{Tagged({2, 1, 2, 1, 2, 1, 2, 3, 1, 2, 3, 1}), {}};
  sort.Run(0, 12);
  // The items with key 1 go in as b, d, f, i, l and come out as l, b, f, d, i.
  EXPECT_EQ(sort.Tags(), "lbfdiegacjkh");  // unstable: not the input order among equal keys
}

TEST(QuickSort, ShortRangesCallNothing) {
  // end is exclusive, so {3, 4} is a single item. Reversed ranges and a negative start are ignored
  // without one call, hence without touching an index outside the array.
  for (auto [first, end] : {std::pair{0, 0}, {0, 1}, {3, 4}, {5, 4}, {-2, 1}}) {
    TracedSort sort{Tagged({2, 1, 3, 0, 9, 4}), {}};
    sort.Run(first, end);
    EXPECT_EQ(sort.trace, "") << first << ".." << end;
  }
}

TEST(QuickSort, EqualItemsAreNeverSwapped) {
  // The check itself sits in the swap of SortInts; this array of equal values must get through
  // without a single swap.
  std::vector<int> same(50, 7);
  SortInts(same, 0, 50);
  std::vector<int> values = {4, 4, 1, 4, 1, 1, 4, 2, 2, 4};
  SortInts(values, 0, 10);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST(QuickSort, SortsALargeRangeAndOnlyThatRange) {
  std::mt19937 random(42);
  std::vector<int> values(100000);
  for (int& v : values) v = static_cast<int>(random() % 30000);
  std::vector<int> expected = values;
  // The reference sorts the same part only, so the comparison also shows that the 100 values at
  // either end stayed in place.
  std::sort(expected.begin() + 100, expected.end() - 100);
  SortInts(values, 100, 100000 - 100);
  EXPECT_EQ(values, expected);
}

TEST(QuickSort, RawCallbacksGetTheirContextsAndUser) {
  struct Data {
    std::vector<int> values;
    int swaps = 0;
  } data{{3, 2, 1}};
  int user = 0;
  // The context pointers go to their own callbacks, and the user pointer arrives as the last
  // argument. Here it counts the compares.
  QuickSort(
      0, 3,
      [](void* context, int i, int j, void* u) -> int16_t {
        auto& v = static_cast<Data*>(context)->values;
        *static_cast<int*>(u) += 1;
        return static_cast<int16_t>(v[i] - v[j]);
      },
      &data,
      [](void* context, int i, int j, void*) {
        auto* d = static_cast<Data*>(context);
        std::swap(d->values[i], d->values[j]);
        ++d->swaps;
      },
      &data, &user);
  EXPECT_EQ(data.values, (std::vector<int>{1, 2, 3}));
  EXPECT_GT(user, 0);
  // Swapping the two ends of {3, 2, 1} already sorts it, so one swap must be enough.
  EXPECT_EQ(data.swaps, 1);
}

TEST(QuickSort, CallbacksMaySortAndThreadsMaySortAtOnce) {
  // A compare that runs another sort: the outer sort keeps its own callbacks.
  std::vector<int> outer = {9, 3, 7, 1, 8, 2};
  QuickSort(
      0, 6,
      [&](int i, int j) {
        std::vector<int> inner = {3, 1, 2};
        SortInts(inner, 0, 3);
        // The inner sort must finish correctly in the middle of an outer compare, which rules out
        // callbacks kept in shared state.
        EXPECT_EQ(inner, (std::vector<int>{1, 2, 3}));
        return outer[i] - outer[j];
      },
      [&](int i, int j) { std::swap(outer[i], outer[j]); });
  EXPECT_EQ(outer, (std::vector<int>{1, 2, 3, 7, 8, 9}));

  std::vector<std::vector<int>> arrays(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&arrays, t] {
      std::mt19937 random(static_cast<unsigned>(t));
      // The outer vector has its final size before the threads start, so this reference stays
      // valid and each thread fills its own element.
      auto& values = arrays[t];
      for (int k = 0; k < 20000; ++k) values.push_back(static_cast<int>(random() % 1000));
      SortInts(values, 0, static_cast<int>(values.size()));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& values : arrays) EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST(BinarySearch, FindsTheFirstEqualRecordOrTheInsertionPoint) {
  const int keys[] = {1, 3, 3, 3, 5};
  struct Case {
    int key;
    bool found;
    int position;
  };
  // Among the three 3s the first one, index 1, is reported. For a missing key the position is
  // where it would be inserted: 4 goes to index 4, before the 5, and 9 to index 5, past the end.
  const Case cases[] = {{3, true, 1}, {1, true, 0}, {5, true, 4}, {4, false, 4},
                        {0, false, 0}, {9, false, 5}, {2, false, 1}};
  for (const Case& c : cases) {
    int position = -1;
    EXPECT_EQ(BinarySearch(&c.key, position, keys, sizeof(int), 5, CompareIntKey), c.found) << c.key;
    EXPECT_EQ(position, c.position) << c.key;
  }
  const int allSame[] = {7, 7, 7, 7, 7, 7, 7, 7};
  int position = -1;
  const int seven = 7;
  // A hit somewhere in the middle is not enough: the search has to go back to the first of eight
  // equal records.
  EXPECT_TRUE(BinarySearch(&seven, position, allSame, sizeof(int), 8, CompareIntKey));
  EXPECT_EQ(position, 0);

  const int key = 3;
  position = -1;
  // With no records or a null array the key is not found, and position is still written: 0
  // replaces the -1.
  EXPECT_FALSE(BinarySearch(&key, position, keys, sizeof(int), 0, CompareIntKey));
  EXPECT_EQ(position, 0);
  position = -1;
  EXPECT_FALSE(BinarySearch(&key, position, nullptr, sizeof(int), 5, CompareIntKey));
  EXPECT_EQ(position, 0);
}

TEST(BinarySearch, RawCallbackGetsItsContext) {
  // The size passed to the search is the distance between records, so it must be sizeof(Wide),
  // padding included, and not the sum of the fields.
  struct Wide {
    int64_t key;
    char rest[12];
  };
  const Wide records[] = {{10, {}}, {20, {}}, {30, {}}};
  int calls = 0;
  const int64_t key = 30;
  int position = 0;
  EXPECT_TRUE(BinarySearch(
      &key, position, records, sizeof(Wide), 3,
      [](void* context, const void* k, const void* r) -> int16_t {
        ++*static_cast<int*>(context);
        const int64_t a = *static_cast<const int64_t*>(k), b = static_cast<const Wide*>(r)->key;
        return static_cast<int16_t>((a > b) - (a < b));
      },
      &calls));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(calls, 3);  // two steps, then one look back at the record before
}

TEST(Symbol, KeepsNamesInOrdinalOrder) {
  Symbol table(2);
  std::vector<std::u16string> names = {u"beta", u"alpha", u"Beta", u"\u00e9t\u00e9", u"b", u"alpha2"};
  for (size_t k = 0; k < names.size(); ++k) {
    // The first number is the order of adding, so an entry can be recognised after the table has
    // put it in its sorted place.
    EXPECT_TRUE(table.Add({names[k].data(), {static_cast<int32_t>(k), 1, 2, 3}}));
  }
  EXPECT_EQ(table.Count(), 6u);
  EXPECT_EQ(table.Capacity(), 8u);  // doubled from 2 to 4 to 8
  // Ordinal order goes by character code: capitals come before small letters, and é comes after z.
  const std::vector<std::u16string> ordered = {u"Beta", u"alpha", u"alpha2", u"b", u"beta", u"\u00e9t\u00e9"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(std::u16string(table.Get(k)->Name), ordered[k]) << k;
  EXPECT_EQ(table.Find(u"beta"), 4);
  EXPECT_EQ(table.Get(table.Find(u"beta"))->Word[0], 0);
  EXPECT_EQ(table.Get(table.Find(u"b"))->Word[3], 3);
  // The whole name must match, in the same case; a prefix is not enough.
  EXPECT_EQ(table.Find(u"bet"), -1);
  EXPECT_EQ(table.Find(u"BETA"), -1);

  std::u16string again = u"alpha";
  // A name already present is refused and the existing entry keeps its numbers: Word[0] stays 1
  // and does not become 99.
  EXPECT_FALSE(table.Add({again.data(), {99, 0, 0, 0}}));
  EXPECT_EQ(table.Count(), 6u);
  EXPECT_EQ(table.Get(1)->Word[0], 1);

  table.Remove(u"alpha");
  // Removing an unknown name changes nothing, so six entries minus two real removals leave four.
  table.Remove(u"missing");
  table.Remove(u"\u00e9t\u00e9");  // the last entry
  EXPECT_EQ(table.Count(), 4u);
  EXPECT_EQ(table.Find(u"alpha2"), 1);
  EXPECT_EQ(table.Find(u"alpha"), -1);
}

TEST(Symbol, OutOfRangeAnswersTheDefaultEntry) {
  Symbol table(4);
  std::u16string name = u"x";
  table.Add({name.data(), {5, 0, 0, 0}});
  // The table holds one entry, so index 1 is already out of range. Get answers with an entry named
  // "error" and not with null, so callers can read the result without a null check.
  for (int index : {-1, 1, 100}) {
    EXPECT_EQ(std::u16string(table.Get(index)->Name), u"error") << index;
    EXPECT_EQ(table.Get(index)->Word[0], -1) << index;
  }
  // With one entry, position 2 would leave a hole in the table.
  EXPECT_FALSE(table.InsertAt(2));

  // A table created with capacity 0 does not grow, so the addition is refused and the search finds
  // nothing.
  Symbol none(0);
  EXPECT_FALSE(none.Add({name.data(), {}}));
  EXPECT_EQ(none.Count(), 0u);
  EXPECT_EQ(none.Find(u"x"), -1);
}

TEST(Symbol, CallerComparison) {
  // A case-insensitive table for ASCII names.
  auto caseless = [](void*, const void* key, const void* entry) -> int16_t {
    const auto* a = static_cast<const char16_t*>(key);
    const char16_t* b = static_cast<const SymbolEntry*>(entry)->Name;
    auto lower = [](char16_t c) { return static_cast<int>(c >= u'A' && c <= u'Z' ? c + 32 : c); };
    // Testing the key for its end is sufficient: if the entry's name ends first, its null differs
    // from the key's character and stops the loop too.
    for (; *a && lower(*a) == lower(*b); ++a, ++b) {
    }
    return static_cast<int16_t>(lower(*a) - lower(*b));
  };
  Symbol table(1);
  std::u16string names[] = {u"Delta", u"alpha", u"charlie", u"ALPHA"};
  EXPECT_TRUE(table.AddWith({names[0].data(), {}}, caseless, nullptr));
  EXPECT_TRUE(table.AddWith({names[1].data(), {}}, caseless, nullptr));
  EXPECT_TRUE(table.AddWith({names[2].data(), {}}, caseless, nullptr));
  // Equality is decided by the given comparison, so ALPHA counts as a duplicate of alpha. Searches
  // need the same comparison, because the table is ordered by it.
  EXPECT_FALSE(table.AddWith({names[3].data(), {}}, caseless, nullptr));
  EXPECT_EQ(table.FindWith(u"DELTA", caseless, nullptr), 2);
  EXPECT_EQ(table.FindWith(u"Charlie", caseless, nullptr), 1);
  EXPECT_EQ(table.FindWith(u"bravo", caseless, nullptr), -1);
}

TEST(NewUniqueNumber, ConsecutiveTimeSeededAndUniqueAcrossThreads) {
  const uint32_t first = NewUniqueNumber();
  EXPECT_EQ(NewUniqueNumber(), first + 1);
  // The first number lies near the current time in seconds. The margin of 1e6, about eleven and a
  // half days, leaves room for numbers taken earlier.
  EXPECT_NEAR(static_cast<double>(first), static_cast<double>(std::time(nullptr)), 1e6);

  std::vector<std::vector<uint32_t>> taken(8);
  std::vector<std::thread> threads;
  for (auto& mine : taken) {
    threads.emplace_back([&mine] {
      for (int k = 0; k < 10000; ++k) mine.push_back(NewUniqueNumber());
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<uint32_t> all;
  for (const auto& mine : taken) all.insert(mine.begin(), mine.end());
  // A set drops duplicates, so 8 times 10000 distinct numbers must remain.
  EXPECT_EQ(all.size(), 80000u);
  EXPECT_EQ(*all.begin(), first + 2);  // no number skipped
  // first and first + 1 were taken above, so the 80000 numbers of the threads run from first + 2
  // to first + 80001.
  EXPECT_EQ(*all.rbegin(), first + 80001);
}
