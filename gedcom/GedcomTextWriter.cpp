// Texts, source citations, note references and places as the INDI and FAM records write them, and
// the NOTE records.
#include <algorithm>
#include <string>

#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomTags.h"
#include "gedcom/GedcomTextWriter.h"
#include "tree/StamboomTeksten.h"
#include "tree/Stamboom.h"

using GedcomTags::kLine;
using GedcomTags::kPart;

using Digits = GedcomExport::Digits;

// Looks up tree texts by pool and id, filters them and writes them as GEDCOM lines through x_.
// Places and sources go through the per-pool cache in texts_, notes through a small ring of recent
// texts. Writing a reference also registers its target: NoteWanted fills x_.Notes and SourceRecord
// fills x_.Sources. WriteNotes therefore has to run after the records that refer to notes. A
// citation text may come back through WriteSourceCitation when it matches a stored source.
TxtFile<char16_t>* GedcomTextWriter::Pool(orvf pool) const { return x_.Tree->GetTextPool(pool); }

GedcomTextWriter::PoolText* GedcomTextWriter::CachedText(orvf pool, uint32_t id) {
  const TxtFile<char16_t>* texts = Pool(pool);
  if (id == 0 || texts == nullptr) return nullptr;
  const auto slot = static_cast<size_t>(pool);
  // The outer vector grows to the highest pool asked for, which can move the tables, so an entry
  // from an earlier call must not be used after this.
  if (slot >= texts_.size()) texts_.resize(slot + 1);
  const auto [entry, added] = texts_[slot].try_emplace(id);
  // An empty result is kept too, so a text that filters to nothing is read from the pool only
  // once.
  if (added) entry->Filtered = Filtered(texts->getText(id));
  return entry;
}

const UnicodeString& GedcomTextWriter::FilteredText(orvf pool, uint32_t id) {
  // Gives the returned reference something lasting to refer to for id 0 or an absent pool.
  static const UnicodeString kNone;
  const PoolText* text = CachedText(pool, id);
  return text ? text->Filtered : kNone;
}

UnicodeString GedcomTextWriter::NoteText(uint32_t note) {
  const TxtFile<char16_t>* texts = x_.Tree && note != 0 ? Pool(orvfNotitie) : nullptr;
  if (texts == nullptr) return UnicodeString();
  // An unused slot has Number 0, which cannot match because note 0 has already been answered
  // above.
  for (const RecentNote& recent : recentNotes_) {
    if (recent.Number == note) return recent.Text;
  }
  RecentNote& slot = recentNotes_[nextRecentNote_];
  // The slots are replaced in the order they were filled, and a hit does not renew one: after
  // notes 5, 6, 7 and 8, note 9 takes the slot of 5 even if 5 was just asked for again.
  nextRecentNote_ = (nextRecentNote_ + 1) % recentNotes_.size();
  slot.Text = Filtered(texts->getText(note));
  slot.Number = note;
  return slot.Text;
}

// The caches are keyed by id alone, and the same id can stand for another text in the next export.
void GedcomTextWriter::Clear() {
  texts_.clear();
  recentNotes_ = {};
  nextRecentNote_ = 0;
}

void GedcomTextWriter::WriteAsTag(int level, TagType tag, uint32_t textNumber, orvf pool) {
  if (!x_.Settings.ExportNonStandardTags) return;
  PoolText* text = CachedText(pool, textNumber);
  if (!text) return;
  // The second spelling is looked up only when a line asks for it, and AliasRead is set even when
  // there is none, so the pool is not asked again.
  if (!text->AliasRead) {
    // The pool answers the text itself for an entry without a second spelling.
    const TxtFile<char16_t>* texts = Pool(pool);
    const UnicodeString alias = texts->GetLinkedText(textNumber);
    // Both sides are unfiltered: the filtered text can differ from the stored one without there
    // being a second spelling.
    if (alias != texts->getText(textNumber)) text->Alias = alias;
    text->AliasRead = true;
  }
  if (text->Alias.IsEmpty()) return;
  x_.WriteParts(level, {Digits(level).view(), u" ", GedcomTags::Text(tag), u" ", text->Alias.view()}, true);
}

