// The events of a FAM record, which fill its relation record: marriage (civil or church, by its
// TYPE), banns or licence, divorce, and for files of PRO-GEN the church marriage written as ORDI
// and cohabitation written as _LIV, which has no fields and goes to the relation's note.
#include "gedcom/GedcomFamilyReader.h"

#include <algorithm>
#include <utility>

#include "core/PackedDate.h"
#include "core/Translate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomTextReader.h"
#include "tree/Stamboom.h"

namespace {

// Text is compared with the whole TYPE value without regard to case. Kind goes into the relation's
// RelationType, and Group is what ReadMarriageType answers to its caller.
struct MarriageTypeRow {
  const char16_t* Text;
  int Group;
  uint16_t Kind;
};

// Only a full match counts, so "partners" (group 3, Samenwonen) and "partnership" (group 2,
// Geregistreerd) do not get in each other's way, whatever the order of the rows. "Religious" gives
// group 1 and Huwelijk.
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

// Has to stay equal to the Group of the church rows above: ReadMarriage chooses between the church
// and the civil fields by it.
constexpr int kChurchGroup = 1;

// ReadDivorce stores kUnknownDate directly as a packed date. The build stops here if the packed
// layout (year from bit 1, month from bit 16, day from bit 20) or one of the unknown values
// changes without that constant.
static_assert(Gedcom::kUnknownDate == ((static_cast<uint32_t>(PackedDate::kYearUnknown) << 1) |
                                       (static_cast<uint32_t>(PackedDate::kMonthUnknown) << 16) |
                                       (static_cast<uint32_t>(PackedDate::kDayUnknown) << 20)));

// The events of which a family has one, for KeepRepeatedEvent.
constexpr uint32_t kCivilMarriage = 1;
// Used for a MARR with a church TYPE and for an ORDI alike, since both fill the same Church fields
// of the relation.
constexpr uint32_t kChurchMarriage = 2;
constexpr uint32_t kBanns = 4;
constexpr uint32_t kDivorce = 8;

// Null when no row matches, which includes an empty value. The row answered is part of the
// constant table, so the pointer stays valid.
const MarriageTypeRow* MarriageTypeOf(std::u16string_view value) {
  const UnicodeString text(value);
  for (const MarriageTypeRow& row : kMarriageTypes) {
    if (text.EqualsIC(row.Text)) return &row;
  }
  return nullptr;
}

}  // namespace

// A text outside the table counts as an ordinary marriage: "civil" gives Huwelijk and group 0.
// ReadFamily also calls this for the family's own TYPE and uses only the stored kind, not the
// group.
int GedcomFamilyReader::ReadMarriageType(HUWELIJK& relation) {
  const MarriageTypeRow* row = MarriageTypeOf(c_.Current.Value);
  relation.RelationType = row ? row->Kind : HuwelijkType::Huwelijk;
  return row ? row->Group : 0;
}

