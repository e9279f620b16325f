// Every rule of the plausibility checker, each on a fixture made to break it, with every rule group
// switched on: the rule fires, and nothing else does (but for the few rules that cannot be broken
// alone, whose companions are named). A sound family yields nothing at all.
#include <cctype>
#include <map>

#include "tests/checks/CheckFixture.h"
#include "tree/StamboomPersonen.h"

namespace checktest {
namespace {

using Maker = std::function<uint32_t(PersonCheckTest&)>;

struct Case {
  const char* Rule;
  std::set<std::string> AlsoFired;
};

// Re-exports the protected helpers of the fixture, since the makers are free functions and could
// not call them otherwise. Every maker takes a PersonCheckTest& and casts it down to this class,
// so a maker may only be handed an object that really is a CheckRuleTest.
class CheckRuleTest : public PersonCheckTest {
 public:
  // The makers, by rule; each answers the person to check.
  static const std::map<std::string, Maker>& Makers();
  using PersonCheckTest::Add;
  using PersonCheckTest::Child;
  using PersonCheckTest::Fact;
  using PersonCheckTest::Relation;
  using PersonCheckTest::Subject;
  using PersonCheckTest::Woman;
  // Hands back the result of Link instead of asserting it, so the calling maker has to check it.
  bool LinkTo(uint32_t a, uint32_t b, int16_t type, uint32_t relation = 0) { return Link(a, b, type, relation); }
  Stamboom& Tree() { return *tree; }
};

// 1 January of a year. Against the default man of 1900 to 1970, Y(1899) lies a year before his
// birth and Y(1971) a year after his death.
uint32_t Y(int year) { return Date(1, 1, year); }

// The closure holds a copy of `change`, because the maker runs long after this call has returned.
// Subject gives the person a witness link, which keeps person.no-relation silent.
Maker Dates(const std::function<void(PERSOON_REC&)>& change) {
  return [change](PersonCheckTest& t) { return static_cast<CheckRuleTest&>(t).Subject(change); };
}

// The default man with a birth record on top. A registration in 1899 precedes his birth and one in
// 1971 follows his death, so the one date decides which rule breaks; `change` can take away dates
// that would break a second one.
Maker WithBirthRecord(uint32_t registration, const std::function<void(PERSOON_REC&)>& change = nullptr) {
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Subject(change);
    GEBOORTE g(n);
    g.RegistrationDate = registration;
    EXPECT_TRUE(t.Tree().Personen().AddGeboorte(g));
    return n;
  };
}

// Same shape for the death record: a registration in 1969 comes before the death of 1970, one in
// 1899 even before the birth.
Maker WithDeathRecord(uint32_t registration, const std::function<void(PERSOON_REC&)>& change = nullptr) {
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Subject(change);
    OVERLIJDEN o(n);
    o.RegistrationDate = registration;
    EXPECT_TRUE(t.Tree().Personen().AddOverlijden(o));
    return n;
  };
}

// Copies the birth date as it stands at the call, so equal dates keep stillborn.birth-death-differ
// silent. A fixture that wants other dates must set them after this call.
void Stillborn(PERSOON_REC& p) {
  p.SetFlag(PersoonFlag::Stillborn, true);
  p.DeathDate = p.BirthDate;
}

// A stillborn man with `partners` partners and `children` children, all born the day he was.
Maker StillbornWith(int partners, int children) {
  // The counts choose between the singular and the plural rule: one partner must give
  // stillborn.partner alone, two must give stillborn.partners alone. Partners and children share
  // his birthday, which is also the day he died, and equal dates are not expected to break a date
  // rule.
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Subject(Stillborn);
    for (int i = 0; i < partners; ++i) t.Relation(n, t.Woman());
    for (int i = 0; i < children; ++i) t.Child(n, t.Add([](PERSOON_REC& c) { c.DeathDate = 0; c.BirthDate = Y(1900); }));
    return n;
  };
}

// The sex is set before `partner` runs, so a fixture can still override it, as partner.same-sex
// does. The inner lambda may capture by reference because Add calls it before returning.
Maker WithPartner(const std::function<void(PERSOON_REC&)>& partner) {
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Subject();
    t.Relation(n, t.Add([&](PERSOON_REC& p) {
      p.Sex = Geslacht::Vrouw;
      if (partner) partner(p);
    }));
    return n;
  };
}

