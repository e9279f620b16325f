// The check run: the person pass with the duplicate test of neighbours, the three database passes,
// the sort order put back, and a cancel.
#include "checks/CheckRun.h"

#include "checks/ControlePersonen.h"
#include "platform/runtime/Format.h"

#include "tests/checks/CheckFixture.h"
#include "tests/core/LogCapture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace checktest {
namespace {

class CheckRunTest : public PersonCheckTest {
 protected:
  // The keys are set after the base set-up and put the list in name order. Tests that depend on
  // another order set their own keys.
  void SetUp() override {
    PersonCheckTest::SetUp();
    persontest::SetSortKeys({2, 3});
  }
  // A complete run that is never cancelled, as the flag stays true throughout. Only the settings
  // that the test has switched on contribute rows.
  std::vector<CONTROLE_REGEL> Run(const CheckRun::Step& stap = nullptr) {
    CheckRun run(*tree, stap);
    const bool bezig = true;
    run.Run(bezig);
    return run.TakeRows();
  }
  // Expected texts are built with the tree's own description, so these tests do not depend on how
  // a person is written out.
  std::string Desc(uint32_t n) {
    return tree->Teksten().GetPersoonTekst(tree->Personen().GetPersoonRec(n), false).ToUtf8();
  }
  int Ouders(uint32_t n) { return CheckRun::ControleerOuders(*tree, n, RelatieSoort::Biologisch); }
};

TEST_F(CheckRunTest, ParentLinksAgainstTheParentsRelation) {
  const uint32_t father = Add();
  const uint32_t mother = Woman();
  const uint32_t other = Woman();
  const uint32_t relation = Relation(father, mother);

  // No parents, or a single one, leaves nothing to compare, so both must count as agreeing.
  const uint32_t none = Add();
  const uint32_t one = Add();
  Child(father, one, RelatieSoort::Biologisch, relation);
  const uint32_t sound = Add();
  Child(father, sound, RelatieSoort::Biologisch, relation);
  Child(mother, sound, RelatieSoort::Biologisch, relation);
  const uint32_t codes = Add();
  Child(father, codes, RelatieSoort::Biologisch, relation);
  // The mother's link carries another code than the father's, which is reported before it matters
  // whether any relation has that code.
  Child(mother, codes, RelatieSoort::Biologisch, relation + 7);
  // Equal codes, but the relation of that code is with another partner.
  const uint32_t noRelation = Add();
  Child(father, noRelation, RelatieSoort::Biologisch, relation);
  Child(other, noRelation, RelatieSoort::Biologisch, relation);
  const uint32_t three = Add();
  for (uint32_t parent : {father, mother, other}) Child(parent, three, RelatieSoort::Biologisch, relation);
  // An adoptive parent beside the two biological ones counts for nothing.
  const uint32_t adopted = Add();
  Child(father, adopted, RelatieSoort::Biologisch, relation);
  Child(mother, adopted, RelatieSoort::Biologisch, relation);
  Child(other, adopted, RelatieSoort::Adoptie, relation);

  EXPECT_EQ(Ouders(none), CheckRun::ParentsAgree);
  EXPECT_EQ(Ouders(one), CheckRun::ParentsAgree);
  EXPECT_EQ(Ouders(sound), CheckRun::ParentsAgree);
  EXPECT_EQ(Ouders(adopted), CheckRun::ParentsAgree);
  EXPECT_EQ(Ouders(codes), CheckRun::ParentsCodesDiffer);
  EXPECT_EQ(Ouders(noRelation), CheckRun::ParentsWithoutRelation);
  EXPECT_EQ(Ouders(three), CheckRun::ParentsTooMany);
  // The literal numbers pin which text belongs to which result code. Zero, the sound case, and an
  // unknown code both give an empty text.
  EXPECT_EQ(CheckRun::OudersFoutTekst(1).ToUtf8(), "Relatiecodes met ouders inconsistent");
  EXPECT_EQ(CheckRun::OudersFoutTekst(2).ToUtf8(), "Relatiecode tussen de ouders inconsistent");
  EXPECT_EQ(CheckRun::OudersFoutTekst(3).ToUtf8(), "Te veel biologische ouders");
  EXPECT_TRUE(CheckRun::OudersFoutTekst(0).IsEmpty());
  EXPECT_TRUE(CheckRun::OudersFoutTekst(9).IsEmpty());

  // The pass rows lead to the person (its number) and carry its description.
  nsProgrammaSettings::Check.Database = true;
  CheckRun run(*tree);
  const bool bezig = true;
  // Called on its own, so that the rows can only come from this pass.
  run.ParentsPass(bezig);
  std::map<uint32_t, std::string> rows;
  for (const CONTROLE_REGEL& r : run.Rows()) {
    // The finding concerns one person, so the second number stays zero.
    EXPECT_EQ(r.Persoon2, 0u);
    rows[r.Persoon1] = r.Tekst.ToUtf8();
  }
  // The children with no, one, two or adoptive parents must be absent, so the whole map is
  // compared and not just the three faulty entries.
  EXPECT_EQ(rows, (std::map<uint32_t, std::string>{
                      {codes, Desc(codes) + "\r\nRelatiecodes met ouders inconsistent"},
                      {noRelation, Desc(noRelation) + "\r\nRelatiecode tussen de ouders inconsistent"},
                      {three, Desc(three) + "\r\nTe veel biologische ouders"},
                  }));
}

TEST_F(CheckRunTest, ARelationCodeOfTwoCouplesGivesFourRows) {
  const uint32_t a = Add();
  const uint32_t b = Woman();
  const uint32_t c = Add();
  const uint32_t d = Woman();
  const uint32_t relation = Relation(a, b);  // stored from both sides: no finding
  CheckRun sound(*tree);
  const bool bezig = true;
  sound.RelationCodePass(bezig);
  EXPECT_FALSE(sound.Found());

  // Now two couples share the code. Each partner link is stored from both sides, so two couples
  // make four links and four rows.
  ASSERT_TRUE(Link(c, d, RelatieType::Partner, relation));
  // A partner link without a relation record shares no code with another.
  ASSERT_TRUE(Link(a, d, RelatieType::Partner, 0));
  ASSERT_TRUE(Link(b, c, RelatieType::Partner, 0));
  CheckRun run(*tree);
  {
    // While a capture is alive the logging is verbose, which also adds the code in brackets to the
    // row text. The block ends the capture before the rows are examined.
    LogCapture log;
    run.RelationCodePass(bezig);
    int logged = 0;
    // Pos counts from 1 and gives 0 when the text is absent.
    for (const UnicodeString& line : log.Lines()) logged += line.Pos(u"relatiecode niet uniek") > 0;
    EXPECT_EQ(logged, 4);
  }
  const auto& rows = run.Rows();
  ASSERT_EQ(rows.size(), 4u);
  const std::string tail = "\r\nRelatiecode niet uniek (" + std::to_string(relation) + ")";  // verbose logging on
  std::multiset<std::pair<uint32_t, uint32_t>> couples;
  for (const CONTROLE_REGEL& r : rows) {
    couples.insert({r.Persoon1, r.Persoon2});
    EXPECT_EQ(r.Tekst.ToUtf8(), Desc(r.Persoon1) + "\r\n" + Desc(r.Persoon2) + tail);
  }
  // A couple appears once from each side, but which partner comes first is left open, so both
  // orders are added up.
  EXPECT_EQ(couples.count({a, b}) + couples.count({b, a}), 2u);
  EXPECT_EQ(couples.count({c, d}) + couples.count({d, c}), 2u);
}

TEST_F(CheckRunTest, AnUnknownPartnerIsNamedByItsNumber) {
  const uint32_t a = Add();
  const uint32_t b = Woman();
  const uint32_t c = Add();
  const uint32_t relation = Relation(a, b);
  // No person has number 999, so the row cannot describe the partner and gives the number instead.
  // The link shares its code with a and b, which is what makes the pass report it at all.
  ASSERT_TRUE(Link(c, 999, RelatieType::Partner, relation));
  CheckRun run(*tree);
  const bool bezig = true;
  run.RelationCodePass(bezig);
  // The couple a and b gives rows too; one row with the expected text is enough. No capture is
  // active, so the text has no code in brackets.
  bool named = false;
  for (const CONTROLE_REGEL& r : run.Rows())
    named |= r.Tekst.ToUtf8() == Desc(c) + "\r\nPersoon onbekend 999\r\nRelatiecode niet uniek";
  EXPECT_TRUE(named);
}

TEST_F(CheckRunTest, PersonsWithOneInternalNumberAreReportedTogether) {
  PERSOON_REC first = tree->Personen().GetPersoonRec(Add());
  // A copy has the same internal number; only the record number is changed. The twin is handed
  // straight to the pass and never added to the tree.
  PERSOON_REC twin = first;
  twin.RecordNr = first.RecordNr + 5;
  const PERSOON_REC other = tree->Personen().GetPersoonRec(Add(nullptr, u"Piet"));
  CheckRun run(*tree);
  // The person with a number of his own stands first and must not lead to a row.
  run.InternalNumbers({&other, &first, &twin});
  ASSERT_EQ(run.Rows().size(), 1u);
  const CONTROLE_REGEL& row = run.Rows()[0];
  EXPECT_EQ(row.Persoon1, first.Number);
  EXPECT_EQ(row.Persoon2, first.Number);
  const std::string m = std::to_string(first.Number);
  // Both descriptions are identical, because they are looked up by the number that the two records
  // share.
  EXPECT_EQ(row.Tekst.ToUtf8(), Desc(first.Number) + "\r\n" + Desc(first.Number) + "\r\nIntern nummer niet uniek: " + m);
  {
    // Verbose logging adds the record numbers to the text, the later record of the pair first.
    LogCapture verbose;
    CheckRun withRecords(*tree);
    withRecords.InternalNumbers({&first, &twin});
    EXPECT_NE(withRecords.Rows()[0].Tekst.ToUtf8().find(". Records# " + std::to_string(twin.RecordNr) + " en " +
                                                           std::to_string(first.RecordNr)),
              std::string::npos);
  }
}

TEST_F(CheckRunTest, DuplicatesAreNeighboursInNameOrderAndTheUsersOrderComesBack) {
  nsProgrammaSettings::Check.Double = true;
  // By number the two Jans are separated by Kees, so they only become neighbours if the run sorts
  // by name itself.
  persontest::SetSortKeys({16});  // the user's order: by number
  const uint32_t jan = Add(nullptr, u"Jan");
  const uint32_t kees = Add(nullptr, u"Kees");
  const uint32_t jan2 = Add(nullptr, u"Jan");
  // Adds a fourth person, the witness, who ends up last in number order. The check below fixes the
  // first three places and the length of the list.
  Anchor(kees);
  tree->Personen().SortPersonenLijst();
  const std::vector<uint32_t> before = View();
  ASSERT_EQ(before, (std::vector<uint32_t>{jan, kees, jan2, before[3]}));
  // A copy, since the run changes the sort columns while it works and has to put them back.
  const auto saved = nsProgrammaSettings::PersonsList.ColumnSort;

  const std::vector<CONTROLE_REGEL> rows = Run();
  ASSERT_EQ(rows.size(), 1u);
  // Either Jan may come first in the row, so the pair is compared without regard to order.
  EXPECT_EQ(std::minmax(rows[0].Persoon1, rows[0].Persoon2), std::minmax(jan, jan2));
  EXPECT_EQ(rows[0].Tekst.ToUtf8(), Desc(rows[0].Persoon1) + "\r\n" + Desc(rows[0].Persoon2) +
                                        "\r\nPersonen mogelijk gelijk.");
  // Both the list itself and the sort setting must be back; restoring the setting alone would
  // leave the user looking at the name order.
  EXPECT_EQ(View(), before);
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ColumnSort, saved);
}

