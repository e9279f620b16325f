#pragma once
// Where the first entry of a key stands in a sorted index, kept per thread and by the key's number:
// a report asks for the entries of every person and relation, and each search would run over the
// whole index. A kept position is taken only where the index shows that the key's entries begin
// there, so an index that changed costs a search again, never a wrong answer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "recordfiles/IndexFile.h"

namespace keptpositions {

struct Kept {
  const void* index = nullptr;
  uint32_t base = 0;            // the key of slot 0: ids made from the clock start far above 0
  std::vector<uint32_t> first;  // by key - base: 1 + the position, 0 while unknown
  uint32_t misses = 0;
  uint64_t asked = 0;           // lookups on this thread, whatever their answer
};

// Each instantiation keeps a table of its own on every thread.
template <class T, class KeyOf>
Kept& Table() {
  thread_local Kept kept;
  return kept;
}

}  // namespace keptpositions

// `KeyOf` gives the number an entry is sorted by first, `probe` is the search key of `key`. The
// table runs from the lowest key of the index to the highest met, at most eight words an entry
// of the index.
// After many keys were searched and found (a walk over every person meets each one new) the whole
// table is filled in one pass over the index; a few lookups never pay for that.
template <class T, class KeyOf>
int KeptFirstPosition(const IndexFile<T>& index, uint32_t key, const T& probe, KeyOf keyOf) {
  keptpositions::Kept& kept = keptpositions::Table<T, KeyOf>();
  ++kept.asked;
  uint32_t count = 0;
  const T* entries = index.OrderedEntries(count);
  const auto keyAt = [&](uint32_t i) { return keyOf(entries ? entries[i] : *index[i]); };
  if (kept.index != &index || kept.first.empty()) {
    kept.index = &index;
    kept.first.clear();
    kept.misses = 0;
    kept.base = count != 0 ? keyAt(0) : 0;
  }
  const size_t bound = size_t{count} * 8 + 65536;
  const auto keep = [&](uint32_t each, uint32_t position) {
    if (each < kept.base || each - kept.base >= bound) return;
    const size_t slot = each - kept.base;
    if (slot >= kept.first.size()) kept.first.resize(std::min(bound, std::max(slot + 1, kept.first.size() * 2)), 0);
    kept.first[slot] = position + 1;
  };
  if (key >= kept.base && key - kept.base < kept.first.size() && kept.first[key - kept.base] != 0) {
    const uint32_t at = kept.first[key - kept.base] - 1;
    if (at < count && keyAt(at) == key && (at == 0 || keyAt(at - 1) != key)) return static_cast<int>(at);
  }
  const int first = index.Find(probe);
  if (first < 0) return first;  // a key without entries: the fill would not have known it either
  keep(key, static_cast<uint32_t>(first));
  if (++kept.misses >= std::max<uint32_t>(4096, count / 64)) {
    kept.misses = 0;
    kept.first.clear();
    kept.base = keyAt(0);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t each = keyAt(i);
      if (i == 0 || keyAt(i - 1) != each) keep(each, i);
    }
  }
  return first;
}

// Where this thread has kept the key's first entry, without a search and unchecked against the
// index: a hint for reads ahead, -1 when none is kept or it lies past the index's end.
template <class T, class KeyOf>
int KeptPositionHint(const IndexFile<T>& index, uint32_t key) {
  const keptpositions::Kept& kept = keptpositions::Table<T, KeyOf>();
  if (kept.index != &index || key < kept.base || key - kept.base >= kept.first.size()) return -1;
  const uint32_t at = kept.first[key - kept.base];
  return at != 0 && at - 1 < index.Count() ? static_cast<int>(at - 1) : -1;
}

// Starts the read of the table word that keeps the key's position.
template <class T, class KeyOf>
void PrefetchKeptSlot(const IndexFile<T>& index, uint32_t key) {
  const keptpositions::Kept& kept = keptpositions::Table<T, KeyOf>();
  if (kept.index != &index || key < kept.base || key - kept.base >= kept.first.size()) return;
  __builtin_prefetch(kept.first.data() + (key - kept.base));
}

struct LinkPersonOf {
  uint32_t operator()(const RELATIE_IDX& link) const { return link.Persoon; }
};
struct RelationIdOf {
  uint32_t operator()(const HUWELIJK_IDX& entry) const { return entry.HuwelijkId; }
};

// The first link of a person in the relation index, and a relation in the relation records' index.
inline int KeptLinkPosition(const IndexFile<RELATIE_IDX>& index, uint32_t persoon) {
  return KeptFirstPosition(index, persoon, RELATIE_IDX(persoon), LinkPersonOf());
}
inline int KeptRelationPosition(const IndexFile<HUWELIJK_IDX>& index, uint32_t relatieId) {
  return KeptFirstPosition(index, relatieId, HUWELIJK_IDX(relatieId), RelationIdOf());
}

// How many link lookups this thread has made: a walk tells from it whether its body reads links.
inline uint64_t LinkLookupsOnThread() { return keptpositions::Table<RELATIE_IDX, LinkPersonOf>().asked; }
