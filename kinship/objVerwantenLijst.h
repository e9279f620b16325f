#pragma once
// The relatives of one person (the root): a copy of each relative's cached record, in which the
// kinship to the root is written, in the order the relatives were added. Lookups of a position or
// person that is not in the list give an empty record (person number 0).
#include <cstdint>
#include <map>
#include <vector>

#include "recordfiles/RecordsPerson.h"

class Stamboom;

// The order of relatives: by the primary kinship code in the search order of codes, then the
// secondary code, then the birth sort date and the birth time (the root first, then its
// descendants, its father, its mother, the relatives through them, the grandparents...).
bool CompareVerwantschap(const PERSOON_REC& a, const PERSOON_REC& b);

class objVerwantenLijst {
 public:
  explicit objVerwantenLijst(Stamboom* owner = nullptr) : owner_(owner) {}

  uint32_t Count() const { return static_cast<uint32_t>(numbers_.size()); }
  PERSOON_REC& GetPersoon(uint32_t position);
  PERSOON_REC& FindPersoon(uint32_t number);
  bool Contains(uint32_t number) const { return cache_.count(number) != 0; }
  // Appends the record unless its person is in the list already (the first record stays).
  void Add(const PERSOON_REC& record);
  void Clear();
  // Removes the entry at that position; the position of the next entry.
  uint32_t EraseAt(uint32_t position);
  Stamboom* GetStamboom() const { return owner_; }
  void SetStamboom(Stamboom* owner) { owner_ = owner; }
  // Orders the relatives by CompareVerwantschap.
  void Sort();

 private:
  Stamboom* owner_;
  std::vector<uint32_t> numbers_;
  std::map<uint32_t, PERSOON_REC> cache_;
  PERSOON_REC empty_;
};
