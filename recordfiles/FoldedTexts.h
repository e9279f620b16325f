#pragma once
// Every record of a text pool by the hash of its text under simple case folding (CaseFoldedHash).
// A text equal to a stored one, exactly or ignoring case, has that one's hash: the records of its
// hash are all that a search of the text order could take for it, and a text whose hash holds
// none of them is new to the pool, known without searching. One flat table of 8-byte slots, at
// most half of them in use.
#include <cstddef>
#include <cstdint>
#include <vector>

class FoldedTexts {
 public:
  // Calls visit(offset) for every record added under `hash`.
  template <typename Visit>
  void ForEach(uint32_t hash, Visit visit) const {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    for (size_t k = SlotOf(hash); slots_[k].Record != 0; k = (k + 1) & mask) {
      if (slots_[k].Hash == hash) visit(slots_[k].Record - 1);
    }
  }
  // Adds the record at `offset`. Throws std::bad_alloc, changing nothing, when memory runs out.
  void Add(uint32_t hash, uint32_t offset);
  // Forgets every record and releases the memory.
  void Clear();
  size_t Count() const { return count_; }

 private:
  struct Slot {
    uint32_t Hash = 0;
    uint32_t Record = 0;  // 1 + the record's offset; 0 marks an empty slot
  };
  // Fibonacci hashing: the table's size is a power of two, and the multiplication spreads the
  // hash's bits over the ones that pick the slot.
  size_t SlotOf(uint32_t hash) const { return static_cast<uint32_t>(hash * 2654435769u) >> shift_; }
  void Grow();

  std::vector<Slot> slots_;
  size_t count_ = 0;
  int shift_ = 32;
};
