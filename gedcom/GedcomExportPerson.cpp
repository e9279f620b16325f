// The INDI record of one person: the privacy decision, the opening lines, the names and the life
// events. The sections after the burial live in GedcomExportPersonFacts.cpp.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

// The surname id of a person whose name gives way to the privacy text.
constexpr uint32_t kMaskedSurname = 0xFFFFFFFFu;

// A list position without an entry in a table of index entries by position.
constexpr uint32_t kNoRecord = 0xFFFFFFFFu;

}  // namespace

void GedcomExport::WritePerson(uint32_t listPosition) {
  // A copy of the stored record: the decision may reduce it to what may be shown. A person shown
  // whole is decided once, and their own records are read without deciding again.
  PERSOON_REC person = *Tree->PersonenLijst.GetViewItem(listPosition);
  const bool whole = IsExported(person.Number);
  if (!whole && !Tree->Publicatie().IsPubliceerbaar(person, true)) return;
  std::vector<FEIT> facts;
  ReadFacts(person, whole, facts);
  WriteIdentity(person);
  WriteNames(person, facts);
  WriteLifeEvents(person, listPosition, whole);
  WriteFacts(facts);
  WriteMaterial(person, whole);
  WriteMarks(person);
  WritePrivacyMarks(person);
  if (Settings.ExportNotePerson && person.Note != 0) WriteNoteReference(1, person.Note);
  // A reduced person discloses no witness links, and is no CHIL of a family (the family lists
  // only children shown whole), so a FAMC line would point at a family that does not point back.
  CollectPersonLinks(listPosition, person.Number);
  if (whole) WriteWitnesses(person);
  AddPartnerFamilies(person);
  AddChildFamilies(person);
  if (whole) WriteParentLinks();
  WriteStamps(person);
}

void GedcomExport::WriteIdentity(const PERSOON_REC& person) {
  const Digits number(Stamboom::GetExportNummer(person.Number));
  WriteParts(0, {u"0 @I", number.view(), u"@ INDI"});
  WriteParts(1, {u"1 RIN ", number.view()});
  if (!Settings.ExportCode) return;
  const UnicodeString code = FilteredText(orvfCode, person.Code);
  if (code.IsEmpty()) return;
  WriteTextLine(1, u"REFN ", code.view());
  WriteAsTag(2, u"_REFN", person.Code, orvfCode);
}

namespace {

// Name suffixes: generations (I to XXXIX) and the abbreviations of junior and senior.
bool LooksLikeSuffix(const UnicodeString& text) {
  static const char16_t* const kWords[] = {u"jr", u"jr.", u"sr", u"sr.", u"jun", u"jun.", u"sen", u"sen."};
  for (const char16_t* word : kWords) {
    if (text.EqualsIC(word)) return true;
  }
  return Gedcom::IsRomanNumeral(text.view());
}

}  // namespace

bool GedcomExport::IsNameSuffix(const FEIT& fact) {
  if (fact.Kind != FeitSoort::Titel || fact.StartDate != 0 || fact.EndDate != 0 || fact.Source != 0 || fact.Note != 0)
    return false;
  return LooksLikeSuffix(FilteredText(orvfTitel, fact.Value));
}

