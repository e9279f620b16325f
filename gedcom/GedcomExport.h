#pragma once
// The GEDCOM 5.5 writer. One object per export writes the persons of the open tree's displayed
// person list, the families, sources and notes they reach, and the header and trailer, as bytes of
// the chosen character set into Buffer; the driver hands Buffer to a new file beside the target
// whenever it fills a block, and renames that file over the target only when every write succeeded.
//
// The export dialog owns one of these; tests drive it without a window and read Buffer.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/NumberMap.h"
#include "core/NumberSet.h"
#include "gedcom/GedcomDateWriter.h"
#include "gedcom/GedcomFamilyWriter.h"
#include "gedcom/GedcomHeaderWriter.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomObjectWriter.h"
#include "gedcom/GedcomPersonWriter.h"
#include "gedcom/GedcomSourceWriter.h"
#include "gedcom/GedcomTags.h"
#include "gedcom/GedcomTextWriter.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsPerson.h"
#include "recordfiles/TxtFile.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/StamboomFiles.h"

class Stamboom;
class thrGedcomBlocks;

class GedcomExport {
 public:
  using Child = GedcomFamilyChild;
  using Family = GedcomFamily;
  using FamilyMap = GedcomFamilyMap;

  // A number as decimal text on the stack, for lines built from parts.
  class Digits {
   public:
    explicit Digits(uint64_t value);
    std::u16string_view view() const { return {text_ + begin_, sizeof text_ / sizeof text_[0] - begin_}; }

   private:
    char16_t text_[20];
    size_t begin_;
  };

  using ProgressCallback = std::function<void(uint32_t maximum, uint32_t position)>;

  explicit GedcomExport(Stamboom* tree = nullptr) : Tree(tree) {}
  GedcomExport(const GedcomExport&) = delete;
  GedcomExport& operator=(const GedcomExport&) = delete;

  // ---- The driver: the whole file, written to a temporary file and renamed over `path` on
  // success. False, with Error set to the message to show, when anything could not be written;
  // the target is then untouched.
  bool Export(const UnicodeString& path);
  UnicodeString Error;
  ProgressCallback OnProgress;
  std::function<void()> ProcessMessages;
  bool StopRequested = false;

  // ---- Output lines and character sets. Every byte goes through these into Buffer.
  void WriteLine(int level, const UnicodeString& text, bool doubling);
  void WriteLine(int level, const UnicodeString& text) { WriteLine(level, text, false); }
  void WriteLine(int level, const char16_t* text) { WriteView(level, text, false); }
  void WriteSplit(int level, const UnicodeString& text);
  void WriteEncoded(const UnicodeString& text);
  void WriteBom(int characterSet);

  // ---- INDI records: the person at a position of the tree's displayed person list.
  void WritePerson(uint32_t listPosition);
  using PersonReads = GedcomPersonReads;

  // Lines kept as "<label><level> <TAG> <value>" in `text`, written back as tags. A block is a
  // line with the lines deeper than it after it; `which` (level and tag of its first line) says
  // which blocks are written, all when empty.
  using KeptBlocks = std::function<bool(int level, std::u16string_view tag)>;
  void WriteKeptLines(std::u16string_view text, std::u16string_view label, const KeptBlocks& which = {});

  // ---- The writers of the parts of the file, sharing this export's state and lines.
  GedcomDateWriter& DateWriter() { return dates_; }
  GedcomPersonWriter& PersonWriter() { return persons_; }
  GedcomFamilyWriter& FamilyWriter() { return families_; }
  GedcomHeaderWriter& HeaderWriter() { return header_; }
  GedcomObjectWriter& ObjectWriter() { return objects_; }
  GedcomSourceWriter& SourceWriter() { return sources_; }
  GedcomTextWriter& TextWriter() { return texts_; }

  // The entries of a map of numbers in the order of their numbers.
  template <class Value>
  static std::vector<std::pair<uint32_t, const Value*>> InNumberOrder(const NumberMap<uint32_t, Value>& map) {
    std::vector<std::pair<uint32_t, const Value*>> ordered;
    ordered.reserve(map.size());
    map.ForEach([&ordered](uint32_t number, const Value& value) { ordered.emplace_back(number, &value); });
    std::sort(ordered.begin(), ordered.end());
    return ordered;
  }

