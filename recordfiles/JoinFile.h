#pragma once
// A link file: which items belong together, each item named by a number and a kind (1 person,
// 3 source, 4 fact, 5 material, 6 group). Every link is kept twice in one sorted index, as given and
// as its mirror (the two sides exchanged, the words after the key equal), so the links of an item
// are found from either end by a binary search on the first side and a walk over its run.
//
// A link starts with its 16-byte key (Id1 u32, ObjectSoort1 i32, Id2 u32, ObjectSoort2 i32), which
// is also the sort order; the words after it take no part in the order. Add, Del and Change handle
// both directions together and write once, so the file never holds a link without its mirror.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "recordfiles/IndexFile.h"
#include "recordfiles/RecordsIndex.h"

namespace joinfile {

// The messages of a link that is not stored: the diagnostic error `where` + name + " record niet
// gevonden" and the same line without `where` in the program log.
void ReportNotFound(const char16_t* where, const UnicodeString& name);
// Puts back a leftover copy of an interrupted write, else makes an empty file, when none exists.
void CreateWhenMissing(const UnicodeString& fileName, uint32_t entrySize);

}  // namespace joinfile

template <LinkEntry T>
class JoinFile final : public abcFile {
 public:
  explicit JoinFile(bool direct)
      : index_({CompareKeys, this}, {ComparePositions, this}, {SwapEntries, this}, direct) {}

  bool Create(const UnicodeString& fileName) { return index_.Create(fileName); }

  // Binds the link file to its file (made empty when there is none) and reads every link. Answers
  // the read's result: false for a damaged file or when the links cannot be given memory.
  bool Open(const UnicodeString& fileName, const UnicodeString& name) {
    name_ = name;
    joinfile::CreateWhenMissing(fileName, IndexFile<T>::EntrySize);
    index_.Init(fileName, name_);
    return index_.Read();
  }

  // Entries, mirrors included.
  uint32_t Count() const { return index_.Count(); }
  T* operator[](uint32_t position) { return index_[position]; }
  const T* operator[](uint32_t position) const { return index_[position]; }
  bool IsDirty() const { return index_.IsDirty(); }
  bool IsDirect() const { return index_.IsDirect(); }
  bool ReadOutOfOrder() const { return index_.ReadOutOfOrder(); }
  bool ReadHeaderUsed() const { return index_.ReadHeaderUsed(); }

  // Exchanges the two sides in place; the words after the key stay.
  static void Reverse(T& link) {
    const uint32_t id = link.Id1;
    const int32_t kind = link.ObjectSoort1;
    link.Id1 = link.Id2;
    link.ObjectSoort1 = link.ObjectSoort2;
    link.Id2 = id;
    link.ObjectSoort2 = kind;
  }

  // Adds the link and its mirror, and writes. False for a link with a 0 in its key, or when an
  // insertion is refused (exclusive access, no memory); nothing is added then. A link that is
  // already stored is added once more: callers Find first.
  bool Add(const T& link) {
    if (link.Id1 == 0 || link.ObjectSoort1 == 0 || link.Id2 == 0 || link.ObjectSoort2 == 0) return false;
    if (!RecordFilesMayChange()) return false;
    T mirror = link;
    Reverse(mirror);
    const int first = index_.Insert(link, index_.keyCompare_);
    if (first < 0) return false;
    if (index_.Insert(mirror, index_.keyCompare_) < 0) {
      index_.Delete(static_cast<uint32_t>(first), false);
      return false;
    }
    index_.Write(false);
    return true;
  }

  // Adds the links and their mirrors in one sorted insert and one write. False for a link with a 0
  // in its key, or when the insertion is refused; nothing is added then. Links that are stored
  // already are added once more: callers leave them out.
  bool AddRange(const std::vector<T>& links) {
    if (links.empty()) return true;
    if (!RecordFilesMayChange()) return false;
    std::vector<T> entries;
    entries.reserve(links.size() * 2);
    for (const T& link : links) {
      if (link.Id1 == 0 || link.ObjectSoort1 == 0 || link.Id2 == 0 || link.ObjectSoort2 == 0) return false;
      T mirror = link;
      Reverse(mirror);
      entries.push_back(link);
      entries.push_back(mirror);
    }
    return index_.AddRange(entries);
  }