void GedcomExport::WriteNames(const PERSOON_REC& person, const std::vector<FEIT>& facts) {
  const UnicodeString prefix = FilteredText(orvfTussenvoegsel, person.NamePrefix);
  UnicodeString surname;
  if (person.Surname == kMaskedSurname) {
    WriteParts(1, {u"1 NAME /", nsOrvelinSettings::PreferencesPrivacy.TextToPublish.view(), u"/"}, true);
  } else {
    surname = FilteredText(orvfAchternaam, person.Surname);
    const UnicodeString first = FilteredText(orvfVoornaam, person.FirstNames);
    // A particle ending in an apostrophe is written against the surname ("d'Ancona").
    const char16_t* const between = prefix.IsEmpty() || prefix.EndsWith(u"'") ? u"" : u" ";
    UnicodeString suffix;
    for (const FEIT& fact : facts) {
      if (IsNameSuffix(fact)) suffix += u' ' + FilteredText(orvfTitel, fact.Value);
    }
    // A blank between the given names and the surname: readers that split at the slash alone
    // would take the last given name into the surname otherwise.
    const char16_t* const beforeSurname = first.IsEmpty() ? u"" : u" ";
    WriteParts(1,
               {u"1 NAME ", first.view(), beforeSurname, u"/", prefix.view(), between, surname.view(), u"/",
                suffix.view()},
               true);
    if (!surname.IsEmpty()) WriteAsTag(2, u"_SURN", person.Surname, orvfAchternaam);
    if (!first.IsEmpty()) WriteAsTag(2, u"_NAMEFIRS", person.FirstNames, orvfVoornaam);
    if (!Settings.UseSpfx && !prefix.IsEmpty()) WriteAsTag(2, u"_NAMEPREF", person.NamePrefix, orvfTussenvoegsel);
  }
  if (Settings.UseSpfx && !prefix.IsEmpty()) {
    WriteTextLine(2, u"SPFX ", prefix.view());
    WriteAsTag(3, u"_SPFX", person.NamePrefix, orvfTussenvoegsel);
    // The surname without its particle, as GEDCOM 5.5.1 has it beside SPFX: a reader that joins
    // SPFX and SURN then does not take the particle twice.
    if (!surname.IsEmpty()) WriteTextLine(2, u"SURN ", surname.view());
  }
  const UnicodeString callName = FilteredText(orvfVoornaam, person.CallName);
  if (!callName.IsEmpty()) {
    WriteTextLine(2, u"NICK ", callName.view());
    WriteAsTag(3, u"_NICK", person.CallName, orvfVoornaam);
  }
  if (person.Surname != kMaskedSurname) {
    for (const FEIT& fact : facts) {
      if (IsNameSuffix(fact)) WriteTextLine(2, u"NSFX ", FilteredText(orvfTitel, fact.Value).view());
    }
  }
  if (person.Sex == Geslacht::Onbekend) return;
  WriteLine(1, person.Sex == Geslacht::Vrouw ? u"1 SEX F" : u"1 SEX M");
}

namespace {

// For every person of `listed` (number, list position; sorted by number) what `take` answers for
// their first entry in an index sorted by person number (its position there and the entry), at
// their list position.
template <class Idx, class Take>
void IndexByPosition(const IndexFile<Idx>& index, const std::vector<std::pair<uint32_t, uint32_t>>& listed,
                     std::vector<uint32_t>& values, Take take) {
  values.assign(listed.size(), kNoRecord);
  const uint32_t count = index.Count();
  auto person = listed.begin();
  for (uint32_t position = 0; position < count && person != listed.end(); ++position) {
    const Idx* entry = index[position];
    while (person != listed.end() && person->first < entry->Persoon) ++person;
    if (person == listed.end() || person->first != entry->Persoon) continue;
    values[person->second] = take(position, *entry);
    ++person;  // a later entry of the same person is not taken
  }
}

// The record of the person's entry, read as the tree's own reading of it reads it.
template <class Rec>
void ReadIndexedRecord(const std::vector<uint32_t>& records, DataFile<Rec>& file, uint32_t listPosition, Rec& out) {
  if (listPosition < records.size() && records[listPosition] != kNoRecord) {
    file.LeesRecordUitDataBestand(out, records[listPosition]);
  }
}

}  // namespace

void GedcomExport::IndexListed(std::vector<std::pair<uint32_t, uint32_t>>& listed) {
  std::sort(listed.begin(), listed.end());
  const auto record = [](uint32_t, const auto& entry) { return entry.RecordNr; };
  IndexByPosition(std::as_const(Tree->fileGeboorteIdx), listed, births_, record);
  IndexByPosition(std::as_const(Tree->fileOverlijdenIdx), listed, deaths_, record);
  IndexByPosition(std::as_const(Tree->RelatieIdx), listed, firstLinks_,
                  [](uint32_t position, const RELATIE_IDX&) { return position; });
}

bool GedcomExport::TablesHold(uint32_t listPosition, uint32_t person) const {
  return listPosition < listedNumbers_.size() && listedNumbers_[listPosition] == person;
}

