// Facts of persons and families: occupation, migration and naturalisation, religion, education,
// title, property, residence with its address, mention and the free EVEN, each a FEIT of the tree.
// An EVEN whose TYPE names a birth or death registration fills the person's birth or death record
// instead.
#include <algorithm>
#include <iterator>
#include <vector>

#include "core/Translate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomLabels.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeTexts.h"

namespace {

PERSOON_REC& PersonOf(void* record) { return *static_cast<PERSOON_REC*>(record); }

// The fact kind and pool of an EVEN by its TYPE (whole text, ignoring case); a TYPE not listed
// makes a fact with a category.
struct EventKind {
  const char16_t* type;
  int32_t kind;
  int pool;
};

constexpr EventKind kEventKinds[] = {
    {u"functie", FeitSoort::Functie, orvfFunctie},
    {u"onderscheiding", FeitSoort::Onderscheiding, orvfOnderscheiding},
    {u"titel", FeitSoort::Titel, orvfTitel},
    {u"predikaat", FeitSoort::Predikaat, orvfPredikaat},
    {u"vermelding", FeitSoort::Vermelding, orvfVermeld},
};

const EventKind* EventKindOf(const UnicodeString& type) {
  for (const EventKind& k : kEventKinds) {
    if (type.EqualsIC(k.type)) return &k;
  }
  return nullptr;
}

int EventPool(int32_t kind) {
  for (const EventKind& k : kEventKinds) {
    if (k.kind == kind) return k.pool;
  }
  return orvfCategorie;
}

// The lines of a text that CR LF ends.
std::vector<UnicodeString> LinesOf(const UnicodeString& text) {
  std::vector<UnicodeString> lines;
  UnicodeString rest = text;
  for (int end = rest.Pos(u"\r\n"); end != 0; end = rest.Pos(u"\r\n")) {
    lines.push_back(rest.SubString(1, end - 1));
    rest = rest.SubString(end + 2, rest.Length());
  }
  lines.push_back(rest);
  return lines;
}

}  // namespace

UnicodeString Gedcom::Label(const char16_t* text) const { return TranslateString(TheTranslate(), text) + u": "; }

uint32_t Gedcom::WriteText(int pool, const UnicodeString& text) { return Store(Pool(pool), text); }

void Gedcom::ReadFactDates(FEIT& fact, int event) {
  const bool always = Current.Type == tt_DATE;
  if (!always && fact.StartDate != 0 && fact.EndDate != 0) return;  // the first DATE wins
  if (always || fact.StartDate == 0) fact.StartDate = Current.Date1;
  if (always || fact.EndDate == 0) fact.EndDate = Current.Date2;
  // A fact holds both ends of a period; only a text that is no date goes to its note.
  if (!always) {
    KeepDateText(fact.Note, event, (Current.DateRemarks & kDateNotHeld) != 0 || SaysMoreThanItsDate(Current.Value, true));
  }
}

bool Gedcom::ReadCommonFactLine(FEIT& fact, int event) {
  switch (Current.Type) {
    case ttDATE:
    case tt_DATE: ReadFactDates(fact, event); return true;
    case ttPLAC: fact.Note = AppendPlace(fact.Note, u"Plaats"); return true;
    // The coordinates under the PLAC follow its line, as the writer gives them back under it.
    case ttMAP: fact.Note = AppendPlaceMap(fact.Note); return true;
    case ttCAUS:
      fact.Note = AppendLabelled(Pool(orvfNotitie), fact.Note, CurrentValue(), Label(u"Aanleiding"));
      return true;
    case ttEMAIL:
    case ttWWW: fact.Note = AppendContact(fact.Note); return true;
    case ttNOTE: fact.Note = AppendNoteOf(fact.Note, UnicodeString()); return true;
    case ttSOUR: fact.Source = AppendCitationOf(fact.Source); return true;
    // A fact has no material of its own: its note keeps the object, labelled.
    case ttOBJE: fact.Note = AppendLabelled(NotesPool(), fact.Note, MediaFields(u"OBJE "), UnicodeString()); return true;
    default: return false;
  }
}

uint32_t Gedcom::AppendContact(uint32_t note) {
  // Labelled with the tag itself, as the export gives the line back to it ("EMAIL: ").
  return AppendLabelled(NotesPool(), note, CurrentValue(), UnicodeString(Current.TagText) + u": ");
}

