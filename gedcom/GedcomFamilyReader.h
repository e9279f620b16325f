#pragma once
// The reader of FAM records: a relation record for every couple, the partner, parent and child
// links of the tree's relation index, and the family's events into the relation being built.
#include <cstdint>
#include <vector>

#include "gedcom/GedcomContext.h"
#include "platform/runtime/UnicodeString.h"

class GedcomNoteStore;
class GedcomTextReader;
struct HUWELIJK;

class GedcomFamilyReader {
 public:
  GedcomFamilyReader(GedcomContext& context, GedcomNoteStore& store, GedcomTextReader& texts)
      : c_(context), store_(store), texts_(texts) {}
  GedcomFamilyReader(const GedcomFamilyReader&) = delete;
  GedcomFamilyReader& operator=(const GedcomFamilyReader&) = delete;

  // The FAM record at Current: its relation record and the partner and child links of the index.
  void ReadFamily();
  // Current, a structure with a family reader of its own, into `relation`; a structure of
  // another kind of record is skipped with its sub-lines.
  void ReadStructure(HUWELIJK& relation);

  // ---- Family events into the relation being built.
  void ReadMarriage(HUWELIJK& relation);
  void ReadBanns(HUWELIJK& relation);
  void ReadDivorce(HUWELIJK& relation);
  // Whether the DIV at Current says there was no divorce ("1 DIV N", or a TYPE N below it).
  bool StatesNoDivorce() const;
  // ORDI and _LIV as files of PRO-GEN write them: a church marriage, and cohabitation kept in the
  // relation's note.
  void ReadChurchMarriage(HUWELIJK& relation);
  void ReadCohabitation(HUWELIJK& relation);

 private:
  // Runs `line` for each sub-line of Current; a sub-line with a reader of its own goes to that
  // reader with `relation` instead.
  template <class F>
  void ReadSubLines(HUWELIJK& relation, F line) {
    const uint32_t level = c_.Current.Level;
    while (c_.GetLine() && c_.Current.Level > level) {
      if (c_.Current.Handler) ReadStructure(relation);
      else line();
    }
    c_.UngetLine();
  }
  // TYPE of a marriage or a family: stores the relation kind and answers its group (1 church).
  int ReadMarriageType(HUWELIJK& relation);
  // A _QUAY line right after HUSB or WIFE: the reliability of the partner link (kept without one).
  void ReadPartnerReliability(uint32_t& value);
  // The _QUAY, _QUAYHUSB and _QUAYWIFE lines under CHIL: the reliability of each parent's link;
  // _FREL and _MREL: its kind (RelatieSoort).
  void ReadFamilyReliability(uint32_t& husband, uint32_t& wife, int32_t& husbandKind, int32_t& wifeKind);
  void LogMissingMember(const UnicodeString& role);
  void AddPendingNote(uint32_t person, uint32_t note);
  // A family without both parents: its note `note` to the one parent (`linesKept`: its own lines
  // went there too); without any, the children linked as one family's (LinkSiblings), or a single
  // child with the note and the family as a line of it (GedcomLabels::ChildFamilyLabel); logged.
  void KeepLooseFamily(const HUWELIJK& relation, const std::vector<const Xreference*>& childList, uint32_t note,
                       bool linesKept, uint32_t line, const UnicodeString& xref);
  void AddLink(uint32_t person, uint32_t relative, uint32_t relationId, int16_t type, uint32_t quality,
               uint32_t order);
  void LinkSiblings(uint32_t relationId, const std::vector<const Xreference*>& childList, uint32_t note);

  GedcomContext& c_;
  GedcomNoteStore& store_;
  GedcomTextReader& texts_;};
