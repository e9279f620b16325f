#pragma once
// The reader of a person's facts: occupation, migration, religion, education, title, property,
// residence and address, mentions, and the events and attributes of GedcomTags::EventTagOf, each a
// fact of its category; an EVEN may also be the registration of the birth or the death.
#include <cstdint>

#include "gedcom/GedcomContext.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsPerson.h"

class GedcomIndividualReader;
class GedcomNoteStore;
class GedcomTextReader;

class GedcomFactReader {
 public:
  GedcomFactReader(GedcomContext& context, GedcomNoteStore& store, GedcomTextReader& texts,
                   GedcomIndividualReader& individual)
      : c_(context), store_(store), texts_(texts), individual_(individual) {}
  GedcomFactReader(const GedcomFactReader&) = delete;
  GedcomFactReader& operator=(const GedcomFactReader&) = delete;

  void ReadOccupation(PERSOON_REC& person);
  void ReadImmigration(PERSOON_REC& person);
  void ReadEmigration(PERSOON_REC& person);
  void ReadNaturalisation(PERSOON_REC& person);
  void ReadReligion(PERSOON_REC& person);
  void ReadEducation(PERSOON_REC& person);
  void ReadTitle(PERSOON_REC& person);
  void ReadProperty(PERSOON_REC& person);
  void ReadResidence(PERSOON_REC& person);
  void ReadMention(PERSOON_REC& person);
  // EVEN of a person: a fact, or the registration of the birth or the death.
  void ReadEvent(PERSOON_REC& person);
  // An event, attribute or ordinance of the table of GedcomTags::EventTagOf: a fact of its category.
  void ReadTaggedEvent(PERSOON_REC& person);
  // The ADDR structure into a residence or address fact; it adds no fact itself.
  void ReadAddress(FEIT& fact);
  // `fact` with its note settled, to `person` (none: 0, the fact is dropped).
  void AddPersonFact(uint32_t person, FEIT& fact);

 private:
  void ReadFactDates(FEIT& fact, int event);
  // DATE, _DATE, PLAC with its MAP, CAUS, NOTE, SOUR and OBJE; false for a line the calling reader
  // judges itself.
  bool ReadCommonFactLine(FEIT& fact, int event);
  // `note` with the place of the PLAC line at Current, labelled with `label`.
  uint32_t AppendPlace(uint32_t note, const char16_t* label);
  // `note` with the mail or web address of Current (EMAIL, WWW), labelled with its tag.
  uint32_t AppendContact(uint32_t note);
  // `note` with the line of the coordinates under the MAP line at Current (PlaceMap::kFact).
  uint32_t AppendPlaceMap(uint32_t note);
  // The sub-lines of a fact's line: each one first to `own`, else the common lines, else
  // unknown data of `context` in the fact's note. Ends on the line after the structure.
  template <class Own>
  void ReadFactLines(FEIT& fact, int context, Own own);
  void ReadSimpleFact(PERSOON_REC& person, int32_t kind, int pool, int alias, int context);
  void ReadMigration(PERSOON_REC& person, const char16_t* category, const char16_t* placeLabel, int context);
  // An event of `person` as a fact; the family of an ADOP is the person's adoptive family.
  void ReadEventFact(PERSOON_REC& person, FEIT& fact, const UnicodeString& value);
  void KeepEventValue(FEIT& fact, const UnicodeString& own, bool attribute);
  // From the TYPE line of an EVEN on, at its level or deeper: registration date and sources.
  template <class Record>
  void ReadRegistration(Record& event, uint32_t& note);
  // From the TYPE line of an EVEN on: the registration date and sources of the birth or death record.
  void ReadBirthRegistration(PERSOON_REC& person);
  void ReadDeathRegistration(PERSOON_REC& person);

  GedcomContext& c_;
  GedcomNoteStore& store_;
  GedcomTextReader& texts_;
  GedcomIndividualReader& individual_;
};
