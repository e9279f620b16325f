#pragma once
// The in-memory caches of records of one kind (facts, material, sources, persons): a sequence of
// pointers in the list's own order, read by position, beside an index from the record's number
// (its first 32-bit word) to the same pointer, for look-ups by number. Both hold the same
// records, each once. A list that owns its records frees them when they are removed or cleared
// with freeing; a view over another list's records never frees.
//
// The sequence takes an insertion or removal anywhere in O(log n) (BlockSequence.h), so that a
// record added to a list of a million in its order costs no move of the list's tail.
//
// An order is a callable that answers whether its first record sorts before its second; it takes
// two `const T*`. The list takes no lock: its holder serialises access.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/BlockSequence.h"
#include "recordfiles/RecordsByNumber.h"

template <typename T>
class GenericList {
  // The number is read from the first four bytes of the record, where its first word lies (in a
  // derived record, the first word of its base); a virtual table would stand there instead.
  static_assert(!std::is_polymorphic_v<T> && sizeof(T) >= sizeof(uint32_t), "the number is the record's first word");

 public:
  // The record's number: its first 32-bit word.
  static uint32_t NumberOf(const T* record) {
    uint32_t number = 0;
    std::memcpy(&number, reinterpret_cast<const unsigned char*>(record), sizeof number);
    return number;
  }

  uint32_t Count() const { return static_cast<uint32_t>(sequence_.size()); }

  // The record at a position; a position not below Count is an error.
  T* operator[](uint32_t position) const {
    if (position >= sequence_.size()) {
      Diag::SendError(u"Onjuiste positie in GenericList[]");
      throw Exception(u"Onjuiste positie in GenericList[]");
    }
    return sequence_[position];
  }

  bool Contains(uint32_t number) const { return byNumber_.Get(number) != nullptr; }
  // The cached record with that number itself, or null.
  T* Get(uint32_t number) const { return byNumber_.Get(number); }
  // Starts the read of where Get finds the record, ahead of a Get.
  void PrefetchLookup(uint32_t number) const { byNumber_.PrefetchSlot(number); }
  // A copy of the cached record with that number, or a record made by T's default constructor.
  T get(uint32_t number) const {
    const T* record = Get(number);
    return record ? *record : T();
  }

  // The number for a new record: one above the largest, 1 for an empty list.
  uint32_t NewId() const { return byNumber_.empty() ? 1 : byNumber_.Highest() + 1; }

  // Makes room for `count` records in all, so that filling the list does not grow the number
  // index on the way.
  void Reserve(uint32_t count) { byNumber_.Reserve(count); }

  // Appends at the end of the sequence, whatever the order (for filling, followed by a Sort), and
  // takes ownership. A number the list holds already is refused (null): one record per number.
  T* Add(T* record) {
    if (!byNumber_.Insert(NumberOf(record), record)) return nullptr;
    sequence_.push_back(record);
    return record;
  }

  // Inserts in order and takes ownership; answers the position. A number the list holds already is
  // refused with -1 and the record stays the caller's: replacing the map entry would leave the
  // other record in the sequence without an owner.
  template <typename Less>
  int insert(T* record, Less less) {
    if (Contains(NumberOf(record))) return -1;
    const size_t at = LowerBound(record, less);
    sequence_.insert(at, record);
    byNumber_.Insert(NumberOf(record), record);
    return static_cast<int>(at);
  }

  // Inserts at a position found before (in another list of the same records in the same order) and
  // takes ownership; refused (false) for a number the list holds or a position past the end.
  bool insertAt(uint32_t position, T* record) {
    if (position > sequence_.size() || Contains(NumberOf(record))) return false;
    sequence_.insert(position, record);
    byNumber_.Insert(NumberOf(record), record);
    return true;
  }

  // Whether the list holds, at the place of `record` in the order, the record with its number.
  template <typename Less>
  bool findSorted(const T* record, Less less) const {
    const size_t at = LowerBound(record, less);
    return at != sequence_.size() && NumberOf(sequence_[at]) == NumberOf(record);
  }

  // Where `record` stands or would stand in the order: -1 for an empty list, the last position when
  // every record comes before it.
  template <typename Less>
  int pos(const T* record, Less less) const {
    if (sequence_.empty()) return -1;
    try {
      const size_t at = LowerBound(record, less);
      if (at == sequence_.size()) return static_cast<int>(sequence_.size()) - 1;
      return static_cast<int>(at);
    } catch (const std::exception& e) {
      Diag::SendException(u"objGenericList::pos", e);
      throw;
    }
  }

