// What the readers of every record kind read as text: notes, source citations, change stamps,
// written dates and structures kept as lines.
#include "gedcom/GedcomTextReader.h"

#include <algorithm>

#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomNoteStore.h"
#include "tree/Stamboom.h"
#include "tree/TreeTexts.h"

UnicodeString GedcomTextReader::NoteText() {
  const uint32_t level = c_.Current.Level;
  UnicodeString text = c_.CurrentValue();
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Type == ttNOTE || c_.Current.Type == ttTEXT) text += c_.CurrentValue();
  }
  c_.UngetLine();
  return text;
}

UnicodeString GedcomTextReader::NoteOfCurrent() {
  if (!c_.Current.HasPointer()) return NoteText();
  const Xreference& x = c_.XrefOf(c_.Current.Pointer);
  if (x.NoteId) return PoolText(c_.Tree, orvfNotitie, x.NoteId);
  if (!x.Defined) return UnicodeString();
  return c_.AtRecord(x, [this] { return NoteText(); });
}

uint32_t GedcomTextReader::ReadNote(UnicodeString* stored) {
  TxtFile<char16_t>* pool = c_.Pool(orvfNotitie);
  if (!c_.Current.HasPointer()) return store_.StoreFree(pool, NoteText(), stored);
  Xreference& x = c_.XrefOf(c_.Current.Pointer);
  if (x.NoteId || !x.Defined) return x.NoteId;
  x.NoteId = store_.StoreFree(pool, NoteOfCurrent(), stored);
  return x.NoteId;
}

namespace {

void AddLine(UnicodeString& text, const UnicodeString& label, const UnicodeString& value) {
  if (value.IsEmpty()) return;
  if (!text.IsEmpty()) text += u"\r\n";
  text += label;
  text += value;
}

// Whether one of the lines of `text` is `line` (blanks around them aside).
bool HasLine(const UnicodeString& text, const UnicodeString& line) {
  const std::u16string_view all = text.view();
  const UnicodeString wanted = line.Trim();
  for (size_t start = 0; start <= all.size();) {
    const size_t end = std::min(all.find(u"\r\n", start), all.size());
    if (UnicodeString(all.substr(start, end - start)).Trim() == wanted) return true;
    start = end + 2;
  }
  return false;
}

// Whether the source read so far is only a title that repeats the first line of its text, as
// the export writes for a source without a title of its own: the text alone is the source.
bool IsTitleOfText(const UnicodeString& sofar, const UnicodeString& value) {
  const std::u16string_view label = u"TITL: ";
  const std::u16string_view read = sofar.view();
  if (!read.starts_with(label) || read.find(u"\r\n") != std::u16string_view::npos) return false;
  const std::u16string_view all = value.view();
  const UnicodeString first(all.substr(0, std::min(all.find(u"\r\n"), all.size())));
  return !first.Trim().IsEmpty() && UnicodeString(read.substr(label.size())).Trim() == first.Trim();
}

}  // namespace

UnicodeString GedcomTextReader::RecordSource(Xreference& x) {
  if (!x.SourceId && x.Defined) x.SourceId = store_.Store(c_.Pool(orvfBronTekst), RecordSourceText(x));
  return x.SourceId ? PoolText(c_.Tree, orvfBronTekst, x.SourceId) : UnicodeString();
}

UnicodeString GedcomTextReader::SourceText() {
  return SourceFields(false, c_.CurrentValue()).Trim();
}

UnicodeString GedcomTextReader::RecordSourceText(const Xreference& x) {
  const UnicodeString text = c_.AtRecord(x, [this] { return SourceText(); });
  // A record with nothing in it (an empty title, a date of change) is still the source its
  // citations name: its text is its title's label alone (stored texts end without a blank), and
  // the citations keep to it.
  return text.IsEmpty() ? UnicodeString(kEmptySourceText) : text;
}

