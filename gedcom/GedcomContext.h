#pragma once
// What the readers of one GEDCOM run share: the tree, the text and its lines, the line cursor of
// the process pass, the cross-references, the log and the counts, and what the readers of one
// record keep for it until the record is stored. The readers of each record kind hold it by
// reference; the run (Gedcom) is one.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gedcom/GedcomLines.h"
#include "gedcom/GedcomTags.h"
#include "gedcom/GedcomXrefTable.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/TxtFile.h"

class Stamboom;

class GedcomContext {
 public:
  using ProgressCallback = std::function<void(uint32_t maximum, uint32_t position)>;
  // Levels: 0 information, 1 error, 2 program log only.
  using LogCallback = std::function<void(const UnicodeString& text, int level)>;
  using StatusCallback = std::function<void(const UnicodeString& text)>;

  GedcomContext() = default;
  GedcomContext(const GedcomContext&) = delete;
  GedcomContext& operator=(const GedcomContext&) = delete;

  // ---- The line cursor of the process pass.
  bool GetLine();
  void UngetLine() { Cursor = CurrentIndex; }
  // Skips every line deeper than Current; Current is left on the last one skipped.
  void IgnoreStructure();
  // Whether `handler` may read Current in the record of the kind in RecordKind: the family
  // handlers take a relation, the others of a structure a person; record and header handlers run
  // only outside a record.
  bool HandlerFits(GedcomHandler handler) const;
  // The value of Current as a string of its own (the view does not outlive the next GetLine).
  UnicodeString CurrentValue() const { return UnicodeString(Current.Value); }
  // The value of Current as a whole number. A value that is none is logged with its line number
  // and answers false; the import goes on without it.
  bool CurrentInteger(int& out);
  // The value of Current as a whole number into `field`; a value that is none is logged and skipped.
  void TakeWhole(uint32_t& field) {
    int value = 0;
    if (CurrentInteger(value)) field = static_cast<uint32_t>(value);
  }
  // The tag of the current line when it is another program's own (unknown, starting with "_").
  UnicodeString ProgramTagOfCurrent() const;
  // The entry of the cross-reference `xref` (upper case); an unknown one gets an empty entry whose
  // Number 0 reads as no record.
  Xreference& XrefOf(std::u16string_view xref);
  // The number of the record a pointer names, when that record is of `kind`; 0 otherwise.
  uint32_t RecordNumber(const Xreference& target, GedcomRecordKind kind) const;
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
  // The relation-index entry at RelationPos, which then moves on; the index grows when the check
  // pass reserved too few (two HUSB lines in one family, for one).
  RELATIE_IDX& NextRelationEntry();

  // ---- Check-time choice of the handler of a tag and of a record kind (none: ghNone).
  static GedcomHandler TagHandler(TagType tag);
  static GedcomHandler RecordHandler(GedcomRecordKind kind);
  // The handler the process pass calls for a line of the list.
  GedcomHandler HandlerOf(const GedcomLine& line) const;

  // ---- The tree's text pools and the log.
  TxtFile<char16_t>* Pool(int kind) const;
  TxtFile<char16_t>* NotesPool() const;
  void Log(const UnicodeString& text, int level) const {
    if (OnLog) OnLog(text, level);
  }
  void LogSkippedLine(uint32_t line, const UnicodeString& what);
  // The lines that no reader took, counted by tag (with its context) over the run; then what was
  // not kept or told once (LogOnce), with its count.
  void LogUnknownCounts();
  // A message that many lines of a file may give: the first is logged as `first`, the others
  // only counted under `kind`, which the end of the run gives with the count.
  void LogOnce(const UnicodeString& kind, const UnicodeString& first, int level);
  // Current, a line of a kind the tree has no place for: logged once with its line, and counted.
  void NotKept(const UnicodeString& what);
  // NotKept for Current, named by its tags and those of the lines it stands under ("BIRT PLAC FORM").
  void NotKeptLine();
  UnicodeString LinePath(uint32_t index) const;
  // The SOUR, REPO, NOTE and OBJE records that no pointer read named, counted by kind.
  void LogUnreferencedRecords();
  // The label of the first line of each further citation in an event's source text.
  static const char16_t* kFurtherCitation() { return u"SOUR: "; }

