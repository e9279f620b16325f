#include "gedcom/Gedcom.h"

#include <algorithm>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "tree/Stamboom.h"

Gedcom::Gedcom() = default;

bool Gedcom::Import(Stamboom* tree, ProgressCallback onProgress, LogCallback onLog, StatusCallback onStatus,
                    uint32_t firstPersonNo) {
  if (!tree) return false;
  if (onLog) onLog(u"Initialiseer GEDCOM-import", 0);
  GedcomTags::Load();
  Boom = tree;
  OnProgress = std::move(onProgress);
  OnLog = std::move(onLog);
  OnStatus = std::move(onStatus);
  NextPersonNo = firstPersonNo;
  Log(u"Initialiseer GEDCOM-import gereed", 0);

  bool imported = false;
  try {
    CheckCharacterSet();
    CheckFile();
    const bool checked = State != 2;
    ProcessFile();
    imported = checked && State != 2;
  } catch (const std::exception& e) {
    Diag::SendException(u"Gedcom::Import", e);
    const auto* known = dynamic_cast<const Exception*>(&e);
    Log(known ? known->Message : UnicodeString::FromUtf8(e.what()), 1);
    Log(u"Het importeren van de GEDCOM is gestopt op regel " + IntToStr(Cursor), 1);
  }
  Reset();
  return imported;
}

void Gedcom::Reset() {
  if (OnProgress) OnProgress(0, 0);
  IndiLines.clear();
  FamLines.clear();
  Lines.clear();
  Lines.shrink_to_fit();
  Xrefs.clear();
  UnknownTags.clear();
  joined_.clear();
  newSurnames_.clear();
  namedPerson_ = 0;
  personEvents_ = EventsRead();
  familyEvents_ = EventsRead();
  pendingNotes_.clear();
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

bool Gedcom::GetLine() {
  if (Cursor >= Lines.size()) {
    CurrentIndex = Cursor;  // an UngetLine after the end stays at the end
    return false;
  }
  CurrentIndex = Cursor;
  Current = Lines[Cursor++];
  Current.Handler = HandlerOf(Current);
  bool joined = false;
  while (Cursor < Lines.size()) {
    const GedcomLine next = Lines[Cursor];
    if (next.Level <= Current.Level || (next.Type != ttCONC && next.Type != ttCONT)) break;
    if (!joined) joined_.assign(Current.Value);
    joined = true;
    if (next.Type == ttCONT) joined_ += u"\r\n";
    joined_ += next.Value;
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

void Gedcom::SkipStructure() {
  const uint32_t level = Current.Level;
  while (Cursor < Lines.size() && Lines.LevelOf(Cursor) > level) GetLine();
}

void Gedcom::IgnoreStructure() { SkipStructure(); }

void Gedcom::SkipRecord(void*, uintptr_t, uintptr_t) { SkipStructure(); }

void Gedcom::CallHandler(void* record, uintptr_t second, uintptr_t third) {
  if (!HandlerFits(Current.Handler)) {
    SkipStructure();
    return;
  }
  if (!Current.IsRecord) {
    (this->*Current.Handler)(record, second, third);
    return;
  }
  // The structures of the record fill a record of its kind.
  RecordKind = Current.Type;
  (this->*Current.Handler)(record, second, third);
  RecordKind = 0;
}

bool Gedcom::CurrentInteger(int& out) {
  if (UnicodeString(Current.Value).Trim().TryToInt(out)) return true;
  Log(u"Regel " + IntToStr(CurrentIndex + 1) + u": " + UnicodeString(Current.TagText) + u" heeft geen geheel getal (" +
          CurrentValue() + u"); de waarde wordt overgeslagen",
      1);
  return false;
}

Xreference& Gedcom::XrefOf(std::u16string_view xref) {
  auto [it, inserted] = Xrefs.try_emplace(xref);
  if (inserted) it->second.Xref = xref;
  return it->second;
}

RELATIE_IDX& Gedcom::NextRelationEntry() {
  IndexFile<RELATIE_IDX>& index = Boom->RelatieIdx;
  if (RelationPos >= index.Count()) {
    const uint32_t grown = std::max<uint32_t>(RelationPos + 16, index.Count() + index.Count() / 4);
    if (!index.SetCount(grown)) {
      Diag::SendError(u"Onvoldoende geheugen");
      throw Exception(u"Onvoldoende geheugen");
    }
  }
  return *index[RelationPos++];
}

TxtFile<char16_t>* Gedcom::NotesPool() const { return Pool(orvfNotitie); }

TxtFile<char16_t>* Gedcom::Pool(int kind) const { return Boom ? Boom->GetTextPool(static_cast<orvf>(kind)) : nullptr; }
