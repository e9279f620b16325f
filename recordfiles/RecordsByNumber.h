#pragma once
// The records of a cached list by their number. Numbers are handed out one above the largest, so a
// list's numbers mostly fill a range from 1: an array indexed by number finds a record in one read
// and costs one pointer per number. A number far above what the array covers (damaged data, a
// subset of a larger tree) goes to a hash map beside it instead, and moves into the array once
// the array has grown over it, so that a sparse list does not cost an array of its largest number.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/NumberMap.h"

template <typename T>
class RecordsByNumber {
 public:
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // The record with that number, or null.
  T* Get(uint32_t number) const {
    if (number < dense_.size() && dense_[number]) return dense_[number];
    if (far_.empty()) return nullptr;
    T* const* found = far_.find(number);
    return found ? *found : nullptr;
  }

  // Starts the read of the array word that holds the number's record.
  void PrefetchSlot(uint32_t number) const {
    if (number < dense_.size()) __builtin_prefetch(dense_.data() + number);
  }

  // The largest number held; 0 for an empty index.
  uint32_t Highest() const { return highest_; }

  // Adds a (non-null) record; false, nothing changed, when the number is held already.
  bool Insert(uint32_t number, T* record) {
    if (Get(number)) return false;
    if (number >= dense_.size() && FitsArray(number)) GrowArray(size_t(number) + 1);
    if (number < dense_.size()) {
      dense_[number] = record;
    } else {
      far_.emplace(number, record);
    }
    if (count_ == 0 || number > highest_) highest_ = number;
    ++count_;
    return true;
  }

  // Removes the number's entry; false when there is none.
  bool Erase(uint32_t number) {
    if (number < dense_.size() && dense_[number]) {
      dense_[number] = nullptr;
    } else if (!far_.erase(number)) {
      return false;
    }
    --count_;
    if (number == highest_) FindHighest(number);
    return true;
  }

  // Room for `count` entries in all, numbered on from the largest held.
  void Reserve(size_t count) {
    if (count <= count_) return;
    expected_ = std::max(expected_, count);
    const size_t highest = (count_ == 0 ? 0 : size_t(highest_)) + (count - count_);
    if (FitsArray(highest)) dense_.reserve(highest + 1);
  }

  void Clear() {
    dense_.clear();
    dense_.shrink_to_fit();
    far_.clear();
    count_ = 0;
    highest_ = 0;
    expected_ = 0;
  }

 private:
  // The array may cover four numbers per record held or expected, and the first 65536 always.
  static constexpr size_t kAlwaysInArray = 65536;

  bool FitsArray(size_t number) const { return number < 4 * (std::max(count_, expected_) + 1) + kAlwaysInArray; }

  // Makes the array cover numbers below `size`. The vector's capacity grows by doubling, so adds in
  // ascending order cost amortised O(1); when it grows, the far entries it now covers move in.
  // Until then a far entry may lie below the array's size: look-ups try both.
  void GrowArray(size_t size) {
    const size_t capacity = dense_.capacity();
    dense_.resize(size);
    if (far_.empty() || dense_.capacity() == capacity) return;
    std::vector<uint32_t> covered;
    far_.ForEach([&](uint32_t number, T* record) {
      if (number < dense_.size() && !dense_[number]) {
        dense_[number] = record;
        covered.push_back(number);
      }
    });
    for (uint32_t number : covered) far_.erase(number);
  }

  // The largest number after `erased`, the largest, went: no number above it is held, so the array
  // is searched down from it, past the gap only.
  void FindHighest(uint32_t erased) {
    highest_ = 0;
    if (count_ == 0) return;
    bool found = false;
    far_.ForEach([&](uint32_t number, T*) {
      if (!found || number > highest_) highest_ = number;
      found = true;
    });
    for (size_t number = std::min<size_t>(erased, dense_.size()); number-- > 0;) {
      if (found && number <= highest_) return;
      if (dense_[number]) {
        highest_ = static_cast<uint32_t>(number);
        return;
      }
    }
  }

  std::vector<T*> dense_;          // by number; null where no record is held
  NumberMap<uint32_t, T*> far_;    // numbers at or above the array's size
  size_t count_ = 0;
  size_t expected_ = 0;            // the largest count announced by Reserve
  uint32_t highest_ = 0;
};