// A marriage of the man born 1900 and died 1970.
Maker WithMarriage(const std::function<void(HUWELIJK&)>& change) {
  // `change` edits the marriage before it is stored. Both spouses live from 1900 to 1970, and only
  // the man is checked afterwards.
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Subject();
    t.Relation(n, t.Woman(), change);
    return n;
  };
}

// Fields that `child` leaves alone keep the defaults of Add, so an unchanged child is born on the
// same day as its parent.
Maker WithChild(const std::function<void(PERSOON_REC&)>& child) {
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Subject();
    t.Child(n, t.Add(child, u"Kees"));
    return n;
  };
}

// Here the person to check is the child. It needs no witness, as the parent link already counts as
// a relation; `self` changes the child and `parent` the parent.
Maker WithParent(const std::function<void(PERSOON_REC&)>& parent,
                 const std::function<void(PERSOON_REC&)>& self = nullptr) {
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Add(self);
    t.Child(t.Add(parent, u"Piet"), n);
    return n;
  };
}

// A zero date means that the fact has no such date, which lets begin and end be tested one at a
// time.
Maker WithFact(uint32_t begin, uint32_t end) {
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Subject();
    t.Fact(n, begin, end);
    return n;
  };
}

// A link to a person number that no person has.
Maker Missing(int16_t type) {
  // The dangling link is the only link of the person, made with Add and not Subject, and it must
  // be enough to keep person.no-relation from firing. The number only has to stay above those the
  // tree hands out; this tree holds one person.
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Add();
    EXPECT_TRUE(t.LinkTo(n, 9999, type));
    return n;
  };
}

// Biological parent links to the persons made by `parents`; a parent linked twice gets two links
// of two relations.
Maker WithBiologicalParents(int distinct, int links) {
  // Link i goes to parent i modulo `distinct`: (1, 2) links the same parent under relations 1000
  // and 1001, (3, 3) links three parents once each. `distinct` must be at least 1 when there are
  // links, or the modulo divides by zero. Parents born in 1870 keep the birth order sound.
  return [=](PersonCheckTest& base) {
    auto& t = static_cast<CheckRuleTest&>(base);
    const uint32_t n = t.Add();
    std::vector<uint32_t> parents;
    for (int i = 0; i < distinct; ++i) parents.push_back(t.Add([](PERSOON_REC& p) { p.BirthDate = Y(1870); }, u"Piet"));
    for (int i = 0; i < links; ++i) t.Child(parents[static_cast<size_t>(i) % parents.size()], n, 0, 1000 + i);
    return n;
  };
}

