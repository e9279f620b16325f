// The person display texts, the witnessed-event lines, the generations indicator and the list
// markup (icons, match marker, colour tag).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

using persontest::Date;

// A whole year stands as its first of January; the expected texts below show the year alone, so
// that day and month never matter.
uint32_t Year(int year) { return Date(1, 1, year); }
// The qualifier is ORed in from bit 26 upwards, so the date passed must still have those bits
// clear; a second qualifier on top would merge with the first.
uint32_t Qualified(uint32_t date, PackedDate::Qualifier q) { return date | (static_cast<uint32_t>(q) << 26); }

// Fixture for the display-text tests. The texts depend on global preferences as well as on the
// tree, so SetUp writes each preference used here anew and no test inherits what an earlier one
// changed.
class PersonTexts : public persontest::TreeTest {
 protected:
  void SetUp() override {
    persontest::TreeTest::SetUp();
    auto& screen = nsOrvelinSettings::PreferencesScreen;
    screen.ShowPersonTodo = screen.ShowPersonNote = screen.ShowPersonFact = screen.ShowPersonFile = false;
    // Colours hold red in the lowest byte and blue in the third, the reverse of the HTML order:
    // 0x0000FF must come out as #FF0000 in the colour tag.
    screen.ColorStandard = 0x000000;
    screen.ColorTreeRoot = 0x0000FF;     // red
    screen.ColorAncestors = 0x00FF00;    // green
    screen.ColorDescendants = 0xFF0000;  // blue
    // The match marker derives its font size from this one: 12 gives size 10 there, and 9, set
    // later in that test, gives size 8.
    nsOrvelinSettings::PreferencesMain.FontSize = 12;
    nsOrvelin::OnlineMatchingState = 0;
  }
  void TearDown() override {
    nsOrvelin::OnlineMatchingState = 0;
    persontest::TreeTest::TearDown();
  }

  // A person with the dates and marks given; the other fields empty.
  struct Life {
    // Zero is "no date". The tests fill this with designated initialisers, which must follow the
    // declaration order, so reordering these fields breaks their compilation.
    uint32_t Birth = 0, Baptism = 0, Death = 0, Burial = 0;
    bool Deceased = false, Stillborn = false;
  };
  // Returns the number of the new person, by which the tests read the record back. The surname is
  // fixed, as After strips the name anyway.
  uint32_t Born(const char16_t* first, const Life& life) {
    PERSOON_REC p;
    p.FirstNames = Text(orvfVoornaam, first);
    p.Surname = Text(orvfAchternaam, u"Jansen");
    p.BirthDate = life.Birth;
    p.BaptismDate = life.Baptism;
    p.DeathDate = life.Death;
    p.BurialDate = life.Burial;
    // The mark is set apart from the dates, so a test can have a deceased person without any death
    // date, or a dated one with the mark.
    p.SetFlag(PersoonFlag::Deceased, life.Deceased);
    p.SetFlag(PersoonFlag::Stillborn, life.Stillborn);
    return tree->Personen().AddPersoon(p, true);
  }

  // Stores the relation record and then ties both persons to it by its id; a start or end of 0
  // means not known. The checks are EXPECT and not ASSERT because ASSERT can't be used in a
  // function that returns a value.
  uint32_t Relation(uint32_t a, uint32_t b, uint16_t type, uint32_t start, uint32_t end = 0) {
    HUWELIJK h(tree->Relaties().NewHuwelijkId());
    h.Partner1 = a;
    h.Partner2 = b;
    h.RelationType = type;
    h.StartDate = start;
    h.DivorceDate = end;
    EXPECT_TRUE(tree->Relaties().AddHuwelijk(h));
    EXPECT_TRUE(Link(a, b, RelatieType::Partner, h.RelationId));
    return h.RelationId;
  }

  // Each child is a new person linked from the parent, without any relation record, so a child
  // count can appear with no partner beside it.
  void Children(uint32_t parent, int count) {
    for (int i = 0; i < count; ++i) Link(parent, Person(u"Kind", u"Jansen"), RelatieType::Kind);
  }

