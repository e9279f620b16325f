#pragma once
// The fill of a person set by request (_SETFILL and the report set of a _FOR): the current person,
// descendants, ancestors, the family tree, every person, a group or one person by number, with the
// generations the walks number.
#include <cstdint>
#include <vector>

#include "reports/engine/Sjab.h"

class PersonSetFill {
 public:
  explicit PersonSetFill(Sjab& sjab) : sjab_(sjab) {}
  PersonSetFill(const PersonSetFill&) = delete;
  PersonSetFill& operator=(const PersonSetFill&) = delete;

  // Fills a person set by request: the parameters of _SETFILL after the set's name.
  void FillPersonSet(USet& target, int count, extendedFile& in, Parms& parms, const PersoonData* current,
                     const environment& env);
  // The Roman generation with the letters of the place in it (also: RomanNumber).
  UnicodeString GenerationText(uint32_t generation, uint32_t sequence, const UnicodeString& separator,
                               bool withoutLetters) const;

 private:
  struct Collected;
  void AddDescendants(extendedFile& in, Collected& collected, int slot, const PersoonData& start, int32_t option,
                      const environment& env);
  void AddAncestors(extendedFile& in, Collected& collected, int slot, const PersoonData& start, int32_t option,
                    const environment& env);
  void AddCollected(USet& target, Collected& collected);
  void FillWholeTree(extendedFile& in, USet& target, int slot, int32_t option, const environment& env);
  void FillGroup(Collected& collected, const UnicodeString& name);
  bool PassesPersonFilter(const PERSOON& person) const;
  bool UserCondition(extendedFile& in, int slot, const PersoonData& person, const environment& env);
  bool HasPartner(const PersoonData& person);
  uint32_t NextInGeneration(uint32_t generation);

  Sjab& sjab_;
  std::vector<uint32_t> genCounters_ = std::vector<uint32_t>(64, 0);
};