void GedcomTextWriter::WriteSourceCitation(uint32_t source, int level) {
  if (!x_.Settings.ExportSource) return;
  // A copy: the cache that holds the text grows while the citations below are written.
  const UnicodeString text = FilteredText(orvfBronTekst, source);
  if (text.IsEmpty()) return;
  // Several citations of one event, as the reader joined them: each is a citation again.
  static const std::u16string further = u"\r\n" + std::u16string(Gedcom::kFurtherCitation());
  if (text.view().find(further) != std::u16string::npos) {
    const std::u16string_view all = text.view();
    // The last piece ends at the text's size, and stepping over a separator from there passes the
    // size and ends the loop. A separator at the very end leaves one empty piece, which
    // WriteCitationText drops.
    for (size_t start = 0; start <= all.size();) {
      const size_t end = std::min(all.find(further, start), all.size());
      WriteCitationText(level, UnicodeString(all.substr(start, end - start)));
      start = end + further.size();
    }
    return;
  }
  // The number is that of the shared record and not always `source`, so the citation's own fields
  // have to follow from its text.
  x_.WriteParts(level,
                {Digits(level).view(), kPart<ttSOUR, u" ", u" @S">, Digits(SourceRecord(source, text)).view(), u"@"});
  x_.sources_.WriteCitationFields(text, level);
}

uint32_t GedcomTextWriter::SourceRecord(uint32_t source, const UnicodeString& text) {
  // The new entry holds no usable number until the end of this method, where the record found is
  // stored under `source`.
  const auto [known, added] = x_.SourceRecords.try_emplace(source);
  if (!added) return *known;
  uint32_t record = source;
  std::u16string fields;  // the record's fields: what makes two texts one record
  size_t citationStart = std::u16string_view::npos;
  for (const GedcomSourceWriter::SourceField& field : GedcomSourceWriter::SourceFields(text)) {
    switch (field.Kind) {
      case GedcomSourceWriter::SourceField::CitationTag:
      case GedcomSourceWriter::SourceField::DataDate:
      case GedcomSourceWriter::SourceField::DataText:
      case GedcomSourceWriter::SourceField::CitationMedia:
        if (citationStart == std::u16string_view::npos) {
          // This offset is valid only because Value is a view into `text`; a field holding a copy
          // would break it.
          citationStart = static_cast<size_t>(field.Value.data() - text.view().data());
        }
        break;
      default:
        // The two control characters keep tags and values apart, so different fields cannot run
        // together into the same key.
        fields.append(field.Tag).append(1, u'\x1f').append(field.Value).append(1, u'\x1e');
        break;
    }
  }
  if (fields.empty()) {
    // Fields of a citation alone (a record that was not found): a record of its own, as before.
  } else if (citationStart != std::u16string_view::npos) {
    // Texts with equal record fields meet here: if texts 40 and 41 differ only in their page and
    // text 12 holds the record fields alone, both are cited as @S12@.
    const auto [number, first] = x_.SourceRecordNumbers.try_emplace(fields, source);
    if (first) {
      // The record's own text stands before the citation's fields.
      const std::u16string_view all = text.view();
      // With "TITL: A", a line break and "PAGE: 3", the first citation value starts at 15 and the
      // break before its line is at 7, so `own` is "TITL: A". Without a break nothing precedes the
      // citation and `own` stays empty.
      const size_t lineStart = all.rfind(u"\r\n", citationStart);
      const UnicodeString own(all.substr(0, lineStart == std::u16string_view::npos ? 0 : lineStart));
      const uint32_t id = own.IsEmpty() ? 0 : Pool(orvfBronTekst)->FindTextId(own);
      if (id != 0 && FilteredText(orvfBronTekst, id) == own) number->second = id;
    }
    record = number->second;
  } else {
    // A text of record fields only is the record of the citations that add fields to it.
    record = x_.SourceRecordNumbers.try_emplace(fields, source).first->second;
  }
  *x_.SourceRecords.find(source) = record;
  x_.Sources.try_emplace(record);
  return record;
}

