// The life events of a person. They are not facts here: birth, baptism, death and the ways of
// disposal fill fields of the person record and of the person's birth and death records, and
// _PRIVACY the marks and note of the permission to publish.
#include "gedcom/GedcomIndividualReader.h"

#include <initializer_list>
#include <utility>

#include "core/TimeOfDay.h"
#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomTextReader.h"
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

// The record is read again into the one the caller fills.
template <class Rec>
void GedcomIndividualReader::PassOn(PERSOON_REC& person, HeldEventRecord<Rec>& held) {
  held.Keep();
  held.Store(*c_.Tree);
  ReadStructure(person);
  held.Of(*c_.Tree, person.Number);
}

void GedcomIndividualReader::Reset() {
  heldBirth_.Drop();
  heldDeath_.Drop();
}

void GedcomIndividualReader::StoreHeldRecords() {
  heldBirth_.Store(*c_.Tree);
  heldDeath_.Store(*c_.Tree);
}

namespace {

// The events of which a person has one, for KeepRepeatedEvent.
constexpr uint32_t kBirth = 1;
constexpr uint32_t kBaptism = 2;
constexpr uint32_t kDeath = 4;
constexpr uint32_t kDisposal = 8;

}  // namespace

void GedcomIndividualReader::ReadBirth(PERSOON_REC& person) {
  if (texts_.KeepRepeatedEvent(person.Number, false, kBirth)) return;
  GEBOORTE& birth = heldBirth_.Of(*c_.Tree, person.Number);
  TxtFile<char16_t>* places = c_.Pool(orvfPlaats);
  const uint32_t level = c_.Current.Level;
  std::u16string map;
  UnicodeString type;  // held after the event's other lines, whatever its place among them
  while (c_.GetLine() && c_.Current.Level > level) {
    // The event has no material of its own: the note keeps its objects, labelled with the event.
    if (c_.Current.Type == ttOBJE) {
      person.BirthNote = store_.AppendLabelled(c_.NotesPool(), person.BirthNote, texts_.MediaFields(GedcomLabels::LifeMediaPrefix(u"BIRT").view()), UnicodeString());
      continue;
    }
    if (c_.Current.Handler) {
      PassOn(person, heldBirth_);
      continue;
    }
    switch (c_.Current.Type) {
      case ttTYPE:
        if (IsStillbirth(c_.CurrentValue())) {
          person.SetFlag(PersoonFlag::Stillborn, true);
        } else {
          type = c_.CurrentValue();
        }
        break;
      case ttDATE:
      case tt_DATE: texts_.TakeEventDate(person.BirthDate, person.BirthNote, ttBIRT); break;
      case ttPLAC: person.BirthPlace = places->WriteString(c_.CurrentValue(), true); break;
      case ttMAP: map = texts_.ReadPlaceMap(GedcomTags::PlaceMap::kBirth); break;
      case tt_PLACAS: store_.LinkAlias(places, person.BirthPlace, c_.CurrentValue()); break;
      case ttNOTE: person.BirthNote = texts_.AppendNoteOf(person.BirthNote, UnicodeString()); break;
      case ttSOUR: birth.BirthSource = texts_.AppendCitationOf(birth.BirthSource); break;
      // The person keeps a copy of the birth record's time, by which children of one day are ordered.
      case tt_ORVELIN_TIME: person.BirthTime = birth.BirthTime = objTime(c_.CurrentValue()).GetValue(); break;
      // The time of the date, as other programs write it; the program's own line above says it too.
      case ttTIME:
        if (!texts_.IsTimeOfDate() || birth.BirthTime != 0) {
          c_.NotKeptLine();
          break;
        }
        person.BirthTime = birth.BirthTime = objTime(c_.CurrentValue()).GetValue();
        break;
      case tt_WEIGHT: c_.TakeWhole(birth.Weight); break;
      case tt_LENGTH: c_.TakeWhole(birth.Length); break;
      default: c_.NotKeptLine(); break;
    }
  }
  c_.UngetLine();
  store_.HoldNoteLine(person.BirthNote, std::move(map));
  texts_.KeepLifeType(person.BirthNote, ttBIRT, type);
  heldBirth_.Keep();
}

