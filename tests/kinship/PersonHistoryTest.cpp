/*
 * Checks the back and forward lists of visited persons with plain vectors and a predicate that
 * tells whether a person still exists, so no tree is needed. Both lists have their nearest person
 * at the end.
 */
#include "kinship/PersonHistory.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using PersonHistory::MenuEntry;

// Visiting A, B, C and stepping back twice shows A with B and C forward; a deleted person is passed.
TEST(PersonHistoryTest, StepsBackAndForward) {
  std::set<uint32_t> gone;
  const auto exists = [&](uint32_t p) { return gone.count(p) == 0; };
  std::vector<uint32_t> back{1, 2};
  std::vector<uint32_t> forward;
  uint32_t current = 3;
  // Step takes the last number of the first list and puts the current person on the second. From 3
  // with back {1, 2} this gives 2 and then 1, leaving {3, 2} forward.
  current = PersonHistory::Step(back, forward, current, exists);
  current = PersonHistory::Step(back, forward, current, exists);
  EXPECT_EQ(current, 1u);
  EXPECT_EQ(forward, (std::vector<uint32_t>{3, 2}));
  // An empty list gives 0 and leaves both lists alone; had 1 been pushed forward, the next step
  // would return it.
  EXPECT_EQ(PersonHistory::Step(back, forward, current, exists), 0u);
  gone.insert(2);
  // Person 2 is taken off and dropped, so the step lands on 3.
  EXPECT_EQ(PersonHistory::Step(forward, back, current, exists), 3u);
  EXPECT_TRUE(forward.empty());
  EXPECT_EQ(back, (std::vector<uint32_t>{1}));
}

TEST(PersonHistoryTest, MenuListsTheReferenceFirstAndEachPersonOnce) {
  const auto exists = [](uint32_t p) { return p != 9; };
  const std::vector<MenuEntry> entries = PersonHistory::Menu(5, 4, {1, 5, 2, 4, 9}, {7, 1}, exists);
  std::vector<std::pair<uint32_t, bool>> got;
  for (const MenuEntry& e : entries) got.emplace_back(e.Person, e.Checked);
  // After reference 5 comes an entry 0. Forward is read from its end as 1, 7; current person 4 is
  // checked. In the back list 9 no longer exists, and 5 and 1 are already listed.
  EXPECT_EQ(got, (std::vector<std::pair<uint32_t, bool>>{{5, false}, {0, false}, {1, false}, {7, false}, {4, true},
                                                          {2, false}}));
}

// Only the first 25 numbers examined (forward history first) can give items.
TEST(PersonHistoryTest, MenuExaminesAtMost25Numbers) {
  std::vector<uint32_t> back;
  for (uint32_t p = 100; p < 130; ++p) back.push_back(p);
  const std::vector<uint32_t> forward{1, 1, 1};
  const auto entries = PersonHistory::Menu(0, 0, back, forward, [](uint32_t) { return true; });
  // The three forward entries use up three of the 25 but give one item, leaving 22 from the back
  // list: 129 down to 108.
  ASSERT_EQ(entries.size(), 1u + 22u);
  EXPECT_EQ(entries.front().Person, 1u);
  EXPECT_EQ(entries[1].Person, 129u);
  EXPECT_EQ(entries.back().Person, 108u);
}

}  // namespace
