#include "recordfiles/KnownTexts.h"

#include <cstring>
#include <new>
#include <utility>

#include "core/HashMix.h"

// Where the probe sequence of `hash` starts: the high half of a multiplicative mix, as the low bits
// of a hash such as FNV depend on the low bits of the units alone; the mask spares a division per
// lookup.
size_t KnownTexts::SlotOf(uint32_t hash, const std::vector<Slot>& table) {
  return MixHigh32(hash) & (table.size() - 1);
}

// Exact equality of the units, as the string's own comparison answers it, without its call.
bool KnownTexts::Holds(const Slot& slot, const UnicodeString& text, uint32_t hash) const {
  if (slot.Hash != hash || slot.Length != static_cast<uint32_t>(text.Length())) return false;
  return slot.Length == 0 || std::memcmp(units_.data() + (slot.Text - 1), text.view().data(), sizeof(char16_t) * slot.Length) == 0;
}

uint32_t* KnownTexts::Find(const UnicodeString& text, uint32_t hash) {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t k = SlotOf(hash, slots_);; k = (k + 1) & mask) {
    Slot& slot = slots_[k];
    if (slot.Text == 0) return nullptr;
    if (Holds(slot, text, hash)) return &slot.Offset;
  }
}

void KnownTexts::Add(const UnicodeString& text, uint32_t hash, uint32_t offset) {
  const std::u16string_view units = text.view();
  // Starts and lengths are kept in 32 bits.
  if (units_.size() + units.size() >= UINT32_MAX) throw std::bad_alloc();
  if (2 * (count_ + 1) > slots_.size()) Grow();
  const uint32_t start = static_cast<uint32_t>(units_.size());
  units_.insert(units_.end(), units.begin(), units.end());
  ++count_;
  const size_t mask = slots_.size() - 1;
  size_t k = SlotOf(hash, slots_);
  while (slots_[k].Text != 0) k = (k + 1) & mask;
  slots_[k] = {hash, static_cast<uint32_t>(units.size()), offset, start + 1};
}

// Builds the larger table aside, so that running out of memory leaves the old one as it was.
void KnownTexts::Grow() {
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
  std::vector<char16_t>().swap(units_);
  count_ = 0;
}