uint32_t Gedcom::AppendPlace(uint32_t note, const char16_t* label) {
  // An empty PLAC names no place (it may carry coordinates only): no line for it.
  const UnicodeString place = CurrentValue();
  return place.Trim().IsEmpty() ? note : AppendLabelled(NotesPool(), note, place, Label(label));
}

uint32_t Gedcom::AppendPlaceMap(uint32_t note) {
  const UnicodeString label = TranslateString(TheTranslate(), UnicodeString(GedcomTags::PlaceMap::kFact));
  const std::u16string line = ReadPlaceMap(label.view());
  return line.empty() ? note : AppendLabelled(NotesPool(), note, UnicodeString(line), UnicodeString());
}

uint32_t Gedcom::LabelledLinesFirst(uint32_t note) {
  if (note == 0) return 0;
  const UnicodeString text = TextOfNote(NotesPool(), note);
  const UnicodeString ordered = GedcomLabels::InWriterOrder(text);
  return ordered == text ? note : Store(NotesPool(), ordered);
}

void Gedcom::AddPersonFact(uint32_t person, FEIT& fact) {
  fact.Note = SettleNote(LabelledLinesFirst(fact.Note));
  if (person != 0) Boom->Feiten().AddFeit(person, ObjectSoort::Persoon, fact, false);
}

// ---- Occupation, migration and naturalisation ----------------------------------------------------

void Gedcom::ReadOccupation(void* record, uintptr_t, uintptr_t) {
  FEIT fact;
  fact.Kind = FeitSoort::Beroep;
  fact.Occupation = WriteText(orvfBeroep, CurrentValue());
  ReadFactLines(fact, ttOCCU, [&] {
    if (Current.Type != tt_OCCUAS) return false;
    LinkAlias(Pool(orvfBeroep), fact.Occupation, CurrentValue());
    return true;
  });
  AddPersonFact(PersonOf(record).Number, fact);
}

void Gedcom::ReadMigration(PERSOON_REC& person, const char16_t* category, const char16_t* placeLabel, int context) {
  FEIT fact;
  fact.Kind = FeitSoort::Categorie;
  fact.Value = WriteText(orvfCategorie, category);
  ReadFactLines(fact, context, [&] {
    if (Current.Type == ttPLAC) {
      fact.Note = AppendPlace(fact.Note, placeLabel);
      return true;
    }
    if (Current.Type != ttCAUS) return false;
    fact.Note = ReportUnknownTag(Pool(orvfNotitie), fact.Note, context);
    return true;
  });
  AddPersonFact(person.Number, fact);
}

void Gedcom::ReadImmigration(void* record, uintptr_t, uintptr_t) {
  ReadMigration(PersonOf(record), u"Immigratie", u"Aankomstplaats", ttIMMI);
}

void Gedcom::ReadEmigration(void* record, uintptr_t, uintptr_t) {
  ReadMigration(PersonOf(record), u"Emigratie", u"Vertrekplaats", ttEMIG);
}

void Gedcom::ReadNaturalisation(void* record, uintptr_t, uintptr_t) {
  ReadMigration(PersonOf(record), u"Naturalisatie", u"Plaats", ttNATU);
}

// ---- Religion, education, title, property, mention -----------------------------------------------

void Gedcom::ReadSimpleFact(PERSOON_REC& person, int32_t kind, int pool, int alias, int context) {
  FEIT fact;
  fact.Kind = kind;
  uint32_t& main = kind == FeitSoort::Religie ? fact.Religion : fact.Value;
  main = WriteText(pool, CurrentValue());
  ReadFactLines(fact, context, [&] {
    if (Current.Type == alias) {
      LinkAlias(Pool(pool), main, CurrentValue());
      return true;
    }
    return kind == FeitSoort::Titel && Current.Type == ttTYPE;
  });
  AddPersonFact(person.Number, fact);
}

void Gedcom::ReadReligion(void* record, uintptr_t, uintptr_t) {
  ReadSimpleFact(PersonOf(record), FeitSoort::Religie, orvfReligie, tt_RELIAS, ttRELI);
}