  // ---- State of one export.
  Stamboom* Tree = nullptr;
  nsOrvelinSettings::PreferencesGedcomSection Settings;  // copied from the program's settings when the export starts
  int SecretTextMode = 0;  // 0 protected text dropped, 1 kept without markers, 2 kept with them
  UnicodeString FileName;
  UnicodeString MaterialCopyFolder;  // beside the GEDCOM file; material is copied here with ImageCopy
  // The sources cited, by number: in a hash map, as a citation of every other event looks one up;
  // written in the order of their numbers.
  NumberMap<uint32_t, uint32_t> Sources;
  // The notes referred to, by number: in a hash map, as a tenth of the persons or more adds one at
  // a place of its own; written in the order of their numbers. The records keep the number alone
  // (an empty text), and a note's text is read again when its NOTE record is written: holding every
  // note's text to the end of a large export took a third of the memory the export adds, and the
  // first touch of that memory much of its time. A text placed here is written as it stands.
  NumberMap<uint32_t, UnicodeString> Notes;
  FamilyMap Families;
  // Cited source texts by number to their record's number, and the records by their fields.
  NumberMap<uint32_t, uint32_t> SourceRecords;
  std::unordered_map<std::u16string, uint32_t> SourceRecordNumbers;
  // The repositories named, in the order of their numbers (number = position + 1).
  std::vector<std::u16string> Repositories;
  std::unordered_map<std::u16string, uint32_t> RepositoryNumbers;
  std::string Buffer;  // encoded bytes not yet handed to the file

  // ---- Progress of the passes: each record pass steps the position once per entry.
  uint32_t ProgressMaximum = 0;
  uint32_t ProgressPosition = 0;
  void StepProgress();

 private:
  friend class GedcomDateWriter;
  friend class GedcomFamilyWriter;
  friend class GedcomHeaderWriter;
  friend class GedcomObjectWriter;
  friend class GedcomPersonWriter;
  friend class GedcomSourceWriter;
  friend class GedcomTextWriter;
  GedcomDateWriter dates_{*this};
  GedcomPersonWriter persons_{*this};
  GedcomFamilyWriter families_{*this};
  GedcomHeaderWriter header_{*this};
  GedcomObjectWriter objects_{*this};
  GedcomSourceWriter sources_{*this};
  GedcomTextWriter texts_{*this};

  // The records in their order; false when the user stopped the export.
  bool WriteRecords();
  // The person's reads, on the calling thread; `reads` keeps its room from person to person.
  void ReadPerson(uint32_t listPosition, PersonReads& reads);
  // The same for a person shown whole, reading nothing but the tree and the tables the export took
  // before its first record, so that threads may run it side by side; false (and not Read) for a
  // person shown otherwise or not at all, whose decision is the writer's.
  bool ReadWholePerson(uint32_t listPosition, PersonReads& reads, bool lifeRecords = true);
  // Only the birth and death records of a person shown whole (ReadWholePerson without them leaves
  // them to this): their files are read by one thread at a time.
  void ReadWholeLifeRecords(uint32_t listPosition, PersonReads& reads);
  // The persons' reads are gathered in rounds, on several threads when a round is large, each
  // round while the one before it is written (RoundReader, beside the driver). Reading is about a
  // sixth of a record's work: a thread takes a few thousand persons a round.
  class RoundReader;
  static constexpr uint32_t kPersonsPerThread = 2048;
  static constexpr unsigned kMaxReadThreads = 8;
  static constexpr uint32_t kRoundPersons = kPersonsPerThread * kMaxReadThreads;
  static uint32_t RoundEnd(uint32_t begin, uint32_t persons);
  static unsigned ReadThreads(uint32_t persons);
  PersonReads single_;  // of a caller that writes records one by one
  // Hands Buffer to the file being written once it holds a block (nothing outside Export).
  void FlushBlock();
  static constexpr size_t kBlockBytes = size_t{1} << 20;
  thrGedcomBlocks* blocks_ = nullptr;  // the writer of the file's blocks while Export runs