  // The display text after the person's name.
  std::string After(uint32_t number) {
    const PERSOON_REC p = Rec(number);
    const UnicodeString text = tree->Teksten().GetPersoonTekst(p, false);
    // The name must be asked for with the same surname-first choice as the text above, or it would
    // not be the prefix that is cut off below.
    const UnicodeString name = tree->Personen().GetPersoonNaam(p, false);
    EXPECT_TRUE(text.StartsWith(name)) << text.ToUtf8();
    // Positions count from 1: "A Jansen" has 8 characters, so the rest starts at 9. The length
    // asked for is more than what remains and simply runs to the end.
    return text.SubString(name.Length() + 1, text.Length()).ToUtf8();
  }
  // ", AGE" when the person has an age text.
  std::string Age(uint32_t number) {
    // The expected age comes from the same function the program uses, since the age of a living
    // person changes with the day the test runs. These tests therefore check where the age stands,
    // not its value.
    const std::string age = StamboomPersonen::GetLeeftijdPersoon(Rec(number)).ToUtf8();
    return age.empty() ? age : ", " + age;
  }
};

TEST_F(PersonTexts, DisplayTextOfLivesAndRelations) {
  const uint32_t alive = Born(u"A", {.Birth = Year(1950)});
  EXPECT_EQ(After(alive), Age(alive) + ", geb. 1950");

  // With both years known they form a range without "geb.". The part in brackets lists the
  // relation with its start and end and then the children, and a blank follows it that is absent
  // when there are no brackets.
  const uint32_t full = Born(u"B", {.Birth = Year(1880), .Death = Year(1950), .Deceased = true});
  Relation(full, Person(u"P", u"Q"), HuwelijkType::Huwelijk, Year(1905), Year(1920));
  Children(full, 3);
  EXPECT_EQ(After(full), Age(full) + ", 1880-1950 (x1905-1920, 3k) ");

  // Baptism and burial stand in for the missing birth and death, marked by "~" and "[]".
  const uint32_t church = Born(u"C", {.Baptism = Year(1880), .Burial = Year(1950), .Deceased = true});
  EXPECT_EQ(After(church), Age(church) + ", ~1880-[]1950");

  // The deceased mark without any date still gives a death text, with "?" for the year and no age.
  const uint32_t marked = Born(u"D", {.Deceased = true});
  EXPECT_EQ(After(marked), ", ovl. ?");

  // A relation without a start date shows "?" after its letter, here "s" for Samenwonen; the
  // qualifier About puts a plus-minus sign before the birth year.
  const uint32_t about = Born(u"E", {.Birth = Qualified(Year(1880), PackedDate::About)});
  Relation(about, Person(u"P", u"Q"), HuwelijkType::Samenwonen, 0);
  EXPECT_EQ(After(about), Age(about) + ", geb. \u00B11880 (s?) ");

  const uint32_t parent = Born(u"F", {.Birth = Year(1950)});
  Children(parent, 2);
  EXPECT_EQ(After(parent), Age(parent) + ", geb. 1950 (2k) ");

  // Deceased without a death date: the range ends in "?" and no age is given, because there is
  // nothing to count up to.
  const uint32_t noDeathYear = Born(u"G", {.Birth = Year(1900), .Deceased = true});
  EXPECT_EQ(After(noDeathYear), ", 1900-?");

  // A death date whose year is unknown differs from no date at all: nothing follows "ovl. ", where
  // person D above got a "?".
  const uint32_t unknownYear = Born(u"H", {.Death = Date(5, 3, PackedDate::kYearUnknown), .Deceased = true});
  EXPECT_EQ(After(unknownYear), ", ovl. ");

  // Setting the lowest bit of the date turns year 50 into -50; the qualifier Before adds the "<"
  // in front.
  const uint32_t ancient = Born(u"I", {.Birth = Qualified(Year(50) | 1u, PackedDate::Before)});
  EXPECT_EQ(After(ancient), Age(ancient) + ", geb. <-50");

  // On the birth side an unknown year is written as 0, unlike the empty year on the death side
  // above.
  const uint32_t bornUnknownYear = Born(u"J", {.Birth = Date(5, 3, PackedDate::kYearUnknown)});
  EXPECT_EQ(After(bornUnknownYear), Age(bornUnknownYear) + ", geb. 0");
}

