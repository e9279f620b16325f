/*
 * Keeps the relatives in two structures that must agree: numbers_ holds the order by person
 * number, cache_ the record under each number. Add and EraseAt change both together, while Sort
 * only rearranges numbers_, so references to records in cache_ stay valid through adding and
 * sorting.
 */
#include "kinship/objVerwantenLijst.h"

#include <algorithm>

#include "core/PackedDate.h"
#include "kinship/Relation.h"

namespace {

bool SameCode(const KinCodeBase& a, const KinCodeBase& b) {
  return a.Up == b.Up && a.Down == b.Down && a.Full == b.Full;
}

}  // namespace

bool CompareVerwantschap(const PERSOON_REC& a, const PERSOON_REC& b) {
  if (!SameCode(a.Kinship, b.Kinship)) return KinCodeSearchLess(a.Kinship, b.Kinship);
  if (!SameCode(a.GetSecondKinship(), b.GetSecondKinship())) {
    return KinCodeSearchLess(a.GetSecondKinship(), b.GetSecondKinship());
  }
  const int16_t dates = PackedDate::CompareRaw(a.GetGeboorteSorteerDatum(), b.GetGeboorteSorteerDatum());
  if (dates != 0) return dates < 0;
  // The time is compared as signed, so a value with the top bit set counts as negative and comes
  // before 0.
  return static_cast<int32_t>(a.BirthTime) < static_cast<int32_t>(b.BirthTime);
}

void objVerwantenLijst::Sort() {
  std::stable_sort(numbers_.begin(), numbers_.end(),
                   [this](uint32_t a, uint32_t b) { return CompareVerwantschap(cache_.at(a), cache_.at(b)); });
}

PERSOON_REC& objVerwantenLijst::GetPersoon(uint32_t position) {
  if (position >= numbers_.size()) return empty_ = PERSOON_REC();
  return FindPersoon(numbers_[position]);
}

PERSOON_REC& objVerwantenLijst::FindPersoon(uint32_t number) {
  const auto found = cache_.find(number);
  // Handed out fresh each time, so that a caller's change to it never sticks.
  if (found == cache_.end()) return empty_ = PERSOON_REC();
  return found->second;
}

void objVerwantenLijst::Add(const PERSOON_REC& record) {
  if (!cache_.emplace(record.Number, record).second) return;
  numbers_.push_back(record.Number);
}

void objVerwantenLijst::Clear() {
  cache_.clear();
  numbers_.clear();
}

uint32_t objVerwantenLijst::EraseAt(uint32_t position) {
  if (position >= numbers_.size()) return position;
  // The map goes first, as its key is read from the vector entry that the next line removes. The
  // following entry then slides into this position, so a loop that erases must not advance after
  // it.
  cache_.erase(numbers_[position]);
  numbers_.erase(numbers_.begin() + position);
  return position;
}
