#pragma once
// The numbering a walk over a person set takes from the report set: generation, branch, ancestor
// number, place and report position of the same person there. Every walk looks it up for each
// element, so the set's entries are kept in a table by person number while the set stays as it is.
#include <cstdint>
#include <vector>

#include "recordfiles/RecordSets.h"

class ReportNumbering {
 public:
  // An entry of the set, with what its numbering is when it has none but its place: then the
  // walks that take it over never read the entry itself.
  // Sixteen bytes, the flag in the entry pointer's lowest bit: the table is read at random for
  // every relative of a large report, and the more entries a cache line holds the better.
  struct Numbered {
    Numbered() = default;
    Numbered(const PersoonData* entry, uint32_t sequence, uint32_t position, bool placeOnly)
        : tagged(reinterpret_cast<uintptr_t>(entry) | (placeOnly ? 1u : 0u)), sequence(sequence), position(position) {}
    const PersoonData* Entry() const { return reinterpret_cast<const PersoonData*>(tagged & ~uintptr_t{1}); }
    bool PlaceOnly() const { return (tagged & 1u) != 0; }
    uintptr_t tagged = 0;
    uint32_t sequence = 0;
    uint32_t position = 0;
  };
  static_assert(alignof(PersoonData) >= 2 && sizeof(Numbered) == 16);

  // The set that numbering is taken from while it is set; null for none.
  void SetReportSet(USet* set) {
    set_ = set;
    indexed_ = nullptr;
  }
  USet* ReportSet() const { return set_; }
  // The report set's entry of the element's person; null when the set has none.
  const Numbered* EntryOf(const PersoonData& element);
  // The numbering of the report set's entry of the element's person, cleared when it has none.
  void TakeInto(PersoonData& element);
  // Starts the read of the table's entry of a person number, when the table is up to date.
  void Prefetch(uint32_t number) const {
    if (Current() && number < byNumber_.size()) __builtin_prefetch(byNumber_.data() + number);
  }

  // The numbering of `source` into an entry of the same person; another person's entry is left.
  static void Copy(PersoonData& target, const PersoonData& source);
  static void Clear(PersoonData& entry);

 private:
  bool Current() const { return set_ && indexed_ == set_ && usable_; }
  void Rebuild();

  USet* set_ = nullptr;
  const USet* indexed_ = nullptr;  // the set the table was made for; null: to be made
  uint32_t changes_ = 0;           // the set's change count it was made at
  bool usable_ = false;            // false: the set's numbers are too sparse or repeat, it is searched
  std::vector<Numbered> byNumber_;
  Numbered searched_;
};