TEST_F(PersonTexts, PartnerSummaryForms) {
  const uint32_t married = Born(u"A", {.Birth = Year(1950)});
  Relation(married, Person(u"P", u"Q"), HuwelijkType::Huwelijk, 0);
  EXPECT_EQ(After(married), Age(married) + ", geb. 1950 (x?) ");

  // GeenRelatie has no letter of its own, so only the "?" for the missing start remains.
  const uint32_t none = Born(u"B", {.Birth = Year(1950)});
  Relation(none, Person(u"P", u"Q"), HuwelijkType::GeenRelatie, 0);
  EXPECT_EQ(After(none), Age(none) + ", geb. 1950 (?) ");

  // An end without a start keeps the "?" before it.
  const uint32_t ended = Born(u"C", {.Birth = Year(1880)});
  Relation(ended, Person(u"P", u"Q"), HuwelijkType::Huwelijk, 0, Year(1920));
  EXPECT_EQ(After(ended), Age(ended) + ", geb. 1880 (x?-1920) ");

  // Several relations are separated by commas, each with the letter of its type, and the child
  // count closes the list.
  const uint32_t twice = Born(u"D", {.Birth = Year(1880)});
  Relation(twice, Person(u"P", u"Q"), HuwelijkType::Huwelijk, Year(1900));
  Relation(twice, Person(u"R", u"S"), HuwelijkType::Geregistreerd, Year(1910));
  Children(twice, 1);
  EXPECT_EQ(After(twice), Age(twice) + ", geb. 1880 (x1900, g1910, 1k) ");
}

TEST_F(PersonTexts, StillbornNeverBornNorAged) {
  const uint32_t dated = Born(u"A", {.Birth = Year(1901), .Stillborn = true});
  EXPECT_EQ(After(dated), ", 1901 levenloos");
  const uint32_t undated = Born(u"B", {.Stillborn = true});
  EXPECT_EQ(After(undated), ", levenloos");
  // Baptism only: no "~", no "geb.".
  const uint32_t baptised = Born(u"C", {.Baptism = Year(1902), .Stillborn = true});
  EXPECT_EQ(After(baptised), ", 1902 levenloos");
  // The death date stands in when there is no birth side.
  const uint32_t died = Born(u"D", {.Death = Year(1903), .Stillborn = true});
  EXPECT_EQ(After(died), ", 1903 levenloos");

  // An empty record gives an empty text, without even separators.
  EXPECT_EQ(tree->Teksten().GetPersoonTekst(PERSOON_REC(), false), u"");
}

TEST_F(PersonTexts, SurnameFirst) {
  const uint32_t p = Person(u"Jan", u"Berg");
  EXPECT_EQ(tree->Teksten().GetPersoonTekst(Rec(p), true), u"Berg, Jan");
}

