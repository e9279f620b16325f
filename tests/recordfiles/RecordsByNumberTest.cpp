#include "recordfiles/RecordsByNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

struct Record {
  uint32_t Number = 0;
};

// The index answers every number as an ordered map of the same entries does, the largest included.
void ExpectSame(const RecordsByNumber<Record>& index, const std::map<uint32_t, Record*>& expected,
                const std::vector<uint32_t>& probes) {
  ASSERT_EQ(index.size(), expected.size());
  ASSERT_EQ(index.empty(), expected.empty());
  if (!expected.empty()) {
    ASSERT_EQ(index.Highest(), expected.rbegin()->first);
  }
  for (uint32_t number : probes) {
    const auto found = expected.find(number);
    ASSERT_EQ(index.Get(number), found == expected.end() ? nullptr : found->second) << "number " << number;
  }
}

}  // namespace

// Numbers in a run from 1 live in the array, numbers far above it beside it; both kinds are
// added, refused when held, removed, and the largest found again after it went.
TEST(RecordsByNumber, AgreesWithAnOrderedMapForNearAndFarNumbers) {
  RecordsByNumber<Record> index;
  std::map<uint32_t, Record*> expected;
  std::vector<Record> records(40000);
  std::vector<uint32_t> probes = {0, 1, 2, 65535, 65536, 4000000000u, UINT32_MAX};
  std::mt19937 random(3);
  size_t next = 0;
  auto add = [&](uint32_t number) {
    Record* record = &records[next++];
    record->Number = number;
    const bool added = expected.emplace(number, record).second;
    ASSERT_EQ(index.Insert(number, record), added) << "number " << number;
    probes.push_back(number);
  };
  add(3000000000u);  // far at first: the array stays small
  add(UINT32_MAX);
  for (uint32_t number = 1; number <= 20000; ++number) add(number);
  for (int k = 0; k < 5000; ++k) add(static_cast<uint32_t>(random() % 400000));  // near and far, some twice
  add(0);
  ExpectSame(index, expected, probes);

  for (uint32_t number : {UINT32_MAX, 3000000000u, 20000u, 0u, 17u}) {
    EXPECT_EQ(index.Erase(number), expected.erase(number) == 1);
    ExpectSame(index, expected, probes);
  }
  EXPECT_FALSE(index.Erase(17)) << "gone already";
  // Removing the largest again and again walks down to the next one each time.
  while (expected.size() > 10) {
    const uint32_t highest = expected.rbegin()->first;
    ASSERT_EQ(index.Highest(), highest);
    ASSERT_TRUE(index.Erase(highest));
    expected.erase(highest);
  }
  ExpectSame(index, expected, probes);
  index.Clear();
  EXPECT_TRUE(index.empty());
  EXPECT_EQ(index.Get(1), nullptr);
  Record again{5};
  EXPECT_TRUE(index.Insert(5, &again));
  EXPECT_EQ(index.Highest(), 5u);
}

// A reserve announces the records to come: numbers that would be far for the records held go in
// the array at once.
TEST(RecordsByNumber, AReserveLetsTheArrayCoverTheNumbersToCome) {
  RecordsByNumber<Record> index;
  index.Reserve(1000000);
  std::vector<Record> records(3);
  EXPECT_TRUE(index.Insert(2000000, &records[0]));
  EXPECT_TRUE(index.Insert(1, &records[1]));
  EXPECT_EQ(index.Get(2000000), &records[0]);
  EXPECT_EQ(index.Get(1), &records[1]);
  EXPECT_EQ(index.Highest(), 2000000u);
  EXPECT_FALSE(index.Insert(2000000, &records[2]));
}