// Each field of a source or citation stays a line of its own, labelled with its tag ("TITL: "), so
// that the export can give it back to that tag; the citation's fields (PAGE, QUAY, DATA, its
// notes) have labels of their own, as the export writes them under the citation, not the record.
UnicodeString GedcomTextReader::SourceFields(bool citation, UnicodeString text) {
  const uint32_t level = c_.Current.Level;
  TagType parent = ttNone;
  bool repositoryRecord = false;
  while (c_.GetLine() && c_.Current.Level > level) {
    const auto type = static_cast<TagType>(c_.Current.Type);
    if (c_.Current.Level == level + 1) {
      parent = type;
      repositoryRecord = type == ttREPO && c_.Current.HasPointer();
      switch (type) {
        case ttABBR:
        case ttAUTH:
        case ttNAME:
        case ttPUBL:
        case ttREFN:
        case ttTITL: AddLine(text, UnicodeString(c_.Current.TagText) + u": ", c_.CurrentValue()); break;
        // A text that leads stays without a label, as the export writes such a text as TEXT.
        case ttTEXT:
          if (!citation && IsTitleOfText(text, c_.CurrentValue())) text = UnicodeString();
          AddLine(text, citation ? u"DATA TEXT: " : text.IsEmpty() ? u"" : u"TEXT: ", c_.CurrentValue());
          break;
        case ttPAGE: AddLine(text, u"PAGE: ", c_.CurrentValue()); break;
        case ttQUAY: AddLine(text, u"QUAY: ", c_.CurrentValue()); break;
        case ttNOTE: AddLine(text, citation ? u"SOUR NOTE: " : u"NOTE: ", NoteOfCurrent()); break;
        case ttREPO: AddLine(text, u"REPO: ", RepositoryText()); break;
        case ttOBJE: AddLine(text, UnicodeString(), MediaFields(citation ? u"SOUR OBJE " : u"OBJE ")); break;
        // Another program's link to the cited page, which belongs to the citation.
        case ttNone:
          if (citation && c_.Current.TagText == GedcomTags::kLinkTag) {
            AddLine(text, UnicodeString(GedcomTags::kLinkTag) + u": ", c_.CurrentValue());
          }
          break;
        default: break;
      }
    } else if (c_.Current.Level == level + 2) {
      if (parent == ttDATA && type == ttDATE) AddLine(text, u"DATA DATE: ", c_.CurrentValue());
      if (parent == ttDATA && type == ttTEXT) AddLine(text, u"DATA TEXT: ", c_.CurrentValue());
      if (parent == ttREPO && type == ttCALN) AddLine(text, u"CALN: ", c_.CurrentValue());
      // A note on the link to a REPO record is about the link; without a record it is the repository.
      if (parent == ttREPO && type == ttNOTE) {
        AddLine(text, repositoryRecord ? u"REPO NOTE: " : u"REPO: ", NoteOfCurrent());
      }
    }
  }
  c_.UngetLine();
  return text;
}

// The repository a source names: the REPO record's name, address and notes, one line each. A REPO
// without a pointer holds its text in the NOTE below it, which SourceFields reads.
UnicodeString GedcomTextReader::RepositoryText() {
  if (!c_.Current.HasPointer()) return c_.CurrentValue();
  const Xreference& x = c_.XrefOf(c_.Current.Pointer);
  if (!x.Defined) return UnicodeString();
  return c_.AtRecord(x, [this] {
    const uint32_t level = c_.Current.Level;
    UnicodeString text;
    while (c_.GetLine() && c_.Current.Level > level) {
      switch (c_.Current.Type) {
        case ttNAME:
        case ttADDR:
        case ttPHON:
        case ttEMAIL:
        case ttFAX:
        case ttWWW: AddLine(text, UnicodeString(), c_.CurrentValue()); break;
        case ttNOTE: AddLine(text, UnicodeString(), NoteOfCurrent()); break;
        // The parts of the address, but those its own lines gave already.
        case ttADR1:
        case ttADR2:
        case ttADR3:
        case ttCITY:
        case ttSTAE:
        case ttPOST:
        case ttCTRY:
          if (!HasLine(text, c_.CurrentValue())) AddLine(text, UnicodeString(), c_.CurrentValue());
          break;
        default: c_.NotKeptLine(); break;
      }
    }
    c_.UngetLine();
    return text;
  });
}

uint32_t GedcomTextReader::ReadSource(UnicodeString* stored) {
  TxtFile<char16_t>* pool = c_.Pool(orvfBronTekst);
  if (!c_.Current.HasPointer()) return store_.StoreFree(pool, SourceText(), stored);
  Xreference& x = c_.XrefOf(c_.Current.Pointer);
  UnicodeString record = RecordSource(x);
  // The record is shared; the page, quality, date and notes belong to this citation.
  const UnicodeString citation = SourceFields(true, UnicodeString());
  if (citation.IsEmpty()) return x.SourceId;
  AddLine(record, UnicodeString(), citation);
  return store_.StoreFree(pool, record.Trim(), stored);
}

