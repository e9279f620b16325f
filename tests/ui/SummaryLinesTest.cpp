/*
 * Builds summary cards for persons in a small test tree and checks their lines, then the copy
 * text, the HTML overview and the pixel arithmetic made for such cards. The card tests share one
 * fixture: SetUp stores the family through the tree, Change rewrites a stored record, and
 * BuildPersonSummary reads the result back. Expected texts are put together from the tree's own
 * person texts and date formatter, so they test the wording and order around those parts. The
 * tests of text and geometry need no tree and work on fixed lines and plain numbers. Privacy
 * settings and translations are shared state, so the tests that use them set them up for
 * themselves.
 */
#include "ui/SummaryLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PackedDate.h"
#include "tests/support/PersonFixture.h"
#include "tests/support/TranslationScope.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

using persontest::Date;

// Turns a text into UTF-8 so that it compares with plain literals and prints readably when a check
// fails.
std::string S(const UnicodeString& text) { return text.ToUtf8(); }
// Formats through PackedDate itself, so an expected line holds whatever date notation is in force.
UnicodeString D(int day, int month, int year) { return PackedDate::Format(PackedDate(day, month, year)); }

// Jan, with his parents and an elder brother, a divorced marriage to Anna with a son, a registered
// partnership with Bea with a daughter he adopted, and a code. Every list is in date order.
class SummaryLinesTest : public persontest::TreeTest {
 protected:
  // Persons come first, because Couple and Link work with the numbers that Person returns. A child
  // is tied to its parents' relation by the number that Couple returned.
  void SetUp() override {
    TreeTest::SetUp();
    jan = Person(u"Jan", u"Jansen", Geslacht::Man, Date(1, 2, 1950));
    anna = Person(u"Anna", u"Visser", Geslacht::Vrouw, Date(3, 4, 1952));
    bea = Person(u"Bea", u"Bakker", Geslacht::Vrouw);
    kees = Person(u"Kees", u"Jansen", Geslacht::Man, Date(7, 8, 1976));
    dora = Person(u"Dora", u"Bakker", Geslacht::Vrouw, Date(9, 10, 1991));
    vader = Person(u"Piet", u"Jansen", Geslacht::Man);
    moeder = Person(u"Marie", u"Boer", Geslacht::Vrouw);
    broer = Person(u"Klaas", u"Jansen", Geslacht::Man, Date(3, 3, 1948));

    // The two dates are the start and the end of the marriage; the partnership below is given a
    // start only, so its line has no "tot" part.
    huwelijk = Couple(jan, anna, HuwelijkType::Huwelijk, Date(6, 5, 1975), Date(1, 1, 1985));
    partnerschap = Couple(jan, bea, HuwelijkType::Geregistreerd, Date(1, 9, 1990));
    EXPECT_TRUE(Link(jan, kees, RelatieType::Kind, huwelijk));
    EXPECT_TRUE(Link(anna, kees, RelatieType::Kind, huwelijk));
    // The adoption is marked on Jan's link alone. Bea's link to the same child has no such mark,
    // so "[adoptie]" on Jan's card comes from his own link and not from the child.
    EXPECT_TRUE(Link(jan, dora, RelatieType::Kind, partnerschap, RelatieSoort::Adoptie));
    EXPECT_TRUE(Link(bea, dora, RelatieType::Kind, partnerschap));
    // Both sons get both parents, which makes them one family: the list under "Gezin:" on Jan's
    // card then holds Klaas of 1948 before Jan himself of 1950.
    for (uint32_t child : {jan, broer}) {
      EXPECT_TRUE(Link(child, vader, RelatieType::Ouder));
      EXPECT_TRUE(Link(child, moeder, RelatieType::Ouder));
    }
    // The four events cover the combinations of date and place: birth and burial have both,
    // baptism has only a place, death only a date.
    Change(jan, [this](PERSOON_REC& p) {
      p.BirthPlace = Text(orvfPlaats, u"Utrecht");
      p.BaptismPlace = Text(orvfPlaats, u"Zeist");  // a place without a date
      p.DeathDate = Date(20, 2, 2020);              // a date without a place
      p.BurialDate = Date(1, 3, 2020);
      p.BurialPlace = Text(orvfPlaats, u"Amersfoort");
      p.BurialKind = BegrafenisSoort::Crematie;
      p.Code = Text(orvfCode, u"J1");
      p.SetFlag(PersoonFlag::Deceased, true);
    });
  }