TEST_F(PersonTexts, GenerationsIndicator) {
  // A chain of five persons: 0 is the oldest.
  std::vector<uint32_t> chain;
  for (int i = 0; i < 5; ++i) chain.push_back(Person(u"G", u"Keten"));
  // Four links for five persons, each from parent to child, so chain[i] has i generations above it
  // and 4 - i below.
  for (int i = 0; i + 1 < 5; ++i) Link(chain[i], chain[i + 1], RelatieType::Kind);
  const uint32_t alone = Person(u"Alleen", u"Niemand");

  // Generations above stand left, those below right, with dots filling up to nine characters. The
  // narrow form stops at 3 and writes "3+" for more: chain[0] has four below and gets "3+", while
  // chain[3] has exactly three above and gets a plain "3". The wide form writes the 4. A person
  // with neither gets "GR".
  struct Case {
    uint32_t person;
    bool wide;
    const char16_t* text;
  } cases[] = {
      {chain[0], false, u"0......3+"},  {chain[2], false, u"2.......2"}, {chain[4], false, u"3+......0"},
      {chain[3], false, u"3.......1"},   {chain[4], true, u"4.......0"},  {chain[0], true, u"0.......4"},
      {alone, false, u"GR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tree->Teksten().GetGeneratiesTekst(c.person, c.wide), UnicodeString(c.text)) << c.person << " " << c.wide;
  }
}

TEST_F(PersonTexts, GenerationsIndicatorSurvivesACycle) {
  const uint32_t a = Person(u"A", u"Kring");
  const uint32_t b = Person(u"B", u"Kring");
  Link(a, b, RelatieType::Kind);
  // Each is now the child of the other. The count must not pass through a person twice, or it
  // would never end; from a it finds b once upwards and once downwards.
  Link(b, a, RelatieType::Kind);
  EXPECT_EQ(tree->Teksten().GetGeneratiesTekst(a, true), u"1.......1");
}

TEST_F(PersonTexts, NotesAndResearch) {
  const uint32_t plain = Person(u"A", u"B");
  EXPECT_FALSE(tree->Teksten().HasNotitie(plain));
  EXPECT_FALSE(tree->Teksten().HasUitzoeken(plain));
  // Number 0 stands for no person and must answer false rather than fail.
  EXPECT_FALSE(tree->Teksten().HasNotitie(0));
  EXPECT_FALSE(tree->Teksten().HasUitzoeken(0));

  PERSOON_REC noted = Rec(Person(u"C", u"D"));
  PERSOON_REC changed = noted;
  // The permission note alone, with the ordinary note left empty, is enough to count as a note;
  // likewise one research mark out of several is enough for HasUitzoeken.
  changed.PermissionNote = Text(orvfNotitie, u"toestemming");
  changed.SetFlag(PersoonFlag::Research3, true);
  ASSERT_TRUE(tree->Personen().WritePersoon(*tree->Personen().FindPersoonInLijst(noted.Number), changed, false));
  EXPECT_TRUE(tree->Teksten().HasNotitie(noted.Number));
  EXPECT_TRUE(tree->Teksten().HasUitzoeken(noted.Number));

  // A note on a relation or on a fact counts for the person.
  const uint32_t partnered = Person(u"E", u"F");
  const uint32_t relation = Relation(partnered, Person(u"G", u"H"), HuwelijkType::Huwelijk, 0);
  HUWELIJK h;
  // The record is read back before the note is set, so that saving it keeps the partners and type
  // that Relation stored.
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(relation, h));
  h.Note = Text(orvfNotitie, u"relatie");
  ASSERT_TRUE(tree->Relaties().SaveHuwelijk(h));
  EXPECT_TRUE(tree->Teksten().HasNotitie(partnered));

  const uint32_t withFact = Person(u"I", u"J");
  FEIT fact;
  fact.Kind = FeitSoort::Beroep;
  fact.Note = Text(orvfNotitie, u"feit");
  ASSERT_NE(tree->Feiten().AddFeit(withFact, ObjectSoort::Persoon, fact, false), 0u);
  EXPECT_TRUE(tree->Teksten().HasNotitie(withFact));
}

