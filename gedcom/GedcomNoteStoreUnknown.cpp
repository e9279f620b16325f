// Sub-lines that no handler takes: told to the user once per kind of occurrence, and with the
// option UnknownToNote kept in the note of the record being built, so nothing of the file is lost.
#include "core/sFrmLog.h"
#include "gedcom/Gedcom.h"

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

uint32_t Gedcom::ReportUnknownTag(TxtFile<char16_t>* pool, uint32_t noteId, int context) {
  const UnicodeString tag(Current.TagText);
  const UnicodeString lineNumber = IntToStr(CurrentIndex + 1);
  // The key has its own form ("|" never occurs in a tag), apart from the check pass's tag names.
  const UnicodeString key = IntToStr(context) + u"|" + IntToStr(Current.Level) + u"|" + tag;
  if (UnknownTags.insert(key).second)
    Log(lineNumber + u" GEDCOM-tag " + ContextPrefix(context) + tag + u" wordt niet ondersteund", 1);
  ++unknownCounts_[ContextPrefix(context) + tag];
  if (!UnknownToNote) return noteId;
  UnicodeString line = tag + u' ' + CurrentValue();
  if (DebugLogging) line = u"GEDCOM-tag wordt niet ondersteund [regel " + lineNumber + u"] " + line;
  return AppendLabelled(pool, noteId, line, UnicodeString());
}

void Gedcom::LogUnknownCounts() {
  // Once per tag at the end, so that the person sees how much of the file each one was.
  const UnicodeString kept = UnknownToNote ? u" keer in de notities bewaard" : u" keer niet overgenomen";
  for (const auto& [tag, count] : unknownCounts_)
    Log(u"GEDCOM-tag " + tag + u": " + IntToStr(static_cast<int>(count)) + kept, UnknownToNote ? 0 : 1);
}