TEST_F(CheckRunTest, PersonRowsFollowTheViewAndACancelStopsThePasses) {
  nsProgrammaSettings::Check.Gender = true;
  nsProgrammaSettings::Check.Database = true;
  // First in name order, before their witnesses.
  const auto unknownSex = [this](PERSOON_REC& p) {
    p.Sex = Geslacht::Onbekend;
    p.FirstNames = Text(orvfVoornaam, u"Aad");
  };
  const uint32_t a = Subject(unknownSex);
  const uint32_t b = Subject(unknownSex);
  const uint32_t hidden = Subject(unknownSex);
  // Takes one of the three out of the view. He has the same fault, so a run over the whole tree
  // instead of the view would show up as a third person.
  tree->Personen().FilterPersonenLijst({hidden}, {});
  CheckRun counted(*tree);
  // Two steps for each visible person and one for each stored link.
  EXPECT_EQ(counted.StepCount(), View().size() * 2 + tree->Relaties().Links().Count());

  int steps = 0;
  std::vector<CONTROLE_REGEL> rows = Run([&] { ++steps; });
  std::set<uint32_t> persons;
  for (const CONTROLE_REGEL& r : rows) persons.insert(r.Persoon1);
  EXPECT_EQ(persons, (std::set<uint32_t>{a, b}));
  // A row of the person pass keeps the line end after its last finding, unlike the rows of the
  // database passes.
  EXPECT_EQ(rows[0].Tekst.ToUtf8(), Desc(rows[0].Persoon1) + "\r\nGeslacht niet bekend\r\n");
  // The internal-number pass steps on past the counted maximum.
  EXPECT_EQ(steps, static_cast<int>(counted.StepCount() + View().size() - 1));

  // Cleared during the first step: nothing more of any pass, so the bar stands still at once.
  bool bezig = true;
  int stepsAfterCancel = 0;
  // The callback clears the very flag that Run receives by reference, so the run sees the cancel
  // while it is under way. `bezig` must therefore outlive the run.
  CheckRun run(*tree, [&] {
    bezig = false;
    ++stepsAfterCancel;
  });
  run.Run(bezig);
  // The person in hand when the cancel came still gives his row; the next one is not started.
  ASSERT_EQ(run.Rows().size(), 1u);
  EXPECT_EQ(run.Rows()[0].Persoon1, View()[0]);
  EXPECT_EQ(stepsAfterCancel, 1);
}

