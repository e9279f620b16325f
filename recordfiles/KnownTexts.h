#pragma once
// The texts a text pool has found by searching, each with the offset of the record found, looked up
// by exact spelling. One flat table of slots with the texts' hashes and lengths: a lookup that
// misses, the usual case while texts are added, touches one or two neighbouring slots and no text;
// one that hits compares the units of one text, which lie with the others in one block.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class KnownTexts {
 public:
  // The offset stored for `text`, whose hash is `hash`; null when the text is not in the table.
  // Valid until the next Add or Clear.
  uint32_t* Find(const UnicodeString& text, uint32_t hash);
  // Adds a text that Find does not know. Throws std::bad_alloc, changing nothing, when memory runs out.
  void Add(const UnicodeString& text, uint32_t hash, uint32_t offset);
  // Forgets every text and releases the memory.
  void Clear();
  size_t Count() const { return count_; }

 private:
  struct Slot {
    uint32_t Hash = 0;
    uint32_t Length = 0;  // in units
    uint32_t Offset = 0;
    uint32_t Text = 0;  // 1 + where the text starts in units_; 0 marks an empty slot
  };
  static size_t SlotOf(uint32_t hash, const std::vector<Slot>& table);
  bool Holds(const Slot& slot, const UnicodeString& text, uint32_t hash) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two of them, at most half in use
  std::vector<char16_t> units_;  // the texts back to back
  size_t count_ = 0;
};
