#pragma once
// The cross-references of a GEDCOM run and what each one names.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

struct Xreference {
  std::u16string_view Xref;
  uint32_t Line = 0;    // index in Lines of the record line
  bool Defined = false;  // a record with this cross-reference exists
  int8_t Kind = 0;       // with Defined: the GedcomRecordKind of its record line
  bool Referenced = false;  // a pointer to it was read
  uint32_t Number = 0;  // person number, relation id or material number; 0 none
  uint32_t NoteId = 0;  // the note text made of a NOTE (or SOUR) record, once read
  uint32_t SourceId = 0;  // the source text made of a SOUR record, once read
};

// Cross-references are short words: a polynomial over their units with a large odd multiplier is
// cheaper than hashing their bytes as a block and keeps them apart.
struct XrefHash {
  size_t operator()(std::u16string_view xref) const {
    uint64_t h = 0;
    for (char16_t c : xref) h = h * 0x100000001B3ull + c;
    return static_cast<size_t>(h);
  }
};

// The cross-references of a run. The entries lie in blocks that never move, as the handlers keep
// references to entries while others are added; they are found through an open table of slots of
// 16 bytes (a key, a hash and an entry number), so that a million records cost some 80 MB, not the
// node, hash and bucket of a node table for each.
class XrefTable {
 public:
  // The entry of `xref`, made with only its Xref set when there was none (second: true).
  std::pair<Xreference*, bool> try_emplace(std::u16string_view xref);
  // The same with `hash` as Hash(xref) gives it.
  std::pair<Xreference*, bool> try_emplace(std::u16string_view xref, uint32_t hash);
  static uint32_t Hash(std::u16string_view xref);
  // Asks for the slot where a look-up of `hash` starts to be brought into the cache (always inlined,
  // as GedcomLines::PrefetchText).
  [[gnu::always_inline]] void Prefetch(uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  // The entry of `xref`; std::out_of_range when there is none.
  const Xreference& at(std::u16string_view xref) const;
  size_t count(std::u16string_view xref) const { return Find(xref, Hash(xref), Pack(xref)) ? 1 : 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Room for `count` entries before the slots grow.
  void reserve(size_t count);
  // Empties the table and gives its memory back.
  void clear();

 private:
  // A slot answers a cross-reference that Pack gives a key without a look at its entry or text: on a
  // miss the look-up would otherwise wait for the entry and then for the text, each far in memory.
  struct Slot {
    uint64_t Key = 0;  // Pack of the entry's Xref
    uint32_t Hash = 0;
    uint32_t Entry = 0;  // 1 + the entry's number; 0 for a free slot
  };
  // The key of a cross-reference whose units are from 1 to 127 (as nearly all are): nine at most,
  // seven bits each, the first lowest, and the top bit set when they are the units between the two
  // "@" of the cross-reference ("@I123456789@"); 0 for any other. No unit is 0, so two of them have
  // the same key exactly when they are equal, and a key of 0 leaves the comparison to the texts.
  static uint64_t Pack(std::u16string_view xref);
  static constexpr uint32_t kBlockBits = 12;
  Xreference& Entry(uint32_t number) const { return blocks_[number >> kBlockBits][number & ((1u << kBlockBits) - 1)]; }
  // The entry of `xref`, or null; `hash` is Hash(xref) and `key` Pack(xref).
  Xreference* Find(std::u16string_view xref, uint32_t hash, uint64_t key) const;
  void Place(const Slot& slot);
  void Rehash(size_t capacity);

  std::vector<Slot> slots_;  // a power of two of them, at most three quarters used
  std::vector<std::unique_ptr<Xreference[]>> blocks_;
  uint32_t size_ = 0;
};
