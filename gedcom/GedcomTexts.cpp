// The readers that the structure handlers share: notes, source citations, text appends and change
// stamps.
#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
#include "tree/Stamboom.h"
#include "tree/TreeTexts.h"

// Collects the text of notes and citations from the lines below Current and stores it in the text
// pools, answering ids. The loops take lines while their level is deeper, then step back with
// UngetLine so the caller meets the line that ended the structure. A pointer is followed by
// AtRecord, which jumps to the record and returns the cursor. ReadNote and ReadSource keep the id
// in the Xreference, so later pointers reuse the stored record.
template <class F>
auto Gedcom::AtRecord(const Xreference& x, F read) {
  // These are locals, so a read inside a read, such as a source record whose note is a pointer,
  // restores each position in turn.
  const uint32_t from = CurrentIndex;
  const uint32_t next = Cursor;
  // Callers check x.Defined first, as an undefined record has no line to go to.
  Cursor = x.Line;
  GetLine();
  auto result = read();
  Cursor = from;  // Current becomes the pointer line again
  GetLine();
  Cursor = next;
  return result;
}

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
  // NoteText does not follow a pointer on the record's own line, so records pointing to each other
  // cannot loop.
  return AtRecord(x, [this] { return NoteText(); });
}

uint32_t Gedcom::ReadNote() {
  TxtFile<char16_t>* pool = Pool(orvfNotitie);
  if (!Current.HasPointer()) return pool->WriteString(NoteText(), true);
  Xreference& x = XrefOf(Current.Pointer);
  // An undefined record answers 0 and stores nothing.
  if (x.NoteId || !x.Defined) return x.NoteId;
  x.NoteId = pool->WriteString(NoteOfCurrent(), true);
  return x.NoteId;
}

UnicodeString Gedcom::SourceText() {
  const uint32_t level = Current.Level;
  UnicodeString text = CurrentValue();
  if (!text.IsEmpty()) text += u' ';
  while (GetLine() && Current.Level > level) {
    switch (Current.Type) {
      case ttPAGE:
      case ttABBR:
      case ttAUTH:
      case ttNAME:
      case ttPUBL:
      case ttREFN:
      case ttTEXT:
      case ttTITL: text += CurrentValue() + u' '; break;
      // The cursor is back in this structure afterwards, so the loop goes on with the next line of
      // the source.
      case ttNOTE: text += NoteOfCurrent() + u' '; break;
      default: break;
    }
  }
  UngetLine();
  // Removes the last separator: the value "Register" with PAGE 12 gives "Register 12".
  return text.Trim();
}

uint32_t Gedcom::ReadSource() {
  TxtFile<char16_t>* pool = Pool(orvfBronTekst);
  if (!Current.HasPointer()) return pool->WriteString(SourceText(), true);
  Xreference& x = XrefOf(Current.Pointer);
  UnicodeString record;
  if (x.SourceId) {
    record = PoolText(Boom, orvfBronTekst, x.SourceId);
  } else if (x.Defined) {
    record = AtRecord(x, [this] { return SourceText(); });
    x.SourceId = pool->WriteString(record, true);
  }
  // The citation's own page and text: the record is shared, the page belongs to this citation.
  const uint32_t level = Current.Level;
  UnicodeString citation;
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttPAGE || Current.Type == ttTEXT) citation += CurrentValue() + u' ';
  }
  UngetLine();
  // Without page or text the shared record's id will do. Otherwise record "Register" and page 12
  // are stored as "Register 12", while x.SourceId keeps the record alone for the next citation.
  if (citation.IsEmpty()) return x.SourceId;
  return pool->WriteString((record + u' ' + citation).Trim(), true);
}

uint32_t Gedcom::AppendText(TxtFile<char16_t>* pool, uint32_t oldId, uint32_t addedId, const UnicodeString& prefix) {
  // The old entry is not changed: the caller has to take over the answered id, or the addition is
  // lost.
  UnicodeString text = oldId ? pool->getText(oldId) + u"\r\n" : UnicodeString();
  text += prefix + pool->getText(addedId);
  return pool->WriteString(text.Trim(), true);
}

uint32_t Gedcom::AppendLabelled(TxtFile<char16_t>* pool, uint32_t oldId, const UnicodeString& value,
                                const UnicodeString& label) {
  UnicodeString text = oldId ? pool->getText(oldId) + u"\r\n" : UnicodeString();
  text += label + value;
  return pool->WriteString(text.Trim(), true);
}

void Gedcom::ReadChange(uint32_t& date, uint32_t& time) {
  const uint32_t level = Current.Level;
  // TIME normally stands a level below DATE, and is met because the loop takes lines at any depth.
  // A stamp that is absent leaves the caller's value as it was.
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttDATE || Current.Type == tt_DATE) ParseDate(Current.Value, date);
    if (Current.Type == ttTIME) time = objTime(CurrentValue()).GetValue();
  }
  UngetLine();
}
