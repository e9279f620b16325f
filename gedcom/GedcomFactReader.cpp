// Facts of persons: occupation, migration and naturalisation, religion, education,
// title, property, residence with its address, mention and the free EVEN, each a FEIT of the tree.
// An EVEN whose TYPE names a birth or death registration fills the person's birth or death record
// instead.
#include "gedcom/GedcomFactReader.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/Translate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomIndividualReader.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomTextReader.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeTexts.h"

namespace {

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

template <class Own>
void GedcomFactReader::ReadFactLines(FEIT& fact, int context, Own own) {
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    if (own() || ReadCommonFactLine(fact, context)) continue;
    fact.Note = store_.ReportUnknownTag(c_.NotesPool(), fact.Note, context);
  }
  c_.UngetLine();
}

void GedcomFactReader::ReadFactDates(FEIT& fact, int event) {
  const bool always = c_.Current.Type == tt_DATE;
  if (!always && fact.StartDate != 0 && fact.EndDate != 0) return;  // the first DATE wins
  if (always || fact.StartDate == 0) fact.StartDate = c_.Current.Date1;
  if (always || fact.EndDate == 0) fact.EndDate = c_.Current.Date2;
  // A fact holds both ends of a period; only a text that is no date goes to its note.
  if (!always) {
    texts_.KeepDateText(fact.Note, event,
                        (c_.Current.DateRemarks & Gedcom::kDateNotHeld) != 0 || Gedcom::SaysMoreThanItsDate(c_.Current.Value, true),
                        fact.StartDate, fact.EndDate);
  }
}

bool GedcomFactReader::ReadCommonFactLine(FEIT& fact, int event) {
  switch (c_.Current.Type) {
    case ttDATE:
    case tt_DATE: ReadFactDates(fact, event); return true;
    case ttPLAC: fact.Note = AppendPlace(fact.Note, u"Plaats"); return true;
    // The coordinates under the PLAC follow its line, as the writer gives them back under it.
    case ttMAP: fact.Note = AppendPlaceMap(fact.Note); return true;
    case ttCAUS:
      fact.Note = store_.AppendLabelled(c_.Pool(orvfNotitie), fact.Note, c_.CurrentValue(), store_.Label(u"Aanleiding"));
      return true;
    case ttEMAIL:
    case ttWWW:
    case ttTEMP:
    case ttSTAT: fact.Note = AppendContact(fact.Note); return true;
    case ttNOTE: fact.Note = texts_.AppendNoteOf(fact.Note, UnicodeString()); return true;
    case ttSOUR: fact.Source = texts_.AppendCitationOf(fact.Source); return true;
    // A fact has no material of its own: its note keeps the object, labelled.
    case ttOBJE: fact.Note = store_.AppendLabelled(c_.NotesPool(), fact.Note, texts_.MediaFields(u"OBJE "), UnicodeString()); return true;
    default: return false;
  }
}

uint32_t GedcomFactReader::AppendContact(uint32_t note) {
  // Labelled with the tag itself, as the export gives the line back to it ("EMAIL: ").
  return store_.AppendLabelled(c_.NotesPool(), note, c_.CurrentValue(), UnicodeString(c_.Current.TagText) + u": ");
}

uint32_t GedcomFactReader::AppendPlace(uint32_t note, const char16_t* label) {
  // An empty PLAC names no place (it may carry coordinates only): no line for it.
  const UnicodeString place = c_.CurrentValue();
  return place.Trim().IsEmpty() ? note : store_.AppendLabelled(c_.NotesPool(), note, place, store_.Label(label));
}

uint32_t GedcomFactReader::AppendPlaceMap(uint32_t note) {
  const UnicodeString label = TranslateString(TheTranslate(), UnicodeString(GedcomTags::PlaceMap::kFact));
  const std::u16string line = texts_.ReadPlaceMap(label.view());
  return line.empty() ? note : store_.AppendLabelled(c_.NotesPool(), note, UnicodeString(line), UnicodeString());
}