  // ---- Options, set again before every run (the reset restores these defaults).
  bool SeparateParticles = true;
  bool ConvertNameCase = false;
  bool UnknownToNote = false;

  // ---- The run.
  Stamboom* Tree = nullptr;
  char16_t* Text = nullptr;
  int Encoding = -1;
  uint32_t Position = 0;
  uint32_t Length = 0;
  uint32_t HeadIndex = 0;
  std::vector<uint32_t> IndiLines;
  std::vector<uint32_t> FamLines;
  std::vector<uint32_t> OtherRecordLines;  // of SOUR, NOTE, OBJE and REPO records
  GedcomLines Lines;
  XrefTable Xrefs;
  // The keys of the lines no reader took, each told once, and their counts by tag.
  std::set<UnicodeString> UnknownTags;
  std::map<UnicodeString, uint32_t> UnknownCounts;
  struct Repeated {
    uint32_t Count = 0;
    int Level = 0;
  };
  std::map<UnicodeString, Repeated> RepeatedCounts;  // by LogOnce
  UnicodeString Program;
  ProgressCallback OnProgress;
  LogCallback OnLog;
  StatusCallback OnStatus;
  // Lets the user interface handle pending events (the cancel button among them) during a run.
  std::function<void()> ProcessMessages;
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
  // Set by the header of a file whose maker writes church marriages as ORDI and cohabitation as _LIV.
  bool OrdiIsChurchMarriage = false;
  // The check pass reads the text in stretches of this many characters, several threads at once.
  static constexpr uint32_t kStretchChars = uint32_t(1) << 21;
  uint32_t StretchChars = kStretchChars;

  // ---- Kept between the readers of records.
  // The events read so far of one person and of one family (bits of KeepRepeatedEvent).
  struct EventsRead {
    uint32_t Owner = 0;
    uint32_t Bits = 0;
  };
  EventsRead PersonEvents;
  EventsRead FamilyEvents;
  // What a family without both parents holds and the tree cannot link: added to the note of the
  // person it concerns when that person is read (person number to a note text).
  std::unordered_map<uint32_t, uint32_t> PendingNotes;
  // The lines of the families with one partner, kept for that partner's note after the rest of
  // it: labelled by family (GedcomLabels::FamilyBlockLabel), each block whole; and the line of a
  // family without partners for its one child (GedcomLabels::ChildFamilyLabel).
  std::unordered_map<uint32_t, UnicodeString> PendingFamilyBlocks;
  // The kinds of children's links that a family gives under CHIL (_FREL, _MREL), set once the
  // relation index holds the family's links (GedcomIndividualReader::SetChildLinkKinds).
  struct ChildLinkKinds {
    uint32_t Child = 0;
    uint32_t Family = 0;
    uint32_t Husband = 0;
    int32_t Father = 0;
    int32_t Mother = 0;
  };
  std::vector<ChildLinkKinds> PendingChildKinds;
  // The kept lines of the person being read: those under the first NAME, and the further names,
  // restrictions and record numbers; joined in that order after the person's note at the end.
  UnicodeString FirstNameLines;
  UnicodeString PersonLines;
  // The lines its objects keep (GedcomObjectReader::KeepMediaLines), joined after those.
  UnicodeString MediaLines;
  // The lines that the family being read keeps for its relation's note
  // (GedcomTextReader::KeepFamilyLines).
  UnicodeString FamilyLines;

 protected:
  // Back to the state before a run, the options to their defaults.
  void ResetRun();

  friend class GedcomCheckRun;
  std::u16string joined_;  // the value of Current when CONC or CONT lines continue it
  uint32_t reportedProgress_ = 0;
  uint32_t linesSincePump_ = 0;
};