namespace {

uint32_t WithQualifier(uint32_t date, int qualifier) {
  return (date & ~(3u << 26)) | (static_cast<uint32_t>(qualifier) << 26);
}

bool IsExact(uint32_t date) { return PackedDate(date).QualifierField() == PackedDate::Exact; }

}  // namespace

void GedcomTextReader::TakeEventDate(uint32_t& field, uint32_t& note, int event, bool laterEvent) {
  const bool own = c_.Current.Type == tt_DATE;
  if (!own && field != 0) return;
  const uint32_t first = c_.Current.Date1;
  const uint32_t second = c_.Current.Date2;
  const bool keep = (c_.Current.DateRemarks & Gedcom::kDateNotHeld) != 0 || (first != 0 && second != 0 && first != second) ||
                    Gedcom::SaysMoreThanItsDate(c_.Current.Value, false);
  field = Gedcom::EventDateOf(first, second);
  if (!own) KeepDateText(note, event, keep, field, field, laterEvent);
}

uint32_t Gedcom::EventDateOf(uint32_t first, uint32_t second) {
  if (first != 0 && second != 0 && first != second) return IsExact(first) ? WithQualifier(first, PackedDate::After) : first;
  if (first == 0 && second != 0) return IsExact(second) ? WithQualifier(second, PackedDate::Before) : second;
  return first;
}

bool Gedcom::SaysMoreThanItsDate(std::u16string_view text, bool period) {
  const auto is = [](std::u16string_view word, std::u16string_view upper) {
    if (word.size() != upper.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      const char16_t c = word[i] >= u'a' && word[i] <= u'z' ? static_cast<char16_t>(word[i] - 32) : word[i];
      if (c != upper[i]) return false;
    }
    return true;
  };
  // Nearly every date is digits, a month and a qualifier that the tree holds: looked at word by word.
  for (size_t start = 0; start < text.size();) {
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) ++start;
    size_t end = start;
    while (end < text.size() && text[end] != u' ' && text[end] != u'\t') ++end;
    const std::u16string_view word = text.substr(start, end - start);
    start = end;
    if (word.empty() || word[0] < u'@' || word[0] > u'z') continue;  // digits mostly
    if (word.starts_with(u"@#") || word.starts_with(u"(")) return true;
    if (is(word, u"BET") || is(word, u"AND") || is(word, u"CAL") || is(word, u"EST") || is(word, u"INT")) return true;
    if (!period && (is(word, u"FROM") || is(word, u"TO"))) return true;
  }
  return false;
}

namespace {

// What the tree holds of a date it could not keep as written, for the log: "na 1900", "van 1900 tot
// 1910", "geen datum".
UnicodeString StoredDateText(uint32_t from, uint32_t to) {
  if (from == 0 && to == 0) return u"geen datum";
  if (to == 0 || to == from) return PackedDate::Format(PackedDate(from));
  if (from == 0) return u"tot " + PackedDate::Format(PackedDate(to));
  return u"van " + PackedDate::Format(PackedDate(from)) + u" tot " + PackedDate::Format(PackedDate(to));
}

}  // namespace

void GedcomTextReader::KeepDateText(uint32_t& note, int event, bool keep, uint32_t storedFrom, uint32_t storedTo,
                                    bool laterEvent) {
  const bool dual = (c_.Current.DateRemarks & Gedcom::kDateDualYear) != 0;
  if (!keep && !dual) return;  // nearly every date
  // Made up in place: a range in every few events makes this a line of hundreds of thousands.
  const UnicodeString value = c_.CurrentValue();
  std::u16string line = u"Regel ";
  line += IntToStr(c_.CurrentIndex + 1).view();
  line += u": datum ";
  line += value.view();
  if (dual) c_.Log(UnicodeString(line + u": van het dubbele jaartal is het latere jaar genomen"), 0);
  // The later year of a dual year alone says less than the file: the date as written goes along.
  const std::u16string_view tag = GedcomTags::Text(static_cast<TagType>(event));
  std::u16string label(tag);
  label += tag.empty() ? u"DATE " : u" DATE ";
  if (laterEvent) {
    store_.HoldNoteLine(note, (UnicodeString(label) + value).TrimRight().ToU16());
  } else {
    note = store_.AppendLabelled(c_.NotesPool(), note, value, UnicodeString(label));
  }
  // Told for the first such date only: a file may hold a range in every few events.
  if (keep) {
    c_.LogOnce(u"Datums die niet geheel als datum te bewaren zijn (zoals geschreven in de notitie)",
               UnicodeString(line + u" is niet geheel als datum te bewaren; bewaard is ") + StoredDateText(storedFrom, storedTo) +
                   u", de datum zoals geschreven staat in de notitie",
               1);
  }
}