void GedcomFactReader::AddPersonFact(uint32_t person, FEIT& fact) {
  fact.Note = store_.SettleNote(store_.LabelledLinesFirst(fact.Note));
  if (person != 0) c_.Tree->Feiten().AddFeit(person, ObjectSoort::Persoon, fact, false);
}

// ---- Occupation, migration and naturalisation ----------------------------------------------------

void GedcomFactReader::ReadOccupation(PERSOON_REC& person) {
  FEIT fact;
  fact.Kind = FeitSoort::Beroep;
  fact.Occupation = store_.WriteText(orvfBeroep, c_.CurrentValue());
  ReadFactLines(fact, ttOCCU, [&] {
    if (c_.Current.Type != tt_OCCUAS) return false;
    store_.LinkAlias(c_.Pool(orvfBeroep), fact.Occupation, c_.CurrentValue());
    return true;
  });
  AddPersonFact(person.Number, fact);
}

void GedcomFactReader::ReadMigration(PERSOON_REC& person, const char16_t* category, const char16_t* placeLabel, int context) {
  FEIT fact;
  fact.Kind = FeitSoort::Categorie;
  fact.Value = store_.WriteText(orvfCategorie, category);
  ReadFactLines(fact, context, [&] {
    if (c_.Current.Type == ttPLAC) {
      fact.Note = AppendPlace(fact.Note, placeLabel);
      return true;
    }
    if (c_.Current.Type != ttCAUS) return false;
    fact.Note = store_.ReportUnknownTag(c_.Pool(orvfNotitie), fact.Note, context);
    return true;
  });
  AddPersonFact(person.Number, fact);
}

void GedcomFactReader::ReadImmigration(PERSOON_REC& person) {
  ReadMigration(person, u"Immigratie", u"Aankomstplaats", ttIMMI);
}

void GedcomFactReader::ReadEmigration(PERSOON_REC& person) {
  ReadMigration(person, u"Emigratie", u"Vertrekplaats", ttEMIG);
}

void GedcomFactReader::ReadNaturalisation(PERSOON_REC& person) {
  ReadMigration(person, u"Naturalisatie", u"Plaats", ttNATU);
}

// ---- Religion, education, title, property, mention -----------------------------------------------

void GedcomFactReader::ReadSimpleFact(PERSOON_REC& person, int32_t kind, int pool, int alias, int context) {
  FEIT fact;
  fact.Kind = kind;
  uint32_t& main = kind == FeitSoort::Religie ? fact.Religion : fact.Value;
  main = store_.WriteText(pool, c_.CurrentValue());
  ReadFactLines(fact, context, [&] {
    if (c_.Current.Type == alias) {
      store_.LinkAlias(c_.Pool(pool), main, c_.CurrentValue());
      return true;
    }
    return kind == FeitSoort::Titel && c_.Current.Type == ttTYPE;
  });
  AddPersonFact(person.Number, fact);
}

void GedcomFactReader::ReadReligion(PERSOON_REC& person) {
  ReadSimpleFact(person, FeitSoort::Religie, orvfReligie, tt_RELIAS, ttRELI);
}

void GedcomFactReader::ReadEducation(PERSOON_REC& person) {
  ReadSimpleFact(person, FeitSoort::Opleiding, orvfOpleiding, tt_EDUCAS, ttEDUC);
}

void GedcomFactReader::ReadTitle(PERSOON_REC& person) {
  ReadSimpleFact(person, FeitSoort::Titel, orvfTitel, tt_TITLAS, ttTITL);
}