void GedcomTextWriter::WriteCitationText(int level, const UnicodeString& text) {
  if (!x_.Settings.ExportSource || text.Trim().IsEmpty()) return;
  // A person's note shows a source's title without its tag; the stored text has it.
  const auto stored = [this](const UnicodeString& candidate) {
    // A found id counts only if its filtered text equals the candidate; otherwise the citation
    // would point to a source that exports as something else.
    const uint32_t id = Pool(orvfBronTekst)->FindTextId(candidate);
    return id != 0 && FilteredText(orvfBronTekst, id) == candidate ? id : 0u;
  };
  uint32_t source = stored(text);
  if (source == 0) source = stored(GedcomLabels::CitationFromNote(text));
  if (source != 0) {
    WriteSourceCitation(source, level);
  } else {
    x_.WriteParts(level, {Digits(level).view(), kPart<ttSOUR, u" ", u" ">, text.view()}, true);
  }
}

bool GedcomTextWriter::NoteWanted(uint32_t note) {
  // A note referred to before is known not to be empty.
  if (x_.Notes.contains(note)) return true;
  if (NoteText(note).IsEmpty()) return false;
  // The entry is made without a text, which tells WriteNotes to read it by number.
  x_.Notes.try_emplace(note);
  return true;
}

void GedcomTextWriter::WriteNoteReference(int level, uint32_t note) {
  if (NoteWanted(note)) {
    x_.WriteParts(level, {Digits(level).view(), kPart<ttNOTE, u" ", u" @N">, Digits(note).view(), u"@"});
  }
}

void GedcomTextWriter::WritePlace(uint32_t place) {
  const UnicodeString text = FilteredText(orvfPlaats, place);
  if (text.IsEmpty()) return;
  x_.WriteParts(2, {kLine<2, ttPLAC, u" ">, text.view()}, true);
  // This reads the cache again, so `text` must not be used from here on.
  WriteAsTag(3, tt_PLACAS, place, orvfPlaats);
}

void GedcomTextWriter::WritePlace(uint32_t place, uint32_t note, std::u16string_view mapLabel) {
  WritePlace(place);
  // An empty place wrote no PLAC line, and the MAP line would then hang under whatever line came
  // before.
  if (note == 0 || FilteredText(orvfPlaats, place).IsEmpty()) return;
  std::u16string latitude;
  std::u16string longitude;
  if (GedcomTags::PlaceMap::Find(NoteText(note).view(), mapLabel, latitude, longitude)) {
    WriteCoordinates(latitude, longitude);
  }
}

void GedcomTextWriter::WriteCoordinates(std::u16string_view latitude, std::u16string_view longitude) {
  x_.WriteLine(3, kLine<3, ttMAP>);
  if (!latitude.empty()) x_.WriteParts(4, {kLine<4, ttLATI, u" ">, latitude}, true);
  if (!longitude.empty()) x_.WriteParts(4, {kLine<4, ttLONG, u" ">, longitude}, true);
}

void GedcomTextWriter::WriteTextLine(int level, TagType tag, std::u16string_view value) {
  x_.WriteParts(level, {Digits(level).view(), u" ", GedcomTags::Text(tag), u" ", value}, true);
}

UnicodeString GedcomTextWriter::Filtered(const UnicodeString& text) {
  return x_.Tree ? x_.Tree->Teksten().ExpandPadVariabelen(text, x_.SecretTextMode, false) : text;
}

void GedcomTextWriter::WriteNotes() {
  for (const auto& [number, text] : GedcomExport::InNumberOrder(x_.Notes)) {
    x_.WriteParts(0, {u"0 @N", Digits(number).view(), kPart<ttNOTE, u"@ ">});
    // An entry that brought its own text is written with it; the others are looked up now.
    const UnicodeString note = text->IsEmpty() ? NoteText(number) : *text;
    x_.WriteParts(0, {kLine<1, ttCONC, u" ">, note.view()}, true);
    x_.StepProgress();
    x_.FlushBlock();
  }
  // The list is emptied so that another call does not write the same records twice.
  x_.Notes.clear();
}
