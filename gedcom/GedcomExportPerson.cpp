// The INDI record of one person: the privacy decision, the opening lines, the names and the life
// events. The sections after the burial live in GedcomExportPersonFacts.cpp.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

using GedcomLabels::Part;

bool IsSourcePart(Part kind) {
  return kind == Part::NameSource || kind == Part::Source || kind == Part::FamsSource || kind == Part::FamcSource;
}

// The surname id of a person whose name gives way to the privacy text.
constexpr uint32_t kMaskedSurname = 0xFFFFFFFFu;

// A list position without an entry in a table of index entries by position.
constexpr uint32_t kNoRecord = 0xFFFFFFFFu;

}  // namespace

void GedcomExport::WritePerson(uint32_t listPosition) { WritePerson(listPosition, single_); }

void GedcomExport::ReadPerson(uint32_t listPosition, PersonReads& reads) {
  if (ReadWholePerson(listPosition, reads)) return;
  // A person not shown whole is decided on a copy of the stored record, which the decision may
  // reduce to what may be shown.
  PERSOON_REC& person = reads.Person;
  reads.Read = true;
  reads.Whole = false;
  reads.Shown = Tree->Publicatie().IsPubliceerbaar(person, true);
  if (!reads.Shown) return;
  ReadFacts(person, false, reads.Facts);
  ReadLifeRecords(listPosition, person.Number, false, reads);
  CollectPersonLinks(listPosition, person.Number, reads.Links);
  ExportedRelatives(reads.Links, RelatieType::Partner, person.GetFlag(PersoonFlag::PartnersOrdered), reads.Partners);
  ExportedRelatives(reads.Links, RelatieType::Kind, person.GetFlag(PersoonFlag::ChildrenOrdered), reads.Children);
  reads.Parents.clear();
  reads.Families.clear();
}

bool GedcomExport::ReadWholePerson(uint32_t listPosition, PersonReads& reads, bool lifeRecords) {
  // A person shown whole is decided once, and their own records are read without deciding again.
  reads.Read = false;
  reads.Person = *Tree->Personen().List().GetViewItem(listPosition);
  const PERSOON_REC& person = reads.Person;
  if (!IsExported(person.Number)) return false;
  reads.Read = true;
  reads.Whole = true;
  reads.Shown = true;
  ReadFacts(person, true, reads.Facts);
  if (lifeRecords) ReadLifeRecords(listPosition, person.Number, true, reads);
  CollectPersonLinks(listPosition, person.Number, reads.Links);
  ExportedRelatives(reads.Links, RelatieType::Partner, person.GetFlag(PersoonFlag::PartnersOrdered), reads.Partners);
  ExportedRelatives(reads.Links, RelatieType::Kind, person.GetFlag(PersoonFlag::ChildrenOrdered), reads.Children);
  ExportedRelatives(reads.Links, RelatieType::Ouder, 0, reads.Parents);
  ExportedRelatives(reads.Links, RelatieType::Gezin, 0, reads.Families);
  return true;
}

void GedcomExport::ReadWholeLifeRecords(uint32_t listPosition, PersonReads& reads) {
  const uint32_t number = Tree->Personen().List().GetViewItem(listPosition)->Number;
  if (IsExported(number)) ReadLifeRecords(listPosition, number, true, reads);
}