void GedcomFactReader::ReadProperty(PERSOON_REC& person) {
  FEIT fact;
  fact.Kind = FeitSoort::Heerlijkheid;
  const UnicodeString value = c_.CurrentValue();
  std::vector<UnicodeString> types;
  ReadFactLines(fact, ttPROP, [&] {
    if (c_.Current.Type == ttTYPE) {
      if (c_.CurrentValue().EqualsIC(u"heerlijkheid")) {
        fact.Value = store_.WriteText(orvfHeerlijkheid, value);
      } else {
        types.push_back(c_.CurrentValue());
      }
      return true;
    }
    if (c_.Current.Type != tt_PROPAS) return false;
    store_.LinkAlias(c_.Pool(orvfHeerlijkheid), fact.Value, c_.CurrentValue());
    return true;
  });
  if (fact.Value == 0) {
    // Property other than a lordship: a fact of its own kind, which goes back out as PROP with
    // what was owned and its TYPE, both kept in the note.
    fact.Kind = FeitSoort::Categorie;
    fact.Value = store_.WriteText(orvfCategorie, GedcomTags::EventTagOf(ttPROP)->Category);
    for (const UnicodeString& type : types) fact.Note = store_.AppendLabelled(c_.NotesPool(), fact.Note, type, store_.Label(u"Soort"));
    if (!value.Trim().IsEmpty()) KeepEventValue(fact, value.Trim(), false);
  }
  AddPersonFact(person.Number, fact);
}

void GedcomFactReader::ReadMention(PERSOON_REC& person) {
  FEIT fact;
  fact.Kind = FeitSoort::Vermelding;
  fact.Occupation = store_.WriteText(orvfBeroep, c_.CurrentValue());
  ReadFactLines(fact, tt_MENT, [&] {
    if (c_.Current.Type == ttTYPE) {
      fact.Value = store_.WriteText(orvfVermeld, c_.CurrentValue());
      return true;
    }
    if (c_.Current.Type != tt_EVENAS) return false;
    store_.LinkAlias(c_.Pool(orvfVermeld), fact.Value, c_.CurrentValue());
    return true;
  });
  AddPersonFact(person.Number, fact);
}

// ---- Residence and address ------------------------------------------------------------------------

void GedcomFactReader::ReadResidence(PERSOON_REC& person) {
  FEIT fact;
  fact.Kind = FeitSoort::Adres;
  // The text of the RESI line itself is no address (written back as one, other readers drop it):
  // it is the first line of the fact's note, as the export writes it back.
  if (!c_.Current.Value.empty()) fact.Note = store_.WriteText(orvfNotitie, c_.CurrentValue());
  TxtFile<char16_t>* notes = c_.Pool(orvfNotitie);
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    switch (c_.Current.Type) {
      case ttDATE:
      case tt_DATE: ReadFactDates(fact, ttRESI); break;
      case ttNOTE: fact.Note = texts_.AppendNoteOf(fact.Note, UnicodeString()); break;
      case ttSOUR: fact.Source = texts_.AppendCitationOf(fact.Source); break;
      case ttPHON: fact.Note = store_.AppendLabelled(notes, fact.Note, c_.CurrentValue(), store_.Label(u"telefoon")); break;
      case ttEMAIL:
      case ttWWW: fact.Note = AppendContact(fact.Note); break;
      case ttPLAC:
        if (fact.Place == 0) fact.Place = store_.WriteText(orvfPlaats, c_.CurrentValue());
        break;
      case ttMAP: fact.Note = AppendPlaceMap(fact.Note); break;
      case ttCITY: fact.Place = store_.WriteText(orvfPlaats, c_.CurrentValue()); break;
      case ttCTRY: fact.Country = store_.WriteText(orvfLand, c_.CurrentValue()); break;
      case ttPOST: fact.SetPostcode(c_.CurrentValue()); break;
      case ttADDR: ReadAddress(fact); break;
      default: fact.Note = store_.ReportUnknownTag(notes, fact.Note, ttRESI);
    }
  }
  c_.UngetLine();
  AddPersonFact(person.Number, fact);
}

