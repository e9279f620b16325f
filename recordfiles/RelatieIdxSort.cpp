#include "recordfiles/RelatieIdxSort.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/Memory.h"
#include "platform/runtime/LargeMemory.h"

namespace {

// Below this many entries the plain sort is as quick.
constexpr int kSmallIndex = 4096;
bool Before(const RELATIE_IDX& a, const RELATIE_IDX& b) { return CompareRelatieKoppeling(a, b) < 0; }

void QuickSortRelaties(RELATIE_IDX* entries, int count) { QuickSortArray(entries, count, CompareRelatieKoppeling); }

// Whether every two neighbours that compare equal hold the same bytes.
bool EqualEntriesAreIdentical(const RELATIE_IDX* sorted, int count) {
  for (int i = 1; i < count; ++i) {
    if (CompareRelatieKoppeling(sorted[i - 1], sorted[i]) == 0 &&
        std::memcmp(&sorted[i - 1], &sorted[i], sizeof(RELATIE_IDX)) != 0) {
      return false;
    }
  }
  return true;
}

// The entries sorted into `sorted` by person (a counting sort, which keeps their order) and then
// within each person's run; false, with `sorted` unspecified, when memory runs short.
bool SortByPersonRuns(const RELATIE_IDX* entries, int count, uint32_t highest, RELATIE_IDX* sorted) {
  // By person number p + 1: how many entries have a lower number, once the counts are summed.
  const size_t places = size_t(highest) + 2;
  LargeMemory::GrowingBlock table;
  try {
    table.Resize(places * sizeof(uint32_t));
  } catch (const std::bad_alloc&) {
    return false;
  }
  uint32_t* start = reinterpret_cast<uint32_t*>(table.Data());
  for (int i = 0; i < count; ++i) ++start[size_t(entries[i].Persoon) + 1];
  for (size_t p = 1; p < places; ++p) start[p] += start[p - 1];
  // Each person's next free place; the scatter leaves every one at the end of the person's run.
  uint32_t* next = start;
  for (int i = 0; i < count; ++i) sorted[next[entries[i].Persoon]++] = entries[i];
  uint32_t first = 0;
  for (size_t p = 0; p + 1 < places; ++p) {
    const uint32_t last = next[p];
    // Any order of equal entries will do: the result is kept only where they are the same bytes.
    if (last - first > 1) std::sort(sorted + first, sorted + last, Before);
    first = last;
  }
  return true;
}

}  // namespace

void SortRelatieIdx(RELATIE_IDX* entries, int count) {
  if (count < 2) return;
  uint32_t highest = 0;
  for (int i = 0; i < count; ++i) highest = std::max(highest, entries[i].Persoon);
  // A table by person number costs no more than the entries themselves.
  if (count < kSmallIndex || highest / 4 > static_cast<uint32_t>(count)) {
    QuickSortRelaties(entries, count);
    return;
  }
  // Raw memory that every entry is copied into by the scatter; a large block is a mapping of its
  // own, given back whole, so the heap keeps nothing of it. A shortage only means the plain sort.
  LargeMemory::GrowingBlock room;
  RELATIE_IDX* sorted =
      room.Reserve(size_t(count) * sizeof(RELATIE_IDX)) ? reinterpret_cast<RELATIE_IDX*>(room.Data()) : nullptr;
  // The scatter writes every entry of it in an order of its own: its pages are made present first,
  // on several threads.
  if (sorted) LargeMemory::Populate(sorted, size_t(count) * sizeof(RELATIE_IDX));
  if (!sorted || !SortByPersonRuns(entries, count, highest, sorted) || !EqualEntriesAreIdentical(sorted, count)) {
    QuickSortRelaties(entries, count);
    return;
  }
  std::memcpy(static_cast<void*>(entries), sorted, size_t(count) * sizeof(RELATIE_IDX));
}
