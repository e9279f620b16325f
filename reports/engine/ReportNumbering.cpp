/*
 * Gives an element of a walk the numbering that the same person has in the report set. TakeInto
 * looks the person up through EntryOf, which has Rebuild make the table again once the set or its
 * change count differs from the recorded one. The table points into the set's own entries, so it
 * serves only while that count stands still.
 */
#include "reports/engine/ReportNumbering.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "reports/engine/Sjab.h"

namespace {

bool HasPlaceOnly(const PersoonData& entry) {
  // The branch compared as bytes: every entry of a large report set is asked.
  static constexpr uint16_t kNoBranch[PersoonData::kBranchSteps] = {};
  // memcmp below reads this many bytes from both arrays, so their sizes must agree.
  static_assert(sizeof kNoBranch == sizeof entry.Branch);
  return entry.Generation == 0 && personentry::AncestorNumber(entry).IsEmpty() &&
         std::memcmp(entry.Branch, kNoBranch, sizeof kNoBranch) == 0;
}

}  // namespace

void ReportNumbering::Copy(PersoonData& target, const PersoonData& source) {
  if (&target == &source || target.Persoon.Number != source.Persoon.Number) return;
  target.Generation = source.Generation;
  std::copy(std::begin(source.Branch), std::end(source.Branch), std::begin(target.Branch));
  personentry::AncestorNumber(target) = personentry::AncestorNumber(source);
  personentry::Sequence(target) = personentry::Sequence(source);
  target.Word2 = source.Word2;  // the report position
}

// Sequence and Word2 keep their values; TakeInto overwrites them itself for a place-only entry.
void ReportNumbering::Clear(PersoonData& entry) {
  entry.Generation = 0;
  std::fill(std::begin(entry.Branch), std::end(entry.Branch), uint16_t{0});
  personentry::AncestorNumber(entry) = UnicodeString();
}

void ReportNumbering::Rebuild() {
  // Recorded even when the table proves unusable, so an unchanged set is not scanned again at each
  // lookup.
  indexed_ = set_;
  changes_ = set_->Changes();
  byNumber_.clear();
  const uint32_t count = set_->Count();
  uint32_t highest = 0;
  for (uint32_t i = 0; i < count; ++i) highest = std::max(highest, set_->Get(static_cast<int>(i))->Persoon.Number);
  // A set that keeps duplicates answers the one its search meets, so it is searched as before.
  usable_ = !set_->InsertionMode() && highest / 8 <= count + 4096;
  // With 1,000 entries the highest number may be 40,775 (divided by 8: 5,096); 40,776 leaves the
  // set searched.
  if (!usable_) return;
  byNumber_.assign(size_t{highest} + 1, Numbered());
  for (uint32_t i = 0; i < count; ++i) {
    const PersoonData* entry = set_->Get(static_cast<int>(i));
    byNumber_[entry->Persoon.Number] =
        Numbered(entry, personentry::Sequence(*entry), entry->Word2, HasPlaceOnly(*entry));
  }
}

const ReportNumbering::Numbered* ReportNumbering::EntryOf(const PersoonData& element) {
  if (!set_) return nullptr;
  if (indexed_ != set_ || changes_ != set_->Changes()) Rebuild();
  if (!usable_) {
    const int found = set_->IndexOf(element);
    if (found < 0) return nullptr;
    // The flag is false so that TakeInto copies from the entry and never uses these zeros. The
    // next search overwrites this one slot.
    searched_ = Numbered(set_->Get(found), 0, 0, false);
    return &searched_;
  }
  const uint32_t number = element.Persoon.Number;
  if (number >= byNumber_.size() || !byNumber_[number].Entry()) return nullptr;
  return &byNumber_[number];
}

void ReportNumbering::TakeInto(PersoonData& element) {
  const Numbered* numbered = EntryOf(element);
  if (!numbered) {
    Clear(element);
  } else if (numbered->PlaceOnly() && numbered->Entry() != &element) {
    // What Copy gives for an entry without generation, branch or ancestor number.
    Clear(element);
    personentry::Sequence(element) = numbered->sequence;
    element.Word2 = numbered->position;
  } else {
    Copy(element, *numbered->Entry());
  }
}
