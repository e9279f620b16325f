/*
 * Keeps sets of records in identity order, in arrival order or sorted by up to three keys. Each
 * set has a table of pointers to records from its pool and a parallel table of insertion numbers,
 * and every step that moves a slot moves its number too. currentKey_ tells which order the slots
 * are in now; the comparisons read it, so a binary search is right only after the set has been
 * brought into that order. The derived classes compare, copy and destroy the elements. The symbol
 * tables at the end find sets and variables by name.
 */
#include "recordfiles/RecordSets.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/LargeMemory.h"

namespace {

constexpr uint32_t kMaxGrowth = 100000;

// Reduces the result to -1, 0 or 1 before it is narrowed: 65536 cast straight to int16_t would
// become 0 and read as equal.
int16_t Sign(int value) { return static_cast<int16_t>(value < 0 ? -1 : (value > 0 ? 1 : 0)); }

template <typename T>
int16_t Order(T a, T b) {
  // Compares instead of subtracting, because the difference of two unsigned numbers wraps: 1 - 2
  // would come out large and positive.
  return static_cast<int16_t>(a < b ? -1 : (b < a ? 1 : 0));
}

// ---- Texts --------------------------------------------------------------------------------------

UnicodeString TextOf(const char16_t* text) { return text ? UnicodeString(text) : UnicodeString(); }

// The number a text begins with: blanks, a sign, then digits; 0 when there are none.
int64_t LeadingNumber(const char16_t* text) {
  if (!text) return 0;
  while (*text == u' ' || *text == u'\t') ++text;
  const bool negative = *text == u'-';
  if (*text == u'-' || *text == u'+') ++text;
  int64_t value = 0;
  // The bound is tested before each digit is taken, so value stays below 10 * 2^40 and cannot
  // overflow. The digits after that point are ignored. The text "  -12b" gives -12.
  for (; *text >= u'0' && *text <= u'9' && value < (int64_t{1} << 40); ++text) value = value * 10 + (*text - u'0');
  return negative ? -value : value;
}

// A null text counts as an empty one, and as 0 under SortNum. Keys without a case of their own
// compare with case.
int16_t CompareTexts(uint32_t key, const char16_t* a, const char16_t* b) {
  switch (key) {
    case SetKey::SortNoCase: return Sign(TextOf(a).CompareIC(TextOf(b)));
    case SetKey::SortNum: return Order(LeadingNumber(a), LeadingNumber(b));
    default: return Sign(TextOf(a).Compare(TextOf(b)));
  }
}

// PackedDate::Compare writes into its operands, so it only ever sees copies.
int16_t CompareDates(uint32_t a, uint32_t b) {
  PackedDate x(a);
  PackedDate y(b);
  return Sign(PackedDate::Compare(x, y));
}

// ---- Person keys --------------------------------------------------------------------------------

// The first nonzero date of the birth end; the death end only counts for a stillborn person.
uint32_t FirstDate(std::initializer_list<uint32_t> dates) {
  for (uint32_t date : dates)
    if (date != 0) return date;
  return 0;
}

uint32_t BirthSortDate(const PERSOON& p) {
  // The order of the list is the order of preference: a person with only a baptism date sorts
  // among the birth dates by that date.
  const uint32_t date = FirstDate({p.BirthDate, p.BaptismDate, p.HiddenBirthSortDate});
  if (date != 0 || !p.GetFlag(PersoonFlag::Stillborn)) return date;
  return FirstDate({p.DeathDate, p.BurialDate});
}

uint32_t BaptismSortDate(const PERSOON& p) {
  const uint32_t date = FirstDate({p.BaptismDate, p.BirthDate, p.HiddenBirthSortDate});
  if (date != 0 || !p.GetFlag(PersoonFlag::Stillborn)) return date;
  return FirstDate({p.DeathDate, p.BurialDate});
}

uint32_t DeathSortDate(const PERSOON& p) { return FirstDate({p.DeathDate, p.BurialDate, p.HiddenDeathSortDate}); }

// An element without a tree has empty texts, so two such elements tie here and a later key or the
// person number decides.
UnicodeString PoolText(const PersoonData& e, SetTextPool pool, uint32_t id, bool linked) {
  return e.Tree ? e.Tree->GetSetText(pool, id, linked) : UnicodeString();
}

// Ties a sort key to the pool that holds its text, the PERSOON member with the text's id, and the
// linked flag handed to GetSetText.
struct TextKey {
  uint32_t key;
  SetTextPool pool;
  uint32_t PERSOON::*field;
  bool linked;
};

// ComparePersonKey looks here before its own switch, so a plain text key needs just a row. Surname
// and NameSort read the same id and differ only in linked.
constexpr TextKey kTextKeys[] = {
    {SetKey::Surname, SetTextPool::Surname, &PERSOON::Surname, false},
    {SetKey::NameSort, SetTextPool::Surname, &PERSOON::Surname, true},
    {SetKey::NamePrefix, SetTextPool::NamePrefix, &PERSOON::NamePrefix, false},
    {SetKey::FirstNames, SetTextPool::FirstName, &PERSOON::FirstNames, false},
    {SetKey::NickName, SetTextPool::FirstName, &PERSOON::CallName, false},
    {SetKey::BirthPlace, SetTextPool::Place, &PERSOON::BirthPlace, false},
    {SetKey::BaptPlace, SetTextPool::Place, &PERSOON::BaptismPlace, false},
    {SetKey::DeathPlace, SetTextPool::Place, &PERSOON::DeathPlace, false},
    {SetKey::BuriPlace, SetTextPool::Place, &PERSOON::BurialPlace, false},
};

constexpr unsigned kNameOrder = nsStringTool::IgnoreCase | nsStringTool::IgnoreDiacritics;

int16_t ComparePoolTexts(const TextKey& k, const PersoonData& a, const PersoonData& b) {
  return Sign(nsStringTool::Compare(PoolText(a, k.pool, a.Persoon.*k.field, k.linked),
                                    PoolText(b, k.pool, b.Persoon.*k.field, k.linked), kNameOrder));
}

// Orders by the texts of the codes, but asks the pool only when both codes are nonzero. A zero
// code sorts after a nonzero one (for 0 and 7, Order(true, false) gives 1), two zeros tie, and
// absolute tells the caller that this special case decided.
int16_t CompareCodes(const PersoonData& a, const PersoonData& b, bool& absolute) {
  const uint32_t x = a.Persoon.Code;
  const uint32_t y = b.Persoon.Code;
  if (x == 0 || y == 0) {
    absolute = true;
    return Order(x == 0, y == 0);
  }
  return Sign(nsStringTool::Compare(PoolText(a, SetTextPool::Code, x, true), PoolText(b, SetTextPool::Code, y, true),
                                    kNameOrder));
}

uint32_t PersonNumber(const PersoonData& e) { return e.Persoon.Number; }

}  // namespace

