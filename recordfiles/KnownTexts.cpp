#include "recordfiles/KnownTexts.h"

#include <utility>

// Where the probe sequence of `hash` starts. The low bits of a string hash serve as well as its high
// ones, and the mask spares a division per lookup.
size_t KnownTexts::SlotOf(size_t hash, const std::vector<Slot>& table) {
  return hash & (table.size() - 1);
}

uint32_t* KnownTexts::Find(const UnicodeString& text, size_t hash) {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t k = SlotOf(hash, slots_);; k = (k + 1) & mask) {
    Slot& slot = slots_[k];
    if (slot.Text == 0) return nullptr;
    if (slot.Hash == hash && texts_[slot.Text - 1] == text) return &slot.Offset;
  }
}

void KnownTexts::Add(const UnicodeString& text, size_t hash, uint32_t offset) {
  if (2 * (texts_.size() + 1) > slots_.size()) Grow();
  texts_.push_back(text);
  const size_t mask = slots_.size() - 1;
  size_t k = SlotOf(hash, slots_);
  while (slots_[k].Text != 0) k = (k + 1) & mask;
  slots_[k] = {hash, offset, static_cast<uint32_t>(texts_.size())};
}

// Builds the larger table aside, so that running out of memory leaves the old one as it was.
void KnownTexts::Grow() {
  texts_.reserve(texts_.size() + 1);
  std::vector<Slot> grown(slots_.empty() ? 16 : 2 * slots_.size());
  const size_t mask = grown.size() - 1;
  for (const Slot& slot : slots_) {
    if (slot.Text == 0) continue;
    size_t k = SlotOf(slot.Hash, grown);
    while (grown[k].Text != 0) k = (k + 1) & mask;
    grown[k] = slot;
  }
  slots_ = std::move(grown);
}

void KnownTexts::Clear() {
  std::vector<Slot>().swap(slots_);
  std::vector<UnicodeString>().swap(texts_);
}
