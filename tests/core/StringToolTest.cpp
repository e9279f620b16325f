#include "core/StringTool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class StringToolTest : public ::testing::Test {
 protected:
  void TearDown() override { UseDigitsAsNumbers = true; }
};

TEST_F(StringToolTest, CompareOrdersNullBeforeEveryText) {
  EXPECT_EQ(nsStringTool::Compare(nullptr, nullptr, 0), 0);
  EXPECT_EQ(nsStringTool::Compare(nullptr, u"", 0), -1);
  EXPECT_EQ(nsStringTool::Compare(u"", nullptr, 0), 1);
  EXPECT_EQ(nsStringTool::Compare(u"", u"", 0), 0);
  EXPECT_EQ(nsStringTool::Compare(UnicodeString(), UnicodeString(u""), 0), 0);
}

TEST_F(StringToolTest, CompareHonoursCaseAndDiacriticFlags) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    unsigned flags;
    int expected;
  };
  const Case cases[] = {
      {u"Jan 9", u"Jan 10", 0, -1},
      {u"Jan 10", u"Jan 9", 0, 1},
      {u"Jan 10", u"Jan 10", 0, 0},
      {u"abc", u"abd", 0, -1},
      {u"bestand", u"Bestand", 0, -1},
      {u"bestand", u"Bestand", 1, 0},
      {u"Émile", u"Emile", 1, 1},
      {u"Émile", u"emile", 0x21, 0},
      {u"co-op", u"coop", 0x21, -1},  // punctuation always counts
      {u"van Dijk", u"vanDijk", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.a) + u" / " + UnicodeString(c.b));
    EXPECT_EQ(nsStringTool::Compare(c.a, c.b, c.flags), c.expected);
    EXPECT_EQ(nsStringTool::Compare(UnicodeString(c.a), UnicodeString(c.b), c.flags), c.expected);
  }
}

TEST_F(StringToolTest, OldOrderComparesDigitsOneByOne) {
  EXPECT_EQ(nsStringTool::Compare(u"item 9", u"item 10", 0), -1);
  UseDigitsAsNumbers = false;
  EXPECT_EQ(nsStringTool::Compare(u"item 9", u"item 10", 0), 1);
  EXPECT_EQ(nsStringTool::Compare(u"ITEM", u"item", 1), 0);
  EXPECT_NE(nsStringTool::Compare(u"ITEM", u"item", 0), 0);
  EXPECT_NE(nsStringTool::Compare(u"Émile", u"emile", 0x21), 0);  // only the case flag counts
  // Characters outside the 8-bit code page all look alike there.
  EXPECT_EQ(nsStringTool::Compare(u"Ω", u"Ж", 0), 0);
}

TEST_F(StringToolTest, FoldCharToAsciiFoldsWindows1252Letters) {
  const std::vector<std::pair<char, std::vector<int>>> table = {
      {'e', {0x80, 0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}},
      {'o', {0x8C, 0x9C, 0xB0, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8}},
      {'y', {0x9F, 0xDD, 0xFD, 0xFF}},
      {'i', {0xA1, 0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}},
      {'l', {0xA3}},
      {'c', {0xA9, 0xC7, 0xE7}},
      {'r', {0xAE}},
      {'?', {0xBF}},
      {'a', {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6}},
      {'p', {0xD0, 0xDE, 0xFE}},
      {'n', {0xD1, 0xF1}},
      {'u', {0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}},
      {'s', {0xDF}},
      {'d', {0xF0}},
  };
  std::set<int> folded;
  for (const auto& [letter, bytes] : table) {
    for (int b : bytes) {
      SCOPED_TRACE(b);
      EXPECT_EQ(nsStringTool::FoldCharToAscii(static_cast<char>(b)), letter);
      folded.insert(b);
    }
  }
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (folded.count(b)) continue;
    SCOPED_TRACE(b);
    EXPECT_EQ(nsStringTool::FoldCharToAscii(static_cast<char>(b)), static_cast<char>(b));
  }
  for (int b = 0; b < 0x80; ++b) {
    const char expected = (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : static_cast<char>(b);
    EXPECT_EQ(nsStringTool::FoldCharToAscii(static_cast<char>(b)), expected) << b;
  }
}

}  // namespace
