/*
 * Runs oversized, unclosed and endless templates and expects each to stop. The first two tests use
 * only the check pass and compare its error count, and in one its report; the last uses whole
 * runs, where a progress callback sets Sjab::reportAbort. That flag is static, so it outlives the
 * interpreter that was stopped.
 */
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
    // rfind from position 0 can only match at index 0, so this tests how the report begins; the
    // block's name and further lines may follow.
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

// Runaway templates of the writing pass end when the report is cancelled, here after a few
// progress steps; huge splits and fills end by themselves.
TEST(HostileTemplates, RunawayRunsStopOnCancel) {
  const std::u16string runaway[] = {
      u"_LOOPBEGI x _LOOPEND",
      u"_SETDEF(s,_SETDUPL)_LOOPBEGI _SETADD(s,\"x\")_LOOPEND",
      u"_FUNCBEGI(\"f\") _LOOPBEGI _VARDEF(\"v\") _LOOPEND _FUNCEND f",
  };
  for (const std::u16string& source : runaway) {
    int steps = 0;
    const auto ran = enginetest::RunTemplate(source, [&](Sjab& sjab) {
      sjab.SetProgressStep([&] {
        if (++steps == 3) Sjab::reportAbort = true;
      });
    });
    // Cleared before the next case: a flag left set would also stop runs that have nothing to do
    // with this one.
    Sjab::reportAbort = false;
    EXPECT_EQ(steps, 3) << UnicodeString(source).ToUtf8();
  }
  const auto split = enginetest::RunTemplate(u"_SETDEF(t,_SETDUPL)_SETFILL(t,\"" + std::u16string(3000, u'a') +
                                             u"\",1)[_SETAMOU(t)]_SETFILL(t,\"" + std::u16string(1000, u'b') +
                                             u"\",0,-7,\"\")[_SETAMOU(t)]");
  // 3000 units in pieces of 1 give 3000 elements, duplicates kept; the second fill replaces them,
  // hence 1 and not 3001.
  EXPECT_EQ(split.log, "[3000][1]");
}

}  // namespace