  // Removes the record with the number of `key` (a copy of it, carrying its order fields) from both
  // structures, and frees it when asked. Answers its former position, where the record that
  // followed now stands, or Count when the list does not hold the number. The record is found in
  // the order first; should the order have moved (its texts were edited), the whole sequence is
  // searched, so that no pointer to a freed record ever stays behind.
  template <typename Less>
  uint32_t remove(const T* key, Less less, bool free) {
    try {
      const uint32_t number = NumberOf(key);
      size_t at = LowerBound(key, less);
      if (at != sequence_.size() && NumberOf(sequence_[at]) != number) at = sequence_.size();
      return Erase(number, at, free);
    } catch (const std::exception& e) {
      Diag::SendException(u"objGenericList::remove", e);
      throw;
    }
  }

  // Takes the last `count` records off the sequence, in their order, and leaves the number index
  // as it is: records appended out of order, each put back at its place with PlaceInOrder.
  std::vector<T*> TakeTail(size_t count) {
    count = std::min(count, sequence_.size());
    std::vector<T*> tail(count);
    for (size_t k = count; k > 0; --k) {
      tail[k - 1] = sequence_[sequence_.size() - 1];
      sequence_.erase(sequence_.size() - 1);
    }
    return tail;
  }
  // Puts a record that the number index holds into the sequence at its place in the order, or at a
  // position found before; answers the position.
  template <typename Less>
  size_t PlaceInOrder(T* record, Less less) {
    const size_t at = LowerBound(record, less);
    sequence_.insert(at, record);
    return at;
  }
  void PlaceAt(size_t position, T* record) { sequence_.insert(position, record); }

  // Removes and frees the record with that number, wherever the sequence holds it.
  void removeAndFree(uint32_t number) { Erase(number, sequence_.size(), true); }

  // How the list frees a record it owns: `free(record, context)` in place of delete, for records
  // that were not made one at a time (see objPersonenLijst). Copies of the list take it along.
  using FreeRecord = void (*)(T* record, const void* context);
  void SetFreeRecord(FreeRecord free, const void* context) {
    free_ = free;
    freeContext_ = context;
  }
  void FreeOne(T* record) const {
    if (free_) {
      free_(record, freeContext_);
    } else {
      delete record;
    }
  }

  // Empties both structures; with `release` every record is freed first.
  void clear(bool release) {
    if (release) sequence_.ForEach([this](T* record) { FreeOne(record); });
    byNumber_.Clear();
    sequence_.clear();
  }

  // Puts the sequence in the given order; the number index is unchanged.
  template <typename Less>
  void Sort(Less less) {
    std::vector<T*> sorted = sequence_.ToVector();
    std::sort(sorted.begin(), sorted.end(), [&](const T* a, const T* b) { return less(a, b); });
    sequence_.assign(sorted);
  }

  // Takes `sequence` as the new order: a sort done outside, on keys computed once per record. It
  // must hold exactly the list's records; one of another length is refused (false).
  bool SetOrder(std::vector<T*> sequence) {
    if (sequence.size() != sequence_.size()) return false;
    sequence_.assign(sequence);
    return true;
  }

  // The records in their order, as a copy.
  std::vector<T*> Records() const { return sequence_.ToVector(); }

 private:

  // The first position whose record does not sort before `record`, by halving. Written out rather
  // than std::lower_bound: a sequence whose order has moved under it must still give an answer.
  template <typename Less>
  size_t LowerBound(const T* record, Less& less) const {
    size_t first = 0;
    size_t count = sequence_.size();
    while (count > 0) {
      const size_t half = count / 2;
      if (less(sequence_[first + half], record)) {
        first += half + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
    return first;
  }

  // Takes the record with `number` out of the sequence, at `hint` when that holds it, else wherever
  // it stands; then out of the map, freeing it when asked. Answers the position it had, or Count.
  uint32_t Erase(uint32_t number, size_t hint, bool free) {
    T* record = byNumber_.Get(number);
    if (record && (hint == sequence_.size() || sequence_[hint] != record)) hint = sequence_.find(record);
    uint32_t position = Count();
    if (hint != sequence_.size()) {
      position = static_cast<uint32_t>(hint);
      sequence_.erase(hint);
    }
    if (!record) return position;
    if (free) FreeOne(record);
    byNumber_.Erase(number);
    return position;
  }

  BlockSequence<T*> sequence_;
  RecordsByNumber<T> byNumber_;
  FreeRecord free_ = nullptr;
  const void* freeContext_ = nullptr;
};
