// The readers that the structure handlers share: notes, source citations, text appends and change
// stamps.
#include <algorithm>

#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
#include "tree/Stamboom.h"
#include "tree/TreeTexts.h"

UnicodeString Gedcom::NoteText() {
  const uint32_t level = Current.Level;
  UnicodeString text = CurrentValue();
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttNOTE || Current.Type == ttTEXT) text += CurrentValue();
  }
  UngetLine();
  return text;
}

UnicodeString Gedcom::NoteOfCurrent() {
  if (!Current.HasPointer()) return NoteText();
  const Xreference& x = XrefOf(Current.Pointer);
  if (x.NoteId) return PoolText(Boom, orvfNotitie, x.NoteId);
  if (!x.Defined) return UnicodeString();
  return AtRecord(x, [this] { return NoteText(); });
}

uint32_t Gedcom::ReadNote(UnicodeString* stored) {
  TxtFile<char16_t>* pool = Pool(orvfNotitie);
  if (!Current.HasPointer()) return StoreFree(pool, NoteText(), stored);
  Xreference& x = XrefOf(Current.Pointer);
  if (x.NoteId || !x.Defined) return x.NoteId;
  x.NoteId = StoreFree(pool, NoteOfCurrent(), stored);
  return x.NoteId;
}

namespace {

void AddLine(UnicodeString& text, const UnicodeString& label, const UnicodeString& value) {
  if (value.IsEmpty()) return;
  if (!text.IsEmpty()) text += u"\r\n";
  text += label;
  text += value;
}

}  // namespace

UnicodeString Gedcom::SourceText() {
  return SourceFields(false, CurrentValue()).Trim();
}

UnicodeString Gedcom::RecordSourceText(const Xreference& x) {
  const UnicodeString text = AtRecord(x, [this] { return SourceText(); });
  // A record with nothing in it (an empty title, a date of change) is still the source its
  // citations name: its text is its title's label alone (stored texts end without a blank), and
  // the citations keep to it.
  return text.IsEmpty() ? UnicodeString(u"TITL:") : text;
}

// Each field of a source or citation stays a line of its own, labelled with its tag ("TITL: "), so
// that the export can give it back to that tag; the citation's fields (PAGE, QUAY, DATA, its
// notes) have labels of their own, as the export writes them under the citation, not the record.
UnicodeString Gedcom::SourceFields(bool citation, UnicodeString text) {
  const uint32_t level = Current.Level;
  TagType parent = ttNone;
  bool repositoryRecord = false;
  while (GetLine() && Current.Level > level) {
    const auto type = static_cast<TagType>(Current.Type);
    if (Current.Level == level + 1) {
      parent = type;
      repositoryRecord = type == ttREPO && Current.HasPointer();
      switch (type) {
        case ttABBR:
        case ttAUTH:
        case ttNAME:
        case ttPUBL:
        case ttREFN:
        case ttTITL: AddLine(text, UnicodeString(Current.TagText) + u": ", CurrentValue()); break;
        // A text that leads stays without a label, as the export writes such a text as TEXT.
        case ttTEXT:
          AddLine(text, citation ? u"DATA TEXT: " : text.IsEmpty() ? u"" : u"TEXT: ", CurrentValue());
          break;
        case ttPAGE: AddLine(text, u"PAGE: ", CurrentValue()); break;
        case ttQUAY: AddLine(text, u"QUAY: ", CurrentValue()); break;
        case ttNOTE: AddLine(text, citation ? u"SOUR NOTE: " : u"NOTE: ", NoteOfCurrent()); break;
        case ttREPO: AddLine(text, u"REPO: ", RepositoryText()); break;
        case ttOBJE: AddLine(text, UnicodeString(), MediaFields(citation ? u"SOUR OBJE " : u"OBJE ")); break;
        // Another program's link to the cited page, which belongs to the citation.
        case ttNone:
          if (citation && Current.TagText == u"_LINK") AddLine(text, u"_LINK: ", CurrentValue());
          break;
        default: break;
      }
    } else if (Current.Level == level + 2) {
      if (parent == ttDATA && type == ttDATE) AddLine(text, u"DATA DATE: ", CurrentValue());
      if (parent == ttDATA && type == ttTEXT) AddLine(text, u"DATA TEXT: ", CurrentValue());
      if (parent == ttREPO && type == ttCALN) AddLine(text, u"CALN: ", CurrentValue());
      // A note on the link to a REPO record is about the link; without a record it is the repository.
      if (parent == ttREPO && type == ttNOTE) {
        AddLine(text, repositoryRecord ? u"REPO NOTE: " : u"REPO: ", NoteOfCurrent());
      }
    }
  }
  UngetLine();
  return text;
}

