// The life events of a person. They are not facts here: birth, baptism, death and the ways of
// disposal fill fields of the person record and of the person's birth and death records, and
// _PRIVACY the marks and note of the permission to publish.
#include <initializer_list>
#include <utility>

#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomLabels.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

bool Read(Stamboom& tree, GEBOORTE& record) { return tree.Personen().ReadBirthRecord(record.PersonNumber, record); }
bool Read(Stamboom& tree, OVERLIJDEN& record) { return tree.Personen().ReadDeathRecord(record.PersonNumber, record); }
void Save(Stamboom& tree, const GEBOORTE& record) { tree.Personen().SaveGeboorte(record); }
void Save(Stamboom& tree, const OVERLIJDEN& record) { tree.Personen().SaveOverlijden(record); }

// The person's stored record of that kind, or a new empty one.
template <class Rec>
Rec EventRecord(Stamboom& tree, uint32_t person) {
  Rec record(person);
  if (!Read(tree, record)) record = Rec(person);
  return record;
}

// A line with a handler of its own inside an event goes to that handler with the person. The
// event record is stored first and read again after (into the record the caller fills), so that a
// nested event that fills the same record is not overwritten by this one. The second word stays 0:
// the media handler reads it as the order of the material.
template <class Rec>
void PassOn(Gedcom& reader, PERSOON_REC& person, HeldEventRecord<Rec>& held) {
  held.Keep();
  held.Store(*reader.Boom);
  reader.CallHandler(&person);
  held.Of(*reader.Boom, person.Number);
}

bool IsStillbirth(const UnicodeString& type) {
  for (const char16_t* word : {u"stillborn", u"stillbirth", u"inanimate", u"doodgeboren", u"levenloos"}) {
    if (type.EqualsIC(word)) return true;
  }
  return false;
}

}  // namespace

template <class Rec>
Rec& HeldEventRecord<Rec>::Of(Stamboom& tree, uint32_t person) {
  if (held_ && person_ == person) return working_;
  Store(tree);
  working_ = EventRecord<Rec>(tree, person);
  person_ = person;
  held_ = true;
  return working_;
}

template <class Rec>
void HeldEventRecord<Rec>::Store(Stamboom& tree) {
  if (changed_) Save(tree, kept_);
  held_ = changed_ = false;
}

template class HeldEventRecord<GEBOORTE>;
template class HeldEventRecord<OVERLIJDEN>;

void Gedcom::StoreHeldRecords() {
  heldBirth_.Store(*Boom);
  heldDeath_.Store(*Boom);
}

namespace {

// The events of which a person has one, for KeepRepeatedEvent.
constexpr uint32_t kBirth = 1;
constexpr uint32_t kBaptism = 2;
constexpr uint32_t kDeath = 4;
constexpr uint32_t kDisposal = 8;

}  // namespace

void Gedcom::ReadBirth(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  if (KeepRepeatedEvent(person.Number, false, kBirth)) return;
  GEBOORTE& birth = heldBirth_.Of(*Boom, person.Number);
  TxtFile<char16_t>* places = Pool(orvfPlaats);
  const uint32_t level = Current.Level;
  std::u16string map;
  UnicodeString type;  // held after the event's other lines, whatever its place among them
  while (GetLine() && Current.Level > level) {
    // The event has no material of its own: the note keeps its objects, labelled with the event.
    if (Current.Type == ttOBJE) {
      person.BirthNote = AppendLabelled(NotesPool(), person.BirthNote, MediaFields(GedcomLabels::LifeMediaPrefix(u"BIRT").view()), UnicodeString());
      continue;
    }
    if (Current.Handler) {
      PassOn(*this, person, heldBirth_);
      continue;
    }
    switch (Current.Type) {
      case ttTYPE:
        if (IsStillbirth(CurrentValue())) {
          person.SetFlag(PersoonFlag::Stillborn, true);
        } else {
          type = CurrentValue();
        }
        break;
      case ttDATE:
      case tt_DATE: TakeEventDate(person.BirthDate, person.BirthNote, ttBIRT); break;
      case ttPLAC: person.BirthPlace = places->WriteString(CurrentValue(), true); break;
      case ttMAP: map = ReadPlaceMap(GedcomTags::PlaceMap::kBirth); break;
      case tt_PLACAS: LinkAlias(places, person.BirthPlace, CurrentValue()); break;
      case ttNOTE: person.BirthNote = AppendNoteOf(person.BirthNote, UnicodeString()); break;
      case ttSOUR: birth.BirthSource = AppendCitationOf(birth.BirthSource); break;
      // The person keeps a copy of the birth record's time, by which children of one day are ordered.
      case tt_ORVELIN_TIME: person.BirthTime = birth.BirthTime = objTime(CurrentValue()).GetValue(); break;
      case tt_WEIGHT: TakeWhole(birth.Weight); break;
      case tt_LENGTH: TakeWhole(birth.Length); break;
      default: break;
    }
  }
  UngetLine();
  HoldNoteLine(person.BirthNote, std::move(map));
  KeepLifeType(person.BirthNote, ttBIRT, type);
  heldBirth_.Keep();
}

