#pragma once
// The named sets of the report-template language: fixed-size records kept in the order of up to
// three sort keys (each ascending or descending), either refusing duplicates at their identity-order
// place or appending in arrival order. Each record carries its insertion number.
// Each record lives in a pool block of its own and stays there; the set orders an array of slots
// pointing at them, so that an insertion into a set of a whole tree moves pointers, not person
// entries, and a record of any size sorts. A set is used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Memory.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RecordsPerson.h"

// Sort key codes: the tags of the template language.
namespace SetKey {
inline constexpr uint32_t Identity = 0;  // the class's own order, for searching and duplicates
inline constexpr uint32_t SetOrde = 213;
inline constexpr uint32_t Unsorted = 214;
inline constexpr uint32_t SortOrde = 245;  // insertion order
inline constexpr uint32_t SortCase = 246;
inline constexpr uint32_t SortNoCase = 247;
inline constexpr uint32_t SortNum = 248;
inline constexpr uint32_t SortDate = 249;
inline constexpr uint32_t SortTime = 250;
inline constexpr uint32_t SetOrdeSort = 552;
// Person keys.
inline constexpr uint32_t Surname = 3;         // _SURN
inline constexpr uint32_t BuriPlace = 10;      // _BURIPLAC
inline constexpr uint32_t BaptDate = 17;       // _BAPTDATE
inline constexpr uint32_t BaptPlace = 18;      // _BAPTPLAC
inline constexpr uint32_t BirthDate = 35;      // _BIRTDATE
inline constexpr uint32_t BirthPlace = 38;     // _BIRTPLAC
inline constexpr uint32_t DeathDate = 75;      // _DEATDATE
inline constexpr uint32_t DeathPlace = 77;     // _DEATPLAC
inline constexpr uint32_t RelationStart = 89;  // _RELASTAR
inline constexpr uint32_t NickName = 96;       // _NAMENICK
inline constexpr uint32_t NamePrefix = 104;    // _NAMEPREF
inline constexpr uint32_t FirstNames = 105;    // _NAMEFIRS
inline constexpr uint32_t Code = 106;          // _CODE
inline constexpr uint32_t CodeInternal = 179;  // _CODEINTE
inline constexpr uint32_t DescGeneration = 243;  // _DESCGENE
inline constexpr uint32_t DescBranch = 244;      // _DESCBRAN
inline constexpr uint32_t NameSort = 471;        // _NAMESORT
}  // namespace SetKey

// The text pools that the person keys read.
enum class SetTextPool { Code, Surname, NamePrefix, FirstName, Place };

// Where the person keys find their texts: the tree that a person entry belongs to.
class SetTextSource {
 public:
  virtual ~SetTextSource() = default;
  // The text of `id` in the pool; with `linked`, the text its link points to. Empty when absent.
  virtual UnicodeString GetSetText(SetTextPool pool, uint32_t id, bool linked) const = 0;
};

// One person entry of a person set (in memory only).
struct PersoonData {
  static constexpr int kBranchSteps = 100;

  PERSOON_REC Persoon;
  RELATIE_IDX Relatie;  // the link through which the person was reached
  uint32_t Generation = 0;
  uint32_t Word1 = 0;  // the next five words and two texts belong to the report engine
  uint32_t Word2 = 0;
  uint16_t Branch[kBranchSteps] = {};  // descendant path, one number per step; 0 ends it
  UnicodeString SortText;              // when set, replaces generation and branch in the keys
  UnicodeString Text1;
  UnicodeString Text2;
  uint32_t RelationStart = 0;  // PackedDate word
  uint32_t Word3 = 0;
  uint32_t Word4 = 0;
  const SetTextSource* Tree = nullptr;
};

// A dated text.
struct OrvEvent {
  uint32_t Date = 0;  // PackedDate word
  UnicodeString Text;
};

// An entry of an ordered list.
struct SjabDialog {
  UnicodeString Text1;
  UnicodeString Text2;
  uint32_t Value = 0;
};