void GedcomExport::CollectPersonLinks(uint32_t listPosition, uint32_t person) {
  if (!TablesHold(listPosition, person)) {
    Tree->Relaties().CollectAllLinks(person, personLinks_);
  } else if (firstLinks_[listPosition] != kNoRecord) {
    Tree->Relaties().CollectAllLinksFrom(firstLinks_[listPosition], person, personLinks_);
  } else {
    personLinks_.clear();
  }
}

void GedcomExport::WriteLifeEvents(const PERSOON_REC& person, uint32_t listPosition, bool whole) {
  // A reduced person's birth and death records stay empty: the tree answers nothing for it.
  GEBOORTE birth(person.Number);
  OVERLIJDEN death(person.Number);
  if (whole && TablesHold(listPosition, person.Number)) {
    ReadIndexedRecord(births_, Tree->fileGeboorte, listPosition, birth);
    ReadIndexedRecord(deaths_, Tree->fileOverlijden, listPosition, death);
  } else if (whole) {
    Tree->Personen().ReadBirthRecord(person.Number, birth);
    Tree->Personen().ReadDeathRecord(person.Number, death);
  } else {
    Tree->Publicatie().GetGeboorte(person.Number, birth);
    Tree->Publicatie().GetOverlijden(person.Number, death);
  }

  const bool hasBaptism = person.BaptismDate != 0 || !FilteredText(orvfPlaats, person.BaptismPlace).IsEmpty() ||
                          !FilteredText(orvfBronTekst, birth.BaptismSource).IsEmpty();
  const bool hasBirth = birth.BirthTime != 0 || birth.Weight != 0 || birth.Length != 0 || person.BirthDate != 0 ||
                        person.GetFlag(PersoonFlag::Stillborn) ||
                        !FilteredText(orvfBronTekst, birth.BirthSource).IsEmpty() ||
                        !FilteredText(orvfPlaats, person.BirthPlace).IsEmpty();
  const int birthState = hasBirth ? 1 : (hasBaptism ? 2 : 0);
  WriteBirth(person, birth, birthState);
  if (birth.RegistrationDate != 0 || !FilteredText(orvfBronTekst, birth.RegistrationSource).IsEmpty()) {
    WriteLine(1, u"1 EVEN");
    WriteLine(2, u"2 TYPE birth registration");
    WriteDate(2, birth.RegistrationDate);
    WriteSourceCitation(birth.RegistrationSource);
  }
  if (hasBaptism) WriteBaptism(person, birth, birthState);

  const bool hasDeath = person.DeathDate != 0 || death.RegistrationDate != 0 ||
                        !FilteredText(orvfPlaats, person.DeathPlace).IsEmpty() ||
                        !FilteredText(orvfBronTekst, death.DeathSource).IsEmpty() ||
                        !FilteredText(orvfOorzaakOverlijden, death.CauseOfDeath).IsEmpty() ||
                        !FilteredText(orvfBronTekst, death.RegistrationSource).IsEmpty();
  const bool hasBurial = person.BurialDate != 0 || !FilteredText(orvfPlaats, person.BurialPlace).IsEmpty() ||
                         !FilteredText(orvfBronTekst, death.BurialSource).IsEmpty();
  const int deathState = hasDeath ? 1 : (hasBurial ? 2 : 0);
  if (person.GetFlag(PersoonFlag::Deceased)) WriteDeath(person, death, deathState);
  if (hasBurial) WriteBurial(person, death, deathState);
}

void GedcomExport::WriteBirth(const PERSOON_REC& person, const GEBOORTE& birth, int birthState) {
  if (birthState == 0) {
    if (!Settings.ExportNoteBirth || !NoteWanted(person.BirthNote)) return;
    WriteLine(1, u"1 BIRT ");
    WriteNoteReference(2, person.BirthNote);
    return;
  }
  if (birthState != 1) return;
  WriteLine(1, u"1 BIRT ");
  if (person.GetFlag(PersoonFlag::Stillborn)) WriteLine(2, u"2 TYPE stillborn");
  WriteDate(2, person.BirthDate);
  WritePlace(person.BirthPlace, person.BirthNote, GedcomTags::PlaceMap::kBirth);
  if (Settings.ExportNonStandardTags) {
    if (birth.Weight != 0) WriteParts(2, {u"2 _WEIGHT ", Digits(birth.Weight).view()});
    if (birth.Length != 0) WriteParts(2, {u"2 _LENGTH ", Digits(birth.Length).view()});
    if (birth.BirthTime != 0) WriteLine(2, u"2 _ORVELIN_TIME " + objTime(birth.BirthTime).Format(1));
  }
  WriteSourceCitation(birth.BirthSource);
  if (Settings.ExportNoteBirth && person.BirthNote != 0) WriteNoteReference(2, person.BirthNote);
}