// The repository a source names: the REPO record's name, address and notes, one line each. A REPO
// without a pointer holds its text in the NOTE below it, which SourceFields reads.
UnicodeString Gedcom::RepositoryText() {
  if (!Current.HasPointer()) return CurrentValue();
  const Xreference& x = XrefOf(Current.Pointer);
  if (!x.Defined) return UnicodeString();
  return AtRecord(x, [this] {
    const uint32_t level = Current.Level;
    UnicodeString text;
    while (GetLine() && Current.Level > level) {
      if (Current.Level != level + 1) continue;
      if (Current.Type == ttNAME || Current.Type == ttADDR) AddLine(text, UnicodeString(), CurrentValue());
      if (Current.Type == ttNOTE) AddLine(text, UnicodeString(), NoteOfCurrent());
    }
    UngetLine();
    return text;
  });
}

uint32_t Gedcom::ReadSource(UnicodeString* stored) {
  TxtFile<char16_t>* pool = Pool(orvfBronTekst);
  if (!Current.HasPointer()) return StoreFree(pool, SourceText(), stored);
  Xreference& x = XrefOf(Current.Pointer);
  UnicodeString record;
  if (x.SourceId) {
    record = PoolText(Boom, orvfBronTekst, x.SourceId);
  } else if (x.Defined) {
    record = RecordSourceText(x);
    x.SourceId = Store(pool, record);
  }
  // The record is shared; the page, quality, date and notes belong to this citation.
  const UnicodeString citation = SourceFields(true, UnicodeString());
  if (citation.IsEmpty()) return x.SourceId;
  AddLine(record, UnicodeString(), citation);
  return StoreFree(pool, record.Trim(), stored);
}

uint32_t Gedcom::Store(TxtFile<char16_t>* pool, const UnicodeString& text) {
  // Free texts are matched exactly: a note that differs from another in case only is a text of
  // its own. The value lists (names, places, occupations ...) follow their case setting.
  const bool free = pool == Pool(orvfNotitie) || pool == Pool(orvfBronTekst) || pool == Pool(orvfMateriaalTekst) ||
                    pool == Pool(orvfTitel);
  return free ? pool->WriteExact(text, true) : pool->WriteString(text, true);
}

uint32_t Gedcom::StoreFree(TxtFile<char16_t>* pool, const UnicodeString& text, UnicodeString* stored) {
  const uint32_t id = Store(pool, text);
  if (stored && id != 0 && text.view().find(u'\0') == std::u16string_view::npos) *stored = text;
  return id;
}

uint32_t Gedcom::AppendText(TxtFile<char16_t>* pool, uint32_t oldId, uint32_t addedId, const UnicodeString& prefix,
                            const UnicodeString& addedText) {
  const UnicodeString added = addedText.IsEmpty() ? TextOfNote(pool, addedId) : addedText;
  // With nothing before it, as nearly always, the text to store is the added one trimmed. When
  // trimming takes nothing, that is the text of `addedId` itself (up to a zero unit, as the pool
  // gives it), which the pool stored or found for it, the ids of these pools coming from Store:
  // storing it again would only answer that id.
  if (oldId == 0 && prefix.IsEmpty() && !added.IsEmpty() && added.Trim().Length() == added.Length()) return addedId;
  return AppendLabelled(pool, oldId, added, prefix);
}

uint32_t Gedcom::AppendLabelled(TxtFile<char16_t>* pool, uint32_t oldId, const UnicodeString& value,
                                const UnicodeString& label) {
  if (!gatherNotes_ || pool != NotesPool()) {
    UnicodeString text = oldId ? TextOfNote(pool, oldId) + u"\r\n" : UnicodeString();
    text += label + value;
    return Store(pool, text.Trim());
  }
  if (!IsDraftNote(oldId) || drafts_[oldId & ~kDraftNote].Settled) {
    drafts_.push_back({TextOfNote(pool, oldId).ToU16(), false, 0});
    oldId = kDraftNote | static_cast<uint32_t>(drafts_.size() - 1);
  }
  // As trimming the whole text would: the draft is trimmed already, so only the added end is.
  std::u16string& text = drafts_[oldId & ~kDraftNote].Text;
  const UnicodeString added = (label + value).TrimRight();
  if (text.empty()) {
    text = added.TrimLeft().ToU16();
  } else if (!added.IsEmpty()) {
    text += u"\r\n";
    text += added.view();
  }
  return oldId;
}