void Gedcom::ReadEducation(void* record, uintptr_t, uintptr_t) {
  ReadSimpleFact(PersonOf(record), FeitSoort::Opleiding, orvfOpleiding, tt_EDUCAS, ttEDUC);
}

void Gedcom::ReadTitle(void* record, uintptr_t, uintptr_t) {
  ReadSimpleFact(PersonOf(record), FeitSoort::Titel, orvfTitel, tt_TITLAS, ttTITL);
}

void Gedcom::ReadProperty(void* record, uintptr_t, uintptr_t) {
  FEIT fact;
  fact.Kind = FeitSoort::Heerlijkheid;
  const UnicodeString value = CurrentValue();
  std::vector<UnicodeString> types;
  ReadFactLines(fact, ttPROP, [&] {
    if (Current.Type == ttTYPE) {
      if (CurrentValue().EqualsIC(u"heerlijkheid")) {
        fact.Value = WriteText(orvfHeerlijkheid, value);
      } else {
        types.push_back(CurrentValue());
      }
      return true;
    }
    if (Current.Type != tt_PROPAS) return false;
    LinkAlias(Pool(orvfHeerlijkheid), fact.Value, CurrentValue());
    return true;
  });
  if (fact.Value == 0) {
    // Property other than a lordship: a fact of its own kind, which goes back out as PROP with
    // what was owned and its TYPE, both kept in the note.
    fact.Kind = FeitSoort::Categorie;
    fact.Value = WriteText(orvfCategorie, GedcomTags::EventTagOf(ttPROP)->Category);
    for (const UnicodeString& type : types) fact.Note = AppendLabelled(NotesPool(), fact.Note, type, Label(u"Soort"));
    if (!value.Trim().IsEmpty()) KeepEventValue(fact, value.Trim(), false);
  }
  AddPersonFact(PersonOf(record).Number, fact);
}

void Gedcom::ReadMention(void* record, uintptr_t, uintptr_t) {
  FEIT fact;
  fact.Kind = FeitSoort::Vermelding;
  fact.Occupation = WriteText(orvfBeroep, CurrentValue());
  ReadFactLines(fact, tt_MENT, [&] {
    if (Current.Type == ttTYPE) {
      fact.Value = WriteText(orvfVermeld, CurrentValue());
      return true;
    }
    if (Current.Type != tt_EVENAS) return false;
    LinkAlias(Pool(orvfVermeld), fact.Value, CurrentValue());
    return true;
  });
  AddPersonFact(PersonOf(record).Number, fact);
}

// ---- Residence and address ------------------------------------------------------------------------

void Gedcom::ReadResidence(void* record, uintptr_t, uintptr_t) {
  FEIT fact;
  fact.Kind = FeitSoort::Adres;
  // The text of the RESI line itself is no address (written back as one, other readers drop it):
  // it is the first line of the fact's note, as the export writes it back.
  if (!Current.Value.empty()) fact.Note = WriteText(orvfNotitie, CurrentValue());
  TxtFile<char16_t>* notes = Pool(orvfNotitie);
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    switch (Current.Type) {
      case ttDATE:
      case tt_DATE: ReadFactDates(fact, ttRESI); break;
      case ttNOTE: fact.Note = AppendNoteOf(fact.Note, UnicodeString()); break;
      case ttSOUR: fact.Source = AppendCitationOf(fact.Source); break;
      case ttPHON: fact.Note = AppendLabelled(notes, fact.Note, CurrentValue(), Label(u"telefoon")); break;
      case ttEMAIL:
      case ttWWW: fact.Note = AppendContact(fact.Note); break;
      case ttPLAC:
        if (fact.Place == 0) fact.Place = WriteText(orvfPlaats, CurrentValue());
        break;
      case ttMAP: fact.Note = AppendPlaceMap(fact.Note); break;
      case ttCITY: fact.Place = WriteText(orvfPlaats, CurrentValue()); break;
      case ttCTRY: fact.Country = WriteText(orvfLand, CurrentValue()); break;
      case ttPOST: fact.SetPostcode(CurrentValue()); break;
      case ttADDR: ReadAddress(&fact, 0, 0); break;
      default: fact.Note = ReportUnknownTag(notes, fact.Note, ttRESI);
    }
  }
  UngetLine();
  AddPersonFact(PersonOf(record).Number, fact);
}

