// Part of the relation store (StamboomRelaties.h). Close kin in a word or two, and the numbering of
// the cached persons relative to the tree's reference person. Both read only the parent links of
// the relation index.
#include <algorithm>
#include <vector>

#include "core/Translate.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

// Names the kinship of two persons by comparing their parents, and spreads reference numbers from
// one person up and down the tree. The description tries biological links first and turns to the
// qualified ones only when those give no kin; the first match decides the words. Both numbering
// walks go depth first over biological links with a stack of their own instead of recursion. They
// store each number in PersonenLijst at once and read it back on a later visit, so numbers already
// there decide where a walk stops.
enum class Kin { None, Parent, Child, Sibling, HalfSibling };

// The role word of B by the kin found and B's sex code (0 female, 1 male, 2 unknown).
const char16_t* RoleWord(Kin kin, uint8_t sex) {
  static const char16_t* const kWords[][3] = {
      {u"moeder", u"vader", u"ouder"},
      {u"dochter", u"zoon", u"kind"},
      {u"zus", u"broer", u"broer of zus"},
      {u"zus", u"broer", u"broer of -zus"},
  };
  if (kin == Kin::None || sex > 2) return nullptr;
  // None has no row, hence the minus one; the rows must keep the order of Kin.
  return kWords[static_cast<int>(kin) - 1][sex];
}

const char16_t* QualifierWord(int32_t soort) {
  switch (soort) {
    case RelatieSoort::Adoptie: return u"adoptie";
    case RelatieSoort::Pleeg: return u"pleeg";
    case RelatieSoort::Stief: return u"stief";
    case RelatieSoort::Wettig: return u"wettig";
    default: return nullptr;
  }
}

// The father and mother of a person linked with one qualifier.
struct Parents {
  uint32_t Father = 0;
  uint32_t Mother = 0;
  // 0 marks a missing parent, so person 0 must not match an empty field.
  bool Has(uint32_t person) const { return person != 0 && (Father == person || Mother == person); }
};

struct Finding {
  Kin kin = Kin::None;
  const char16_t* qualifier = nullptr;
};

}  // namespace

// Describes what b is to a, so the role word follows b's sex while the colour is a's. The HTML
// form leaves its last colour tag open, and for a person compared with itself an <i> as well.
UnicodeString StamboomRelaties::GetRelatieOmschrijving(const PERSOON_REC& a, const PERSOON_REC& b, int32_t modus,
                                                       const UnicodeString& binnen, bool html, bool rol) {
  if (a.Number == b.Number) return html ? tree_.Teksten().GetPersoonKleurHtml(a) + u"<i>" : UnicodeString();
  const bool pairBiological = modus == 2;
  const bool pairQualified = modus == 2 || modus == 3;
  auto parents = [this](uint32_t person, int16_t soort, uint32_t filter) {
    return Parents{FindRelatie(person, soort, Geslacht::Man, filter),
                   FindRelatie(person, soort, Geslacht::Vrouw, filter)};
  };

  const Parents pa = parents(a.Number, RelatieSoort::Biologisch, pairBiological ? b.Number : 0);
  const Parents pb = parents(b.Number, RelatieSoort::Biologisch, pairBiological ? a.Number : 0);
  Finding found;
  if (pa.Has(b.Number)) {
    found.kin = Kin::Parent;
  } else if (pb.Has(a.Number)) {
    found.kin = Kin::Child;
  } else if ((pa.Father | pa.Mother | pb.Father | pb.Mother) != 0 && pa.Father == pb.Father &&
             pa.Mother == pb.Mother) {
    // A parent missing on both sides counts as equal: father 5 without a mother on both sides
    // gives siblings, but father 5 with mother 7 against father 5 without one gives half siblings.
    // The test for a nonzero id keeps two persons without parents from matching.
    found.kin = Kin::Sibling;
  } else if ((pa.Father != 0 && pb.Father != 0 && pa.Father == pb.Father && pa.Mother != pb.Mother) ||
             (pa.Mother != 0 && pb.Mother != 0 && pa.Mother == pb.Mother && pa.Father != pb.Father)) {
    found = {Kin::HalfSibling, u"half"};
  }
  // Relies on the qualifiers from Adoptie to Wettig being consecutive; the lowest one that yields
  // a kin wins.
  for (int16_t q = RelatieSoort::Adoptie; found.kin == Kin::None && q <= RelatieSoort::Wettig; ++q) {
    const Parents qa = parents(a.Number, q, pairQualified ? b.Number : 0);
    const Parents qb = parents(b.Number, q, pairQualified ? a.Number : 0);
    Kin kin = Kin::None;
    if (qa.Has(b.Number)) {
      kin = Kin::Parent;
    } else if (qb.Has(a.Number)) {
      kin = Kin::Child;
    } else if ((qa.Father != 0 && qa.Father == pb.Father) || (qb.Father != 0 && qb.Father == pa.Father) ||
               (qa.Mother != 0 && qa.Mother == pb.Mother) || (qb.Mother != 0 && qb.Mother == pa.Mother)) {
      // The shared parent must be linked with this qualifier on one side and biologically on the
      // other.
      kin = Kin::Sibling;
    }
    if (kin != Kin::None) found = {kin, QualifierWord(q)};
  }
  // Kin stays None here, so the text carries the bracket without a role word.
  if (found.kin == Kin::None && HeeftGemeenschappelijkeOuder(a, b)) found.qualifier = u"...";

  const char16_t* word = RoleWord(found.kin, b.Sex);
  const UnicodeString role = rol && word ? Tr(word) : UnicodeString();
  const UnicodeString bracket =
      found.qualifier ? Tr(u"[" + UnicodeString(found.qualifier) + u"]") : UnicodeString();
  if (html) {
    const UnicodeString tag = tree_.Teksten().GetPersoonKleurHtml(a);
    return tag + bracket + u"</font>" + binnen + tag + role;
  }
  return found.qualifier ? bracket + u" " + role : role;
}