// ---- Descendant sort texts ------------------------------------------------------------------------

UnicodeString DescendantSortText(const PersoonData& element) {
  // Padding on the left to 40 characters makes a shorter text sort before a longer one, as with
  // numbers: "9" comes before "10".
  if (!element.SortText.IsEmpty()) return Format(u"%40s", element.SortText);
  // The fixed widths let a plain text comparison order the numbers by value. Generation 2 with
  // branches 1 and 12 gives "002.01.12"; the first zero branch ends the text.
  UnicodeString text = Format(u"%03d", element.Generation);
  for (int step = 0; step < PersoonData::kBranchSteps && element.Branch[step] != 0; ++step)
    text = Format(u"%s.%02d", text, element.Branch[step]);
  return text;
}

UnicodeString BranchSortText(const PersoonData& element) {
  const UnicodeString text = DescendantSortText(element);
  // Drops the three generation digits and the dot: "002.01.12" becomes "01.12", and "002" alone
  // becomes empty. SubString counts from 1.
  return text.Length() > 4 ? text.SubString(5, text.Length() - 4) : UnicodeString();
}

// ---- RecordPool ------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kFirstBlockRecords = 4;
constexpr uint32_t kLargestBlockRecords = 4096;
// A large fill's blocks grow on up to this size: a block from 8 MiB on has huge pages behind it and
// its pages made present on several threads (see MemNew), where a fill of a whole tree otherwise
// pays a page fault on the filling thread for every few records.
constexpr size_t kLargestBlockBytes = size_t{16} << 20;
// Room before the records of a block for the link to the block before; it keeps the records at
// the alignment MemNew gives.
constexpr size_t kBlockLink = 8;

}  // namespace

// A freed record holds the link to the next free one, so each place must fit and align a pointer.
// With 8-byte pointers a size of 2 takes 8 bytes and a size of 10 takes 16.
RecordPool::RecordPool(uint16_t recordSize)
    : stride_((std::max<size_t>(recordSize, sizeof(void*)) + alignof(void*) - 1) & ~(alignof(void*) - 1)) {}

