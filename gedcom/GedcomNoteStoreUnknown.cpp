// Sub-lines that no reader takes: told to the user once per kind of occurrence, and with the
// option UnknownToNote kept in the note of the record being built, so nothing of the file is lost.
#include "gedcom/GedcomNoteStore.h"

#include "core/sFrmLog.h"
#include "gedcom/GedcomContext.h"

namespace {

UnicodeString ContextPrefix(int context) {
  switch (context) {
    case ttINDI: return u"INDI::";
    case ttFAM: return u"FAM::";
    case ttEVEN: return u"EVEN::";
    case ttOCCU: return u"OCCU::";
    case ttRELI: return u"RELI::";
    case ttEDUC: return u"EDUC::";
    case ttTITL: return u"TITL::";
    case ttPROP: return u"PROP::";
    case ttADDR: return u"ADDR::";
    case ttRESI: return u"RESI::";
    default: return UnicodeString();
  }
}

}  // namespace

uint32_t GedcomNoteStore::ReportUnknownTag(TxtFile<char16_t>* pool, uint32_t noteId, int context) {
  const UnicodeString tag(c_.Current.TagText);
  const UnicodeString lineNumber = IntToStr(c_.CurrentIndex + 1);
  // The key has its own form ("|" never occurs in a tag), apart from the check pass's tag names.
  const UnicodeString key = IntToStr(context) + u"|" + IntToStr(c_.Current.Level) + u"|" + tag;
  if (c_.UnknownTags.insert(key).second)
    c_.Log(lineNumber + u" GEDCOM-tag " + ContextPrefix(context) + tag + u" wordt niet ondersteund", 1);
  ++c_.UnknownCounts[ContextPrefix(context) + tag];
  if (!c_.UnknownToNote) return noteId;
  UnicodeString line = tag + u' ' + c_.CurrentValue();
  if (DebugLogging) line = u"GEDCOM-tag wordt niet ondersteund [regel " + lineNumber + u"] " + line;
  return AppendLabelled(pool, noteId, line, UnicodeString());
}
