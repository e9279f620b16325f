/*
 * Runs small templates that define, change and write variables, and compares everything they
 * write. Error messages land in the same text as the output and the run goes on after them, so one
 * expected string shows both the message and the value left behind. The first test covers
 * arithmetic and wrong parameters, the second the use of variables in feed lists, conditions,
 * option groups and loops.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"

namespace {

std::string RunTemplate(const std::u16string& source) { return enginetest::RunTemplate(source).log; }

// Results wrap at 32 bits: 65536 times 65536 is 2^32, which leaves 0, and a 0 is written as
// nothing. Division drops the fraction toward zero, so -7 by 2 gives -3 with remainder -1. The
// lowest number divided by -1 has no 32-bit result and stays itself.
TEST(Variables, ArithmeticIsDefinedForEveryInput) {
  const struct {
    // With two operands the old value is not used: n is 2, yet adding 10 and 5 gives 15. An
    // unquoted name is read as a variable, so a (4) plus 1 gives 5.
    const char16_t* body;  // run after _VARDEF("n"), followed by _VAROUT("n")
    // After a failed step the old value follows the message, as the 9 does after the division by
    // 0.
    const char* expected;
  } cases[] = {
      {u"_VARIN(\"n\",2)_VARADD(\"n\",5)", "7"},
      {u"_VARIN(\"n\",2)_VARADD(\"n\",10,5)", "15"},
      {u"_VARIN(\"n\",7)_VARDIV(\"n\",2)", "3"},
      {u"_VARIN(\"n\",-7)_VARDIV(\"n\",2)", "-3"},
      {u"_VARIN(\"n\",-7)_VARMOD(\"n\",2)", "-1"},
      {u"_VARIN(\"n\",65536)_VARMUL(\"n\",65536)", ""},
      {u"_VARIN(\"n\",2147483647)_VARADD(\"n\",1)", "-2147483648"},
      {u"_VARIN(\"n\",-2147483648)_VARDIV(\"n\",-1)", "-2147483648"},
      {u"_VARIN(\"n\",-2147483648)_VARMOD(\"n\",-1)", ""},
      {u"_VARIN(\"n\",-2147483648)_VARABS(\"n\")", "-2147483648"},
      {u"_VARABS(\"n\",-4)", "4"},
      {u"_VARIN(\"n\",3)_VARMIN(\"n\",3)", "3"},
      {u"_VARMAX(\"n\",-1,-5)", "-1"},
      {u"_VARIN(\"n\",\"+5\")_VARSUB(\"n\",7)", "-2"},
      {u"_VARIN(\"n\",9)_VARDIV(\"n\",0)", "Delen door 0, op regel 1 van \n9"},
      {u"_VARIN(\"n\",1)_VARDEF(\"n\")", "Variabele 'n' kan niet worden gecre\xC3\xAB" "erd, op regel 1 van \n1"},
      {u"_VARIN(\"N\",1)", "Variabele 'N' onbekend., op regel 1 van \n"},
      {u"_VARIN(\"n\",\"12x\")", "Operand '12x' is niet numeriek., op regel 1 van \n"},
      {u"_VARDEF(\"a\")_VARIN(\"a\",4)_VARADD(\"n\",a,1)", "5"},
      {u"_VARDEF(\"a\",\"b\")", "Foutieve parameter bij _VARDEF, op regel 1 van \n"},
      {u"_VARADD(\"n\")", "Foutieve parameter bij _VARADD, op regel 1 van \n"},
      {u"_VARABS(1)", "Foutieve parameter bij _VARABS, op regel 1 van \n"},
      {u"_VARIN(\"n\",1)_VARDEL(\"n\")_VARDEL(\"n\")", "Variabele 'n' onbekend., op regel 1 van \n"},
  };
  for (const auto& c : cases) {
    // Each case is a run of its own, so n is always newly defined here.
    EXPECT_EQ(RunTemplate(u"_VARDEF(\"n\")" + std::u16string(c.body) + u"_VAROUT(\"n\")"), c.expected)
        << UnicodeString(c.body);
  }
}

TEST(Variables, FeedListsAndComparisons) {
  // The value picks from the list counting from 0, so 1 takes the second entry.
  EXPECT_EQ(RunTemplate(u"_VARDEF(\"n\")_VARIN(\"n\",1)_VAROUT(\"n\",\"nul;een\")"), "een");
  EXPECT_EQ(RunTemplate(u"_VARDEF(\"n\")_VARIN(\"n\",4)[?_VAROUT(\"n\")>3?]?\n_BEGI\ngroot\n_ELSE\nklein\n_END\n"),
            "groot\n");
  // The comparison is strict: 3>3 fails and the _ELSE part is written. The lines that hold only a
  // tag leave no empty lines behind.
  EXPECT_EQ(RunTemplate(u"_VARDEF(\"n\")_VARIN(\"n\",3)[?_VAROUT(\"n\")>3?]?\n_BEGI\ngroot\n_ELSE\nklein\n_END\n"),
            "klein\n");
  // An OR group as an option is run, and its text is the option.
  EXPECT_EQ(RunTemplate(u"_VARDEF(\"n\")_VARIN(\"n\",1)_VAROUT(\"n\",[:een;twee:])"), "twee");
  // The group runs first and its text "5" is then stored in m as a number.
  EXPECT_EQ(RunTemplate(u"_VARDEF(\"n\")_VARDEF(\"m\")_VARIN(\"n\",5)_VARIN(\"m\",[:_VAROUT(\"n\"):])_VAROUT(\"m\")"),
            "5");
  // Inside an option group the call type is 4.
  EXPECT_EQ(RunTemplate(u"_LEVL([:_CALLTYPE(\"0;1;2;3;vier\"):]).x"), "vier.x");
  // A loop that counts to three with a variable and leaves with _BRK.
  EXPECT_EQ(RunTemplate(u"_VARDEF(\"i\")\n_LOOPBEGI\n_VARADD(\"i\",1)\n_VAROUT(\"i\");\n[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n"
                        u"_LOOPEND\nklaar"),
            "1;\n2;\n3;\nklaar");
}

}  // namespace