  // Rewrites the stored record of a person. It takes one copy as it was and one to change, since
  // WritePersoon is given both the old and the new record. The number must belong to an existing
  // person, because the result of the lookup is dereferenced at once.
  template <class F>
  void Change(uint32_t number, F change) {
    const PERSOON_REC stored = *tree->Personen().FindPersoonInLijst(number);
    PERSOON_REC changed = stored;
    change(changed);
    // A fatal check leaves only this function, not the test that called it; it also requires the
    // function to return void.
    ASSERT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
  }

  // The text the tree itself gives for a person, used for the part of an expected line that names
  // a relative.
  UnicodeString Tekst(uint32_t number) { return tree->Teksten().GetPersoonTekst(Rec(number), false); }

  // Keeps only the texts of a card, in card order. Line kind, gender and person number are
  // dropped, so tests that care about those compare whole Regel values instead.
  std::vector<std::string> Texts(uint32_t number) {
    std::vector<std::string> texts;
    for (const Regel& r : BuildPersonSummary(*tree, number).Regels) texts.push_back(S(r.Tekst));
    return texts;
  }

  // Record numbers, filled by SetUp for each test; 0 until then.
  uint32_t jan = 0, anna = 0, bea = 0, kees = 0, dora = 0, vader = 0, moeder = 0, broer = 0;
  uint32_t huwelijk = 0, partnerschap = 0;
};

TEST_F(SummaryLinesTest, CardOfADeceasedPersonWithEverySection) {
  const PersonSummary card = BuildPersonSummary(*tree, jan);
  ASSERT_TRUE(card.Exists);
  EXPECT_EQ(S(card.Name), "Jan Jansen [J1]");
  const int32_t j = static_cast<int32_t>(jan);
  // A relative's line carries the gender and the number of the relative, not those of the person
  // the card is about.
  auto relative = [this](uint32_t number, const UnicodeString& text) {
    return Regel{text, RegelSoort::Verwant, static_cast<int8_t>(Rec(number).Sex), static_cast<int32_t>(number)};
  };
  // Only the name line of the person carries a gender; the event lines have -1 there but keep the
  // person's number. Headings and rules have 0 for both. The double rule parts the partners and
  // children from the parents and the family.
  const std::vector<Regel> expected = {
      {u"Persoon:", RegelSoort::Kop, 0, 0},
      {u"Jan Jansen [J1]", RegelSoort::Persoon, Geslacht::Man, j},
      {u"geboorte: " + D(1, 2, 1950) + u" Utrecht", RegelSoort::Persoon, -1, j},
      {u"doop: Zeist", RegelSoort::Persoon, -1, j},
      {u"overlijden: " + D(20, 2, 2020), RegelSoort::Persoon, -1, j},
      {u"crematie: " + D(1, 3, 2020) + u" Amersfoort", RegelSoort::Persoon, -1, j},
      {u"", RegelSoort::Lijn, 0, 0},
      {u"Relaties:", RegelSoort::Kop, 0, 0},
      relative(anna, u"huwelijk " + D(6, 5, 1975) + u" tot " + D(1, 1, 1985) + u" met " + Tekst(anna)),
      relative(bea, u"geregistreerd partnerschap " + D(1, 9, 1990) + u" met " + Tekst(bea)),
      {u"", RegelSoort::Lijn, 0, 0},
      {u"Kinderen:", RegelSoort::Kop, 0, 0},
      relative(kees, Tekst(kees)),
      relative(dora, u"[adoptie] " + Tekst(dora)),
      {u"", RegelSoort::DubbeleLijn, 0, 0},
      {u"Ouders:", RegelSoort::Kop, 0, 0},
      relative(vader, Tekst(vader)),
      relative(moeder, Tekst(moeder)),
      {u"", RegelSoort::Lijn, 0, 0},
      {u"Gezin:", RegelSoort::Kop, 0, 0},
      relative(broer, Tekst(broer)),
      relative(jan, Tekst(jan)),
  };
  // The sizes must match before the loop, which indexes both lists with the same counter.
  ASSERT_EQ(card.Regels.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // The texts are compared first because they print readably; the comparison of the whole line
    // then covers kind, gender and number as well.
    EXPECT_EQ(S(card.Regels[i].Tekst), S(expected[i].Tekst));
    EXPECT_EQ(card.Regels[i], expected[i]);
  }
}

