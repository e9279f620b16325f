#include "gedcom/GedcomContext.h"

#include <algorithm>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

void GedcomContext::ResetRun() {
  // The memory of a run goes back before the reader waits for the next one.
  std::vector<uint32_t>().swap(IndiLines);
  std::vector<uint32_t>().swap(FamLines);
  Lines.clear();
  Xrefs.clear();
  UnknownTags.clear();
  UnknownCounts.clear();
  joined_.clear();
  PersonEvents = EventsRead();
  FamilyEvents = EventsRead();
  PendingNotes.clear();
  PendingFamilyBlocks.clear();
  PendingChildKinds.clear();
  Current = GedcomLine();
  Position = HeadIndex = CurrentIndex = Cursor = 0;
  AtEof = AtEol = true;
  SeparateParticles = true;
  ConvertNameCase = false;
  UnknownToNote = false;
  PersonCount = FamilyCount = NoteCount = SourceCount = MediaCount = 0;
  HusbandCount = WifeCount = ChildCount = LinkCount = 0;
  Program = UnicodeString();
  CohabitationNoted = false;
  OrdiIsChurchMarriage = false;
  RecordKind = 0;
  reportedProgress_ = 0;
  linesSincePump_ = 0;
}

bool GedcomContext::GetLine() {
  if (Cursor >= Lines.size()) {
    CurrentIndex = Cursor;  // an UngetLine after the end stays at the end
    return false;
  }
  CurrentIndex = Cursor;
  // A few lines ahead, so that the text is there when the line is read.
  constexpr size_t kTextAhead = 8;
  if (Cursor + kTextAhead < Lines.size()) Lines.PrefetchText(Cursor + kTextAhead);
  // Nearer, when that text is likely there, the slot of a pointer's look-up. XrefOf hashes the
  // pointer again when its line is read: cheap beside the miss that the prefetch hides.
  constexpr size_t kSlotAhead = 4;
  if (Cursor + kSlotAhead < Lines.size()) {
    const std::u16string_view pointer = Lines.NearPointerOf(Cursor + kSlotAhead);
    if (!pointer.empty()) Xrefs.Prefetch(XrefTable::Hash(pointer));
  }
  Current = Lines[Cursor++];
  Current.Handler = HandlerOf(Current);
  bool joined = false;
  // The next lines are tested by level and type alone: nearly every line has no continuation.
  while (Cursor < Lines.size()) {
    const int type = Lines.TypeOf(Cursor);
    if ((type != ttCONC && type != ttCONT) || Lines.LevelOf(Cursor) <= Current.Level) break;
    if (!joined) joined_.assign(Current.Value);
    joined = true;
    if (type == ttCONT) joined_ += u"\r\n";
    joined_ += Lines[Cursor].Value;
    ++Cursor;
  }
  if (joined) Current.Value = joined_;
  // Trailing blanks go; the first character of a value always stays.
  std::u16string_view& v = Current.Value;
  size_t keep = v.size();
  while (keep > 1 && (v[keep - 1] == u' ' || v[keep - 1] == u'\t')) --keep;
  v = v.substr(0, keep);
  return true;
}

void GedcomContext::IgnoreStructure() {
  const uint32_t level = Current.Level;
  while (Cursor < Lines.size() && Lines.LevelOf(Cursor) > level) GetLine();
}

bool GedcomContext::CurrentInteger(int& out) {
  if (UnicodeString(Current.Value).Trim().TryToInt(out)) return true;
  Log(u"Regel " + IntToStr(CurrentIndex + 1) + u": " + UnicodeString(Current.TagText) + u" heeft geen geheel getal (" +
          CurrentValue() + u"); de waarde wordt overgeslagen",
      1);
  return false;
}

Xreference& GedcomContext::XrefOf(std::u16string_view xref) {
  return *Xrefs.try_emplace(xref).first;
}

RELATIE_IDX& GedcomContext::NextRelationEntry() {
  StamboomRelaties& relations = Boom->Relaties();
  const uint32_t count = relations.Links().Count();
  if (RelationPos >= count) {
    const uint32_t grown = std::max<uint32_t>(RelationPos + 16, count + count / 4);
    if (!relations.ReserveLinks(grown)) {
      Diag::SendError(u"Onvoldoende geheugen");
      throw Exception(u"Onvoldoende geheugen");
    }
  }
  return relations.ReservedLink(RelationPos++);
}

TxtFile<char16_t>* GedcomContext::NotesPool() const { return Pool(orvfNotitie); }

TxtFile<char16_t>* GedcomContext::Pool(int kind) const { return Boom ? Boom->GetTextPool(static_cast<orvf>(kind)) : nullptr; }

uint32_t GedcomContext::RecordNumber(const Xreference& target, GedcomRecordKind kind) const {
  // The kind kept in the entry: the record line itself lies far off in the line list.
  return target.Defined && target.Kind == kind ? target.Number : 0;
}

void GedcomContext::LogSkippedLine(uint32_t line, const UnicodeString& what) {
  Log(u"Regel " + IntToStr(line) + u": " + what + u" wordt overgeslagen", 1);
}

UnicodeString GedcomContext::ProgramTagOfCurrent() const {
  const std::u16string_view tag = Current.TagText;
  const bool own = Current.Type == ttNone && tag.size() > 1 && tag.front() == u'_';
  return own ? UnicodeString(tag) : UnicodeString();
}

void GedcomContext::LogUnknownCounts() {
  // Once per tag at the end, so that the person sees how much of the file each one was.
  const UnicodeString kept = UnknownToNote ? u" keer in de notities bewaard" : u" keer niet overgenomen";
  for (const auto& [tag, count] : UnknownCounts)
    Log(u"GEDCOM-tag " + tag + u": " + IntToStr(static_cast<int>(count)) + kept, UnknownToNote ? 0 : 1);
}