// Works in two passes over the sub-lines: a look ahead for the TYPE, needed before
// KeepRepeatedEvent can be asked, and then the reading itself into locals, which go to the civil
// or the church fields at the end.
void GedcomFamilyReader::ReadMarriage(HUWELIJK& relation) {
  // A civil and a church marriage are two events; which one this is, its TYPE says.
  bool church = false;
  // Only peeks: Cursor is left where it is, so ReadSubLines below still starts at the first
  // sub-line.
  for (uint32_t k = c_.Cursor; k < c_.Lines.size() && c_.Lines.LevelOf(k) > c_.Current.Level; ++k) {
    // Direct sub-lines only: under a MARR at level 1 a TYPE at level 2 counts, one at level 3
    // belongs to another structure.
    if (c_.Lines.LevelOf(k) != c_.Current.Level + 1 || c_.Lines.TypeOf(k) != ttTYPE) continue;
    const MarriageTypeRow* row = MarriageTypeOf(c_.Lines[k].Value);
    // With several TYPE lines the last one decides, as it does for `group` below.
    church = row && row->Group == kChurchGroup;
  }
  // Comes before any change to the relation, so an event kept elsewhere does not overwrite the
  // fields of the one already read.
  if (texts_.KeepRepeatedEvent(relation.RelationId, true, church ? kChurchMarriage : kCivilMarriage)) return;
  TxtFile<char16_t>* places = c_.Pool(orvfPlaats);
  TxtFile<char16_t>* notes = c_.Pool(orvfNotitie);
  // Civil or church is known only from TYPE, which may come after the other lines.
  uint32_t date = 0;
  uint32_t place = 0;
  uint32_t sources = 0;
  UnicodeString alias;
  std::u16string latitude;
  std::u16string longitude;
  int group = 0;
  ReadSubLines(relation, [&] {
    switch (c_.Current.Type) {
      case ttDATE:
      case tt_DATE: texts_.TakeEventDate(date, relation.Note, ttMARR); break;
      case ttPLAC: place = places->WriteString(c_.CurrentValue(), true); break;
      case ttMAP: texts_.ReadCoordinates(latitude, longitude); break;
      case tt_PLACAS: alias = c_.CurrentValue(); break;
      case ttSOUR: sources = texts_.AppendCitationOf(sources); break;
      case ttNOTE: relation.Note = texts_.AppendNoteOf(relation.Note, UnicodeString()); break;
      case ttTYPE:
        // "Humanist" matches no row: the kind becomes Huwelijk, the group 0, and the text is kept
        // as a description. "Religious" is fully told by its row and needs no such line.
        group = ReadMarriageType(relation);
        // A TYPE that names no form is the marriage's description ("civil" is this export's own
        // form). It heads the held lines, since the export writes the banns (MARB) before it.
        if (const UnicodeString type = c_.CurrentValue().Trim();
            !type.IsEmpty() && MarriageTypeOf(c_.Current.Value) == nullptr && !type.EqualsIC(u"civil")) {
          texts_.KeepLifeType(relation.Note, ttMARR, type);
          // Must follow KeepLifeType directly, as it moves whichever line was held last.
          store_.MoveLastHeldLineFirst();
        }
        break;
      case ttWITN: relation.Note = store_.AppendLabelled(notes, relation.Note, c_.CurrentValue(), u"Getuige: "); break;
      default: c_.NotKeptLine(); break;
    }
  });
  // Without a TYPE the group is still 0 and the marriage is civil. For DATE, PLAC and then TYPE
  // "religious" the group is 1, so date and place go to ChurchDate and ChurchPlace and the Start
  // fields are not touched.
  church = group == kChurchGroup;
  (church ? relation.ChurchDate : relation.StartDate) = date;
  (church ? relation.ChurchPlace : relation.StartPlace) = place;
  (church ? relation.ChurchSource : relation.StartSource) = sources;
  // One of the two coordinates is enough to keep the line.
  if (!latitude.empty() || !longitude.empty()) {
    const std::u16string_view label = church ? GedcomTags::PlaceMap::kChurch : GedcomTags::PlaceMap::kMarriage;
    store_.HoldNoteLine(relation.Note, GedcomTags::PlaceMap::Line(label, latitude, longitude));
  }
  // Linked after the loop, so that the alias finds its place even when _PLACAS comes before PLAC.
  store_.LinkAlias(places, place, alias);
}

// MARB and MARL share the Banns fields. Unlike a marriage, the target fields are known from the
// start, so the sub-lines are written straight into the relation.
void GedcomFamilyReader::ReadBanns(HUWELIJK& relation) {
  if (texts_.KeepRepeatedEvent(relation.RelationId, true, kBanns)) return;
  // Tells the two tags apart afterwards, since the fields do not. It follows the check for a
  // repeated event, so a second MARB adds no second mark.
  if (c_.Current.Type == ttMARB) store_.HoldNoteLine(relation.Note, std::u16string(GedcomLabels::kBannsAsMarb));
  TxtFile<char16_t>* places = c_.Pool(orvfPlaats);
  std::u16string map;
  ReadSubLines(relation, [&] {
    switch (c_.Current.Type) {
      case ttDATE:
      case tt_DATE: texts_.TakeEventDate(relation.BannsDate, relation.Note, ttMARB); break;
      case ttPLAC: relation.BannsPlace = places->WriteString(c_.CurrentValue(), true); break;
      case ttMAP: map = texts_.ReadPlaceMap(GedcomTags::PlaceMap::kBanns); break;
      case tt_PLACAS: store_.LinkAlias(places, relation.BannsPlace, c_.CurrentValue()); break;
      case ttSOUR: relation.BannsSource = texts_.AppendCitationOf(relation.BannsSource); break;
      case ttNOTE: relation.Note = texts_.AppendNoteOf(relation.Note, u" "); break;
      default: c_.NotKeptLine(); break;
    }
  });
  store_.HoldNoteLine(relation.Note, std::move(map));
}