// Built once, on the first call. The keys must match the ids in ControlePersonen::Rules exactly:
// the parameterised test looks them up with at(), which throws on a missing one. Most entries
// remove or shift further dates so that only the named rule breaks.
const std::map<std::string, Maker>& CheckRuleTest::Makers() {
  static const std::map<std::string, Maker> makers = {
      {"person.sex-unknown", Dates([](PERSOON_REC& p) { p.Sex = Geslacht::Onbekend; })},
      {"person.age-above-limit", Dates([](PERSOON_REC& p) { p.DeathDate = 0; })},
      {"stillborn.birth-death-differ", Dates([](PERSOON_REC& p) {
         // Has to come first, as it sets the death equal to the birth; the next line then moves
         // the death one day on, to 2 January.
         Stillborn(p);
         p.DeathDate = Date(2, 1, 1900);
       })},
      {"stillborn.baptism-after-death", Dates([](PERSOON_REC& p) {
         // Death falls on 1 January 1900 and baptism on 5 January. That also breaks the general
         // baptism rule, hence the entry in Companions.
         Stillborn(p);
         p.BaptismDate = Date(5, 1, 1900);
       })},
      {"stillborn.partner", StillbornWith(1, 0)},
      {"stillborn.partners", StillbornWith(2, 0)},
      {"stillborn.child", StillbornWith(0, 1)},
      {"stillborn.children", StillbornWith(0, 2)},
      {"person.sibling-same-name-alive",
       [](PersonCheckTest& base) {
         auto& t = static_cast<CheckRuleTest&>(base);
         // She lives from 1870 to 1950 and so through both births, which keeps the parent rules
         // out of it.
         const uint32_t parent = t.Woman(Y(1870), Y(1950));
         const uint32_t n = t.Add();
         t.Child(parent, n);
         // Add gives this brother the same name, Jan Proef. He is born in 1902, while the first
         // Jan lives until 1970.
         t.Child(parent, t.Add([](PERSOON_REC& p) {
           p.BirthDate = Y(1902);
           p.DeathDate = Y(1980);
         }));
         return n;
       }},
      {"person.birth-after-today", Dates([](PERSOON_REC& p) {
         p.BirthDate = Y(2030);
         // With the default death of 1970 left in place, person.birth-after-death would fire as
         // well.
         p.DeathDate = 0;
       })},
      {"person.baptism-after-today", Dates([](PERSOON_REC& p) {
         // Without a death date he counts as living, so he must be young: born in 2000 he is 24 on
         // the fixture's today, well under the limit of 100.
         p.BirthDate = Y(2000);
         p.BaptismDate = Y(2030);
         p.DeathDate = 0;
       })},
      {"person.death-after-today", Dates([](PERSOON_REC& p) { p.DeathDate = Y(2030); })},
      {"person.burial-after-today", Dates([](PERSOON_REC& p) {
         // Born in 1900 and without a death date, yet person.age-above-limit is not expected: the
         // burial date is enough to keep him from counting as living.
         p.DeathDate = 0;
         p.BurialDate = Y(2030);
       })},
      {"person.birth-after-baptism", Dates([](PERSOON_REC& p) {
         // Days decide here: birth on 5 January, baptism on 1 January of the same year.
         p.BirthDate = Date(5, 1, 1900);
         p.BaptismDate = Y(1900);
       })},
      {"person.birth-after-death", Dates([](PERSOON_REC& p) { p.BirthDate = Y(1971); })},
      {"person.birth-after-burial", Dates([](PERSOON_REC& p) {
         p.BirthDate = Y(1971);
         // Cleared so that only the burial is left to compare with; a death in 1970 would break
         // person.birth-after-death too.
         p.DeathDate = 0;
         p.BurialDate = Y(1970);
       })},
      {"person.baptism-after-death", Dates([](PERSOON_REC& p) { p.BaptismDate = Y(1971); })},
      {"person.baptism-after-burial", Dates([](PERSOON_REC& p) {
         p.BaptismDate = Y(1971);
         p.DeathDate = 0;
         p.BurialDate = Y(1970);
       })},
      {"person.death-after-burial", Dates([](PERSOON_REC& p) {
         // The day comes first in Date, so this is 1 February 1970, a month after the burial.
         p.DeathDate = Date(1, 2, 1970);
         p.BurialDate = Y(1970);
       })},
      {"person.birth-after-birth-registration", WithBirthRecord(Y(1899))},
      {"person.death-before-birth-registration", WithBirthRecord(Y(1971))},
      {"person.burial-before-birth-registration", WithBirthRecord(Y(1971), [](PERSOON_REC& p) {
         // The burial takes the place of the death; with both present,
         // person.death-before-birth-registration would fire beside this rule.
         p.DeathDate = 0;
         p.BurialDate = Y(1970);
       })},
      {"person.birth-after-death-registration", WithDeathRecord(Y(1899), [](PERSOON_REC& p) {
         p.DeathDate = 0;
         p.BurialDate = Y(1970);
       })},
      {"person.baptism-after-death-registration", WithDeathRecord(Y(1899), [](PERSOON_REC& p) {
         // The birth of 1900 would itself lie after the registration of 1899, so the baptism has
         // to stand alone. The death goes for the same reason, and the burial stays to mark him as
         // dead.
         p.BirthDate = 0;
         p.BaptismDate = Y(1900);
         p.DeathDate = 0;
         p.BurialDate = Y(1970);
       })},
      {"person.death-after-death-registration", WithDeathRecord(Y(1969))},
      {"partner.not-found", Missing(RelatieType::Partner)},
      {"partner.death-before-partner-birth", WithPartner([](PERSOON_REC& p) {
         p.BirthDate = Y(1971);
         // Moved along with the birth, as the default death of 1970 would leave the partner with a
         // death before the birth.
         p.DeathDate = Y(2000);
       })},
      {"partner.birth-after-partner-death", WithPartner([](PERSOON_REC& p) {
         p.BirthDate = Y(1850);
         p.DeathDate = Y(1899);
       })},
      {"partner.same-sex", WithPartner([](PERSOON_REC& p) { p.Sex = Geslacht::Man; })},
      {"relation.notice-before-birth", WithMarriage([](HUWELIJK& h) { h.BannsDate = Y(1899); })},
      {"relation.notice-after-death", WithMarriage([](HUWELIJK& h) { h.BannsDate = Y(1971); })},
      {"relation.begin-before-birth", WithMarriage([](HUWELIJK& h) { h.StartDate = Y(1899); })},
      {"relation.begin-after-death", WithMarriage([](HUWELIJK& h) { h.StartDate = Y(1971); })},
      {"relation.second-before-birth", WithMarriage([](HUWELIJK& h) { h.ChurchDate = Y(1899); })},
      {"relation.second-after-death", WithMarriage([](HUWELIJK& h) { h.ChurchDate = Y(1971); })},
      {"relation.end-before-birth", WithMarriage([](HUWELIJK& h) { h.DivorceDate = Y(1899); })},
      {"relation.end-after-death", WithMarriage([](HUWELIJK& h) { h.DivorceDate = Y(1971); })},
      {"relation.notice-after-begin", WithMarriage([](HUWELIJK& h) {
         // In this and the next five fixtures both dates fall within 1900 to 1970, so the rules
         // against birth and death stay silent and only the mutual order is wrong.
         h.BannsDate = Y(1930);
         h.StartDate = Y(1925);
       })},
      {"relation.notice-after-second", WithMarriage([](HUWELIJK& h) {
         h.BannsDate = Y(1930);
         h.ChurchDate = Y(1925);
       })},
      {"relation.notice-after-end", WithMarriage([](HUWELIJK& h) {
         h.BannsDate = Y(1930);
         h.DivorceDate = Y(1925);
       })},
      {"relation.begin-after-second", WithMarriage([](HUWELIJK& h) {
         h.StartDate = Y(1930);
         h.ChurchDate = Y(1925);
       })},
      {"relation.begin-after-end", WithMarriage([](HUWELIJK& h) {
         h.StartDate = Y(1930);
         h.DivorceDate = Y(1925);
       })},
      {"relation.second-after-end", WithMarriage([](HUWELIJK& h) {
         h.ChurchDate = Y(1930);
         h.DivorceDate = Y(1925);
       })},
      {"child.not-found", Missing(RelatieType::Kind)},
      {"child.birth-after-child-birth", WithChild([](PERSOON_REC& c) { c.BirthDate = Y(1899); })},
      {"child.death-before-child-birth", WithChild([](PERSOON_REC& c) {
         c.BirthDate = Y(1971);
         c.DeathDate = Y(2000);
       })},
      {"child.birth-after-child-death", WithChild([](PERSOON_REC& c) {
         // A birth that fits a death in 1899 would precede the parent's own birth in 1900 and
         // break child.birth-after-child-birth too, so the child has none.
         c.BirthDate = 0;
         c.DeathDate = Y(1899);
       })},
      {"parent.not-found", Missing(RelatieType::Ouder)},
      {"parent.birth-before-parent-birth", WithParent([](PERSOON_REC& p) {
         // One year younger than the child of 1900, but alive until 1990, so no death rule joins
         // in.
         p.BirthDate = Y(1901);
         p.DeathDate = Y(1990);
       })},
      {"parent.death-before-parent-birth", WithParent(
                                               [](PERSOON_REC& p) {
                                                 p.BirthDate = Y(1971);
                                                 p.DeathDate = Y(2000);
                                               },
                                               [](PERSOON_REC& self) { self.BirthDate = 0; })},
      {"parent.birth-after-parent-death", WithParent([](PERSOON_REC& p) {
         // Dead a full year before the child's birth on 1 January 1900.
         p.BirthDate = Y(1850);
         p.DeathDate = Y(1899);
       })},
      {"fact.birth-after-begin", WithFact(Y(1899), 0)},
      {"fact.birth-after-end", WithFact(0, Y(1899))},
      {"fact.death-before-begin", WithFact(Y(1971), 0)},
      {"fact.death-before-end", WithFact(0, Y(1971))},
      {"fact.begin-after-end", WithFact(Y(1930), Y(1925))},
      {"person.no-relation", [](PersonCheckTest& t) { return static_cast<CheckRuleTest&>(t).Add(); }},
      {"parents.same-person", WithBiologicalParents(1, 2)},
      {"parents.more-than-two", WithBiologicalParents(3, 3)},
  };
  return makers;
}