void Gedcom::ReadBaptism(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  if (KeepRepeatedEvent(person.Number, false, kBaptism)) return;
  GEBOORTE& birth = heldBirth_.Of(*Boom, person.Number);
  TxtFile<char16_t>* places = Pool(orvfPlaats);
  uint32_t place = 0;  // an alias names the place of this structure only
  const int event = Current.Type;
  const uint32_t level = Current.Level;
  std::u16string map;
  UnicodeString type;  // held after the event's other lines, whatever its place among them
  while (GetLine() && Current.Level > level) {
    // The event has no material of its own: the note keeps its objects, labelled with the event.
    if (Current.Type == ttOBJE) {
      person.BirthNote = AppendLabelled(NotesPool(), person.BirthNote, MediaFields(GedcomLabels::LifeMediaPrefix(u"CHR").view()), UnicodeString());
      continue;
    }
    if (Current.Handler) {
      PassOn(*this, person, heldBirth_);
      continue;
    }
    switch (Current.Type) {
      case ttTYPE: type = CurrentValue(); break;
      case ttDATE:
      case tt_DATE: TakeEventDate(person.BaptismDate, person.BirthNote, event, true); break;
      case ttPLAC: place = person.BaptismPlace = places->WriteString(CurrentValue(), true); break;
      case ttMAP: map = ReadPlaceMap(GedcomTags::PlaceMap::kBaptism); break;
      case tt_PLACAS: LinkAlias(places, place, CurrentValue()); break;
      case ttNOTE: person.BirthNote = AppendNoteOf(person.BirthNote, UnicodeString()); break;
      case ttWITN: person.BirthNote = AppendNoteOf(person.BirthNote, u"Getuige: "); break;
      case ttSOUR: birth.BaptismSource = AppendCitationOf(birth.BaptismSource); break;
      default: break;
    }
  }
  UngetLine();
  HoldNoteLine(person.BirthNote, std::move(map));
  KeepLifeType(person.BirthNote, event, type);
  if (event == ttBAPM) HoldNoteLine(person.BirthNote, std::u16string(GedcomTags::kBaptismAsBapm));
  heldBirth_.Keep();
}

void Gedcom::ReadDeath(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  if (KeepRepeatedEvent(person.Number, false, kDeath)) return;
  person.SetFlag(PersoonFlag::Deceased, true);
  OVERLIJDEN& death = heldDeath_.Of(*Boom, person.Number);
  TxtFile<char16_t>* places = Pool(orvfPlaats);
  TxtFile<char16_t>* causes = Pool(orvfOorzaakOverlijden);
  const uint32_t level = Current.Level;
  std::u16string map;
  UnicodeString type;  // held after the event's other lines, whatever its place among them
  while (GetLine() && Current.Level > level) {
    // The event has no material of its own: the note keeps its objects, labelled with the event.
    if (Current.Type == ttOBJE) {
      person.DeathNote = AppendLabelled(NotesPool(), person.DeathNote, MediaFields(GedcomLabels::LifeMediaPrefix(u"DEAT").view()), UnicodeString());
      continue;
    }
    if (Current.Handler) {
      PassOn(*this, person, heldDeath_);
      continue;
    }
    switch (Current.Type) {
      case ttTYPE: type = CurrentValue(); break;
      case ttDATE:
      case tt_DATE: TakeEventDate(person.DeathDate, person.DeathNote, ttDEAT); break;
      case ttPLAC: person.DeathPlace = places->WriteString(CurrentValue(), true); break;
      case ttMAP: map = ReadPlaceMap(GedcomTags::PlaceMap::kDeath); break;
      case tt_PLACAS: LinkAlias(places, person.DeathPlace, CurrentValue()); break;
      case ttCAUS: death.CauseOfDeath = causes->WriteString(CurrentValue(), true); break;
      case tt_CAUSAS: LinkAlias(causes, death.CauseOfDeath, CurrentValue()); break;
      case ttNOTE: person.DeathNote = AppendNoteOf(person.DeathNote, UnicodeString()); break;
      case ttSOUR: death.DeathSource = AppendCitationOf(death.DeathSource); break;
      case tt_ORVELIN_TIME: death.DeathTime = objTime(CurrentValue()).GetValue(); break;
      default: break;
    }
  }
  UngetLine();
  HoldNoteLine(person.DeathNote, std::move(map));
  KeepLifeType(person.DeathNote, ttDEAT, type);
  heldDeath_.Keep();
}

