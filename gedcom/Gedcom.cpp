#include "gedcom/Gedcom.h"

#include <algorithm>
#include <stdexcept>

#include "core/HashMix.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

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
    LogUnknownCounts();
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
  // The memory of a run goes back before the reader waits for the next one.
  std::vector<uint32_t>().swap(IndiLines);
  std::vector<uint32_t>().swap(FamLines);
  Lines.clear();
  Xrefs.clear();
  UnknownTags.clear();
  unknownCounts_.clear();
  joined_.clear();
  newSurnames_.clear();
  namedPerson_ = 0;
  personEvents_ = EventsRead();
  familyEvents_ = EventsRead();
  heldBirth_.Drop();
  heldDeath_.Drop();
  pendingNotes_.clear();
  pendingFamilyBlocks_.clear();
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

void Gedcom::IgnoreStructure() {
  const uint32_t level = Current.Level;
  while (Cursor < Lines.size() && Lines.LevelOf(Cursor) > level) GetLine();
}

void Gedcom::SkipRecord(void*, uintptr_t, uintptr_t) { IgnoreStructure(); }

void Gedcom::CallHandler(void* record, uintptr_t second, uintptr_t third) {
  if (!HandlerFits(Current.Handler)) {
    IgnoreStructure();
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
  return *Xrefs.try_emplace(xref).first;
}

uint32_t XrefTable::Hash(std::u16string_view xref) {
  // The high half of a multiplicative mix: the low bits of the polynomial alone are too alike.
  return MixHigh32(XrefHash()(xref));
}

namespace {

// Seven bits for each unit, the first lowest; 0 when one is 0 or beyond 127, or there are more than nine.
uint64_t PackUnits(std::u16string_view units) {
  constexpr size_t kMostUnits = 9;
  if (units.size() > kMostUnits) return 0;
  uint64_t key = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit == 0 || unit > 0x7F) return 0;
    key |= uint64_t{unit} << (7 * i);
  }
  return key;
}

}  // namespace

uint64_t XrefTable::Pack(std::u16string_view xref) {
  constexpr uint64_t kBetweenAts = uint64_t{1} << 63;
  if (xref.size() > 2 && xref.front() == u'@' && xref.back() == u'@') {
    if (const uint64_t inner = PackUnits(xref.substr(1, xref.size() - 2))) return kBetweenAts | inner;
  }
  return PackUnits(xref);
}

Xreference* XrefTable::Find(std::u16string_view xref, uint32_t hash, uint64_t key) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.Entry == 0) return nullptr;
    if (slot.Hash != hash || slot.Key != key) continue;
    Xreference& entry = Entry(slot.Entry - 1);
    if (key != 0 || entry.Xref == xref) return &entry;
  }
}

void XrefTable::Place(const Slot& slot) {
  const size_t mask = slots_.size() - 1;
  size_t i = slot.Hash & mask;
  while (slots_[i].Entry != 0) i = (i + 1) & mask;
  slots_[i] = slot;
}

void XrefTable::Rehash(size_t capacity) {
  std::vector<Slot> old(capacity);
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.Entry != 0) Place(slot);
}

void XrefTable::reserve(size_t count) {
  size_t capacity = 16;
  while (capacity / 4 * 3 < count) capacity *= 2;
  if (capacity > slots_.size()) Rehash(capacity);
}

std::pair<Xreference*, bool> XrefTable::try_emplace(std::u16string_view xref) { return try_emplace(xref, Hash(xref)); }

std::pair<Xreference*, bool> XrefTable::try_emplace(std::u16string_view xref, uint32_t hash) {
  const uint64_t key = Pack(xref);
  if (Xreference* found = Find(xref, hash, key)) return {found, false};
  if ((size_t(size_) + 1) > slots_.size() / 4 * 3) Rehash(std::max<size_t>(16, slots_.size() * 2));
  const uint32_t number = size_;
  if ((number >> kBlockBits) == blocks_.size()) blocks_.push_back(std::make_unique<Xreference[]>(size_t(1) << kBlockBits));
  Xreference& entry = Entry(number);
  entry.Xref = xref;
  ++size_;
  Place({key, hash, number + 1});
  return {&entry, true};
}

const Xreference& XrefTable::at(std::u16string_view xref) const {
  const Xreference* entry = Find(xref, Hash(xref), Pack(xref));
  if (!entry) throw std::out_of_range("XrefTable::at");
  return *entry;
}

void XrefTable::clear() {
  std::vector<Slot>().swap(slots_);
  std::vector<std::unique_ptr<Xreference[]>>().swap(blocks_);
  size_ = 0;
}

RELATIE_IDX& Gedcom::NextRelationEntry() {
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

TxtFile<char16_t>* Gedcom::NotesPool() const { return Pool(orvfNotitie); }

TxtFile<char16_t>* Gedcom::Pool(int kind) const { return Boom ? Boom->GetTextPool(static_cast<orvf>(kind)) : nullptr; }
