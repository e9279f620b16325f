#pragma once
// An index file: one sorted array of fixed-size entries, held whole in memory and written whole.
//
// On disk: a 20-byte header of zeros (never read), then the entries back to back in sort order.
// count = (size - 20) / entry size; a trailing part of an entry is ignored and gone at the next
// write. A file of 0 or 20 bytes is an empty index.
//
// Memory is the master copy. Every change works on the array; Write(false) reaches the disk only in
// direct mode, Flush (Write(true)) always. Entries added one by one to a large index wait in a
// sorted side list (a tree by rank), seen by searches and adds in their place, and are merged into
// the array in one pass before anything else changes it or once the list holds a fixed share of
// the array: one insertion then costs O(log n), the merges O(1) per insertion. A write replaces the file atomically: the new contents go
// to the file name + "new", are synced and renamed over the file, so a crash leaves the old or the
// new index, never a partial one. Init puts back such a copy when the index itself is missing.
//
// Changes obey the exclusive-access rule (RecordFilesMayChange); searches, Sort, Read, Size and
// operator[] do not. The const members never merge the side list, so that readers on several
// threads only read. No member takes a lock: an index belongs to the thread working on the tree.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <type_traits>
#include <vector>

#include "core/Memory.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RankedSequence.h"
#include "recordfiles/RecordsIndex.h"  // LinkEntry, for the friend
#include "recordfiles/abcFile.h"

template <LinkEntry T>
class JoinFile;

// The three callables of an index, each with the context object of its owner. Comparisons answer
// a signed 16-bit value: negative when the first operand sorts first, 0 when equal, positive after.
// A key comparison is called (context, key, entry); the key is read only as far as the comparison
// reads it, so an index may be searched with a record whose leading words match the entry's.
struct KeyComparison {
  SearchCompare Compare = nullptr;
  void* Context = nullptr;
};
// Called (context, i, j, entries): compares entries i and j. An owner whose comparison and swap are
// known at compile time may add SortAll, called (entries, count): the same sort of the whole array,
// in exactly the order that Compare with the index's swap gives, with both inlined.
struct PositionComparison {
  SortCompare Compare = nullptr;
  void* Context = nullptr;
  void (*SortAll)(void* entries, int count) = nullptr;
};
// Called (context, i, j, entries): exchanges entries i and j.
struct EntrySwap {
  SortSwap Swap = nullptr;
  void* Context = nullptr;
};

// The file side of an index file, shared by every entry type.
namespace indexfile {

// Sends an exception to the diagnostic sink under the operation's label.
void Report(const char16_t* label, const std::exception& error);
// Sends the text to the diagnostic sink and throws it.
[[noreturn]] void ThrowPositionError(const UnicodeString& text);

bool CreateEmptyFile(const UnicodeString& fileName);
// Requires the file (putting back a leftover copy of an interrupted write when it is missing) and
// makes it read-only. Throws "Bestand <name> is niet aanwezig" when there is none.
void BindFile(const UnicodeString& fileName, const UnicodeString& displayName, uint32_t entrySize);
// When the file is missing and a complete-looking copy of an interrupted write lies beside it,
// renames the copy into place and logs it. Answers whether it did.
bool RestoreLeftoverCopy(const UnicodeString& fileName, uint32_t entrySize);
uint32_t FileSizeOf(const UnicodeString& fileName);
// Reads the whole file into a new pool buffer; false for a damaged size or when memory runs out.
bool ReadEntries(const UnicodeString& fileName, const UnicodeString& displayName, uint32_t entrySize,
                 void*& entries, uint32_t& count);
// Replaces the file with the header and the entries; false (reported, the old file kept) on failure.
bool WriteEntries(const UnicodeString& fileName, const UnicodeString& displayName, const void* entries,
                  uint32_t count, uint32_t entrySize);
// After every write, whether it worked or not: the change-flag log lines, the file read-only and
// archive, and once it worked no "old" copy left (older work folders were rewritten through one).
void FinishWrite(const UnicodeString& fileName, const UnicodeString& displayName, bool written);
void LogUnsortedFile(const UnicodeString& displayName);

}  // namespace indexfile

