#pragma once
// The writer of FAM records: one record per family the persons' links gathered, with the couple's
// events read from its relation record and the lines the reader kept for it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class GedcomExport;

class GedcomFamilyWriter {
 public:
  explicit GedcomFamilyWriter(GedcomExport& exporter) : x_(exporter) {}
  GedcomFamilyWriter(const GedcomFamilyWriter&) = delete;
  GedcomFamilyWriter& operator=(const GedcomFamilyWriter&) = delete;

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

  // The description the reader kept for a marriage of the plain form; empty without one.
  UnicodeString MarriageDescription(const HUWELIJK& relation);
  void WriteFamilyBlock(uint32_t key);
  // The relation's note at `level`, and the objects the reader kept in it as the family's OBJE
  // (level 1, so written last: they end a marriage the note stands under).
  void WriteRelationNote(int level, const HUWELIJK& relation);
  // Whether a line of the relation's note is written as tags: the coordinates of a place written.
  bool WrittenAsTags(const HUWELIJK& relation, std::u16string_view line);
};
