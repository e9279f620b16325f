#include "recordfiles/KnownTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/HashMix.h"
#include "platform/runtime/CaseFold.h"

namespace {

uint32_t HashOf(const UnicodeString& text) { return CaseFoldedHash(text.view()); }

// Distinct hashes that start from one slot at every table size up to 65,536: the table picks a
// slot by the low bits of the mixed hash.
const std::vector<uint32_t>& SharedStartSlot() {
  static const std::vector<uint32_t> hashes = [] {
    std::vector<uint32_t> found;
    for (uint32_t hash = 1; found.size() < 100; ++hash) {
      if ((MixHigh32(hash) & 0xFFFF) == (MixHigh32(0) & 0xFFFF)) found.push_back(hash);
    }
    return found;
  }();
  return hashes;
}

// Texts whose hashes agree, or share the slot they start from, are told apart by their spelling,
// also once the table has grown past its first size.
TEST(KnownTextsTest, FindsEachTextByItsSpellingThroughCollisionsAndGrowth) {
  struct Case {
    const char* name;
    std::function<uint32_t(int)> hash;
  };
  const Case cases[] = {
      {"own hashes", [](int k) { return HashOf(IntToStr(k)); }},
      {"one hash", [](int) { return uint32_t{42}; }},
      {"one start slot", [](int k) { return SharedStartSlot()[k]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnownTexts known;
    EXPECT_EQ(known.Find(u"0", c.hash(0)), nullptr);
    constexpr int kTexts = 100;
    for (int k = 0; k < kTexts; ++k) {
      ASSERT_EQ(known.Find(IntToStr(k), c.hash(k)), nullptr) << k;
      known.Add(IntToStr(k), c.hash(k), static_cast<uint32_t>(1000 + k));
    }
    EXPECT_EQ(known.Count(), size_t{kTexts});
    for (int k = 0; k < kTexts; ++k) {
      const uint32_t* offset = known.Find(IntToStr(k), c.hash(k));
      ASSERT_NE(offset, nullptr) << k;
      EXPECT_EQ(*offset, static_cast<uint32_t>(1000 + k)) << k;
    }
    EXPECT_EQ(known.Find(u"x", c.hash(7)), nullptr);  // a hash of a known text, another spelling
    *known.Find(u"7", c.hash(7)) = 5;
    EXPECT_EQ(*known.Find(u"7", c.hash(7)), 5u);
    known.Clear();
    EXPECT_EQ(known.Count(), 0u);
    EXPECT_EQ(known.Find(u"7", c.hash(7)), nullptr);
    known.Add(u"7", c.hash(7), 9);
    EXPECT_EQ(*known.Find(u"7", c.hash(7)), 9u);
  }
}

// Only the same units answer: texts of one hash that differ in case, in length or in one unit
// anywhere, an empty one among them, each keep their own offset.
TEST(KnownTextsTest, AnswersOnlyTheExactSpelling) {
  const UnicodeString texts[] = {u"Jan", u"jan", u"JAN", u"Ja", u"Jan ", u"Jen", u"", u"Jan Pieter", u"Jan Pietes"};
  KnownTexts known;
  uint32_t offset = 1;
  for (const UnicodeString& text : texts) known.Add(text, 7, offset++);
  offset = 1;
  for (const UnicodeString& text : texts) {
    const uint32_t* found = known.Find(text, 7);
    ASSERT_NE(found, nullptr) << text;
    EXPECT_EQ(*found, offset++) << text;
  }
  EXPECT_EQ(known.Find(u"Jann", 7), nullptr);
  EXPECT_EQ(known.Find(u"Jan", 8), nullptr);  // the same spelling under another hash is another text
}

}  // namespace