// Gives raw memory in which the caller must construct the element. Records given back are used
// first, then the rest of the newest block, then a new block; null means that no block could be
// had.
void* RecordPool::Take() {
  if (free_) {
    void* record = free_;
    std::memcpy(&free_, record, sizeof(void*));
    return record;
  }
  if (left_ == 0) {
    const auto largest = std::max<uint32_t>(kLargestBlockRecords, static_cast<uint32_t>(kLargestBlockBytes / stride_));
    // Blocks double from 4 records (4, 8, 16 and so on), so a small set stays small and a large
    // fill needs few blocks. The limit is 4096 records or as many as 16 MiB holds, whichever is
    // more: with a stride of 64 that is 262144.
    const uint32_t records = blockRecords_ == 0 ? kFirstBlockRecords : std::min(blockRecords_ * 2, largest);
    const size_t bytes = kBlockLink + records * stride_;
    auto* block = static_cast<char*>(MemNew(bytes));
    // Nothing of the pool has changed yet, so it stays usable after a failure.
    if (!block) return nullptr;
    LargeMemory::Populate(block, bytes);
    // The new block must take the link to the old one before blocks_ moves on, or Release could no
    // longer reach the older blocks.
    std::memcpy(block, &blocks_, sizeof(void*));
    blocks_ = block;
    next_ = block + kBlockLink;
    left_ = records;
    blockRecords_ = records;
  }
  void* record = next_;
  next_ += stride_;
  --left_;
  return record;
}

// Puts the record at the head of the free list, so it is the next one taken. The link overwrites
// its first bytes, so the element must have been destroyed before.
void RecordPool::Give(void* record) {
  std::memcpy(record, &free_, sizeof(void*));
  free_ = record;
}

// Frees the blocks without destroying any element; BSet::Clear does that first. The link is read
// before its block is freed, and the block size starts again at 4 records.
void RecordPool::Release() {
  while (blocks_) {
    void* before = nullptr;
    std::memcpy(&before, blocks_, sizeof(void*));
    MemFree(blocks_);
    blocks_ = before;
  }
  free_ = nullptr;
  next_ = nullptr;
  left_ = 0;
  blockRecords_ = 0;
}

// Exchanges pointers and counts only. The records keep their addresses, so a slot table stays
// valid if it changes owner together with the pool.
void RecordPool::Swap(RecordPool& other) {
  std::swap(stride_, other.stride_);
  std::swap(blocks_, other.blocks_);
  std::swap(free_, other.free_);
  std::swap(next_, other.next_);
  std::swap(left_, other.left_);
  std::swap(blockRecords_, other.blockRecords_);
}

// ---- BSet -------------------------------------------------------------------------------------------

BSet::BSet(uint16_t recordSize, uint32_t type, bool insertionMode)
    : type_(type), recordSize_(recordSize), insertionMode_(insertionMode), pool_(recordSize) {}

// Frees only the two tables. By now the virtual calls no longer reach the derived class, so each
// derived destructor has to call Clear itself to destroy its elements.
BSet::~BSet() {
  MemFree(slots_);
  MemFree(numbers_);
}

// Copies element by element, and only between sets of the same type and record size; otherwise
// nothing changes. Clear runs before the allocations, so a failure leaves this set empty rather
// than with its old contents. The target keeps its own insertion mode.
BSet& BSet::operator=(const BSet& other) {
  if (&other == this || other.recordSize_ != recordSize_ || other.type_ != type_) return *this;
  Clear();
  auto* numbers = static_cast<uint32_t*>(MemNewFilled(other.capacity_ * sizeof(uint32_t), 0));
  auto* table = other.count_ ? static_cast<void**>(MemNewFilled(size_t{other.count_} * sizeof(void*), 0)) : nullptr;
  if (!numbers || (other.count_ && !table)) {
    MemFree(numbers);
    MemFree(table);
    return *this;
  }
  MemFree(numbers_);
  numbers_ = numbers;
  capacity_ = other.capacity_;
  slots_ = table;
  for (uint32_t i = 0; i < other.count_; ++i) {
    slots_[i] = NewRecord(other.RecordAt(static_cast<int>(i)));
    if (!slots_[i]) {
      Clear();
      return *this;
    }
    numbers_[i] = other.numbers_[i];
    // Raised only once the record is whole, so that the Clear after a failed copy destroys exactly
    // the records made so far.
    count_ = i + 1;
  }
  firstKey_ = other.firstKey_;
  secondKey_ = other.secondKey_;
  thirdKey_ = other.thirdKey_;
  descending_ = other.descending_;
  currentKey_ = other.currentKey_;
  return *this;
}

// The key for one level of a comparison, 0 for none. The second and third keys count only while
// the set is in its chosen sort order, so an identity search is not swayed by them. A third key
// without a second one is ignored.
uint32_t BSet::KeyAt(int level) const {
  if (level == 1) return currentKey_;
  if (currentKey_ != firstKey_) return 0;
  if (level == 2) return secondKey_;
  return secondKey_ != 0 ? thirdKey_ : 0;
}