void GedcomIndividualReader::ReadBaptism(PERSOON_REC& person) {
  if (texts_.KeepRepeatedEvent(person.Number, false, kBaptism)) return;
  GEBOORTE& birth = heldBirth_.Of(*c_.Tree, person.Number);
  TxtFile<char16_t>* places = c_.Pool(orvfPlaats);
  uint32_t place = 0;  // an alias names the place of this structure only
  const int event = c_.Current.Type;
  const uint32_t level = c_.Current.Level;
  std::u16string map;
  UnicodeString type;  // held after the event's other lines, whatever its place among them
  while (c_.GetLine() && c_.Current.Level > level) {
    // The event has no material of its own: the note keeps its objects, labelled with the event.
    if (c_.Current.Type == ttOBJE) {
      person.BirthNote = store_.AppendLabelled(c_.NotesPool(), person.BirthNote, texts_.MediaFields(GedcomLabels::LifeMediaPrefix(u"CHR").view()), UnicodeString());
      continue;
    }
    if (c_.Current.Handler) {
      PassOn(person, heldBirth_);
      continue;
    }
    switch (c_.Current.Type) {
      case ttTYPE: type = c_.CurrentValue(); break;
      case ttDATE:
      case tt_DATE: texts_.TakeEventDate(person.BaptismDate, person.BirthNote, event, true); break;
      case ttPLAC: place = person.BaptismPlace = places->WriteString(c_.CurrentValue(), true); break;
      case ttMAP: map = texts_.ReadPlaceMap(GedcomTags::PlaceMap::kBaptism); break;
      case tt_PLACAS: store_.LinkAlias(places, place, c_.CurrentValue()); break;
      case ttNOTE: person.BirthNote = texts_.AppendNoteOf(person.BirthNote, UnicodeString()); break;
      case ttWITN: person.BirthNote = texts_.AppendNoteOf(person.BirthNote, u"Getuige: "); break;
      case ttSOUR: birth.BaptismSource = texts_.AppendCitationOf(birth.BaptismSource); break;
      default: c_.NotKeptLine(); break;
    }
  }
  c_.UngetLine();
  store_.HoldNoteLine(person.BirthNote, std::move(map));
  texts_.KeepLifeType(person.BirthNote, event, type);
  if (event == ttBAPM) store_.HoldNoteLine(person.BirthNote, std::u16string(GedcomTags::kBaptismAsBapm));
  heldBirth_.Keep();
}

void GedcomIndividualReader::ReadDeath(PERSOON_REC& person) {
  if (texts_.KeepRepeatedEvent(person.Number, false, kDeath)) return;
  person.SetFlag(PersoonFlag::Deceased, true);
  OVERLIJDEN& death = heldDeath_.Of(*c_.Tree, person.Number);
  TxtFile<char16_t>* places = c_.Pool(orvfPlaats);
  TxtFile<char16_t>* causes = c_.Pool(orvfOorzaakOverlijden);
  const uint32_t level = c_.Current.Level;
  std::u16string map;
  UnicodeString type;  // held after the event's other lines, whatever its place among them
  while (c_.GetLine() && c_.Current.Level > level) {
    // The event has no material of its own: the note keeps its objects, labelled with the event.
    if (c_.Current.Type == ttOBJE) {
      person.DeathNote = store_.AppendLabelled(c_.NotesPool(), person.DeathNote, texts_.MediaFields(GedcomLabels::LifeMediaPrefix(u"DEAT").view()), UnicodeString());
      continue;
    }
    if (c_.Current.Handler) {
      PassOn(person, heldDeath_);
      continue;
    }
    switch (c_.Current.Type) {
      case ttTYPE: type = c_.CurrentValue(); break;
      case ttDATE:
      case tt_DATE: texts_.TakeEventDate(person.DeathDate, person.DeathNote, ttDEAT); break;
      case ttPLAC: person.DeathPlace = places->WriteString(c_.CurrentValue(), true); break;
      case ttMAP: map = texts_.ReadPlaceMap(GedcomTags::PlaceMap::kDeath); break;
      case tt_PLACAS: store_.LinkAlias(places, person.DeathPlace, c_.CurrentValue()); break;
      case ttCAUS: death.CauseOfDeath = causes->WriteString(c_.CurrentValue(), true); break;
      case tt_CAUSAS: store_.LinkAlias(causes, death.CauseOfDeath, c_.CurrentValue()); break;
      case ttNOTE: person.DeathNote = texts_.AppendNoteOf(person.DeathNote, UnicodeString()); break;
      case ttSOUR: death.DeathSource = texts_.AppendCitationOf(death.DeathSource); break;
      case tt_ORVELIN_TIME: death.DeathTime = objTime(c_.CurrentValue()).GetValue(); break;
      case ttTIME:
        if (!texts_.IsTimeOfDate() || death.DeathTime != 0) {
          c_.NotKeptLine();
          break;
        }
        death.DeathTime = objTime(c_.CurrentValue()).GetValue();
        break;
      default: c_.NotKeptLine(); break;
    }
  }
  c_.UngetLine();
  store_.HoldNoteLine(person.DeathNote, std::move(map));
  texts_.KeepLifeType(person.DeathNote, ttDEAT, type);
  heldDeath_.Keep();
}