  // Adds the entries as they are, without mirrors, in one sorted insert and one write: the repair
  // puts back the mirrors that a damaged file lost (MissingLinkMirrors).
  bool AddUnmirrored(const std::vector<T>& entries) { return index_.AddRange(entries); }

  // Removes the link and its mirror (found by their keys alone), and writes. When either is not
  // stored, reports it and removes neither.
  bool Del(const T& link) {
    if (!RecordFilesMayChange()) return false;
    int first = 0;
    int twin = 0;
    if (!FindBoth(link, u"objJoin.h::Del (1) ", u"objJoin.h::Del (2) ", first, twin)) return false;
    index_.Delete(static_cast<uint32_t>(std::max(first, twin)), false);
    index_.Delete(static_cast<uint32_t>(std::min(first, twin)), false);
    index_.Write(false);
    return true;
  }

  // Replaces the words after the key of a stored link and of its mirror; their places stay. When
  // either is not stored, reports it and changes neither. Memory is the master copy: the answer does
  // not depend on the write, which the next flush repeats.
  bool Change(const T& link) {
    int first = 0;
    int twin = 0;
    if (!FindBoth(link, u"objJoin.h::Change (1) ", u"objJoin.h::Change (2) ", first, twin)) return false;
    T mirror = link;
    Reverse(mirror);
    Assign(*index_[static_cast<uint32_t>(first)], link);
    Assign(*index_[static_cast<uint32_t>(twin)], mirror);
    index_.Write(false);
    return true;
  }

  // Removes every link that has the item on either side, keeping the others in their order, and
  // writes when anything went. False only when changes are refused.
  bool DelAll(uint32_t number, int32_t kind) {
    if (!RecordFilesMayChange()) return false;
    const uint32_t removed = index_.RemoveWhere([number, kind](const T& link) {
      return (link.Id1 == number && link.ObjectSoort1 == kind) || (link.Id2 == number && link.ObjectSoort2 == kind);
    });
    if (removed > 0) index_.Write(false);
    return true;
  }

  // The stored link with exactly these four key words, copied into out (out untouched when absent).
  bool Find(uint32_t id1, int32_t kind1, uint32_t id2, int32_t kind2, T& out) const {
    T key{};
    key.Id1 = id1;
    key.ObjectSoort1 = kind1;
    key.Id2 = id2;
    key.ObjectSoort2 = kind2;
    const int position = index_.Find(key);
    if (position < 0) return false;
    Assign(out, *index_[static_cast<uint32_t>(position)]);
    return true;
  }
  // The same with the key taken from the link itself.
  bool Find(T& link) const { return Find(link.Id1, link.ObjectSoort1, link.Id2, link.ObjectSoort2, link); }

  // Whether the mirror of the link is stored.
  bool ExistsReverse(const T& link) const {
    T mirror = link;
    Reverse(mirror);
    return index_.Exists(mirror);
  }

  // Copies of the links of one item, by ascending second number. With an abort callback, it is
  // asked after every link; true stops the collection (answer false, out keeps what was found).
  // True when links were found and the collection ran to its end.
  bool CollectLinks(uint32_t number, int32_t kind, std::vector<T>& out,
                    const std::function<bool()>& abort = nullptr) const {
    out.clear();
    const int first = FirstLinkOf(number, kind);
    if (first < 0) return false;
    for (uint32_t i = static_cast<uint32_t>(first); i < Count() && HasFirstSide(i, number, kind); ++i) {
      out.push_back(*index_[i]);
      if (abort && abort()) return false;
    }
    return true;
  }
  // The number of links of one item (the members of group g: CountLinks(g, 6)).
  uint32_t CountLinks(uint32_t number, int32_t kind) const {
    const int first = FirstLinkOf(number, kind);
    if (first < 0) return 0;
    uint32_t end = static_cast<uint32_t>(first);
    while (end < Count() && HasFirstSide(end, number, kind)) ++end;
    return end - static_cast<uint32_t>(first);
  }
  // The second numbers of the links of one item, ascending; false when it has none.
  bool FindAll(uint32_t number, int32_t kind, std::vector<uint32_t>& out) const {
    out.clear();
    const int first = FirstLinkOf(number, kind);
    if (first < 0) return false;
    for (uint32_t i = static_cast<uint32_t>(first); i < Count() && HasFirstSide(i, number, kind); ++i) {
      out.push_back(index_[i]->Id2);
    }
    return true;
  }