void GedcomExport::WritePerson(uint32_t listPosition, PersonReads& reads) {
  if (!reads.Read) ReadPerson(listPosition, reads);
  reads.Read = false;  // used once
  if (!reads.Shown) return;
  const PERSOON_REC& person = reads.Person;
  const bool whole = reads.Whole;
  const std::vector<FEIT>& facts = reads.Facts;
  noteItems_.clear();
  personLines_ = UnicodeString();
  mediaLines_.clear();
  if (person.Note != 0) {
    UnicodeString note = NoteText(person.Note);
    // Most notes have no label at all.
    const bool labelled = note.view().find(u": ") != std::u16string_view::npos;
    // The kept lines are data of the person, not text of the note: they go out as their tags.
    if (labelled) personLines_ = TakeKeptLines(note, GedcomLabels::kPersonLine);
    if (labelled && Settings.ExportNotePerson) noteItems_ = GedcomLabels::PersonNoteItems(note);
    if (labelled) TakeMediaLines(note);
    // Citations that are not exported stay in the note's text.
    if (!noteItems_.empty() && !Settings.ExportSource) {
      KeepNoteItemsInText([](const GedcomLabels::Item& item) { return IsSourcePart(item.Kind); });
    }
    // The person's own text alone is the note as it stands, unless kept lines were taken out of it.
    if (noteItems_.size() == 1 && personLines_.IsEmpty() && mediaLines_.empty()) {
      noteItems_.clear();
    }
  }
  WriteIdentity(person);
  WriteNames(person, facts);
  WriteLifeEvents(person, reads.Birth, reads.Death);
  WriteFacts(facts);
  WriteMaterial(person, whole);
  WriteMarks(person);
  WritePrivacyMarks(person);
  familyLines_.clear();
  AddPartnerFamilies(person, reads.Partners);
  AddChildFamilies(person, reads.Children);
  // A reduced person discloses no witness links, and is no CHIL of a family (the family lists
  // only children shown whole), so a FAMC line would point at a family that does not point back.
  if (whole) AddParentFamilies(reads.Parents, reads.Families);
  if (whole) AddOnePartnerFamilies(person);
  if (Settings.ExportNotePerson && person.Note != 0) WritePersonNote(person);
  if (whole) WriteWitnesses(person, reads.Links);
  WriteFamilyLines();
  // Restrictions and record numbers; the further names went out after the first.
  WriteKeptLines(personLines_.view(), GedcomLabels::kPersonLine,
                 [](int level, std::u16string_view tag) { return level == 1 && tag != u"NAME"; });
  WriteStamps(person);
}

void GedcomExport::WriteNoteItems(int level, std::initializer_list<GedcomLabels::Part> parts, uint32_t family) {
  for (auto item = noteItems_.begin(); item != noteItems_.end();) {
    if (item->Family != family || std::find(parts.begin(), parts.end(), item->Kind) == parts.end()) {
      ++item;
      continue;
    }
    if (!IsSourcePart(item->Kind)) {
      WriteParts(level, {Digits(level).view(), u" NOTE ", item->Value.view()}, true);
    } else {
      WriteCitationText(level, item->Value);
    }
    item = noteItems_.erase(item);
  }
}

UnicodeString GedcomExport::TakeKeptLines(UnicodeString& note, std::u16string_view label) {
  const std::u16string_view all = note.view();
  if (all.find(label) == std::u16string_view::npos) return UnicodeString();
  std::u16string kept;
  std::u16string rest;
  for (size_t start = 0; start <= all.size();) {
    const size_t end = std::min(all.find(u"\r\n", start), all.size());
    const std::u16string_view line = all.substr(start, end - start);
    std::u16string& into = line.starts_with(label) ? kept : rest;
    if (!into.empty()) into += u"\r\n";
    into += line;
    start = end + 2;
  }
  note = UnicodeString(std::u16string_view(rest));
  return UnicodeString(std::u16string_view(kept));
}

void GedcomExport::WritePersonNote(const PERSOON_REC& person) {
  if (noteItems_.empty()) {
    WriteNoteReference(1, person.Note);
    return;
  }
  // A part of a link to a family the person is written without stays in the note's text.
  KeepNoteItemsInText(
      [this](const GedcomLabels::Item& item) { return GedcomLabels::IsLinkPart(item.Kind) && !HasFamilyLine(item); });
  const UnicodeString own = noteItems_.front().Value;
  noteItems_.erase(noteItems_.begin());
  if (!own.Trim().IsEmpty()) WriteParts(1, {u"1 NOTE ", own.view()}, true);
  WriteNoteItems(1, {Part::Source});
}

template <class Keep>
void GedcomExport::KeepNoteItemsInText(Keep keep) {
  UnicodeString& own = noteItems_.front().Value;
  for (auto item = noteItems_.begin() + 1; item != noteItems_.end();) {
    if (!keep(*item)) {
      ++item;
      continue;
    }
    own += (own.IsEmpty() ? UnicodeString() : UnicodeString(u"\r\n")) + GedcomLabels::PartLabel(item->Kind) + item->Value;
    item = noteItems_.erase(item);
  }
}

