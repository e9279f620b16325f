/*
 * A look-up turns the text into a hash and a packed key, walks the slots from the hash onward and
 * ends at the first free one. A free slot must therefore remain, which the growth rule ensures
 * before each insertion. Entries are numbered in order of arrival and live in blocks, so growth
 * moves slots only.
 */
#include "gedcom/GedcomXrefTable.h"

#include <algorithm>
#include <stdexcept>

#include "core/HashMix.h"

uint32_t XrefTable::Hash(std::u16string_view xref) {
  // The high half of a multiplicative mix: the low bits of the polynomial alone are too alike.
  return MixHigh32(XrefHash()(xref));
}

namespace {

// Seven bits for each unit, the first lowest; 0 when one is 0 or beyond 127, or there are more than nine.
uint64_t PackUnits(std::u16string_view units) {
  constexpr size_t kMostUnits = 9;
  if (units.size() > kMostUnits) return 0;
  uint64_t key = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit == 0 || unit > 0x7F) return 0;
    key |= uint64_t{unit} << (7 * i);
  }
  return key;
}

}  // namespace

uint64_t XrefTable::Pack(std::u16string_view xref) {
  constexpr uint64_t kBetweenAts = uint64_t{1} << 63;
  // "@I1@" packs I (73) and 1 (49) to 73 + 49 * 128 = 6345 plus the top bit; a bare "I1" gives
  // 6345 without it.
  if (xref.size() > 2 && xref.front() == u'@' && xref.back() == u'@') {
    if (const uint64_t inner = PackUnits(xref.substr(1, xref.size() - 2))) return kBetweenAts | inner;
  }
  return PackUnits(xref);
}

Xreference* XrefTable::Find(std::u16string_view xref, uint32_t hash, uint64_t key) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.Entry == 0) return nullptr;
    if (slot.Hash != hash || slot.Key != key) continue;
    Xreference& entry = Entry(slot.Entry - 1);
    // With key 0 only the hashes are known to agree, so the texts decide.
    if (key != 0 || entry.Xref == xref) return &entry;
  }
}

void XrefTable::Place(const Slot& slot) {
  const size_t mask = slots_.size() - 1;
  size_t i = slot.Hash & mask;
  while (slots_[i].Entry != 0) i = (i + 1) & mask;
  slots_[i] = slot;
}

// The capacity must be a power of two for the mask. Slots carry their hash, so moving them reads
// no text.
void XrefTable::Rehash(size_t capacity) {
  std::vector<Slot> old(capacity);
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.Entry != 0) Place(slot);
}

void XrefTable::reserve(size_t count) {
  // 16 slots take 12 entries; a count of 13 gives 32.
  size_t capacity = 16;
  while (capacity / 4 * 3 < count) capacity *= 2;
  if (capacity > slots_.size()) Rehash(capacity);
}

std::pair<Xreference*, bool> XrefTable::try_emplace(std::u16string_view xref) { return try_emplace(xref, Hash(xref)); }

std::pair<Xreference*, bool> XrefTable::try_emplace(std::u16string_view xref, uint32_t hash) {
  const uint64_t key = Pack(xref);
  if (Xreference* found = Find(xref, hash, key)) return {found, false};
  // An empty table starts here with 16 slots; the 13th entry doubles them.
  if ((size_t(size_) + 1) > slots_.size() / 4 * 3) Rehash(std::max<size_t>(16, slots_.size() * 2));
  const uint32_t number = size_;
  if ((number >> kBlockBits) == blocks_.size()) blocks_.push_back(std::make_unique<Xreference[]>(size_t(1) << kBlockBits));
  Xreference& entry = Entry(number);
  // Only a view is kept: the text must outlive the entry.
  entry.Xref = xref;
  ++size_;
  Place({key, hash, number + 1});
  return {&entry, true};
}

const Xreference& XrefTable::at(std::u16string_view xref) const {
  const Xreference* entry = Find(xref, Hash(xref), Pack(xref));
  if (!entry) throw std::out_of_range("XrefTable::at");
  return *entry;
}

void XrefTable::clear() {
  // Swapping with a temporary frees the storage, which vector::clear would keep.
  std::vector<Slot>().swap(slots_);
  std::vector<std::unique_ptr<Xreference[]>>().swap(blocks_);
  size_ = 0;
}