void GedcomExport::WriteBaptism(const PERSOON_REC& person, const GEBOORTE& birth, int birthState) {
  const bool bapm = person.BirthNote != 0 && GedcomTags::HasLine(FilteredText(orvfNotitie, person.BirthNote).view(), GedcomTags::kBaptismAsBapm);
  WriteLine(1, bapm ? u"1 BAPM " : u"1 CHR ");
  WriteDate(2, person.BaptismDate);
  WritePlace(person.BaptismPlace, person.BirthNote, GedcomTags::PlaceMap::kBaptism);
  WriteSourceCitation(birth.BaptismSource);
  // Without birth data the birth note travels with the baptism.
  if (birthState == 2 && Settings.ExportNoteBirth && person.BirthNote != 0) WriteNoteReference(2, person.BirthNote);
}

void GedcomExport::WriteDeath(const PERSOON_REC& person, const OVERLIJDEN& death, int deathState) {
  WriteLine(1, u"1 DEAT ");
  WriteDate(2, person.DeathDate);
  WritePlace(person.DeathPlace, person.DeathNote, GedcomTags::PlaceMap::kDeath);
  if (deathState != 2 && Settings.ExportNoteDeath && person.DeathNote != 0) WriteNoteReference(2, person.DeathNote);
  const UnicodeString cause = FilteredText(orvfOorzaakOverlijden, death.CauseOfDeath);
  if (!cause.IsEmpty()) {
    WriteTextLine(2, u"CAUS ", cause.view());
    WriteAsTag(3, u"_CAUS", death.CauseOfDeath, orvfOorzaakOverlijden);
  }
  if (Settings.ExportNonStandardTags && death.DeathTime != 0) {
    WriteLine(2, u"2 _ORVELIN_TIME " + objTime(death.DeathTime).Format(1));
  }
  WriteSourceCitation(death.DeathSource);
  if (death.RegistrationDate == 0 && FilteredText(orvfBronTekst, death.RegistrationSource).IsEmpty()) return;
  WriteLine(1, u"1 EVEN");
  WriteLine(2, u"2 TYPE death registration");
  WriteDate(2, death.RegistrationDate);
  WriteSourceCitation(death.RegistrationSource);
}

void GedcomExport::WriteBurial(const PERSOON_REC& person, const OVERLIJDEN& death, int deathState) {
  // Kinds without a standard tag get the program's own tag, or, without those, a BURI whose TYPE
  // names the kind: the DATE, PLAC and SOUR lines below always need an event of their own.
  static const char16_t* const kOwnTags[] = {u"1 _ORVELIN_TBS ", u"1 _ORVELIN_VRM ", u"1 _ORVELIN_ONB "};
  static const char16_t* const kKindTexts[] = {u"Ter beschikking gesteld aan de medische wetenschap", u"Vermist",
                                               u"Onbekend"};
  const uint8_t kind = person.BurialKind;
  if (kind == BegrafenisSoort::Crematie) {
    WriteLine(1, u"1 CREM ");
  } else if (kind >= BegrafenisSoort::Wetenschap && kind <= BegrafenisSoort::Onbekend) {
    const size_t own = kind - BegrafenisSoort::Wetenschap;
    if (Settings.ExportNonStandardTags) {
      WriteLine(1, kOwnTags[own]);
    } else {
      WriteLine(1, u"1 BURI ");
      WriteLine(2, UnicodeString(u"2 TYPE ") + kKindTexts[own]);
    }
  } else {
    WriteLine(1, u"1 BURI ");
  }
  WriteDate(2, person.BurialDate);
  WritePlace(person.BurialPlace, person.DeathNote, GedcomTags::PlaceMap::kBurial);
  WriteSourceCitation(death.BurialSource);
  if (deathState == 2 && Settings.ExportNoteDeath && person.DeathNote != 0) WriteNoteReference(2, person.DeathNote);
}
