// The checker's result text, its options and the rules whose lines carry more than their text.
#include "tests/checks/CheckFixture.h"
#include "tests/support/TranslationScope.h"
#include "tree/StamboomTeksten.h"

namespace checktest {
namespace {

// Every date made here is 1 January, so a comparison between two of them turns on the year alone.
uint32_t Y(int year) { return Date(1, 1, year); }

// Gives a reference to the global check settings, so an assignment in a test changes what the next
// check does.
nsProgrammaSettings::CheckSettings& Options() { return nsProgrammaSettings::Check; }

// Check gives the whole text of a person, Lines the same text without the display line on top.
// That is why the later tests can compare findings without building the display line first.
TEST_F(PersonCheckTest, TheTextIsTheDisplayLineAndOneTranslatedLinePerFinding) {
  const uint32_t n = Add([](PERSOON_REC& p) { p.Sex = Geslacht::Onbekend; });
  EXPECT_TRUE(Check(n).IsEmpty()) << "no option on";
  Options().Gender = true;
  const UnicodeString display = tree->Teksten().GetPersoonTekst(Rec(n), false);
  EXPECT_EQ(Check(n), display + u"\r\nGeslacht niet bekend\r\n");

  // A link to a person that is gone is reported in Dutch whatever the language; the rule texts are
  // translated. The line of a person without relations is the last one and has no line end.
  Options().NoRelation = true;
  EXPECT_EQ(Lines(n), "Geslacht niet bekend\r\nGeen relatie met een ander persoon");
  // Nobody has number 9999. The link itself is stored, so the person now counts as having a
  // relation and the line about that goes away, while the missing partner gets a line of its own.
  ASSERT_TRUE(Link(n, 9999, RelatieType::Partner));
  // The second pair offers a translation for the opening words of the missing-partner line. The
  // expected text keeps the Dutch there and changes the sex line, so a lookup on that message
  // would make this test fail.
  testsupport::TranslationScope english({{u"Geslacht niet bekend", u"Sex unknown"},
                                         {u"Controle personen: partner", u"Check persons: partner"}});
  EXPECT_EQ(Lines(n),
            "Sex unknown\r\nControle personen: partner niet gevonden: voer bestandscontrole en -reparatie uit\r\n");
}

TEST_F(PersonCheckTest, APersonWithoutANameIsNamedByNumber) {
  Options().Gender = true;
  const uint32_t named = Add([](PERSOON_REC& p) { p.Sex = Geslacht::Onbekend; });
  // Zero in both name fields means no name, and the checker then puts "Persoon" and the number
  // straight before the display line. That line already starts with a comma, so number 7 would
  // give "Persoon 7,".
  const uint32_t nameless = Add([](PERSOON_REC& p) {
    p.Sex = Geslacht::Onbekend;
    p.FirstNames = 0;
    p.Surname = 0;
  });
  Child(nameless, named);
  const UnicodeString display = tree->Teksten().GetPersoonTekst(Rec(nameless), false);
  // Guards the expectation below: if the tree's text began with a name or a placeholder, the
  // number in front of it would no longer be needed.
  ASSERT_EQ(display.ToUtf8().substr(0, 1), ",") << "the tree's own text starts without a name";
  EXPECT_EQ(Check(nameless), u"Persoon " + IntToStr(static_cast<int64_t>(nameless)) + display +
                                 u"\r\nGeslacht niet bekend\r\n");
  // The prefix is for nameless persons; here the text starts at once with the first name that Add
  // fills in.
  EXPECT_EQ(Check(named).ToUtf8().substr(0, 3), "Jan");
}

TEST_F(PersonCheckTest, UnknownAndExcludedPersonsYieldNothing) {
  // With the checks switched on, an empty text can't come from missing options. AllChecks leaves
  // Excluded off, or the flagged person below would be reported.
  AllChecks();
  EXPECT_TRUE(Check(4242).IsEmpty());
  // Without a tree the checker gives an empty text and does not fail.
  EXPECT_TRUE(ControlePersonen(nullptr).ControleerPersoon(1).IsEmpty());
  const uint32_t n = Add([](PERSOON_REC& p) {
    p.Sex = Geslacht::Onbekend;
    p.SetFlag(PersoonFlag::ExcludedFromChecks, true);
  });
  EXPECT_TRUE(Check(n).IsEmpty());
  // Excluded brings flagged persons back into the check, so the same record that gave nothing now
  // gives findings.
  Options().Excluded = true;
  EXPECT_FALSE(Check(n).IsEmpty());
}

TEST_F(PersonCheckTest, AgeAboveTheLimitAndTheMarking) {
  Options().Age = true;
  const uint32_t old = Add([](PERSOON_REC& p) {
    p.BirthDate = Date(14, 6, 1923);
    p.DeathDate = 0;
  });
  // The ages expected below place today in 2024, not before 14 June: 1923 then gives 101 and 1
  // January 1904 gives 120. This birth, a year and a day after the first, gives at most 100, and
  // reaching the limit is not enough to be reported.
  const uint32_t hundred = Add([](PERSOON_REC& p) {
    p.BirthDate = Date(15, 6, 1924);
    p.DeathDate = 0;
  });
  // Without a birth date the age is counted from the baptism.
  const uint32_t baptised = Add([](PERSOON_REC& p) {
    p.BirthDate = 0;
    p.BaptismDate = Y(1904);
    p.DeathDate = 0;
  });
  // The flag is enough to count as dead; a missing death date does not matter then.
  const uint32_t deceased = Add([](PERSOON_REC& p) {
    p.DeathDate = 0;
    p.SetFlag(PersoonFlag::Deceased, true);
  });
  // A birth mistyped into the future is no age of 150 years: the date rule reports it.
  const uint32_t future = Add([](PERSOON_REC& p) {
    p.BirthDate = Y(2174);
    p.DeathDate = 0;
  });
  EXPECT_EQ(Lines(old), "Leeftijd 101 (niet gemarkeerd als overleden)\r\n");
  EXPECT_EQ(Lines(baptised), "Leeftijd 120 (niet gemarkeerd als overleden)\r\n");
  for (uint32_t n : {hundred, deceased, future}) EXPECT_TRUE(Check(n).IsEmpty()) << n;
  // A plain comparison would find 101 above -1 and report nearly everybody, so a negative limit
  // has to be handled as "off".
  Options().AgeLimit = -1;
  EXPECT_TRUE(Check(old).IsEmpty()) << "a negative limit never fires";

  Options().AgeLimit = 100;
  Options().Mark = true;
  // The check now also writes: it sets the flag while it builds the line. The next check of the
  // same person therefore finds somebody who is deceased and stays empty.
  EXPECT_EQ(Lines(old), "Leeftijd 101 (automatisch gemarkeerd als overleden)\r\n");
  EXPECT_TRUE(Rec(old).GetFlag(PersoonFlag::Deceased));
  EXPECT_TRUE(Check(old).IsEmpty());
  // Until here the flag could exist in memory alone; after reopening, the record comes from the
  // file.
  SaveAndReopen();
  EXPECT_TRUE(Rec(old).GetFlag(PersoonFlag::Deceased)) << "written to the file";
}

TEST_F(PersonCheckTest, QualifiersAndUndecidableComparisons) {
  // DateOrder is the switch of the date rules as a group and Person picks one kind of them. The
  // tests of date lines set both.
  Options().DateOrder = Options().Person = true;
  auto birthAgainstBaptism = [&](unsigned qualifier) {
    return Lines(Add([&](PERSOON_REC& p) {
      // The qualifier sits above the date, from bit 26 on, so the OR leaves day, month and year as
      // they are. Both dates are 1 May 1900 and the qualifier alone decides: "before" that day
      // fits a baptism on it, "after" does not.
      p.BirthDate = Date(1, 5, 1900) | (qualifier << 26);
      p.BaptismDate = Date(1, 5, 1900);
    }));
  };
  EXPECT_EQ(birthAgainstBaptism(PackedDate::Before), "");
  EXPECT_EQ(birthAgainstBaptism(PackedDate::After), "Datum geboorte na datum doop\r\n");

  // A year given as "?" cannot be ordered: that rule adds nothing, and the lines before it stay.
  const uint32_t n = Add([](PERSOON_REC& p) {
    p.BirthDate = Y(1980);
    p.BaptismDate = PackedDate(1, 1, PackedDate::kYearUnknown).GetValue();
  });
  EXPECT_EQ(Lines(n), "Datum geboorte na datum overlijden\r\n");

  // Birth after today: the baptism after today is not tried.
  const uint32_t future = Add([](PERSOON_REC& p) {
    p.BirthDate = Y(2030);
    p.BaptismDate = Y(2031);
    // The death date from Add lies before 2030 and could add a line of its own, so it is cleared.
    p.DeathDate = 0;
  });
  EXPECT_EQ(Lines(future), "Datum geboorte na vandaag\r\n");
}

// Years of birth and death of two children of one mother; 0 stands for an unknown date. The two
// flags tell whether each child's own check should report the other.
struct SiblingCase {
  int FirstBirth, FirstDeath, SecondBirth, SecondDeath;
  bool FirstReported, SecondReported;
};

TEST_F(PersonCheckTest, SiblingsWithTheSameFirstNameAliveTogether) {
  Options().DateOrder = Options().Person = true;
  // What counts is whether the elder is known to have lived past the younger's birth: 1880 is
  // after 1852, 1851 is not. The younger's own death date has no say, as the last two rows differ
  // in nothing else and give the same result.
  const SiblingCase cases[] = {
      {1850, 1851, 1852, 0, false, false},     // the first died before the second was born
      {1850, 0, 1852, 1900, false, false},     // the first one's death unknown: not certain
      {1850, 0, 1852, 0, false, false},        // two dates unknown
      {1850, 1880, 1852, 0, true, true},       // the first lived on after the second was born
      {1850, 1880, 1852, 1900, true, true},
  };
  for (const SiblingCase& c : cases) {
    // Each case has a mother of its own. Under a shared mother the children of earlier cases, who
    // have the same first name, would be siblings too and change the lines and numbers.
    const uint32_t mother = Woman(Y(1820), Y(1890));
    auto child = [&](int birth, int death) {
      const uint32_t n = Add([&](PERSOON_REC& p) {
        p.BirthDate = birth ? Y(birth) : 0;
        p.DeathDate = death ? Y(death) : 0;
      });
      Child(mother, n);
      return n;
    };
    const uint32_t first = child(c.FirstBirth, c.FirstDeath);
    const uint32_t second = child(c.SecondBirth, c.SecondDeath);
    // The number is the position of the other child, not of the one being checked: the first
    // reports 2 and the second reports 1.
    const std::string line = "Broer of zus met dezelfde voornaam tegelijkertijd in leven ";
    EXPECT_EQ(Lines(first), c.FirstReported ? line + "2\r\n" : "") << c.FirstBirth << "-" << c.FirstDeath;
    EXPECT_EQ(Lines(second), c.SecondReported ? line + "1\r\n" : "") << c.SecondBirth << "-" << c.SecondDeath;
  }
}

TEST_F(PersonCheckTest, PartnerLinesCarryTheirPosition) {
  Options().DateOrder = Options().Partner = true;
  const uint32_t n = Add();
  // The death date that Add gives lies before 1975, so the partner is born after this person died.
  Relation(n, Woman(Y(1975), Y(2000)));
  EXPECT_EQ(Lines(n), "Datum overlijden voor datum geboorte van partner\r\n") << "one partner: no number";

  // Partners are listed by their relation date; the link to a missing person comes last.
  Relation(n, Woman(Y(1976), Y(2000)), [](HUWELIJK& h) {
    // The church date of 1890 lies before the person's birth and before the wedding of 1960. This
    // partner therefore gives two lines about the relation, besides the one about her own birth in
    // 1976.
    h.StartDate = Y(1960);
    h.ChurchDate = Y(1890);
  });
  ASSERT_TRUE(Link(n, 9999, RelatieType::Partner, 77));
  // A missing partner still takes a position, here 3. Lines about the partner's birth end in the
  // number, lines about the relation have it in brackets.
  EXPECT_EQ(Lines(n),
            "Datum overlijden voor datum geboorte van partner 1\r\n"
            "Datum overlijden voor datum geboorte van partner 2\r\n"
            "Datum kerkelijk huwelijk voor datum geboorte (partner 2)\r\n"
            "Datum huwelijk na datum kerkelijk huwelijk (partner 2)\r\n"
            "Controle personen: partner 3 niet gevonden: voer bestandscontrole en -reparatie uit\r\n");

  // The sex alone still fetches the partners, and adds no date line.
  Options().Partner = false;
  Options().Gender = true;
  EXPECT_EQ(Lines(n), "Controle personen: partner 3 niet gevonden: voer bestandscontrole en -reparatie uit\r\n");
}

TEST_F(PersonCheckTest, RelationTextsFollowTheRelationKind) {
  Options().DateOrder = Options().Partner = true;
  // Every call makes a new person with one partner, so the cases can't add up and no position
  // number appears in the texts.
  auto lines = [&](uint16_t kind, const std::function<void(HUWELIJK&)>& dates) {
    const uint32_t n = Add();
    Relation(n, Woman(), [&](HUWELIJK& h) {
      h.RelationType = kind;
      dates(h);
    });
    return Lines(n);
  };
  // 1899 is before the birth date that Add fills in. The same date gives another text per kind of
  // relation, and for Overig none, so a kind without a text for a date skips the rule.
  auto church = [](HUWELIJK& h) { h.ChurchDate = Y(1899); };
  EXPECT_EQ(lines(HuwelijkType::Huwelijk, church), "Datum kerkelijk huwelijk voor datum geboorte\r\n");
  EXPECT_EQ(lines(HuwelijkType::Samenwonen, church), "Datum samenlevingscontract voor datum geboorte\r\n");
  EXPECT_EQ(lines(HuwelijkType::Overig, church), "");
  // The notice of 1930 comes after the start of 1925. Only marriage and registered partnership
  // have a notice to compare; for the four kinds in the loop the same dates give nothing.
  auto notice = [](HUWELIJK& h) {
    h.BannsDate = Y(1930);
    h.StartDate = Y(1925);
  };
  EXPECT_EQ(lines(HuwelijkType::Huwelijk, notice), "Datum ondertrouw na datum burgerlijk huwelijk\r\n");
  EXPECT_EQ(lines(HuwelijkType::Geregistreerd, notice),
            "Datum aangifte geregistreerd partnerschap na datum registratie partnerschap\r\n");
  for (uint16_t kind : {HuwelijkType::Samenwonen, HuwelijkType::Overig, HuwelijkType::GeenRelatie, HuwelijkType::Onbekend}) {
    EXPECT_EQ(lines(kind, notice), "") << kind;
  }
  // Four equal dates, all before the birth, show which of them a kind looks at: none for
  // GeenRelatie, start and end for Onbekend. Being equal, they give no line about their mutual
  // order.
  auto everything = [](HUWELIJK& h) {
    h.BannsDate = h.StartDate = h.ChurchDate = h.DivorceDate = Y(1899);
  };
  EXPECT_EQ(lines(HuwelijkType::GeenRelatie, everything), "");
  EXPECT_EQ(lines(HuwelijkType::Onbekend, everything),
            "Datum begin onbekende relatie voor datum geboorte\r\n"
            "Datum einde onbekende relatie voor datum geboorte\r\n");
}

TEST_F(PersonCheckTest, ChildParentAndFactLinesEndInTheirPosition) {
  // The lines come in a fixed order of children, parents and facts, whatever order the options are
  // set in.
  Options().DateOrder = Options().Child = Options().Parent = Options().Fact = true;
  const uint32_t n = Add();
  Child(n, Add([](PERSOON_REC& c) { c.BirthDate = Y(1925); }, u"Kees"));
  // Klaas is born after the parent's death, Kees is not. Kees has no line but still counts, so the
  // line says 2.
  Child(n, Add([](PERSOON_REC& c) { c.BirthDate = Y(1971); }, u"Klaas"));
  ASSERT_TRUE(Link(n, 9999, RelatieType::Ouder));
  // The fact begins in 1930 and ends in 1925, which is the wrong way round.
  Fact(n, Y(1930), Y(1925));
  EXPECT_EQ(Lines(n),
            "Datum overlijden voor datum geboorte van kind 2\r\n"
            "Controle personen: ouder 1 niet gevonden: voer bestandscontrole en -reparatie uit\r\n"
            "Datum begin feit 1 na datum eind feit\r\n");
}

// ---- The duplicate test ----

class DuplicateTest : public PersonCheckTest {
 protected:
  // The base goes first, because Add works on the fixture's tree. Each twin is later linked to
  // this one father.
  void SetUp() override {
    PersonCheckTest::SetUp();
    father = Add([](PERSOON_REC& p) { p.BirthDate = Y(1870); }, u"Piet");
  }
  // Makes a person with the name, sex and birth date from Add, no death date and the shared
  // father. The change is applied last, so two twins differ in just what it sets.
  uint32_t Twin(const std::function<void(PERSOON_REC&)>& change = nullptr) {
    const uint32_t n = Add([&](PERSOON_REC& p) {
      p.DeathDate = 0;
      if (change) change(p);
    });
    Child(father, n);
    return n;
  }
  // Turns the duplicate text into yes or no, and checks the wording on the way: person a, then b,
  // then the verdict. A wrong wording fails the test but still returns true, so the caller's own
  // expectation is judged separately.
  bool Same(uint32_t a, uint32_t b) {
    const UnicodeString text = ControlePersonen(tree.get()).ControleerDubbel(a, b);
    if (text.IsEmpty()) return false;
    EXPECT_EQ(text, tree->Teksten().GetPersoonTekst(Rec(a), false) + u"\r\n" +
                        tree->Teksten().GetPersoonTekst(Rec(b), false) + u"\r\nPersonen mogelijk gelijk.");
    return true;
  }
  uint32_t father = 0;
};

TEST_F(DuplicateTest, NamesSexDatesAndParentsMustAgree) {
  const uint32_t a = Twin();
  EXPECT_TRUE(Same(a, Twin()));
  // The day is the same, but a date with a qualifier is not equal to one without. A missing date,
  // in the next line, does agree with any date.
  EXPECT_FALSE(Same(a, Twin([](PERSOON_REC& p) { p.BirthDate |= PackedDate::About << 26; })));
  EXPECT_TRUE(Same(a, Twin([](PERSOON_REC& p) { p.BirthDate = 0; })));
  EXPECT_FALSE(Same(a, Twin([](PERSOON_REC& p) { p.Sex = Geslacht::Vrouw; })));
  EXPECT_FALSE(Same(a, Twin([&](PERSOON_REC& p) { p.FirstNames = Text(orvfVoornaam, u"Kees"); })));
  EXPECT_TRUE(Same(a, Twin([](PERSOON_REC& p) { p.DeathDate = Y(1950); }))) << "one death date only";
  // A father known on one side only passes; another father does not.
  const uint32_t orphan = Add([](PERSOON_REC& p) { p.DeathDate = 0; });
  EXPECT_TRUE(Same(a, orphan));
  const uint32_t other = Add([](PERSOON_REC& p) { p.DeathDate = 0; });
  // Same first name, sex and dates as a, but with Henk as father, so the father alone makes the
  // difference.
  Child(Add(nullptr, u"Henk"), other);
  EXPECT_FALSE(Same(a, other));
  // A person is not reported as a duplicate of himself, nor of a number that does not exist.
  EXPECT_FALSE(Same(a, a));
  EXPECT_FALSE(Same(a, 4242));
}

TEST_F(DuplicateTest, LinkListsAgreeAsTheTestWalksThem) {
  const uint32_t a = Twin();
  const uint32_t b = Twin();
  // Without partners against one with a partner: only in that order.
  Relation(b, Woman());
  EXPECT_TRUE(Same(a, b));
  // The order of the arguments matters: an empty partner list agrees when it belongs to the first
  // person, not when it belongs to the second.
  EXPECT_FALSE(Same(b, a));
  // Different partners.
  Relation(a, Woman());
  EXPECT_FALSE(Same(a, b));

  const uint32_t c = Twin();
  const uint32_t d = Twin();
  const uint32_t first = Add([](PERSOON_REC& p) { p.BirthDate = Y(1925); }, u"Kees");
  const uint32_t second = Add([](PERSOON_REC& p) { p.BirthDate = Y(1927); }, u"Klaas");
  const uint32_t stranger = Add([](PERSOON_REC& p) { p.BirthDate = Y(1926); }, u"Anna");
  // One shared child is enough and need not stand at the same place: c has Kees and Klaas, d has
  // Klaas and Jo.
  Child(c, first);
  Child(c, second);
  Child(d, second);
  Child(d, Add([](PERSOON_REC& p) { p.BirthDate = Y(1930); }, u"Jo"));
  EXPECT_TRUE(Same(c, d)) << "d's first child is c's second";
  const uint32_t e = Twin();
  Child(e, stranger);
  Child(e, Add([](PERSOON_REC& p) { p.BirthDate = Y(1931); }, u"Jo"));
  // No child of e is a child of c, so the lists disagree although both persons have two children.
  EXPECT_FALSE(Same(c, e));
}

TEST_F(DuplicateTest, ExcludedPersonsAreNeverReported) {
  const uint32_t a = Twin();
  const uint32_t b = Twin([](PERSOON_REC& p) { p.SetFlag(PersoonFlag::ExcludedFromChecks, true); });
  // One excluded person of the two is enough to drop the pair, in either order, until the option
  // lets excluded persons in.
  EXPECT_FALSE(Same(a, b));
  EXPECT_FALSE(Same(b, a));
  Options().Excluded = true;
  EXPECT_TRUE(Same(a, b));
}

}  // namespace
}  // namespace checktest