template <class T>
class IndexFile : public abcFile {
  static_assert(std::is_trivially_copyable_v<T>, "index entries are stored as their bytes");

 public:
  static constexpr uint32_t EntrySize = sizeof(T);
  static constexpr uint32_t NotFound = 0xFFFFFFFFu;

  IndexFile(KeyComparison keyCompare, PositionComparison positionCompare, EntrySwap swap, bool direct)
      : keyCompare_(keyCompare), positionCompare_(positionCompare), swap_(swap), direct_(direct) {}
  ~IndexFile() { MemFree(entries_); }

  // Makes an empty (0-byte), read-only file; false when one exists or it cannot be made.
  bool Create(const UnicodeString& fileName) { return indexfile::CreateEmptyFile(fileName); }

  // Binds the object to its file, which must exist; reads nothing.
  bool Init(const UnicodeString& fileName, const UnicodeString& displayName) {
    fileName_ = fileName;
    displayName_ = displayName;
    indexfile::BindFile(fileName_, displayName_, EntrySize);
    return true;
  }

  // Replaces the array with the file's entries. False for a file of 1-19 bytes or when memory runs
  // out (the index is then empty); throws when the file cannot be read. An array that is out of
  // order is sorted back with the stored comparison, so that every search stays sound.
  bool Read() {
    Clear();
    void* loaded = nullptr;
    uint32_t loadedCount = 0;
    if (!indexfile::ReadEntries(fileName_, displayName_, EntrySize, loaded, loadedCount)) return false;
    entries_ = static_cast<T*>(loaded);
    count_ = loadedCount;
    readOutOfOrder_ = !IsSorted();
    if (readOutOfOrder_) {
      Sort();
      indexfile::LogUnsortedFile(displayName_);
    }
    return true;
  }

  bool Write(bool force) {
    if (!RecordFilesMayChange()) return false;
    NoteRecordFileChange();
    if (!force && !direct_) return true;
    Settle();
    const bool written = indexfile::WriteEntries(fileName_, displayName_, entries_, count_, EntrySize);
    dirty_ = true;
    realdirty_ = true;
    indexfile::FinishWrite(fileName_, displayName_, written);
    // The file now holds the sorted array.
    if (written) readOutOfOrder_ = false;
    return written;
  }

  // ---- Searching: positions of the first equal entry, -1 when there is none.
  template <class K>
  int GetPosition(const K& key, const KeyComparison& compare) const {
    if (!entries_) return -1;
    try {
      // A key past every entry, as each new person's is while persons are added, is known absent
      // without the searches.
      if (SortsAfterAll(key, compare)) return -1;
      if (!pending_.empty()) {
        const uint32_t position = LowerBound(key, compare);
        const bool hit = position < Count() && compare.Compare(compare.Context, &key, &ViewAt(position)) == 0;
        return hit ? static_cast<int>(position) : -1;
      }
      int position = 0;
      if (BinarySearch(&key, position, entries_, EntrySize, Count32(), compare.Compare, compare.Context)) {
        return position;
      }
    } catch (const std::exception& error) {
      indexfile::Report(u"objIndexFile::GetPosition", error);
    }
    return -1;
  }
  template <class K>
  int Find(const K& key) const {
    return GetPosition(key, keyCompare_);
  }
  template <class K>
  bool Contains(const K& key, const KeyComparison& compare) const {
    return GetPosition(key, compare) != -1;
  }
  template <class K>
  bool Exists(const K& key) const {
    return Find(key) != -1;
  }
  // The first equal entry, or else where the key would be inserted.
  template <class K>
  uint32_t GetInsertPosition(const K& key, const KeyComparison& compare) const {
    if (!entries_) return 0;
    try {
      if (!pending_.empty()) return LowerBound(key, compare);
      int position = 0;
      BinarySearch(&key, position, entries_, EntrySize, Count32(), compare.Compare, compare.Context);
      return static_cast<uint32_t>(position);
    } catch (const std::exception& error) {
      indexfile::Report(u"objIndexFile::GetInsertPosition", error);
    }
    return 0;
  }
  // A copy of the first equal entry, or an entry of zeros.
  template <class K>
  T FindEntry(const K& key, const KeyComparison& compare) const {
    const int position = GetPosition(key, compare);
    if (position >= 0) return ViewAt(static_cast<uint32_t>(position));
    T zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    return zero;
  }

