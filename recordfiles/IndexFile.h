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
// the array: one insertion then costs O(log n), the merges O(1) per insertion. Entries added with
// AppendIfAbsent wait unsorted at the tail instead, found through a table by their first sort
// field, and are put in place at the next read of the order: into the side list while they are
// few, else by one sort and merge. A write replaces the file atomically: the new contents go
// to the file name + "new", are synced and renamed over the file, so a crash leaves the old or the
// new index, never a partial one. Init puts back such a copy when the index itself is missing.
//
// Changes obey the exclusive-access rule (RecordFilesMayChange); searches, Sort, Read, Size and
// operator[] do not. The const members never merge the side list; the first of them to read the
// order after entries were appended to the tail puts those in place, in a turn that readers on
// several threads take (WaitingTail), so that the others find them placed. No other member takes a
// lock: an index belongs to the thread working on the tree.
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
#include "recordfiles/WaitingTail.h"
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

inline constexpr uint32_t kHeaderSize = 20;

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
// `headerUsed` tells whether the header held anything but zeros.
bool ReadEntries(const UnicodeString& fileName, const UnicodeString& displayName, uint32_t entrySize,
                 void*& entries, uint32_t& count, bool& headerUsed);
// Replaces the file with the header and the entries; false (reported, the old file kept) on failure.
bool WriteEntries(const UnicodeString& fileName, const UnicodeString& displayName, const void* entries,
                  uint32_t count, uint32_t entrySize);
// After every write, whether it worked or not: the change-flag log lines, the file read-only and
// archive, and once it worked no "old" copy left (older work folders were rewritten through one).
void FinishWrite(const UnicodeString& fileName, const UnicodeString& displayName, bool written);
// Whether the edit under way keeps its changes in memory, this file's among them (see EditJournal).
bool KeptInMemory(const UnicodeString& fileName);
void LogUnsortedFile(const UnicodeString& displayName);

}  // namespace indexfile