void GedcomExport::WriteLinkNoteItems(bool partner, uint32_t key) {
  if (noteItems_.empty()) return;
  if (partner) {
    WriteNoteItems(2, {Part::FamsNote, Part::FamsSource}, key);
  } else {
    WriteNoteItems(2, {Part::FamcNote, Part::FamcSource}, key);
  }
}

bool GedcomExport::HasFamilyLine(const GedcomLabels::Item& item) const {
  const bool partner = GedcomLabels::IsPartnerPart(item.Kind);
  return item.Family != 0 && std::any_of(familyLines_.begin(), familyLines_.end(), [&](const FamilyLine& line) {
           return line.Partner == partner && line.Key == item.Family;
         });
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

bool GedcomExport::IsNameSuffix(const FEIT& fact) {
  if (fact.Kind != FeitSoort::Titel || fact.StartDate != 0 || fact.EndDate != 0 || fact.Source != 0) return false;
  // A suffix that does not read as one came from a name with the note that says so.
  if (fact.Note != 0) return NoteText(fact.Note) == GedcomNameReader::NameSuffixNote();
  return GedcomNameReader::LooksLikeNameSuffix(FilteredText(orvfTitel, fact.Value));
}

void GedcomExport::WriteNames(const PERSOON_REC& person, const std::vector<FEIT>& facts) {
  const UnicodeString prefix = FilteredText(orvfTussenvoegsel, person.NamePrefix);
  UnicodeString surname;
  bool partsWithSlash = false;
  bool surnameLine = false;  // the surname went out as SURN already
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
    // A "/" of the name's own cannot stand in the value, whose slashes mark the surname: the
    // parts then follow as GIVN and SURN, which readers take instead.
    // Nor do "_" and "~", which readers of the value take for blanks.
    partsWithSlash = first.Pos(u"/") != 0 || surname.Pos(u"/") != 0 || prefix.Pos(u"/") != 0;
    const auto marked = [](const UnicodeString& part) { return part.view().find_first_of(u"_~") != std::u16string_view::npos; };
    if ((partsWithSlash || marked(first)) && !first.IsEmpty()) WriteTextLine(2, u"GIVN ", first.view());
    surnameLine = (partsWithSlash || marked(surname)) && !surname.IsEmpty();
    if (surnameLine) WriteTextLine(2, u"SURN ", surname.view());
    if (!surname.IsEmpty()) WriteAsTag(2, u"_SURN", person.Surname, orvfAchternaam);
    if (!first.IsEmpty()) WriteAsTag(2, u"_NAMEFIRS", person.FirstNames, orvfVoornaam);
    if (!Settings.UseSpfx && !prefix.IsEmpty()) WriteAsTag(2, u"_NAMEPREF", person.NamePrefix, orvfTussenvoegsel);
  }
  if (Settings.UseSpfx && !prefix.IsEmpty()) {
    WriteTextLine(2, u"SPFX ", prefix.view());
    WriteAsTag(3, u"_SPFX", person.NamePrefix, orvfTussenvoegsel);
    // The surname without its particle, as GEDCOM 5.5.1 has it beside SPFX: a reader that joins
    // SPFX and SURN then does not take the particle twice.
    if (!surname.IsEmpty() && !surnameLine) WriteTextLine(2, u"SURN ", surname.view());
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
  WriteNoteItems(2, {GedcomLabels::Part::NameNote, GedcomLabels::Part::NameSource});
  // What the first name held beyond the tree's fields (its TYPE), then the further names.
  WriteKeptLines(personLines_.view(), GedcomLabels::kPersonLine, [](int level, std::u16string_view) { return level == 2; });
  WriteKeptLines(personLines_.view(), GedcomLabels::kPersonLine,
                 [](int level, std::u16string_view tag) { return level == 1 && tag == u"NAME"; });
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
void ReadIndexedRecord(const std::vector<uint32_t>& records, const RecordReader<Rec>& file, uint32_t listPosition,
                       Rec& out) {
  if (listPosition < records.size() && records[listPosition] != kNoRecord) {
    file.Read(out, records[listPosition]);
  }
}

}  // namespace

void GedcomExport::IndexListed(std::vector<std::pair<uint32_t, uint32_t>>& listed) {
  std::sort(listed.begin(), listed.end());
  const auto record = [](uint32_t, const auto& entry) { return entry.RecordNr; };
  IndexByPosition(std::as_const(Tree->Personen().BirthIndex()), listed, births_, record);
  IndexByPosition(std::as_const(Tree->Personen().DeathIndex()), listed, deaths_, record);
  IndexByPosition(std::as_const(Tree->Relaties().Links()), listed, firstLinks_,
                  [](uint32_t position, const RELATIE_IDX&) { return position; });
}

bool GedcomExport::TablesHold(uint32_t listPosition, uint32_t person) const {
  return listPosition < listedNumbers_.size() && listedNumbers_[listPosition] == person;
}

void GedcomExport::CollectPersonLinks(uint32_t listPosition, uint32_t person, std::vector<RELATIE_IDX>& links) {
  if (!TablesHold(listPosition, person)) {
    Tree->Relaties().LinksOfPerson(person, links);
  } else if (firstLinks_[listPosition] != kNoRecord) {
    Tree->Relaties().LinksOfPersonFrom(firstLinks_[listPosition], person, links);
  } else {
    links.clear();
  }
}

void GedcomExport::ReadLifeRecords(uint32_t listPosition, uint32_t number, bool whole, PersonReads& reads) {
  reads.Birth = GEBOORTE(number);
  reads.Death = OVERLIJDEN(number);
  // A reduced person's birth and death records stay empty: the tree answers nothing for it.
  if (whole && TablesHold(listPosition, number)) {
    ReadIndexedRecord(births_, Tree->Personen().BirthRecords(), listPosition, reads.Birth);
    ReadIndexedRecord(deaths_, Tree->Personen().DeathRecords(), listPosition, reads.Death);
  } else if (whole) {
    Tree->Personen().ReadBirthRecord(number, reads.Birth);
    Tree->Personen().ReadDeathRecord(number, reads.Death);
  } else {
    Tree->Publicatie().GetGeboorte(number, reads.Birth);
    Tree->Publicatie().GetOverlijden(number, reads.Death);
  }
}

void GedcomExport::WriteLifeEvents(const PERSOON_REC& person, const GEBOORTE& birth, const OVERLIJDEN& death) {
  ReadLifeTypes(person);
  // A description makes an event of its own, as it was read.
  const bool hasBaptism = person.BaptismDate != 0 || !FilteredText(orvfPlaats, person.BaptismPlace).IsEmpty() ||
                          !FilteredText(orvfBronTekst, birth.BaptismSource).IsEmpty() || !lifeTypes_[1].IsEmpty();
  const bool hasBirth = birth.BirthTime != 0 || birth.Weight != 0 || birth.Length != 0 || person.BirthDate != 0 ||
                        person.GetFlag(PersoonFlag::Stillborn) ||
                        !FilteredText(orvfBronTekst, birth.BirthSource).IsEmpty() ||
                        !FilteredText(orvfPlaats, person.BirthPlace).IsEmpty() || !lifeTypes_[0].IsEmpty();
  const int birthState = hasBirth ? 1 : (hasBaptism ? 2 : 0);
  WriteBirth(person, birth, birthState, hasBaptism);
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
                        !FilteredText(orvfBronTekst, death.RegistrationSource).IsEmpty() || !lifeTypes_[2].IsEmpty();
  const bool hasBurial = person.BurialDate != 0 || !FilteredText(orvfPlaats, person.BurialPlace).IsEmpty() ||
                         !FilteredText(orvfBronTekst, death.BurialSource).IsEmpty() || !lifeTypes_[3].IsEmpty();
  const int deathState = hasDeath ? 1 : (hasBurial ? 2 : 0);
  if (person.GetFlag(PersoonFlag::Deceased)) WriteDeath(person, death, deathState, hasBurial);
  if (hasBurial) WriteBurial(person, death, deathState);
}

namespace {

// The events whose descriptions each note keeps, in the order of GedcomExport::lifeTypes_.
constexpr std::u16string_view kLifeTypeEvents[] = {u"BIRT", u"BAPM CHR CHRA", u"DEAT", u"BURI CREM"};

}  // namespace

void GedcomExport::ReadLifeTypes(const PERSOON_REC& person) {
  for (size_t i = 0; i < 4; ++i) {
    const uint32_t note = i < 2 ? person.BirthNote : person.DeathNote;
    lifeTypes_[i] = note == 0 ? UnicodeString()
                              : UnicodeString(GedcomLabels::KeptLifeType(NoteText(note).view(), kLifeTypeEvents[i]));
  }
}

void GedcomExport::WriteLifeType(size_t event) {
  if (!lifeTypes_[event].IsEmpty()) WriteLine(2, u"2 TYPE " + lifeTypes_[event], true);
}

bool GedcomExport::WrittenAsTags(const PERSOON_REC& person, std::u16string_view line) {
  // Written with its event, which a description alone makes.
  for (size_t i = 0; i < 4; ++i) {
    if (!lifeTypes_[i].IsEmpty() && GedcomLabels::IsKeptLifeType(line, kLifeTypeEvents[i])) {
      return i != 2 || person.GetFlag(PersoonFlag::Deceased);
    }
  }
  if (line == GedcomTags::kBaptismAsBapm) {
    return person.BaptismDate != 0 || !FilteredText(orvfPlaats, person.BaptismPlace).IsEmpty();
  }
  using namespace GedcomTags::PlaceMap;
  const auto placeOf = [&](std::u16string_view label, uint32_t place) {
    return IsLine(line, label) && !FilteredText(orvfPlaats, place).IsEmpty();
  };
  if (HoldsKeptDate(line, u"BIRT", person.BirthDate) || HoldsKeptDate(line, u"BAPM CHR CHRA", person.BaptismDate) ||
      HoldsKeptDate(line, u"DEAT", person.DeathDate) || HoldsKeptDate(line, u"BURI CREM", person.BurialDate)) {
    return true;
  }
  return placeOf(kBirth, person.BirthPlace) || placeOf(kBaptism, person.BaptismPlace) ||
         placeOf(kBurial, person.BurialPlace) ||
         (person.GetFlag(PersoonFlag::Deceased) && placeOf(kDeath, person.DeathPlace));
}

void GedcomExport::WriteLifeNote(const PERSOON_REC& person, uint32_t note, std::u16string_view event,
                                 std::u16string_view other, bool otherWritten) {
  const UnicodeString text = NoteText(note);
  // Every line that goes to a tag (an object's, a place's coordinates) has a label ending in ": ":
  // a note without one, as most are, is referred to as it stands.
  if (text.view().find(u": ") == std::u16string_view::npos && text.view().find(u"DATE ") == std::u16string_view::npos) {
    if (note != 0) WriteNoteReference(2, note);
    return;
  }
  FactNote lines;
  lines.Lines = GedcomLabels::FactLines(text);
  for (GedcomLabels::Line& line : lines.Lines) {
    line.Taken = (otherWritten && GedcomLabels::IsLifeMediaOf(line, other)) || WrittenAsTags(person, line.Text.view());
    if (!GedcomLabels::IsLifeMediaOf(line, event)) line.Kind = GedcomLabels::Field::None;
  }
  WriteNoteLines(2, note, lines);
  bool media = false;
  for (const GedcomLabels::Line& line : lines.Lines) {
    if (line.Kind == GedcomLabels::Field::Media) WriteMediaLine(2, line.Tag, line.Value, media);
  }
}

void GedcomExport::WriteLifeMedia(uint32_t note, std::u16string_view event) {
  if (note == 0) return;
  const UnicodeString text = NoteText(note);
  // An object's lines are labelled "<event> OBJE ...": most notes have none to look for.
  if (text.view().find(u" OBJE ") == std::u16string_view::npos) return;
  bool media = false;
  for (const GedcomLabels::Line& line : GedcomLabels::FactLines(text)) {
    if (GedcomLabels::IsLifeMediaOf(line, event)) WriteMediaLine(2, line.Tag, line.Value, media);
  }
}

void GedcomExport::WriteBirth(const PERSOON_REC& person, const GEBOORTE& birth, int birthState, bool baptism) {
  if (birthState == 0) {
    if (!Settings.ExportNoteBirth || !NoteWanted(person.BirthNote)) return;
    WriteLine(1, u"1 BIRT ");
    WriteLifeNote(person, person.BirthNote, u"BIRT", u"CHR", false);
    return;
  }
  if (birthState != 1) return;
  WriteLine(1, u"1 BIRT ");
  if (person.GetFlag(PersoonFlag::Stillborn)) WriteLine(2, u"2 TYPE stillborn");
  WriteLifeType(0);
  if (!WriteKeptDate(2, person.BirthNote, u"BIRT", person.BirthDate)) WriteDate(2, person.BirthDate);
  WritePlace(person.BirthPlace, person.BirthNote, GedcomTags::PlaceMap::kBirth);
  if (Settings.ExportNonStandardTags) {
    if (birth.Weight != 0) WriteParts(2, {u"2 _WEIGHT ", Digits(birth.Weight).view()});
    if (birth.Length != 0) WriteParts(2, {u"2 _LENGTH ", Digits(birth.Length).view()});
    if (birth.BirthTime != 0) WriteLine(2, u"2 _ORVELIN_TIME " + objTime(birth.BirthTime).Format(1));
  }
  WriteSourceCitation(birth.BirthSource);
  if (Settings.ExportNoteBirth && person.BirthNote != 0) WriteLifeNote(person, person.BirthNote, u"BIRT", u"CHR", baptism);
}

void GedcomExport::WriteBaptism(const PERSOON_REC& person, const GEBOORTE& birth, int birthState) {
  const bool bapm = person.BirthNote != 0 && GedcomTags::HasLine(NoteText(person.BirthNote).view(), GedcomTags::kBaptismAsBapm);
  WriteLine(1, bapm ? u"1 BAPM " : u"1 CHR ");
  WriteLifeType(1);
  if (!WriteKeptDate(2, person.BirthNote, u"BAPM CHR CHRA", person.BaptismDate)) WriteDate(2, person.BaptismDate);
  WritePlace(person.BaptismPlace, person.BirthNote, GedcomTags::PlaceMap::kBaptism);
  WriteSourceCitation(birth.BaptismSource);
  // Without birth data the birth note travels with the baptism.
  if (!Settings.ExportNoteBirth) return;
  if (birthState == 2) {
    if (person.BirthNote != 0) WriteLifeNote(person, person.BirthNote, u"CHR", u"BIRT", false);
  } else {
    WriteLifeMedia(person.BirthNote, u"CHR");
  }
}

void GedcomExport::WriteDeath(const PERSOON_REC& person, const OVERLIJDEN& death, int deathState, bool burial) {
  WriteLine(1, u"1 DEAT ");
  WriteLifeType(2);
  if (!WriteKeptDate(2, person.DeathNote, u"DEAT", person.DeathDate)) WriteDate(2, person.DeathDate);
  WritePlace(person.DeathPlace, person.DeathNote, GedcomTags::PlaceMap::kDeath);
  if (deathState != 2 && Settings.ExportNoteDeath && person.DeathNote != 0) {
    WriteLifeNote(person, person.DeathNote, u"DEAT", u"BURI", burial);
  }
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
  WriteLifeType(3);
  if (!WriteKeptDate(2, person.DeathNote, u"BURI CREM", person.BurialDate)) WriteDate(2, person.BurialDate);
  WritePlace(person.BurialPlace, person.DeathNote, GedcomTags::PlaceMap::kBurial);
  WriteSourceCitation(death.BurialSource);
  if (!Settings.ExportNoteDeath) return;
  if (deathState == 2) {
    if (person.DeathNote != 0) WriteLifeNote(person, person.DeathNote, u"BURI", u"DEAT", false);
  } else if (person.GetFlag(PersoonFlag::Deceased)) {
    WriteLifeMedia(person.DeathNote, u"BURI");  // the death's note, written with it, left them out
  }
}
