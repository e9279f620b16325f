#include "gedcom/GedcomScanner.h"

#include <algorithm>

#include "core/StringTool.h"

namespace {

constexpr uint32_t kMaxToken = 254;

bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }
// The index of the first blank or line end of `text`, or its size.
size_t TokenEnd(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] > u' ' || !(IsBlankChar(text[i]) || IsLineEnd(text[i])))) ++i;
  return i;
}

}  // namespace

uint32_t GedcomStretch::Members::Links() const {
  uint32_t links = 0;
  if (Husbands && Children) links += 2 * Children;
  if (Wives && Children) links += 2 * Children;
  if (Husbands && Wives) links += 2;
  return links;
}

GedcomScanner::GedcomScanner(char16_t* text, uint32_t from, uint32_t to, bool atEol, bool atEof, bool logging,
                             GedcomStretch& out)
    : Text(text),
      Position(from),
      Length(to),
      AtEol(atEol),
      AtEof(atEof),
      logging_(logging),
      out_(out),
      reported_(from) {}

void GedcomScanner::ReadOneLine() {
  GedcomLine line;
  skipped_ = false;
  if (ReadLine(line)) {
    out_.Lines.push_back(line);
  } else if (!AtEof) {
    if (logging_ && !skipped_) out_.Messages.push_back({GedcomStretch::kStructure, LineIndex(), {}});
    NextLine();
  }
}

char16_t GedcomScanner::NextChar() {
  const char16_t c = Text[Position++];
  if (Position < Length) {
    AtEol = IsLineEnd(Text[Position]);
  } else {
    AtEof = true;
  }
  return c;
}

// The scanners below move over a run of characters at once and leave Position, AtEol and AtEof as
// NextChar would after each of them (once at the end AtEol no longer counts). Where a scanner would
// test AtEol at its first character, the flag is tested instead of the character: at the start of
// the text the flag is false even before a line end.
void GedcomScanner::MoveTo(uint32_t to) {
  Position = to;
  if (to < Length) {
    AtEol = IsLineEnd(Text[to]);
  } else {
    AtEof = true;
  }
}

void GedcomScanner::SkipBlanks() {
  if (AtEof) return;
  uint32_t p = Position;
  while (p < Length && IsBlankChar(Text[p])) ++p;
  if (p != Position) MoveTo(p);
}

void GedcomScanner::SkipToEndOfLine() {
  if (AtEol || AtEof) return;
  uint32_t p = Position + 1;
  while (p < Length && !IsLineEnd(Text[p])) ++p;
  MoveTo(p);
}

void GedcomScanner::NextLine() {
  if (!AtEol) SkipToEndOfLine();
  if (AtEof) return;
  uint32_t p = Position;
  while (p < Length && (IsLineEnd(Text[p]) || Text[p] == 0)) ++p;
  if (p != Position) MoveTo(p);
}

int GedcomScanner::ReadLevel() {
  if (AtEof || AtEol) return -1;
  uint32_t p = Position;
  while (p < Length && Text[p] >= u'0' && Text[p] <= u'9') ++p;
  const uint32_t digits = p - Position;
  if (digits == 0) return -1;
  int level = kBadLevel;
  if (digits <= 2) {
    level = 0;
    for (uint32_t i = Position; i < p; ++i) level = level * 10 + (Text[i] - u'0');
  }
  MoveTo(p);
  return level;
}

bool GedcomScanner::LevelFits(int level) {
  if (level <= lastLevel_ + 1) {
    lastLevel_ = level;
    skipping_ = false;
    return true;
  }
  // The line stands below the last line kept; every line after it that does not fit either is
  // below it in turn and goes with it, unreported.
  if (!skipping_ && logging_) out_.Messages.push_back({GedcomStretch::kLevel, LineIndex(), {}});
  skipping_ = true;
  return false;
}

std::u16string_view GedcomScanner::ReadToken(bool inPlace) {
  char16_t* out = inPlace ? Text + Position : wordBuffer_;
  if (AtEof || AtEol) return {out, 0};
  const uint32_t start = Position;
  const auto limit = static_cast<uint32_t>(std::min<uint64_t>(Length, uint64_t(start) + kMaxToken));
  uint32_t p = start;
  for (; p < limit; ++p) {
    const char16_t c = Text[p];
    if (c <= u' ' && (IsBlankChar(c) || (p != start && IsLineEnd(c)))) break;
    out[p - start] = nsStringTool::AsciiUpper(c);
  }
  if (p != start) MoveTo(p);
  return {out, p - start};
}

bool GedcomScanner::ReadLine(GedcomLine& line) {
  SkipBlanks();
  while (!AtEof && AtEol) {  // a line of blanks and tabs keeps its place in the numbering
    out_.Lines.emplace_back();
    NextLine();
    SkipBlanks();
  }
  if (AtEof) return false;
  const int level = ReadLevel();
  if (level < 0) return false;
  if (!LevelFits(level)) {
    skipped_ = true;
    return false;
  }
  line.Level = static_cast<uint32_t>(level);
  if (!ParseTag(line) || !ParseValue(line)) return false;
  CountRecordKind(line);
  return true;
}

