#include "recordfiles/RankedSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Every value by rank, the last one, the partition points of a few cuts and the walk from the back,
// as the plain vector given the same insertions holds them.
void ExpectSame(const RankedSequence<uint32_t>& sequence, const std::vector<uint32_t>& expected) {
  ASSERT_EQ(sequence.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(sequence[i], expected[i]) << "rank " << i;
  if (!expected.empty()) {
    EXPECT_EQ(sequence.back(), expected.back());
  }
  std::vector<uint32_t> backward;
  sequence.ForEachBackward([&](uint32_t value) { backward.push_back(value); });
  EXPECT_TRUE(std::equal(backward.rbegin(), backward.rend(), expected.begin(), expected.end()));
  for (size_t cut : {size_t(0), expected.size() / 3, expected.size()}) {
    const uint32_t* first = nullptr;
    EXPECT_EQ(sequence.PartitionPoint([cut](size_t rank, uint32_t) { return rank < cut; }, &first), cut);
    if (cut < expected.size()) {
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(*first, expected[cut]);
    } else {
      EXPECT_EQ(first, nullptr);
    }
  }
}

}  // namespace

TEST(RankedSequence, AgreesWithAVectorThroughInsertsAtEveryKindOfRank) {
  RankedSequence<uint32_t> sequence;
  std::vector<uint32_t> expected;
  ExpectSame(sequence, expected);
  std::mt19937 random(11);
  for (uint32_t value = 0; value < 30000; ++value) {
    // Appends, inserts at the front and anywhere: each builds its own shape of tree.
    const size_t rank = value % 5 == 0 ? expected.size() : value % 5 == 1 ? 0 : random() % (expected.size() + 1);
    sequence.insert(rank, value);
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(rank), value);
    if (value % 7919 == 0) ExpectSame(sequence, expected);
  }
  ExpectSame(sequence, expected);
  sequence.clear();
  expected.clear();
  ExpectSame(sequence, expected);
  sequence.insert(0, 5);
  expected.push_back(5);
  ExpectSame(sequence, expected);
}

// Sorted insertions, as an index makes them: the partition point by value is the insertion point.
TEST(RankedSequence, PartitionPointByValueFindsWhereASortedSequenceTakesAValue) {
  RankedSequence<uint32_t> sequence;
  std::vector<uint32_t> expected;
  std::mt19937 random(3);
  for (int n = 0; n < 20000; ++n) {
    const uint32_t value = random() % 5000;
    const size_t rank = sequence.PartitionPoint([value](size_t, uint32_t held) { return held < value; });
    ASSERT_EQ(rank, static_cast<size_t>(std::lower_bound(expected.begin(), expected.end(), value) - expected.begin()));
    sequence.insert(rank, value);
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(rank), value);
  }
  ExpectSame(sequence, expected);
}
