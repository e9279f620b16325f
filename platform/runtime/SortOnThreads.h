#pragma once
// Sorts of large vectors on several threads. Both keep equal elements in their order, so that the
// result is the one a single thread gives.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/Thread.h"

// Parts sorted side by side, then merged in pairs, the merges of a round side by side. The parts
// are sorted stably and a merge takes from the left part first: the result is that of
// std::stable_sort, and under an order in which no two elements are equal that of std::sort.
template <class T, class Less>
void StableSortOnThreads(std::vector<T>& items, Less less, size_t most = 8) {
  // Below this many elements a part costs more in starting and merging than it saves.
  constexpr size_t kPartAtLeast = size_t{1} << 15;
  size_t parts = 1;
  while (parts * 2 <= most && items.size() / (parts * 2) >= kPartAtLeast) parts *= 2;
  if (parts == 1) {
    std::stable_sort(items.begin(), items.end(), less);
    return;
  }
  std::vector<size_t> bounds(parts + 1);
  for (size_t k = 0; k <= parts; ++k) bounds[k] = items.size() * k / parts;
  ForEachOnThreads(parts, parts, [&](size_t k) {
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(bounds[k]),
                     items.begin() + static_cast<std::ptrdiff_t>(bounds[k + 1]), less);
  });
  // Parts is a power of two: every round merges pairs of runs twice as wide into the other vector.
  std::vector<T> merged(items.size());
  for (size_t width = 1; width < parts; width *= 2) {
    const size_t merges = parts / (2 * width);
    ForEachOnThreads(merges, merges, [&](size_t m) {
      const auto at = [&](size_t bound) { return static_cast<std::ptrdiff_t>(bounds[bound]); };
      const size_t first = 2 * m * width;
      std::merge(items.begin() + at(first), items.begin() + at(first + width), items.begin() + at(first + width),
                 items.begin() + at(first + 2 * width), merged.begin() + at(first), less);
    });
    items.swap(merged);
  }
}

// Sorts by an unsigned 64-bit key, `key(element)`, keeping equal keys in their order: one counting
// pass per 11 bits of the largest key, so that the time grows with the number of elements alone.
// Each pass runs on several threads: every thread counts the digits of its own part, and the places
// those counts give put each part's elements of a digit after the earlier parts' ones, so the
// result is that of one thread.
template <class T, class Key>
void SortByDigitsOnThreads(std::vector<T>& items, Key key, size_t most = 8) {
  constexpr int kDigitBits = 11;
  constexpr size_t kDigits = size_t{1} << kDigitBits;
  // Below this many elements a part costs more in starting threads than it saves.
  constexpr size_t kPartAtLeast = size_t{1} << 16;
  const size_t parts = std::clamp<size_t>(items.size() / kPartAtLeast, 1, std::max<size_t>(most, 1));
  std::vector<size_t> bounds(parts + 1);
  for (size_t k = 0; k <= parts; ++k) bounds[k] = items.size() * k / parts;
  uint64_t highest = 0;
  for (const T& item : items) highest = std::max(highest, static_cast<uint64_t>(key(item)));
  const int bits = static_cast<int>(std::bit_width(highest));
  std::vector<T> spare(items.size());
  std::vector<size_t> start(parts * kDigits);  // by part, then digit
  for (int shift = 0; shift < bits; shift += kDigitBits) {
    const auto digit = [&](const T& item) { return (static_cast<uint64_t>(key(item)) >> shift) & (kDigits - 1); };
    ForEachOnThreads(parts, parts, [&](size_t p) {
      size_t* counts = start.data() + p * kDigits;
      std::fill(counts, counts + kDigits, size_t{0});
      for (size_t i = bounds[p]; i < bounds[p + 1]; ++i) ++counts[digit(items[i])];
    });
    size_t total = 0;
    for (size_t d = 0; d < kDigits; ++d) {
      for (size_t p = 0; p < parts; ++p) total += std::exchange(start[p * kDigits + d], total);
    }
    ForEachOnThreads(parts, parts, [&](size_t p) {
      size_t* places = start.data() + p * kDigits;
      for (size_t i = bounds[p]; i < bounds[p + 1]; ++i) spare[places[digit(items[i])]++] = items[i];
    });
    items.swap(spare);
  }
}
