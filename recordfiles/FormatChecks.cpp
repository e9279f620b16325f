/*
 * Tests raw bytes, sizes and number lists of record files against the format rules and answers
 * with counts or offsets, changing no file. ScanPool walks a text pool by the lengths stored in
 * its records, gathers the nonzero ids in a PoolIds and finishes that set, so the scan it returns
 * is ready for Contains. The size tests are arithmetic on the header and slot sizes. RunChecks
 * spreads checks supplied by its caller over threads and joins their findings.
 */
#include "recordfiles/FormatChecks.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

#include "recordfiles/TxtFile.h"

namespace formatcheck {

namespace {

constexpr uint32_t kDataHeader = 20;
constexpr uint32_t kIndexHeader = 20;

uint32_t WordAt(const uint8_t* bytes) {
  uint32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word;
}

// Whether any of the first `units` UTF-16 units at `text` is zero; four at a time.
bool HoldsZeroUnit(const uint8_t* text, uint32_t units) {
  constexpr uint64_t kLow = 0x0001000100010001ull;
  constexpr uint64_t kHigh = 0x8000800080008000ull;
  uint32_t i = 0;
  for (; i + 4 <= units; i += 4) {
    uint64_t word = 0;
    std::memcpy(&word, text + 2 * size_t{i}, 8);
    // Subtracting one from a zero unit sets its top bit (0x0000 becomes 0xFFFF), and ~word rules
    // out units such as 0x9000 whose top bit was set already. A borrow can also mark a 0x0001 just
    // above a zero, but never without that zero, so the yes or no is exact.
    if (((word - kLow) & ~word & kHigh) != 0) return true;
  }
  for (; i < units; ++i) {
    if (text[2 * i] == 0 && text[2 * i + 1] == 0) return true;
  }
  return false;
}

}  // namespace

UnicodeString RuleText(Rule rule) {
  switch (rule) {
    case Rule::PoolFraming: return u"teksten niet aaneengesloten of zonder afsluitende nul";
    case Rule::PoolIds: return u"tekstnummers dubbel";
    case Rule::PoolUnits: return u"teksten met een nul erin";
    case Rule::PoolTail: return u"laatste tekst onvolledig";
    case Rule::TextIds: return u"verwijzingen naar teksten die ontbreken";
    case Rule::DataFileSize:
    case Rule::IndexSize: return u"bestandsgrootte klopt niet";
    case Rule::SlotStates: return u"onbekende recordstatus";
    case Rule::RecordKeys: return u"records zonder nummer";
    case Rule::UniqueRecords: return u"nummers dubbel";
    case Rule::FieldRanges: return u"waarden buiten hun bereik";
    case Rule::IndexHeader: return u"kop beschadigd";
    case Rule::IndexOrder: return u"niet gesorteerd";
    case Rule::IndexUniqueKey: return u"sleutels dubbel";
    case Rule::RecordNumbers: return u"recordnummers buiten het bestand";
    case Rule::IndexSlots: return u"verwijzingen naar andere records";
    case Rule::IndexComplete: return u"records die de index mist";
    case Rule::LinkMirrors: return u"koppelingen zonder tegenhanger";
  }
  return {};
}

// Must run after the last Add and before Contains, which needs the ids sorted or the bitmap
// filled. Every extra copy counts: 5, 5, 5, 7 answers 2 and leaves 5, 7.
uint64_t PoolIds::Finish() {
  std::sort(ids_.begin(), ids_.end());
  const auto end = std::unique(ids_.begin(), ids_.end());
  const uint64_t repeated = static_cast<uint64_t>(ids_.end() - end);
  ids_.erase(end, ids_.end());
  // Ids are handed out one after the other: a bitmap is small, and a lookup in it is one load.
  if (!ids_.empty() && ids_.back() <= 8 * uint64_t{ids_.size()} + (1u << 20)) {
    // A thousand ids up to 1,000,000 stay below 8 * 1000 + 1,048,576 and get a bitmap. One stray
    // id near the 32-bit limit would need about 512 MB, so such a set keeps to the binary search.
    bits_.assign(size_t{ids_.back()} + 1, false);
    for (const uint32_t id : ids_) bits_[id] = true;
  }
  return repeated;
}

bool PoolIds::Contains(uint32_t id) const {
  if (!bits_.empty()) return id < bits_.size() && bits_[id];
  return std::binary_search(ids_.begin(), ids_.end(), id);
}

PoolScan ScanPool(const uint8_t* bytes, uint32_t size) {
  PoolScan scan;
  uint32_t position = 0;
  bool lead = true;
  while (position < size) {
    const uint32_t rest = size - position;
    if (rest < 4) {
      scan.TornTail = position;
      break;
    }
    const uint32_t tag = WordAt(bytes + position);
    const bool tagFits = lead ? (tag == txt::kTagCaseInsensitive || tag == txt::kTagCaseSensitive) : tag == txt::kTagNext;
    if (!tagFits) {
      // Without a tag where the last record ended, no later record can be told apart from its text.
      ++scan.FramingBreaks;
      break;
    }
    // A header cut short has no length to read; the placeholder is never used, as the next test
    // ends the scan.
    const uint32_t length = rest >= txt::kHeaderSize ? WordAt(bytes + position + 12) : UINT32_MAX;
    // Comparing with what is left, instead of adding to position, keeps a huge length from
    // wrapping around 32 bits.
    if (rest < txt::kHeaderSize || length > rest - txt::kHeaderSize) {
      scan.TornTail = position;
      break;
    }
    const uint8_t* text = bytes + position + txt::kHeaderSize;
    // Counted without stopping, since the length still tells where the next record starts. The
    // length is tested first, so the last two bytes are read only if they exist.
    if (length < 2 || length % 2 != 0 || text[length - 2] != 0 || text[length - 1] != 0) {
      ++scan.FramingBreaks;
    } else if (HoldsZeroUnit(text, length / 2 - 1)) {
      ++scan.InnerZeros;
    }
    const uint32_t id = WordAt(bytes + position + 4);
    // Id 0 is not a live id, so several records may hold it without counting as duplicates.
    if (id != 0) scan.Ids.Add(id);
    position += txt::kHeaderSize + length;
    lead = false;
  }
  scan.DuplicateIds = scan.Ids.Finish();
  return scan;
}

uint64_t RepeatedNumbers(const std::vector<uint32_t>& numbers) {
  uint32_t highest = 0;
  uint64_t present = 0;
  for (const uint32_t n : numbers) {
    if (n == 0) continue;
    highest = std::max(highest, n);
    ++present;
  }
  uint64_t repeated = 0;
  // Numbers are handed out one after the other: a bitmap is small and needs no sort.
  if (highest <= 8 * present + (1u << 20)) {
    std::vector<bool> seen(size_t{highest} + 1, false);
    for (const uint32_t n : numbers) {
      if (n == 0) continue;
      // The first sighting is free: 4, 0, 4, 4 answers 2.
      if (seen[n]) ++repeated;
      seen[n] = true;
    }
    return repeated;
  }
  std::vector<uint32_t> sorted;
  sorted.reserve(present);
  for (const uint32_t n : numbers) {
    if (n != 0) sorted.push_back(n);
  }
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i] == sorted[i - 1]) ++repeated;
  }
  return repeated;
}