// Rules that cannot be broken alone, and what breaks with them.
const std::map<std::string, std::set<std::string>>& Companions() {
  // Holds only the extra ids; the test adds the rule itself. A rule without an entry must fire
  // entirely alone.
  static const std::map<std::string, std::set<std::string>> companions = {
      {"stillborn.baptism-after-death", {"person.baptism-after-death"}},
  };
  return companions;
}

// Takes WithParamInterface and not TestWithParam, since the fixture already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class EachRule : public CheckRuleTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EachRule, FiresAloneOnTheFixtureThatBreaksIt) {
  AllChecks();
  const uint32_t n = Makers().at(GetParam())(*this);
  ASSERT_NE(n, 0u);
  // A multiset, so a rule that fires twice on its fixture fails the test just as a stray rule
  // does.
  std::multiset<std::string> expected = {GetParam()};
  if (auto c = Companions().find(GetParam()); c != Companions().end()) expected.insert(c->second.begin(), c->second.end());
  EXPECT_EQ(Fired(n), expected);
}

// The parameters come from the checker's own table, so a rule added there gets a test case by
// itself, which fails until Makers has a fixture for it.
std::vector<std::string> AllRuleIds() {
  std::vector<std::string> ids;
  for (const checks::RuleInfo& r : ControlePersonen::Rules()) ids.emplace_back(r.Id);
  return ids;
}