static_assert(sizeof(PersoonData) <= UINT16_MAX && sizeof(OrvEvent) <= UINT16_MAX &&
              sizeof(SjabDialog) <= UINT16_MAX, "record sizes are 16-bit");

// The sort texts of the descendant keys.
UnicodeString DescendantSortText(const PersoonData& element);
UnicodeString BranchSortText(const PersoonData& element);

// The memory of a set's records: blocks of records of one size, each block twice the one before up
// to a bound, with the records given back kept for reuse. A small set takes one allocation, a
// large fill one per few thousand records, and no record pays for a rounded-up block of its own.
class RecordPool {
 public:
  explicit RecordPool(uint16_t recordSize);
  ~RecordPool() { Release(); }
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;
  // Room for one record; null when memory runs out.
  void* Take();
  void Give(void* record);
  // Every block goes: only when no record of the pool is in use any more.
  void Release();
  void Swap(RecordPool& other);

 private:
  size_t stride_;
  void* blocks_ = nullptr;  // the newest block; each block begins with the one before it
  void* free_ = nullptr;    // records given back, each holding the next one
  char* next_ = nullptr;    // the untouched rest of the newest block
  uint32_t left_ = 0;
  uint32_t blockRecords_ = 0;
};

class BSet {
 public:
  enum Type : uint32_t { TypeUSet = 0, TypeSSet = 1, TypeESet = 2, TypeDSet = 3 };

  BSet(uint16_t recordSize, uint32_t type, bool insertionMode);
  virtual ~BSet();
  BSet(const BSet&) = delete;
  // Nothing for the same set or another record size or type; else this set becomes a copy (its
  // insertion mode stays). When memory runs out the set is left empty.
  BSet& operator=(const BSet& other);
  // As the copy, but the records move over without being copied, and `other` is left empty.
  void TakeFrom(BSet& other);

  uint32_t Count() const { return count_; }
  uint32_t GetType() const { return type_; }
  uint32_t Capacity() const { return capacity_; }
  uint32_t CurrentKey() const { return currentKey_; }
  bool InsertionMode() const { return insertionMode_; }
  // Counts the changes of the set's records and keys; a sort or a lookup in another order is none.
  uint32_t Changes() const { return changes_; }

  bool Add(const void* record);
  // As Add, but the set may take the record's contents; the caller leaves it to be destroyed.
  bool AddMoved(void* record);
  bool Delete(const void* key);
  bool DeleteAt(int position);
  int DeleteAfter(const void* key);
  int DeleteBefore(const void* key);
  void Clear();
  // As Clear, with the memory kept for the records that come next, and the keys of a new set: for
  // a set that is filled again and again.
  void Empty();

  // The record at that position in the current order; null out of range.
  const void* Get(int position) const;
  uint32_t GetNumberAt(int position) const;
  int IndexOf(const void* key);
  uint32_t GetNumber(const void* key);
  uint32_t GetPosition(const void* key);

  void Sort();
  void SetSortKey(uint32_t key);
  void SetSecondKey(uint32_t key);
  void SetThirdKey(uint32_t key);
  void SetDescending(uint16_t bits);

 protected:
  virtual int16_t Compare(const void* a, const void* b) const = 0;
  virtual void CopyElement(const void* source, void* target) const = 0;
  virtual void MoveElement(void* source, void* target) const { CopyElement(source, target); }
  virtual void DestroyElement(void* record) const = 0;

  // The key of level 1 to 3 in the current comparison, 0 for a level not in use.
  uint32_t KeyAt(int level) const;
  bool IsDescending(int level) const { return (descending_ >> (level - 1)) & 1u; }
  // Runs the key levels with keyCompare(code, absolute) and answers the first nonzero result, turned
  // round for a descending level unless the key set `absolute`; 0 when all levels answer 0.
  template <typename KeyCompare>
  int16_t CompareLevels(KeyCompare&& keyCompare) const {
    for (int level = 1; level <= 3; ++level) {
      const uint32_t key = KeyAt(level);
      if (level > 1 && key == 0) break;
      bool absolute = false;
      const int16_t result = keyCompare(key, absolute);
      if (result != 0) return absolute || !IsDescending(level) ? result : static_cast<int16_t>(-result);
    }
    return 0;
  }

