#pragma once
// The writer of INDI records: the opening lines, names, life events, facts, material, marks,
// witness links, the person's note and stamps, and the FAMS and FAMC lines. The families these
// lines point to are gathered for the FAM pass (GedcomFamilyWriter).
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "gedcom/GedcomLabels.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsPerson.h"

class GedcomExport;

// What the record of a person reads from the tree besides its texts: the record, the facts and
// the links to the relatives that are written. Gathered ahead of the writing, for a whole round
// of persons at once (RoundReader), as a large export asks it for every person.
struct GedcomPersonReads {
  bool Read = false;   // filled for the person at the position asked for
  bool Shown = false;  // written at all
  bool Whole = false;  // shown whole, else reduced to what may be shown
  PERSOON_REC Person;  // a copy: the decision may reduce it
  std::vector<FEIT> Facts;
  GEBOORTE Birth;
  OVERLIJDEN Death;
  std::vector<RELATIE_IDX> Links;  // every link of the person
  std::vector<RELATIE_IDX> Partners;
  std::vector<RELATIE_IDX> Children;
  std::vector<RELATIE_IDX> Parents;   // only of a person shown whole
  std::vector<RELATIE_IDX> Families;  // links to a family without parents; only of a person shown whole
};

class GedcomPersonWriter {
 public:
  explicit GedcomPersonWriter(GedcomExport& exporter) : x_(exporter) {}
  GedcomPersonWriter(const GedcomPersonWriter&) = delete;
  GedcomPersonWriter& operator=(const GedcomPersonWriter&) = delete;

  // The record of the person at `listPosition` of the displayed list, read first unless `reads`
  // holds them already.
  void WritePerson(uint32_t listPosition, GedcomPersonReads& reads);
  // After a FAMS (`partner`) or FAMC line to the family `key`: the parts of the note that came from
  // under that line.
  void WriteLinkNoteItems(bool partner, uint32_t key);

  // The lines of a fact's note, each with the field its label names (GedcomLabels).
  struct FactNote {
    std::vector<GedcomLabels::Line> Lines;
    // The value of the first line of that field, marked as written; null when there is none.
    const UnicodeString* Take(GedcomLabels::Field field);
  };
  // The lines of the note `note` that no tag took: a reference to the note when none did, else
  // those lines as a NOTE of their own.
  void WriteNoteLines(int level, uint32_t note, const FactNote& lines);

 private:
  GedcomExport& x_;

