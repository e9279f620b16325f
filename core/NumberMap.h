#pragma once
// A hash map from unsigned integer keys (record numbers) to small values, held in one array with
// open addressing and linear probing. A look-up reads one slot, where a node-based map reads a
// bucket and then a node elsewhere; outputs look up every relative of every person.
//
// Unlike a node-based map, adding an entry may move the others: pointers answered by find and
// try_emplace hold only until the next change.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/HashMix.h"

template <typename Key, typename Value>
class NumberMap {
  static_assert(std::is_integral_v<Key> && std::is_unsigned_v<Key>, "keys are record numbers");

 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  Value* find(Key key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
  const Value* find(Key key) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(key);; i = Next(i)) {
      const Slot& slot = slots_[i];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }
  bool contains(Key key) const { return find(key) != nullptr; }

  // The value of the key, made by Value's default constructor when the key is new; the second
  // answer says whether it is.
  std::pair<Value*, bool> try_emplace(Key key) {
    if (Value* found = find(key)) return {found, false};
    if ((size_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.empty() ? kSmallest : slots_.size() * 2);
    size_t i = Home(key);
    while (slots_[i].used) i = Next(i);
    slots_[i].used = true;
    slots_[i].key = key;
    ++size_;
    return {&slots_[i].value, true};
  }
  // Adds the entry when the key is new; an existing entry keeps its value (false).
  bool emplace(Key key, Value value) {
    auto [slot, added] = try_emplace(key);
    if (added) *slot = std::move(value);
    return added;
  }

  // Removes the key's entry; false when there is none. The entries after it in its run move back,
  // so that every entry stays reachable from its home slot without markers of removed ones.
  bool erase(Key key) {
    if (slots_.empty()) return false;
    size_t hole = Home(key);
    while (slots_[hole].used && slots_[hole].key != key) hole = Next(hole);
    if (!slots_[hole].used) return false;
    for (size_t i = Next(hole); slots_[i].used; i = Next(i)) {
      const size_t home = Home(slots_[i].key);
      // An entry whose home lies cyclically in (hole, i] is where it must be.
      const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (stays) continue;
      slots_[hole] = std::move(slots_[i]);
      hole = i;
    }
    slots_[hole] = Slot();
    --size_;
    return true;
  }

  // Calls f(key, value) for every entry, in no particular order.
  template <class F>
  void ForEach(F&& f) const {
    for (const Slot& slot : slots_) {
      if (slot.used) f(slot.key, slot.value);
    }
  }

  void clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    size_ = 0;
    shift_ = 64;
  }

  // Room for `count` entries without growing on the way.
  void reserve(size_t count) {
    size_t capacity = kSmallest;
    while (capacity * 3 < count * 4) capacity *= 2;
    if (capacity > slots_.size()) Rehash(capacity);
  }

 private:
  struct Slot {
    Key key{};
    bool used = false;
    Value value{};
  };
  static constexpr size_t kSmallest = 16;

  // Fibonacci hashing: the top bits of the product spread record numbers that come in runs.
  size_t Home(Key key) const {
    return static_cast<size_t>(Mix64(key) >> shift_);
  }
  size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void Rehash(size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    int bits = 0;
    while ((size_t{1} << bits) < capacity) ++bits;
    shift_ = 64 - bits;
    for (Slot& slot : old) {
      if (!slot.used) continue;
      size_t i = Home(slot.key);
      while (slots_[i].used) i = Next(i);
      slots_[i] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;  // a power of two of them, at most three quarters used
  size_t size_ = 0;
  int shift_ = 64;
};