// Notes, sources and media as the log counts them: their records and the ones written in place,
// not the pointers to a record (a citation), nor the header's SOUR (the producing program).
void GedcomScanner::CountRecordKind(const GedcomLine& line) {
  if (line.Level == 0) inHeader_ = line.Type == ttHEAD;
  if (line.IsRecord) {
    out_.Notes += line.Type == rkNote;
    out_.Sources += line.Type == rkSour;
    out_.Media += line.Type == rkObje;
    return;
  }
  if (inHeader_ || line.HasPointer()) return;
  out_.Notes += line.Type == ttNOTE;
  out_.Sources += line.Type == ttSOUR;
  out_.Media += line.Type == ttOBJE;
}

bool GedcomScanner::ParseTag(GedcomLine& line) {
  line.Type = ttNone;
  SkipBlanks();
  line.TagText = ReadToken(true);
  if (!AtEol && !AtEof) NextChar();  // the separator
  const TagType tag = GedcomTags::Lookup(line.TagText);
  if (tag == ttNone) {
    if (!line.TagText.empty() && line.TagText[0] == u'@') return ParseRecord(line);
    ReportUnknown(line);
    return true;
  }
  switch (tag) {
    case ttTRLR:
      AtEof = true;
      out_.Trailer = true;
      break;
    case ttHEAD: out_.Head = LineIndex(); break;
    case ttHUSB: ++members_.Husbands; break;
    case ttWIFE: ++members_.Wives; break;
    case ttCHIL: ++members_.Children; break;
    default: break;
  }
  line.Type = tag;
  return true;
}

// The record's number and its cross-reference are given when the stretch is taken in.
bool GedcomScanner::ParseRecord(GedcomLine& line) {
  SkipBlanks();
  const uint32_t start = Position;
  const std::u16string_view word = ReadToken(false);
  const TagType kind = GedcomTags::Lookup(word);
  if (kind == ttNone) {
    // The record's tag is what is unknown, not its cross-reference; named as the file writes it.
    ReportUnknown(line, std::u16string_view(Text + start, word.size()));
    return true;
  }
  switch (kind) {
    case ttINDI: line.Type = rkIndi; break;
    case ttFAM:
      line.Type = rkFam;
      // Closes the count of the family before.
      if (out_.HasFamily) {
        out_.InnerLinks += members_.Links();
      } else {
        out_.Leading = members_;
        out_.HasFamily = true;
      }
      members_ = {};
      break;
    case ttNOTE: line.Type = rkNote; break;
    case ttSOUR: line.Type = rkSour; break;
    case ttOBJE: line.Type = rkObje; break;
    case ttSUBM: line.Type = rkSubm; break;
    case ttSUBN: line.Type = rkSubn; break;
    case ttREPO: line.Type = rkRepo; break;
    default: return false;
  }
  line.IsRecord = true;
  // The hash is made here, on the stretch's own thread: the records are taken in on one.
  const std::u16string_view xref = line.TagText;
  out_.Records.push_back({static_cast<uint32_t>(xref.data() - Text), LineIndex(), XrefTable::Hash(xref),
                          static_cast<uint8_t>(xref.size()), static_cast<int8_t>(line.Type)});
  return true;
}

void GedcomScanner::ReportUnknown(const GedcomLine& line) { ReportUnknown(line, line.TagText); }

void GedcomScanner::ReportUnknown(const GedcomLine& line, std::u16string_view tag) {
  if (!logging_) return;
  if (line.TagText.empty()) {
    out_.Messages.push_back({GedcomStretch::kEmptyTag, LineIndex(), {}});
    return;
  }
  // Only a tag's first time in the stretch; whether it is its first in the file is known later.
  if (!unknownTags_.insert(tag).second) return;
  out_.Messages.push_back({GedcomStretch::kUnknownTag, LineIndex(), tag});
}

bool GedcomScanner::ParseValue(GedcomLine& line) {
  // A continued value keeps its leading blanks (only the one delimiter after the tag is passed),
  // and is text even where it looks like a pointer.
  const bool continued = line.Type == ttCONC || line.Type == ttCONT;
  if (!continued) SkipBlanks();
  if (AtEol || AtEof) {
    NextLine();
    return true;
  }
  // A pointer is "@" + a name + "@"; "@@" starts an escaped at sign and "@#" a calendar escape.
  const std::u16string_view rest(Text + Position, Length - Position);
  if (!continued && rest.size() > 2 && rest[0] == u'@' && rest[1] != u'@' && rest[1] != u'#') {
    const size_t end = TokenEnd(rest);
    if (end >= 3 && end <= kMaxToken && rest[end - 1] == u'@') {
      line.Pointer = ReadToken(true);
      line.Value = std::u16string_view(Text + Position, 0);
      NextLine();
      return true;
    }
  }
  const uint32_t start = Position;
  SkipToEndOfLine();
  const size_t length = Gedcom::CollapseAt(Text + start, Position - start);
  line.Value = std::u16string_view(Text + start, length);
  if (line.Type == ttDATE) line.DateRemarks = Gedcom::ParseDateValue(line.Value, line.Date1, line.Date2);
  if (line.Type == tt_DATE) Gedcom::ParseDateRange(line.Value, line.Date1, line.Date2);
  NextLine();
  return true;
}