void GedcomIndividualReader::ReadDisposal(PERSOON_REC& person, uint8_t kind) {
  if (texts_.KeepRepeatedEvent(person.Number, false, kDisposal)) return;
  person.BurialKind = kind;
  person.SetFlag(PersoonFlag::Deceased, true);
  OVERLIJDEN& death = heldDeath_.Of(*c_.Tree, person.Number);
  death.BurialKind = static_cast<int8_t>(person.BurialKind);
  TxtFile<char16_t>* places = c_.Pool(orvfPlaats);
  uint32_t place = 0;  // an alias names the place of this structure only
  const int event = c_.Current.Type;
  const uint32_t level = c_.Current.Level;
  std::u16string map;
  UnicodeString type;  // held after the event's other lines, whatever its place among them
  while (c_.GetLine() && c_.Current.Level > level) {
    // The event has no material of its own: the note keeps its objects, labelled with the event.
    if (c_.Current.Type == ttOBJE) {
      person.DeathNote = store_.AppendLabelled(c_.NotesPool(), person.DeathNote, texts_.MediaFields(GedcomLabels::LifeMediaPrefix(u"BURI").view()), UnicodeString());
      continue;
    }
    if (c_.Current.Handler) {
      PassOn(person, heldDeath_);
      continue;
    }
    switch (c_.Current.Type) {
      case ttTYPE: type = c_.CurrentValue(); break;
      case ttDATE:
      case tt_DATE: texts_.TakeEventDate(person.BurialDate, person.DeathNote, event, true); break;
      case ttPLAC: place = person.BurialPlace = places->WriteString(c_.CurrentValue(), true); break;
      case ttMAP: map = texts_.ReadPlaceMap(GedcomTags::PlaceMap::kBurial); break;
      case tt_PLACAS: store_.LinkAlias(places, place, c_.CurrentValue()); break;
      case ttNOTE: person.DeathNote = texts_.AppendNoteOf(person.DeathNote, UnicodeString()); break;
      case ttWITN: person.DeathNote = texts_.AppendNoteOf(person.DeathNote, u"Getuige: "); break;
      case ttSOUR: death.BurialSource = texts_.AppendCitationOf(death.BurialSource); break;
      default: c_.NotKeptLine(); break;
    }
  }
  c_.UngetLine();
  store_.HoldNoteLine(person.DeathNote, std::move(map));
  texts_.KeepLifeType(person.DeathNote, event, type);
  heldDeath_.Keep();
}

void GedcomIndividualReader::ReadBurial(PERSOON_REC& person) {
  ReadDisposal(person, BegrafenisSoort::Begrafenis);
}

void GedcomIndividualReader::ReadCremation(PERSOON_REC& person) {
  ReadDisposal(person, BegrafenisSoort::Crematie);
}

void GedcomIndividualReader::ReadBodyToScience(PERSOON_REC& person) {
  ReadDisposal(person, BegrafenisSoort::Wetenschap);
}

void GedcomIndividualReader::ReadBodyMissing(PERSOON_REC& person) {
  ReadDisposal(person, BegrafenisSoort::Vermist);
}

void GedcomIndividualReader::ReadDisposalUnknown(PERSOON_REC& person) {
  ReadDisposal(person, BegrafenisSoort::Onbekend);
}

void GedcomIndividualReader::ReadPrivacy(PERSOON_REC& person) {
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    switch (c_.Current.Type) {
      case ttNOTE: person.PermissionNote = texts_.AppendNoteOf(person.PermissionNote, UnicodeString()); break;
      case tt_PUBLISH: person.SetFlag(PersoonFlag::PublishPermitted, true); break;
      case tt_PRIVATE:
      case tt_OBJECTION: person.SetFlag(PersoonFlag::NotPublished, true); break;
      default: c_.NotKeptLine(); break;
    }
  }
  c_.UngetLine();
}
