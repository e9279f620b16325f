#pragma once
// The reader of a person's objects (OBJE structures and records): the material of the tree and its
// link to the person, in the order the links are made.
#include <cstdint>
#include <vector>

#include "gedcom/GedcomContext.h"
#include "recordfiles/RecordsPerson.h"

class GedcomNoteStore;
class GedcomTextReader;

class GedcomObjectReader {
 public:
  GedcomObjectReader(GedcomContext& context, GedcomNoteStore& store, GedcomTextReader& texts)
      : c_(context), store_(store), texts_(texts) {}
  GedcomObjectReader(const GedcomObjectReader&) = delete;
  GedcomObjectReader& operator=(const GedcomObjectReader&) = delete;

  // OBJE under a person: the material and its link after the person's others.
  void ReadMedia(PERSOON_REC& person);

 private:
  // The same with the link at `order`; answers the material number (0 when none was made).
  uint32_t ReadMediaObject(PERSOON_REC& person, uint32_t order);
  uint32_t ReadMaterial(PERSOON_REC& person, uint32_t order);
  // The structures at the line indexes `lines`, held by an object of the person that the material
  // record has no field for, as the person's lines labelled with `material` (MediaLineLabel).
  void KeepMediaLines(uint32_t material, const std::vector<uint32_t>& lines);
  // The indexes of the transcriptions (_TEXT) right below Current, an OBJE structure or record.
  std::vector<uint32_t> TranscriptionLines() const;
  uint32_t LinkMaterial(PERSOON_REC& person, uint32_t number, uint32_t order);
  UnicodeString StoredFileName(const UnicodeString& file) const;

  GedcomContext& c_;
  GedcomNoteStore& store_;
  GedcomTextReader& texts_;
};
