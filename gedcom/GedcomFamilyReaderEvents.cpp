// The events of a FAM record, which fill its relation record: marriage (civil or church, by its
// TYPE), banns or licence, divorce, and for files of PRO-GEN the church marriage written as ORDI
// and cohabitation written as _LIV, which has no fields and goes to the relation's note.
#include <algorithm>
#include <utility>

#include "core/PackedDate.h"
#include "core/Translate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomLabels.h"
#include "tree/Stamboom.h"

namespace {

struct MarriageTypeRow {
  const char16_t* Text;
  int Group;
  uint16_t Kind;
};

constexpr MarriageTypeRow kMarriageTypes[] = {
    {u"religious", 1, HuwelijkType::Huwelijk},
    {u"licence", 1, HuwelijkType::Huwelijk},
    {u"church marriage", 1, HuwelijkType::Huwelijk},
    {u"registered", 2, HuwelijkType::Geregistreerd},
    {u"partnership", 2, HuwelijkType::Geregistreerd},
    {u"partners", 3, HuwelijkType::Samenwonen},
    {u"non-marrial", 3, HuwelijkType::Samenwonen},
    {u"non-marital", 4, HuwelijkType::Overig},
    {u"unknown", 4, HuwelijkType::Overig},
    {u"none", 5, HuwelijkType::GeenRelatie},
    {u"not given", 6, HuwelijkType::Onbekend},
};

constexpr int kChurchGroup = 1;

// The events of which a family has one, for KeepRepeatedEvent.
constexpr uint32_t kCivilMarriage = 1;
constexpr uint32_t kChurchMarriage = 2;
constexpr uint32_t kBanns = 4;
constexpr uint32_t kDivorce = 8;

const MarriageTypeRow* MarriageTypeOf(std::u16string_view value) {
  const UnicodeString text(value);
  for (const MarriageTypeRow& row : kMarriageTypes) {
    if (text.EqualsIC(row.Text)) return &row;
  }
  return nullptr;
}

}  // namespace

int Gedcom::ReadMarriageType(HUWELIJK& relation) {
  const MarriageTypeRow* row = MarriageTypeOf(Current.Value);
  relation.RelationType = row ? row->Kind : HuwelijkType::Huwelijk;
  return row ? row->Group : 0;
}

void Gedcom::ReadMarriage(void* record, uintptr_t, uintptr_t) {
  HUWELIJK& relation = *static_cast<HUWELIJK*>(record);
  // A civil and a church marriage are two events; which one this is, its TYPE says.
  bool church = false;
  for (uint32_t k = Cursor; k < Lines.size() && Lines.LevelOf(k) > Current.Level; ++k) {
    if (Lines.LevelOf(k) != Current.Level + 1 || Lines.TypeOf(k) != ttTYPE) continue;
    const MarriageTypeRow* row = MarriageTypeOf(Lines[k].Value);
    church = row && row->Group == kChurchGroup;
  }
  if (KeepRepeatedEvent(relation.RelationId, true, church ? kChurchMarriage : kCivilMarriage)) return;
  TxtFile<char16_t>* places = Pool(orvfPlaats);
  TxtFile<char16_t>* notes = Pool(orvfNotitie);
  // Civil or church is known only from TYPE, which may come after the other lines.
  uint32_t date = 0;
  uint32_t place = 0;
  uint32_t sources = 0;
  UnicodeString alias;
  std::u16string latitude;
  std::u16string longitude;
  int group = 0;
  ReadSubLines(record, [&] {
    switch (Current.Type) {
      case ttDATE:
      case tt_DATE: TakeEventDate(date, relation.Note, ttMARR); break;
      case ttPLAC: place = places->WriteString(CurrentValue(), true); break;
      case ttMAP: ReadCoordinates(latitude, longitude); break;
      case tt_PLACAS: alias = CurrentValue(); break;
      case ttSOUR: sources = AppendCitationOf(sources); break;
      case ttNOTE: relation.Note = AppendNoteOf(relation.Note, UnicodeString()); break;
      case ttTYPE:
        group = ReadMarriageType(relation);
        // A TYPE that names no form is the marriage's description ("civil" is this export's own
        // form). It heads the held lines, since the export writes the banns (MARB) before it.
        if (const UnicodeString type = CurrentValue().Trim();
            !type.IsEmpty() && MarriageTypeOf(Current.Value) == nullptr && !type.EqualsIC(u"civil")) {
          KeepLifeType(relation.Note, ttMARR, type);
          std::rotate(heldNoteLines_.begin(), heldNoteLines_.end() - 1, heldNoteLines_.end());
        }
        break;
      case ttWITN: relation.Note = AppendLabelled(notes, relation.Note, CurrentValue(), u"Getuige: "); break;
      default: break;
    }
  });
  church = group == kChurchGroup;
  (church ? relation.ChurchDate : relation.StartDate) = date;
  (church ? relation.ChurchPlace : relation.StartPlace) = place;
  (church ? relation.ChurchSource : relation.StartSource) = sources;
  if (!latitude.empty() || !longitude.empty()) {
    const std::u16string_view label = church ? GedcomTags::PlaceMap::kChurch : GedcomTags::PlaceMap::kMarriage;
    HoldNoteLine(relation.Note, GedcomTags::PlaceMap::Line(label, latitude, longitude));
  }
  LinkAlias(places, place, alias);
}