void Gedcom::ReadAddress(void* record, uintptr_t, uintptr_t) {
  FEIT& fact = *static_cast<FEIT*>(record);
  // Every line of the address is kept but those that only repeat the structured lines below it
  // (postal code and city, as the export writes them); the street is its lines, then ADR1 and ADR2.
  std::vector<UnicodeString> lines = LinesOf(CurrentValue());
  std::vector<UnicodeString> further;
  UnicodeString alias;  // linked once the street is whole
  TxtFile<char16_t>* notes = Pool(orvfNotitie);
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    switch (Current.Type) {
      case ttADR1:
      case ttADR2: further.push_back(CurrentValue()); break;
      case ttCITY: fact.Place = WriteText(orvfPlaats, CurrentValue()); break;
      case ttCTRY: fact.Country = WriteText(orvfLand, CurrentValue()); break;
      case ttPOST: fact.SetPostcode(CurrentValue()); break;
      case ttSOUR: fact.Source = AppendCitationOf(fact.Source); break;
      case ttNOTE: fact.Note = AppendNoteOf(fact.Note, UnicodeString()); break;
      case tt_PLACAS: LinkAlias(Pool(orvfPlaats), fact.Place, CurrentValue()); break;
      case tt_ADDRAS: alias = CurrentValue(); break;
      case tt_CTRYAS: LinkAlias(Pool(orvfLand), fact.Country, CurrentValue()); break;
      default: fact.Note = ReportUnknownTag(notes, fact.Note, ttADDR);
    }
  }
  UngetLine();
  const UnicodeString city = PoolText(Boom, orvfPlaats, fact.Place);
  const UnicodeString postcode = fact.GetPostcode();
  const UnicodeString country = PoolText(Boom, orvfLand, fact.Country);
  const UnicodeString repeats[] = {(postcode + u" " + city).Trim(), city, postcode, country};
  UnicodeString street = lines.front();
  for (size_t k = 1; k < lines.size(); ++k) {
    const UnicodeString line = lines[k].Trim();
    if (line.IsEmpty() || std::find(std::begin(repeats), std::end(repeats), line) != std::end(repeats)) continue;
    street += u"\r\n" + lines[k];
  }
  for (const UnicodeString& line : further) street += u"\r\n" + line;
  fact.Value = WriteText(orvfStraat, street.Trim());
  if (!alias.IsEmpty()) LinkAlias(Pool(orvfStraat), fact.Value, alias);
}

// ---- EVEN of persons and families ----------------------------------------------------------------

// The sub-lines of an EVEN after its line, into a fact of kind 3 or of the kind its TYPE names.
// An event of the tag table is a fact of its category, with its TYPE in the note. A value that
// the fact has no field for goes to the note as well.
void Gedcom::ReadEventFact(FEIT& fact, const UnicodeString& value) {
  fact.Kind = FeitSoort::Categorie;
  const int event = Current.Type;
  const GedcomTags::EventTag* tagged = GedcomTags::EventTagOf(event);
  // A program's own tag (_MILT) is a kind of its own, named by the tag so the export can give it back.
  const UnicodeString named = tagged != nullptr ? UnicodeString(tagged->Category) : ProgramTagOfCurrent();
  if (!named.IsEmpty()) fact.Value = WriteText(orvfCategorie, named);
  bool valueHeld = false;
  ReadFactLines(fact, event, [&] {
    switch (Current.Type) {
      case ttTYPE:
        if (!named.IsEmpty()) {
          fact.Note = AppendLabelled(NotesPool(), fact.Note, CurrentValue(), Label(u"Soort"));
        } else if (const EventKind* k = EventKindOf(CurrentValue())) {
          fact.Kind = k->kind;
          fact.Value = WriteText(k->pool, value);
          valueHeld = true;
        } else {
          fact.Kind = FeitSoort::Categorie;
          fact.Value = WriteText(orvfCategorie, CurrentValue());
        }
        return true;
      case tt_EVENAS:
        if (fact.Kind != FeitSoort::Categorie && fact.Kind != FeitSoort::Titel)
          LinkAlias(Pool(EventPool(fact.Kind)), fact.Value, CurrentValue());
        return true;
      case tt_TITLAS:
        // Only a title's main text lies in the title pool.
        if (fact.Kind == FeitSoort::Titel) LinkAlias(Pool(orvfTitel), fact.Value, CurrentValue());
        return true;
      default: return false;
    }
  });
  // "Y" only says that the event took place.
  const UnicodeString own = value.Trim();
  if (valueHeld || own.IsEmpty() || (!named.IsEmpty() && own == u"Y")) return;
  KeepEventValue(fact, own, event == ttFACT);
}