// Compares the full lists of biological parents whatever their sex; an empty list on either side
// gives false.
bool StamboomRelaties::HeeftGemeenschappelijkeOuder(const PERSOON_REC& a, const PERSOON_REC& b) {
  PERSOON_RELATIE ofA;
  PERSOON_RELATIE ofB;
  GetOuders(a.Number, ofA, RelatieSoort::Biologisch);
  GetOuders(b.Number, ofB, RelatieSoort::Biologisch);
  return std::any_of(ofA.begin(), ofA.end(), [&ofB](const PEREL& x) {
    return std::any_of(ofB.begin(), ofB.end(), [&x](const PEREL& y) { return x.Persoon.Number == y.Persoon.Number; });
  });
}

// --- Reference numbering ------------------------------------------------------------------------------

namespace {

// One person still to visit, with the number it is offered. The start is judged by the record the
// caller passed (the command clears it before the descendant walk); every later person by its
// cached record, which holds what the walk stored so far.
struct Visit {
  uint32_t Person;
  int32_t Number;
};

constexpr int32_t kLowestFather = -1073741823;
constexpr int32_t kLowestMother = -1073741824;

}  // namespace

// An ancestor reached along several lines keeps the highest number offered, the one nearest zero.
// A stored number at least as high ends that line, while a higher offer replaces it and renumbers
// the ancestors above.
void StamboomRelaties::NummerVoorouders(const PERSOON_REC& persoon, int32_t nummer) {
  std::vector<Visit> stack{{persoon.Number, nummer}};
  bool start = true;
  PERSOON_RELATIE parents;
  while (!stack.empty()) {
    const Visit visit = stack.back();
    stack.pop_back();
    const PERSOON_REC* cached = tree_.PersonenLijst.FindPersoon(visit.Person);
    const int64_t stored = start ? persoon.GetReferentieNummer() : (cached ? cached->GetReferentieNummer() : 0);
    start = false;
    if (stored != 0 && stored >= visit.Number) continue;
    if (cached) tree_.PersonenLijst.SetReferentieNummer(*cached, visit.Number);

    // From -1 the parents get -2 and -3, and the mother's parents -6 and -7. Doubling stops below
    // -1073741822, before it can overflow int32_t; that value itself still gives -2147483644 and
    // -2147483645.
    const bool clamped = visit.Number < -1073741822;
    const int32_t father = clamped ? kLowestFather : 2 * visit.Number;
    const int32_t mother = clamped ? kLowestMother : 2 * visit.Number - 1;
    Relatives(visit.Person, RelatieType::Ouder, 0, parents);
    // Pushed last first, so that the parents are walked in list order.
    for (auto it = parents.Items().rbegin(); it != parents.Items().rend(); ++it) {
      if (it->Relatie.Soort != RelatieSoort::Biologisch) continue;
      // A parent whose sex is unknown takes the father's number.
      stack.push_back({it->Persoon.Number, it->Persoon.Sex == Geslacht::Vrouw ? mother : father});
    }
  }
}

// The first visit decides: a descendant reached along two lines keeps the number of the line
// walked first, even when the other would give a lower one.
void StamboomRelaties::NummerNakomelingen(const PERSOON_REC& persoon, int32_t nummer) {
  std::vector<Visit> stack{{persoon.Number, nummer}};
  bool start = true;
  PERSOON_RELATIE children;
  while (!stack.empty()) {
    Visit visit = stack.back();
    stack.pop_back();
    const PERSOON_REC* cached = tree_.PersonenLijst.FindPersoon(visit.Person);
    const PERSOON* record = start ? &persoon : cached;
    const int64_t stored = start ? persoon.GetReferentieNummer() : (cached ? cached->GetReferentieNummer() : 0);
    start = false;
    if (stored != 0) continue;
    // With -1 the start keeps its own number and counts as 0, so its children get 1 and its
    // grandchildren 2.
    if (visit.Number == -1) {
      visit.Number = 0;
    } else if (cached) {
      tree_.PersonenLijst.SetReferentieNummer(*cached, visit.Number);
    }
    const bool manual = record && record->GetFlag(PersoonFlag::ChildrenOrdered);
    Relatives(visit.Person, RelatieType::Kind, manual, children);
    for (auto it = children.Items().rbegin(); it != children.Items().rend(); ++it) {
      if (it->Relatie.Soort != RelatieSoort::Biologisch) continue;
      stack.push_back({it->Persoon.Number, visit.Number + 1});
    }
  }
}
