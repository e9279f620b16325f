#include "recordfiles/KeptPositions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/recordfiles/IndexFileTesting.h"

using namespace indextest;

namespace {

using Index = IndexFile<KeyEntry>;

int Kept(const Index& index, uint32_t key) {
  return KeptFirstPosition(index, key, KeyEntry{key, 0}, [](const KeyEntry& e) { return e.Key; });
}

// Every key from `base` to `base + last` and two far beyond: the kept answer equals the index's own
// search, on walks long enough for the table to be filled whole.
void ExpectSameAsSearch(const Index& index, uint32_t base, uint32_t last) {
  for (int walk = 0; walk < 2; ++walk) {
    for (uint32_t key = base; key <= base + last; ++key) ASSERT_EQ(Kept(index, key), index.Find(KeyEntry{key, 0})) << key;
    for (const uint32_t far : {0xFFFFFFF0u, 0x7FFFFFFFu, 0u}) ASSERT_EQ(Kept(index, far), index.Find(KeyEntry{far, 0}));
  }
}

// Person numbers count from 1; relation ids start from the clock's seconds.
class KeptPositions : public ::testing::TestWithParam<uint32_t> {};

TEST_P(KeptPositions, FirstEntriesStayRightAsTheIndexChanges) {
  const uint32_t base = GetParam();
  auto index = std::make_unique<Index>(KeyComparison{CompareKeyEntry, nullptr},
                                       PositionComparison{CompareKeyPositions, nullptr}, EntrySwap{SwapKeyEntries, nullptr},
                                       false);
  // Runs of one and two entries, and keys without any.
  std::vector<KeyEntry> entries;
  constexpr uint32_t kLast = 9000;
  for (uint32_t key = 1; key <= kLast; ++key) {
    if (key % 7 == 0) continue;
    entries.push_back({base + key, 1});
    if (key % 2 == 0) entries.push_back({base + key, 2});
  }
  entries.push_back({0xFFFFFFF0u, 1});
  ASSERT_TRUE(index->AddRange(entries));
  ExpectSameAsSearch(*index, base, kLast + 1);

  // Every kept position moves: the first entry goes, keys that had none get some.
  ASSERT_TRUE(index->Delete(0u, false));
  ASSERT_TRUE(index->AddRange({{base + 7, 1}, {base + 7, 2}, {base, 1}, {base + kLast + 1, 1}}));
  ExpectSameAsSearch(*index, base, kLast + 1);

  // A key's first entry goes while its second stays.
  const int second = index->Find(KeyEntry{base + 4, 0});
  ASSERT_GE(second, 0);
  ASSERT_TRUE(index->Delete(static_cast<uint32_t>(second), false));
  ExpectSameAsSearch(*index, base, kLast + 1);
}

// A key type of this test alone, so that its table holds only what the test kept.
struct HintKeyOf {
  uint32_t operator()(const KeyEntry& e) const { return e.Key; }
};

TEST(KeptPositionHints, AnswerOnlyWhatWasKeptAndNeverPastTheIndex) {
  Index index(KeyComparison{CompareKeyEntry, nullptr}, PositionComparison{CompareKeyPositions, nullptr},
              EntrySwap{SwapKeyEntries, nullptr}, false);
  ASSERT_TRUE(index.AddRange({{5, 1}, {5, 2}, {9, 1}, {12, 1}}));
  const auto hint = [&](uint32_t key) { return KeptPositionHint<KeyEntry, HintKeyOf>(index, key); };
  // Nothing kept yet: no hint, and starting a read of a slot that is not there does nothing.
  EXPECT_EQ(hint(9), -1);
  PrefetchKeptSlot<KeyEntry, HintKeyOf>(index, 0xFFFFFFFFu);
  ASSERT_EQ(KeptFirstPosition(index, 9, KeyEntry{9, 0}, HintKeyOf()), 2);
  ASSERT_EQ(KeptFirstPosition(index, 12, KeyEntry{12, 0}, HintKeyOf()), 3);
  EXPECT_EQ(hint(9), 2);
  EXPECT_EQ(hint(12), 3);
  EXPECT_EQ(hint(5), -1);  // never asked
  EXPECT_EQ(hint(7), -1);  // no entries
  EXPECT_EQ(hint(0xFFFFFFFFu), -1);
  PrefetchKeptSlot<KeyEntry, HintKeyOf>(index, 9);
  // The index shrinks below a kept position: that hint is gone, the others stand.
  ASSERT_TRUE(index.Delete(3u, false));
  EXPECT_EQ(hint(12), -1);
  EXPECT_EQ(hint(9), 2);
  ASSERT_TRUE(index.Delete(0u, false));
  EXPECT_EQ(hint(9), -1);
  // The lookup itself never trusts a kept position unchecked.
  EXPECT_EQ(KeptFirstPosition(index, 9, KeyEntry{9, 0}, HintKeyOf()), 1);
  EXPECT_EQ(hint(9), 1);
}

INSTANTIATE_TEST_SUITE_P(Bases, KeptPositions, ::testing::Values(0u, 1'767'000'000u));

}  // namespace