TEST_F(SummaryLinesTest, HeadingsCountTheRelativesAndRelationsShowTheDatesTheyHave) {
  // Anna: one partner, one child, no parents; her marriage has a start and an end date.
  std::vector<std::string> texts = Texts(anna);
  // One relative gives the singular: Anna's card says "Relatie:" and "Kind:" where Jan's, with two
  // of each, says "Relaties:" and "Kinderen:". A section without relatives leaves out its heading
  // too.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Relatie:"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Kind:"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Ouders:"), texts.end());

  const uint32_t eva = Person(u"Eva", u"Smit", Geslacht::Vrouw);
  const uint32_t piet = Person(u"Piet", u"Smit", Geslacht::Man);
  // The 0 is an absent start date, so the line goes straight from the kind of relation to "tot".
  Couple(eva, piet, HuwelijkType::Samenwonen, 0, Date(2, 3, 2001));
  texts = Texts(eva);
  // Heading, name, rule, heading and relation make five lines, which puts the relation at index 4.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[4], "samenleven tot " + S(D(2, 3, 2001)) + " met " + S(Tekst(piet)));

  const uint32_t rob = Person(u"Rob", u"Smit", Geslacht::Man);
  const uint32_t sara = Person(u"Sara", u"Post", Geslacht::Vrouw);
  // With neither date, and a kind without a word of its own, "relatie met" and the partner remain.
  Couple(rob, sara, HuwelijkType::Overig);
  texts = Texts(rob);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[4], "relatie met " + S(Tekst(sara)));
}

TEST_F(SummaryLinesTest, DisposalKindNamesTheBurialLine) {
  // The stored kind picks the word before the colon. A value outside the known range, such as 9,
  // reads "onbekend" just as 4 does.
  const struct {
    uint8_t kind;
    const char* word;
  } cases[] = {{0, "crematie"}, {1, "begrafenis"}, {2, "tbs"}, {3, "vermist"}, {4, "onbekend"}, {9, "onbekend"}};
  const uint32_t p = Person(u"Wim", u"Bos", Geslacht::Man);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // The place is what brings the line onto the card: a person without burial data, like Ida in
    // the next test, gets none. Each pass overwrites the same record.
    Change(p, [&](PERSOON_REC& r) {
      r.BurialKind = c.kind;
      r.BurialPlace = Text(orvfPlaats, u"Ede");
    });
    const std::vector<std::string> texts = Texts(p);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], std::string(c.word) + ": Ede");
  }
}

TEST_F(SummaryLinesTest, APersonWithoutDataHasTwoLinesAndAnUnknownPersonNone) {
  // Without a surname the name line is just "Ida", with no space left behind.
  const uint32_t p = Person(u"Ida", nullptr, Geslacht::Vrouw);
  const PersonSummary card = BuildPersonSummary(*tree, p);
  ASSERT_TRUE(card.Exists);
  ASSERT_EQ(card.Regels.size(), 2u);
  EXPECT_EQ(card.Regels[1], (Regel{u"Ida", RegelSoort::Persoon, Geslacht::Vrouw, static_cast<int32_t>(p)}));

  // No person has this number. The result is an empty card with Exists false, so callers have to
  // look at Exists before they use the lines.
  const PersonSummary missing = BuildPersonSummary(*tree, 999999);
  EXPECT_FALSE(missing.Exists);
  EXPECT_TRUE(missing.Regels.empty());
}