UnicodeString GedcomTextReader::RenderStructure() {
  const uint32_t level = c_.Current.Level;
  UnicodeString text;
  do {
    if (!text.IsEmpty()) text += u"\r\n";
    text += UnicodeString(std::u16string(2 * (c_.Current.Level - level), u' ')) + UnicodeString(c_.Current.TagText);
    UnicodeString value = c_.CurrentValue();
    if (c_.Current.HasPointer()) {
      const Xreference& x = c_.XrefOf(c_.Current.Pointer);
      if (c_.Current.Type == ttNOTE) {
        value = NoteOfCurrent();
      } else if (c_.Current.Type == ttSOUR && x.SourceId) {
        value = PoolText(c_.Tree, orvfBronTekst, x.SourceId);
      } else if (c_.Current.Type == ttSOUR && x.Defined) {
        value = c_.AtRecord(x, [this] { return SourceText(); });
      } else {
        value = UnicodeString(c_.Current.Pointer);
      }
    }
    if (!value.IsEmpty()) text += u' ' + value;
  } while (c_.GetLine() && c_.Current.Level > level);
  c_.UngetLine();
  return text;
}

void GedcomTextReader::KeepPersonLines(UnicodeString& into, uint32_t top) {
  const UnicodeString lines = StructureLines(GedcomLabels::kPersonLine, top);
  into += (into.IsEmpty() ? UnicodeString() : UnicodeString(u"\r\n")) + lines;
}

UnicodeString GedcomTextReader::StructureLines(std::u16string_view label, uint32_t top) {
  const uint32_t level = c_.Current.Level;
  UnicodeString text;
  do {
    const uint32_t depth = c_.Current.Level - level + top;
    UnicodeString value = c_.CurrentValue();
    if (c_.Current.HasPointer()) {
      Xreference& x = c_.XrefOf(c_.Current.Pointer);
      if (c_.Current.Type == ttNOTE) {
        value = NoteOfCurrent();
      } else if (c_.Current.Type == ttSOUR) {
        value = RecordSource(x);
        if (!x.SourceId) value = UnicodeString(c_.Current.Pointer);
      } else if (x.Defined && x.Number != 0 && (x.Kind == rkIndi || x.Kind == rkFam)) {
        // The file's cross-reference means nothing to the export, which numbers anew.
        value = GedcomLabels::TreePointer(x.Kind == rkFam, x.Number);
      } else {
        value = UnicodeString(c_.Current.Pointer);
      }
    }
    const std::u16string_view all = value.view();
    const size_t firstEnd = std::min(all.find(u"\r\n"), all.size());
    UnicodeString line = UnicodeString(label) + IntToStr(depth) + u' ' + UnicodeString(c_.Current.TagText);
    if (firstEnd != 0) line += u' ' + UnicodeString(all.substr(0, firstEnd));
    AddLine(text, UnicodeString(), line);
    for (size_t start = firstEnd + 2; start <= all.size() && firstEnd < all.size();) {
      const size_t end = std::min(all.find(u"\r\n", start), all.size());
      if (!text.IsEmpty()) text += u"\r\n";
      text += UnicodeString(label) + IntToStr(depth + 1) + u" CONT";
      if (end != start) text += u' ' + UnicodeString(all.substr(start, end - start));
      start = end + 2;
    }
  } while (c_.GetLine() && c_.Current.Level > level);
  c_.UngetLine();
  return text;
}