  // ---- Changing.
  // Inserts a copy in front of the entries equal to it and writes; its position, or -1. The
  // comparison must order like the stored position comparison (give the full one where the stored
  // key comparison looks at fewer fields).
  int Add(const T& entry) { return Add(entry, keyCompare_); }
  int Add(const T& entry, const KeyComparison& compare) {
    bool stored = false;
    return InsertAndWrite(entry, compare, false, stored);
  }
  // Add unless an entry equal to it under the comparison is stored: then -1 with `stored` true,
  // and nothing changes. Contains and Add in one search.
  int AddIfAbsent(const T& entry, const KeyComparison& compare, bool& stored) {
    return InsertAndWrite(entry, compare, true, stored);
  }
  // Overwrites the entry at a position (the repair fills a resized index this way).
  void Add(const T& entry, uint32_t position) {
    if (!RecordFilesMayChange()) return;
    Settle();
    if (position >= count_) indexfile::ThrowPositionError(u"Onjuiste indexpositie in Add: " + displayName_);
    entries_[position] = entry;
  }
  // Appends the entries, sorts once and writes once.
  bool AddRange(const std::vector<T>& items) {
    if (!RecordFilesMayChange()) return false;
    if (items.empty()) return true;
    Settle();
    const int64_t total = int64_t(count_) + int64_t(items.size());
    if (total > INT32_MAX || !MemResize(entries_, int64_t(count_) * EntrySize, total * EntrySize)) return false;
    std::memcpy(static_cast<void*>(entries_ + count_), items.data(), items.size() * EntrySize);
    count_ = static_cast<uint32_t>(total);
    Sort();
    return Write(false);
  }

  // Removes one entry; NotFound (what a failed search gives) and positions past the end answer false.
  bool Delete(uint32_t position, bool write) {
    if (!RecordFilesMayChange()) return false;
    Settle();
    if (position == NotFound || position >= count_) return false;
    if (!MemRemoveItem(entries_, position, count_, EntrySize)) return false;
    --count_;
    if (write) Write(false);
    return true;
  }
  // Removes positions first to last - 1 in one move.
  bool Delete(uint32_t first, uint32_t last, bool write) {
    if (!RecordFilesMayChange()) return false;
    Settle();
    if (!MemRemoveRange(entries_, int64_t(first) * EntrySize, int64_t(last) * EntrySize,
                        int64_t(count_) * EntrySize)) {
      return false;
    }
    count_ -= last - first;
    if (write) Write(false);
    return true;
  }
  template <class K>
  bool Remove(const K& key, bool write) {
    return Remove(key, write, keyCompare_);
  }
  template <class K>
  bool Remove(const K& key, bool write, const KeyComparison& compare) {
    return Delete(static_cast<uint32_t>(GetPosition(key, compare)), write);
  }

  // Sorts the array in memory (not stable); writes nothing. Sorting by another comparison is for a
  // pass over another order: sort back before anything relies on the stored order again.
  void Sort() { Sort(positionCompare_); }
  void Sort(const PositionComparison& compare) {
    Settle();
    if (count_ < 2) return;
    if (compare.SortAll) {
      compare.SortAll(entries_, Count32());
      return;
    }
    QuickSort(0, Count32(), compare.Compare, compare.Context, swap_.Swap, swap_.Context, entries_);
  }