TEST_F(SummaryLinesTest, PrivacyFilterDecidesWhatTheCardShows) {
  // Kees is alive and born less than a hundred years ago; his father died.
  auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  // These settings are shared by the whole process, so the test starts from the defaults and puts
  // them back at its end.
  privacy = {};
  privacy.Active = true;
  privacy.YearsAfterBirth = 100;
  privacy.YearsAfterDeath = 0;
  privacy.PublishText = true;
  privacy.TextToPublish = u"Niet publiceren";
  // The settings alone do not filter: the switch of the calling thread has to be on as well, as
  // the last check shows by turning it off while the settings stay active.
  nsOrvelin::ThreadPrivacy.Set(true);

  std::vector<std::string> texts = Texts(kees);
  ASSERT_GE(texts.size(), 2u);
  // The replacement text takes the place of the name, directly under the first heading.
  EXPECT_EQ(texts[1], "Niet publiceren");
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("geboorte"); }),
            0)
      << "no events of a person who may not be published";

  // With zero years after death, Jan is published although he was born less than a hundred years
  // ago.
  texts = Texts(jan);
  EXPECT_EQ(texts[1], "Jan Jansen [J1]") << "a deceased person is published";
  EXPECT_NE(std::find(texts.begin(), texts.end(), "geboorte: " + S(D(1, 2, 1950)) + " Utrecht"), texts.end());

  // PublishNothing goes further than the replacement text: the card reports that it does not
  // exist.
  privacy.PublishText = false;
  privacy.PublishNothing = true;
  EXPECT_FALSE(BuildPersonSummary(*tree, kees).Exists) << "nothing at all: no card";
  nsOrvelin::ThreadPrivacy.Set(false);
  EXPECT_TRUE(BuildPersonSummary(*tree, kees).Exists) << "the user-interface thread without the filter shows all";
  privacy = {};
}

TEST_F(SummaryLinesTest, TextsPassThroughTheTranslation) {
  // The pairs hold bare words without colon or spaces, so the card has to translate each word
  // before it adds the punctuation around it.
  testsupport::TranslationScope english(
      {{u"Persoon", u"Person"}, {u"geboorte", u"birth"}, {u"Relatie", u"Relation"}, {u"met", u"with"}});
  const std::vector<std::string> texts = Texts(anna);
  EXPECT_EQ(texts[0], "Person:");
  EXPECT_EQ(texts[2], "birth: " + S(D(3, 4, 1952)));
  EXPECT_EQ(texts[4], "Relation:");
  // The word between relation and partner is looked up separately from the rest of the line.
  EXPECT_NE(texts[5].find(" with "), std::string::npos);
}

// --- Copy text and overview --------------------------------------------------------------------------

const std::vector<Regel> kLines = {
    {u"Persoon:", RegelSoort::Kop, 0, 0},
    {u"Jan <b>de</b> & Zn", RegelSoort::Persoon, 1, 7},
    {u"", RegelSoort::Lijn, 0, 0},
    {u"Kind:", RegelSoort::Kop, 0, 0},
    {u"Kees", RegelSoort::Verwant, 1, 8},
    {u"", RegelSoort::DubbeleLijn, 0, 0},
};

TEST(SummaryTextTest, CopyTextHasOneLinePerCardLineAndEmptyLinesForRules) {
  // Every line ends in CR LF, the last one included, and both kinds of rule become an empty line.
  // This is plain text, so the tags and the ampersand in the name stay as they are.
  EXPECT_EQ(S(SummaryCopyText(kLines)), "Persoon:\r\nJan <b>de</b> & Zn\r\n\r\nKind:\r\nKees\r\n\r\n");
  EXPECT_EQ(S(SummaryCopyText({})), "");
}

TEST(SummaryTextTest, OverviewEscapesTheTreesTexts) {
  // Markup characters in a name must reach the page as text. Headings are set in bold and a rule
  // of either kind is a bare line break.
  EXPECT_EQ(S(SummaryOverviewHtml(kLines)),
            "<p><b>Samenvatting </b></p>"
            "<b>Persoon:</b><br />"
            "Jan &lt;b&gt;de&lt;/b&gt; &amp; Zn<br />"
            "<br />"
            "<b>Kind:</b><br />"
            "Kees<br />"
            "<br />");
  testsupport::TranslationScope english({{u"Samenvatting", u"Summary"}, {u"Persoon", u"Person"}});
  // Without lines the title paragraph is still written, and its word goes through the translation.
  EXPECT_EQ(S(SummaryOverviewHtml({})), "<p><b>Summary </b></p>");
}

// --- Geometry ------------------------------------------------------------------------------------------

