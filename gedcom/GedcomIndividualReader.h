#pragma once
// The reader of INDI records: the person record, its life events (birth, baptism, death, the ways
// of disposal, the permission to publish), its links to families and its associations. Names,
// facts and objects of the person go to readers of their own.
#include <cstdint>

#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomHeldRecord.h"
#include "gedcom/GedcomLabels.h"
#include "recordfiles/RecordsPerson.h"

class GedcomFactReader;
class GedcomNameReader;
class GedcomNoteStore;
class GedcomObjectReader;
class GedcomTextReader;

class GedcomIndividualReader {
 public:
  struct Readers {
    GedcomTextReader& Texts;
    GedcomFactReader& Facts;
    GedcomNameReader& Names;
    GedcomObjectReader& Objects;
  };
  GedcomIndividualReader(GedcomContext& context, GedcomNoteStore& store, const Readers& readers)
      : c_(context), store_(store), texts_(readers.Texts), facts_(readers.Facts), names_(readers.Names),
        objects_(readers.Objects) {}
  GedcomIndividualReader(const GedcomIndividualReader&) = delete;
  GedcomIndividualReader& operator=(const GedcomIndividualReader&) = delete;

  // The INDI record at Current: a person of its own, handed to the tree at the end.
  void ReadIndividual();
  // Current, a structure with a reader of its own, into `person`; a structure of another kind of
  // record is skipped with its sub-lines.
  void ReadStructure(PERSOON_REC& person);
  // Runs `line` for each sub-line of Current; a sub-line with a reader of its own goes to that
  // reader with `person` instead.
  template <class F>
  void ReadSubLines(PERSOON_REC& person, F line) {
    const uint32_t level = c_.Current.Level;
    while (c_.GetLine() && c_.Current.Level > level) {
      if (c_.Current.Handler) ReadStructure(person);
      else line();
    }
    c_.UngetLine();
  }
  // Gives the tree the birth and death records that the events of the person being read filled;
  // the INDI reader does so before it adds the person, and before anything reads them from the tree.
  void StoreHeldRecords();
  // The birth and death records of the person being read.
  HeldEventRecord<GEBOORTE>& HeldBirth() { return heldBirth_; }
  HeldEventRecord<OVERLIJDEN>& HeldDeath() { return heldDeath_; }
  // The part of the note of the person being read that a line of `part` goes to.
  uint32_t& NotePart(GedcomLabels::Part part);
  // Holds nothing of a person (a new run).
  void Reset();

  // ---- Life events. Birth and baptism fill the birth record of the person as well, death and
  // burial its death record.
  void ReadBirth(PERSOON_REC& person);
  void ReadBaptism(PERSOON_REC& person);
  void ReadDeath(PERSOON_REC& person);
  // BURI, and the other ways of disposal, each with its kind (BegrafenisSoort).
  void ReadBurial(PERSOON_REC& person);
  void ReadCremation(PERSOON_REC& person);
  void ReadBodyToScience(PERSOON_REC& person);
  void ReadBodyMissing(PERSOON_REC& person);
  void ReadDisposalUnknown(PERSOON_REC& person);
  // _PRIVACY: the privacy note, the publish permission and the objection to publication.
  void ReadPrivacy(PERSOON_REC& person);
  // The entry data (_NEW) of the person.
  void ReadNew(PERSOON_REC& person);

  // ---- Links written inside a person record.
  // FAMC with PEDI (or _FREL and _MREL, or under ADOP): the person's links to that family get the
  // kind of the link (SetChildLinkKinds).
  void ReadChildLink(PERSOON_REC& person);
  // ASSO: the person as witness of another person's event or of a family's marriage.
  void ReadAssociation(PERSOON_REC& person);
  // The person's links to `family` with the kinds `father` (the link to `husband`, the family's
  // HUSB) and `mother` (to the other parent): each that is not by birth becomes a link of its own
  // (a family of one parent keeps its relation id).
  void SetChildLinkKinds(uint32_t person, uint32_t family, uint32_t husband, int32_t father, int32_t mother);
  // The kind of a child's link (RelatieSoort) by the word written under PEDI, _FREL or _MREL.
  static int32_t ChildLinkKind(std::u16string_view word);
  void LogEventWithoutData();

 private:
  // The INDI reader's work; ReadIndividual stores the held records also when it fails.
  void ReadIndividualRecord(PERSOON_REC& person);
  // The flag that a person tag without a value sets; false for any other tag.
  bool SetPersonFlag(PERSOON_REC& person);
  void ReadPatronymic(PERSOON_REC& person);
  void ReadSex(PERSOON_REC& person);
  void ReadDisposal(PERSOON_REC& person, uint8_t kind);
  // A line with a reader of its own inside an event of the record `held` goes to that reader with
  // the person: the record is stored first and read again after, so that a nested event that fills
  // the same record is not overwritten by this one.
  template <class Rec>
  void PassOn(PERSOON_REC& person, HeldEventRecord<Rec>& held);
  // FAMS: the family is read from its own record; the link's notes and citations go to the
  // person's note, labelled with the link and its family ("FAMS 12 NOTE: ").
  void ReadPartnerLink(PERSOON_REC& person);
  // A NOTE or SOUR line under a FAMS (`partner`) or FAMC link to the family with relation id
  // `family` (0: not known) into its part of the person's note; false for any other line.
  bool ReadLinkNote(bool partner, uint32_t family);

  // The person number of the HUSB of the family record `family`; 0 without one.
  uint32_t HusbandOf(const Xreference& family) const;
  // The witness link that an ASSO of `rela` to a target of `targetKind` stands for; false when the
  // association is no witness link of the tree (a target missing from the file is logged, true).
  bool AddWitness(uint32_t line, uint32_t witness, const Xreference& target, int targetKind, const UnicodeString& rela,
                  uint32_t quality);
  // The lines below an ASSO that say which witness link it is.
  struct AssociationLines {
    UnicodeString Rela;
    int TargetKind = 0;
    uint32_t Quality = 0;
  };
  AssociationLines ReadAssociationLines(PERSOON_REC& person);
  // A witness of a relation named by an ASSO to `partner` and one to the other partner just after
  // it (read here); false, reading nothing further, when the tree has no relation of the two.
  bool AddPartnersWitness(PERSOON_REC& person, uint32_t partner, const AssociationLines& lines);
  // The relation whose partners are `partner` and `other` (0: a relation of `partner` alone).
  uint32_t RelationOfPartners(uint32_t partner, uint32_t other) const;
  // Current, an ASSO that is no witness link, as the person's kept lines (kPersonLine), which point
  // at the other person by the tree's number; one to no person of the file goes to the note as text.
  void KeepAssociation(PERSOON_REC& person, const Xreference& target);

  GedcomContext& c_;
  GedcomNoteStore& store_;
  GedcomTextReader& texts_;
  GedcomFactReader& facts_;
  GedcomNameReader& names_;
  GedcomObjectReader& objects_;
  // The birth and death records of the person being read (StoreHeldRecords).
  HeldEventRecord<GEBOORTE> heldBirth_;
  HeldEventRecord<OVERLIJDEN> heldDeath_;
  // The parts of the note of the person being read that come after the person's own text (the
  // name's, the own citations, the FAMS and the FAMC links' lines): joined to the note in this
  // order when the record ends, so that the writer's file gives the same note back.
  uint32_t noteParts_[4] = {};
};