bool BSet::GrowNumbers() {
  // The numbers are made at the first record: a report makes a set of relatives for every person,
  // and most of them stay empty.
  if (!numbers_) {
    numbers_ = static_cast<uint32_t*>(MemNewFilled(size_t{capacity_} * sizeof(uint32_t), 0));
    if (!numbers_) return false;
  }
  if (count_ < capacity_) return true;
  // Doubles the capacity, but adds at most kMaxGrowth: 0 becomes 1, 8 becomes 16, 150000 becomes
  // 250000.
  const uint32_t grown = capacity_ + std::min(std::max(capacity_, 1u), kMaxGrowth);
  void* buffer = numbers_;
  if (!MemResize(buffer, int64_t{capacity_} * 4, int64_t{grown} * 4)) return false;
  numbers_ = static_cast<uint32_t*>(buffer);
  // Entries past the count must be zero, because Empty clears only the used part.
  MemFill(numbers_ + capacity_, size_t{grown - capacity_} * sizeof(uint32_t), 0);
  capacity_ = grown;
  return true;
}

bool BSet::Add(const void* record) { return Insert(record, nullptr); }

// Passes the record twice: as the key to search with and as the source to move from. A record
// refused as a duplicate has not been moved.
bool BSet::AddMoved(void* record) { return Insert(record, record); }

bool BSet::Insert(const void* record, void* movable) {
  // In insertion mode the record goes on the end with no search, so duplicates are accepted.
  // Otherwise Find replaces this with the place that keeps identity order.
  int position = static_cast<int>(count_);
  if (!insertionMode_) {
    ToIdentityOrder();
    // A record after the last one goes on the end without a search: sets are mostly filled in
    // their own order.
    const bool last = count_ > 0 && Compare(record, RecordAt(static_cast<int>(count_) - 1)) > 0;
    if (!last && Find(record, position)) return false;
  }
  // Room for the number first, so that a failure leaves the set as it was.
  if (!GrowNumbers()) return false;
  void* copy = movable ? pool_.Take() : NewRecord(record);
  if (!copy) return false;
  if (movable) MoveElement(movable, copy);
  // A record after the others goes into room the table has without the general insert: sets are
  // mostly filled in their own order.
  const bool appends = static_cast<uint32_t>(position) == count_ && slots_ &&
                       MemCapacity(slots_) >= (size_t{count_} + 1) * sizeof(void*);
  if (!appends && !MemInsertItem(slots_, position, count_, sizeof(void*))) {
    FreeRecord(copy);
    return false;
  }
  slots_[position] = copy;
  // The source comes first here. The numbers from position on move up one place, between ranges
  // that overlap.
  MemCopy(numbers_ + position, numbers_ + position + 1, size_t{count_ - static_cast<uint32_t>(position)} * 4);
  ++count_;
  // The number tells the arrival and not the place: a third record inserted in front of two others
  // gets 3 at position 0.
  numbers_[position] = count_;
  ++changes_;
  // The record went on the end whatever the order was, so the next sort must not be skipped.
  // Outside insertion mode the set is still in identity order.
  if (insertionMode_) currentKey_ = SetKey::Unsorted;
  return true;
}

void* BSet::NewRecord(const void* source) const {
  void* record = pool_.Take();
  if (record) CopyElement(source, record);
  return record;
}

// The element is destroyed first, since Give writes its link over the record's first bytes.
void BSet::FreeRecord(void* record) const {
  DestroyElement(record);
  pool_.Give(record);
}

// The position must be in range; the callers see to that. The other records keep their relative
// order and their insertion numbers, so currentKey_ stays true.
void BSet::RemoveAt(int position) {
  FreeRecord(RecordAt(position));
  // Removing an item never needs a new block.
  MemRemoveItem(slots_, position, count_, sizeof(void*));
  MemCopy(numbers_ + position + 1, numbers_ + position, size_t{count_ - static_cast<uint32_t>(position) - 1} * 4);
  --count_;
  // The last number has moved down, and its old entry must be zero again like all entries past the
  // count.
  numbers_[count_] = 0;
  ++changes_;
}

// Leaves the set in identity order, whether or not the key is found, so positions read earlier may
// no longer hold.
bool BSet::Delete(const void* key) {
  ToIdentityOrder();
  int position = 0;
  if (!Find(key, position)) return false;
  RemoveAt(position);
  return true;
}

bool BSet::DeleteAt(int position) {
  if (position < 0 || static_cast<uint32_t>(position) >= count_) return false;
  RemoveAt(position);
  return true;
}

// In insertion order the walk looks for the very record; the key comparisons of some classes call
// every record equal under the insertion-order key, so the identity order decides.
bool BSet::IsSameRecord(const void* a, const void* b) {
  const uint32_t current = currentKey_;
  // Compare takes its keys from currentKey_. Only the comparison changes here while the slots stay
  // where they are, so the old key has to come back before returning.
  currentKey_ = SetKey::Identity;
  const bool same = Compare(a, b) == 0;
  currentKey_ = current;
  return same;
}