  // Every entry, mirrors included, in index order, and their replacement by such a copy (see
  // IndexFile::ReplaceEntries).
  std::vector<T> Entries() const { return index_.Entries(); }
  template <class Visit>
  void ForEachEntry(Visit visit) const {
    index_.ForEachEntry(visit);
  }
  bool ReplaceEntries(const std::vector<T>& entries) { return index_.ReplaceEntries(entries); }

  // Writes the links at once in direct mode; in memory mode the flush does.
  bool Write() { return index_.Write(false); }
  // Removes the entries first to last - 1 as they stand (the repair removes runs of duplicates).
  bool DeleteRange(uint32_t first, uint32_t last, bool write) { return index_.Delete(first, last, write); }

  // ---- The record-file slots: the index's, but for the link file's own name.
  uint32_t Size() override { return index_.Size(); }
  bool GetChangeFlag() const override { return index_.GetChangeFlag(); }
  void SetDirty(bool value) override { index_.SetDirty(value); }
  void SetDirect(bool value) override { index_.SetDirect(value); }
  void KeepInMemory() override { index_.KeepInMemory(); }
  void Close() override { index_.Close(); }
  void Flush() override { index_.Flush(); }
  uint64_t FlushBytes() const override { return index_.FlushBytes(); }
  UnicodeString FileName() const override { return index_.FileName(); }
  UnicodeString DisplayName() const override { return name_; }
  // The index keeps the name that Open gave it.
  void SetDisplayName(UnicodeString name) override { name_ = name; }

 private:
  static int16_t CompareFirstSide(const T& a, const T& b) {
    return recordcompare::Then(recordcompare::Three(a.Id1, b.Id1), recordcompare::Three(a.ObjectSoort1, b.ObjectSoort1));
  }

  // The callables of the index.
  static int16_t CompareKeys(void*, const void* key, const void* entry) {
    return CompareLinkKey(*static_cast<const T*>(key), *static_cast<const T*>(entry));
  }
  static int16_t CompareFirstSides(void*, const void* key, const void* entry) {
    return CompareFirstSide(*static_cast<const T*>(key), *static_cast<const T*>(entry));
  }
  static int16_t ComparePositions(void*, int i, int j, void* entries) {
    const T* links = static_cast<const T*>(entries);
    return CompareLinkKey(links[i], links[j]);
  }
  static void SwapEntries(void*, int i, int j, void* entries) {
    T* links = static_cast<T*>(entries);
    std::swap(links[i], links[j]);
  }

  // The assignment of a link kind: a kind with its own (the material link keeps bits of its flag
  // byte) provides CopyFields; the others copy every byte.
  static void Assign(T& target, const T& source) {
    if constexpr (requires { target.CopyFields(source); }) {
      target.CopyFields(source);
    } else {
      target = source;
    }
  }

  bool HasFirstSide(uint32_t position, uint32_t number, int32_t kind) const {
    const T& link = *index_[position];
    return link.Id1 == number && link.ObjectSoort1 == kind;
  }

  int FirstLinkOf(uint32_t number, int32_t kind) const {
    T key{};
    key.Id1 = number;
    key.ObjectSoort1 = kind;
    return index_.GetPosition(key, KeyComparison{CompareFirstSides, const_cast<JoinFile*>(this)});
  }

  // The positions of a link and of its mirror, reporting the one that is missing.
  bool FindBoth(const T& link, const char16_t* whereFirst, const char16_t* whereTwin, int& first, int& twin) const {
    first = index_.Find(link);
    if (first < 0) {
      joinfile::ReportNotFound(whereFirst, name_);
      return false;
    }
    T mirror = link;
    Reverse(mirror);
    twin = index_.Find(mirror);
    if (twin == first) {
      // A link of an item to itself is its own mirror: the twin is the next equal entry.
      const uint32_t next = static_cast<uint32_t>(first) + 1;
      twin = next < Count() && CompareLinkKey(*index_[next], mirror) == 0 ? static_cast<int>(next) : -1;
    }
    if (twin < 0) {
      joinfile::ReportNotFound(whereTwin, name_);
      return false;
    }
    return true;
  }

  IndexFile<T> index_;
  UnicodeString name_;
};
