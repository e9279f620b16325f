#include "recordfiles/FoldedTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/CaseFold.h"

namespace {

std::vector<uint32_t> Records(const FoldedTexts& table, uint32_t hash) {
  std::vector<uint32_t> found;
  table.ForEach(hash, [&](uint32_t offset) { found.push_back(offset); });
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

// Through every growth of the table each hash keeps all of its records, offset 0 included, and
// only its own; hashes that share a slot do not mix.
TEST(FoldedTexts, EveryRecordIsFoundUnderItsHashAcrossGrowth) {
  FoldedTexts table;
  EXPECT_TRUE(Records(table, 5).empty());
  for (uint32_t k = 0; k < 20000; ++k) table.Add(k % 997, k * 16);
  EXPECT_EQ(table.Count(), 20000u);
  for (const uint32_t hash : {0u, 5u, 996u}) {
    std::vector<uint32_t> expected;
    for (uint32_t k = hash; k < 20000; k += 997) expected.push_back(k * 16);
    EXPECT_EQ(Records(table, hash), expected) << hash;
  }
  EXPECT_TRUE(Records(table, 997).empty());
  table.Clear();
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_TRUE(Records(table, 5).empty());
}

// Texts that differ only in case, ASCII or not, share their folded hash; other texts mostly do not.
TEST(FoldedTexts, TextsEqualIgnoringCaseShareTheirHash) {
  EXPECT_EQ(CaseFoldedHash(u"Jansen"), CaseFoldedHash(u"JANSEN"));
  EXPECT_EQ(CaseFoldedHash(u"Émile"), CaseFoldedHash(u"éMILE"));
  EXPECT_EQ(CaseFoldedHash(u"\U00010400x"), CaseFoldedHash(u"\U00010428X"));  // a pair and its folded pair
  EXPECT_NE(CaseFoldedHash(u"Jansen"), CaseFoldedHash(u"Janssen"));
  EXPECT_NE(CaseFoldedHash(u"\u00E9cole"), CaseFoldedHash(u"e\u0301cole"));
}