 private:
  void* RecordAt(int position) const { return slots_[position]; }
  void ToIdentityOrder();
  void SortBy(uint32_t key);
  bool Find(const void* key, int& position) const;
  bool GrowNumbers();
  bool Insert(const void* record, void* movable);
  // A copy of the record in a block of its own; null when memory runs out.
  void* NewRecord(const void* source) const;
  void FreeRecord(void* record) const;
  void RemoveAt(int position);
  bool IsSameRecord(const void* a, const void* b);

  uint32_t type_;
  void** slots_ = nullptr;  // one pointer per record, in the current order; null when empty
  uint32_t* numbers_ = nullptr;
  uint32_t capacity_ = 100;
  uint32_t count_ = 0;
  uint16_t recordSize_;
  uint32_t firstKey_ = SetKey::SortOrde;
  uint32_t secondKey_ = 0;
  uint32_t thirdKey_ = 0;
  uint32_t currentKey_ = 0;
  uint16_t descending_ = 0;
  bool insertionMode_;
  uint32_t changes_ = 0;
  mutable RecordPool pool_;
};

// A set of texts, each in a pool buffer of its own.
class SSet final : public BSet {
 public:
  explicit SSet(bool insertionMode);
  ~SSet() override;
  SSet& operator=(const SSet& other) = default;

  bool Add(const char16_t* text) { return BSet::Add(&text); }
  bool Delete(const char16_t* text) { return BSet::Delete(&text); }
  int IndexOf(const char16_t* text) { return BSet::IndexOf(&text); }
  uint32_t GetNumber(const char16_t* text) { return BSet::GetNumber(&text); }
  uint32_t GetPosition(const char16_t* text) { return BSet::GetPosition(&text); }
  int DeleteAfter(const char16_t* text) { return BSet::DeleteAfter(&text); }
  int DeleteBefore(const char16_t* text) { return BSet::DeleteBefore(&text); }
  // Null out of range.
  const char16_t* GetText(int position) const;

 protected:
  int16_t Compare(const void* a, const void* b) const override;
  void CopyElement(const void* source, void* target) const override;
  void DestroyElement(void* record) const override;
};

// A set of person entries; identity is the person number.
class USet : public BSet {
 public:
  explicit USet(bool insertionMode);
  ~USet() override;
  USet& operator=(const USet& other) = default;

  bool Add(const PersoonData& person) { return BSet::Add(&person); }
  // A relative's entry is large: a temporary one moves into the set.
  bool Add(PersoonData&& person) { return BSet::AddMoved(&person); }
  bool Delete(const PersoonData& person) { return BSet::Delete(&person); }
  int DeleteAfter(const PersoonData& person) { return BSet::DeleteAfter(&person); }
  int DeleteBefore(const PersoonData& person) { return BSet::DeleteBefore(&person); }
  const PersoonData* Get(int position) const { return static_cast<const PersoonData*>(BSet::Get(position)); }
  int IndexOf(const PersoonData& person) { return BSet::IndexOf(&person); }
  uint32_t GetNumber(const PersoonData& person) { return BSet::GetNumber(&person); }
  uint32_t GetPosition(const PersoonData& person) { return BSet::GetPosition(&person); }

  // One person key; the direction is the caller's, except that a person without a code always
  // sorts last, which `absolute` reports.
  static int16_t ComparePersonKey(uint32_t key, const PersoonData& a, const PersoonData& b, bool& absolute);

 protected:
  int16_t Compare(const void* a, const void* b) const override;
  void CopyElement(const void* source, void* target) const override;
  void MoveElement(void* source, void* target) const override;
  void DestroyElement(void* record) const override;
  // The person entry order with the given identity word (the person number here; a derived set may
  // choose another word).
  int16_t CompareWithIdentity(const PersoonData& a, const PersoonData& b,
                              uint32_t (*identity)(const PersoonData&)) const;
};