  // ---- INDI record sections, in the order they are written.
  void WriteIdentity(const PERSOON_REC& person);
  // The parts of the person's note that the reader took from the name, the person's citations and
  // the FAMS and FAMC links (GedcomLabels::PersonNoteItems) go back there; empty when the note has
  // none. Each is written once, and taken out of the list.
  std::vector<GedcomLabels::Item> noteItems_;
  // The lines the reader kept for structures the person has no field for (GedcomLabels::kPersonLine),
  // taken out of the note's text: written back as tags where they belong, not as note text.
  UnicodeString personLines_;
  // Takes the lines with `label` out of `note`, answering them.
  static UnicodeString TakeKeptLines(UnicodeString& note, std::u16string_view label);
  // The parts of those kinds (and of a link's part, of the family `family`) at `level`.
  void WriteNoteItems(int level, std::initializer_list<GedcomLabels::Part> parts, uint32_t family = 0);
  // The person's note: as it stands, or its own text and citations once the other parts are taken
  // out. A FAMS or FAMC part stays in the text when the person has no line to the family its label
  // names (or it names none).
  void WritePersonNote(const PERSOON_REC& person);
  // The parts that `keep` accepts back into the person's own text, labelled with their kind (a
  // family's number holds in this tree only).
  template <class Keep>
  void KeepNoteItemsInText(Keep keep);
  void WriteNames(const PERSOON_REC& person, const std::vector<FEIT>& facts);
  // Whether a fact is a name suffix the tree keeps as a title ("II", "Jr."): written with the name
  // as NSFX, not as a title of its own.
  bool IsNameSuffix(const FEIT& fact);
  void WriteLifeEvents(const PERSOON_REC& person, const GEBOORTE& birth, const OVERLIJDEN& death);
  // The descriptions (TYPE) that the reader kept for the birth, baptism, death and burial in their
  // notes (GedcomLabels::LifeTypeLabel), each empty without one; read once per person.
  void ReadLifeTypes(const PERSOON_REC& person);
  UnicodeString lifeTypes_[4];
  // "2 TYPE" with the kept description of the event at that place, if any.
  void WriteLifeType(size_t event);
  void WriteBirth(const PERSOON_REC& person, const GEBOORTE& birth, int birthState, bool baptism);
  void WriteBaptism(const PERSOON_REC& person, const GEBOORTE& birth, int birthState);
  void WriteDeath(const PERSOON_REC& person, const OVERLIJDEN& death, int deathState, bool burial);
  // A birth or death note under `event` (BIRT, DEAT ...): its own text, then the objects the reader
  // kept in it for that event. Those of the `other` event it serves are left to that event when it
  // is written too (`otherWritten`); otherwise they stay lines of the text.
  void WriteLifeNote(const PERSOON_REC& person, uint32_t note, std::u16string_view event, std::u16string_view other,
                     bool otherWritten);
  // Whether a line of the person's birth or death note is written as tags, so not as note text: the
  // mark of a baptism read from BAPM, and the coordinates of a place that is written.
  bool WrittenAsTags(const PERSOON_REC& person, std::u16string_view line);
  // Only the objects of `event` in such a note: for an event written without the note.
  void WriteLifeMedia(uint32_t note, std::u16string_view event);
  void WriteBurial(const PERSOON_REC& person, const OVERLIJDEN& death, int deathState);
  void WriteFacts(const std::vector<FEIT>& facts);
  bool WriteFactLines(const FEIT& fact, FactNote& note);
  void WriteAddress(const FEIT& fact);
  void WriteMaterial(const PERSOON_REC& person, bool whole);
  void WriteMarks(const PERSOON_REC& person);
  void WritePrivacyMarks(const PERSOON_REC& person);
  void WriteWitnesses(const PERSOON_REC& person, const std::vector<RELATIE_IDX>& personLinks);
  void WriteRelationWitness(const RELATIE_IDX& link);
  void WriteAssociation(uint32_t person, std::u16string_view type, const UnicodeString& role, uint32_t quality);
  // The lines of the person's objects, as the person's note keeps them (GedcomLabels::MediaLineLabel):
  // taken out of the note items, and written under the OBJE of their material.
  void TakeMediaLines(const UnicodeString& note);
  void WriteMediaLines(uint32_t material);
  std::vector<GedcomLabels::Item> mediaLines_;
  // The FAMS and FAMC lines of the person being written: decided (and the families filled) before
  // the person's note, whose parts of a link go under the line of the family their label names,
  // and written after it. A FAMC line has the kinds of the child's links to the father and to
  // the mother (RelatieSoort), and `Parents` says which of the two it has (bits 1 and 2); they are
  // looked up only when a link is not by birth.
  struct FamilyLine {
    uint32_t Key;
    bool Partner;
    int32_t FatherKind = 0;
    int32_t MotherKind = 0;
    uint8_t Parents = 0;
  };
  std::vector<FamilyLine> familyLines_;
  void AddPartnerFamilies(const PERSOON_REC& person, const std::vector<RELATIE_IDX>& partners);
  void AddChildFamilies(const PERSOON_REC& person, const std::vector<RELATIE_IDX>& children);
  void AddParentFamilies(const std::vector<RELATIE_IDX>& parents, const std::vector<RELATIE_IDX>& families);
  void WriteFamilyLines();
  // PEDI under a FAMC line, or _FREL and _MREL where the father's and the mother's link differ.
  void WriteChildLinkKinds(const FamilyLine& line);
  // Whether the person or couple a witness link names is shown whole: who witnessed the events of
  // a reduced person is not disclosed.
  bool WitnessedShownWhole(const RELATIE_IDX& witness, bool ofRelation);
  void WriteStamps(const PERSOON_REC& person);
  // A stamp's time as "hh:mm:ss". The persons of one import or one session of work share a few
  // times, so the last one is kept: formatting a time for every person cost a text each.
  std::u16string_view StampTime(uint32_t time);
  uint32_t stampTime_ = 0;  // no time: formatted as ""
  UnicodeString stampTimeText_;
  // The families of which the person is the one known partner, as the person's note keeps them
  // (GedcomLabels::FamilyBlockLabel): the person is their partner, and their lines wait in
  // familyBlocks_ for the FAM pass. The person is the one child of the families without partners
  // that the note keeps (GedcomLabels::ChildFamilyLabel). The lines are taken out of the note items.
  void AddOnePartnerFamilies(const PERSOON_REC& person);
  // Whether the person gets a line to the family that a part of their note names.
  bool HasFamilyLine(const GedcomLabels::Item& item) const;
};
