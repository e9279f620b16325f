#pragma once
// The lines of a GEDCOM text as the check pass splits them and the process pass reads them.
//
// The text is held once: the lines are spans of it, and the check pass upper-cases tags and
// pointers in place and unescapes values in place. A stored line is 16 bytes (a file of a million
// persons has some sixteen million lines); the process pass reads each as a full GedcomLine.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/NumberMap.h"
#include "gedcom/GedcomTags.h"
#include "platform/runtime/LargeMemory.h"

// The reader that takes a line with its sub-lines, chosen at check time (GedcomContext::HandlerOf):
// those of records and the header run outside any record, the others are given the person or the
// relation being built.
enum GedcomHandler : uint8_t {
  ghNone,
  // Records and the header.
  ghHeader,
  ghIndividual,
  ghFamily,
  ghSkipRecord,
  // Structures of a person.
  ghName,
  ghOccupation,
  ghImmigration,
  ghEmigration,
  ghNaturalisation,
  ghNew,
  ghReligion,
  ghResidence,
  ghProperty,
  ghEducation,
  ghTitle,
  ghMention,
  ghEvent,
  ghTaggedEvent,
  ghBirth,
  ghBaptism,
  ghDeath,
  ghBurial,
  ghCremation,
  ghBodyToScience,
  ghBodyMissing,
  ghDisposalUnknown,
  ghPrivacy,
  ghMedia,
  ghChildLink,
  ghAssociation,
  // Structures of a family.
  ghMarriage,
  ghBanns,
  ghDivorce,
  ghChurchMarriage,
  ghCohabitation,
};

// Whether a handler reads a record or the header, a structure of a family, or one of a person.
inline bool IsRecordHandler(GedcomHandler handler) { return handler >= ghHeader && handler <= ghSkipRecord; }
inline bool IsFamilyHandler(GedcomHandler handler) { return handler >= ghMarriage; }
inline bool IsPersonHandler(GedcomHandler handler) { return handler >= ghName && handler < ghMarriage; }

struct GedcomLine {
  uint32_t Level = 0;
  int Type = ttNone;  // TagType, or a GedcomRecordKind for a record line
  std::u16string_view Value;    // no data: the line has no value; empty after a pointer
  std::u16string_view Pointer;  // the value when it is a pointer to a record, upper case
  std::u16string_view TagText;  // the tag, or the record's cross-reference
  GedcomHandler Handler = ghNone;
  uint32_t Date1 = 0;  // DATE and _DATE lines: the date, or the two ends of a range
  uint32_t Date2 = 0;
  uint32_t Number = 0;  // record lines: the person number or relation id this record was given
  bool IsRecord = false;
  uint8_t DateRemarks = 0;  // DATE lines: what ParseDateValue said of the value

  bool HasValue() const { return Value.data() != nullptr; }
  bool HasPointer() const { return Pointer.data() != nullptr; }
};

// The line list of the check pass: each line kept as offsets into the text, the handler left to
// GedcomContext::HandlerOf. Indexing gives the full line with its views into the text set by SetBase.
// A stored line is 16 bytes: what only some lines have lies beside the list, the dates of DATE and
// _DATE lines in a table of their own, and in a map the rare
// value that starts far after its tag or is longer than a short length holds.
//
// Stretches of the text may be read by threads of their own: Split sets room apart for each as a
// Part, which its thread fills, and Join makes their lines one list in order.
class GedcomLines {
  static constexpr uint32_t kAbsent = UINT32_MAX;  // a view without data
  static constexpr int kTypeBias = 8;  // the record kinds go down to -8
  static_assert(ttCount + kTypeBias <= 256 && rkRepo + kTypeBias >= 0);
  static constexpr uint16_t kNoValue = UINT16_MAX;    // ValueStart of a line without a value
  static constexpr uint16_t kFarValue = UINT16_MAX - 1;  // ValueStart of a value kept in Rare::FarValues
  struct Stored {
    uint32_t TagOffset = kAbsent;
    // The value (with HasPointer the pointer) as its distance from the tag and its length.
    uint16_t ValueStart = kNoValue;
    uint16_t ValueLength = 0;
    uint32_t Extra = 0;  // record lines: the Number; other lines: 1 + their index in the date table, or 0
    uint32_t Level : 12 = 0;  // the check pass keeps levels of at most two digits
    uint32_t IsRecord : 1 = 0;
    uint32_t HasPointer : 1 = 0;
    uint32_t DateRemarks : 2 = 0;
    uint32_t TagLength : 8 = 0;  // tags and pointers are at most 254 characters
    uint32_t Type : 8 = kTypeBias;  // the line's Type + kTypeBias
  };
  static_assert(sizeof(Stored) == 16);
  struct Dates {
    uint32_t Date1 = 0;
    uint32_t Date2 = 0;
  };
  struct FarValue {
    uint32_t Offset = kAbsent;
    uint32_t Length = 0;
  };
  // What few lines have, by line index (of the list, or of a part before it is joined).
  struct Rare {
    NumberMap<uint32_t, FarValue> FarValues;  // line index to value
  };

