#include "kinship/objVerwantenLijst.h"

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
  cache_.erase(numbers_[position]);
  numbers_.erase(numbers_.begin() + position);
  return position;
}