TEST_F(CheckRunTest, MarkingDuringTheRunChecksEveryPersonOnce) {
  nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
  // With marking on, the check changes the persons it reads: whoever is over the age limit gets
  // the Deceased flag.
  c.Age = c.Mark = true;
  c.AgeLimit = 100;
  std::vector<uint32_t> old;
  for (const char16_t* name : {u"Adam", u"Bart", u"Cor"}) {
    // Born in 1900 and without a death date, so 124 years old against a limit of 100. The
    // witnesses died in 1970 and give no finding.
    old.push_back(Add([](PERSOON_REC& p) { p.DeathDate = 0; p.BirthDate = Date(1, 1, 1900); }, name));
    Anchor(old.back());
  }
  const std::vector<CONTROLE_REGEL> rows = Run();
  // A multiset, so a person who is checked a second time after being marked would be noticed.
  std::multiset<uint32_t> persons;
  for (const CONTROLE_REGEL& r : rows) persons.insert(r.Persoon1);
  EXPECT_EQ(persons, std::multiset<uint32_t>(old.begin(), old.end()));
  for (uint32_t n : old) EXPECT_TRUE(tree->Personen().FindPersoonInLijst(n)->GetFlag(PersoonFlag::Deceased));
  // The flags set by the first run settle the matter: a second run no longer finds anyone over the
  // limit.
  EXPECT_TRUE(Run().empty());
}

