/*
 * Checks how option values become numbers and how comparison groups are decided. Text and Number
 * build the options by hand, and NumericOperand and NumericValue read them, also through variables
 * set on the interpreter. The first hands its error text back, while the second writes it to the
 * log and counts it. The comparison tests pass each body through the lexer first, as a template
 * would.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

Parm Text(const char16_t* text) {
  Parm p;
  p.SetText(text, 0);
  return p;
}

Parm Number(int value) {
  Parm p;
  p.SetNumber(value);
  return p;
}

struct OperandCase {
  Parm parm;
  int count;
  int number;  // the number after the call, starting from 77
  const char* error;
};

TEST(NumericOperand, ReadsNumbersQuotedNumbersAndVariables) {
  enginetest::Streams s(u"");
  Sjab& sjab = s.sjab;
  sjab.Variables()[u"Teller"] = 12;
  // The start value 77 shows whether the number was touched: an error, an empty operand and a
  // count of 0 all leave it alone, and an empty operand gives no error text either.
  const OperandCase cases[] = {
      {Number(-1), 1, -1, ""},
      {Text(u"-1"), 1, -1, ""},
      {Text(u"+5"), 1, 5, ""},
      {Text(u"Teller"), 1, 12, ""},
      {Text(u"Onbekend"), 1, 77, "Variabele 'Onbekend' onbekend."},
      {Text(u"12x"), 1, 77, "Operant '12x' is niet numeriek."},
      {Text(u""), 1, 77, ""},
      {Parm(), 1, 77, ""},
      {Number(3), 0, 77, "Geen numerieke parameter gevonden"},
  };
  for (const OperandCase& c : cases) {
    int count = c.count;
    int number = 77;
    EXPECT_EQ(sjab.NumericOperand(count, c.parm, number).ToUtf8(), c.error) << c.parm.text;
    EXPECT_EQ(number, c.number) << c.parm.text;
  }
}

TEST(NumericValue, ReportsBadOptionsItself) {
  enginetest::Streams s(u"x\ny");
  extendedFile& in = s.in;
  Sjab& sjab = s.sjab;
  in.GetChar();
  in.GetChar();
  sjab.Variables()[u"n"] = -4;
  EXPECT_EQ(sjab.NumericValue(Text(u"n"), in), -4);
  EXPECT_EQ(sjab.NumericValue(Number(8), in), 8);
  EXPECT_EQ(sjab.ErrorCount(), 0);
  EXPECT_EQ(sjab.NumericValue(Text(u"12x"), in), 0);
  EXPECT_EQ(sjab.NumericValue(Text(u""), in), 0);
  EXPECT_EQ(sjab.NumericValue(Text(u"zz"), in), 0);
  EXPECT_EQ(sjab.ErrorCount(), 3);
  EXPECT_EQ(s.log,
            u"Operand '12x' is niet numeriek., op regel 2 van \n"
            u"Parameter is leeg, op regel 2 van \n"
            u"Variabele 'zz' onbekend., op regel 2 van \n");
}

TEST(DropFirstOption, MovesTheRestForward) {
  Parm parms[3] = {Number(1), Text(u"b"), Number(3)};
  int count = 3;
  DropFirstOption(count, parms);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(parms[0].text, u"b");
  EXPECT_EQ(parms[1].value, 3);
  EXPECT_EQ(parms[2].value, 3);  // the former last place keeps its content
}

// The comparison group as a template writes it, collected by the lexer in comparison mode.
bool CompareGroup(const std::u16string& body) {
  UnicodeString collected = UnicodeString::FromUtf8(enginetest::Lex(body, TagTokens::kCompareMode));
  return Sjab::Compare(collected);
}

// Two numbers compare by value: "10 < 9" is false and "2 < 10" true, where text order would say
// the opposite, and "5 == 05" holds. With "abc" on one side the text decides, and case counts.
TEST(Compare, DecidesComparisonGroups) {
  const struct {
    const char16_t* body;
    bool expected;
  } cases[] = {
      {u"10 < 9", false},  {u"10<abc", true},   {u"abc", true},     {u"", false},     {u"   ", false},
      {u"-3 < 2", true},   {u"-3 > 2", false},  {u"5 = 5", true},   {u"5 == 05", true}, {u"5 != 5", false},
      {u"5 ! 6", true},    {u"a <= a", true},   {u"b >= c", false}, {u"2 < 10", true}, {u"a < b < c", true},
      {u"Jan = jan", false}, {u" = ", true},   {u"7 > ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareGroup(c.body), c.expected) << UnicodeString(c.body);
  EXPECT_FALSE(Sjab::Compare(u"a[&x&]b"));  // marks around no operator, from a value
}

TEST(ReadWholeNumber, AcceptsOnlyNumbersOfZeroOrMore) {
  int n = 0;
  EXPECT_TRUE(ReadWholeNumber(u"42", n));
  EXPECT_EQ(n, 42);
  EXPECT_FALSE(ReadWholeNumber(u"-1", n));
  EXPECT_FALSE(ReadWholeNumber(u"x1", n));
  EXPECT_FALSE(ReadWholeNumber(u"", n));
  // Above 2147483647, the largest 32-bit int, so it is refused and not cut off.
  EXPECT_FALSE(ReadWholeNumber(u"99999999999", n));
}

}  // namespace
