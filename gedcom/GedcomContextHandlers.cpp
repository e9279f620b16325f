// The check pass's choice of the reader that the process pass calls for a line: by tag for
// structures, by kind for records. A line without one is skipped with its sub-lines.
#include "gedcom/GedcomContext.h"

#include <array>

GedcomHandler GedcomContext::TagHandler(TagType tag) {
  switch (tag) {
    case ttHEAD: return ghHeader;
    // Persons: names and facts.
    case ttNAME: return ghName;
    case ttOCCU: return ghOccupation;
    case ttIMMI: return ghImmigration;
    case ttEMIG: return ghEmigration;
    case ttNATU: return ghNaturalisation;
    case tt_NEW: return ghNew;
    case ttRELI: return ghReligion;
    case ttRESI: return ghResidence;
    case ttPROP: return ghProperty;
    case ttEDUC: return ghEducation;
    case ttTITL: return ghTitle;
    case tt_MENT: return ghMention;
    case ttEVEN: return ghEvent;
    case ttFACT: return ghTaggedEvent;
    // Persons: events, privacy, media; families: events; links.
    case ttBIRT: return ghBirth;
    case ttBAPM:
    case ttCHR:
    case ttCHRA: return ghBaptism;
    case ttDEAT: return ghDeath;
    case ttBURI: return ghBurial;
    case ttCREM: return ghCremation;
    case tt_ORVELIN_TBS: return ghBodyToScience;
    case tt_ORVELIN_VRM: return ghBodyMissing;
    case tt_ORVELIN_ONB: return ghDisposalUnknown;
    case tt_PRIVACY: return ghPrivacy;
    case ttOBJE: return ghMedia;
    case ttMARR: return ghMarriage;
    case ttMARB:
    case ttMARL: return ghBanns;
    case ttDIV: return ghDivorce;
    case ttFAMC: return ghChildLink;
    case ttASSO: return ghAssociation;
    default: {
      const GedcomTags::EventTag* event = GedcomTags::EventTagOf(tag);
      return event != nullptr && !event->Family ? ghTaggedEvent : ghNone;
    }
  }
}

GedcomHandler GedcomContext::RecordHandler(GedcomRecordKind kind) {
  switch (kind) {
    case rkSubm:
    case rkSubn:
    case rkRepo: return ghSkipRecord;
    case rkFam: return ghFamily;
    case rkIndi: return ghIndividual;
    default: return ghNone;
  }
}

GedcomHandler GedcomContext::HandlerOf(const GedcomLine& line) const {
  if (line.IsRecord) return RecordHandler(static_cast<GedcomRecordKind>(line.Type));
  if (OrdiIsChurchMarriage && line.Type == ttORDI) return ghChurchMarriage;
  if (OrdiIsChurchMarriage && line.Type == tt_LIV) return ghCohabitation;
  // Asked for every line: the handler of each tag is chosen once.
  static const std::array<GedcomHandler, ttCount> byTag = [] {
    std::array<GedcomHandler, ttCount> handlers{};
    for (int tag = 0; tag < ttCount; ++tag) handlers[tag] = TagHandler(static_cast<TagType>(tag));
    return handlers;
  }();
  const auto type = static_cast<size_t>(line.Type);
  return type < byTag.size() ? byTag[type] : TagHandler(static_cast<TagType>(line.Type));
}

// A structure of one kind of record inside the other (BIRT under FAM, MARR under INDI) would hand
// its reader a record of another layout: such lines are not given to it.
bool GedcomContext::HandlerFits(GedcomHandler handler) const {
  if (handler == ghNone) return false;
  // A record or header line inside a record is no record of its own there.
  if (IsRecordHandler(handler)) return RecordKind == 0;
  if (RecordKind == rkFam) return IsFamilyHandler(handler);
  if (RecordKind == rkIndi) return IsPersonHandler(handler);
  return true;
}
