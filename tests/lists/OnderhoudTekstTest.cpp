/*
 * Checks the helpers that turn stored texts into HTML, mark a search text, trim typed text and
 * find a row in a sorted pool of places. The string helpers are tested without a tree; the row
 * searches use the fixture's places and count rows from 0.
 */
#include "lists/OnderhoudTekst.h"

#include <gtest/gtest.h>

#include "tests/lists/ValueListFixture.h"

namespace {

using valuelisttest::ValueListTest;

TEST(OnderhoudTekst, StoredTextsCannotAddMarkup) {
  struct Case {
    const char16_t* text;
    const char* html;
  };
  const Case cases[] = {
      {u"Den Haag", "Den Haag"},
      {u"<b>Vet</b>", "&lt;b&gt;Vet&lt;/b&gt;"},
      {u"A & B \"C\"", "A &amp; B &quot;C&quot;"},
      {u"&lt;", "&amp;lt;"},
      {u"regel 1\r\nregel 2\nregel 3", "regel 1<br />regel 2<br />regel 3"},
  };
  // Text that already looks escaped is escaped again, so "&lt;" is displayed as those four
  // characters. A CR LF pair counts as one line end and gives one break, not two.
  for (const Case& c : cases) EXPECT_EQ(OnderhoudTekst::CelHtml(c.text).ToUtf8(), c.html) << c.html;
}

// The typed text is bold, as typed; the match is made on the stored text, so typing part of an
// escape finds nothing inside it.
TEST(OnderhoudTekst, TheSearchTextIsMarkedAsTyped) {
  EXPECT_EQ(OnderhoudTekst::MarkSearchText(u"Amsterdam", u"am").ToUtf8(), "<b>am</b>sterd<b>am</b>");
  EXPECT_EQ(OnderhoudTekst::MarkSearchText(u"A & B", u"amp").ToUtf8(), "A &amp; B");
  EXPECT_EQ(OnderhoudTekst::MarkSearchText(u"a<b", u"<").ToUtf8(), "a<b>&lt;</b>b");
  // Case is ignored outside ASCII too: "æR" matches the stored "Ær".
  EXPECT_EQ(OnderhoudTekst::MarkSearchText(u"Ærø", u"æR").ToUtf8(), "<b>æR</b>ø");
  EXPECT_EQ(OnderhoudTekst::MarkSearchText(u"Leiden", u"").ToUtf8(), "Leiden");
}

TEST(OnderhoudTekst, MemoTextIsTrimmedOfBlanksAndControls) {
  EXPECT_EQ(OnderhoudTekst::Cleaned(u" \t Leiden\r\n").ToUtf8(), "Leiden");
  EXPECT_EQ(OnderhoudTekst::Cleaned(u"  \r\n ").ToUtf8(), "");
  EXPECT_EQ(OnderhoudTekst::Cleaned(u"a b").ToUtf8(), "a b");
}

// Places in order: Amsterdam, Amsterdm, Breda, Delft, Gouda, Haarlem, Leiden, Utrecht, Zwolle.
TEST_F(ValueListTest, PositioningFindsTheFirstTextNotBeforeTheTyped) {
  EXPECT_EQ(OnderhoudTekst::EersteNietKleiner(tree->Teksten(), orvfPlaats, u""), 0);
  EXPECT_EQ(OnderhoudTekst::EersteNietKleiner(tree->Teksten(), orvfPlaats, u"b"), 2);
  EXPECT_EQ(OnderhoudTekst::EersteNietKleiner(tree->Teksten(), orvfPlaats, u"DELFT"), 3);
  // Nothing sorts at or after "zz", so the result is 9, the number of places and one past the last
  // row.
  EXPECT_EQ(OnderhoudTekst::EersteNietKleiner(tree->Teksten(), orvfPlaats, u"zz"), 9);
}

TEST_F(ValueListTest, FindNextWrapsAndIgnoresCase) {
  EXPECT_EQ(OnderhoudTekst::ZoekVolgende(tree->Teksten(), orvfPlaats, u"STERD", 0), 0);
  // The starting row is itself searched: "Amsterdm" at 1 contains "sterd". To move past a hit, a
  // caller must start one row further, as the next check does, which wraps round to 0.
  EXPECT_EQ(OnderhoudTekst::ZoekVolgende(tree->Teksten(), orvfPlaats, u"sterd", 1), 1);
  EXPECT_EQ(OnderhoudTekst::ZoekVolgende(tree->Teksten(), orvfPlaats, u"sterd", 2), 0);
  // A start one past the last row is accepted and wraps to the top, where Gouda is found at 4.
  EXPECT_EQ(OnderhoudTekst::ZoekVolgende(tree->Teksten(), orvfPlaats, u"ouda", 9), 4);
  EXPECT_EQ(OnderhoudTekst::ZoekVolgende(tree->Teksten(), orvfPlaats, u"xyz", 0), -1);
}

}  // namespace