// Removes what comes after the key and answers how many went. In a sorted set the cut starts at
// the first record greater than the key; in arrival order the key's own record must be found, and
// without it nothing is removed.
int BSet::DeleteAfter(const void* key) {
  const bool byArrival = currentKey_ == SetKey::SortOrde;
  uint32_t from = 0;
  for (; from < count_; ++from) {
    const void* record = RecordAt(static_cast<int>(from));
    if (byArrival ? IsSameRecord(record, key) : Compare(record, key) > 0) break;
  }
  // Keeps the matching record itself: with A B C D and key B, from goes from 1 to 2, and C and D
  // are removed.
  if (byArrival && from < count_) ++from;
  const int removed = static_cast<int>(count_ - from);
  while (count_ > from) RemoveAt(static_cast<int>(count_ - 1));
  return removed;
}

// Removes from the front until it meets the key, or in a sorted set a record not less than it;
// that record stays. When no record stops the loop, the whole set is emptied.
int BSet::DeleteBefore(const void* key) {
  const bool byArrival = currentKey_ == SetKey::SortOrde;
  int removed = 0;
  while (count_ > 0) {
    const void* first = RecordAt(0);
    if (byArrival ? IsSameRecord(first, key) : Compare(first, key) >= 0) break;
    RemoveAt(0);
    ++removed;
  }
  return removed;
}

// Takes over the records without copying them. This set is cleared first, so the swap leaves the
// other one empty, with a zeroed number table and the capacity that belongs to it.
void BSet::TakeFrom(BSet& other) {
  if (&other == this || other.recordSize_ != recordSize_ || other.type_ != type_) return;
  Clear();
  pool_.Swap(other.pool_);
  std::swap(slots_, other.slots_);
  std::swap(numbers_, other.numbers_);
  std::swap(capacity_, other.capacity_);
  std::swap(count_, other.count_);
  firstKey_ = other.firstKey_;
  secondKey_ = other.secondKey_;
  thirdKey_ = other.thirdKey_;
  descending_ = other.descending_;
  currentKey_ = other.currentKey_;
  // Clear has counted the change for this set; the other one lost its records and needs its own.
  ++other.changes_;
}

// Gives back the records' memory and the slot table but keeps the sort keys. The elements must be
// destroyed before Release frees the memory they are in.
void BSet::Clear() {
  for (uint32_t i = 0; i < count_; ++i) DestroyElement(RecordAt(static_cast<int>(i)));
  pool_.Release();
  MemFree(slots_);
  slots_ = nullptr;
  count_ = 0;
  if (numbers_) MemFill(numbers_, size_t{capacity_} * sizeof(uint32_t), 0);
  ++changes_;
}

// Unlike Clear, keeps the blocks and the slot table for the next fill, and resets the sort keys.
// LentUSets relies on both when it hands a set out again.
void BSet::Empty() {
  for (uint32_t i = 0; i < count_; ++i) FreeRecord(RecordAt(static_cast<int>(i)));
  // The numbers past the count are zeros already.
  if (numbers_) MemFill(numbers_, size_t{count_} * sizeof(uint32_t), 0);
  count_ = 0;
  firstKey_ = SetKey::SortOrde;
  secondKey_ = 0;
  thirdKey_ = 0;
  currentKey_ = 0;
  descending_ = 0;
  ++changes_;
}

// The position counts from 0 in the order the slots have now, so a later sort can put another
// record there.
const void* BSet::Get(int position) const {
  if (position < 0 || static_cast<uint32_t>(position) >= count_) return nullptr;
  return RecordAt(position);
}

uint32_t BSet::GetNumberAt(int position) const {
  if (position < 0 || static_cast<uint32_t>(position) >= count_) return 0;
  return numbers_[position];
}

// The slots must already be in the order that Compare makes under currentKey_. When the key is
// missing, position receives the place for inserting it, which Insert uses. Each slot holds a
// pointer to its record, hence the extra dereference.
bool BSet::Find(const void* key, int& position) const {
  return BinarySearch(key, position, slots_, sizeof(void*), static_cast<int>(count_),
                      [this](const void* k, const void* slot) { return Compare(k, *static_cast<void* const*>(slot)); });
}

int BSet::IndexOf(const void* key) {
  ToIdentityOrder();
  int position = 0;
  return Find(key, position) ? position : -1;
}

uint32_t BSet::GetNumber(const void* key) {
  const int position = IndexOf(key);
  // 0 can stand for a missing key because insertion numbers start at 1.
  return position < 0 ? 0 : numbers_[position];
}

// In insertion order the position is the insertion number: a binary search with the class
// comparison could not find anything in an order that comparison does not make.
uint32_t BSet::GetPosition(const void* key) {
  if (firstKey_ == SetKey::SortOrde) return GetNumber(key);
  Sort();
  int position = 0;
  // Positions are answered from 1, so that 0 can mean not found: a record in slot 0 gives 1.
  return Find(key, position) ? static_cast<uint32_t>(position) + 1 : 0;
}

