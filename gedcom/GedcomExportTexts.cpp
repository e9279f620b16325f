// Texts, source citations, note references and places as the INDI and FAM records write them.
#include "gedcom/GedcomExport.h"
#include "tree/Stamboom.h"

TxtFile<char16_t>* GedcomExport::Pool(orvf pool) const { return Tree->GetTextPool(pool); }

// The filtered text is made once per pool and id and then served from the cache. Null means id 0
// or a pool the tree does not have, so callers test the pointer first.
GedcomExport::PoolText* GedcomExport::CachedText(orvf pool, uint32_t id) {
  const TxtFile<char16_t>* texts = Pool(pool);
  if (id == 0 || texts == nullptr) return nullptr;
  // The pool fills the upper 32 bits of the key and the id the lower 32, so text 5 of one pool
  // never meets text 5 of another.
  const auto [entry, added] = texts_.try_emplace((static_cast<uint64_t>(pool) << 32) | id);
  if (added) entry->second.Filtered = Filtered(texts->getText(id));
  return &entry->second;
}

const UnicodeString& GedcomExport::FilteredText(orvf pool, uint32_t id) {
  // Static, because the function returns a reference and a missing text must still refer to a
  // living object.
  static const UnicodeString kNone;
  const PoolText* text = CachedText(pool, id);
  return text ? text->Filtered : kNone;
}

void GedcomExport::WriteAsTag(int level, const UnicodeString& tag, uint32_t textNumber, orvf pool) {
  if (!Settings.ExportNonStandardTags) return;
  PoolText* text = CachedText(pool, textNumber);
  if (!text) return;
  if (!text->AliasRead) {
    // The pool answers the text itself for an entry without a second spelling.
    const TxtFile<char16_t>* texts = Pool(pool);
    const UnicodeString alias = texts->getLinkedText(textNumber);
    if (alias != texts->getText(textNumber)) text->Alias = alias;
    // Set even when no alias was found, so the pool is asked only once for each text.
    text->AliasRead = true;
  }
  if (text->Alias.IsEmpty()) return;
  // With level 3 and tag _PLAC the line becomes "3 _PLACAS " and the alias.
  WriteLine(level, IntToStr(level) + u" " + tag + u"AS " + text->Alias, true);
}

void GedcomExport::WriteSourceCitation(uint32_t source) {
  if (!Settings.ExportSource || FilteredText(orvfBronTekst, source).IsEmpty()) return;
  Sources[source] = 0;
  WriteLine(2, u"2 SOUR @S" + IntToStr(source) + u"@");
}

void GedcomExport::WriteNoteReference(int level, uint32_t note) {
  const UnicodeString text = FilteredText(orvfNotitie, note);
  if (text.IsEmpty()) {
    // Without text no reference is written, so the number must not stay behind in the collection
    // from which WriteNotes makes its records.
    Notes.erase(note);
    return;
  }
  Notes[note] = text;
  WriteLine(level, IntToStr(level) + u" NOTE @N" + IntToStr(note) + u"@");
}

void GedcomExport::WritePlace(uint32_t place) {
  const UnicodeString text = FilteredText(orvfPlaats, place);
  if (text.IsEmpty()) return;
  WriteLine(2, u"2 PLAC " + text, true);
  WriteAsTag(3, u"_PLAC", place, orvfPlaats);
}

void GedcomExport::WriteTextLine(int level, const UnicodeString& tagAndBlank, const UnicodeString& value) {
  WriteLine(level, IntToStr(level) + u" " + tagAndBlank + value, true);
}