// A list long enough for the person pass to check it on several threads gives the rows that the
// checker gives person by person on the calling thread, in the list's order.
TEST_F(CheckRunTest, ThePersonPassOnThreadsGivesTheRowsInTheListsOrder) {
  AllChecks();
  nsProgrammaSettings::Check.Double = true;
  // Has to follow AllChecks, which switches the database passes on. The expected rows below cover
  // only the person and duplicate checks.
  nsProgrammaSettings::Check.Database = false;
  const char16_t* firstNames[] = {u"Aad", u"Bep", u"Cor", u"Dirk", u"Els"};
  for (int i = 0; i < 9000; ++i) {
    Add([&](PERSOON_REC& p) {
      p.Sex = static_cast<uint8_t>(i % 3);
      // Living persons and dead ones, and twins in name order.
      p.BirthDate = i % 4 == 0 ? Date(1, 1, 2000) : Date(1 + i % 28, 1, 1850 + i % 90);
      p.DeathDate = i % 4 == 0 ? 0 : Date(1, 1, 1840 + i % 120);
    }, firstNames[i % 5]);
  }
  std::vector<std::pair<uint32_t, std::string>> expected;
  ControlePersonen controle(tree.get());
  // The reference walks the list in this order, and the rows can only match if the run sorts the
  // same way for its duplicate test.
  persontest::SetSortKeys({2, 3, 5, 6});
  tree->Personen().SortPersonenLijst();
  const std::vector<uint32_t> view = View();
  for (size_t i = 0; i < view.size(); ++i) {
    const UnicodeString tekst = controle.ControleerPersoon(view[i]);
    if (!tekst.IsEmpty()) expected.emplace_back(view[i], tekst.ToUtf8());
    // The last person has no neighbour to be compared with.
    if (i + 1 == view.size()) continue;
    // A person's own findings come first, then the duplicate row with the next in the list, under
    // the number of the first of the two.
    const UnicodeString dubbel = controle.ControleerDubbel(view[i], view[i + 1]);
    if (!dubbel.IsEmpty()) expected.emplace_back(view[i], dubbel.ToUtf8());
  }
  // Back to the shorter keys, so that the run starts from a user's order and has to do its own
  // sorting.
  persontest::SetSortKeys({2, 3});
  std::vector<std::pair<uint32_t, std::string>> rows;
  for (const CONTROLE_REGEL& r : Run()) rows.emplace_back(r.Persoon1, r.Tekst.ToUtf8());
  // Guards against a comparison of two nearly empty lists, which would prove nothing about the
  // order.
  ASSERT_GT(expected.size(), 1000u);
  EXPECT_EQ(rows, expected);
}