// Person sets in insertion mode lent out for a short use, one per level of nesting, and emptied
// when given back with their memory kept: for a caller that fills such a set very often (the
// relatives of every person of a report), where a set made new each time allocates each time.
class LentUSets {
 public:
  LentUSets() = default;
  LentUSets(const LentUSets&) = delete;
  LentUSets& operator=(const LentUSets&) = delete;

  class Lease {
   public:
    explicit Lease(LentUSets& sets);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    USet& Set() const { return *set_; }

   private:
    LentUSets& sets_;
    USet* set_;
  };

 private:
  std::vector<std::unique_ptr<USet>> sets_;
  size_t lent_ = 0;
};

// A set of dated texts.
class ESet final : public BSet {
 public:
  explicit ESet(bool insertionMode);
  ~ESet() override;
  ESet& operator=(const ESet& other) = default;

  bool Add(const OrvEvent& event) { return BSet::Add(&event); }
  bool Delete(const OrvEvent& event) { return BSet::Delete(&event); }
  int DeleteAfter(const OrvEvent& event) { return BSet::DeleteAfter(&event); }
  int DeleteBefore(const OrvEvent& event) { return BSet::DeleteBefore(&event); }
  const OrvEvent* Get(int position) const { return static_cast<const OrvEvent*>(BSet::Get(position)); }
  int IndexOf(const OrvEvent& event) { return BSet::IndexOf(&event); }
  uint32_t GetNumber(const OrvEvent& event) { return BSet::GetNumber(&event); }
  uint32_t GetPosition(const OrvEvent& event) { return BSet::GetPosition(&event); }

 protected:
  int16_t Compare(const void* a, const void* b) const override;
  void CopyElement(const void* source, void* target) const override;
  void DestroyElement(void* record) const override;
};

// An ordered list: every entry is kept, in arrival order, with four values of the list's own.
class DSet final : public BSet {
 public:
  DSet(const UnicodeString& text1, uint32_t value1, const UnicodeString& text2, uint32_t value2);
  ~DSet() override;
  DSet& operator=(const DSet& other) = default;

  bool Add(const SjabDialog& entry) { return BSet::Add(&entry); }
  const SjabDialog* Get(int position) const { return static_cast<const SjabDialog*>(BSet::Get(position)); }

  bool Flag = false;
  UnicodeString Text1;
  UnicodeString Text2;
  uint32_t Value1;
  uint32_t Value2;

 protected:
  int16_t Compare(const void* a, const void* b) const override;
  void CopyElement(const void* source, void* target) const override;
  void DestroyElement(void* record) const override;
};

// The named sets of one template run; the table owns the names and the sets.
class SetSymbol final : public Symbol {
 public:
  SetSymbol();
  ~SetSymbol() override;

  // False, changing nothing, when the name is present.
  bool AddUSet(const UnicodeString& name, bool insertionMode);
  bool AddSSet(const UnicodeString& name, bool insertionMode);
  bool AddESet(const UnicodeString& name, bool insertionMode);
  bool AddDSet(const UnicodeString& name, uint32_t value1, const UnicodeString& text1,
               const UnicodeString& text2, uint32_t value2);
  BSet* GetSet(const UnicodeString& name) const;
  bool DeleteSet(const UnicodeString& name);
  void Clear();

 private:
  bool AddSet(const UnicodeString& name, BSet* set);
};

// The process-wide table of the template language's variable names; the owner words of each entry
// belong to the report engine.
class AllVariables final : public Symbol {
 public:
  static AllVariables& Instance();
  // The entry of that name in the process-wide table; null when absent or when there is no table.
  static SymbolEntry* Find(const UnicodeString& name);
  static void Release();

  ~AllVariables() override;
  // False when the name is present.
  bool Add(const UnicodeString& name);

 private:
  AllVariables();
};
