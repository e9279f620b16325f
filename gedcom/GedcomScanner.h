#pragma once
// The line scanner of the check pass over one stretch of the text. A stretch starts at a line
// start, where the reading of the whole text would stand with the same state, so stretches can be
// read apart, by threads of their own. What depends on the stretches before (line numbers in
// messages, record numbers, cross-references, unknown tags seen before, the links of a family
// whose lines go on into the next stretch) is kept here as found and settled when the stretches
// are taken in in file order.
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "gedcom/Gedcom.h"

// The two characters that end a GEDCOM line, alone or together.
inline bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

// What the scanner found in its stretch, by line index of the stretch.
struct GedcomStretch {
  enum MessageKind : uint8_t { kStructure, kEmptyTag, kUnknownTag, kLevel };
  struct Message {
    MessageKind Kind = kStructure;
    uint32_t Line = 0;         // the index the line has or would have had
    std::u16string_view Tag;  // kUnknownTag: the tag or cross-reference
  };
  // HUSB, WIFE and CHIL lines counted together, as for the links of one family.
  struct Members {
    uint32_t Husbands = 0;
    uint32_t Wives = 0;
    uint32_t Children = 0;
    void Add(const Members& more) {
      Husbands += more.Husbands;
      Wives += more.Wives;
      Children += more.Children;
    }
    // The entries of the relation index that a family of these members needs.
    uint32_t Links() const;
  };
  static constexpr uint32_t kNone = UINT32_MAX;

  // A record line, with its cross-reference and that one's hash in the cross-reference table.
  struct Record {
    uint32_t Xref = 0;  // where the cross-reference starts in the text
    uint32_t Line = 0;
    uint32_t Hash = 0;
    uint8_t Length = 0;  // a cross-reference is a token: at most 254 characters
    int8_t Kind = 0;     // a GedcomRecordKind
  };
  static_assert(sizeof(Record) == 16);

  GedcomLines::Part Lines;
  std::vector<Record> Records;  // in order
  std::vector<Message> Messages;  // in order
  std::vector<uint32_t> Steps;    // the progress steps passed, as text positions
  uint32_t Head = kNone;          // the last HEAD line
  uint32_t Notes = 0;
  uint32_t Sources = 0;
  uint32_t Media = 0;
  // The members counted before the stretch's first FAM record (they belong to the family before
  // it), those of the families that start and end inside it, and those after its last FAM record.
  Members Leading;
  bool HasFamily = false;
  uint32_t InnerLinks = 0;
  Members Trailing;
  bool Trailer = false;  // a TRLR line ended the reading
  // Where the reading ended, with its flags.
  uint32_t Position = 0;
  bool AtEol = false;
  bool AtEof = false;
};

// Scans [from, to) of `text`, a stretch that starts at a line start (or where the reading of the
// text starts, with the flags as the reader has them there). Tags and pointers are upper-cased and
// values unescaped in place, as the check pass does. `logging` says whether messages are wanted.
class GedcomScanner {
 public:
  GedcomScanner(char16_t* text, uint32_t from, uint32_t to, bool atEol, bool atEof, bool logging, GedcomStretch& out);

  // Reads lines until the stretch ends, a trailer is read or `control` says stop. The control
  // has Stopped() (asked before each line), Turn() (once per line read) and Step(position) (for
  // each progress step of kProgressStep characters passed).
  template <class Control>
  void Run(Control& control) {
    while (!AtEof && !control.Stopped()) {
      control.Turn();
      ReadOneLine();
      if (Position / kProgressStep != reported_ / kProgressStep) {
        reported_ = Position;
        control.Step(Position);
      }
    }
    out_.Trailing = members_;
    out_.Position = Position;
    out_.AtEol = AtEol;
    out_.AtEof = AtEof;
  }

  static constexpr uint32_t kProgressStep = 65536;

 private:
  void ReadOneLine();
  char16_t NextChar();
  // Position to `to`, further on, with AtEol and AtEof as NextChar leaves them.
  void MoveTo(uint32_t to);
  void SkipBlanks();
  void SkipToEndOfLine();
  void NextLine();
  // The level of a line: -1 without digits, kBadLevel with more than two.
  int ReadLevel();
  // Whether a line of `level` may follow the last line kept; one that may not is skipped with the
  // lines below it.
  bool LevelFits(int level);
  std::u16string_view ReadToken(bool inPlace);
  bool ReadLine(GedcomLine& line);
  bool ParseTag(GedcomLine& line);
  bool ParseRecord(GedcomLine& line);
  bool ParseValue(GedcomLine& line);
  void ReportUnknown(const GedcomLine& line);
  void ReportUnknown(const GedcomLine& line, std::u16string_view tag);
  void CountRecordKind(const GedcomLine& line);
  uint32_t LineIndex() const { return static_cast<uint32_t>(out_.Lines.size()); }

  char16_t* Text;
  uint32_t Position;
  uint32_t Length;  // the end of the stretch
  bool AtEol;
  bool AtEof;
  bool logging_;
  GedcomStretch& out_;
  GedcomStretch::Members members_;
  std::set<std::u16string_view> unknownTags_;  // reported in this stretch
  uint32_t reported_;
  // The level of the last line kept (-1 before the first: every stretch starts at a level-0 line).
  int lastLevel_ = -1;
  bool skipping_ = false;  // passing the lines below a line whose level did not fit
  bool inHeader_ = false;  // the lines of the HEAD record
  bool skipped_ = false;   // the line read last was passed for its level
  static constexpr int kBadLevel = 100;
  char16_t wordBuffer_[256]{};  // the record word after a cross-reference, upper-cased apart
};