uint32_t Gedcom::SettleNote(uint32_t id) {
  if (!IsDraftNote(id)) return id;
  DraftNote& draft = drafts_[id & ~kDraftNote];
  if (!draft.Settled) {
    draft.Stored = draft.Text.empty() ? 0 : Store(NotesPool(), UnicodeString(draft.Text));
    draft.Settled = true;
    std::u16string().swap(draft.Text);
  }
  return draft.Stored;
}

UnicodeString Gedcom::TextOfNote(TxtFile<char16_t>* pool, uint32_t id) const {
  if (!IsDraftNote(id)) return pool->getText(id);
  const DraftNote& draft = drafts_[id & ~kDraftNote];
  return draft.Settled ? pool->getText(draft.Stored) : UnicodeString(draft.Text);
}

namespace {

uint32_t WithQualifier(uint32_t date, int qualifier) {
  return (date & ~(3u << 26)) | (static_cast<uint32_t>(qualifier) << 26);
}

bool IsExact(uint32_t date) { return PackedDate(date).QualifierField() == PackedDate::Exact; }

}  // namespace

void Gedcom::TakeEventDate(uint32_t& field, uint32_t& note, int event, bool laterEvent) {
  const bool own = Current.Type == tt_DATE;
  if (!own && field != 0) return;
  const uint32_t first = Current.Date1;
  const uint32_t second = Current.Date2;
  const bool keep = (Current.DateRemarks & kDateNotHeld) != 0 || (first != 0 && second != 0 && first != second) ||
                    SaysMoreThanItsDate(Current.Value, false);
  field = EventDateOf(first, second);
  if (!own) KeepDateText(note, event, keep, laterEvent);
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

void Gedcom::KeepDateText(uint32_t& note, int event, bool keep, bool laterEvent) {
  const bool dual = (Current.DateRemarks & kDateDualYear) != 0;
  if (!keep && !dual) return;  // nearly every date
  // Made up in place: a range in every few events makes this a line of hundreds of thousands.
  const UnicodeString value = CurrentValue();
  std::u16string line = u"Regel ";
  line += IntToStr(CurrentIndex + 1).view();
  line += u": datum ";
  line += value.view();
  if (dual) Log(UnicodeString(line + u": van het dubbele jaartal is het latere jaar genomen"), 0);
  // The later year of a dual year alone says less than the file: the date as written goes along.
  const std::u16string_view tag = GedcomTags::Text(static_cast<TagType>(event));
  std::u16string label(tag);
  label += tag.empty() ? u"DATE " : u" DATE ";
  if (laterEvent) {
    HoldNoteLine(note, (UnicodeString(label) + value).TrimRight().ToU16());
  } else {
    note = AppendLabelled(NotesPool(), note, value, UnicodeString(label));
  }
  if (keep) {
    Log(UnicodeString(line + u" is niet geheel als datum te bewaren; de datum zoals geschreven staat in de notitie"),
        1);
  }
}

UnicodeString Gedcom::RenderStructure() {
  const uint32_t level = Current.Level;
  UnicodeString text;
  do {
    if (!text.IsEmpty()) text += u"\r\n";
    text += UnicodeString(std::u16string(2 * (Current.Level - level), u' ')) + UnicodeString(Current.TagText);
    UnicodeString value = CurrentValue();
    if (Current.HasPointer()) {
      const Xreference& x = XrefOf(Current.Pointer);
      if (Current.Type == ttNOTE) {
        value = NoteOfCurrent();
      } else if (Current.Type == ttSOUR && x.SourceId) {
        value = PoolText(Boom, orvfBronTekst, x.SourceId);
      } else if (Current.Type == ttSOUR && x.Defined) {
        value = AtRecord(x, [this] { return SourceText(); });
      } else {
        value = UnicodeString(Current.Pointer);
      }
    }
    if (!value.IsEmpty()) text += u' ' + value;
  } while (GetLine() && Current.Level > level);
  UngetLine();
  return text;
}

void Gedcom::KeepPersonLines(UnicodeString& into, uint32_t top) {
  const UnicodeString lines = StructureLines(GedcomLabels::kPersonLine, top);
  into += (into.IsEmpty() ? UnicodeString() : UnicodeString(u"\r\n")) + lines;
}

UnicodeString Gedcom::StructureLines(std::u16string_view label, uint32_t top) {
  const uint32_t level = Current.Level;
  UnicodeString text;
  do {
    const uint32_t depth = Current.Level - level + top;
    UnicodeString value = CurrentValue();
    if (Current.HasPointer()) {
      Xreference& x = XrefOf(Current.Pointer);
      if (Current.Type == ttNOTE) {
        value = NoteOfCurrent();
      } else if (Current.Type == ttSOUR) {
        if (!x.SourceId && x.Defined) x.SourceId = Store(Pool(orvfBronTekst), RecordSourceText(x));
        value = x.SourceId ? PoolText(Boom, orvfBronTekst, x.SourceId) : UnicodeString(Current.Pointer);
      } else if (x.Defined && x.Number != 0 && (x.Kind == rkIndi || x.Kind == rkFam)) {
        // The file's cross-reference means nothing to the export, which numbers anew.
        value = GedcomLabels::TreePointer(x.Kind == rkFam, x.Number);
      } else {
        value = UnicodeString(Current.Pointer);
      }
    }
    const std::u16string_view all = value.view();
    const size_t firstEnd = std::min(all.find(u"\r\n"), all.size());
    UnicodeString line = UnicodeString(label) + IntToStr(depth) + u' ' + UnicodeString(Current.TagText);
    if (firstEnd != 0) line += u' ' + UnicodeString(all.substr(0, firstEnd));
    AddLine(text, UnicodeString(), line);
    for (size_t start = firstEnd + 2; start <= all.size() && firstEnd < all.size();) {
      const size_t end = std::min(all.find(u"\r\n", start), all.size());
      if (!text.IsEmpty()) text += u"\r\n";
      text += UnicodeString(label) + IntToStr(depth + 1) + u" CONT";
      if (end != start) text += u' ' + UnicodeString(all.substr(start, end - start));
      start = end + 2;
    }
  } while (GetLine() && Current.Level > level);
  UngetLine();
  return text;
}

bool Gedcom::KeepRepeatedEvent(uint32_t owner, bool family, uint32_t bit) {
  EventsRead& read = family ? familyEvents_ : personEvents_;
  if (read.Owner != owner) read = {owner, 0};
  if ((read.Bits & bit) == 0) {
    // An event without lines ("1 BIRT Y") holds nothing that a later one could repeat.
    if (Cursor < Lines.size() && Lines.LevelOf(Cursor) > Current.Level) read.Bits |= bit;
    return false;
  }
  const uint32_t line = CurrentIndex + 1;
  const UnicodeString tag(Current.TagText);
  // Kept as its lines, which the export writes back as a second event of its kind.
  if (family) {
    KeepFamilyLines();
  } else {
    KeepPersonLines(personLines_);
  }
  Log(u"Regel " + IntToStr(line) + u": " + tag + u" komt een tweede keer voor; het staat zoals geschreven in de notitie",
      1);
  return true;
}

void Gedcom::ReadChange(uint32_t& date, uint32_t& time) {
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttDATE || Current.Type == tt_DATE) ParseDate(Current.Value, date);
    if (Current.Type == ttTIME) time = objTime(CurrentValue()).GetValue();
  }
  UngetLine();
}