// Reads ahead without moving Cursor, because ReadFamily asks this in its first pass and
// ReadDivorce asks it again in the second. Only exactly "N" or "n" counts.
bool GedcomFamilyReader::StatesNoDivorce() const {
  if (c_.Current.Value == u"N" || c_.Current.Value == u"n") return true;
  for (uint32_t k = c_.Cursor; k < c_.Lines.size() && c_.Lines.LevelOf(k) > c_.Current.Level; ++k) {
    if (c_.Lines.LevelOf(k) != c_.Current.Level + 1 || c_.Lines.TypeOf(k) != ttTYPE) continue;
    const std::u16string_view type = c_.Lines[k].Value;
    // One such TYPE is enough, whatever other TYPE lines follow.
    if (type == u"N" || type == u"n") return true;
  }
  return false;
}

void GedcomFamilyReader::ReadDivorce(HUWELIJK& relation) {
  // "1 DIV N" says that there was none.
  if (StatesNoDivorce()) {
    // The sub-lines have to be skipped too: ReadFamily's loop takes every deeper line it is given,
    // and a leftover "2 TYPE N" would be reported there as an unknown tag of a couple's family.
    c_.IgnoreStructure();
    return;
  }
  // Asked only after the test above, so a "1 DIV N" is not counted as the family's one divorce.
  if (texts_.KeepRepeatedEvent(relation.RelationId, true, kDivorce)) return;
  TxtFile<char16_t>* places = c_.Pool(orvfPlaats);
  TxtFile<char16_t>* reasons = c_.Pool(orvfRedenScheiding);
  std::u16string map;
  ReadSubLines(relation, [&] {
    switch (c_.Current.Type) {
      case ttDATE:
      case tt_DATE: texts_.TakeEventDate(relation.DivorceDate, relation.Note, ttDIV, true); break;
      case ttPLAC: relation.DivorcePlace = places->WriteString(c_.CurrentValue(), true); break;
      case ttMAP: map = texts_.ReadPlaceMap(GedcomTags::PlaceMap::kDivorce); break;
      case ttCAUS: relation.DivorceReason = reasons->WriteString(c_.CurrentValue(), true); break;
      case tt_PLACAS: store_.LinkAlias(places, relation.DivorcePlace, c_.CurrentValue()); break;
      case tt_CAUSAS: store_.LinkAlias(reasons, relation.DivorceReason, c_.CurrentValue()); break;
      case ttSOUR: relation.DivorceSource = texts_.AppendCitationOf(relation.DivorceSource); break;
      case ttNOTE: relation.Note = texts_.AppendNoteOf(relation.Note, u" "); break;
      case ttTYPE:
        // Any other text leaves the kind as it was, so "2 TYPE Y" by itself still ends in the
        // unknown date below.
        if (c_.CurrentValue().EqualsIC(u"uitgesproken")) relation.SetDivorceKind(ScheidingSoort::Uitgesproken);
        if (c_.CurrentValue().EqualsIC(u"geregistreerd")) relation.SetDivorceKind(ScheidingSoort::Geregistreerd);
        break;
      default: c_.NotKeptLine(); break;
    }
  });
  store_.HoldNoteLine(relation.Note, std::move(map));
  // A divorce known without a date or any other field of it ("1 DIV Y", "2 TYPE Y", only the
  // writer's numbers of it below) is still a divorce: its date is unknown.
  if (relation.DivorceDate == 0 && relation.DivorcePlace == 0 && relation.DivorceReason == 0 &&
      relation.DivorceSource == 0 && relation.GetDivorceKind() == ScheidingSoort::Geen) {
    // For a bare "1 DIV Y" all four fields are 0 and the kind is Geen, so the date is set. With "2
    // TYPE uitgesproken" the kind already records the divorce and the date stays 0.
    relation.DivorceDate = Gedcom::kUnknownDate;
  }
}