// The parents pass on several threads: its rows and log lines in the list's order, as the check of
// each person on the calling thread gives them.
TEST_F(CheckRunTest, TheParentsPassOnThreadsGivesRowsAndLogLinesInTheListsOrder) {
  // Children spread over the whole list in name order, between persons without parents; every
  // link is an edit of its own, so the families are few.
  const auto name = [](int k, const char16_t* suffix) { return Format(u"P%04d", k) + suffix; };
  for (int k = 0; k < 4500; ++k) Add(nullptr, name(k, u"").c_str());
  for (int gezin = 0; gezin < 12; ++gezin) {
    const uint32_t father = Add();
    const uint32_t mother = Woman();
    const uint32_t relation = Relation(father, mother);
    for (int i = 0; i < 4; ++i) {
      // A child every 90 names: the last is (11 * 4 + 3) * 90 = 4230, still inside the 4500
      // others.
      const uint32_t child = Add(nullptr, name((gezin * 4 + i) * 90, u"a").c_str());
      // The fourth child of each family gets no parent links and must not be reported.
      if (i == 3) continue;
      Child(father, child, RelatieSoort::Biologisch, relation);
      // The mother's code is off by one when family and child number add up to an even number: two
      // children in each even family, one in each odd one, 18 findings over the 12 families.
      Child(mother, child, RelatieSoort::Biologisch, (gezin + i) % 2 == 0 ? relation + 1 : relation);
    }
  }
  std::vector<std::pair<uint32_t, std::string>> expected;
  for (uint32_t p : View()) {
    // The same check as in the pass, one person at a time on this thread, which makes it the
    // reference for both rows and log.
    const int fout = Ouders(p);
    if (fout == CheckRun::ParentsAgree) continue;
    expected.emplace_back(p, Desc(p) + "\r\n" + CheckRun::OudersFoutTekst(fout).ToUtf8());
  }
  ASSERT_GT(expected.size(), 10u);

  // Must exist before the pass starts, or its log lines would be missed.
  const LogCapture log;
  CheckRun run(*tree);
  const bool bezig = true;
  run.ParentsPass(bezig);
  std::vector<std::pair<uint32_t, std::string>> rows;
  for (const CONTROLE_REGEL& r : run.Rows()) rows.emplace_back(r.Persoon1, r.Tekst.ToUtf8());
  EXPECT_EQ(rows, expected);
  std::vector<std::string> lines;
  for (const UnicodeString& line : log.Lines()) {
    // Position 1 means that the line begins with these words, which keeps the other lines of a
    // finding and unrelated logging out.
    if (line.Pos(u"Controle persoon") == 1) lines.push_back(line.ToUtf8());
  }
  // The capture splits at every line end: a finding's first line names the person.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Compared place by place, so log lines written in the order in which the threads finish would
    // fail here even if none is missing.
    EXPECT_EQ(lines[i], "Controle persoon [" + std::to_string(expected[i].first) + "] " + Desc(expected[i].first));
  }
}

}  // namespace
}  // namespace checktest