void BSet::SortBy(uint32_t key) {
  // Set before the first comparison, because Compare reads its keys through it.
  currentKey_ = key;
  auto compare = [this, key](int i, int j) {
    // Arrival order is not in the records themselves, only in their numbers.
    if (key == SetKey::SortOrde) return Order(numbers_[i], numbers_[j]);
    return Compare(RecordAt(i), RecordAt(j));
  };
  auto swap = [this](int i, int j) {
    std::swap(slots_[i], slots_[j]);
    std::swap(numbers_[i], numbers_[j]);
  };
  // Records in strictly rising order have no other order to take: most sets of relatives are
  // sorted in the order they were filled in, once for each person of a report.
  int rising = 1;
  while (rising < static_cast<int>(count_) && compare(rising - 1, rising) < 0) ++rising;
  // An empty set and a single record also end here. One tie is enough to send the set through the
  // full sort.
  if (rising >= static_cast<int>(count_)) return;
  QuickSort(0, static_cast<int>(count_), compare, swap);
}

void BSet::ToIdentityOrder() {
  if (currentKey_ != SetKey::Identity) SortBy(SetKey::Identity);
}

void BSet::Sort() {
  if (currentKey_ != firstKey_) SortBy(firstKey_);
}

// Only marks the order as stale; the sorting waits until a caller needs it. Setting several keys
// in a row therefore costs one sort.
void BSet::SetSortKey(uint32_t key) {
  firstKey_ = key;
  currentKey_ = SetKey::Unsorted;
  ++changes_;
}

void BSet::SetSecondKey(uint32_t key) {
  secondKey_ = key;
  currentKey_ = SetKey::Unsorted;
  ++changes_;
}

void BSet::SetThirdKey(uint32_t key) {
  thirdKey_ = key;
  currentKey_ = SetKey::Unsorted;
  ++changes_;
}

void BSet::SetDescending(uint16_t bits) {
  descending_ = bits;
  currentKey_ = SetKey::Unsorted;
  ++changes_;
}

// ---- SSet -------------------------------------------------------------------------------------------

SSet::SSet(bool insertionMode) : BSet(sizeof(char16_t*), TypeSSet, insertionMode) {}

// Must run here, while DestroyElement still leads to this class and can free the texts.
SSet::~SSet() { Clear(); }

// The record is itself a pointer to the text. The text stays the set's own and ends with its
// record.
const char16_t* SSet::GetText(int position) const {
  const void* record = BSet::Get(position);
  return record ? *static_cast<char16_t* const*>(record) : nullptr;
}

int16_t SSet::Compare(const void* a, const void* b) const {
  const char16_t* x = *static_cast<char16_t* const*>(a);
  const char16_t* y = *static_cast<char16_t* const*>(b);
  const int16_t result = CompareLevels([&](uint32_t key, bool&) { return CompareTexts(key, x, y); });
  // Texts that tie under the chosen keys are still told apart: "7a" and "7b" both count as 7 under
  // SortNum, then order by their characters. Only identical texts compare as equal.
  return result != 0 ? result : CompareTexts(SetKey::SortCase, x, y);
}

// Copies the characters too, so the set does not depend on the caller's text. The target is raw
// memory and gets a pointer in every case, null when there is no text or no memory for it.
void SSet::CopyElement(const void* source, void* target) const {
  const char16_t* text = *static_cast<char16_t* const*>(source);
  char16_t* copy = nullptr;
  if (text) {
    const size_t bytes = (nsStringTool::StrLenW(text) + 1) * sizeof(char16_t);
    copy = static_cast<char16_t*>(MemNew(bytes));
    if (copy) MemCopy(text, copy, bytes);
  }
  std::memcpy(target, &copy, sizeof copy);
}

void SSet::DestroyElement(void* record) const { MemFree(*static_cast<char16_t**>(record)); }

// ---- USet -------------------------------------------------------------------------------------------

USet::USet(bool insertionMode) : BSet(sizeof(PersoonData), TypeUSet, insertionMode) {}

// The first lent_ sets are in use and the rest are waiting; a new one is made only when all are
// lent. Since only a count is kept, leases must end in the reverse order of their start.
LentUSets::Lease::Lease(LentUSets& sets) : sets_(sets) {
  if (sets.lent_ == sets.sets_.size()) sets.sets_.push_back(std::make_unique<USet>(true));
  set_ = sets.sets_[sets.lent_++].get();
}

LentUSets::Lease::~Lease() {
  set_->Empty();
  --sets_.lent_;
}

USet::~USet() { Clear(); }