uint32_t Gedcom::AppendNoteOf(uint32_t noteId, const UnicodeString& prefix) {
  UnicodeString text;
  const uint32_t added = ReadNote(&text);
  return added ? AppendText(Pool(orvfNotitie), noteId, added, prefix, text) : noteId;
}

uint32_t Gedcom::AppendCitationNoteOf(uint32_t noteId, const UnicodeString& label) {
  const uint32_t source = ReadSource();
  return source ? AppendLabelled(NotesPool(), noteId, PoolText(Boom, orvfBronTekst, source), label) : noteId;
}

uint32_t Gedcom::AppendCitationOf(uint32_t sourceId) {
  UnicodeString text;
  const uint32_t added = ReadSource(&text);
  if (added == 0) return sourceId;
  // Each further citation starts a line of its own, labelled, so that the export writes each again.
  return AppendText(Pool(orvfBronTekst), sourceId, added, sourceId == 0 ? UnicodeString() : kFurtherCitation(), text);
}

void Gedcom::LinkAlias(TxtFile<char16_t>* pool, uint32_t mainId, const UnicodeString& alias) {
  if (mainId == 0) return;
  const uint32_t aliasId = Store(pool, alias);
  if (aliasId != 0 && aliasId != mainId) pool->SetLink(mainId, aliasId, true);
}

uint32_t Gedcom::RecordNumber(const Xreference& target, GedcomRecordKind kind) const {
  // The kind kept in the entry: the record line itself lies far off in the line list.
  return target.Defined && target.Kind == kind ? target.Number : 0;
}

void Gedcom::LogSkippedLine(uint32_t line, const UnicodeString& what) {
  Log(u"Regel " + IntToStr(line) + u": " + what + u" wordt overgeslagen", 1);
}
