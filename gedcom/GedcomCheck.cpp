// The check pass: the text split into lines, records numbered and counted, handlers chosen, and the
// relation index grown once for every family link of the file.
#include <algorithm>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "gedcom/Gedcom.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/LargeMemory.h"
#include "tree/Stamboom.h"

namespace {

constexpr uint32_t kProgressStep = 65536;
// Pending events are handled this often: once per line would cost more than the reading itself.
constexpr uint32_t kLinesPerPump = 256;
constexpr uint32_t kMaxToken = 254;
// A little less than the average line of real files, so that the line list is allocated once.
constexpr uint32_t kCharactersPerLine = 16;
// Below the average record (some 250 characters in generated and real files), so that the
// cross-references are seldom rehashed, yet not so far below that the slots are mostly free.
constexpr uint32_t kCharactersPerRecord = 200;

bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }
bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }
// The index of the first blank or line end of `text`, or its size.
size_t TokenEnd(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] > u' ' || !(IsBlankChar(text[i]) || IsLineEnd(text[i])))) ++i;
  return i;
}

}  // namespace

char16_t Gedcom::NextChar() {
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
void Gedcom::MoveTo(uint32_t to) {
  Position = to;
  if (to < Length) {
    AtEol = IsLineEnd(Text[to]);
  } else {
    AtEof = true;
  }
}

void Gedcom::SkipBlanks() {
  if (AtEof) return;
  uint32_t p = Position;
  while (p < Length && IsBlankChar(Text[p])) ++p;
  if (p != Position) MoveTo(p);
}

void Gedcom::SkipToEndOfLine() {
  if (AtEol || AtEof) return;
  uint32_t p = Position + 1;
  while (p < Length && !IsLineEnd(Text[p])) ++p;
  MoveTo(p);
}

void Gedcom::NextLine() {
  if (!AtEol) SkipToEndOfLine();
  if (AtEof) return;
  uint32_t p = Position;
  while (p < Length && (IsLineEnd(Text[p]) || Text[p] == 0)) ++p;
  if (p != Position) MoveTo(p);
}

int Gedcom::ReadNumber() {
  if (AtEof || AtEol) return -1;
  int64_t value = 0;
  int digits = 0;
  uint32_t p = Position;
  while (p < Length && Text[p] >= u'0' && Text[p] <= u'9' && digits < 255) {
    value = value * 10 + (Text[p++] - u'0');
    if (value > INT32_MAX) {
      MoveTo(p);
      return -1;
    }
    ++digits;
  }
  if (p != Position) MoveTo(p);
  return digits ? static_cast<int>(value) : -1;
}

std::u16string_view Gedcom::ReadToken(bool inPlace) {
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

void Gedcom::CheckFile() {
  static const UnicodeString kTitle = u"GEDCOM-bestand controleren";
  Log(kTitle, 0);
  if (OnStatus) OnStatus(TranslateString(TheTranslate(), kTitle));
  if (OnProgress) OnProgress(Length + 1, Position);
  reportedProgress_ = Position;
  Lines.reserve(Length / kCharactersPerLine + 16);  // one allocation for most files
  Xrefs.reserve(Length / kCharactersPerRecord + 16);
  while (!AtEof && State != 2) {
    if (ProcessMessages && ++linesSincePump_ >= kLinesPerPump) {
      linesSincePump_ = 0;
      ProcessMessages();
    }
    GedcomLine line;
    if (ReadLine(line)) {
      Lines.push_back(line);
    } else if (!AtEof) {
      if (OnLog) {
        const UnicodeString message = u"GEDCOM-structuur onjuist op regel " + IntToStr(LineNumber());
        Diag::SendError(message);
        Log(message, 1);
      }
      NextLine();
    }
    // Whole lines seldom end on a multiple of the step: report each step that was passed.
    if (OnProgress && Position / kProgressStep != reportedProgress_ / kProgressStep) {
      reportedProgress_ = Position;
      OnProgress(Length + 1, Position);
    }
  }
  if (State == 2) return;
  CountLinks();
  IndexFile<RELATIE_IDX>& index = Boom->RelatieIdx;
  RelationPos = index.Count();
  if (LinkCount != 0 && !index.SetCount(RelationPos + LinkCount)) {
    Diag::SendError(u"Onvoldoende geheugen");
    Log(u"Onvoldoende geheugen", 1);
    throw Exception(u"Onvoldoende geheugen");
  }
  Log(kTitle + u" gereed", 0);
  Log(u"Personen: " + IntToStr(PersonCount), 0);
  Log(u"Families: " + IntToStr(FamilyCount), 0);
  Log(u"Notities: " + IntToStr(NoteCount), 0);
  Log(u"Bronnen: " + IntToStr(SourceCount), 0);
  Log(u"Materiaal: " + IntToStr(MediaCount), 0);
  Log(u"Koppelingen: " + IntToStr(LinkCount / 2), 0);
}

void GedcomLines::reserve(size_t count) {
  lines_.reserve(count);
  LargeMemory::AdviseHugePages(lines_.data(), lines_.capacity() * sizeof(Stored));
}

void GedcomLines::clear() {
  std::vector<Stored>().swap(lines_);
  std::vector<Dates>().swap(dates_);
  std::unordered_map<uint32_t, uint32_t>().swap(bigLevels_);
  std::unordered_map<uint32_t, FarValue>().swap(farValues_);
}

uint32_t GedcomLines::OffsetOf(std::u16string_view view) const {
  return view.data() ? static_cast<uint32_t>(view.data() - base_) : kAbsent;
}

std::u16string_view GedcomLines::View(uint32_t offset, uint32_t length) const {
  return offset == kAbsent ? std::u16string_view() : std::u16string_view(base_ + offset, length);
}

// A line keeps what ParseDateValue says of its date in two bits.
static_assert((Gedcom::kDateDualYear | Gedcom::kDateNotHeld) < 4);

void GedcomLines::push_back(const GedcomLine& line) {
  const auto index = static_cast<uint32_t>(lines_.size());
  Stored& stored = lines_.emplace_back();
  stored.TagOffset = OffsetOf(line.TagText);
  stored.TagLength = static_cast<uint8_t>(line.TagText.size());
  const std::u16string_view value = line.HasPointer() ? line.Pointer : line.Value;
  if (value.data()) {
    const uint32_t offset = OffsetOf(value);
    const uint64_t start = uint64_t(offset) - stored.TagOffset;  // wraps above the limit for no tag
    if (start < kFarValue && value.size() < UINT16_MAX) {
      stored.ValueStart = static_cast<uint16_t>(start);
      stored.ValueLength = static_cast<uint16_t>(value.size());
    } else {
      stored.ValueStart = kFarValue;
      farValues_[index] = {offset, static_cast<uint32_t>(value.size())};
    }
  }
  stored.HasPointer = line.HasPointer();
  stored.IsRecord = line.IsRecord;
  stored.Type = static_cast<uint32_t>(line.Type + kTypeBias);
  stored.Level = std::min(line.Level, kLevelEscape);
  if (line.Level >= kLevelEscape) bigLevels_[index] = line.Level;
  stored.DateRemarks = line.DateRemarks;
  if (line.IsRecord) {
    stored.Extra = line.Number;
  } else if (line.Date1 != 0 || line.Date2 != 0) {
    dates_.push_back({line.Date1, line.Date2});
    stored.Extra = static_cast<uint32_t>(dates_.size());
  }
}

GedcomLine GedcomLines::operator[](size_t index) const {
  const Stored& stored = lines_[index];
  GedcomLine line;
  line.Level = stored.Level != kLevelEscape ? stored.Level : LevelOf(index);
  line.Type = static_cast<int>(stored.Type) - kTypeBias;
  std::u16string_view value;
  if (stored.ValueStart == kFarValue) {
    const FarValue& far = farValues_.at(static_cast<uint32_t>(index));
    value = View(far.Offset, far.Length);
  } else if (stored.ValueStart != kNoValue) {
    value = View(stored.TagOffset + stored.ValueStart, stored.ValueLength);
  }
  if (stored.HasPointer) {
    line.Pointer = value;
    line.Value = std::u16string_view(value.data() + value.size(), 0);
  } else {
    line.Value = value;
  }
  line.TagText = View(stored.TagOffset, stored.TagLength);
  line.IsRecord = stored.IsRecord;
  line.DateRemarks = static_cast<uint8_t>(stored.DateRemarks);
  if (stored.IsRecord) {
    line.Number = stored.Extra;
  } else if (stored.Extra != 0) {
    const Dates& dates = dates_[stored.Extra - 1];
    line.Date1 = dates.Date1;
    line.Date2 = dates.Date2;
  }
  return line;
}

bool Gedcom::ReadLine(GedcomLine& line) {
  SkipBlanks();
  while (!AtEof && AtEol) {  // a line of blanks and tabs keeps its place in the numbering
    Lines.emplace_back();
    NextLine();
    SkipBlanks();
  }
  if (AtEof) return false;
  const int level = ReadNumber();
  if (level < 0) return false;
  line.Level = static_cast<uint32_t>(level);
  return ParseTag(line) && ParseValue(line);
}

bool Gedcom::ParseTag(GedcomLine& line) {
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
    case ttTRLR: AtEof = true; break;
    case ttHEAD: HeadIndex = static_cast<uint32_t>(Lines.size()); break;
    case ttHUSB: ++HusbandCount; break;
    case ttWIFE: ++WifeCount; break;
    case ttCHIL: ++ChildCount; break;
    case ttNOTE: ++NoteCount; break;
    case ttSOUR: ++SourceCount; break;
    case ttOBJE: ++MediaCount; break;
    default: break;
  }
  line.Type = tag;
  return true;
}

bool Gedcom::ParseRecord(GedcomLine& line) {
  Xreference entry;
  entry.Xref = line.TagText;
  entry.Line = static_cast<uint32_t>(Lines.size());
  entry.Defined = true;
  SkipBlanks();
  const std::u16string_view word = ReadToken(false);
  const TagType kind = GedcomTags::Lookup(word);
  if (kind == ttNone) {
    ReportUnknown(line);
    return true;
  }
  switch (kind) {
    case ttINDI:
      ++PersonCount;
      line.Type = rkIndi;
      IndiLines.push_back(entry.Line);
      entry.Number = NextPersonNo++;
      break;
    case ttFAM:
      ++FamilyCount;
      line.Type = rkFam;
      FamLines.push_back(entry.Line);
      CountLinks();  // closes the count of the previous family
      entry.Number = Boom->NewHuwelijkId();
      break;
    case ttNOTE: line.Type = rkNote; break;
    case ttSOUR: line.Type = rkSour; break;
    case ttOBJE: line.Type = rkObje; break;
    case ttSUBM: line.Type = rkSubm; break;
    case ttSUBN: line.Type = rkSubn; break;
    case ttREPO: line.Type = rkRepo; break;
    default: return false;
  }
  line.Number = entry.Number;
  line.IsRecord = true;
  auto [found, inserted] = Xrefs.try_emplace(entry.Xref);
  // Each record keeps the number it was given; pointers resolve to the later one.
  if (!inserted && found->Defined)
    Log(u"Dubbele verwijzing " + UnicodeString(entry.Xref) + u" op regel " + IntToStr(LineNumber()) +
            u": verwijzingen gaan naar dit laatste record",
        1);
  *found = entry;
  return true;
}

void Gedcom::ReportUnknown(const GedcomLine& line) {
  if (!OnLog) return;
  if (line.TagText.empty()) {
    Log(u"Regel " + IntToStr(LineNumber()) + u" is leeg", 1);
    return;
  }
  if (!UnknownTags.insert(UnicodeString(line.TagText)).second) return;
  Log(u"Onbekende tag " + UnicodeString(line.TagText) + u" op regel " + IntToStr(LineNumber()), 1);
}

bool Gedcom::ParseValue(GedcomLine& line) {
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
  const size_t length = CollapseAt(Text + start, Position - start);
  line.Value = std::u16string_view(Text + start, length);
  if (line.Type == ttDATE) line.DateRemarks = ParseDateValue(line.Value, line.Date1, line.Date2);
  if (line.Type == tt_DATE) ParseDateRange(line.Value, line.Date1, line.Date2);
  NextLine();
  return true;
}

void Gedcom::CountLinks() {
  if (HusbandCount && ChildCount) LinkCount += 2 * ChildCount;
  if (WifeCount && ChildCount) LinkCount += 2 * ChildCount;
  if (HusbandCount && WifeCount) LinkCount += 2;
  HusbandCount = WifeCount = ChildCount = 0;
}