bool DataFileSizeFits(uint64_t size, uint32_t slotSize) {
  return size >= kDataHeader && (size - kDataHeader) % slotSize == 0;
}

// With 100-byte slots, 250 bytes leave 230 after the header, so the partial slot starts at 250 -
// 30 = 220. A file shorter than its header also answers -1, so -1 alone does not mean that the
// size fits.
int64_t PartialSlotStart(uint64_t size, uint32_t slotSize) {
  if (size < kDataHeader || DataFileSizeFits(size, slotSize)) return -1;
  return static_cast<int64_t>(size - (size - kDataHeader) % slotSize);
}

bool IndexSizeFits(uint64_t size, uint32_t entrySize) {
  return size == 0 || (size >= kIndexHeader && (size - kIndexHeader) % entrySize == 0);
}

std::vector<Finding> RunChecks(const std::vector<std::function<std::vector<Finding>()>>& checks, unsigned threads) {
  std::vector<std::vector<Finding>> found(checks.size());
  std::vector<std::exception_ptr> failures(checks.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one thread, so found and failures need no lock.
    for (size_t i = next++; i < checks.size(); i = next++) {
      try {
        found[i] = checks[i]();
      } catch (...) {
        // An exception that left a thread's function would end the process.
        failures[i] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> workers;
  // The calling thread counts as one: 3 checks with 8 threads allowed start two workers.
  const size_t total = std::min<size_t>(std::max(threads, 1u), std::max<size_t>(checks.size(), 1));
  for (size_t t = 1; t < total; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  // Rethrown only after every join, because the workers use these locals. The earliest check in
  // the list wins, whichever failed first, and the findings are dropped.
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  std::vector<Finding> all;
  for (auto& part : found) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace formatcheck
