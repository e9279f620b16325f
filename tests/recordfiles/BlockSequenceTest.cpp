#include "recordfiles/BlockSequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Every value by position, and the whole sequence, as the plain vector beside it holds them.
void ExpectSame(const BlockSequence<uint32_t>& sequence, const std::vector<uint32_t>& expected) {
  ASSERT_EQ(sequence.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(sequence[i], expected[i]) << "position " << i;
  EXPECT_EQ(sequence.ToVector(), expected);
}

}  // namespace

// Enough values for many blocks, so that splits, dropped blocks and the position search over
// several levels all take part; a plain vector given the same changes is the reference.
TEST(BlockSequence, AgreesWithAVectorThroughInsertsAppendsAndRemovals) {
  BlockSequence<uint32_t> sequence;
  std::vector<uint32_t> expected;
  std::mt19937 random(7);
  for (uint32_t value = 0; value < 20000; ++value) {
    const size_t position = value % 3 == 0 ? expected.size() : random() % (expected.size() + 1);
    sequence.insert(position, value);
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(position), value);
  }
  ExpectSame(sequence, expected);
  // Removals thin out some blocks and empty others: a run from one place empties whole blocks.
  for (int k = 0; k < 3000; ++k) {
    const size_t position = random() % expected.size();
    sequence.erase(position);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(position));
  }
  for (int k = 0; k < 5000; ++k) {
    sequence.erase(100);
    expected.erase(expected.begin() + 100);
  }
  ExpectSame(sequence, expected);
  EXPECT_EQ(sequence.find(expected[4321]), 4321u);
  EXPECT_EQ(sequence.find(999999), sequence.size()) << "an absent value answers the size";
  for (uint32_t value = 30000; value < 31000; ++value) {
    sequence.push_back(value);
    expected.push_back(value);
  }
  ExpectSame(sequence, expected);
  while (!expected.empty()) {
    sequence.erase(0);
    expected.erase(expected.begin());
  }
  EXPECT_TRUE(sequence.empty());
  sequence.insert(0, 5);
  ExpectSame(sequence, {5});
}

TEST(BlockSequence, AssignCopyAndClear) {
  BlockSequence<uint32_t> sequence;
  ExpectSame(sequence, {});
  std::vector<uint32_t> values(1500);
  for (uint32_t i = 0; i < values.size(); ++i) values[i] = 3 * i;
  sequence.assign(values);
  ExpectSame(sequence, values);
  BlockSequence<uint32_t> copy = sequence;
  copy.insert(700, 1);
  values.insert(values.begin() + 700, 1);
  ExpectSame(copy, values);
  EXPECT_EQ(sequence.size(), 1500u) << "the copy is independent";
  std::vector<uint32_t> seen;
  copy.ForEach([&](uint32_t value) { seen.push_back(value); });
  EXPECT_EQ(seen, values);
  copy.clear();
  ExpectSame(copy, {});
  copy.push_back(9);
  ExpectSame(copy, {9});
}
