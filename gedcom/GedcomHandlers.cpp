// The check pass's choice of the handler that the process pass calls for a line: by tag for
// structures, by kind for records. A line without a handler is skipped with its sub-lines.
#include "gedcom/Gedcom.h"

GedcomHandler Gedcom::TagHandler(TagType tag) {
  switch (tag) {
    case ttHEAD: return &Gedcom::ReadHeader;
    // Persons: names and facts.
    case ttNAME: return &Gedcom::ReadName;
    case ttOCCU: return &Gedcom::ReadOccupation;
    case ttIMMI: return &Gedcom::ReadImmigration;
    case ttEMIG: return &Gedcom::ReadEmigration;
    case ttNATU: return &Gedcom::ReadNaturalisation;
    case tt_NEW: return &Gedcom::ReadNew;
    case ttRELI: return &Gedcom::ReadReligion;
    case ttRESI: return &Gedcom::ReadResidence;
    case ttPROP: return &Gedcom::ReadProperty;
    case ttEDUC: return &Gedcom::ReadEducation;
    case ttTITL: return &Gedcom::ReadTitle;
    case tt_MENT: return &Gedcom::ReadMention;
    case ttEVEN: return &Gedcom::ReadEvent;
    default: return nullptr;
  }
}

GedcomHandler Gedcom::RecordHandler(GedcomRecordKind kind) {
  switch (kind) {
    case rkSubm:
    case rkSubn:
    case rkRepo: return &Gedcom::SkipRecord;
    case rkFam: return &Gedcom::ReadFamily;
    case rkIndi: return &Gedcom::ReadIndividual;
    default: return nullptr;
  }
}

bool Gedcom::TakesPerson(GedcomHandler handler) {
  static const GedcomHandler kPersonHandlers[] = {
      &Gedcom::ReadName,      &Gedcom::ReadOccupation, &Gedcom::ReadImmigration, &Gedcom::ReadEmigration,
      &Gedcom::ReadNaturalisation, &Gedcom::ReadNew,   &Gedcom::ReadReligion,    &Gedcom::ReadResidence,
      &Gedcom::ReadProperty,  &Gedcom::ReadEducation,  &Gedcom::ReadTitle,       &Gedcom::ReadMention,
      &Gedcom::ReadEvent,
  };
  for (GedcomHandler h : kPersonHandlers) {
    if (h == handler) return true;
  }
  return false;
}
