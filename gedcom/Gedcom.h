#pragma once
// The GEDCOM 5.5 reader. One object, owned by the import dialog and reused for every import, turns a
// whole file already in memory as UTF-16 text into records of an open tree in three steps: the
// character-set check, the check pass (lines split, counted and linked) and the process pass
// (records written through the handlers of the lines).
//
// The text is held once: the lines are spans of it, and the check pass upper-cases tags and
// pointers in place and unescapes values in place. Only values continued by CONC or CONT lines are
// copied, one at a time, into the object. A stored line is 16 bytes (a file of a million persons
// has some sixteen million lines); the process pass reads each as a full GedcomLine.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/NumberMap.h"
#include "gedcom/GedcomHeldRecord.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomTags.h"
#include "platform/runtime/LargeMemory.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RecordsPerson.h"
#include "recordfiles/TxtFile.h"

class Stamboom;
class Gedcom;
struct HUWELIJK;
struct PERSOON_REC;

// A handler of a structure: (record being built by the caller, or null where the handler makes its
// own; two further words whose meaning the handler defines).
using GedcomHandler = void (Gedcom::*)(void* record, uintptr_t second, uintptr_t third);

struct GedcomLine {
  uint32_t Level = 0;
  int Type = ttNone;  // TagType, or a GedcomRecordKind for a record line
  std::u16string_view Value;    // no data: the line has no value; empty after a pointer
  std::u16string_view Pointer;  // the value when it is a pointer to a record, upper case
  std::u16string_view TagText;  // the tag, or the record's cross-reference
  GedcomHandler Handler = nullptr;
  uint32_t Date1 = 0;  // DATE and _DATE lines: the date, or the two ends of a range
  uint32_t Date2 = 0;
  uint32_t Number = 0;  // record lines: the person number or relation id this record was given
  bool IsRecord = false;
  uint8_t DateRemarks = 0;  // DATE lines: what ParseDateValue said of the value

  bool HasValue() const { return Value.data() != nullptr; }
  bool HasPointer() const { return Pointer.data() != nullptr; }
};

// The line list of the check pass: each line kept as offsets into the text, the handler left to
// Gedcom::HandlerOf. Indexing gives the full line with its views into the text set by SetBase.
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

struct Xreference {
  std::u16string_view Xref;
  uint32_t Line = 0;    // index in Lines of the record line
  bool Defined = false;  // a record with this cross-reference exists
  int8_t Kind = 0;       // with Defined: the GedcomRecordKind of its record line
  uint32_t Number = 0;  // person number, relation id or material number; 0 none
  uint32_t NoteId = 0;  // the note text made of a NOTE (or SOUR) record, once read
  uint32_t SourceId = 0;  // the source text made of a SOUR record, once read
};

// Cross-references are short words: a polynomial over their units with a large odd multiplier is
// cheaper than hashing their bytes as a block and keeps them apart.
struct XrefHash {
  size_t operator()(std::u16string_view xref) const {
    uint64_t h = 0;
    for (char16_t c : xref) h = h * 0x100000001B3ull + c;
    return static_cast<size_t>(h);
  }
};

