#pragma once
// The reader of notes, sources and repositories, as records and as structures of other records,
// and of what other readers keep as text: structures as note lines, written dates, coordinates,
// objects as labelled lines. Every reader starts on Current.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/TxtFile.h"

class GedcomContext;
class GedcomNoteStore;
struct Xreference;

class GedcomTextReader {
 public:
  GedcomTextReader(GedcomContext& context, GedcomNoteStore& store) : c_(context), store_(store) {}
  GedcomTextReader(const GedcomTextReader&) = delete;
  GedcomTextReader& operator=(const GedcomTextReader&) = delete;

  // ---- Notes and sources; both start on Current, the NOTE or SOUR line. With `stored`, the text
  // of the answered id when the reader has it at hand (else left empty).
  uint32_t ReadNote(UnicodeString* stored = nullptr);
  uint32_t ReadSource(UnicodeString* stored = nullptr);
  // The note text of Current (ReadNote) appended to the note `noteId` after `prefix`.
  uint32_t AppendNoteOf(uint32_t noteId, const UnicodeString& prefix);
  // The text of the citation of Current (ReadSource) appended to the note `noteId` after `label`:
  // for a record that has no source of its own.
  uint32_t AppendCitationNoteOf(uint32_t noteId, const UnicodeString& label);
  // A citation at Current of a source record that holds nothing, with nothing below it, says
  // nothing: logged once per kind and passed over (true); false, with nothing read, otherwise.
  bool SkipBareCitationOfEmptySource();
  // The citation of Current (ReadSource) appended to the source text `sourceId`, after
  // kFurtherCitation when that text is not empty.
  uint32_t AppendCitationOf(uint32_t sourceId);
  // The DATE and TIME of a CHAN structure, as packed date and time.
  // `entry` reads a person's entry data (_NEW) written inside the CHAN structure.
  void ReadChange(uint32_t& date, uint32_t& time, const std::function<void()>& entry = nullptr);

  // ---- Dates as written.
  // The date of Current into a record that holds one date (`field`): a DATE line gives it only
  // while it is empty, a _DATE line always. A period is held as its start with "after" (still
  // true), TO alone as "before"; what the field cannot hold of the written date goes, after the
  // event's tag, to the note `note`, and is logged. With `laterEvent` the note is shared with an
  // event that the export writes first, with the note's text: see KeepDateText.
  void TakeEventDate(uint32_t& field, uint32_t& note, int event, bool laterEvent = false);
  // With `keep`, or for a dual year (which is logged), the written date into `note` after
  // "<event> DATE "; the log line of `keep` says what the record holds of it (`storedFrom`, and
  // `storedTo` for a record of two dates; both the same for one date). With `laterEvent` (a baptism, burial, church marriage or divorce) the line
  // goes to the note's end with the record's end, where reading the export puts it: the export
  // writes the whole note under the earlier event, so the note reads the same after a round trip.
  void KeepDateText(uint32_t& note, int event, bool keep, uint32_t storedFrom, uint32_t storedTo, bool laterEvent = false);
  // The TYPE `type` of a life event of tag `event`, a description the person has no field for,
  // held for the event's note (GedcomLabels::LifeTypeLabel).
  void KeepLifeType(uint32_t& note, int event, const UnicodeString& type);

  // ---- Structures as text.
  // Current and every line below it as text, a line each ("MARR", "  DATE 1850"), notes and
  // sources named by a pointer given by their text; the cursor ends after the structure.
  UnicodeString RenderStructure();
  // The same as lines that the export writes back as they stand, each labelled with `label` and
  // its level below the record ("FAM: 1 DIV Y"): for what a family holds that its relation record
  // has no field for. A value's further lines follow as CONT lines; a source named by a pointer is
  // given by its record's text, which the export finds again.
  // `top` is the level written for Current's own line.
  UnicodeString StructureLines(std::u16string_view label, uint32_t top = 1);
  // StructureLines for the person being read (GedcomLabels::kPersonLine), added to `into`.
  void KeepPersonLines(UnicodeString& into, uint32_t top = 1);
  // Current, a structure of the family being read, as such lines, kept for its relation's note.
  void KeepFamilyLines();
  // `lines` after `text`, on a line of their own; nothing when they are empty.
  static void JoinLines(UnicodeString& text, const UnicodeString& lines);
  // Whether Current is a further event of a kind (`bit`) that the record `owner` already had: it
  // is then kept whole as its lines of the person or family, which the export writes back, and
  // logged; the caller reads nothing of it. An event with details (HasDetails) counts as had from
  // then on.
  bool KeepRepeatedEvent(uint32_t owner, bool family, uint32_t bit);
  // The type of the line Current stands under (ttNone at level 0).
  int ParentTypeOfCurrent() const;
  // Whether Current is the TIME of a DATE line ("2 DATE 1 MAY 1900" / "3 TIME 10:30").
  bool IsTimeOfDate() const;
  // Whether Current has a sub-line other than the writer's own numbers of it (IsIdentifier).
  bool HasDetails() const;
  // Whether the line is a number a program gave a record or structure (RIN, REFN, _UID, ...).
  bool IsIdentifier(uint32_t line) const;
  // The OBJE structure of Current (or the record it points to) as labelled lines, FILE, FORM and
  // TITL each after `prefix` ("OBJE FILE: foto.jpg"): for a citation, an event or a family, which
  // have no material of their own. The cursor ends on the structure's last line.
  UnicodeString MediaFields(std::u16string_view prefix);
  // The LATI and LONG under the MAP line at Current; false when it has neither.
  bool ReadCoordinates(std::u16string& latitude, std::u16string& longitude);
  // The coordinates under the MAP line at Current as a note line with `label`; empty without any.
  std::u16string ReadPlaceMap(std::u16string_view label);

 private:
  // The stored text of a source record without any field: its title's label alone.
  static constexpr const char16_t* kEmptySourceText = u"TITL:";
  UnicodeString NoteText();
  UnicodeString NoteOfCurrent();
  UnicodeString SourceText();
  // The text of the SOUR record of `x`; a record without any field is a title left empty.
  UnicodeString RecordSourceText(const Xreference& x);
  // The stored text of the SOUR record of `x`, stored at its first citation; empty for a record the
  // file lacks.
  UnicodeString RecordSource(Xreference& x);
  void LogCitationOfEmptySource(uint32_t line);
  // `text` with the fields of the current SOUR (or REPO) structure added, one labelled line each.
  UnicodeString SourceFields(bool citation, UnicodeString text);
  UnicodeString RepositoryText();

  GedcomContext& c_;
  GedcomNoteStore& store_;
};
