#pragma once
// The window tests of the groups: a small family (a couple, their son and his son), groups made in
// one call, and the worker of the groups window waited for on the test thread.
#include <gtest/gtest.h>

#include <thread>

#include "groups/GroepenDienst.h"
#include "groups/SelectieRegel.h"
#include "platform/runtime/Thread.h"
#include "tests/ui/UiTreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"

namespace groepenvenstertest {

class GroepenVensterTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    MainThread::Init();
    UiTreeTest::SetUp();
    InstallGroupsService();
    jan = Person(u"Jan", u"Pieterse", Geslacht::Man, persontest::Date(1, 1, 1900));
    anna = Person(u"Anna", u"Jansen", Geslacht::Vrouw, persontest::Date(2, 2, 1902));
    kees = Person(u"Kees", u"Pieterse", Geslacht::Man, persontest::Date(5, 5, 1930));
    piet = Person(u"Piet", u"Pieterse", Geslacht::Man, persontest::Date(3, 3, 1960));
    Couple(jan, anna);
    EXPECT_TRUE(Link(kees, jan, RelatieType::Ouder));
    EXPECT_TRUE(Link(kees, anna, RelatieType::Ouder));
    EXPECT_TRUE(Link(piet, kees, RelatieType::Ouder));
  }

  // A group of the kind with its members; its number.
  uint32_t Group(const char16_t* name, unsigned kind, std::initializer_list<uint32_t> members = {}) {
    GROEP groep;
    groep.SetKind(kind);
    groep.SetNaamId(tree->Teksten().StoreText(orvfGroepNaam, name));
    EXPECT_TRUE(tree->Groepen().AddGroep(groep));
    for (uint32_t member : members)
      EXPECT_TRUE(tree->Groepen().AddGroepKoppeling(member, ObjectSoort::Persoon, groep.GetNummer()));
    return groep.GetNummer();
  }
  UnicodeString GroupName(uint32_t groep) {
    return PoolText(tree.get(), orvfGroepNaam, tree->Groepen().GetGroep(groep).GetNaamId());
  }
  std::vector<uint32_t> Members(uint32_t groep) {
    std::vector<uint32_t> out;
    for (uint32_t p : {jan, anna, kees, piet})
      if (tree->Groepen().IsGroepLid(p, groep)) out.push_back(p);
    return out;
  }
  // Runs the calls the workers left for this thread until `done` holds.
  template <class Done>
  static void WaitUntil(Done done) {
    while (!done()) {
      MainThread::ProcessPendingCalls();
      std::this_thread::yield();
    }
  }

  uint32_t jan = 0, anna = 0, kees = 0, piet = 0;
};

inline ConditieRegel Regel(int32_t rubriek, int32_t veld, int16_t op, const char16_t* tekst = u"", uint32_t waarde = 0) {
  ConditieRegel regel = MakeConditionRule(rubriek, veld, op, tekst, false, false);
  regel.SetWaarde(waarde);
  return regel;
}

}  // namespace groepenvenstertest