// GoogleTest accepts only letters, digits and underscores in a test name: person.no-relation
// becomes person_no_relation. Two ids that differ only in punctuation would end up with the same
// name.
INSTANTIATE_TEST_SUITE_P(Rules, EachRule, ::testing::ValuesIn(AllRuleIds()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name) {
    // The cast matters because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// Compares both directions. The parameterised test notices a rule without a fixture, but a fixture
// whose rule has gone is only noticed here.
TEST_F(CheckRuleTest, EveryRuleHasOneIdAndAFixtureAndEveryFixtureARule) {
  std::set<std::string> ids;
  for (const std::string& id : AllRuleIds()) EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
  std::set<std::string> made;
  for (const auto& [id, maker] : Makers()) made.insert(id);
  EXPECT_EQ(ids, made);
}

TEST_F(CheckRuleTest, ASoundFamilyYieldsNothing) {
  AllChecks();
  const uint32_t father = Add([](PERSOON_REC& p) { p.BirthDate = Y(1870); p.DeathDate = Y(1940); }, u"Piet");
  const uint32_t mother = Woman(Y(1872), Y(1945));
  // Banns on 1 March, marriage on 1 April and church on 2 April 1895: the order that the relation
  // rules ask for.
  Relation(father, mother, [](HUWELIJK& h) {
    h.BannsDate = Date(1, 3, 1895);
    h.StartDate = Date(1, 4, 1895);
    h.ChurchDate = Date(2, 4, 1895);
  });
  // Baptised a week after his birth on 1 January 1900 and buried four days after his death on 1
  // January 1970. With the records below, Jan has each of the personal dates that the order rules
  // compare.
  const uint32_t jan = Add([](PERSOON_REC& p) { p.BaptismDate = Date(8, 1, 1900); p.BurialDate = Date(5, 1, 1970); });
  const uint32_t kees = Add([](PERSOON_REC& p) { p.BirthDate = Y(1903); p.DeathDate = Y(1990); }, u"Kees");
  for (uint32_t child : {jan, kees}) {
    Child(father, child);
    Child(mother, child);
  }
  GEBOORTE g(jan);
  g.RegistrationDate = Date(3, 1, 1900);
  ASSERT_TRUE(tree->Personen().AddGeboorte(g));
  OVERLIJDEN o(jan);
  // One day after the death and before the burial, which no rule objects to.
  o.RegistrationDate = Date(2, 1, 1970);
  ASSERT_TRUE(tree->Personen().AddOverlijden(o));
  const uint32_t wife = Woman(Y(1902), Y(1980));
  Relation(jan, wife, [](HUWELIJK& h) {
    h.StartDate = Y(1925);
    h.DivorceDate = Y(1950);
  });
  const uint32_t grandchild = Add([](PERSOON_REC& p) { p.BirthDate = Y(1930); p.DeathDate = Y(2010); }, u"Klaas");
  Child(jan, grandchild);
  Child(wife, grandchild);
  Fact(jan, Y(1920), Y(1965));
  // The living: young enough.
  const uint32_t living = Add([](PERSOON_REC& p) { p.BirthDate = Y(1960); p.DeathDate = 0; }, u"Anna");
  Child(grandchild, living);

  for (uint32_t n : {father, mother, jan, kees, wife, grandchild, living}) {
    EXPECT_EQ(Fired(n), std::multiset<std::string>{}) << "person " << n;
    // A person without findings gives an empty text, without even the display line.
    EXPECT_TRUE(Check(n).IsEmpty());
  }
}

}  // namespace
}  // namespace checktest