template <class T>
class IndexFile final : public abcFile {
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
    if (!indexfile::ReadEntries(fileName_, displayName_, EntrySize, loaded, loadedCount, readHeaderUsed_)) return false;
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
    if (written) readOutOfOrder_ = readHeaderUsed_ = false;
    // An edit that keeps its changes in memory has these entries: the flush of a save writes them.
    if (!written && direct_ && indexfile::KeptInMemory(fileName_)) {
      direct_ = false;
      return true;
    }
    return written;
  }

  // ---- Searching: positions of the first equal entry, -1 when there is none.
  template <class K>
  int GetPosition(const K& key, const KeyComparison& compare) const {
    try {
      Order();
      if (!entries_) return -1;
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
    try {
      Order();
      if (!entries_) return 0;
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
  // The lead of an entry: its first sort field, a number (a person's), by which the comparisons of
  // the index order first.
  using TailLead = uint32_t (*)(const T&);
  // AddIfAbsent for entries added one at a time in any order, without their position: true when
  // the entry was added; false with `stored` when an equal entry is stored, false also when changes
  // are refused or memory runs out. In a large index the entry waits at the tail until the next
  // read of the order, so that an add costs the same in an index of any size. The tail's entries
  // all come with one comparison, which orders like the stored position comparison, and one lead;
  // another puts them in place first.
  bool AppendIfAbsent(const T& entry, const KeyComparison& compare, TailLead lead, bool& stored) {
    stored = false;
    if (!RecordFilesMayChange()) return false;
    if (count_ < kDirectInsertLimit || !TakesTail(entry, compare, lead)) {
      return InsertAndWrite(entry, compare, true, stored) >= 0;
    }
    try {
      if (Held() >= INT32_MAX) return false;
      if (InTail(entry) || StoredInOrder(entry, compare)) {
        stored = true;
        return false;
      }
      if (pending_.empty() && compare.Compare(compare.Context, &entry, &entries_[count_ - 1]) > 0) {
        // After every entry of the array, and nothing in the side list to go in front of it (the
        // link of a new person): its place is the array's end, where the merge would put it.
        RoomFor(count_ + 1);
        entries_[count_++] = entry;
        AppendedAtEnd();
      } else {
        AppendToTail(entry);
        waiting_.Add();
      }
    } catch (const std::exception& error) {
      indexfile::Report(u"objIndexFile::Add", error);
      return false;
    }
    if (tail_.size() >= TailLimit()) SettleTail();
    Write(false);
    return true;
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
    ForEachEntry([&copy](const T& entry) { copy.push_back(entry); });
    return copy;
  }
  // Each entry in index order, waiting ones in their place, without a copy of the whole index.
  template <class Visit>
  void ForEachEntry(Visit visit) const {
    Order();
    for (uint32_t i = 0; i < Count(); ++i) visit(ViewAt(i));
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
    Order();
    CheckPosition(position);
    return &ViewAt(position);
  }
  // The entries in index order as one array, or nullptr while some wait in the side list (then
  // operator[] reads them); `count` is the number of entries either way. A reader of a run of
  // entries checks the order once instead of at every entry.
  const T* OrderedEntries(uint32_t& count) const {
    Order();
    count = Held();
    return pending_.empty() && tail_.empty() ? entries_ : nullptr;
  }

  uint32_t Count() const {
    Order();
    return Held();
  }
  // Whether the last Read found the file's entries out of order (and sorted them back), until a
  // write puts them in order in the file.
  bool ReadOutOfOrder() const { return readOutOfOrder_; }
  // Whether the last Read found words other than zero in the header, until a write.
  bool ReadHeaderUsed() const { return readHeaderUsed_; }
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
  // The entries are in memory in either mode.
  void KeepInMemory() override { direct_ = false; }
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
  // The entries, wherever they wait, without putting any in place.
  uint32_t Held() const { return count_ + static_cast<uint32_t>(pending_.size() + tail_.size()); }

  // Every caller has put the tail in place just before.
  void CheckPosition(uint32_t position) const {
    if (position >= Held()) indexfile::ThrowPositionError(u"Onjuiste indexpositie in []:" + displayName_);
  }

  void Clear() {
    ClearTail();
    waiting_.Reset();
    std::vector<Run>().swap(runs_);
    runsFilled_ = 0;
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
      Order();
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
      runsFilled_ = 0;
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
  // The tail is merged once it holds this share of the array: its entries and the array's are found
  // through the table of runs, not by halvings, so it may grow larger than the side list.
  static constexpr size_t kTailShare = 8;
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
  int InsertPending(const T& entry, const KeyComparison& compare, bool unlessStored, bool& stored) const {
    uint32_t before = count_;
    size_t k = pending_.size();
    // Entries often come in their order (the link of each new fact by its number): one comparison
    // with the last spares the searches, and nothing stands at the end to stop an insertion.
    const bool last = SortsAfterAll(entry, compare);
    if (last && pending_.empty()) {
      // Nothing waits to go before it (the birth of each new person, say): the array takes it at
      // its end, where a merge would put it.
      RoomFor(count_ + 1);
      entries_[count_++] = entry;
      AppendedAtEnd();
      return static_cast<int>(count_ - 1);
    }
    if (!last) {
      const Pending* next = nullptr;
      before = ArrayLowerBound(entry, compare);
      k = PendingLowerBound(entry, compare, &next);
      if (unlessStored && StandsAt(entry, compare, before, next)) {
        stored = true;
        return -1;
      }
    }
    pending_.insert(k, Pending{before, entry});
    if (pending_.size() >= PendingLimit()) MergePending();
    return static_cast<int>(before + k);
  }
  // Whether an entry equal to this one stands where it would go in front of array entry `before`:
  // the next waiting entry when that goes in front of the same array entry, else that array entry.
  bool StandsAt(const T& entry, const KeyComparison& compare, uint32_t before, const Pending* next) const {
    const T* standing = next && next->before == before ? &next->entry : before < count_ ? &entries_[before] : nullptr;
    return standing && compare.Compare(compare.Context, &entry, standing) == 0;
  }
  // Whether the array or the side list holds an entry equal to this one (of the tail's comparison).
  bool StoredInOrder(const T& entry, const KeyComparison& compare) const {
    if (count_ == 0 || SortsAfterAll(entry, compare)) return false;
    const Pending* next = nullptr;
    uint32_t before = 0;
    if (!RunLowerBound(entry, compare, before)) before = ArrayLowerBound(entry, compare);
    if (!pending_.empty()) PendingLowerBound(entry, compare, &next);
    return StandsAt(entry, compare, before, next);
  }
  size_t PendingLimit() const { return std::max(kMinPending, size_t(count_) / kPendingShare); }
  size_t TailLimit() const { return std::max(kMinPending, size_t(count_) / kTailShare); }
  // Room in the array for `total` entries; throws std::bad_alloc, changing nothing, when it cannot be had.
  void RoomFor(uint32_t total) const {
    if (MemCapacity(entries_) >= size_t(total) * EntrySize) return;
    // A growing array gets room for several merges more: each new block is filled and copied whole.
    void* grown = entries_;
    if (!MemResize(grown, int64_t(count_) * EntrySize, (int64_t(total) + total / kSpareShare) * EntrySize)) {
      throw std::bad_alloc();
    }
    entries_ = static_cast<T*>(grown);
  }
  // Puts every waiting entry into the array, those of the tail and of the side list.
  // The callers change the array afterwards, as they like: the table of runs is made anew.
  void Settle() {
    SettleTail();
    MergePending();
    runsFilled_ = 0;
  }
  void SettleTail() {
    if (tail_.empty()) return;
    MergeTail();
    waiting_.Reset();
  }
  // Merges the side list into the array, from the back, in one pass.
  void MergePending() const {
    if (pending_.empty()) return;
    runsFilled_ = 0;
    const uint32_t total = count_ + static_cast<uint32_t>(pending_.size());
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

  // ---- The tail: entries appended unsorted by AppendIfAbsent until the next read of the order,
  // and the table of runs, by lead (the entry's first sort field, a number such as a person's that
  // the index holds no more of than a few times its entries). Slot L of the table holds the first
  // array position whose entry leads with L or more, and the last tail slot of an entry that leads
  // with L, from which the tail's entries of that lead are chained. A search of the tail's reads
  // one slot, the array's run and the tail's chain instead of halving the whole array.
  //
  // The chains are exact. The positions are made at a merge of the tail: moved by the tail's
  // entries before them, and filled for the leads the array's end gained (the new persons'); any
  // other change of the array makes them anew at the next merge. A wrong position only slows:
  // the search sees it at the run's borders and halves.
  static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
  struct Run {
    uint32_t start = 0;
    uint32_t tail = kNoSlot;
  };

  // Puts the tail's entries in place, unless none waits or this thread is doing it.
  void Order() const {
    waiting_.Order([this](uint32_t) { PlaceTail(); });
  }
  // Into the side list one by one while they are few, else merged with the array by one sort.
  void PlaceTail() const {
    if (tail_.empty()) return;
    if (WaitingTail::SortsWhole(static_cast<uint32_t>(tail_.size()), Held())) {
      MergeTail();
      return;
    }
    const std::vector<T> waiting = tail_;
    ClearTail();
    bool stored = false;
    size_t placed = 0;
    try {
      for (; placed < waiting.size(); ++placed) InsertPending(waiting[placed], tailCompare_, false, stored);
    } catch (...) {
      // Out of memory: what is not placed waits again, in the room the tail had.
      for (size_t k = placed; k < waiting.size(); ++k) AppendToTail(waiting[k]);
      throw;
    }
  }
  // Sorts the tail and merges it, with the side list, into the array from the back in one pass:
  // each tail entry finds the array entries that go after it by galloping back from the last
  // place, and those move in one block. No entry of the tail equals one of the array (it was
  // refused then), nor another of the tail, so any sort gives the same order.
  void MergeTail() const {
    MergePending();
    const uint32_t total = count_ + static_cast<uint32_t>(tail_.size());
    RoomFor(total);
    ClearChains();
    SortTail();
    ShiftRuns();
    uint32_t from = count_;
    uint32_t to = total;
    for (size_t k = tail_.size(); k-- > 0;) {
      const uint32_t at = GallopBack(tail_[k], from);
      to -= from - at;
      std::memmove(static_cast<void*>(entries_ + to), entries_ + at, size_t(from - at) * EntrySize);
      from = at;
      entries_[--to] = tail_[k];
    }
    count_ = total;
    tail_.clear();
    tailNext_.clear();
    FillRuns();
  }
  void SortTail() const {
    if (positionCompare_.SortAll) {
      positionCompare_.SortAll(tail_.data(), static_cast<int>(tail_.size()));
      return;
    }
    const KeyComparison compare = tailCompare_;
    std::sort(tail_.begin(), tail_.end(),
              [&](const T& a, const T& b) { return compare.Compare(compare.Context, &a, &b) < 0; });
  }
  // The first array position below `end` from which on every entry up to `end` sorts after the
  // entry: steps back of 1, 2, 4, ... and then a halving of the last step.
  uint32_t GallopBack(const T& entry, uint32_t end) const {
    const KeyComparison& compare = tailCompare_;
    auto after = [&](uint32_t position) { return compare.Compare(compare.Context, &entry, &entries_[position]) <= 0; };
    uint32_t low = end;  // entries [low, end) sort after the entry
    uint32_t step = 1;
    while (low > 0 && after(low - 1)) {
      const uint32_t next = low > step ? low - step : 0;
      if (!after(next)) {
        // The answer lies in (next, low - 1]: halve.
        uint32_t lo = next + 1;
        uint32_t hi = low - 1;
        while (lo < hi) {
          const uint32_t mid = lo + (hi - lo) / 2;
          if (after(mid)) {
            hi = mid;
          } else {
            lo = mid + 1;
          }
        }
        return lo;
      }
      low = next;
      step *= 2;
    }
    return low;
  }
  // Empties the tail.
  void ClearTail() const {
    ClearChains();
    tail_.clear();
    tailNext_.clear();
  }
  void ClearChains() const {
    for (const T& entry : tail_) runs_[tailLead_(entry)].tail = kNoSlot;
  }
  // Whether the tail may take an entry of this comparison and lead: it is empty, or its entries
  // came with the same ones (otherwise it is put in place first); and the lead is not so large that
  // its table would outgrow the array.
  bool TakesTail(const T& entry, const KeyComparison& compare, TailLead lead) {
    const bool same = tailCompare_.Compare == compare.Compare && tailCompare_.Context == compare.Context &&
                      tailLead_ == lead;
    if (!tail_.empty() && !same) Settle();
    if (!same) {
      // Another lead gives other runs.
      std::vector<Run>().swap(runs_);
      runsFilled_ = 0;
    }
    tailCompare_ = compare;
    tailLead_ = lead;
    const uint32_t value = lead(entry);
    if (value > 4 * uint64_t(count_) + 4096) return false;
    if (value + 1 >= runs_.size()) runs_.resize(size_t(value) + 2, Run{count_, kNoSlot});
    return true;
  }
  bool InTail(const T& entry) const {
    for (uint32_t slot = runs_[tailLead_(entry)].tail; slot != kNoSlot; slot = tailNext_[slot]) {
      if (tailCompare_.Compare(tailCompare_.Context, &entry, &tail_[slot]) == 0) return true;
    }
    return false;
  }
  void AppendToTail(const T& entry) const {
    uint32_t& last = runs_[tailLead_(entry)].tail;
    tailNext_.push_back(last);
    try {
      tail_.push_back(entry);
    } catch (...) {
      tailNext_.pop_back();
      throw;
    }
    last = static_cast<uint32_t>(tail_.size() - 1);
  }
  // An entry appended at the array's end, after its last entry, leaves the positions of the leads
  // up to that entry's as they are.
  void AppendedAtEnd() const {
    if (count_ < 2 || !tailLead_) {
      runsFilled_ = 0;
      return;
    }
    runsFilled_ = std::min<size_t>(runsFilled_, size_t(tailLead_(entries_[count_ - 2])) + 1);
  }
  // Every position of the table gains the sorted tail's entries that lead with less.
  void ShiftRuns() const {
    size_t before = 0;
    for (size_t lead = 0; lead < runs_.size(); ++lead) {
      while (before < tail_.size() && tailLead_(tail_[before]) < lead) ++before;
      runs_[lead].start += static_cast<uint32_t>(before);
    }
  }
  // Makes the positions that may be wrong again, from the last one known right: the leads that
  // the array's end gained, or all after another change.
  void FillRuns() const {
    size_t lead = runsFilled_ == 0 ? 0 : runsFilled_ - 1;
    uint32_t position = lead == 0 ? 0 : runs_[lead].start;
    if (count_ != 0) {
      const uint32_t last = tailLead_(entries_[count_ - 1]);
      if (last + 1 >= runs_.size() && last <= 4 * uint64_t(count_) + 4096) {
        runs_.resize(size_t(last) + 2, Run{count_, kNoSlot});
      }
    }
    for (; lead < runs_.size(); ++lead) {
      while (position < count_ && tailLead_(entries_[position]) < lead) ++position;
      runs_[lead].start = position;
    }
    runsFilled_ = runs_.size();
  }
  // The array's lower bound of the entry within its run, when the table's run is the array's:
  // the entries before it lead with less and those after it with more.
  bool RunLowerBound(const T& entry, const KeyComparison& compare, uint32_t& position) const {
    const uint32_t lead = tailLead_(entry);
    uint32_t first = runs_[lead].start;
    uint32_t end = runs_[lead + 1].start;
    if (first > end || end > count_) return false;
    if (first > 0 && tailLead_(entries_[first - 1]) >= lead) return false;
    if (end < count_ && tailLead_(entries_[end]) <= lead) return false;
    if (first < end && (tailLead_(entries_[first]) != lead || tailLead_(entries_[end - 1]) != lead)) return false;
    while (first < end) {
      const uint32_t mid = first + (end - first) / 2;
      if (compare.Compare(compare.Context, &entry, &entries_[mid]) > 0) {
        first = mid + 1;
      } else {
        end = mid;
      }
    }
    position = first;
    return true;
  }

  // Only the placement of the entries changes in a const member, in the turn of waiting_.
  mutable T* entries_ = nullptr;
  mutable uint32_t count_ = 0;
  mutable RankedSequence<Pending> pending_;
  mutable std::vector<T> tail_;
  mutable std::vector<uint32_t> tailNext_;  // the previous slot of the same lead, or kNoSlot
  mutable std::vector<Run> runs_;
  // The leading positions of runs_ that are right.
  mutable size_t runsFilled_ = 0;
  KeyComparison tailCompare_;
  TailLead tailLead_ = nullptr;
  WaitingTail waiting_;
  KeyComparison keyCompare_;
  PositionComparison positionCompare_;
  EntrySwap swap_;
  UnicodeString fileName_;
  UnicodeString displayName_;
  bool direct_;
  bool dirty_ = false;
  bool realdirty_ = false;
  bool readOutOfOrder_ = false;
  bool readHeaderUsed_ = false;
};
