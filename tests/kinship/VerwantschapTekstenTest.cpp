/*
 * Checks the Dutch texts and grid cells made from a kinship between two persons. The fixture tests
 * build a small family, derive a Relation or two AscentLists from it and compare the resulting
 * UTF-8 text or person number. Generaties and Procent work on plain values, so their test needs no
 * tree.
 */
#include "kinship/VerwantschapTeksten.h"

#include <gtest/gtest.h>

#include "tests/kinship/KinshipFixture.h"

namespace {

using namespace VerwantschapTeksten;

class KinshipTextsTest : public kinshiptest::KinshipTreeTest {};

TEST_F(KinshipTextsTest, SummaryOfTheRelation) {
  const uint32_t father = Man(u"Vader"), mother = Woman(u"Moeder");
  const uint32_t a = Son(u"A", father, mother);
  const uint32_t b = Son(u"B", father, mother);
  const uint32_t grandson = Son(u"Kleinzoon", Son(u"Zoon", a, 0), 0);
  const Relation siblings(tree.get(), a, b, 3, false);
  // Each parent gives full siblings a line of 25%, so two lines add up to 50%. The number of lines
  // is named here but left out when there is just one.
  EXPECT_EQ(Samenvatting(siblings).ToUtf8(), "Verwantschap (2 lijnen) consanguïniteit: 50%");
  const Relation direct(tree.get(), a, grandson, 3, false);
  EXPECT_EQ(Samenvatting(direct).ToUtf8(), "Verwantschap consanguïniteit: 25%");
  const Relation self(tree.get(), a, a, 3, false);
  EXPECT_EQ(Samenvatting(self).ToUtf8(), "Verwantschap consanguïniteit: 100%");
  EXPECT_EQ(CodeItems(*tree, siblings).size(), 2u);
  // The second code of the full pair is indented, each code with its own coefficient.
  const std::string second = LeftText(*tree, &siblings, nullptr, true, 0, 2, u"").ToUtf8();
  EXPECT_NE(second.find("     3.03"), std::string::npos) << second;
  EXPECT_EQ(LeftText(*tree, &siblings, nullptr, true, 1, 1, u"").ToUtf8(), "<FONT>25</FONT>");
  const Relation none(tree.get(), a, Man(u"Vreemde"), 3, false);
  EXPECT_TRUE(Samenvatting(none).IsEmpty());
}

TEST(KinshipTextsPlainTest, GenerationsAndPercentages) {
  // Empty, zero, negative, non-numeric and overflowing input all fall back to 1. A readable number
  // that is too high is cut to 63 instead, so 64 gives 63.
  const std::pair<const char16_t*, int> cases[] = {{u"", 1}, {u"0", 1}, {u"-3", 1}, {u"7", 7},
                                                   {u"63", 63}, {u"64", 63}, {u"x", 1}, {u"99999999999", 1}};
  for (const auto& [text, n] : cases) EXPECT_EQ(Generaties(text), n) << UnicodeString(text).ToUtf8();
  // Procent takes a fraction and shows at most four decimals without trailing zeros: 0.0078125 is
  // 0.78125%, shown as 0.7813.
  EXPECT_EQ(Procent(0.125).ToUtf8(), "12.5");
  EXPECT_EQ(Procent(1.0 / 3).ToUtf8(), "33.3333");
  EXPECT_EQ(Procent(0.0078125).ToUtf8(), "0.7813");
}

// Totaal mode's right grid: the proband's line up to the ancestor, then the relative's line down.
TEST_F(KinshipTextsTest, TheRightGridShowsBothLinesInTotal) {
  const uint32_t father = Man(u"Vader");
  const uint32_t a = Son(u"A", father, 0);
  const uint32_t b = Son(u"B", father, 0);
  const AscentList left(tree.get(), a, 2);
  const AscentList right(tree.get(), b, 2);
  EXPECT_EQ(RightPerson(&left, &right, true, 1), a);
  EXPECT_EQ(RightPerson(&left, &right, true, 2), father);
  EXPECT_EQ(RightPerson(&left, &right, true, 3), father);
  EXPECT_EQ(RightPerson(&left, &right, true, 4), b);
  // Two lines of two persons fill rows 1 to 4, so row 5 holds nobody and gives 0.
  EXPECT_EQ(RightPerson(&left, &right, true, 5), 0u);
  EXPECT_EQ(RightPerson(&left, &right, false, 1), father);
  const std::string first = RightText(*tree, &left, &right, true, 0, 1, u"").ToUtf8();
  EXPECT_EQ(first, "<FONT><i><IMG src=\"idx:13\">1</i></FONT>");
  EXPECT_EQ(RightText(*tree, &left, &right, true, 0, 2, u"").ToUtf8(), "<FONT><b><IMG src=\"idx:0\">2</b></FONT>");
}

}  // namespace
