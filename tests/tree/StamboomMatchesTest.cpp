#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/PersonFixture.h"

namespace {

class StamboomMatchesTest : public persontest::TreeTest {
 protected:
  void AddValueAdd(uint32_t person, uint32_t kind, int32_t type, int32_t factor) {
    MyHeritageValueAdd value;
    value.Persoon = person;
    value.Soort = kind;
    value.MatchType = type;
    value.Factor = factor;
    MyHeritageValueAddIndex entry;
    entry.Persoon = person;
    entry.Soort = static_cast<int32_t>(kind);
    entry.MatchType = type;
    entry.RecordNr = tree->fileMatchValue.Count();
    ASSERT_GE(tree->fileMatchValueIdx.Add(entry), 0);
    ASSERT_TRUE(tree->fileMatchValue.Append(value, true));
  }

  std::vector<int32_t> Factors(uint32_t person, uint32_t kind, int32_t type) {
    MyHeritageMatch match;
    match.Persoon = person;
    match.Soort = kind;
    std::vector<int32_t> factors;
    for (const MyHeritageValueAdd& v : tree->GetValueAdds(match, type)) factors.push_back(v.Factor);
    std::sort(factors.begin(), factors.end());
    return factors;
  }
};

TEST_F(StamboomMatchesTest, TheValueAddsOfAMatchAreItsLiveRecordsOfThatPersonAndKind) {
  AddValueAdd(1, 1, 1, 11);
  AddValueAdd(1, 1, 2, 12);
  AddValueAdd(1, 1, 1, 13);
  AddValueAdd(1, 2, 1, 21);
  AddValueAdd(2, 1, 1, 31);
  AddValueAdd(1, 1, 2, 14);
  ASSERT_TRUE(tree->fileMatchValue.Delete(5, true));  // factor 14: a deleted slot

  EXPECT_EQ(Factors(1, 1, 0), (std::vector<int32_t>{11, 12, 13}));
  EXPECT_EQ(Factors(1, 1, 1), (std::vector<int32_t>{11, 13}));
  EXPECT_EQ(Factors(1, 1, 2), (std::vector<int32_t>{12}));
  EXPECT_EQ(Factors(1, 2, 0), (std::vector<int32_t>{21}));
  EXPECT_TRUE(Factors(3, 1, 0).empty());
}

}  // namespace