// The value the fact has no field for heads its note, labelled so that the export writes it back
// after the tag; an attribute's label sends it back out as FACT rather than EVEN.
void Gedcom::KeepEventValue(FEIT& fact, const UnicodeString& own, bool attribute) {
  const UnicodeString label = Label(attribute ? u"Kenmerk" : u"Waarde");
  const UnicodeString before = fact.Note ? TextOfNote(NotesPool(), fact.Note) : UnicodeString();
  fact.Note = Store(NotesPool(), (label + own + (before.IsEmpty() ? UnicodeString() : u"\r\n" + before)).Trim());
}

UnicodeString Gedcom::ProgramTagOfCurrent() const {
  const std::u16string_view tag = Current.TagText;
  const bool own = Current.Type == ttNone && tag.size() > 1 && tag.front() == u'_';
  return own ? UnicodeString(tag) : UnicodeString();
}

void Gedcom::ReadTaggedEvent(void* record, uintptr_t, uintptr_t) {
  FEIT fact;
  ReadEventFact(fact, CurrentValue());
  AddPersonFact(PersonOf(record).Number, fact);
}

void Gedcom::ReadEvent(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = PersonOf(record);
  const uint32_t level = Current.Level;
  const uint32_t evenIndex = CurrentIndex;
  const UnicodeString value = CurrentValue();
  while (GetLine() && Current.Level > level) {
    if (Current.Type != ttTYPE) continue;
    const UnicodeString type = CurrentValue();
    const bool birth = type.EqualsIC(u"birth registration");
    if (!birth && !type.EqualsIC(u"death registration")) continue;
    UngetLine();
    if (birth) {
      ReadBirthRegistration(record, 0, 0);
    } else {
      ReadDeathRegistration(record, 0, 0);
    }
    return;
  }
  if (person.Number == 0) {
    UngetLine();  // the lines were read and are dropped
    return;
  }
  Cursor = evenIndex;
  GetLine();  // the EVEN line again, for a second reading as a fact
  FEIT fact;
  ReadEventFact(fact, value);
  AddPersonFact(person.Number, fact);
}

template <class Record>
void Gedcom::ReadRegistration(Record& event, uint32_t& note) {
  GetLine();  // the TYPE line
  const uint32_t level = Current.Level;
  do {
    if (Current.Type == tt_DATE || Current.Type == ttDATE) TakeEventDate(event.RegistrationDate, note, ttEVEN);
    if (Current.Type == ttSOUR) event.RegistrationSource = AppendCitationOf(event.RegistrationSource);
  } while (GetLine() && Current.Level >= level);
  UngetLine();
}

void Gedcom::ReadBirthRegistration(void* record, uintptr_t, uintptr_t) {
  const uint32_t number = PersonOf(record).Number;
  heldBirth_.Store(*Boom);  // the events read so far are in the record read here
  GEBOORTE birth(number);
  const bool stored = Boom->Personen().ReadBirthRecord(number, birth);
  const GEBOORTE before = birth;
  ReadRegistration(birth, PersonOf(record).BirthNote);
  if (!stored) {
    if (number != 0) Boom->Personen().AddGeboorte(birth);
  } else if (!(birth == before)) {
    Boom->Personen().SaveGeboorte(birth);
  }
}

void Gedcom::ReadDeathRegistration(void* record, uintptr_t, uintptr_t) {
  const uint32_t number = PersonOf(record).Number;
  heldDeath_.Store(*Boom);  // the events read so far are in the record read here
  OVERLIJDEN death(number);
  const bool stored = Boom->Personen().ReadDeathRecord(number, death);
  const OVERLIJDEN before = death;
  ReadRegistration(death, PersonOf(record).DeathNote);
  if (!stored) {
    if (number != 0) Boom->Personen().AddOverlijden(death);
  } else if (!(death == before)) {
    Boom->Personen().SaveOverlijden(death);
  }
}
