#include "recordfiles/RelatieIdxSort.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/Memory.h"

namespace {

// Below this many entries the plain sort is as quick.
constexpr int kSmallIndex = 4096;
// Runs of one person up to this length are sorted by insertion.
constexpr uint32_t kShortRun = 32;

bool Before(const RELATIE_IDX& a, const RELATIE_IDX& b) { return CompareRelatieKoppeling(a, b) < 0; }

void QuickSortRelaties(RELATIE_IDX* entries, int count) {
  QuickSort(
      0, count, [entries](int i, int j) { return CompareRelatieKoppeling(entries[i], entries[j]); },
      [entries](int i, int j) { std::swap(entries[i], entries[j]); });
}

// Sorts one person's run in place, keeping equal entries in their order.
void SortRun(RELATIE_IDX* first, RELATIE_IDX* last) {
  if (last - first > static_cast<std::ptrdiff_t>(kShortRun)) {
    std::stable_sort(first, last, Before);
    return;
  }
  for (RELATIE_IDX* next = first + 1; next < last; ++next) {
    const RELATIE_IDX entry = *next;
    RELATIE_IDX* hole = next;
    for (; hole > first && Before(entry, hole[-1]); --hole) *hole = hole[-1];
    *hole = entry;
  }
}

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
  std::vector<uint32_t> start;
  try {
    start.assign(size_t(highest) + 2, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int i = 0; i < count; ++i) ++start[size_t(entries[i].Persoon) + 1];
  for (size_t p = 1; p < start.size(); ++p) start[p] += start[p - 1];
  // Each person's next free place; the starts are read back from the ends after the scatter.
  std::vector<uint32_t>& next = start;
  for (int i = 0; i < count; ++i) sorted[next[entries[i].Persoon]++] = entries[i];
  uint32_t first = 0;
  for (size_t p = 0; p + 1 < next.size(); ++p) {
    const uint32_t last = next[p];
    if (last - first > 1) SortRun(sorted + first, sorted + last);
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
  // Raw memory: every entry is copied in by the scatter, and a shortage only means the plain sort.
  std::unique_ptr<RELATIE_IDX, decltype(&std::free)> sorted(
      static_cast<RELATIE_IDX*>(std::malloc(size_t(count) * sizeof(RELATIE_IDX))), &std::free);
  if (!sorted || !SortByPersonRuns(entries, count, highest, sorted.get()) ||
      !EqualEntriesAreIdentical(sorted.get(), count)) {
    QuickSortRelaties(entries, count);
    return;
  }
  std::memcpy(static_cast<void*>(entries), sorted.get(), size_t(count) * sizeof(RELATIE_IDX));
}
