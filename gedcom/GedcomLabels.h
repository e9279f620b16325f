#pragma once
// The labelled lines that the reader writes into a fact's note for what the fact has no field for
// ("Plaats: Leiden", "OBJE FILE: foto.jpg"), and that the writer gives back to their tags. Both
// sides read the labels here, so that a line goes back to the tag it came from.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace GedcomLabels {

// The label of a line that a family holds and its relation record has no field for, kept in the
// relation's note with its level below the record: "FAM: 1 DIV Y".
inline constexpr std::u16string_view kFamilyLine = u"FAM: ";
// The relation keeps one banns field whatever the tag; banns read from MARB (not MARL) are named by
// this line, so that the export writes MARB again.
inline constexpr std::u16string_view kBannsAsMarb = u"FAM: 1 MARB";
// The same for a person, kept in the person's note: their further names, restriction and record
// numbers ("INDI: 1 NAME Ans /Smit/"). Lines of the first name come first, at level 2.
inline constexpr std::u16string_view kPersonLine = u"INDI: ";

// Map: the coordinates of the place line just before it (GedcomTags::PlaceMap::kFact).
// Contact: an address's mail or web address (EMAIL, WWW), under the event's own line.
enum class Field { None, Value, Type, Place, Map, Cause, Contact, Media };

// One line of a fact's note: the field its label names (None: a line of the note's own text), the
// tag it goes back to ("PLAC"; for media the tag under OBJE) and the value after the label.
struct Line {
  Field Kind = Field::None;
  UnicodeString Tag;
  UnicodeString Value;
  UnicodeString Text;  // the whole line, label and all
  bool Taken = false;  // the writer gave it to its tag
};

// The label of a line of media under `prefix` ("OBJE ", "SOUR OBJE "): "OBJE FILE: ".
UnicodeString MediaLabel(std::u16string_view prefix, std::u16string_view tag);

// The description of a life event (its TYPE, "Buitenechtelijk"), which the person has no field
// for, kept in the event's note after the event's tag: "BIRT TYPE: Buitenechtelijk".
UnicodeString LifeTypeLabel(std::u16string_view event);
// The kept description of the first of the events `events` ("BAPM CHR CHRA") in `note`; empty
// when there is none.
std::u16string_view KeptLifeType(std::u16string_view note, std::u16string_view events);
// Whether a line of a note is such a description of one of `events`.
bool IsKeptLifeType(std::u16string_view line, std::u16string_view events);

// The life events whose objects the person's birth or death note keeps: each labelled with the
// event ("BIRT OBJE FILE: foto.jpg"), as the birth note serves birth and baptism, the death note
// death and burial.
UnicodeString LifeMediaPrefix(std::u16string_view event);  // "BIRT OBJE "
bool IsLifeMediaOf(const Line& line, std::u16string_view event);

// The lines of a fact's note, each with its field; the objects of life events are media too.
std::vector<Line> FactLines(const UnicodeString& note);

// The note with its labelled lines first, in the order the writer writes their tags (value, type,
// place with its coordinates, cause, media), and its own text after them, so that a note read back
// from the writer's lines is the same text whatever order the file had.
UnicodeString InWriterOrder(const UnicodeString& note);

// The parts of a person's note that the reader keeps for structures the person has no field for:
// the notes and citations of the name, the person's own citations, and those of the FAMS and FAMC
// links. The person's own text comes first, then these in this order, each part in file order.
// FamilyLine: one line of a family with this person as its one partner (FamilyBlockLabel).
// ChildFamilyLine: one line of a family without partners with this person as its one child
// (ChildFamilyLabel). MediaLine: one line kept for an object of the person (MediaLineLabel).
enum class Part {
  Own,
  NameNote,
  NameSource,
  Source,
  FamsNote,
  FamsSource,
  FamcNote,
  FamcSource,
  FamilyLine,
  ChildFamilyLine,
  MediaLine
};

// Whether a part came from under a FAMS or FAMC link; from under a FAMS link.
bool IsLinkPart(Part part);
bool IsPartnerPart(Part part);

// The label that starts a part's text in the note ("Bron bij de naam: "); empty for Own.
UnicodeString PartLabel(Part part);
// A part of a FAMS or FAMC link names the relation id of the link's family, so that the writer
// gives it back under that family's line: "FAMS 12 NOTE: ". Without one (0), and for the other
// parts, the label of PartLabel(part).
UnicodeString PartLabel(Part part, uint32_t family);

// The label of the lines that a family with one known partner holds, kept in that partner's note
// with their level below the record: "FAMS 12: 1 MARR". A family with nothing else to keep has the
// line "FAMS 12: 0 FAM".
UnicodeString FamilyBlockLabel(uint32_t family);

// The same for a family without partners whose one child is this person: "FAMC 12: 0 FAM".
UnicodeString ChildFamilyLabel(uint32_t family);

// The label of a line that an object of the person holds and its material record has no field for
// (another program's transcription, _TEXT), kept in the person's note with the material's number
// and the level the export writes it at below the record: "OBJE 17: 2 _TEXT Geboren te Leiden".
UnicodeString MediaLineLabel(uint32_t material);

// The value of a kept line that points to a person or family of the tree, by its person number or
// relation id ("@#P12@", "@#R7@"; no cross-reference of a file starts so), which the writer gives
// the export's own cross-reference. A pointer to a record the tree does not hold stays as written.
UnicodeString TreePointer(bool family, uint32_t number);
// Whether `value` is such a pointer, and to which kind and number.
bool IsTreePointer(std::u16string_view value, bool& family, uint32_t& number);

// A citation as a person's note shows it: a source's title stands first without its tag
// ("Bron: Doopboek Zwolle", not "Bron: TITL: Doopboek Zwolle"), its further fields labelled.
// CitationFromNote gives a note's citation its stored form again, for the writer to find its
// source; a text not so shortened comes back as it stands.
UnicodeString CitationForNote(const UnicodeString& source);
UnicodeString CitationFromNote(const UnicodeString& shown);

// One part of a person's note: a line with a part's label starts it, the lines after it without
// one continue it; the lines before the first label are the person's own text.
struct Item {
  Part Kind = Part::Own;
  UnicodeString Value;
  uint32_t Family = 0;  // of a FAMS or FAMC part: the family its label names
  uint32_t Material = 0;  // of an object's line: the material its label names
};
std::vector<Item> PersonNoteItems(const UnicodeString& note);

}  // namespace GedcomLabels
