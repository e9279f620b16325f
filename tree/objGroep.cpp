/*
 * Compares groups, group links and persons field by field, where the first difference decides. The
 * group and link comparisons give a three-way result, the person comparison a less-than answer.
 * Cheap id checks come before text lookups, and names are read through their links, so different
 * ids can still tie as text and pass the decision to the next field.
 */
#include "tree/StamboomGroepen.h"
#include "tree/objGroep.h"

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "tree/Stamboom.h"
#include "tree/TreeTexts.h"

namespace {

// Compares instead of subtracting, because an unsigned difference would wrap: 1 against 2 gives
// -1.
template <class V>
int16_t Three(V a, V b) {
  return a < b ? int16_t(-1) : (a > b ? int16_t(1) : int16_t(0));
}

// Without a tree each group counts 0 members, which leaves the decision to the group number.
uint32_t MemberCount(const Stamboom* tree, uint32_t groep) {
  return tree ? tree->Groepen().Links().CountLinks(groep, ObjectSoort::Groep) : 0;
}

UnicodeString FirstNamesOrCallName(const Stamboom* tree, const PERSOON& p) {
  const UnicodeString first = PoolLinkedText(tree, orvfVoornaam, p.FirstNames);
  return first.IsEmpty() ? PoolLinkedText(tree, orvfVoornaam, p.CallName) : first;
}

}  // namespace

int16_t CompareGroep::operator()(const GROEP& a, const GROEP& b) const {
  if (a.NameId != b.NameId) {
    const int names = nsStringTool::Compare(PoolLinkedText(tree_, orvfGroepNaam, a.NameId),
                                            PoolLinkedText(tree_, orvfGroepNaam, b.NameId), nsStringTool::IgnoreCase);
    if (names != 0) return static_cast<int16_t>(names);
  }
  // A group compared with itself skips the two link counts, which could only be equal.
  if (a.Number != b.Number) {
    if (const int16_t members = Three(MemberCount(tree_, a.Number), MemberCount(tree_, b.Number)); members != 0) {
      return members;
    }
  }
  return Three(a.Number, b.Number);
}

// Links that agree in both fields compare as 0, even if the rest of their contents differs.
int16_t CompareGroepKoppeling(const GROEP_KOPPELING& a, const GROEP_KOPPELING& b) {
  if (const int16_t first = Three(a.Id1, b.Id1); first != 0) return first;
  return Three(a.ObjectSoort1, b.ObjectSoort1);
}

bool PersoonNaamLess::operator()(const PERSOON_REC& a, const PERSOON_REC& b) const {
  constexpr unsigned kNameFlags = nsStringTool::IgnoreCase | nsStringTool::IgnoreDiacritics;
  const auto texts = [this](orvf pool, uint32_t x, uint32_t y) {
    if (x == y) return 0;
    return nsStringTool::Compare(PoolLinkedText(tree_, pool, x), PoolLinkedText(tree_, pool, y), kNameFlags);
  };
  if (const int c = texts(orvfAchternaam, a.Surname, b.Surname); c != 0) return c < 0;
  if (const int c = texts(orvfTussenvoegsel, a.NamePrefix, b.NamePrefix); c != 0) return c < 0;
  // Both ids must match to skip the texts, since the call name matters when the first names are
  // empty: a person with only the call name "Jan" ties with one whose first name is "Jan".
  if (a.FirstNames != b.FirstNames || a.CallName != b.CallName) {
    const int c = nsStringTool::Compare(FirstNamesOrCallName(tree_, a), FirstNamesOrCallName(tree_, b), kNameFlags);
    if (c != 0) return c < 0;
  }
  const auto birth = [](const PERSOON& p) { return p.BirthDate != 0 ? p.BirthDate : p.BaptismDate; };
  if (const int16_t c = PackedDate::CompareRaw(birth(a), birth(b)); c != 0) return c < 0;
  // The cast makes the order signed: a time stored as 0xFFFFFFFF counts as -1 and comes before 0.
  if (a.BirthTime != b.BirthTime) return static_cast<int32_t>(a.BirthTime) < static_cast<int32_t>(b.BirthTime);
  const auto death = [](const PERSOON& p) { return p.DeathDate != 0 ? p.DeathDate : p.BurialDate; };
  if (const int16_t c = PackedDate::CompareRaw(death(a), death(b)); c != 0) return c < 0;
  // The number keeps persons with equal names and dates in a fixed order.
  return a.Number < b.Number;
}