void GedcomFactReader::ReadAddress(FEIT& fact) {
  // Every line of the address is kept but those that only repeat the structured lines below it
  // (postal code and city, as the export writes them); the street is its lines, then ADR1 and ADR2.
  std::vector<UnicodeString> lines = LinesOf(c_.CurrentValue());
  std::vector<UnicodeString> further;
  UnicodeString alias;  // linked once the street is whole
  TxtFile<char16_t>* notes = c_.Pool(orvfNotitie);
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    switch (c_.Current.Type) {
      case ttADR1:
      case ttADR2: further.push_back(c_.CurrentValue()); break;
      case ttCITY: fact.Place = store_.WriteText(orvfPlaats, c_.CurrentValue()); break;
      case ttCTRY: fact.Country = store_.WriteText(orvfLand, c_.CurrentValue()); break;
      case ttPOST: fact.SetPostcode(c_.CurrentValue()); break;
      case ttSOUR: fact.Source = texts_.AppendCitationOf(fact.Source); break;
      case ttNOTE: fact.Note = texts_.AppendNoteOf(fact.Note, UnicodeString()); break;
      case tt_PLACAS: store_.LinkAlias(c_.Pool(orvfPlaats), fact.Place, c_.CurrentValue()); break;
      case tt_ADDRAS: alias = c_.CurrentValue(); break;
      case tt_CTRYAS: store_.LinkAlias(c_.Pool(orvfLand), fact.Country, c_.CurrentValue()); break;
      default: fact.Note = store_.ReportUnknownTag(notes, fact.Note, ttADDR);
    }
  }
  c_.UngetLine();
  const UnicodeString city = PoolText(c_.Tree, orvfPlaats, fact.Place);
  const UnicodeString postcode = fact.GetPostcode();
  const UnicodeString country = PoolText(c_.Tree, orvfLand, fact.Country);
  const UnicodeString repeats[] = {(postcode + u" " + city).Trim(), city, postcode, country};
  UnicodeString street = lines.front();
  for (size_t k = 1; k < lines.size(); ++k) {
    const UnicodeString line = lines[k].Trim();
    // An empty line stays: between two lines of the street it is one of its own.
    if (!line.IsEmpty() && std::find(std::begin(repeats), std::end(repeats), line) != std::end(repeats)) continue;
    street += u"\r\n" + lines[k];
  }
  for (const UnicodeString& line : further) {
    // ADR1 and ADR2 often repeat the address's first lines, as the export writes them.
    const auto same = [&line](const UnicodeString& l) { return l.Trim() == line.Trim(); };
    if (std::none_of(lines.begin(), lines.end(), same)) street += u"\r\n" + line;
  }
  fact.Value = store_.WriteText(orvfStraat, street.Trim());
  if (!alias.IsEmpty()) store_.LinkAlias(c_.Pool(orvfStraat), fact.Value, alias);
}

// ---- EVEN of persons and families ----------------------------------------------------------------