  // Makes the array hold n entries: new ones are zeros, the others are kept. Marks nothing changed.
  bool Resize(uint32_t n) {
    Settle();
    if (n == count_) return true;
    if (n == 0) {
      Clear();
      return true;
    }
    if (n > count_) {
      if (n > INT32_MAX || !MemResize(entries_, int64_t(count_) * EntrySize, int64_t(n) * EntrySize)) return false;
      MemFill(entries_ + count_, size_t(n - count_) * EntrySize, 0);
    }
    count_ = n;
    return true;
  }

  // A copy of the entries in index order, waiting ones in their place; changes nothing.
  std::vector<T> Entries() const {
    std::vector<T> copy;
    copy.reserve(Count());
    for (uint32_t i = 0; i < Count(); ++i) copy.push_back(ViewAt(i));
    return copy;
  }
  // The array becomes a copy of `entries`, which are in index order (an earlier Entries()), and is
  // written as every change is (at once in direct mode only). False when changes are refused or
  // memory runs out, the index unchanged then; false also when the write fails.
  bool ReplaceEntries(const std::vector<T>& entries) {
    if (!RecordFilesMayChange() || entries.size() > INT32_MAX) return false;
    T* copy = nullptr;
    if (!entries.empty()) {
      if (!MemResize(copy, 0, int64_t(entries.size()) * EntrySize)) return false;
      std::memcpy(static_cast<void*>(copy), entries.data(), entries.size() * EntrySize);
    }
    Clear();
    entries_ = copy;
    count_ = static_cast<uint32_t>(entries.size());
    return Write(false);
  }

  // The entry at a position, to read or to change in place (then call Write); valid until the next
  // change of the array.
  T* operator[](uint32_t position) {
    Settle();
    CheckPosition(position);
    return entries_ + position;
  }
  const T* operator[](uint32_t position) const {
    CheckPosition(position);
    return &ViewAt(position);
  }

  uint32_t Count() const { return count_ + static_cast<uint32_t>(pending_.size()); }
  // Whether the last Read found the file's entries out of order (and sorted them back), until a
  // write puts them in order in the file.
  bool ReadOutOfOrder() const { return readOutOfOrder_; }
  bool IsDirty() const { return dirty_; }
  bool IsDirect() const { return direct_; }

  // ---- The record-file slots.
  uint32_t Size() override { return indexfile::FileSizeOf(fileName_); }
  bool GetChangeFlag() const override { return realdirty_; }
  void SetDirty(bool value) override {
    if (!RecordFilesMayChange()) return;
    dirty_ = value;
    realdirty_ = value;
  }
  void SetDirect(bool value) override { direct_ = value; }
  // No stream outlives the operation that opened it, so there is nothing to close.
  void Close() override {}
  void Flush() override { Write(true); }
  // A flush writes the whole index, whether it changed or not.
  uint64_t FlushBytes() const override { return uint64_t{Count()} * EntrySize; }
  UnicodeString FileName() const override { return fileName_; }
  UnicodeString DisplayName() const override { return displayName_; }
  void SetDisplayName(UnicodeString name) override { displayName_ = name; }

 private:
  // A link file adds both directions of a link before it writes once, and sweeps out all links of an item.
  template <LinkEntry U>
  friend class JoinFile;

  int Count32() const { return static_cast<int>(count_); }

  void CheckPosition(uint32_t position) const {
    if (position >= Count()) indexfile::ThrowPositionError(u"Onjuiste indexpositie in []:" + displayName_);
  }

  void Clear() {
    pending_.clear();
    MemFree(entries_);
    entries_ = nullptr;
    count_ = 0;
  }

  bool IsSorted() const {
    for (int i = 1; i < Count32(); ++i) {
      if (positionCompare_.Compare(positionCompare_.Context, i - 1, i, entries_) > 0) return false;
    }
    return true;
  }