void Gedcom::ReadDisposal(PERSOON_REC& person, uint8_t kind) {
  if (KeepRepeatedEvent(person.Number, false, kDisposal)) return;
  person.BurialKind = kind;
  person.SetFlag(PersoonFlag::Deceased, true);
  OVERLIJDEN& death = heldDeath_.Of(*Boom, person.Number);
  death.BurialKind = static_cast<int8_t>(person.BurialKind);
  TxtFile<char16_t>* places = Pool(orvfPlaats);
  uint32_t place = 0;  // an alias names the place of this structure only
  const int event = Current.Type;
  const uint32_t level = Current.Level;
  std::u16string map;
  UnicodeString type;  // held after the event's other lines, whatever its place among them
  while (GetLine() && Current.Level > level) {
    // The event has no material of its own: the note keeps its objects, labelled with the event.
    if (Current.Type == ttOBJE) {
      person.DeathNote = AppendLabelled(NotesPool(), person.DeathNote, MediaFields(GedcomLabels::LifeMediaPrefix(u"BURI").view()), UnicodeString());
      continue;
    }
    if (Current.Handler) {
      PassOn(*this, person, heldDeath_);
      continue;
    }
    switch (Current.Type) {
      case ttTYPE: type = CurrentValue(); break;
      case ttDATE:
      case tt_DATE: TakeEventDate(person.BurialDate, person.DeathNote, event, true); break;
      case ttPLAC: place = person.BurialPlace = places->WriteString(CurrentValue(), true); break;
      case ttMAP: map = ReadPlaceMap(GedcomTags::PlaceMap::kBurial); break;
      case tt_PLACAS: LinkAlias(places, place, CurrentValue()); break;
      case ttNOTE: person.DeathNote = AppendNoteOf(person.DeathNote, UnicodeString()); break;
      case ttWITN: person.DeathNote = AppendNoteOf(person.DeathNote, u"Getuige: "); break;
      case ttSOUR: death.BurialSource = AppendCitationOf(death.BurialSource); break;
      default: break;
    }
  }
  UngetLine();
  HoldNoteLine(person.DeathNote, std::move(map));
  KeepLifeType(person.DeathNote, event, type);
  heldDeath_.Keep();
}

void Gedcom::ReadBurial(void* record, uintptr_t, uintptr_t) {
  ReadDisposal(*static_cast<PERSOON_REC*>(record), BegrafenisSoort::Begrafenis);
}

void Gedcom::ReadCremation(void* record, uintptr_t, uintptr_t) {
  ReadDisposal(*static_cast<PERSOON_REC*>(record), BegrafenisSoort::Crematie);
}

void Gedcom::ReadBodyToScience(void* record, uintptr_t, uintptr_t) {
  ReadDisposal(*static_cast<PERSOON_REC*>(record), BegrafenisSoort::Wetenschap);
}

void Gedcom::ReadBodyMissing(void* record, uintptr_t, uintptr_t) {
  ReadDisposal(*static_cast<PERSOON_REC*>(record), BegrafenisSoort::Vermist);
}

void Gedcom::ReadDisposalUnknown(void* record, uintptr_t, uintptr_t) {
  ReadDisposal(*static_cast<PERSOON_REC*>(record), BegrafenisSoort::Onbekend);
}

void Gedcom::ReadPrivacy(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    switch (Current.Type) {
      case ttNOTE: person.PermissionNote = AppendNoteOf(person.PermissionNote, UnicodeString()); break;
      case tt_PUBLISH: person.SetFlag(PersoonFlag::PublishPermitted, true); break;
      case tt_PRIVATE:
      case tt_OBJECTION: person.SetFlag(PersoonFlag::NotPublished, true); break;
      default: break;
    }
  }
  UngetLine();
}

void Gedcom::KeepLifeType(uint32_t& note, int event, const UnicodeString& type) {
  const UnicodeString value = type.Trim();
  if (value.IsEmpty()) return;
  const UnicodeString label = GedcomLabels::LifeTypeLabel(GedcomTags::Text(static_cast<TagType>(event)));
  // After the note's own text, where a note read back from the export has it already.
  HoldNoteLine(note, std::u16string((label + value).view()));
}

void Gedcom::HoldNoteLine(uint32_t& note, std::u16string line) {
  if (!line.empty()) heldNoteLines_.emplace_back(&note, std::move(line));
}

void Gedcom::AddHeldNoteLines() {
  // A note read back from an export holds the line already, wherever the export put the note.
  TxtFile<char16_t>* notes = NotesPool();
  for (const auto& [note, line] : heldNoteLines_) {
    if (!GedcomTags::HasLine(TextOfNote(notes, *note).view(), line)) {
      *note = AppendLabelled(notes, *note, UnicodeString(line), UnicodeString());
    }
  }
  heldNoteLines_.clear();
}

bool Gedcom::ReadCoordinates(std::u16string& latitude, std::u16string& longitude) {
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttLATI) latitude = CurrentValue().Trim().view();
    if (Current.Type == ttLONG) longitude = CurrentValue().Trim().view();
  }
  UngetLine();
  return !latitude.empty() || !longitude.empty();
}

std::u16string Gedcom::ReadPlaceMap(std::u16string_view label) {
  std::u16string latitude;
  std::u16string longitude;
  if (!ReadCoordinates(latitude, longitude)) return std::u16string();
  return GedcomTags::PlaceMap::Line(label, latitude, longitude);
}
