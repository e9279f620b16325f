// The duplicate-person test: two persons are reported only when their names, sex, dates, parents
// and several kinds of links all agree. Names are compared by their text ids and dates as raw
// words, so the test stays strict.
#include "checks/CheckRelatives.h"
#include "checks/CheckRules.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

using namespace checks;

namespace {

// Not both present with different values.
bool Compatible(uint32_t a, uint32_t b) { return a == 0 || b == 0 || a == b; }

// The exclusion flag on a person counts only while the option to check excluded persons is off.
bool IsExcluded(const PERSOON& p) {
  return p.GetFlag(PersoonFlag::ExcludedFromChecks) && !nsProgrammaSettings::Check.Excluded;
}

}  // namespace

// Links agree when they lead to the same person numbers; the details of the relation are not
// compared. ControleerDubbel uses it for partners, children and three kinds of witness links.
bool ControlePersonen::ZelfdeKoppelingen(const PERSOON_REC& a, const PERSOON_REC& b, int16_t type, bool orderedA,
                                         bool orderedB) {
  PERSOON_RELATIE l1;
  PERSOON_RELATIE l2;
  // The order flag belongs to each person separately, so one list may be fetched in its set order
  // and the other without.
  tree_->Relaties().Relatives(a.Number, type, orderedA ? 1 : 0, l1);
  tree_->Relaties().Relatives(b.Number, type, orderedB ? 1 : 0, l2);
  // Two lists that both have entries must be equally long, so two partners against three settles
  // it without comparing persons.
  if (!l1.IsEmpty() && !l2.IsEmpty() && l1.Count() != l2.Count()) return false;
  if (l1.IsEmpty()) return true;
  // Until something is found only the first entry of the second list is tried.
  bool found = false;
  // Traced with 4, 9 in the first list and 9, 4 in the second: 4 is tried against 9 only, then 9
  // matches 9 and the result is true.
  for (const PEREL& x : l1) {
    for (const PEREL& y : l2) {
      if (x.Persoon.Number == y.Persoon.Number) {
        found = true;
        break;
      }
      if (!found) break;
    }
  }
  return found;
}

UnicodeString ControlePersonen::ControleerDubbel(uint32_t a, uint32_t b) {
  if (!tree_) return UnicodeString();
  Stamboom& tree = *tree_;
  const PERSOON_REC pa = tree.Personen().GetPersoonRec(a);
  if (pa.Number == 0) {
    Stamboom::Log(u"Controle personen: [FOUT] persoon " + IntToStr(a) + u" niet gevonden");
    return UnicodeString();
  }
  const PERSOON_REC pb = tree.Personen().GetPersoonRec(b);
  if (pb.Number == 0) {
    Stamboom::Log(u"Controle personen: [FOUT] persoon " + IntToStr(b) + u" niet gevonden");
    return UnicodeString();
  }
  if (IsExcluded(pa) || IsExcluded(pb)) return UnicodeString();
  // Two places in the list led to one record. That is no pair of duplicates, so it goes to the log
  // with the advice to run the file check, and no finding is made.
  if (pa.Number == pb.Number) {
    Stamboom::Log(u"Controle personen: [FOUT] voer bestandscontrole en -reparatie uit!");
    return UnicodeString();
  }
  // The order saves work: fields already in the two records come first, and link lists are read
  // only for pairs that still agree. Names and sex must be equal, while a date or parent missing
  // on one side passes. A birth date of 0 against 1 May 1900 agrees; 1 May against 2 May ends the
  // test.
  const bool equal = pa.Surname == pb.Surname && pa.FirstNames == pb.FirstNames && pa.CallName == pb.CallName &&
                      pa.NamePrefix == pb.NamePrefix && pa.Sex == pb.Sex &&
                      Compatible(BirthOrBaptism(pa), BirthOrBaptism(pb)) &&
                      Compatible(DeathOrBurial(pa), DeathOrBurial(pb)) &&
                      Compatible(tree.Relaties().GetVader(a), tree.Relaties().GetVader(b)) &&
                      Compatible(tree.Relaties().GetMoeder(a), tree.Relaties().GetMoeder(b)) &&
                      ZelfdeKoppelingen(pa, pb, RelatieType::Partner, pa.GetFlag(PersoonFlag::PartnersOrdered),
                                        pb.GetFlag(PersoonFlag::PartnersOrdered)) &&
                      ZelfdeKoppelingen(pa, pb, RelatieType::Kind, pa.GetFlag(PersoonFlag::ChildrenOrdered),
                                        pb.GetFlag(PersoonFlag::ChildrenOrdered)) &&
                      ZelfdeKoppelingen(pa, pb, RelatieType::GetuigeGeboorte, false, false) &&
                      ZelfdeKoppelingen(pa, pb, RelatieType::GetuigeOverlijden, false, false) &&
                      ZelfdeKoppelingen(pa, pb, RelatieType::GetuigeHuwelijk, false, false);
  if (!equal) return UnicodeString();
  // The last line has no CR LF, unlike the two display texts before it.
  return checks::PersonText(tree, pa) + u"\r\n" + checks::PersonText(tree, pb) + u"\r\n" +
         Tr(u"Personen mogelijk gelijk.");
}