int GedcomTextReader::ParentTypeOfCurrent() const {
  if (c_.Current.Level == 0) return ttNone;
  for (uint32_t k = c_.CurrentIndex; k-- > 0;) {
    if (c_.Lines.LevelOf(k) < c_.Current.Level) return c_.Lines.TypeOf(k);
  }
  return ttNone;
}

bool GedcomTextReader::IsTimeOfDate() const { return c_.Current.Type == ttTIME && ParentTypeOfCurrent() == ttDATE; }

bool GedcomTextReader::IsIdentifier(uint32_t line) const {
  switch (c_.Lines.TypeOf(line)) {
    case ttRIN:
    case ttREFN:
    case ttRFN:
    case ttAFN: return true;
    case ttNone: {
      const std::u16string_view tag = c_.Lines[line].TagText;
      return tag == u"_UID" || tag == u"UID" || tag == u"_RIN";
    }
    default: return false;
  }
}

bool GedcomTextReader::HasDetails() const {
  const uint32_t level = c_.Current.Level;
  for (uint32_t k = c_.Cursor; k < c_.Lines.size() && c_.Lines.LevelOf(k) > level; ++k) {
    if (c_.Lines.LevelOf(k) == level + 1 && !IsIdentifier(k)) return true;
  }
  return false;
}

bool GedcomTextReader::KeepRepeatedEvent(uint32_t owner, bool family, uint32_t bit) {
  GedcomContext::EventsRead& read = family ? c_.FamilyEvents : c_.PersonEvents;
  if (read.Owner != owner) read = {owner, 0};
  if ((read.Bits & bit) == 0) {
    // An event without lines ("1 BIRT Y"), or with only the writer's numbers of it, holds nothing
    // that a later one could repeat.
    if (HasDetails()) read.Bits |= bit;
    return false;
  }
  const uint32_t line = c_.CurrentIndex + 1;
  const UnicodeString tag(c_.Current.TagText);
  // Kept as its lines, which the export writes back as a second event of its kind.
  if (family) {
    KeepFamilyLines();
  } else {
    KeepPersonLines(c_.PersonLines);
  }
  c_.Log(u"Regel " + IntToStr(line) + u": " + tag + u" komt een tweede keer voor; het staat zoals geschreven in de notitie",
      1);
  return true;
}

void GedcomTextReader::ReadChange(uint32_t& date, uint32_t& time, const std::function<void()>& entry) {
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Type == tt_NEW && c_.Current.Level == level + 1 && entry) {
      entry();  // the person's entry data, with a date of its own
      continue;
    }
    if (c_.Current.Type == ttDATE || c_.Current.Type == tt_DATE) Gedcom::ParseDate(c_.Current.Value, date);
    if (c_.Current.Type == ttTIME) time = objTime(c_.CurrentValue()).GetValue();
  }
  c_.UngetLine();
}

uint32_t GedcomTextReader::AppendNoteOf(uint32_t noteId, const UnicodeString& prefix) {
  UnicodeString text;
  const uint32_t added = ReadNote(&text);
  return added ? store_.AppendText(c_.Pool(orvfNotitie), noteId, added, prefix, text) : noteId;
}

uint32_t GedcomTextReader::AppendCitationNoteOf(uint32_t noteId, const UnicodeString& label) {
  const uint32_t line = c_.CurrentIndex;
  const uint32_t source = ReadSource();
  if (source == 0) return noteId;
  const UnicodeString text = PoolText(c_.Tree, orvfBronTekst, source);
  // A citation of a source that holds nothing, with nothing of its own, says nothing: in the note
  // it would stand as a bare label on every person that names it.
  if (text == kEmptySourceText) {
    LogCitationOfEmptySource(line);
    return noteId;
  }
  return store_.AppendLabelled(c_.NotesPool(), noteId, GedcomLabels::CitationForNote(text), label);
}

bool GedcomTextReader::SkipBareCitationOfEmptySource() {
  if (c_.Current.Type != ttSOUR || !c_.Current.HasPointer()) return false;
  const uint32_t line = c_.CurrentIndex;
  if (line + 1 < c_.Lines.size() && c_.Lines.LevelOf(line + 1) > c_.Current.Level) return false;
  Xreference& x = c_.XrefOf(c_.Current.Pointer);
  if (!x.Defined) return false;
  // The record is read once: stored when it holds something, as the citation's lines will name it,
  // and left unstored when empty, as nothing will.
  const UnicodeString text = x.SourceId ? PoolText(c_.Tree, orvfBronTekst, x.SourceId) : RecordSourceText(x);
  if (text != kEmptySourceText) {
    if (!x.SourceId) x.SourceId = store_.Store(c_.Pool(orvfBronTekst), text);
    return false;
  }
  LogCitationOfEmptySource(line);
  return true;
}

