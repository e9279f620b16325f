#pragma once
// A set of record numbers asked about very often (for every relative of every person): a bit per
// number while the largest lies within four per number and 65536 more, as the tree's tables by
// number do, so that a question stays in the cache; numbers far apart would cost a bit for every
// number below the largest, so those are kept sorted and searched.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class NumberSet {
 public:
  // Takes the numbers, in any order; a number given twice counts once.
  void Assign(std::vector<uint32_t> numbers) {
    Clear();
    if (!std::is_sorted(numbers.begin(), numbers.end())) std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (!numbers.empty() && numbers.back() <= 4 * numbers.size() + 65536) {
      bits_.assign(size_t(numbers.back()) + 1, false);
      for (const uint32_t number : numbers) bits_[number] = true;
      return;
    }
    sorted_ = std::move(numbers);
  }

  bool Contains(uint32_t number) const {
    if (!bits_.empty()) return number < bits_.size() && bits_[number];
    return std::binary_search(sorted_.begin(), sorted_.end(), number);
  }

  // Gives the memory back.
  void Clear() {
    bits_ = {};
    sorted_ = {};
  }

 private:
  std::vector<bool> bits_;      // by number, when the numbers lie close enough
  std::vector<uint32_t> sorted_;  // otherwise
};