TEST(SummaryLayoutTest, LinePlacesAtFontSizesTenAndTwelve) {
  const struct {
    int n;
    int height, top3, rule3, double3a, double3b, bothIcons;
  } cases[] = {{10, 14, 44, 50, 49, 51, 32}, {12, 16, 50, 56, 55, 57, 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const int h = SummaryLayout::LineHeight(c.n);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(SummaryLayout::TextTop(0, h), 2);
    EXPECT_EQ(SummaryLayout::TextTop(3, h), c.top3);
    EXPECT_EQ(SummaryLayout::RuleRow(3, h), c.rule3);
    EXPECT_EQ(SummaryLayout::DoubleRuleRows(3, h), std::make_pair(c.double3a, c.double3b));
    EXPECT_EQ(SummaryLayout::TextLeft(h, false, false), 4);
    EXPECT_EQ(SummaryLayout::TextLeft(h, true, false), 4 + h);
    EXPECT_EQ(SummaryLayout::TextLeft(h, true, true), c.bothIcons);
  }
}

TEST(SummaryLayoutTest, LineWidthScalesFromTheLayoutSizeAndWidensPerIconColumn) {
  // A fixed 65 pixels is added to the text width of 100 before scaling; equal font sizes leave the
  // sum as it is.
  EXPECT_EQ(SummaryLayout::LineWidth(100, 12, 12, 16, 0), 165);
  EXPECT_EQ(SummaryLayout::LineWidth(100, 12, 10, 16, 0), 198);  // (100 + 65) * 12 / 10
  EXPECT_EQ(SummaryLayout::LineWidth(100, 12, 0, 16, 0), 165) << "layout size 0 counts as N";
  EXPECT_EQ(SummaryLayout::LineWidth(100, 10, 10, 14, 2), 165 + 28) << "gender and reliability: two heights wider";
  // The last argument adds that many line heights: 6 * 14 = 84.
  EXPECT_EQ(SummaryLayout::LineWidth(100, 10, 10, 14, 6), 165 + 84);
}

TEST(SummaryLayoutTest, ClientSizeCountsLinesAndToolBarAndIsCutToHalfTheMainWindow) {
  // Two lines of 14 and a margin of 4 make 32. The tool bar's 26 comes on top: 2 * 16 + 4 + 26 =
  // 62. The width is cut to half the main window, rounded down, so 1001 gives 500.
  EXPECT_EQ(SummaryLayout::ClientSize(2, 14, 0, 300, 1000), (TPoint{300, 32}));
  EXPECT_EQ(SummaryLayout::ClientSize(2, 16, 26, 300, 1000), (TPoint{300, 62}));
  EXPECT_EQ(SummaryLayout::ClientSize(2, 14, 0, 600, 1001), (TPoint{500, 32}));
  EXPECT_EQ(SummaryLayout::ClientSize(0, 14, 0, 600, 0), (TPoint{600, 4})) << "no main window: no limit";
}

TEST(SummaryLayoutTest, CardStaysInsideTheMainWindowsRightAndBottomEdges) {
  const TBounds main{100, 50, 800, 600};  // right edge 900, bottom edge 650
  EXPECT_EQ(SummaryLayout::Position({200, 100}, 300, 200, main), (TPoint{200, 100}));
  // 900 - 300 - 3 = 597; for the bottom edge below, 650 - 200 - 3 = 447.
  EXPECT_EQ(SummaryLayout::Position({700, 100}, 300, 200, main), (TPoint{597, 100})) << "right edge 3 inside";
  EXPECT_EQ(SummaryLayout::Position({200, 500}, 300, 200, main), (TPoint{200, 447}));
  EXPECT_EQ(SummaryLayout::Position({20, 10}, 300, 200, main), (TPoint{20, 10})) << "left and top stay";
}

TEST(SummaryLayoutTest, RowHitInThePaintBoxsOwnCoordinates) {
  // Rows begin under a margin of 2 pixels: y 15 is the last pixel of row 0 and 16 the first of row
  // 1. With four rows of 14, 57 is still row 3 and 58 is past the end. The margin needs its own
  // test, since (1 - 2) / 14 is truncated to 0 and would count as the first row.
  const struct {
    int y, lineHeight, expected;
  } cases[] = {{0, 14, -1}, {1, 14, -1}, {2, 14, 0}, {15, 14, 0}, {16, 14, 1}, {2 + 14 * 4 - 1, 14, 3},
               {2 + 14 * 4, 14, -1}, {18, 16, 1}, {17, 16, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(SummaryLayout::LineAt(c.y, c.lineHeight, 4), c.expected);
  }
}

}  // namespace
