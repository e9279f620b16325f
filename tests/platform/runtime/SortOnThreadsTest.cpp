/*
 * Compares StableSortOnThreads and SortByDigitsOnThreads with std::stable_sort on the same
 * generated elements. Each element carries its starting position, so a result that has the keys
 * right but swaps equal ones still fails. The cases vary the length, the number of ties and the
 * thread count, including a single thread.
 */
#include "platform/runtime/SortOnThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A key that may repeat, with the element's first position: equal keys show whether their order
// was kept.
struct Item {
  uint32_t key;
  uint32_t position;
  // Compares the position too; with the key alone, an unstable sort would pass.
  bool operator==(const Item&) const = default;
};

TEST(SortOnThreads, GivesTheOrderOfAStableSortForEveryLengthAndKind) {
  struct Case {
    size_t length;
    uint32_t distinctKeys;  // 0: descending keys, each once
    size_t threads;
  };
  const Case cases[] = {
      {0, 1, 8},          {1, 1, 8},           {1000, 10, 8},      {70000, 1, 8},  // one part or two, all tied
      {70000, 0, 8},      {300000, 3, 8},      {300000, 1000000, 8}, {300000, 0, 8},
      {300001, 5000, 4},  {262144, 1000000, 3}, {300000, 7, 1},
  };
  // A fixed seed gives the same elements on each run, so a failing case can be repeated.
  std::mt19937 random(7);
  for (const Case& c : cases) {
    std::vector<Item> items(c.length);
    for (size_t i = 0; i < c.length; ++i) {
      // Length 70000 with 0 distinct keys counts down from 70000 to 1, a full reversal without
      // ties. Length 300000 with 3 keys leaves about 100000 elements tied on each key.
      const auto key = static_cast<uint32_t>(c.distinctKeys == 0 ? c.length - i : random() % c.distinctKeys);
      items[i] = {key, static_cast<uint32_t>(i)};
    }
    // Looks at the key alone, so that the position cannot settle a tie and hide a lost order.
    const auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(), byKey);
    StableSortOnThreads(items, byKey, c.threads);
    EXPECT_TRUE(items == expected) << c.length << " " << c.distinctKeys << " " << c.threads;
  }
}

TEST(SortOnThreads, ByDigitsGivesTheOrderOfAStableSortByKey) {
  struct Entry {
    uint64_t key;
    uint32_t position;
    bool operator==(const Entry&) const = default;
  };
  struct Case {
    size_t length;
    uint64_t keyRange;  // 0: every bit of the key may be set
    size_t threads;
  };
  const Case cases[] = {
      {0, 1, 8},         {1, 5, 8},        {1000, 3, 8},       {200000, 1, 8},  // all tied
      {200000, 0, 8},    {300001, 2048, 8}, {300001, 5000, 3}, {700000, 1u << 22, 8},
      {700000, 0, 1},
  };
  std::mt19937_64 random(11);
  for (const Case& c : cases) {
    std::vector<Entry> entries(c.length);
    for (size_t i = 0; i < c.length; ++i) {
      // Range 0 is handled apart because a remainder by zero is undefined; it takes the full
      // 64-bit number instead, so high bits matter as well as low ones.
      entries[i] = {c.keyRange == 0 ? random() : random() % c.keyRange, static_cast<uint32_t>(i)};
    }
    std::vector<Entry> expected = entries;
    std::stable_sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // This sort is given the key itself, not a comparison.
    SortByDigitsOnThreads(entries, [](const Entry& e) { return e.key; }, c.threads);
    EXPECT_TRUE(entries == expected) << c.length << " " << c.keyRange << " " << c.threads;
  }
}

}  // namespace
