#pragma once
// The writer of NOTE records and of the texts the other records share: a tree text as the export
// may show it, source citations, note references, places with their coordinates and second
// spellings, and lines of one tag and its value.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/NumberMap.h"
#include "gedcom/GedcomTags.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/TxtFile.h"
#include "tree/StamboomFiles.h"

class GedcomExport;

class GedcomTextWriter {
 public:
  explicit GedcomTextWriter(GedcomExport& exporter) : x_(exporter) {}
  GedcomTextWriter(const GedcomTextWriter&) = delete;
  GedcomTextWriter& operator=(const GedcomTextWriter&) = delete;

  // Forgets the texts read by an export before.
  void Clear();
  TxtFile<char16_t>* Pool(orvf pool) const;
  // A stored free text as the export writes it: protected text handled by SecretTextMode, path
  // placeholders expanded.
  UnicodeString Filtered(const UnicodeString& text);
  // A tree text as the export may show it (as Filtered); empty for id 0. The answer holds until
  // the next text is read: most are only asked whether they are empty, and a copy per question
  // costs a count on shared text.
  const UnicodeString& FilteredText(orvf pool, uint32_t id);
  // A note's text as the export writes it (as FilteredText), read from its pool at every question:
  // a note is mostly referred to once, and a cache would hold every note's text to the end. The
  // last few are kept, as a person's notes are asked for several times while the record is written.
  UnicodeString NoteText(uint32_t note);

  // "<level> SOUR @S<n>@", collecting the source, when sources are exported and its text is not empty.
  void WriteSourceCitation(uint32_t source, int level = 2);
  // The number of the SOUR record a cited source text goes to. The reader keeps a citation with
  // fields of its own (a page, a quality) as a text of its own, the record's fields first: such
  // texts share one record, that of the text of the record's fields alone when the tree has it.
  uint32_t SourceRecord(uint32_t source, const UnicodeString& text);
  // A citation kept as a part's text: the source with that text when the tree has one, else the
  // text as an inline SOUR.
  void WriteCitationText(int level, const UnicodeString& text);
  // Whether the note's text is not empty, collecting the note for the notes pass when so (its text
  // is read once here and once when its record is written).
  bool NoteWanted(uint32_t note);
  // "<level> NOTE @N<n>@", collecting the note, when its text is not empty.
  void WriteNoteReference(int level, uint32_t note);
  // "2 PLAC <place>" with its alias line, when the place text is not empty.
  void WritePlace(uint32_t place);
  // The place, with the coordinates that the line with `mapLabel` of `note` holds (GedcomTags::PlaceMap).
  void WritePlace(uint32_t place, uint32_t note, std::u16string_view mapLabel);
  // "3 MAP" with "4 LATI" and "4 LONG" for those not empty, under a "2 PLAC" line.
  void WriteCoordinates(std::u16string_view latitude, std::u16string_view longitude);
  // "<level> <tag> <value>".
  void WriteTextLine(int level, TagType tag, std::u16string_view value);
  // "<level> <tag> <alias>" when the pool's text has a second spelling; `tag` is one of the "AS" tags.
  void WriteAsTag(int level, TagType tag, uint32_t textNumber, orvf pool);
  // The NOTE records of the notes referred to, in the order of their numbers.
  void WriteNotes();

 private:
  GedcomExport& x_;
  // One text of a pool as the export reads it, read once per export: places, names and sources
  // recur on many lines. The tree cannot change while an export runs.
  struct PoolText {
    UnicodeString Filtered;
    UnicodeString Alias;  // the linked spelling when it differs from the text
    bool AliasRead = false;
  };
  // Null for id 0; the entry holds until the next text is read.
  PoolText* CachedText(orvf pool, uint32_t id);
  // By pool, then id. Each pool has a table of its own: the many notes, each read about once, then
  // do not spread out the names and places every record reads.
  std::vector<NumberMap<uint32_t, PoolText>> texts_;
  struct RecentNote {
    uint32_t Number = 0;
    UnicodeString Text;
  };
  std::array<RecentNote, 4> recentNotes_;
  size_t nextRecentNote_ = 0;
};
