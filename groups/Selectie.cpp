/*
 * Decides whether a person meets a group's conditions by sending each rule to the test that knows
 * its field. Conditions come from the tree or are added by hand, and Matches joins the outcomes
 * with a logical and.
 */
#include "groups/Selectie.h"

#include <algorithm>

#include "groups/SelectieRegel.h"
#include "groups/SelectieVelden.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"

Selectie::Selectie(Stamboom& tree, uint32_t groep) : tree_(tree) { tree_.Groepen().GetCondities(groep, condities_); }

void Selectie::AddRegel(const ConditieRegel& regel) {
  Conditie<char16_t> conditie(0, 0);
  conditie.SetRegel(regel);
  condities_.push_back(conditie);
}

// Without rule conditions nothing can fail, so everyone matches.
bool Selectie::Matches(const PERSOON_REC& persoon) const {
  for (const Conditie<char16_t>& conditie : condities_) {
    if (conditie.GetSoort() != ConditieSoort::Regel) continue;
    if (!TestRegel(persoon, conditie.GetRegel())) return false;
  }
  return true;
}

bool Selectie::UsesRelatieGegevens() const {
  return std::any_of(condities_.begin(), condities_.end(),
                     [](const Conditie<char16_t>& c) { return IsRelationRuleField(c.GetRegel().GetToken()); });
}

bool Selectie::TestRegel(const PERSOON_REC& persoon, const ConditieRegel& regel) const {
  if (regel.GetRubriek() == kRubriekAlleGegevens) return TestAlleGegevens(tree_, persoon, regel);
  // Token 149 under rubric 164 also goes to the fact tests, which count the person's facts for it.
  if (IsFeitRubriek(regel.GetRubriek()) || (regel.GetRubriek() == 164 && regel.GetToken() == 149)) {
    return TestFeiten(tree_, persoon, regel);
  }
  const FieldTest* unit = FindFieldTest(PersonFieldTests(), regel.GetToken());
  // The person's own fields take precedence; a token found in neither table fails the rule.
  if (!unit) unit = FindFieldTest(RelatedFieldTests(), regel.GetToken());
  return unit && unit->Test(tree_, persoon, regel);
}
