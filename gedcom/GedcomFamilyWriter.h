#pragma once
// The writer of FAM records: one record per family the persons' links gathered, with the couple's
// events read from its relation record and the lines the reader kept for it.
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/NumberMap.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class GedcomExport;

// A child of a family gathered for the FAM pass, with the quality of its link to each parent.
struct GedcomFamilyChild {
  uint32_t Person = 0;
  uint32_t QuayHusband = 0;
  uint32_t QuayWife = 0;
};
// A family gathered for the FAM pass: its number (Id), its partners and its children.
struct GedcomFamily {
  uint32_t Id = 0;
  uint32_t Husband = 0;
  uint32_t Wife = 0;
  uint32_t Quay = 0;
  std::vector<GedcomFamilyChild> Children;
};
// The families gathered, by family number: found through a hash of the numbers, as every
// partner and child link of every person looks one up, and written in the order of the numbers.
class GedcomFamilyMap {
 public:
  // The family with this number, made (with its Id) when it is new.
  GedcomFamily& operator[](uint32_t number);
  bool empty() const { return families_.empty(); }
  size_t size() const { return families_.size(); }
  void clear();
  // Every family, in the order of their numbers; the map is empty afterwards.
  std::vector<GedcomFamily> TakeInOrder();

 private:
  NumberMap<uint32_t, uint32_t> positions_;  // into families_
  std::vector<GedcomFamily> families_;
};

class GedcomFamilyWriter {
 public:
  explicit GedcomFamilyWriter(GedcomExport& exporter) : x_(exporter) {}
  GedcomFamilyWriter(const GedcomFamilyWriter&) = delete;
  GedcomFamilyWriter& operator=(const GedcomFamilyWriter&) = delete;

  // ---- The numbers of the families, shared by the FAMS and FAMC lines and the FAM records.
  // The cross-reference number (@F<number>@) of every family the person pass will gather, taken
  // before the first record: the families of relation records in the order of their ids, then
  // those of links without one. Derived from the tree alone and without gaps, so that two exports
  // of one tree, and the export of a tree imported from an export, number the families alike.
  void NumberFamilies();
  uint32_t FamilyXref(uint32_t key);
  // The family number of a partner, child or parent link: its relation number, or, for a link
  // without one, a number of the export's own per couple (partners) or per parent (children).
  uint32_t FamilyKey(const RELATIE_IDX& link);
  GedcomFamily& FamilyOf(uint32_t key);
  // The export's cross-reference number of the person or family a kept line points to
  // (GedcomLabels::TreePointer); 0 when the export writes no record of it.
  uint32_t KeptPointerXref(bool family, uint32_t number);
  // Forgets the numbers of an export before.
  void ClearNumbers();

  // ---- The FAM pass.
  void WriteFamilies();
  bool WriteFamily(uint32_t husband, uint32_t wife, uint32_t familyNumber, uint32_t quay);
  bool HasBanns(const HUWELIJK& relation);
  bool HasMarriage(const HUWELIJK& relation);
  // Whether the civil MARR is written: with its data, for a form other than marriage (it carries the
  // form), or for a marriage without any other event.
  bool WritesMarriage(const HUWELIJK& relation);
  bool HasChurchMarriage(const HUWELIJK& relation);
  bool HasDivorce(const HUWELIJK& relation);
  // The lines of a family that its relation record has no field for, which the reader kept in the
  // relation's note (GedcomTextReader::StructureLines): written back as they stand, and not as note text.
  static bool IsFamilyLine(std::u16string_view line);
  // Whether the note holds such lines (those that start with `start`, as "1 DIV").
  bool HasFamilyLines(uint32_t note, std::u16string_view start = {});
  // `marbWritten`: the banns went out as MARB, and the line that named them so is not written again.
  void WriteFamilyLines(uint32_t note, bool marbWritten = false);

 private:
  GedcomExport& x_;
  // The positions of `families` in the order of their numbers in the file (FamilyXref).
  std::vector<uint32_t> InXrefOrder(const std::vector<GedcomFamily>& families);
  uint32_t UnnumberedFamily(uint32_t first, uint32_t second);
  // A link that is not by birth has a relation number of its own; when the child has a link of
  // the same kind to a partner of the parent, the couple's family takes the child, so that an
  // adoptive couple is one family with both parents. 0 when there is no such couple.
  uint32_t AdoptiveCouple(const RELATIE_IDX& link);
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> unnumberedFamilies_;
  std::set<uint32_t> usedRelationIds_;  // filled once, when the first link without a relation is met
  uint32_t lastUnnumberedFamily_ = 0;
  std::set<uint32_t> unnumberedKeys_;          // the values of unnumberedFamilies_
  NumberMap<uint32_t, uint32_t> familyXrefs_;  // by family key

  // The description the reader kept for a marriage of the plain form; empty without one.
  UnicodeString MarriageDescription(const HUWELIJK& relation);
  void WriteFamilyBlock(uint32_t key);
  // The relation's note at `level`, and the objects the reader kept in it as the family's OBJE
  // (level 1, so written last: they end a marriage the note stands under).
  void WriteRelationNote(int level, const HUWELIJK& relation);
  // Whether a line of the relation's note is written as tags: the coordinates of a place written.
  bool WrittenAsTags(const HUWELIJK& relation, std::u16string_view line);
};