  // A logical line: "@" doubled when asked, cut into physical lines and encoded. Lines are built
  // from parts in buffers kept for the whole export, as there are millions of them.
  void WriteView(int level, std::u16string_view text, bool doubling);
  void WriteParts(int level, std::initializer_list<std::u16string_view> parts, bool doubling = false);
  // Nearly every line is short, holds no line break and no "@" to double: in UTF-8 its parts are
  // encoded straight into Buffer, without being joined or looked at again. False, writing nothing,
  // for any other line.
  bool WritePlainLine(std::initializer_list<std::u16string_view> parts, bool doubling);
  void WriteLogicalLine(int level, std::u16string_view text, bool doubling);
  // "<opening><number>@", as in "1 FAMS @F12@".
  void WritePointer(int level, std::u16string_view opening, uint64_t number) {
    WriteParts(level, {opening, Digits(number).view(), u"@"});
  }
  void SplitView(int level, std::u16string_view text);
  // The bytes that text[0..i) takes in the chosen character set, for every i.
  std::vector<size_t> EncodedEnds(std::u16string_view text) const;
  void WritePhysicalLine(std::u16string_view prefix, std::u16string_view piece);
  // The same for a piece that ends its logical line or a line of it: without trailing blanks.
  void WriteLastPiece(std::u16string_view prefix, std::u16string_view piece);
  void AppendEncoded(std::u16string_view text);

  // The person's birth and death records as the record writes them.
  void ReadLifeRecords(uint32_t listPosition, uint32_t number, bool whole, PersonReads& reads);
  void ReadFacts(const PERSOON_REC& person, bool whole, std::vector<FEIT>& facts);

  // ---- Who is exported, and the relatives that count.
  // Whether a related person is written too: in the displayed list and publishable.
  bool IsExported(uint32_t person);
  // The relatives of one kind among the person's links that are exported, in the tree's order
  // for them.
  void ExportedRelatives(const std::vector<RELATIE_IDX>& personLinks, int16_t kind, uint16_t keepOrder,
                         std::vector<RELATIE_IDX>& links);
  // The lines of the families of which a person is the one known partner, by family, as the
  // person's note kept them (GedcomPersonWriter::AddOnePartnerFamilies): written by the FAM pass.
  std::unordered_map<uint32_t, std::vector<UnicodeString>> familyBlocks_;

  std::u16string line_;     // the line WriteParts builds
  std::u16string doubled_;  // the line with "@" doubled
  // The persons IsExported accepts, by number, asked for every relative of every person: every
  // person of the displayed list is decided at once, in the list's order, before the records are
  // written (or at the first question, for a caller that writes records one by one), so a relative
  // is looked up here alone, not in the tree's lists. Cleared, with the tables below, when an
  // export starts.
  NumberSet exported_;
  NumberSet reduced_;  // written as far as they may be shown: their links to exported persons count
  bool decided_ = false;
  void DecideExported();
  void ClearExported();
  // By position in the displayed list (all bits set for none), from each person's first entry in an
  // index sorted by person number, as the index's search finds it: the record numbers of the birth
  // and death records, and where the person's links begin in the tree's link index. Taken with the
  // decision above in one pass over each index beside the list's persons in number order. The list
  // is in name order, so a search or a hash look-up by person number reached into memory at random
  // for every person; by position the tables are read in order. Numbers, not the entries themselves:
  // a read of the tree during the export may merge an index's waiting entries, which moves them
  // (their positions in the index stay). Beside them the person at each position: a list that
  // changed since would give a person another's records, so the tree is asked then.
  std::vector<uint32_t> listedNumbers_;
  std::vector<uint32_t> births_;
  std::vector<uint32_t> deaths_;
  std::vector<uint32_t> firstLinks_;
  // `listed` holds (person number, list position) for every person of the list; it is sorted here.
  void IndexListed(std::vector<std::pair<uint32_t, uint32_t>>& listed);
  // Whether the tables above were taken with `person` at `listPosition`.
  bool TablesHold(uint32_t listPosition, uint32_t person) const;
  // Every link of the person at a list position, read from the tree's index once for all the kinds
  // of relatives and witness links the record asks for.
  void CollectPersonLinks(uint32_t listPosition, uint32_t person, std::vector<RELATIE_IDX>& links);
};
