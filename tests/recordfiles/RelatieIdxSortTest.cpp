/*
 * Compares SortRelatieIdx with QuickSortArray, byte for byte, on generated indexes. Quick sort is
 * not stable, so where entries compare equal but differ in other words, the expected order is
 * whatever its swaps produce, and the new sort must match that too. Each round draws entries with
 * Drawn and FillRest, lets the input's Arrange reshape them, and sorts one copy each way.
 */
#include "recordfiles/RelatieIdxSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "core/Memory.h"

namespace {

// The sort the index had: QuickSort with the full comparison and a swap of entries.
std::vector<RELATIE_IDX> QuickSorted(std::vector<RELATIE_IDX> entries) {
  QuickSortArray(entries.data(), static_cast<int>(entries.size()), CompareRelatieKoppeling);
  return entries;
}

bool SameBytes(const std::vector<RELATIE_IDX>& a, const std::vector<RELATIE_IDX>& b) {
  // An empty vector may give a null pointer, which memcmp must not receive even for zero bytes.
  // The comparison includes padding, so entries have to move whole.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(RELATIE_IDX)) == 0);
}

// An entry whose key fields are drawn from small ranges, so that many entries compare equal.
RELATIE_IDX Drawn(std::mt19937& random, uint32_t persons, uint32_t spread) {
  RELATIE_IDX entry(1 + random() % persons);
  entry.Verwant = 1 + random() % spread;
  // The draw is unsigned, so 0 - 1 wraps round and the cast brings it back to -1; the range is -1
  // to 2.
  entry.Type = static_cast<int16_t>(random() % 4 - 1);
  entry.Soort = static_cast<int32_t>(random() % 3) - 1;
  entry.HuwelijkId = random() % 3;
  return entry;
}

// The words the comparison does not read, made equal for equal keys (the usual case) or drawn.
void FillRest(RELATIE_IDX& entry, std::mt19937& random, bool identicalWhenEqual) {
  if (identicalWhenEqual) {
    // Derived from key fields alone, so equal keys give equal values: person 3 with Verwant 2
    // gives 23 each time.
    entry.Volgorde = entry.Persoon * 7 + entry.Verwant;
    entry.Betrouwbaarheid = entry.HuwelijkId;
    return;
  }
  entry.Volgorde = random() % 3;
  entry.Betrouwbaarheid = random() % 2;
  entry.Reserve = random() % 2;
  entry.Padding14[1] = static_cast<uint8_t>(random() % 2);
}

struct Input {
  const char* Name;
  uint32_t Count;
  uint32_t Persons;
  uint32_t Spread;
  bool IdenticalWhenEqual;
  std::function<void(std::vector<RELATIE_IDX>&)> Arrange;
};

TEST(RelatieIdxSortTest, GivesTheBytesOfTheQuickSortOnInputsWithManyEqualEntries) {
  auto none = [](std::vector<RELATIE_IDX>&) {};
  auto ordered = [](std::vector<RELATIE_IDX>& v) { v = QuickSorted(v); };
  auto reversed = [](std::vector<RELATIE_IDX>& v) {
    v = QuickSorted(v);
    std::reverse(v.begin(), v.end());
  };
  // Needs a filled vector. The copy of the middle entry still compares equal to it, as Volgorde is
  // no part of the key, but its bytes differ in one bit.
  auto oneDifferingTwin = [](std::vector<RELATIE_IDX>& v) {
    v.push_back(v[v.size() / 2]);
    v.back().Volgorde ^= 1;
  };
  auto farPersons = [](std::vector<RELATIE_IDX>& v) {
    // At most 3000 * 100000 = 300000000, which fits in 32 bits, and distinct persons stay
    // distinct.
    for (RELATIE_IDX& e : v) e.Persoon *= 100000;
  };
  auto oneLargePerson = [](std::vector<RELATIE_IDX>& v) {
    // At least 10000 of the 20000 entries land on one person, against about seven per person
    // otherwise.
    for (size_t i = 0; i < v.size(); i += 2) v[i].Persoon = 5;
  };
  const std::vector<Input> inputs = {
      {"empty", 0, 1, 1, true, none},
      {"one", 1, 1, 1, true, none},
      {"small", 500, 40, 5, true, none},
      {"identical equals", 20000, 3000, 4, true, none},
      {"differing equals", 20000, 3000, 4, false, none},
      {"one pair of differing equals", 20000, 3000, 4, true, oneDifferingTwin},
      {"already in order", 20000, 3000, 4, true, ordered},
      {"in reverse order", 20000, 3000, 4, true, reversed},
      {"person numbers far apart", 20000, 3000, 4, true, farPersons},
      {"half of them one person's", 20000, 3000, 40, true, oneLargePerson},
      {"differing equals of one person", 20000, 3000, 40, false, oneLargePerson},
  };
  // The fixed seed repeats the same data on every run. One generator serves all inputs, so rounds
  // differ from each other, and a change to one input alters what later ones draw.
  std::mt19937 random(35);
  for (const Input& input : inputs) {
    for (int round = 0; round < 3; ++round) {
      std::vector<RELATIE_IDX> entries;
      for (uint32_t i = 0; i < input.Count; ++i) {
        entries.push_back(Drawn(random, input.Persons, input.Spread));
        FillRest(entries.back(), random, input.IdenticalWhenEqual);
      }
      input.Arrange(entries);
      // Must come before the call below, which sorts entries in place.
      const std::vector<RELATIE_IDX> expected = QuickSorted(entries);
      SortRelatieIdx(entries.data(), static_cast<int>(entries.size()));
      EXPECT_TRUE(SameBytes(entries, expected)) << input.Name << ", round " << round;
    }
  }
}

}  // namespace