  int InsertAndWrite(const T& entry, const KeyComparison& compare, bool unlessStored, bool& stored) {
    stored = false;
    if (!RecordFilesMayChange()) return -1;
    const int position = Insert(entry, compare, unlessStored, stored);
    if (position >= 0) Write(false);
    return position;
  }

  // Add without the guard and without writing.
  int Insert(const T& entry, const KeyComparison& compare) {
    bool stored = false;
    return Insert(entry, compare, false, stored);
  }
  // With `unlessStored`, an entry equal to it under the comparison stops the insertion (-1, stored).
  int Insert(const T& entry, const KeyComparison& compare, bool unlessStored, bool& stored) {
    if (Count() >= INT32_MAX) return -1;
    try {
      if (count_ >= kDirectInsertLimit) return InsertPending(entry, compare, unlessStored, stored);
      int position = 0;
      const bool hit = BinarySearch(&entry, position, entries_, EntrySize, Count32(), compare.Compare, compare.Context);
      if (hit && unlessStored) {
        stored = true;
        return -1;
      }
      if (static_cast<uint32_t>(position) > count_) {
        indexfile::ThrowPositionError(u"Onjuiste indexpositie in Add: " + displayName_);
      }
      if (!MemInsertItem(entries_, position, count_, EntrySize)) return -1;
      entries_[position] = entry;
      ++count_;
      return position;
    } catch (const std::exception& error) {
      indexfile::Report(u"objIndexFile::Add", error);
    }
    return -1;
  }