void Gedcom::ReadBanns(void* record, uintptr_t, uintptr_t) {
  HUWELIJK& relation = *static_cast<HUWELIJK*>(record);
  if (KeepRepeatedEvent(relation.RelationId, true, kBanns)) return;
  if (Current.Type == ttMARB) HoldNoteLine(relation.Note, std::u16string(GedcomLabels::kBannsAsMarb));
  TxtFile<char16_t>* places = Pool(orvfPlaats);
  std::u16string map;
  ReadSubLines(record, [&] {
    switch (Current.Type) {
      case ttDATE:
      case tt_DATE: TakeEventDate(relation.BannsDate, relation.Note, ttMARB); break;
      case ttPLAC: relation.BannsPlace = places->WriteString(CurrentValue(), true); break;
      case ttMAP: map = ReadPlaceMap(GedcomTags::PlaceMap::kBanns); break;
      case tt_PLACAS: LinkAlias(places, relation.BannsPlace, CurrentValue()); break;
      case ttSOUR: relation.BannsSource = AppendCitationOf(relation.BannsSource); break;
      case ttNOTE: relation.Note = AppendNoteOf(relation.Note, u" "); break;
      default: break;
    }
  });
  HoldNoteLine(relation.Note, std::move(map));
}

void Gedcom::ReadDivorce(void* record, uintptr_t, uintptr_t) {
  HUWELIJK& relation = *static_cast<HUWELIJK*>(record);
  if (KeepRepeatedEvent(relation.RelationId, true, kDivorce)) return;
  TxtFile<char16_t>* places = Pool(orvfPlaats);
  TxtFile<char16_t>* reasons = Pool(orvfRedenScheiding);
  std::u16string map;
  ReadSubLines(record, [&] {
    switch (Current.Type) {
      case ttDATE:
      case tt_DATE: TakeEventDate(relation.DivorceDate, relation.Note, ttDIV, true); break;
      case ttPLAC: relation.DivorcePlace = places->WriteString(CurrentValue(), true); break;
      case ttMAP: map = ReadPlaceMap(GedcomTags::PlaceMap::kDivorce); break;
      case ttCAUS: relation.DivorceReason = reasons->WriteString(CurrentValue(), true); break;
      case tt_PLACAS: LinkAlias(places, relation.DivorcePlace, CurrentValue()); break;
      case tt_CAUSAS: LinkAlias(reasons, relation.DivorceReason, CurrentValue()); break;
      case ttSOUR: relation.DivorceSource = AppendCitationOf(relation.DivorceSource); break;
      case ttNOTE: relation.Note = AppendNoteOf(relation.Note, u" "); break;
      case ttTYPE:
        if (CurrentValue().EqualsIC(u"uitgesproken")) relation.SetDivorceKind(ScheidingSoort::Uitgesproken);
        if (CurrentValue().EqualsIC(u"geregistreerd")) relation.SetDivorceKind(ScheidingSoort::Geregistreerd);
        break;
      default: break;
    }
  });
  HoldNoteLine(relation.Note, std::move(map));
}

void Gedcom::ReadChurchMarriage(void* record, uintptr_t, uintptr_t) {
  HUWELIJK& relation = *static_cast<HUWELIJK*>(record);
  if (KeepRepeatedEvent(relation.RelationId, true, kChurchMarriage)) return;
  TxtFile<char16_t>* places = Pool(orvfPlaats);
  TxtFile<char16_t>* notes = Pool(orvfNotitie);
  std::u16string map;
  ReadSubLines(record, [&] {
    switch (Current.Type) {
      case ttDATE:
      case tt_DATE: TakeEventDate(relation.ChurchDate, relation.Note, ttORDI, true); break;
      case ttPLAC: relation.ChurchPlace = places->WriteString(CurrentValue(), true); break;
      case ttMAP: map = ReadPlaceMap(GedcomTags::PlaceMap::kChurch); break;
      case ttSOUR: relation.ChurchSource = AppendCitationOf(relation.ChurchSource); break;
      case ttNOTE: relation.Note = AppendNoteOf(relation.Note, u" "); break;
      case ttWITN:
        relation.Note = AppendLabelled(notes, relation.Note, CurrentValue(), u"Kerkelijk huwelijk (getuige): ");
        break;
      case tt_CHUR:
        relation.Note = AppendLabelled(notes, relation.Note, CurrentValue(), u"Kerkelijk huwelijk (kerk): ");
        break;
      default: break;
    }
  });
  HoldNoteLine(relation.Note, std::move(map));
}

void Gedcom::ReadCohabitation(void* record, uintptr_t, uintptr_t) {
  HUWELIJK& relation = *static_cast<HUWELIJK*>(record);
  if (!CohabitationNoted) {
    CohabitationNoted = true;
    Log(TranslateString(TheTranslate(), u"Er zijn gegevens over samenleven in de notities van het huwelijk opgenomen."),
        0);
  }
  TxtFile<char16_t>* notes = Pool(orvfNotitie);
  ReadSubLines(record, [&] {
    switch (Current.Type) {
      case ttDATE:
      case tt_DATE:
        // A date the tree cannot hold is kept as written.
        relation.Note = AppendLabelled(notes, relation.Note,
                                       Current.Date1 == 0 || (Current.DateRemarks & kDateNotHeld)
                                           ? CurrentValue()
                                           : PackedDate::Format(PackedDate(Current.Date1)),
                                       u"Samenleven (datum): ");
        break;
      case ttPLAC: relation.Note = AppendLabelled(notes, relation.Note, CurrentValue(), u"Samenleven (plaats): "); break;
      case ttNOTE: relation.Note = AppendNoteOf(relation.Note, u"Samenleven (notitie): "); break;
      case ttSOUR: relation.Note = AppendNoteOf(relation.Note, u"Samenleven (bron): "); break;
      default: break;
    }
  });
}
