#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"

using enginetest::Check;

namespace {

std::u16string Repeat(const std::u16string& unit, int times) {
  std::u16string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(HostileTemplates, EndInAnErrorWithoutExhaustingAnything) {
  const std::u16string cases[] = {
      Repeat(u"_BEGI ", 100000),
      Repeat(u"_CHILBEGI [? ", 50000),
      Repeat(u"_VARDEF([:", 50000),
      Repeat(u"_FUNCBEGI(\"f\") ", 20000),
  };
  for (const std::u16string& source : cases) {
    const auto checked = Check(source);
    EXPECT_EQ(checked.errors, 1) << UnicodeString(source.substr(0, 20));
    EXPECT_EQ(checked.report.rfind("Blokken te diep genest, op regel 1 van \n", 0), 0u);
  }
  // Nesting within the bound is checked in full.
  const auto deep = Check(Repeat(u"_BEGI ", 500) + Repeat(u"_END ", 500));
  EXPECT_EQ(deep.errors, 0);
}

TEST(HostileTemplates, HugeNumbersAndUnclosedTextsStop) {
  const auto checked = Check(u"_VARDEF(\"x\", 99999999999999999999999) _SURN._FILL(\"0\", \"" +
                             std::u16string(10000, u'a'));
  EXPECT_EQ(checked.errors, 0);
}

}  // namespace
