#include "gedcom/GedcomContext.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

void GedcomContext::ResetRun() {
  // The memory of a run goes back before the reader waits for the next one.
  std::vector<uint32_t>().swap(IndiLines);
  std::vector<uint32_t>().swap(FamLines);
  std::vector<uint32_t>().swap(OtherRecordLines);
  Lines.clear();
  Xrefs.clear();
  UnknownTags.clear();
  UnknownCounts.clear();
  RepeatedCounts.clear();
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
  Xreference& x = *Xrefs.try_emplace(xref).first;
  x.Referenced = true;
  return x;
}

void GedcomContext::LogUnreferencedRecords() {
  struct Kind {
    int Type;
    const char16_t* What;
    uint32_t Count;
  };
  Kind kinds[] = {{rkSour, u"Bronnen", 0}, {rkRepo, u"Archieven", 0}, {rkNote, u"Notities", 0}, {rkObje, u"Materiaal", 0}};
  for (const uint32_t line : OtherRecordLines) {
    const GedcomLine record = Lines[line];
    if (Xrefs.count(record.TagText) == 0 || Xrefs.at(record.TagText).Referenced) continue;
    for (Kind& kind : kinds) kind.Count += kind.Type == record.Type;
  }
  // Such a record has no place in the tree but through what points to it.
  for (const Kind& kind : kinds) {
    if (kind.Count == 0) continue;
    Log(UnicodeString(kind.What) + u" waarnaar niets verwijst, niet overgenomen: " + IntToStr(static_cast<int>(kind.Count)), 1);
  }
}

RELATIE_IDX& GedcomContext::NextRelationEntry() {
  StamboomRelaties& relations = Tree->Relaties();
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

TxtFile<char16_t>* GedcomContext::Pool(int kind) const { return Tree ? Tree->GetTextPool(static_cast<orvf>(kind)) : nullptr; }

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
  for (const auto& [kind, repeated] : RepeatedCounts) {
    if (repeated.Count > 1) Log(kind + u": " + IntToStr(static_cast<int>(repeated.Count)) + u" keer", repeated.Level);
  }
}

void GedcomContext::LogOnce(const UnicodeString& kind, const UnicodeString& first, int level) {
  Repeated& repeated = RepeatedCounts[kind];
  if (repeated.Count++ == 0) Log(first, level);
  repeated.Level = level;
}

UnicodeString GedcomContext::LinePath(uint32_t index) const {
  if (index >= Lines.size()) return UnicodeString();
  // The lines above it, nearest first: for each level the last line before it of that level.
  static constexpr std::u16string_view kRecords[] = {u"", u"INDI", u"FAM", u"NOTE", u"SOUR", u"OBJE", u"SUBM", u"SUBN", u"REPO"};
  std::vector<std::u16string_view> tags{Lines[index].TagText};
  uint32_t level = Lines.LevelOf(index);
  for (uint32_t k = index; k-- > 0 && level > 0;) {
    if (Lines.LevelOf(k) != level - 1) continue;
    --level;
    // A record's line names it by its cross-reference: its kind says more.
    const int type = Lines.TypeOf(k);
    if (level > 0) tags.push_back(Lines[k].TagText);
    if (level == 0 && type < 0 && -type < static_cast<int>(std::size(kRecords))) tags.push_back(kRecords[-type]);
    if (level == 0 && type >= 0) tags.push_back(Lines[k].TagText);
  }
  UnicodeString path;
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) path += (path.IsEmpty() ? u"" : u" ") + UnicodeString(*tag);
  return path;
}

void GedcomContext::NotKeptLine() {
  // Tags the file does not know are told by the check pass.
  if (Current.Type != ttNone) NotKept(LinePath(CurrentIndex));
  // The lines below it go with it.
  IgnoreStructure();
}

void GedcomContext::NotKept(const UnicodeString& what) {
  const UnicodeString kind = what + u" niet overgenomen";
  LogOnce(kind, u"Regel " + IntToStr(CurrentIndex + 1) + u": " + kind, 1);
}
