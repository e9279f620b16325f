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

// `KeyOf` gives the number an entry is sorted by first, `probe` is the search key of `key`. Each
// instantiation keeps a table of its own on every thread; at most a few words an entry of the index.
template <class T, class KeyOf>
int KeptFirstPosition(const IndexFile<T>& index, uint32_t key, const T& probe, KeyOf keyOf) {
  struct Kept {
    const void* index = nullptr;
    std::vector<uint32_t> first;  // 1 + the position, 0 while unknown
  };
  thread_local Kept kept;
  if (kept.index != &index) {
    kept.index = &index;
    kept.first.clear();
  }
  const uint32_t count = index.Count();
  if (key < kept.first.size() && kept.first[key] != 0) {
    const uint32_t at = kept.first[key] - 1;
    if (at < count && keyOf(*index[at]) == key && (at == 0 || keyOf(*index[at - 1]) != key)) return static_cast<int>(at);
  }
  const int first = index.Find(probe);
  const size_t bound = size_t{count} * 2 + 1024;
  if (first >= 0 && key < bound) {
    if (key >= kept.first.size()) kept.first.resize(std::min(bound, std::max(size_t{key} + 1, kept.first.size() * 2)), 0);
    kept.first[key] = static_cast<uint32_t>(first) + 1;
  }
  return first;
}