// Compares by one key, and an unknown key is a tie. Dates that are equal under BirthDate are
// decided by the time of birth.
int16_t USet::ComparePersonKey(uint32_t key, const PersoonData& a, const PersoonData& b, bool& absolute) {
  absolute = false;
  for (const TextKey& k : kTextKeys)
    if (k.key == key) return ComparePoolTexts(k, a, b);
  const PERSOON& x = a.Persoon;
  const PERSOON& y = b.Persoon;
  switch (key) {
    case SetKey::CodeInternal: return Order(x.Number, y.Number);
    case SetKey::Code: return CompareCodes(a, b, absolute);
    case SetKey::BirthDate: {
      const int16_t byDate = PackedDate::CompareRaw(BirthSortDate(x), BirthSortDate(y));
      return byDate != 0 ? Sign(byDate) : Order(static_cast<int32_t>(x.BirthTime), static_cast<int32_t>(y.BirthTime));
    }
    case SetKey::BaptDate: return Sign(PackedDate::CompareRaw(BaptismSortDate(x), BaptismSortDate(y)));
    case SetKey::DeathDate: return Sign(PackedDate::CompareRaw(DeathSortDate(x), DeathSortDate(y)));
    case SetKey::RelationStart: return Sign(PackedDate::CompareRaw(a.RelationStart, b.RelationStart));
    case SetKey::DescGeneration: return Sign(DescendantSortText(a).Compare(DescendantSortText(b)));
    case SetKey::DescBranch: return Sign(BranchSortText(a).Compare(BranchSortText(b)));
    default: return 0;
  }
}

int16_t USet::CompareWithIdentity(const PersoonData& a, const PersoonData& b,
                                  uint32_t (*identity)(const PersoonData&)) const {
  const uint32_t x = identity(a);
  const uint32_t y = identity(b);
  // Two copies of one person are equal under every key, even if their other data differ.
  if (x == y) return 0;
  const int16_t result =
      CompareLevels([&](uint32_t key, bool& absolute) { return ComparePersonKey(key, a, b, absolute); });
  // Different persons never tie: 12 and 30 with the same birth date order by number. Otherwise a
  // search could take one for the other.
  return result != 0 ? result : Order(x, y);
}

int16_t USet::Compare(const void* a, const void* b) const {
  return CompareWithIdentity(*static_cast<const PersoonData*>(a), *static_cast<const PersoonData*>(b), PersonNumber);
}

void USet::CopyElement(const void* source, void* target) const {
  // The target is raw pool memory, so the object is constructed in place; an assignment would
  // treat the old bytes as a living object.
  new (target) PersoonData(*static_cast<const PersoonData*>(source));
}

void USet::MoveElement(void* source, void* target) const {
  // The source remains an object that its owner still has to destroy.
  new (target) PersoonData(std::move(*static_cast<PersoonData*>(source)));
}

// Only the destructor runs, because the memory belongs to the pool.
void USet::DestroyElement(void* record) const { static_cast<PersoonData*>(record)->~PersoonData(); }

// ---- ESet -------------------------------------------------------------------------------------------

ESet::ESet(bool insertionMode) : BSet(sizeof(OrvEvent), TypeESet, insertionMode) {}

ESet::~ESet() { Clear(); }

// Under Identity, events are the same when both date and text agree, and a set outside insertion
// mode refuses the second. There is no further tie-break, so other keys can leave events equal.
int16_t ESet::Compare(const void* a, const void* b) const {
  const auto& x = *static_cast<const OrvEvent*>(a);
  const auto& y = *static_cast<const OrvEvent*>(b);
  return CompareLevels([&](uint32_t key, bool&) -> int16_t {
    switch (key) {
      case SetKey::Identity: {
        const int16_t byDate = CompareDates(x.Date, y.Date);
        return byDate != 0 ? byDate : Sign(x.Text.Compare(y.Text));
      }
      case SetKey::SortDate: return CompareDates(x.Date, y.Date);
      // A text that is no number counts as 0.
      case SetKey::SortNum: return Order(x.Text.ToIntDef(0), y.Text.ToIntDef(0));
      case SetKey::SortCase: return Sign(x.Text.Compare(y.Text));
      case SetKey::SortNoCase: return Sign(x.Text.LowerCase().Compare(y.Text.LowerCase()));
      default: return 0;
    }
  });
}

void ESet::CopyElement(const void* source, void* target) const {
  new (target) OrvEvent(*static_cast<const OrvEvent*>(source));
}

void ESet::DestroyElement(void* record) const { static_cast<OrvEvent*>(record)->~OrvEvent(); }

// ---- DSet -------------------------------------------------------------------------------------------

DSet::DSet(const UnicodeString& text1, uint32_t value1, const UnicodeString& text2, uint32_t value2)
    : BSet(sizeof(SjabDialog), TypeDSet, false), Text1(text1), Text2(text2), Value1(value1), Value2(value2) {}

DSet::~DSet() { Clear(); }

// Every entry sorts after every other: the search always answers the end, so entries keep their
// arrival order and equal ones are all kept.
int16_t DSet::Compare(const void*, const void*) const { return 1; }