TEST_F(PersonTexts, IconsFollowTheirPreferences) {
  PERSOON_REC stored = Rec(Person(u"A", u"B"));
  PERSOON_REC p = stored;
  p.SetFlag(PersoonFlag::NotPublished, true);
  p.SetFlag(PersoonFlag::PublishPermitted, true);
  p.SetFlag(PersoonFlag::ResearchBirth, true);
  p.Note = Text(orvfNotitie, u"notitie");
  ASSERT_TRUE(tree->Personen().WritePersoon(*tree->Personen().FindPersoonInLijst(p.Number), p, false));
  FEIT fact;
  fact.Kind = FeitSoort::Beroep;
  ASSERT_NE(tree->Feiten().AddFeit(p.Number, ObjectSoort::Persoon, fact, false), 0u);
  ARCHIVE item(1);
  ARCHIVE_KOPPELING link;
  ASSERT_TRUE(tree->Materiaal().AddMateriaal(p.Number, ObjectSoort::Persoon, item, link));

  // The person has marks, a note, a fact and material by now, yet shows no icons, because SetUp
  // turned all four preferences off.
  EXPECT_EQ(tree->Teksten().GetPersoonIconenHtml(p.Number, false), u"");
  auto& screen = nsOrvelinSettings::PreferencesScreen;
  screen.ShowPersonTodo = screen.ShowPersonNote = screen.ShowPersonFact = screen.ShowPersonFile = true;
  EXPECT_EQ(tree->Teksten().GetPersoonIconenHtml(p.Number, false),
            u"<IMG src=\"idx:15\"><IMG src=\"idx:17\"><IMG src=\"idx:10\"><IMG src=\"idx:7\">"
            u"<IMG src=\"idx:9\"><IMG src=\"idx:8\">");
  // The to-do preference governs the first three icons together: 15, 17 and 10 go, while 7, 9 and
  // 8 stay in their order.
  screen.ShowPersonTodo = false;
  EXPECT_EQ(tree->Teksten().GetPersoonIconenHtml(p.Number, false),
            u"<IMG src=\"idx:7\"><IMG src=\"idx:9\"><IMG src=\"idx:8\">");
}

TEST_F(PersonTexts, OnlineMatchMarker) {
  const uint32_t none = Person(u"A", u"B");
  PERSOON_REC found = Rec(Person(u"C", u"D"));
  PERSOON_REC searched = Rec(Person(u"E", u"F"));
  PERSOON_REC f = found;
  f.SetFlag(PersoonFlag::OnlineMatching, true);
  // A result mark above zero makes the marker a link to the person's number, on a bright green
  // ground. The other searched person keeps mark 0 and gets a grey 0 without a link.
  f.OnlineResultMark = 4;
  ASSERT_TRUE(tree->Personen().WritePersoon(*tree->Personen().FindPersoonInLijst(f.Number), f, false));
  PERSOON_REC s = searched;
  s.SetFlag(PersoonFlag::OnlineMatching, true);
  ASSERT_TRUE(tree->Personen().WritePersoon(*tree->Personen().FindPersoonInLijst(s.Number), s, false));

  EXPECT_EQ(tree->Teksten().GetPersoonIconenHtml(none, true), u"");
  EXPECT_EQ(tree->Teksten().GetPersoonIconenHtml(f.Number, true),
            u"&nbsp;<FONT size=\"10\" bgcolor=\"#00CF00\" color=\"#000000\">&nbsp;<a href=\"" + IntToStr(f.Number) +
                u"\">4</a>&nbsp;</FONT>");
  nsOrvelinSettings::PreferencesMain.FontSize = 9;
  EXPECT_EQ(tree->Teksten().GetPersoonIconenHtml(s.Number, true),
            u"&nbsp;<FONT size=\"8\" bgcolor=\"#C0DCC0\" color=\"#999999\">&nbsp;0&nbsp;</FONT>");
  // The second argument asks for the marker; without it only the icons remain, and their
  // preferences are off here.
  EXPECT_EQ(tree->Teksten().GetPersoonIconenHtml(f.Number, false), u"");
  nsOrvelin::OnlineMatchingState = nsOrvelin::kMatchingNotInUse;
  EXPECT_EQ(tree->Teksten().GetPersoonIconenHtml(f.Number, true), u"");

  // The colour is answered even while matching is not in use, as set just above. An empty record
  // gives white without a leading "#"; a person never searched gets the same colour as one
  // searched without results.
  EXPECT_EQ(tree->Teksten().GetMatchMarkerKleur(PERSOON_REC()), u"FFFFFF");
  EXPECT_EQ(tree->Teksten().GetMatchMarkerKleur(Rec(f.Number)), u"#00CF00");
  EXPECT_EQ(tree->Teksten().GetMatchMarkerKleur(Rec(none)), u"#C0DCC0");
}