// The cross-references of a run. The entries lie in blocks that never move, as the handlers keep
// references to entries while others are added; they are found through an open table of slots of
// 16 bytes (a key, a hash and an entry number), so that a million records cost some 80 MB, not the
// node, hash and bucket of a node table for each.
class XrefTable {
 public:
  // The entry of `xref`, made with only its Xref set when there was none (second: true).
  std::pair<Xreference*, bool> try_emplace(std::u16string_view xref);
  // The same with `hash` as Hash(xref) gives it.
  std::pair<Xreference*, bool> try_emplace(std::u16string_view xref, uint32_t hash);
  static uint32_t Hash(std::u16string_view xref);
  // Asks for the slot where a look-up of `hash` starts to be brought into the cache (always inlined,
  // as GedcomLines::PrefetchText).
  [[gnu::always_inline]] void Prefetch(uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  // The entry of `xref`; std::out_of_range when there is none.
  const Xreference& at(std::u16string_view xref) const;
  size_t count(std::u16string_view xref) const { return Find(xref, Hash(xref), Pack(xref)) ? 1 : 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Room for `count` entries before the slots grow.
  void reserve(size_t count);
  // Empties the table and gives its memory back.
  void clear();

 private:
  // A slot answers a cross-reference that Pack gives a key without a look at its entry or text: on a
  // miss the look-up would otherwise wait for the entry and then for the text, each far in memory.
  struct Slot {
    uint64_t Key = 0;  // Pack of the entry's Xref
    uint32_t Hash = 0;
    uint32_t Entry = 0;  // 1 + the entry's number; 0 for a free slot
  };
  // The key of a cross-reference whose units are from 1 to 127 (as nearly all are): nine at most,
  // seven bits each, the first lowest, and the top bit set when they are the units between the two
  // "@" of the cross-reference ("@I123456789@"); 0 for any other. No unit is 0, so two of them have
  // the same key exactly when they are equal, and a key of 0 leaves the comparison to the texts.
  static uint64_t Pack(std::u16string_view xref);
  static constexpr uint32_t kBlockBits = 12;
  Xreference& Entry(uint32_t number) const { return blocks_[number >> kBlockBits][number & ((1u << kBlockBits) - 1)]; }
  // The entry of `xref`, or null; `hash` is Hash(xref) and `key` Pack(xref).
  Xreference* Find(std::u16string_view xref, uint32_t hash, uint64_t key) const;
  void Place(const Slot& slot);
  void Rehash(size_t capacity);

  std::vector<Slot> slots_;  // a power of two of them, at most three quarters used
  std::vector<std::unique_ptr<Xreference[]>> blocks_;
  uint32_t size_ = 0;
};

class Gedcom {
 public:
  using ProgressCallback = std::function<void(uint32_t maximum, uint32_t position)>;
  // Levels: 0 information, 1 error, 2 program log only.
  using LogCallback = std::function<void(const UnicodeString& text, int level)>;
  using StatusCallback = std::function<void(const UnicodeString& text)>;

  Gedcom();
  Gedcom(const Gedcom&) = delete;
  Gedcom& operator=(const Gedcom&) = delete;

  // ---- Set by the dialog before a run. The text is not owned; the reader writes into it.
  void SetText(char16_t* text, uint32_t length, int encoding) {
    Text = text;
    Length = length;
    Encoding = encoding;
    Lines.SetBase(text);
  }
  void SetState(int state) { State = state; }
  int GetState() const { return State; }
  // Lets the user interface handle pending events (the cancel button among them) during a run.
  std::function<void()> ProcessMessages;

  // Runs the three steps into `tree`, numbering persons from `firstPersonNo`. False when the file
  // was refused, a step failed or the user stopped; the object is reset for the next run either way.
  bool Import(Stamboom* tree, ProgressCallback onProgress, LogCallback onLog, StatusCallback onStatus,
              uint32_t firstPersonNo);

  // ---- The line cursor of the process pass.
  bool GetLine();
  void UngetLine() { Cursor = CurrentIndex; }
  // Skips every line deeper than Current; Current is left on the last one skipped.
  void IgnoreStructure();
  // Calls the handler chosen for Current at check time; a line without one, or with one that takes
  // another kind of record than the one being read (HandlerFits), is skipped with its sub-lines.
  void CallHandler(void* record, uintptr_t second = 0, uintptr_t third = 0);
  // Whether `handler` may be given the record of the kind in RecordKind: the family handlers take a
  // relation, the others of a structure a person; record and header handlers run only outside a
  // record.
  bool HandlerFits(GedcomHandler handler) const;
  static bool TakesRelation(GedcomHandler handler);
  // The value of Current as a string of its own (the view does not outlive the next GetLine).
  UnicodeString CurrentValue() const { return UnicodeString(Current.Value); }
  // The value of Current as a whole number. A value that is none is logged with its line number
  // and answers false; the import goes on without it.
  bool CurrentInteger(int& out);
  // The entry of the cross-reference `xref` (upper case); an unknown one gets an empty entry whose
  // Number 0 reads as no record.
  Xreference& XrefOf(std::u16string_view xref);
  // The relation-index entry at RelationPos, which then moves on; the index grows when the check
  // pass reserved too few (two HUSB lines in one family, for one).
  RELATIE_IDX& NextRelationEntry();

  // The label of the first line of each further citation in an event's source text.
  static const char16_t* kFurtherCitation() { return u"SOUR: "; }

  // ---- Text readers shared by the handlers; both start on Current, the NOTE or SOUR line.
  // With `stored`, the text of the answered id when the reader has it at hand (else left empty).
  uint32_t ReadNote(UnicodeString* stored = nullptr);
  uint32_t ReadSource(UnicodeString* stored = nullptr);
  // Old text, CR LF when there was one, prefix and the added text (same pool); trimmed and stored.
  // `addedId` is an id that Store answered in `pool`, a pool of free texts; `addedText`, when not
  // empty, is its text, which then need not be read back.
  uint32_t AppendText(TxtFile<char16_t>* pool, uint32_t oldId, uint32_t addedId, const UnicodeString& prefix,
                      const UnicodeString& addedText = UnicodeString());
  // Old text, CR LF when there was one, label and value; trimmed and stored. While a person or a
  // family is read, a note is gathered in memory under a draft id instead (see SettleNote).
  uint32_t AppendLabelled(TxtFile<char16_t>* pool, uint32_t oldId, const UnicodeString& value,
                          const UnicodeString& label);
  // The note id to write into a record: a draft is stored now (once; the same id after), any
  // other id is answered as it is.
  uint32_t SettleNote(uint32_t id);
  // The DATE and TIME of a CHAN structure, as packed date and time.
  void ReadChange(uint32_t& date, uint32_t& time);
  // Handler of the SUBM, SUBN and REPO records, which the reader does not take.
  void SkipRecord(void* record, uintptr_t second, uintptr_t third);
  // Writes `alias` to `pool` and makes the text `mainId` sort as it; nothing without either.
  void LinkAlias(TxtFile<char16_t>* pool, uint32_t mainId, const UnicodeString& alias);
  // Reports a sub-line that the calling handler does not take (once per context, level and tag)
  // and, with UnknownToNote, appends it to the note `noteId` of `pool`; answers the note id to keep.
  uint32_t ReportUnknownTag(TxtFile<char16_t>* pool, uint32_t noteId, int context);
  // The lines ReportUnknownTag was given, counted by tag (with its context) over the run.
  void LogUnknownCounts();

  // ---- Dates (values are packed dates; 0 is the empty date).
  static void ParseDateRange(std::u16string_view text, uint32_t& first, uint32_t& second);
  // What ParseDateValue says of a date as written.
  static constexpr uint8_t kDateDualYear = 1;  // a dual year ("1708/9") was read as its later year
  static constexpr uint8_t kDateNotHeld = 2;   // part or all of the text is no date the tree holds
  // A DATE value of another program into a first and a second date, read strictly: a text with
  // parts that are no part of a date gives no date and kDateNotHeld, so that its handler keeps the
  // text. An interpreted date keeps its date; its phrase is not held.
  static uint8_t ParseDateValue(std::u16string_view text, uint32_t& first, uint32_t& second);
  static void ParseDate(std::u16string_view text, uint32_t& result);
  // The one date an event holds of a DATE value's two: a range is its start as "after", an end
  // alone is "before".
  static uint32_t EventDateOf(uint32_t first, uint32_t second);
  // Whether a DATE value says more than the date the tree holds of it, so that its text is kept
  // and written back: a range or period ("BET", "FROM", "TO"), a calculated, estimated or
  // interpreted date, another calendar. `period`: the date of a fact, which holds FROM and TO.
  static bool SaysMoreThanItsDate(std::u16string_view text, bool period);
  static int ParseMonth(std::u16string_view word);
  static int ParseYear(std::u16string_view word);
  static int ParseDay(std::u16string_view word);

  // ---- Character set.
  void CheckCharacterSet();
  int ReadHeadChar(int fileEncoding, UnicodeString& declared) const;
  void ConvertAnsel();
  // "@@" to "@" inside a value, in place; answers the new length.
  static size_t CollapseAt(char16_t* value, size_t length);

  // ---- Check pass. A text of more than two stretches is read by several threads, a stretch
  // each, and taken in in file order: lines, numbers, messages and counts are those of one read.
  void CheckFile();
  static constexpr uint32_t kStretchChars = uint32_t(1) << 21;
  uint32_t StretchChars = kStretchChars;

  // ---- Process pass: header, families in file order, the relation index stored, persons.
  void ProcessFile();
  // Handlers of the header and its SOUR and GEDC structures: logged, the program remembered.
  void ReadHeader(void* record, uintptr_t second, uintptr_t third);
  void ReadHeaderSource(void* record, uintptr_t second, uintptr_t third);
  void ReadHeaderGedc(void* record, uintptr_t second, uintptr_t third);
  // Handler of a FAM record: its relation record and the partner and child links of the index.
  void ReadFamily(void* record, uintptr_t second, uintptr_t third);
  // A _QUAY line right after HUSB or WIFE: the reliability of the partner link (kept without one).
  void ReadPartnerReliability(uint32_t& value);
  // The _QUAY, _QUAYHUSB and _QUAYWIFE lines under CHIL: the reliability of each parent's link.
  void ReadFamilyReliability(uint32_t& husband, uint32_t& wife);

  // ---- Life events of a person; the record is the PERSOON_REC being built. Birth and baptism
  // fill the birth record of the person as well, death and burial its death record.
  void ReadBirth(void* record, uintptr_t second, uintptr_t third);
  void ReadBaptism(void* record, uintptr_t second, uintptr_t third);
  void ReadDeath(void* record, uintptr_t second, uintptr_t third);
  // BURI, and the other ways of disposal, each with its kind (BegrafenisSoort).
  void ReadBurial(void* record, uintptr_t second, uintptr_t third);
  void ReadCremation(void* record, uintptr_t second, uintptr_t third);
  void ReadBodyToScience(void* record, uintptr_t second, uintptr_t third);
  void ReadBodyMissing(void* record, uintptr_t second, uintptr_t third);
  void ReadDisposalUnknown(void* record, uintptr_t second, uintptr_t third);
  // _PRIVACY: the privacy note, the publish permission and the objection to publication.
  void ReadPrivacy(void* record, uintptr_t second, uintptr_t third);
  // OBJE under a person: the material and its link, `order` being its place at the person.
  void ReadMedia(void* record, uintptr_t order, uintptr_t third);
  // The same; answers the material number (0 when none was made).
  uint32_t ReadMediaObject(PERSOON_REC& person, uint32_t order);
  // The OBJE structure of Current (or the record it points to) as labelled lines, FILE, FORM and
  // TITL each after `prefix` ("OBJE FILE: foto.jpg"): for a citation, an event or a family, which
  // have no material of their own. The cursor ends on the structure's last line.
  UnicodeString MediaFields(std::u16string_view prefix);
  // Gives the tree the birth and death records that the events of the person being read filled;
  // the INDI handler does so before it adds the person, and before anything reads them from the tree.
  void StoreHeldRecords();

  // ---- Family events; the record is the HUWELIJK being built.
  void ReadMarriage(void* record, uintptr_t second, uintptr_t third);
  // TYPE of a marriage or a family: stores the relation kind and answers its group (1 church).
  int ReadMarriageType(HUWELIJK& relation);
  void ReadBanns(void* record, uintptr_t second, uintptr_t third);
  void ReadDivorce(void* record, uintptr_t second, uintptr_t third);
  // ORDI and _LIV as files of PRO-GEN write them: a church marriage, and cohabitation kept in the
  // relation's note.
  void ReadChurchMarriage(void* record, uintptr_t second, uintptr_t third);
  void ReadCohabitation(void* record, uintptr_t second, uintptr_t third);

  // ---- Links written inside a person record; the record is the PERSOON_REC being built.
  // FAMC with PEDI: the person's links to that family become links of their own with the kind of
  // adoption.
  void ReadChildLink(void* record, uintptr_t second, uintptr_t third);
  // FAMS: the family is read from its own record; the link's notes and citations go to the
  // person's note, labelled with the link and its family ("FAMS 12 NOTE: ").
  void ReadPartnerLink(PERSOON_REC& person);
  // A NOTE or SOUR line under a FAMS (`partner`) or FAMC link to the family with relation id
  // `family` (0: not known) into its part of the person's note; false for any other line.
  bool ReadLinkNote(bool partner, uint32_t family);
  // ASSO: the person as witness of another person's event or of a family's marriage.
  void ReadAssociation(void* record, uintptr_t second, uintptr_t third);

  // ---- Persons (GedcomIndividual.cpp). The record is the person being built, PERSOON_REC; the
  // INDI handler makes its own from the record line and hands it to the tree at the end.
  void ReadIndividual(void* record, uintptr_t second, uintptr_t third);
  void ReadOccupation(void* record, uintptr_t second, uintptr_t third);
  void ReadImmigration(void* record, uintptr_t second, uintptr_t third);
  void ReadEmigration(void* record, uintptr_t second, uintptr_t third);
  void ReadNaturalisation(void* record, uintptr_t second, uintptr_t third);
  // The entry data (_NEW) of the person.
  void ReadNew(void* record, uintptr_t second, uintptr_t third);

  // ---- Facts of a person (GedcomFacts.cpp); the record is the person.
  void ReadReligion(void* record, uintptr_t second, uintptr_t third);
  void ReadEducation(void* record, uintptr_t second, uintptr_t third);
  void ReadTitle(void* record, uintptr_t second, uintptr_t third);
  void ReadProperty(void* record, uintptr_t second, uintptr_t third);
  void ReadResidence(void* record, uintptr_t second, uintptr_t third);
  // The ADDR structure into a residence fact (the record is the FEIT); it adds no fact itself.
  void ReadAddress(void* record, uintptr_t second, uintptr_t third);
  void ReadMention(void* record, uintptr_t second, uintptr_t third);
  // EVEN of a person: a fact, or the registration of the birth or the death.
  void ReadEvent(void* record, uintptr_t second, uintptr_t third);
  // An event, attribute or ordinance of the table of GedcomTags::EventTagOf: a fact of its category.
  void ReadTaggedEvent(void* record, uintptr_t second, uintptr_t third);
  // From the TYPE line of an EVEN on: the registration date and sources of the birth or death record.
  void ReadBirthRegistration(void* record, uintptr_t second, uintptr_t third);
  void ReadDeathRegistration(void* record, uintptr_t second, uintptr_t third);

  // ---- Names (GedcomName.cpp).
  void ReadName(void* record, uintptr_t second, uintptr_t third);
  // With ConvertNameCase: a capital at the start of each word and lower case elsewhere; otherwise
  // the text as it is.
  UnicodeString ConvertCase(const UnicodeString& text) const;
  // Whether a word has a lower-case letter; whether it is a numeral of kings (I to XXXIX).
  static bool HasLowerCase(std::u16string_view word);
  static bool IsRomanNumeral(std::u16string_view word);
  // Whether a text reads as a name suffix of itself: a generation (I to XXXIX) or junior or senior.
  static bool LooksLikeNameSuffix(const UnicodeString& text);
  // The note of a title that came from the name's suffix without looking like one ("3rd Baron of
  // Ast"): it sends the title back into the NAME line on export.
  static UnicodeString NameSuffixNote();
  // Takes the person's particle, followed by one blank, out of its surname.
  void RemoveParticle(PERSOON_REC& person);

  // ---- Options, set again before every run (the reset restores these defaults).
  bool SeparateParticles = true;
  bool ConvertNameCase = false;
  bool UnknownToNote = false;

  // ---- The run. Public for the handlers and the tests.
  Stamboom* Boom = nullptr;
  char16_t* Text = nullptr;
  int Encoding = -1;
  uint32_t Position = 0;
  uint32_t Length = 0;
  uint32_t HeadIndex = 0;
  std::vector<uint32_t> IndiLines;
  std::vector<uint32_t> FamLines;
  GedcomLines Lines;
  XrefTable Xrefs;
  std::set<UnicodeString> UnknownTags;
  std::map<UnicodeString, uint32_t> unknownCounts_;
  UnicodeString Program;
  ProgressCallback OnProgress;
  LogCallback OnLog;
  StatusCallback OnStatus;
  GedcomLine Current;
  uint32_t CurrentIndex = 0;
  uint32_t Cursor = 0;
  int State = 0;  // 0 idle, 1 running, 2 stop asked
  bool AtEof = true;
  bool AtEol = true;
  bool CohabitationNoted = false;
  int CharacterSet = 3;
  uint32_t RelationPos = 0;
  // The kind of the record whose handler is running (rkIndi, rkFam ...); 0 outside one.
  int RecordKind = 0;
  uint32_t NextPersonNo = 0;
  uint32_t PersonCount = 0;
  uint32_t FamilyCount = 0;
  uint32_t NoteCount = 0;
  uint32_t SourceCount = 0;
  uint32_t MediaCount = 0;
  uint32_t HusbandCount = 0;
  uint32_t WifeCount = 0;
  uint32_t ChildCount = 0;
  uint32_t LinkCount = 0;

  // Check-time choice of the handler of a tag and of a record kind (no handler: nullptr).
  static GedcomHandler TagHandler(TagType tag);
  static GedcomHandler RecordHandler(GedcomRecordKind kind);
  // The handler the process pass calls for a line of the list.
  GedcomHandler HandlerOf(const GedcomLine& line) const;
  // Set by the header of a file whose maker writes church marriages as ORDI and cohabitation as _LIV.
  bool OrdiIsChurchMarriage = false;

 private:
  void Log(const UnicodeString& text, int level) const {
    if (OnLog) OnLog(text, level);
  }
  void Reset();
  // The INDI handler's work; ReadIndividual stores the held records also when it fails.
  void ReadIndividualRecord(void* record);
  UnicodeString NoteText();
  UnicodeString NoteOfCurrent();
  UnicodeString SourceText();
  // The text of the SOUR record of `x`; a record without any field is a title left empty.
  UnicodeString RecordSourceText(const Xreference& x);
  // `text` with the fields of the current SOUR (or REPO) structure added, one labelled line each.
  UnicodeString SourceFields(bool citation, UnicodeString text);
  UnicodeString RepositoryText();
  // Runs `line` for each sub-line of the current line; a sub-line with a handler of its own goes to
  // that handler with `record` instead.
  template <class F>
  void ReadSubLines(void* record, F line) {
    const uint32_t level = Current.Level;
    while (GetLine() && Current.Level > level) {
      if (Current.Handler) CallHandler(record);
      else line();
    }
    UngetLine();
  }
  // Runs `read` with Current on the record line of `x`, then puts the cursor back on the pointer line.
  template <class F>
  auto AtRecord(const Xreference& x, F read) {
    const uint32_t from = CurrentIndex;
    const uint32_t next = Cursor;
    Cursor = x.Line;
    GetLine();
    auto result = read();
    Cursor = from;  // Current becomes the pointer line again
    GetLine();
    Cursor = next;
    return result;
  }
  TxtFile<char16_t>* Pool(int kind) const;
  TxtFile<char16_t>* NotesPool() const;
  // Writes `text` to `pool`, matched exactly in the pools of free texts; answers its id.
  uint32_t Store(TxtFile<char16_t>* pool, const UnicodeString& text);
  // Store for a pool of free texts, giving in `stored` the text the answered id holds: the text
  // itself, which such a pool keeps as given unless a zero unit cuts it (then `stored` stays empty).
  uint32_t StoreFree(TxtFile<char16_t>* pool, const UnicodeString& text, UnicodeString* stored);
  // The date of Current into a record that holds one date (`field`): a DATE line gives it only
  // while it is empty, a _DATE line always. A period is held as its start with "after" (still
  // true), TO alone as "before"; what the field cannot hold of the written date goes, after the
  // event's tag, to the note `note`, and is logged. With `laterEvent` the note is shared with an
  // event that the export writes first, with the note's text: see KeepDateText.
  void TakeEventDate(uint32_t& field, uint32_t& note, int event, bool laterEvent = false);
  // With `keep`, or for a dual year (which is logged), the written date into `note` after
  // "<event> DATE ". With `laterEvent` (a baptism, burial, church marriage or divorce) the line
  // goes to the note's end with the record's end, where reading the export puts it: the export
  // writes the whole note under the earlier event, so the note reads the same after a round trip.
  void KeepDateText(uint32_t& note, int event, bool keep, bool laterEvent = false);
  // Current and every line below it as text, a line each ("MARR", "  DATE 1850"), notes and
  // sources named by a pointer given by their text; the cursor ends after the structure.
  UnicodeString RenderStructure();
  // The same as lines that the export writes back as they stand, each labelled with `label` and
  // its level below the record ("FAM: 1 DIV Y"): for what a family holds that its relation record
  // has no field for. A value's further lines follow as CONT lines; a source named by a pointer is
  // given by its record's text, which the export finds again.
  // `top` is the level written for Current's own line.
  UnicodeString StructureLines(std::u16string_view label, uint32_t top = 1);
  // StructureLines for the person being read (GedcomLabels::kPersonLine), added to `into`.
  void KeepPersonLines(UnicodeString& into, uint32_t top = 1);
  // Current, a structure of the family being read, as such lines, kept for its relation's note.
  void KeepFamilyLines();
  // Whether Current is a further event of a kind (`bit`) that the record `owner` already had: it
  // is then kept whole as its lines of the person or family, which the export writes back, and
  // logged; the caller reads nothing of it. An event with sub-lines counts as had from then on.
  bool KeepRepeatedEvent(uint32_t owner, bool family, uint32_t bit);
  // The value of Current as a whole number into `field`; a value that is none is logged and skipped.
  void TakeWhole(uint32_t& field) {
    int value = 0;
    if (CurrentInteger(value)) field = static_cast<uint32_t>(value);
  }
  // The note text of Current (ReadNote) appended to the note `noteId` after `prefix`.
  uint32_t AppendNoteOf(uint32_t noteId, const UnicodeString& prefix);
  // The text of the citation of Current (ReadSource) appended to the note `noteId` after `label`:
  // for a record that has no source of its own.
  uint32_t AppendCitationNoteOf(uint32_t noteId, const UnicodeString& label);
  // The citation of Current (ReadSource) appended to the source text `sourceId`, after
  // kFurtherCitation when that text is not empty.
  uint32_t AppendCitationOf(uint32_t sourceId);
  // The number of the record a pointer names, when that record is of `kind`; 0 otherwise.
  uint32_t RecordNumber(const Xreference& target, GedcomRecordKind kind) const;
  void ReadDisposal(PERSOON_REC& person, uint8_t kind);
  uint32_t ReadMaterial(PERSOON_REC& person, uint32_t order);
  // The structures at the line indexes `lines`, held by an object of the person that the material
  // record has no field for, as the person's lines labelled with `material` (MediaLineLabel).
  void KeepMediaLines(uint32_t material, const std::vector<uint32_t>& lines);
  // The indexes of the transcriptions (_TEXT) right below Current, an OBJE structure or record.
  std::vector<uint32_t> TranscriptionLines() const;
  uint32_t LinkMaterial(PERSOON_REC& person, uint32_t number, uint32_t order);
  // The person's links to `family` as links of their own of kind `adoption` (a family of one
  // parent keeps its relation id); the relation id of the link to the one parent when there is one
  // parent only (0 with two, a couple).
  uint32_t MoveChildLinks(uint32_t person, uint32_t family, int32_t adoption);
  // The witness link that an ASSO of `rela` to a target of `targetKind` stands for; false when the
  // association is no witness link of the tree (a target missing from the file is logged, true).
  bool AddWitness(uint32_t line, uint32_t witness, const Xreference& target, int targetKind, const UnicodeString& rela,
                  uint32_t quality);
  // Current, an ASSO that is no witness link, as the person's kept lines (kPersonLine), which point
  // at the other person by the tree's number; one to no person of the file goes to the note as text.
  void KeepAssociation(PERSOON_REC& person, const Xreference& target);
  void LogSkippedLine(uint32_t line, const UnicodeString& what);
  void LogMissingMember(const UnicodeString& role);
  void AddPendingNote(uint32_t person, uint32_t note);
  // A family without both parents: its note `note` to the one parent (`linesKept`: its own lines
  // went there too); without any, the children linked as one family's (LinkSiblings), or a single
  // child with the note and the family as a line of it (GedcomLabels::ChildFamilyLabel); logged.
  void KeepLooseFamily(const HUWELIJK& relation, const std::vector<const Xreference*>& childList, uint32_t note,
                       bool linesKept, uint32_t line, const UnicodeString& xref);
  void AddLink(uint32_t persoon, uint32_t verwant, uint32_t relationId, int16_t type, uint32_t quality,
               uint32_t order);
  void LinkSiblings(uint32_t relationId, const std::vector<const Xreference*>& childList, uint32_t note);
  // A line for a note of the record being read (a field of the person or relation being built),
  // added by AddHeldNoteLines at the record's end unless the note holds it by then.
  void HoldNoteLine(uint32_t& note, std::u16string line);
  // The TYPE `type` of a life event of tag `event`, a description the person has no field for,
  // held for the event's note (GedcomLabels::LifeTypeLabel).
  void KeepLifeType(uint32_t& note, int event, const UnicodeString& type);
  void AddHeldNoteLines();
  std::vector<std::pair<uint32_t*, std::u16string>> heldNoteLines_;
  // The LATI and LONG under the MAP line at Current; false when it has neither.
  bool ReadCoordinates(std::u16string& latitude, std::u16string& longitude);
  // The coordinates under the MAP line at Current as a note line with `label`; empty without any.
  std::u16string ReadPlaceMap(std::u16string_view label);

  // Shared by the fact handlers (GedcomFacts.cpp).
  UnicodeString Label(const char16_t* text) const;
  uint32_t WriteText(int pool, const UnicodeString& text);
  void ReadFactDates(FEIT& fact, int event);
  // DATE, _DATE, PLAC with its MAP, CAUS, NOTE, SOUR and OBJE; false for a line the calling handler
  // judges itself.
  bool ReadCommonFactLine(FEIT& fact, int event);
  // `note` with the place of the PLAC line at Current, labelled with `label`.
  uint32_t AppendPlace(uint32_t note, const char16_t* label);
  // `note` with the mail or web address of Current (EMAIL, WWW), labelled with its tag.
  uint32_t AppendContact(uint32_t note);
  // `note` with the line of the coordinates under the MAP line at Current (PlaceMap::kFact).
  uint32_t AppendPlaceMap(uint32_t note);
  void AddPersonFact(uint32_t person, FEIT& fact);
  // A stored note with its labelled lines first, in the order the writer gives their tags back
  // (GedcomLabels::InWriterOrder), so that the writer's file gives the same note back.
  uint32_t LabelledLinesFirst(uint32_t note);
  // The sub-lines of a fact handler's line: each one first to `own`, else the common lines, else
  // unknown data of `context` in the fact's note. Ends on the line after the structure.
  template <class Own>
  void ReadFactLines(FEIT& fact, int context, Own own) {
    const uint32_t level = Current.Level;
    while (GetLine() && Current.Level > level) {
      if (own() || ReadCommonFactLine(fact, context)) continue;
      fact.Note = ReportUnknownTag(NotesPool(), fact.Note, context);
    }
    UngetLine();
  }
  void ReadSimpleFact(PERSOON_REC& person, int32_t kind, int pool, int alias, int context);
  void ReadMigration(PERSOON_REC& person, const char16_t* category, const char16_t* placeLabel, int context);
  void ReadEventFact(FEIT& fact, const UnicodeString& value);
  void KeepEventValue(FEIT& fact, const UnicodeString& own, bool attribute);
  // The tag of the current line when it is another program's own (unknown, starting with "_").
  UnicodeString ProgramTagOfCurrent() const;
  // From the TYPE line of an EVEN on, at its level or deeper: registration date and sources.
  template <class Record>
  void ReadRegistration(Record& event, uint32_t& note);
  // The flag that a person tag without a value sets; false for any other tag.
  bool SetPersonFlag(PERSOON_REC& person);
  void ReadPatronymic(PERSOON_REC& person);
  void ReadSex(PERSOON_REC& person);
  // The surname given whole or split into particle and surname, by SeparateParticles.
  void SetSurname(PERSOON_REC& person, const UnicodeString& text, bool split);
  void ReadNameLine(PERSOON_REC& person);
  // The surname of a SURN line, without the person's particle when it starts with it.
  void SetSurnameLine(PERSOON_REC& person, const UnicodeString& text);
  // A fact of a name's part; one of the general kind (an alias, a married name) is of `category`,
  // with the name as its note.
  void AddNameFact(PERSOON_REC& person, int32_t kind, int pool, const UnicodeString& value,
                   const char16_t* category = u"Alias");
  // A title fact of the name's suffix, with NameSuffixNote where the text does not say so itself.
  void AddNameSuffix(PERSOON_REC& person, const UnicodeString& suffix);
  // A married name of the first NAME (_MARNM): a further name of the type "married", with the
  // given names of the first when it names a surname alone.
  void KeepMarriedName(const PERSOON_REC& person, const UnicodeString& value);
  UnicodeString ParticleCase(const UnicodeString& particle) const;

  // The check pass over stretches of the text (GedcomCheck.cpp).
  friend class GedcomCheckRun;

  // Surname texts that this run wrote first: only these may be respelled by the case conversion,
  // a text the tree held before is shared with its own persons.
  std::set<uint32_t> newSurnames_;
  uint32_t namedPerson_ = 0;  // the person whose first NAME was read last
  // The kept lines of the person being read: those under the first NAME, and the further names,
  // restrictions and record numbers; joined in that order after the person's note at the end.
  UnicodeString firstNameLines_;
  UnicodeString personLines_;
  // The lines its objects keep (KeepMediaLines), joined after those.
  UnicodeString mediaLines_;
  // The events read so far of one person and of one family (bits of KeepRepeatedEvent).
  struct EventsRead {
    uint32_t Owner = 0;
    uint32_t Bits = 0;
  };
  EventsRead personEvents_;
  EventsRead familyEvents_;
  // The birth and death records of the person being read (StoreHeldRecords).
  HeldEventRecord<GEBOORTE> heldBirth_;
  HeldEventRecord<OVERLIJDEN> heldDeath_;
  // What a family without both parents holds and the tree cannot link: added to the note of the
  // person it concerns when that person is read (person number to a note text).
  std::unordered_map<uint32_t, uint32_t> pendingNotes_;
  // The lines of the families with one partner, kept for that partner's note after the rest of
  // it: labelled by family (GedcomLabels::FamilyBlockLabel), each block whole; and the line of a
  // family without partners for its one child (GedcomLabels::ChildFamilyLabel).
  std::unordered_map<uint32_t, UnicodeString> pendingFamilyBlocks_;
  // The lines that the family being read keeps for its relation's note (KeepFamilyLines).
  UnicodeString keptFamilyLines_;
  // Notes of the person or family being read. Storing each longer text as a line is added would
  // make a note of n lines cost n squared in the pool: the text grows here and is stored once, when
  // the record that names it is written. Only while gatherNotes_; emptied with every record.
  struct DraftNote {
    std::u16string Text;  // trimmed, as the stored text would be
    bool Settled = false;
    uint32_t Stored = 0;
  };
  // Gathers the notes of one record while it lives; the outermost one empties the drafts.
  class NoteGathering {
   public:
    explicit NoteGathering(Gedcom& reader) : reader_(reader), outer_(!reader.gatherNotes_) {
      reader_.gatherNotes_ = true;
    }
    ~NoteGathering() {
      if (!outer_) return;
      reader_.gatherNotes_ = false;
      reader_.drafts_.clear();
    }
    NoteGathering(const NoteGathering&) = delete;
    NoteGathering& operator=(const NoteGathering&) = delete;

   private:
    Gedcom& reader_;
    bool outer_;
  };
  std::vector<DraftNote> drafts_;
  bool gatherNotes_ = false;
  static bool IsDraftNote(uint32_t id) { return (id & kDraftNote) != 0; }
  UnicodeString TextOfNote(TxtFile<char16_t>* pool, uint32_t id) const;
  static constexpr uint32_t kDraftNote = 0x80000000u;
  // The parts of the note of the person being read that come after the person's own text (the
  // name's, the own citations, the FAMS and the FAMC links' lines): joined to the note in this
  // order when the record ends, so that the writer's file gives the same note back.
  uint32_t noteParts_[4] = {};
  uint32_t& NotePart(GedcomLabels::Part part);
  bool suffixLine_ = false;   // the NAME being read has an NSFX line
  bool nameInCapitals_ = false;  // the value of that NAME has no lower-case letter
  UnicodeString bareName_;       // that NAME's value when it has no slash (read as the surname)
  std::u16string joined_;      // the value of Current when CONC or CONT lines continue it
  uint32_t reportedProgress_ = 0;
  uint32_t linesSincePump_ = 0;
};
