#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"

using enginetest::Ran;
using enginetest::RunTemplate;

namespace {

struct RunCase {
  const char16_t* source;
  const char* log;
  int result;
};

TEST(Run, RunsTemplatesWithTestsGroupsAlternativesAndUserTags) {
  const RunCase cases[] = {
      {u"Hallo\n  wereld\n", "Hallo\nwereld\n", 1},
      {u"[?5>3?]?\n_BEGI\nja\n_ELSE\nnee\n_END\nklaar", "ja\nklaar", 1},
      {u"[?2>3?]?\n_BEGI\nja\n_ELSE\nnee\n_END\n", "nee\n", 1},
      {u"[?2>3?]?\n_BEGI\nja\n_END\nklaar", "klaar", 1},
      {u"[?abc?]?\n_BEGI\nwaar\n_END\n", "waar\n", 1},
      {u"[??]?\n_BEGI\nwaar\n_ELSE\nleeg\n_END\n", "leeg\n", 1},
      {u"[&a[?1=2?]b&]c", "c", 1},
      {u"[&a[?1=1?]b&]c", "abc", 1},
      {u"[&a[?1=2?]?_BEGI _END b&]c", "a bc", 1},
      {u"[:a[?1=2?]b:]c", "c", 1},
      {u"[:a[?1=2?][?1=1?]b:]c", "abc", 1},
      {u"[?1=2?]|[&x&]", "x", 1},
      {u"[&y&]|[&x&]!", "y!", 1},
      {u"[&y&] | [:x:]!", "y!", 1},
      {u"[&jansen&]._UPPE._SUBS(1,3)", "JAN", 1},
      {u"_FUNCBEGI(\"groet\")\nDag!_FUNCEND\ngroet en groet.", "Dag! en Dag!.", 1},
      {u"_FUNCBEGI(\"lv\")\n_LEVL(\"nul;een;twee\")_FUNCEND\nlv _LEVL(\"nul;een\")", "een nul", 1},
      {u"_FUNCBEGI(\"b\")\n(B)_FUNCEND\n_FUNCBEGI(\"a\")\n[b]_FUNCEND\n{a}", "{[(B)]}", 1},
      {u"_LOOPBEGI\nx!_BRK y _LOOPEND\nz", "x!z", 1},
      // Blocks passed over in every round of a loop, the first round's walk read again after it.
      {u"_VARDEF(\"n\")_LOOPBEGI\n_VARADD(\"n\",1)[?1=2?]?_BEGI\n[&a[:b:]&]?_BEGI c _ELSE d _END\n_ELSE\n"
       u"<_VAROUT(\"n\")>[&x[?1=2?]y&]|[&z&]\n_END\n[?_VAROUT(\"n\")=3?]?_BEGI _BRK _END\n_LOOPEND\n!",
       "<1>z<2>z<3>z !", 1},
      // Alternatives after a present value are passed over whole, however they are spaced.
      {u"[&y&] |\n [&x&] | [:z:](1)!", "y(1)!", 1},
      {u"[&y&]|[&x&]|", "y|", 1},
      {u"[&&]|[&&]|[&w&].", ".", 1},
      // A group or a test mark that ends the text.
      {u"a[&b&]", "ab", 1},
      {u"a[&b&]?", "Geen _BEGIN achter een test, op regel 1 van \nAfgebroken wegens fouten in het sjabloon\n", 0},
      {u"a[&&]?_BEGI", "Verwacht een _END maar er kwam een  op regel 1 van \nAfgebroken wegens fouten in het sjabloon\n", 0},
      {u"[&b&]._UPPE", "B", 1},
      // Nested groups: an absent inner value empties only the groups around it that need it.
      {u"[&a[&b&]c&]", "abc", 1},
      {u"[&a[&[&b&]&]c&]d", "abcd", 1},
      {u"[&a[&[?1=2?]&]c&]d", "d", 1},
      {u"[:a[&[?1=2?]&]c:]d", "d", 1},
      {u"[&a[:[?1=2?]b:]&][&c&]", "c", 1},
      // A test after a group, and a "?]" that ends a comparison instead.
      {u"[&x&]?_BEGI y _ELSE n _END!", " y !", 1},
      {u"[&[?1=2?]&]?_BEGI y _ELSE n _END!", " n !", 1},
      {u"[&x&]._UPPE?_BEGI y _END!", " y !", 1},
      {u"[?[&x&]?]?_BEGI ja _ELSE nee _END", " ja ", 1},
      {u"[?[&&]?]?_BEGI ja _ELSE nee _END", " nee ", 1},
      // Groups of one level, long then short, in every round: nothing of an earlier round shows.
      {u"_VARDEF(\"n\")_LOOPBEGI\n_VARADD(\"n\",1)[&<[&_VAROUT(\"n\")&][?_VAROUT(\"n\")=1?]?_BEGI lang _END>&]"
       u"[?_VAROUT(\"n\")=3?]?_BEGI _BRK _END\n_LOOPEND\n!",
       "<1 lang ><2><3> !", 1},
      {u"_UPPE.", ".", 1},
      {u"_PERSBOLD", "NogNietKlaar", 1},
      {u"a&]b", "a", 1},
      {u"_BEGI x", "Verwacht een _END maar er kwam een  op regel 1 van \nAfgebroken wegens fouten in het sjabloon\n", 0},
  };
  for (const RunCase& c : cases) {
    const Ran ran = RunTemplate(c.source);
    EXPECT_EQ(ran.log, c.log) << UnicodeString(c.source);
    EXPECT_EQ(ran.result, c.result) << UnicodeString(c.source);
  }
}

TEST(ListChoice, PicksTheItemOrWritesTheNumber) {
  EXPECT_EQ(ListChoice(u"a;b", 1), u"b");
  EXPECT_EQ(ListChoice(u"a;", 1), u"");
  EXPECT_EQ(ListChoice(u"a;b", 5), u"5");
  EXPECT_EQ(ListChoice(u"a;b", -1), u"-1");
  EXPECT_EQ(ListChoice(u"a\\;b;c", 0), u"a;b");
  EXPECT_EQ(ListChoice(u"a\\;b;c", 1), u"c");
}

TEST(Run, TraceLinesFollowTheTests) {
  const Ran ran = RunTemplate(u"[?1=1?]?\n_BEGI\nx\n_END\n[&y&][:[?1=2?]:]", [](Sjab&) { Sjab::traceOn = true; });
  Sjab::traceOn = false;
  EXPECT_NE(ran.log.find(">>?BEGI, true condition\tRegel    3 \n"), std::string::npos) << ran.log;
  EXPECT_NE(ran.log.find(">>Test string:>>1[&=&]1 <<"), std::string::npos) << ran.log;
  EXPECT_NE(ran.log.find(">>AND begi\tRegel    5 \n"), std::string::npos) << ran.log;
  EXPECT_NE(ran.log.find(">>AND end, true\tRegel    5 \n"), std::string::npos) << ran.log;
  EXPECT_NE(ran.log.find(">>OR end, false\tRegel    5 \n"), std::string::npos) << ran.log;
}

TEST(Run, RunawayTemplatesEndInAnErrorOrAStop) {
  // Endless recursion of a user tag stops at the nesting bound.
  const Ran recursive = RunTemplate(u"_FUNCBEGI(\"f\")\n[&f&]_FUNCEND\nf");
  EXPECT_EQ(recursive.result, 0);
  EXPECT_NE(recursive.log.find("te diep genest, op regel 2 van \n"), std::string::npos);

  // A loop without _BRK runs until the report is cancelled.
  int steps = 0;
  const Ran endless = RunTemplate(u"_LOOPBEGI\n!_LOOPEND\nna", [&](Sjab& sjab) {
    sjab.SetProgressStep([&] {
      if (++steps == 3) Sjab::reportAbort = true;
    });
  });
  Sjab::reportAbort = false;
  EXPECT_EQ(endless.result, 0);
  EXPECT_EQ(steps, 3);
  EXPECT_GE(endless.log.size(), 10000u);
  EXPECT_EQ(endless.log.find("na"), std::string::npos);
}

TEST(Run, OneReportAtATime) {
  UnicodeString log;
  extendedFile out(&log, FileMode::InMemory);
  out.Open("wb");
  UnicodeString log2;
  extendedFile out2(&log2, FileMode::InMemory);
  out2.Open("wb");
  Sjab first(out);
  Sjab second(out2);
  int nestedResult = -1;
  first.SetProgressStep([&] {
    UnicodeString text(u"x");
    extendedFile in(&text, FileMode::InMemory);
    in.Open("rb");
    nestedResult = second.Run(in);
  });
  // Enough tags for a progress step while the first report runs.
  std::u16string many;
  for (int i = 0; i < 5001; ++i) many += u"[&&]";
  UnicodeString big(many);
  extendedFile in(&big, FileMode::InMemory);
  in.Open("rb");
  EXPECT_EQ(first.Run(in), 1);
  EXPECT_EQ(nestedResult, 0);
  EXPECT_EQ(log2.Pos(u"Er loopt al een rapport\n"), 1);
  // Once it has ended, the next report runs.
  UnicodeString text(u"y");
  extendedFile again(&text, FileMode::InMemory);
  again.Open("rb");
  EXPECT_EQ(second.Run(again), 1);
}

}  // namespace