TEST_F(PersonTexts, ColourTagByKinshipClass) {
  PERSOON_REC p = Rec(Person(u"A", u"B"));
  struct Case {
    int64_t reference;
    const char16_t* tag;
  } cases[] = {{-1, u"<FONT color=\"#FF0000\">"},
               {-2, u"<FONT color=\"#00FF00\">"},
               {3, u"<FONT color=\"#0000FF\">"},
               {0, u"<FONT color=\"#000000\">"}};
  for (const Case& c : cases) {
    // The signed 64-bit number goes in as a low and a high half. For -2 these are 0xFFFFFFFE and
    // 0xFFFFFFFF; the high half must carry the sign, or the number would read as a large positive
    // one and so as another class.
    p.SetReferentieNummer(static_cast<uint32_t>(c.reference), static_cast<uint32_t>(c.reference >> 32));
    EXPECT_EQ(tree->Teksten().GetPersoonKleurHtml(p), UnicodeString(c.tag)) << c.reference;
  }
  // Its own colour only outside the reference person's kin.
  p.SetFlag(PersoonFlag::OwnColour, true);
  p.Colour = 0x00332211;
  EXPECT_EQ(tree->Teksten().GetPersoonKleurHtml(p), u"<FONT color=\"#112233\">");
  // The number -2 again, in its two halves: the ancestor colour now wins although the own-colour
  // flag is still set.
  p.SetReferentieNummer(static_cast<uint32_t>(-2), 0xFFFFFFFFu);
  EXPECT_EQ(tree->Teksten().GetPersoonKleurHtml(p), u"<FONT color=\"#00FF00\">");
}

TEST_F(PersonTexts, WitnessedEvents) {
  const uint32_t principal = Person(u"Piet", u"Hoofd");
  GEBOORTE birth(principal);
  birth.RegistrationDate = Date(3, 4, 1900);
  ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
  const uint32_t partner = Person(u"Marie", u"Partner");
  const uint32_t relation = Relation(principal, partner, HuwelijkType::Huwelijk, Date(7, 8, 1925));
  HUWELIJK h;
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(relation, h));
  // Relation stores only a start and an end date, so the church date is added to the record read
  // back. It differs from the start date to show which of the two a sub-kind picks.
  h.ChurchDate = Date(9, 8, 1925);
  ASSERT_TRUE(tree->Relaties().SaveHuwelijk(h));

  const PERSOON_REC p = Rec(principal);
  const UnicodeString name = tree->Teksten().GetPersoonKleurHtml(p) + u"Piet Hoofd</FONT>";
  const UnicodeString partnerPart =
      u" en " + tree->Teksten().GetPersoonKleurHtml(Rec(partner)) + u"Marie Partner</FONT>";
  auto html = [](uint32_t date) { return u", " + PackedDate::FormatHtml(PackedDate(date)); };
  // The sub-kind chooses the date within an event: for a marriage 0 takes the start date and 1 the
  // church date. Without a date the text ends after the names and the date is 0. An unknown
  // relation id also drops the partner's name.
  struct Case {
    int16_t kind;
    int32_t sub;
    uint32_t relation;
    UnicodeString text;
    uint32_t date;
  } cases[] = {
      {RelatieType::AlsGetuigeGeboorte, 0, 0, name + html(birth.RegistrationDate), birth.RegistrationDate},
      {RelatieType::AlsGetuigeGeboorte, 1, 0, name, 0},  // no baptism date
      {RelatieType::AlsGetuigeGeboorte, 2, 0, name, 0},
      {RelatieType::AlsGetuigeOverlijden, 0, 0, name, 0},
      {RelatieType::AlsGetuigeHuwelijk, 0, relation, name + partnerPart + html(Date(7, 8, 1925)), Date(7, 8, 1925)},
      {RelatieType::AlsGetuigeHuwelijk, 1, relation, name + partnerPart + html(Date(9, 8, 1925)), Date(9, 8, 1925)},
      {RelatieType::AlsGetuigeRegistratie, 2, relation, name + partnerPart + html(Date(7, 8, 1925)),
       Date(7, 8, 1925)},
      {RelatieType::AlsGetuigeHuwelijk, 0, relation + 99, name, 0},  // no longer among the partners
      {RelatieType::AlsGetuigeDoop, 0, 0, name, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tree->Teksten().GetGetuigeGebeurtenisTekst(p, c.kind, c.sub, c.relation), c.text)
        << c.kind << "/" << c.sub;
    EXPECT_EQ(tree->Teksten().GetGetuigeGebeurtenisDatum(p, c.kind, c.sub, c.relation), c.date)
        << c.kind << "/" << c.sub;
  }
  EXPECT_EQ(tree->Teksten().GetGetuigeGebeurtenisTekst(PERSOON_REC(), RelatieType::AlsGetuigeGeboorte, 0, 0),
            u"Onbekend");
  EXPECT_EQ(tree->Teksten().GetGetuigeGebeurtenisDatum(PERSOON_REC(), RelatieType::AlsGetuigeGeboorte, 0, 0), 0u);
}