// The tag itself says that this is the church marriage, so the Church fields are filled directly
// and RelationType is left alone.
void GedcomFamilyReader::ReadChurchMarriage(HUWELIJK& relation) {
  if (texts_.KeepRepeatedEvent(relation.RelationId, true, kChurchMarriage)) return;
  TxtFile<char16_t>* places = c_.Pool(orvfPlaats);
  TxtFile<char16_t>* notes = c_.Pool(orvfNotitie);
  std::u16string map;
  ReadSubLines(relation, [&] {
    switch (c_.Current.Type) {
      case ttDATE:
      case tt_DATE: texts_.TakeEventDate(relation.ChurchDate, relation.Note, ttORDI, true); break;
      case ttPLAC: relation.ChurchPlace = places->WriteString(c_.CurrentValue(), true); break;
      case ttMAP: map = texts_.ReadPlaceMap(GedcomTags::PlaceMap::kChurch); break;
      case ttSOUR: relation.ChurchSource = texts_.AppendCitationOf(relation.ChurchSource); break;
      case ttNOTE: relation.Note = texts_.AppendNoteOf(relation.Note, u" "); break;
      case ttWITN:
        relation.Note = store_.AppendLabelled(notes, relation.Note, c_.CurrentValue(), u"Kerkelijk huwelijk (getuige): ");
        break;
      case tt_CHUR:
        relation.Note = store_.AppendLabelled(notes, relation.Note, c_.CurrentValue(), u"Kerkelijk huwelijk (kerk): ");
        break;
      default: c_.NotKeptLine(); break;
    }
  });
  store_.HoldNoteLine(relation.Note, std::move(map));
}

// Every _LIV adds its lines to the note. There is no check for a repeated event, as no field could
// be overwritten.
void GedcomFamilyReader::ReadCohabitation(HUWELIJK& relation) {
  // The flag lives in the context, so the message is logged once and not again for each family.
  if (!c_.CohabitationNoted) {
    c_.CohabitationNoted = true;
    c_.Log(TranslateString(TheTranslate(), u"Er zijn gegevens over samenleven in de notities van het huwelijk opgenomen."),
        0);
  }
  TxtFile<char16_t>* notes = c_.Pool(orvfNotitie);
  ReadSubLines(relation, [&] {
    switch (c_.Current.Type) {
      case ttDATE:
      case tt_DATE:
        // A date the tree cannot hold is kept as written.
        relation.Note = store_.AppendLabelled(notes, relation.Note,
                                       c_.Current.Date1 == 0 || (c_.Current.DateRemarks & Gedcom::kDateNotHeld)
                                           ? c_.CurrentValue()
                                           : PackedDate::Format(PackedDate(c_.Current.Date1)),
                                       u"Samenleven (datum): ");
        break;
      case ttPLAC: relation.Note = store_.AppendLabelled(notes, relation.Note, c_.CurrentValue(), u"Samenleven (plaats): "); break;
      case ttNOTE: relation.Note = texts_.AppendNoteOf(relation.Note, u"Samenleven (notitie): "); break;
      // The source goes into the note as labelled text, since cohabitation has no source field to
      // hold a citation.
      case ttSOUR: relation.Note = texts_.AppendNoteOf(relation.Note, u"Samenleven (bron): "); break;
      default: c_.NotKeptLine(); break;
    }
  });
}

// Goes by the handler of the line, not its tag. ReadSubLines calls it as well, so an event nested
// in another one still fills its own fields of the same relation.
void GedcomFamilyReader::ReadStructure(HUWELIJK& relation) {
  switch (c_.Current.Handler) {
    case ghMarriage: ReadMarriage(relation); break;
    case ghBanns: ReadBanns(relation); break;
    case ghDivorce: ReadDivorce(relation); break;
    case ghChurchMarriage: ReadChurchMarriage(relation); break;
    case ghCohabitation: ReadCohabitation(relation); break;
    // A record, the header or a person's structure inside a family is no part of the relation.
    default: c_.IgnoreStructure(); break;
  }
}