void GedcomTextReader::LogCitationOfEmptySource(uint32_t line) {
  const UnicodeString kind = c_.LinePath(line) + u" naar een lege bron niet overgenomen";
  c_.LogOnce(kind, u"Regel " + IntToStr(line + 1) + u": " + kind, 1);
}

uint32_t GedcomTextReader::AppendCitationOf(uint32_t sourceId) {
  UnicodeString text;
  const uint32_t added = ReadSource(&text);
  if (added == 0) return sourceId;
  // Each further citation starts a line of its own, labelled, so that the export writes each again.
  return store_.AppendText(c_.Pool(orvfBronTekst), sourceId, added, sourceId == 0 ? UnicodeString() : GedcomContext::kFurtherCitation(), text);
}

void GedcomTextReader::KeepLifeType(uint32_t& note, int event, const UnicodeString& type) {
  const UnicodeString value = type.Trim();
  if (value.IsEmpty()) return;
  const UnicodeString label = GedcomLabels::LifeTypeLabel(GedcomTags::Text(static_cast<TagType>(event)));
  // After the note's own text, where a note read back from the export has it already.
  store_.HoldNoteLine(note, std::u16string((label + value).view()));
}

bool GedcomTextReader::ReadCoordinates(std::u16string& latitude, std::u16string& longitude) {
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Type == ttLATI) latitude = c_.CurrentValue().Trim().view();
    if (c_.Current.Type == ttLONG) longitude = c_.CurrentValue().Trim().view();
  }
  c_.UngetLine();
  return !latitude.empty() || !longitude.empty();
}

std::u16string GedcomTextReader::ReadPlaceMap(std::u16string_view label) {
  std::u16string latitude;
  std::u16string longitude;
  if (!ReadCoordinates(latitude, longitude)) return std::u16string();
  return GedcomTags::PlaceMap::Line(label, latitude, longitude);
}

UnicodeString GedcomTextReader::MediaFields(std::u16string_view prefix) {
  auto read = [this, prefix] {
    // FILE first, as the writer opens an object with it; FORM and TITL stand under FILE in GEDCOM
    // 5.5.1, beside it in 5.5. Another program's transcription of the object (_TEXT) comes last.
    UnicodeString lines[4];
    const uint32_t level = c_.Current.Level;
    while (c_.GetLine() && c_.Current.Level > level) {
      const bool transcription = c_.Current.Type == ttNone && c_.Current.TagText == GedcomTags::kTranscriptionTag;
      const int field = c_.Current.Type == ttFILE   ? 0
                        : c_.Current.Type == ttFORM ? 1
                        : c_.Current.Type == ttTITL ? 2
                        : transcription          ? 3
                                                 : -1;
      const UnicodeString value = c_.CurrentValue().Trim();
      if (field < 0 || c_.Current.Level > level + 2 || value.IsEmpty()) continue;
      UnicodeString& to = lines[field];
      if (!to.IsEmpty()) to += u"\r\n";
      to += GedcomLabels::MediaLabel(prefix, c_.Current.TagText) + value;
    }
    c_.UngetLine();
    UnicodeString text;
    for (const UnicodeString& part : lines) {
      if (part.IsEmpty()) continue;
      if (!text.IsEmpty()) text += u"\r\n";
      text += part;
    }
    return text;
  };
  if (!c_.Current.HasPointer()) return read();
  const Xreference& target = c_.XrefOf(c_.Current.Pointer);
  if (!target.Defined || target.Kind != rkObje) return UnicodeString();
  return c_.AtRecord(target, read);
}

void GedcomTextReader::KeepFamilyLines() { JoinLines(c_.FamilyLines, StructureLines(GedcomLabels::kFamilyLine)); }

void GedcomTextReader::JoinLines(UnicodeString& text, const UnicodeString& lines) {
  if (lines.IsEmpty()) return;
  if (!text.IsEmpty()) text += u"\r\n";
  text += lines;
}
