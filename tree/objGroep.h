#pragma once
// Orders of groups, group links and persons outside the person list: a person's groups, the key
// order of the group-link index, persons by number (the groups window's set operations) and by name
// and life dates (the person search).
#include <cstdint>

#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

// Groups by name (ignoring case, links followed), then fewer members first, then the group number.
// -1, 0 or 1.
class CompareGroep {
 public:
  explicit CompareGroep(const Stamboom* tree) : tree_(tree) {}
  int16_t operator()(const GROEP& a, const GROEP& b) const;

 private:
  const Stamboom* tree_;
};

// The two leading words of group-link keys: the first unsigned, the second signed. -1, 0 or 1.
int16_t CompareGroepKoppeling(const GROEP_KOPPELING& a, const GROEP_KOPPELING& b);

struct PersoonNummerLess {
  bool operator()(const PERSOON_REC& a, const PERSOON_REC& b) const { return a.Number < b.Number; }
};

// Surname, particle, first names (the call name when there are none), birth (else baptism) date,
// birth time, death (else burial) date, person number. Texts ignore case and diacritics.
class PersoonNaamLess {
 public:
  explicit PersoonNaamLess(const Stamboom* tree) : tree_(tree) {}
  bool operator()(const PERSOON_REC& a, const PERSOON_REC& b) const;

 private:
  const Stamboom* tree_;
};