 public:
  // The lines of one stretch of the text, written straight into the room that Split gave it.
  class Part {
   public:
    size_t size() const { return count_; }
    // As GedcomLines::push_back and emplace_back; throws std::length_error past the room given.
    void push_back(const GedcomLine& line);
    void emplace_back();
    // The number of the record line `index` (a person number or relation id).
    void SetNumber(size_t index, uint32_t number);

   private:
    friend class GedcomLines;
    Stored* Next();
    Stored* lines_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
    // The part's dates, numbered from 1 in its lines until Join moves them into the list's table.
    std::vector<Dates> dates_;
    std::vector<uint32_t> dateLines_;
    const char16_t* base_ = nullptr;
    Rare rare_;
  };

  void SetBase(const char16_t* text) { base_ = text; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Empties the list and gives its memory back.
  void clear();
  // Room for `count` lines, asked of the system as large pages where it can.
  void reserve(size_t count);
  // A line of the text; its views must lie in the text of SetBase (or have no data). A line with
  // a pointer has the empty value right after it, as the check pass reads it.
  void push_back(const GedcomLine& line);
  // A blank line: it keeps its place in the numbering and is no line of the file's structure.
  void emplace_back();
  // Room after the lines held for parts of at most `capacities[k]` lines each, in that order.
  // The list must not change otherwise until Join.
  std::vector<Part> Split(const std::vector<uint32_t>& capacities);
  // The lines of the first `count` parts follow the lines held, in order and without gaps; the
  // room of the others is given up.
  void Join(std::vector<Part>& parts, size_t count);
  GedcomLine operator[](size_t index) const;
  GedcomLine back() const { return (*this)[count_ - 1]; }
  uint32_t LevelOf(size_t index) const { return Line(index).Level; }
  int TypeOf(size_t index) const { return static_cast<int>(Line(index).Type) - kTypeBias; }
  // Asks for the text of line `index` from its tag on to be brought into the cache: the text was read
  // long before, and the process pass reads it line by line. Always inlined: a prefetch has no effect
  // the compiler sees, so a call of a helper that only prefetches is dropped as a call of a pure one.
  [[gnu::always_inline]] void PrefetchText(size_t index) const {
    const Stored& stored = Line(index);
    if (stored.TagOffset == kAbsent) return;
    __builtin_prefetch(base_ + stored.TagOffset);
  }
  // The pointer of line `index` when it is kept beside its tag, as nearly every one is; empty for
  // any other line.
  std::u16string_view NearPointerOf(size_t index) const {
    const Stored& stored = Line(index);
    if (!stored.HasPointer || stored.ValueStart >= kFarValue) return {};
    return View(stored.TagOffset + stored.ValueStart, stored.ValueLength);
  }

 private:
  // `stored` made from `line`, the line `index` of `rare`, all but the place of its dates; answers
  // whether it has dates to keep.
  static bool Encode(const GedcomLine& line, const char16_t* base, uint32_t index, Rare& rare, Stored& stored);
  static uint32_t OffsetOf(const char16_t* base, std::u16string_view view);
  std::u16string_view View(uint32_t offset, uint32_t length) const;
  const Stored& Line(size_t index) const { return reinterpret_cast<const Stored*>(lines_.Data())[index]; }
  Stored* Lines() { return reinterpret_cast<Stored*>(lines_.Data()); }
  Dates* DateTable() { return reinterpret_cast<Dates*>(dates_.Data()); }

  // Both tables grow without being copied, and their room costs nothing until it is written.
  LargeMemory::GrowingBlock lines_;
  LargeMemory::GrowingBlock dates_;
  uint32_t count_ = 0;
  uint32_t dateCount_ = 0;
  Rare rare_;
  const char16_t* base_ = nullptr;
};
