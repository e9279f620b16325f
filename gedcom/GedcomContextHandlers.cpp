// The check pass's choice of the handler that the process pass calls for a line: by tag for
// structures, by kind for records. A line without a handler is skipped with its sub-lines.
#include <vector>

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
    case ttFACT: return &Gedcom::ReadTaggedEvent;
    // Persons: events, privacy, media; families: events; links.
    case ttBIRT: return &Gedcom::ReadBirth;
    case ttBAPM:
    case ttCHR:
    case ttCHRA: return &Gedcom::ReadBaptism;
    case ttDEAT: return &Gedcom::ReadDeath;
    case ttBURI: return &Gedcom::ReadBurial;
    case ttCREM: return &Gedcom::ReadCremation;
    case tt_ORVELIN_TBS: return &Gedcom::ReadBodyToScience;
    case tt_ORVELIN_VRM: return &Gedcom::ReadBodyMissing;
    case tt_ORVELIN_ONB: return &Gedcom::ReadDisposalUnknown;
    case tt_PRIVACY: return &Gedcom::ReadPrivacy;
    case ttOBJE: return &Gedcom::ReadMedia;
    case ttMARR: return &Gedcom::ReadMarriage;
    case ttMARB:
    case ttMARL: return &Gedcom::ReadBanns;
    case ttDIV: return &Gedcom::ReadDivorce;
    case ttFAMC: return &Gedcom::ReadChildLink;
    case ttASSO: return &Gedcom::ReadAssociation;
    default: {
      const GedcomTags::EventTag* event = GedcomTags::EventTagOf(tag);
      return event != nullptr && !event->Family ? &Gedcom::ReadTaggedEvent : nullptr;
    }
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

GedcomHandler Gedcom::HandlerOf(const GedcomLine& line) const {
  if (line.IsRecord) return RecordHandler(static_cast<GedcomRecordKind>(line.Type));
  if (OrdiIsChurchMarriage && line.Type == ttORDI) return &Gedcom::ReadChurchMarriage;
  if (OrdiIsChurchMarriage && line.Type == tt_LIV) return &Gedcom::ReadCohabitation;
  // Asked for every line: the handler of each tag is chosen once.
  static const std::vector<GedcomHandler> byTag = [] {
    std::vector<GedcomHandler> handlers(ttCount);
    for (int tag = 0; tag < ttCount; ++tag) handlers[tag] = TagHandler(static_cast<TagType>(tag));
    return handlers;
  }();
  const auto type = static_cast<size_t>(line.Type);
  return type < byTag.size() ? byTag[type] : TagHandler(static_cast<TagType>(line.Type));
}

bool Gedcom::TakesRelation(GedcomHandler handler) {
  return handler == &Gedcom::ReadMarriage || handler == &Gedcom::ReadBanns || handler == &Gedcom::ReadDivorce ||
         handler == &Gedcom::ReadChurchMarriage || handler == &Gedcom::ReadCohabitation;
}

// A structure of one kind of record inside the other (BIRT under FAM, MARR under INDI) would hand
// its handler a record of another layout: such lines are not given to it.
bool Gedcom::HandlerFits(GedcomHandler handler) const {
  if (!handler) return false;
  // A record or header line inside a record is no record of its own there.
  if (handler == &Gedcom::ReadHeader) return RecordKind == 0;
  // Asked for nearly every line: the record handlers are gathered once.
  static const std::vector<GedcomHandler> recordHandlers = [] {
    std::vector<GedcomHandler> handlers;
    for (int kind = rkRepo; kind <= rkIndi; ++kind) {
      if (const GedcomHandler h = RecordHandler(static_cast<GedcomRecordKind>(kind))) handlers.push_back(h);
    }
    return handlers;
  }();
  for (const GedcomHandler record : recordHandlers) {
    if (handler == record) return RecordKind == 0;
  }
  if (RecordKind == rkFam) return TakesRelation(handler);
  if (RecordKind == rkIndi) return !TakesRelation(handler);
  return true;
}