  // Removes every entry the predicate picks, keeping the order of the rest; answers how many went.
  template <class Predicate>
  uint32_t RemoveWhere(Predicate picks) {
    Settle();
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count_; ++i) {
      if (picks(entries_[i])) continue;
      if (kept != i) entries_[kept] = entries_[i];
      ++kept;
    }
    const uint32_t removed = count_ - kept;
    if (kept == 0) {
      Clear();
    } else {
      count_ = kept;
    }
    return removed;
  }

  // ---- The side list of added entries. Each waits to go in front of the array's entry `before`;
  // the list is in the index order, so the one at list position k has index position before + k.
  struct Pending {
    uint32_t before = 0;
    T entry;
  };
  // Below this many entries in the array an insertion moves its tail at once.
  static constexpr uint32_t kDirectInsertLimit = 4096;
  static constexpr size_t kMinPending = 256;
  // The side list is merged once it holds this share of the array: the merge moves the array, so
  // its cost per insertion stays a fixed number of entries, and the list stays small enough that
  // its searches hit the cache.
  static constexpr size_t kPendingShare = 32;
  // The room a merge that grows the array leaves after it, as a share of the entries.
  static constexpr uint32_t kSpareShare = 8;

  // The entry at an index position, waiting or not: k waiting entries lie before it, and the
  // next waiting one is it or lies after it.
  const T& ViewAt(uint32_t position) const {
    if (pending_.empty()) return entries_[position];
    const Pending* next = nullptr;
    const size_t k =
        pending_.PartitionPoint([position](size_t rank, const Pending& p) { return p.before + rank < position; }, &next);
    if (next && next->before + k == position) return next->entry;
    return entries_[position - k];
  }
  // The first index position whose entry does not sort before the key: the entries before it are
  // those of the array and of the side list that sort before the key, each counted by its own
  // halving, so that no probe has to find where a merged position lies.
  template <class K>
  uint32_t LowerBound(const K& key, const KeyComparison& compare) const {
    return ArrayLowerBound(key, compare) + static_cast<uint32_t>(PendingLowerBound(key, compare));
  }
  // The halving asks for both entries its next step may read before it compares: in an array too
  // large for the cache the two fetches overlap instead of following each other.
  template <class K>
  uint32_t ArrayLowerBound(const K& key, const KeyComparison& compare) const {
    if (count_ == 0) return 0;
    const T* base = entries_;
    for (size_t n = count_; n > 1;) {
      const size_t half = n / 2;
      __builtin_prefetch(base + half / 2);
      __builtin_prefetch(base + half + half / 2);
      if (compare.Compare(compare.Context, &key, &base[half]) > 0) base += half;
      n -= half;
    }
    const bool before = compare.Compare(compare.Context, &key, base) > 0;
    return static_cast<uint32_t>(base - entries_) + (before ? 1u : 0u);
  }
  template <class K>
  size_t PendingLowerBound(const K& key, const KeyComparison& compare, const Pending** next = nullptr) const {
    return pending_.PartitionPoint(
        [&](size_t, const Pending& p) { return compare.Compare(compare.Context, &key, &p.entry) > 0; }, next);
  }
  // Whether `key` sorts after every entry, waiting or not: then both halvings would answer the end.
  template <class K>
  bool SortsAfterAll(const K& key, const KeyComparison& compare) const {
    if (count_ == 0 || compare.Compare(compare.Context, &key, &entries_[count_ - 1]) <= 0) return false;
    return pending_.empty() || compare.Compare(compare.Context, &key, &pending_.back().entry) > 0;
  }
  int InsertPending(const T& entry, const KeyComparison& compare, bool unlessStored, bool& stored) {
    uint32_t before = count_;
    size_t k = pending_.size();
    // Entries often come in their order (the link of each new fact by its number): one comparison
    // with the last spares the searches, and nothing stands at the end to stop an insertion.
    const bool last = SortsAfterAll(entry, compare);
    if (last && pending_.empty()) {
      // Nothing waits to go before it (the birth of each new person, say): the array takes it at
      // its end, where a merge would put it.
      RoomFor(count_ + 1);
      entries_[count_] = entry;
      return static_cast<int>(count_++);
    }
    if (!last) {
      before = ArrayLowerBound(entry, compare);
      const Pending* next = nullptr;
      k = PendingLowerBound(entry, compare, &next);
      if (unlessStored) {
        // What now stands at the place: the next waiting entry when it goes in front of the same
        // array entry, else that array entry.
        const T* standing =
            next && next->before == before ? &next->entry : before < count_ ? &entries_[before] : nullptr;
        if (standing && compare.Compare(compare.Context, &entry, standing) == 0) {
          stored = true;
          return -1;
        }
      }
    }
    pending_.insert(k, Pending{before, entry});
    if (pending_.size() >= PendingLimit()) Settle();
    return static_cast<int>(before + k);
  }
  size_t PendingLimit() const { return std::max(kMinPending, size_t(count_) / kPendingShare); }
  // Room in the array for `total` entries; throws std::bad_alloc, changing nothing, when it cannot be had.
  void RoomFor(uint32_t total) {
    if (MemCapacity(entries_) >= size_t(total) * EntrySize) return;
    // A growing array gets room for several merges more: each new block is filled and copied whole.
    void* grown = entries_;
    if (!MemResize(grown, int64_t(count_) * EntrySize, (int64_t(total) + total / kSpareShare) * EntrySize)) {
      throw std::bad_alloc();
    }
    entries_ = static_cast<T*>(grown);
  }
  // Merges the waiting entries into the array, from the back, in one pass.
  void Settle() {
    if (pending_.empty()) return;
    const uint32_t total = Count();
    RoomFor(total);
    int64_t from = int64_t(count_) - 1;
    int64_t to = int64_t(total) - 1;
    pending_.ForEachBackward([&](const Pending& waiting) {
      for (; from >= int64_t(waiting.before); --from, --to) entries_[to] = entries_[from];
      entries_[to--] = waiting.entry;
    });
    count_ = total;
    pending_.clear();
  }

  T* entries_ = nullptr;
  uint32_t count_ = 0;
  RankedSequence<Pending> pending_;
  KeyComparison keyCompare_;
  PositionComparison positionCompare_;
  EntrySwap swap_;
  UnicodeString fileName_;
  UnicodeString displayName_;
  bool direct_;
  bool dirty_ = false;
  bool realdirty_ = false;
  bool readOutOfOrder_ = false;
};