// Names from the value lists (often imported) never add markup of their own to the HTML.
TEST_F(PersonTexts, HostileNamesAreEscaped) {
  // Names with tags, a lone quote and text that already looks escaped. The last kind must be
  // escaped once more, so that the reader sees exactly the characters that were stored.
  const char16_t* hostile[] = {u"<a href=\"file:///etc\">klik</a>", u"<b>vet", u"Jan\" onclick=\"x", u"AT&amp;T",
                               u"&lt;i&gt;", u"<IMG src=\"idx:15\">"};
  const uint32_t other = Person(u"Ander", u"Gewoon");
  for (const char16_t* name : hostile) {
    const uint32_t principal = Person(name, name);
    const uint32_t relation = Relation(principal, other, HuwelijkType::Huwelijk, 0);
    const uint32_t partner = Person(name, u"P");
    // The same person gains two more partners in each round, so the relation id passed below has
    // to pick the right one among them.
    const uint32_t second = Relation(other, partner, HuwelijkType::Huwelijk, 0);
    const UnicodeString escaped = HtmlEscape(name);

    const UnicodeString own =
        tree->Teksten().GetGetuigeGebeurtenisTekst(Rec(principal), RelatieType::AlsGetuigeHuwelijk, 0, relation);
    // First name and surname are each escaped, while the colour tags around them stay real markup.
    // The relation has no start date, so nothing follows the partner's name.
    EXPECT_EQ(own, tree->Teksten().GetPersoonKleurHtml(Rec(principal)) + escaped + u" " + escaped + u"</FONT> en " +
                       tree->Teksten().GetPersoonKleurHtml(Rec(other)) + u"Ander Gewoon</FONT>");
    // Seen from the other side, the odd name is now the partner's, which checks the part after "
    // en " as well.
    const UnicodeString viaPartner =
        tree->Teksten().GetGetuigeGebeurtenisTekst(Rec(other), RelatieType::AlsGetuigeHuwelijk, 0, second);
    EXPECT_NE(viaPartner.Pos(escaped + u" P</FONT>"), 0) << viaPartner.ToUtf8();
    for (const UnicodeString& text : {own, viaPartner}) {
      // Pos answers 0 when nothing is found. This check does not lean on HtmlEscape, from which
      // the expected texts above are built: the raw name may not occur anywhere.
      EXPECT_EQ(text.Pos(name), 0) << text.ToUtf8();
    }
  }
}

}  // namespace
