#include "recordfiles/FoldedTexts.h"

#include <utility>

void FoldedTexts::Add(uint32_t hash, uint32_t offset) {
  if (2 * (count_ + 1) > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t k = SlotOf(hash);
  while (slots_[k].Record != 0) k = (k + 1) & mask;
  slots_[k] = {hash, offset + 1};
  ++count_;
}

// Builds the larger table aside, so that running out of memory leaves the old one as it was.
void FoldedTexts::Grow() {
  std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
  old.swap(slots_);
  int bits = 0;
  while ((size_t{1} << bits) < slots_.size()) ++bits;
  shift_ = 32 - bits;
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.Record == 0) continue;
    size_t k = SlotOf(slot.Hash);
    while (slots_[k].Record != 0) k = (k + 1) & mask;
    slots_[k] = slot;
  }
}

void FoldedTexts::Clear() {
  std::vector<Slot>().swap(slots_);
  count_ = 0;
  shift_ = 32;
}
