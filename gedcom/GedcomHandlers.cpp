// The check pass's choice of the handler that the process pass calls for a line: by tag for
// structures, by kind for records. A line without a handler is skipped with its sub-lines.
#include "gedcom/Gedcom.h"

GedcomHandler Gedcom::TagHandler(TagType tag) {
  switch (tag) {
    case ttHEAD: return &Gedcom::ReadHeader;
    default: return nullptr;
  }
}

GedcomHandler Gedcom::RecordHandler(GedcomRecordKind kind) {
  switch (kind) {
    case rkSubm:
    case rkSubn:
    case rkRepo: return &Gedcom::SkipRecord;
    case rkFam: return &Gedcom::ReadFamily;
    default: return nullptr;
  }
}
