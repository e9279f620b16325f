// The template sets: membership, kinds, order numbers, iteration, element access, truncation,
// sorting and text parts.
#include <gtest/gtest.h>

#include "reports/engine/PersonSetFill.h"
#include "tests/reports/engine/EngineFixture.h"

namespace {

struct SetRun {
  std::string log;
};

// Runs a template for one person (number 7) and answers its log.
std::string RunFor(const std::u16string& source) {
  PersoonData person;
  person.Persoon.Number = 7;
  enginetest::Streams streams(source);
  streams.sjab.Run(streams.in, &person);
  return streams.log.ToUtf8();
}

TEST(SetTags, MembershipCountsAndDuplicates) {
  EXPECT_EQ(RunFor(u"_SETDEF(a)_SETADD(a)_SETADD(a)[_SETAMOU(a)]"
                   u"_SETDEF(b,_SETDUPL)_SETADD(b)_SETADD(b)[_SETAMOU(b)]_SETSUB(b)[_SETAMOU(b)]"
                   u"_SETDEF(a)[_SETAMOU(a)][_SETAMOU(b,\"nul;een;twee\")]"),
            "[1][2][1][1][een]");
  // A second definition keeps the set; a wrong option defines nothing.
  const std::string wrong = RunFor(u"_SETDEF(c,_SURN)_SETADD(c)");
  EXPECT_NE(wrong.find("Foutieve parameter bij _SETDEF"), std::string::npos);
  EXPECT_NE(wrong.find("Set c niet gedefinieerd"), std::string::npos);
}

TEST(SetTags, AnEmptySetTakesTheKindOfItsFirstUse) {
  const std::string log = RunFor(u"_SETDEF(t)_SETADD(t,\"x\")_SETADD(t)[_SETAMOU(t)]_SETCLR(t)_SETADD(t)[_SETAMOU(t)]"
                                 u"[_SETORDE(t)]");
  EXPECT_NE(log.find("Set t niet gedefinieerd"), std::string::npos);
  EXPECT_NE(log.find("[1][1][1]"), std::string::npos);
  // Texts differing in case are two elements; order numbers are not renumbered after a removal.
  EXPECT_EQ(RunFor(u"_SETDEF(t)_SETADD(t,\"P\")_SETADD(t,\"Q\")_SETADD(t,\"R\")_SETSUB(t,\"P\")_SETADD(t,\"S\")"
                   u"_SETADD(t,\"s\")[_SETORDE(t,\"S\")][_SETORDE(t,\"R\")][_SETAMOU(t)][_SETORDE(t,\"zz\")]"),
            "[3][3][4][]");
}

TEST(SetTags, TextSetsIterateInKeyOrder) {
  const std::u16string fill = u"_SETDEF(t)_SETADD(t,\"10\")_SETADD(t,\"9\")_SETADD(t,\"abc\")";
  EXPECT_EQ(RunFor(fill + u"_SETSORT(t,_SORTNUM)_SETBEGI(t)[_SETSTRI]_SETEND"), "[abc][9][10]");
  EXPECT_EQ(RunFor(fill + u"_SETREVSORT(t,_SORTNUM)_SETBEGI(t)[_SETSTRI]_SETEND"), "[10][9][abc]");
  EXPECT_EQ(RunFor(fill + u"_SETBEGI(t,0)[_SETSTRI]_SETEND _SETBEGI(t,9)[_SETSTRI]_SETEND"), "[abc] [10]");
  EXPECT_EQ(RunFor(fill + u"[_SETEXP(t,0,_SETSTRI)][_SETEXP(t,9,_SETSTRI)][_SETEXP(t,2,_SETSTRI)]"), "[abc][][9]");
  // The body may delete the set it walks: the iteration still sees every element.
  const std::string deleted = RunFor(fill + u"_SETBEGI(t)_SETDEL(t)[_SETSTRI]_SETEND");
  EXPECT_EQ(deleted.substr(0, 6), "[10]Se");
  EXPECT_NE(deleted.find("[9]"), std::string::npos);
  EXPECT_NE(deleted.find("[abc]"), std::string::npos);
  // _BRK ends the iteration after its pass.
  EXPECT_EQ(RunFor(fill + u"_SETBEGI(t)[_SETSTRI]_BRK _SETEND"), "[10]");
}

TEST(SetTags, TruncationAroundAKey) {
  const std::u16string fill = u"_SETDEF(t)_SETADD(t,\"a\")_SETADD(t,\"b\")_SETADD(t,\"c\")_SETADD(t,\"d\")";
  EXPECT_EQ(RunFor(fill + u"_SETTRUNNEXT(t,\"c\")[_SETAMOU(t)]"), "[3]");
  EXPECT_EQ(RunFor(fill + u"_SETTRUNNEXT(t,\"x\")[_SETAMOU(t)]"), "[4]");
  EXPECT_EQ(RunFor(fill + u"_SETTRUNPREV(t,\"x\")[_SETAMOU(t)]"), "[]");
  EXPECT_EQ(RunFor(fill + u"_SETTRUNPREV(t,\"c\")_SETBEGI(t)[_SETSTRI]_SETEND"), "[c][d]");
}

TEST(SetTags, TextParts) {
  const auto parts = [](const std::u16string& call) {
    return RunFor(u"_SETDEF(t,_SETDUPL)" + call + u"_SETBEGI(t)[_SETSTRI]_SETEND");
  };
  EXPECT_EQ(parts(u"_SETFILL(t,\"a;b;;c\",\";\")"), "[a;][b;][;][c]");
  EXPECT_EQ(parts(u"_SETSPLICE(t,\"a;b;;c\",\";\")"), "[a][b][c]");
  EXPECT_EQ(parts(u"_SETSPLICE(t,\"a;b;\",\";\")"), "[a][b;]");
  EXPECT_EQ(parts(u"_SETFILL(t,\"abcdefg\",3)"), "[abc][def][g]");
  EXPECT_EQ(parts(u"_SETFILL(t,\"ab cd ef gh\",4,\" \")"), "[ab cd ][ef gh]");
  // A maximum of 0 or below with no minimum still ends, one part at a time.
  EXPECT_EQ(parts(u"_SETFILL(t,\"ab\",0,-3,\"\")"), "[ab]");
  EXPECT_EQ(parts(u"_SETFILL(t,\"ab\",0,0,\"x\")"), "[ab]");
  // Without duplicates a repeated part is kept once; a tail of no listed shape empties the set.
  EXPECT_EQ(RunFor(u"_SETDEF(u)_SETFILL(u,\"x;x;y\",\";\")[_SETAMOU(u)]_SETFILL(u,\"a\",\"b\",\"c\")[_SETAMOU(u)]"),
            "[2][]");
}

TEST(SetTags, CopiesKeepOrderAndKeys) {
  EXPECT_EQ(RunFor(u"_SETDEF(t)_SETADD(t,\"b\")_SETADD(t,\"a\")_SETSORT(t,_SORTCASE)_SETDEF(u)_SETFILL(u,t)"
                   u"_SETBEGI(u)[_SETSTRI]_SETEND"),
            "[a][b]");
  EXPECT_NE(RunFor(u"_SETDEF(u)_SETFILL(u,nothere)").find("Set nothere niet gedefinieerd"), std::string::npos);
}

TEST(SetNumbers, GenerationTextAndIndexes) {
  enginetest::Streams streams(u"");
  EXPECT_EQ(streams.sjab.SetFill().GenerationText(0, 0, u"-", false).ToUtf8(), "");
  EXPECT_EQ(streams.sjab.SetFill().GenerationText(4, 28, u"-", false).ToUtf8(), "IV-ab");
  EXPECT_EQ(streams.sjab.SetFill().GenerationText(4, 28, u"-", true).ToUtf8(), "IV");
  Parm number;
  const std::pair<int, int> cases[] = {{0, 5}, {-1, 4}, {-4, 1}, {-5, 1}, {9, 1}, {3, 3}};
  for (const auto& [given, expected] : cases) {
    number.SetNumber(given);
    EXPECT_EQ(ParmIndex(1, number, 5), expected) << given;
  }
  Parm text;
  text.SetText(u"x", 0);
  EXPECT_EQ(ParmIndex(1, text, 5), Sjab::kAllElements);
  EXPECT_EQ(ParmIndex(0, text, 5), Sjab::kAllElements);
  EXPECT_EQ(CompareNumbers(u"10", u"9"), 1);
  EXPECT_EQ(CompareNumbers(u"12", u"13"), -1);
  EXPECT_EQ(CompareNumbers(u"6", u"6"), 0);
}

}  // namespace