void DSet::CopyElement(const void* source, void* target) const {
  new (target) SjabDialog(*static_cast<const SjabDialog*>(source));
}

void DSet::DestroyElement(void* record) const { static_cast<SjabDialog*>(record)->~SjabDialog(); }

// ---- Name tables ------------------------------------------------------------------------------------

namespace {

// Includes the ending zero, hence the + 1. The copy belongs to the caller, who frees it with
// MemFree; null means there was no memory.
char16_t* CopyName(const UnicodeString& name) {
  const size_t bytes = (static_cast<size_t>(name.Length()) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(MemNew(bytes));
  if (copy) MemCopy(name.c_str(), copy, bytes);
  return copy;
}

// An entry keeps the pointer to its set in the bytes of Word.
static_assert(sizeof(BSet*) <= sizeof(SymbolEntry::Word));

BSet* SetOf(const SymbolEntry& entry) {
  BSet* set = nullptr;
  // Copied as bytes, since Word is not declared as a pointer.
  std::memcpy(&set, entry.Word, sizeof set);
  return set;
}

}  // namespace

SetSymbol::SetSymbol() : Symbol(16) {}

SetSymbol::~SetSymbol() { Clear(); }

// Owns the set from the call on: if the name cannot be copied or the table refuses the entry, both
// are freed here. The callers can therefore pass a new set directly and have nothing to clean up.
bool SetSymbol::AddSet(const UnicodeString& name, BSet* set) {
  SymbolEntry entry{CopyName(name), {}};
  std::memcpy(entry.Word, &set, sizeof set);
  if (entry.Name && Symbol::Add(entry)) return true;
  MemFree(entry.Name);
  delete set;
  return false;
}

bool SetSymbol::AddUSet(const UnicodeString& name, bool insertionMode) { return AddSet(name, new USet(insertionMode)); }

bool SetSymbol::AddSSet(const UnicodeString& name, bool insertionMode) { return AddSet(name, new SSet(insertionMode)); }

bool SetSymbol::AddESet(const UnicodeString& name, bool insertionMode) { return AddSet(name, new ESet(insertionMode)); }

bool SetSymbol::AddDSet(const UnicodeString& name, uint32_t value1, const UnicodeString& text1,
                        const UnicodeString& text2, uint32_t value2) {
  // The constructor takes each text before its value, while this method takes value1 before text1.
  return AddSet(name, new DSet(text1, value1, text2, value2));
}

// The set still belongs to the table, and the pointer ends with DeleteSet or Clear.
BSet* SetSymbol::GetSet(const UnicodeString& name) const {
  const int index = Symbol::Find(name.c_str());
  return index < 0 ? nullptr : SetOf(*Get(index));
}

bool SetSymbol::DeleteSet(const UnicodeString& name) {
  const int index = Symbol::Find(name.c_str());
  if (index < 0) return false;
  SymbolEntry* entry = Get(index);
  // Kept aside because the entry is no longer this one's after Remove. The name is freed last,
  // since Remove still needs it to find the entry.
  char16_t* stored = entry->Name;
  delete SetOf(*entry);
  Remove(stored);
  MemFree(stored);
  return true;
}

// Works from the last entry down and depends on Remove lowering count_ to come to an end.
void SetSymbol::Clear() {
  while (count_ > 0) {
    SymbolEntry* entry = Get(static_cast<int>(count_) - 1);
    char16_t* stored = entry->Name;
    delete SetOf(*entry);
    Remove(stored);
    MemFree(stored);
  }
}

// ---- AllVariables -----------------------------------------------------------------------------------

namespace {
// Null until Instance is first called, and again after Release.
AllVariables* processVariables = nullptr;
}

AllVariables::AllVariables() : Symbol(16) {}

AllVariables::~AllVariables() {
  for (uint32_t i = 0; i < count_; ++i) MemFree(entries_[i].Name);
}

AllVariables& AllVariables::Instance() {
  if (!processVariables) processVariables = new AllVariables();
  return *processVariables;
}

// Does not create the table: before the first Instance call there are no variables, and the answer
// is null.
SymbolEntry* AllVariables::Find(const UnicodeString& name) {
  if (!processVariables) return nullptr;
  const int index = processVariables->Symbol::Find(name.c_str());
  return index < 0 ? nullptr : processVariables->Get(index);
}

void AllVariables::Release() {
  delete processVariables;
  // Lets a later Instance start with a fresh table instead of reaching the deleted one.
  processVariables = nullptr;
}

// A new variable starts with all four words 0. The table keeps the copied name, which is freed
// here only if the entry was not added.
bool AllVariables::Add(const UnicodeString& name) {
  SymbolEntry entry{CopyName(name), {0, 0, 0, 0}};
  if (entry.Name && Symbol::Add(entry)) return true;
  MemFree(entry.Name);
  return false;
}