// The sub-lines of an EVEN after its line, into a fact of kind 3 or of the kind its TYPE names.
// An event of the tag table is a fact of its category, with its TYPE in the note. A value that
// the fact has no field for goes to the note as well.
void GedcomFactReader::ReadEventFact(PERSOON_REC& person, FEIT& fact, const UnicodeString& value) {
  fact.Kind = FeitSoort::Categorie;
  const int event = c_.Current.Type;
  const GedcomTags::EventTag* tagged = GedcomTags::EventTagOf(event);
  // A program's own tag (_MILT) is a kind of its own, named by the tag so the export can give it back.
  const UnicodeString named = tagged != nullptr ? UnicodeString(tagged->Category) : c_.ProgramTagOfCurrent();
  if (!named.IsEmpty()) fact.Value = store_.WriteText(orvfCategorie, named);
  bool valueHeld = false;
  ReadFactLines(fact, event, [&] {
    switch (c_.Current.Type) {
      case ttTYPE:
        if (!named.IsEmpty()) {
          fact.Note = store_.AppendLabelled(c_.NotesPool(), fact.Note, c_.CurrentValue(), store_.Label(u"Soort"));
        } else if (const EventKind* k = EventKindOf(c_.CurrentValue())) {
          fact.Kind = k->kind;
          fact.Value = store_.WriteText(k->pool, value);
          valueHeld = true;
        } else {
          fact.Kind = FeitSoort::Categorie;
          fact.Value = store_.WriteText(orvfCategorie, c_.CurrentValue());
        }
        return true;
      case tt_EVENAS:
        if (fact.Kind != FeitSoort::Categorie && fact.Kind != FeitSoort::Titel)
          store_.LinkAlias(c_.Pool(EventPool(fact.Kind)), fact.Value, c_.CurrentValue());
        return true;
      case tt_TITLAS:
        // Only a title's main text lies in the title pool.
        if (fact.Kind == FeitSoort::Titel) store_.LinkAlias(c_.Pool(orvfTitel), fact.Value, c_.CurrentValue());
        return true;
      case ttFAMC:
        if (event != ttADOP) return false;
        individual_.ReadChildLink(person);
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
void GedcomFactReader::KeepEventValue(FEIT& fact, const UnicodeString& own, bool attribute) {
  const UnicodeString label = store_.Label(attribute ? u"Kenmerk" : u"Waarde");
  const UnicodeString before = fact.Note ? store_.TextOfNote(c_.NotesPool(), fact.Note) : UnicodeString();
  fact.Note = store_.Store(c_.NotesPool(), (label + own + (before.IsEmpty() ? UnicodeString() : u"\r\n" + before)).Trim());
}

void GedcomFactReader::ReadTaggedEvent(PERSOON_REC& person) {
  FEIT fact;
  ReadEventFact(person, fact, c_.CurrentValue());
  AddPersonFact(person.Number, fact);
}

void GedcomFactReader::ReadEvent(PERSOON_REC& person) {
  const uint32_t level = c_.Current.Level;
  const uint32_t evenIndex = c_.CurrentIndex;
  const UnicodeString value = c_.CurrentValue();
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Type != ttTYPE) continue;
    const UnicodeString type = c_.CurrentValue();
    const bool birth = type.EqualsIC(u"birth registration");
    if (!birth && !type.EqualsIC(u"death registration")) continue;
    c_.UngetLine();
    if (birth) {
      ReadBirthRegistration(person);
    } else {
      ReadDeathRegistration(person);
    }
    return;
  }
  if (person.Number == 0) {
    c_.UngetLine();  // the lines were read and are dropped
    return;
  }
  c_.Cursor = evenIndex;
  c_.GetLine();  // the EVEN line again, for a second reading as a fact
  FEIT fact;
  ReadEventFact(person, fact, value);
  AddPersonFact(person.Number, fact);
}

template <class Record>
void GedcomFactReader::ReadRegistration(Record& event, uint32_t& note) {
  c_.GetLine();  // the TYPE line
  const uint32_t level = c_.Current.Level;
  do {
    if (c_.Current.Type == tt_DATE || c_.Current.Type == ttDATE) texts_.TakeEventDate(event.RegistrationDate, note, ttEVEN);
    if (c_.Current.Type == ttSOUR) event.RegistrationSource = texts_.AppendCitationOf(event.RegistrationSource);
  } while (c_.GetLine() && c_.Current.Level >= level);
  c_.UngetLine();
}

void GedcomFactReader::ReadBirthRegistration(PERSOON_REC& person) {
  const uint32_t number = person.Number;
  individual_.HeldBirth().Store(*c_.Tree);  // the events read so far are in the record read here
  GEBOORTE birth(number);
  const bool stored = c_.Tree->Personen().ReadBirthRecord(number, birth);
  const GEBOORTE before = birth;
  ReadRegistration(birth, person.BirthNote);
  if (!stored) {
    if (number != 0) c_.Tree->Personen().AddGeboorte(birth);
  } else if (!(birth == before)) {
    c_.Tree->Personen().SaveGeboorte(birth);
  }
}

void GedcomFactReader::ReadDeathRegistration(PERSOON_REC& person) {
  const uint32_t number = person.Number;
  individual_.HeldDeath().Store(*c_.Tree);  // the events read so far are in the record read here
  OVERLIJDEN death(number);
  const bool stored = c_.Tree->Personen().ReadDeathRecord(number, death);
  const OVERLIJDEN before = death;
  ReadRegistration(death, person.DeathNote);
  if (!stored) {
    if (number != 0) c_.Tree->Personen().AddOverlijden(death);
  } else if (!(death == before)) {
    c_.Tree->Personen().SaveOverlijden(death);
  }
}
