#pragma once
// What the record-file formats promise, checked on what an open has read. This is the one place
// where each promise is tested; every check only reads and answers what it found.
//
// Rules, by format (the layouts are in TxtFile.h, DataFile.h, IndexFile.h and RecordsIndex.h):
//   PoolFraming     text pool: records back to back from offset 0; each starts with a tag (the
//                   first with 0x07E3C1B0 or 0x07E3C1B1, every later one with 0x07E3C1B2) and
//                   holds an even text length of at least one unit whose last unit is zero.
//   PoolIds         text pool: no live id twice.
//   PoolUnits       text pool: no text holds a zero unit before its last one.
//   PoolTail        text pool: the last record is whole (a torn one in a container is damage; only
//                   a working folder that a run left may hold one, and the opening cuts it there).
//   TextIds         a record: every text id it holds (0 = none) is a live id of its pool
//                   (the text fields of each kind of record: tree/RecordTekstIds.h).
//   DataFileSize    data file: the 20-byte header and whole slots, nothing after the last slot.
//   SlotStates      data file: every slot's state word is 0 (live) or 1 (deleted).
//   RecordKeys      data file: every live record holds the number it is found by (not 0), which
//                   a page of zeros over live slots lacks.
//   UniqueRecords   data file of records with a number of their own (persons, births, deaths,
//                   relations, facts, sources, material, groups): no number in two live slots.
//   FieldRanges     every stored field with a closed set of values holds one of them
//                   (tree/RecordRanges.h), in the data files, the relation index and link files.
//   IndexSize       index or link file: 0 bytes, or the 20-byte header and whole entries.
//   IndexHeader     index or link file: the header's five words are 0.
//   IndexOrder      index or link file: entries in the order of the index's comparison.
//   IndexUniqueKey  index with one entry per key (births, deaths, relations, groups): no key twice.
//   RecordNumbers   index entry: the record number it names lies inside its data file.
//   IndexSlots      index entry: the slot it names is live, holds the entry's key and is named by
//                   no other entry.
//   IndexComplete   index: every live record of its data file is named by an entry.
//   LinkMirrors     link file and relation index: every link stored with its mirror, equal to it in
//                   every field after the sides (in the relation index all but the order, which
//                   is each side's own).
//
// A torn record (the last record of a text pool or data file cut short, as a crash while it was
// appended leaves it) is no breach of these rules on its own: ScanPool and the data file's size
// tell where it starts, and the open decides what to do with it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <iterator>
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace formatcheck {

enum class Rule {
  PoolFraming,
  PoolIds,
  PoolUnits,
  PoolTail,
  TextIds,
  DataFileSize,
  SlotStates,
  RecordKeys,
  UniqueRecords,
  FieldRanges,
  IndexSize,
  IndexHeader,
  IndexOrder,
  IndexUniqueKey,
  RecordNumbers,
  IndexSlots,
  IndexComplete,
  LinkMirrors
};

// One broken promise of one file: which file (its display name), which rule, how many places.
struct Finding {
  UnicodeString File;
  Rule Broken = Rule::PoolFraming;
  uint64_t Count = 1;
};

// The Dutch words that name a rule in the message of a damaged tree.
UnicodeString RuleText(Rule rule);

// The live ids of a text pool, for membership tests from several threads at once.
class PoolIds {
 public:
  void Add(uint32_t id) { ids_.push_back(id); }
  // Sorts and, for dense ids, builds a bitmap. Answers the number of ids stored twice.
  uint64_t Finish();
  bool Contains(uint32_t id) const;

 private:
  std::vector<uint32_t> ids_;
  std::vector<bool> bits_;
};

// What a scan of a text pool's bytes found.
struct PoolScan {
  PoolIds Ids;
  // Places where the bytes break the framing (a gap, a wrong tag, a text without its zero).
  uint64_t FramingBreaks = 0;
  uint64_t DuplicateIds = 0;
  // Texts with a zero unit before their last one.
  uint64_t InnerZeros = 0;
  // Offset of a last record that runs past the end of the file; -1 when there is none.
  int64_t TornTail = -1;
};
PoolScan ScanPool(const uint8_t* bytes, uint32_t size);

// Whether a data file of `size` bytes with slots of `slotSize` bytes is its header and whole
// slots, and where a partial last slot begins (-1 when there is none).
bool DataFileSizeFits(uint64_t size, uint32_t slotSize);
int64_t PartialSlotStart(uint64_t size, uint32_t slotSize);

// Index or link file of `size` bytes with entries of `entrySize` bytes.
bool IndexSizeFits(uint64_t size, uint32_t entrySize);

// Of the numbers (0 = no record, left out), those that stand in the list more than once: each
// repetition counts.
uint64_t RepeatedNumbers(const std::vector<uint32_t>& numbers);

// An index's entries against the slots of its data file: `keys` holds each slot's key (0 for a
// slot without a live record).
struct SlotMatch {
  uint64_t Wrong = 0;    // entries naming a slot without their key, or one that another entry names
  uint64_t Missing = 0;  // live slots that no entry names
};
template <class T, class KeyOf>
SlotMatch MatchSlots(const std::vector<T>& entries, const std::vector<uint32_t>& keys, KeyOf keyOf) {
  SlotMatch match;
  std::vector<bool> named(keys.size(), false);
  uint64_t matched = 0;
  for (const T& entry : entries) {
    if (entry.RecordNr >= keys.size()) continue;  // rule RecordNumbers
    if (keys[entry.RecordNr] == 0 || keys[entry.RecordNr] != keyOf(entry) || named[entry.RecordNr]) {
      ++match.Wrong;
      continue;
    }
    named[entry.RecordNr] = true;
    ++matched;
  }
  const uint64_t live = static_cast<uint64_t>(keys.size() - std::count(keys.begin(), keys.end(), 0u));
  match.Missing = live - matched;
  return match;
}

// Entries (in index order) whose key equals the one before, by `sameKey`.
template <class T, class SameKey>
uint64_t RepeatedKeys(const std::vector<T>& entries, SameKey sameKey) {
  uint64_t repeated = 0;
  for (size_t i = 1; i < entries.size(); ++i) {
    if (sameKey(entries[i - 1], entries[i])) ++repeated;
  }
  return repeated;
}

// Entries whose record number (by `recordOf`) is not below `slotCount`.
template <class T, class RecordOf>
uint64_t NumbersOutside(const std::vector<T>& entries, uint32_t slotCount, RecordOf recordOf) {
  uint64_t outside = 0;
  for (const T& entry : entries) {
    if (recordOf(entry) >= slotCount) ++outside;
  }
  return outside;
}

// The mirrors (by `mirror`) that the links lack: the links and their mirrors must be the same
// multiset. `less` orders links completely (every field the mirror rule touches). Adding the
// answer makes both multisets their union, and so whole. `forEach(visit)` calls `visit` on each
// link in the file's order.
template <class T, class ForEach, class Mirror, class Less>
std::vector<T> MissingMirrorsOf(ForEach forEach, size_t count, Mirror mirror, Less less) {
  std::vector<T> mirrored;
  mirrored.reserve(count);
  bool inOrder = true;
  const T* previous = nullptr;
  forEach([&](const T& link) {
    if (previous != nullptr && less(link, *previous)) inOrder = false;
    previous = &link;
    T reversed = link;
    mirror(reversed);
    mirrored.push_back(reversed);
  });
  std::vector<T> sorted;
  std::future<void> sorting;
  if (!inOrder) {
    // The two sorts on two threads (or one after the other without a second).
    sorted.reserve(count);
    forEach([&sorted](const T& link) { sorted.push_back(link); });
    sorting = std::async(std::launch::async | std::launch::deferred,
                         [&sorted, &less] { std::sort(sorted.begin(), sorted.end(), less); });
  }
  std::sort(mirrored.begin(), mirrored.end(), less);
  if (sorting.valid()) sorting.get();
  // The multiset difference, mirrors minus links, with the links walked in order: a file already
  // in this order, as a sound one nearly always is, is never copied whole.
  std::vector<T> missing;
  size_t next = 0;
  auto take = [&](const T& link) {
    while (next < mirrored.size() && less(mirrored[next], link)) missing.push_back(mirrored[next++]);
    if (next < mirrored.size() && !less(link, mirrored[next])) ++next;
  };
  if (inOrder) {
    forEach(take);
  } else {
    for (const T& link : sorted) take(link);
  }
  missing.insert(missing.end(), mirrored.begin() + static_cast<std::ptrdiff_t>(next), mirrored.end());
  return missing;
}

template <class T, class Mirror, class Less>
std::vector<T> MissingMirrors(const std::vector<T>& links, Mirror mirror, Less less) {
  const auto forEach = [&links](auto visit) {
    for (const T& link : links) visit(link);
  };
  return MissingMirrorsOf<T>(forEach, links.size(), mirror, less);
}

// Links whose mirror is not stored.
template <class T, class Mirror, class Less>
uint64_t LinksWithoutMirror(const std::vector<T>& links, Mirror mirror, Less less) {
  return MissingMirrors(links, mirror, less).size();
}

// Runs the checks on up to `threads` threads and gathers their findings in the order given.
std::vector<Finding> RunChecks(const std::vector<std::function<std::vector<Finding>()>>& checks, unsigned threads);

}  // namespace formatcheck
