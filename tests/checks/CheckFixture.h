#pragma once
// Trees for the tests of the plausibility checker: persons that no rule objects to, made through
// the tree's own operations, which a test then bends to break one rule. Today is 15 June 2024.
#include <functional>
#include <set>
#include <string>

#include "checks/ControlePersonen.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace checktest {

using persontest::Date;

class PersonCheckTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    persontest::TreeTest::SetUp();
    nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
    c = nsProgrammaSettings::CheckSettings{};
    c.AgeLimit = 100;
  }

  // Every rule group on; the exclusion, the marking and the duplicate test off.
  static void AllChecks() {
    nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
    c.Gender = c.Age = c.Stillborn = c.DateOrder = c.Person = c.Partner = c.Child = c.Parent = c.Fact = true;
    c.NoRelation = c.Database = true;
  }

  // A man born 1 January 1900 and died 1 January 1970, as `change` leaves him.
  uint32_t Add(const std::function<void(PERSOON_REC&)>& change = nullptr, const char16_t* first = u"Jan") {
    PERSOON_REC p;
    p.FirstNames = Text(orvfVoornaam, first);
    p.Surname = Text(orvfAchternaam, u"Proef");
    p.Sex = Geslacht::Man;
    p.BirthDate = Date(1, 1, 1900);
    p.DeathDate = Date(1, 1, 1970);
    if (change) change(p);
    return tree->Personen().AddPersoon(p, true);
  }
  uint32_t Woman(uint32_t birth = Date(1, 1, 1900), uint32_t death = Date(1, 1, 1970)) {
    return Add([&](PERSOON_REC& p) {
      p.Sex = Geslacht::Vrouw;
      p.BirthDate = birth;
      p.DeathDate = death;
    }, u"Marie");
  }
  // A link that no rule reads, so that the person is not without relations.
  void Anchor(uint32_t persoon) { ASSERT_TRUE(Link(persoon, Add(nullptr, u"Getuige"), RelatieType::GetuigeGeboorte)); }
  uint32_t Subject(const std::function<void(PERSOON_REC&)>& change = nullptr) {
    const uint32_t n = Add(change);
    Anchor(n);
    return n;
  }

  uint32_t Relation(uint32_t a, uint32_t b, const std::function<void(HUWELIJK&)>& change = nullptr) {
    HUWELIJK h(tree->Relaties().NewHuwelijkId());
    h.Partner1 = a;
    h.Partner2 = b;
    if (change) change(h);
    EXPECT_TRUE(tree->Relaties().AddHuwelijk(h));
    EXPECT_TRUE(Link(a, b, RelatieType::Partner, h.RelationId));
    return h.RelationId;
  }
  void Child(uint32_t parent, uint32_t child, int32_t qualifier = RelatieSoort::Biologisch, uint32_t relation = 0) {
    EXPECT_TRUE(Link(parent, child, RelatieType::Kind, relation, qualifier));
  }
  void Fact(uint32_t persoon, uint32_t begin, uint32_t end) {
    FEIT f;
    f.Kind = FeitSoort::Beroep;
    f.StartDate = begin;
    f.EndDate = end;
    EXPECT_NE(tree->Feiten().AddFeit(persoon, ObjectSoort::Persoon, f, false), 0u);
  }

  std::multiset<std::string> Fired(uint32_t persoon) {
    std::multiset<std::string> ids;
    for (const checks::Finding& b : ControlePersonen(tree.get()).Findings(persoon)) ids.emplace(b.Rule);
    return ids;
  }
  UnicodeString Check(uint32_t persoon) { return ControlePersonen(tree.get()).ControleerPersoon(persoon); }
  // The findings without the display line.
  std::string Lines(uint32_t persoon) {
    std::string text = Check(persoon).ToUtf8();
    const size_t first = text.find("\r\n");
    return first == std::string::npos ? text : text.substr(first + 2);
  }
};

}  // namespace checktest
