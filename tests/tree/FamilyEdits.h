#pragma once
// The edits that the crash and fault tests of direct mode interrupt: persons with new texts, their
// birth records, facts and links, written through the tree's own operations.
#include "core/PackedDate.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace treetest {

// A person with a new surname and birth place, a birth record, an address and a link to `parent`.
inline uint32_t AddFamilyMember(Stamboom& tree, const char16_t* surname, const char16_t* place, uint32_t parent) {
  PERSOON_REC p;
  p.Surname = tree.GetTextPool(orvfAchternaam)->WriteString(surname, false);
  p.FirstNames = tree.GetTextPool(orvfVoornaam)->WriteString(u"Jan", false);
  p.BirthPlace = tree.GetTextPool(orvfPlaats)->WriteString(place, false);
  p.BirthDate = PackedDate(3, 4, 1850).GetValue();
  const uint32_t number = tree.Personen().AddPersoon(p, true);
  GEBOORTE birth(number);
  birth.BirthTime = 1200;
  tree.Personen().AddGeboorte(birth);
  FEIT fact;
  fact.Kind = FeitSoort::Adres;
  fact.Place = p.BirthPlace;
  tree.Feiten().AddFeit(number, ObjectSoort::Persoon, fact, false);
  if (parent != 0) {
    RELATIE_IDX link(number);
    link.Verwant = parent;
    link.Type = RelatieType::Ouder;
    tree.Relaties().AddRelatieKoppeling(&link, false);
  }
  return number;
}

// The change that the kills interrupt: three new members, and a new first name for person 1.
inline void ChangeFamily(Stamboom& tree) {
  const uint32_t a = AddFamilyMember(tree, u"Vermeulen", u"Zwolle", 1);
  AddFamilyMember(tree, u"De Boer", u"Kampen", a);
  AddFamilyMember(tree, u"Bakker", u"Zwolle", 2);
  const PERSOON_REC stored = *tree.Personen().FindPersoonInLijst(1);
  PERSOON_REC changed = stored;
  changed.FirstNames = tree.GetTextPool(orvfVoornaam)->WriteString(u"Hendrikus", false);
  tree.Personen().WritePersoon(stored, changed, true);
}

}  // namespace treetest
