// The INDI record of one person: the privacy decision, the opening lines, the names and the life
// events. The sections after the burial live in GedcomPersonWriterFacts.cpp.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomPersonWriter.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

using GedcomTags::kLine;
using GedcomTags::kPart;
using GedcomTags::kTags;

using Child = GedcomExport::Child;
using Digits = GedcomExport::Digits;
using Family = GedcomExport::Family;

namespace {

using GedcomLabels::Part;

bool IsSourcePart(Part kind) {
  return kind == Part::NameSource || kind == Part::Source || kind == Part::FamsSource || kind == Part::FamcSource;
}

// The surname id of a person whose name gives way to the privacy text.
constexpr uint32_t kMaskedSurname = 0xFFFFFFFFu;

}  // namespace

void GedcomPersonWriter::WritePerson(uint32_t listPosition, GedcomPersonReads& reads) {
  if (!reads.Read) x_.ReadPerson(listPosition, reads);
  reads.Read = false;  // used once
  if (!reads.Shown) return;
  const PERSOON_REC& person = reads.Person;
  const bool whole = reads.Whole;
  const std::vector<FEIT>& facts = reads.Facts;
  noteItems_.clear();
  personLines_ = UnicodeString();
  mediaLines_.clear();
  if (person.Note != 0) {
    UnicodeString note = x_.TextWriter().NoteText(person.Note);
    // Most notes have no label at all.
    const bool labelled = note.view().find(u": ") != std::u16string_view::npos;
    // The kept lines are data of the person, not text of the note: they go out as their tags.
    if (labelled) personLines_ = TakeKeptLines(note, GedcomLabels::kPersonLine);
    if (labelled && x_.Settings.ExportNotePerson) noteItems_ = GedcomLabels::PersonNoteItems(note);
    if (labelled) TakeMediaLines(note);
    // Citations that are not exported stay in the note's text.
    if (!noteItems_.empty() && !x_.Settings.ExportSource) {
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
  if (x_.Settings.ExportNotePerson && person.Note != 0) WritePersonNote(person);
  if (whole) WriteWitnesses(person, reads.Links);
  WriteFamilyLines();
  // Restrictions and record numbers; the further names went out after the first.
  x_.WriteKeptLines(personLines_.view(), GedcomLabels::kPersonLine,
                    [](int level, std::u16string_view tag) { return level == 1 && tag != kTags<ttNAME>; });
  WriteStamps(person);
}

void GedcomPersonWriter::WriteNoteItems(int level, std::initializer_list<GedcomLabels::Part> parts, uint32_t family) {
  for (auto item = noteItems_.begin(); item != noteItems_.end();) {
    if (item->Family != family || std::find(parts.begin(), parts.end(), item->Kind) == parts.end()) {
      ++item;
      continue;
    }
    if (!IsSourcePart(item->Kind)) {
      x_.WriteParts(level, {Digits(level).view(), kPart<ttNOTE, u" ", u" ">, item->Value.view()}, true);
    } else {
      x_.TextWriter().WriteCitationText(level, item->Value);
    }
    item = noteItems_.erase(item);
  }
}

UnicodeString GedcomPersonWriter::TakeKeptLines(UnicodeString& note, std::u16string_view label) {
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

void GedcomPersonWriter::WritePersonNote(const PERSOON_REC& person) {
  if (noteItems_.empty()) {
    x_.TextWriter().WriteNoteReference(1, person.Note);
    return;
  }
  // A part of a link to a family the person is written without stays in the note's text.
  KeepNoteItemsInText(
      [this](const GedcomLabels::Item& item) { return GedcomLabels::IsLinkPart(item.Kind) && !HasFamilyLine(item); });
  const UnicodeString own = noteItems_.front().Value;
  noteItems_.erase(noteItems_.begin());
  if (!own.Trim().IsEmpty()) x_.WriteParts(1, {kLine<1, ttNOTE, u" ">, own.view()}, true);
  WriteNoteItems(1, {Part::Source});
}

template <class Keep>
void GedcomPersonWriter::KeepNoteItemsInText(Keep keep) {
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

void GedcomPersonWriter::WriteLinkNoteItems(bool partner, uint32_t key) {
  if (noteItems_.empty()) return;
  if (partner) {
    WriteNoteItems(2, {Part::FamsNote, Part::FamsSource}, key);
  } else {
    WriteNoteItems(2, {Part::FamcNote, Part::FamcSource}, key);
  }
}

bool GedcomPersonWriter::HasFamilyLine(const GedcomLabels::Item& item) const {
  const bool partner = GedcomLabels::IsPartnerPart(item.Kind);
  return item.Family != 0 && std::any_of(familyLines_.begin(), familyLines_.end(), [&](const FamilyLine& line) {
           return line.Partner == partner && line.Key == item.Family;
         });
}

void GedcomPersonWriter::WriteIdentity(const PERSOON_REC& person) {
  const Digits number(Stamboom::GetExportNummer(person.Number));
  x_.WriteParts(0, {u"0 @I", number.view(), kPart<ttINDI, u"@ ">});
  x_.WriteParts(1, {kLine<1, ttRIN, u" ">, number.view()});
  if (!x_.Settings.ExportCode) return;
  const UnicodeString code = x_.TextWriter().FilteredText(orvfCode, person.Code);
  if (code.IsEmpty()) return;
  x_.TextWriter().WriteTextLine(1, ttREFN, code.view());
  x_.TextWriter().WriteAsTag(2, tt_REFNAS, person.Code, orvfCode);
}

bool GedcomPersonWriter::IsNameSuffix(const FEIT& fact) {
  if (fact.Kind != FeitSoort::Titel || fact.StartDate != 0 || fact.EndDate != 0 || fact.Source != 0) return false;
  // A suffix that does not read as one came from a name with the note that says so.
  if (fact.Note != 0) return x_.TextWriter().NoteText(fact.Note) == GedcomNameReader::NameSuffixNote();
  return GedcomNameReader::LooksLikeNameSuffix(x_.TextWriter().FilteredText(orvfTitel, fact.Value));
}

void GedcomPersonWriter::WriteNames(const PERSOON_REC& person, const std::vector<FEIT>& facts) {
  const UnicodeString prefix = x_.TextWriter().FilteredText(orvfTussenvoegsel, person.NamePrefix);
  UnicodeString surname;
  bool partsWithSlash = false;
  bool surnameLine = false;  // the surname went out as SURN already
  if (person.Surname == kMaskedSurname) {
    x_.WriteParts(1, {kLine<1, ttNAME, u" /">, nsOrvelinSettings::PreferencesPrivacy.TextToPublish.view(), u"/"}, true);
  } else {
    surname = x_.TextWriter().FilteredText(orvfAchternaam, person.Surname);
    const UnicodeString first = x_.TextWriter().FilteredText(orvfVoornaam, person.FirstNames);
    // A particle ending in an apostrophe is written against the surname ("d'Ancona").
    const char16_t* const between = prefix.IsEmpty() || prefix.EndsWith(u"'") ? u"" : u" ";
    UnicodeString suffix;
    for (const FEIT& fact : facts) {
      if (IsNameSuffix(fact)) suffix += u' ' + x_.TextWriter().FilteredText(orvfTitel, fact.Value);
    }
    // A blank between the given names and the surname: readers that split at the slash alone
    // would take the last given name into the surname otherwise.
    const char16_t* const beforeSurname = first.IsEmpty() ? u"" : u" ";
    x_.WriteParts(1,
                  {kLine<1, ttNAME, u" ">, first.view(), beforeSurname, u"/", prefix.view(), between, surname.view(),
                   u"/", suffix.view()},
                  true);
    // A "/" of the name's own cannot stand in the value, whose slashes mark the surname: the
    // parts then follow as GIVN and SURN, which readers take instead.
    // Nor do "_" and "~", which readers of the value take for blanks.
    partsWithSlash = first.Pos(u"/") != 0 || surname.Pos(u"/") != 0 || prefix.Pos(u"/") != 0;
    const auto marked = [](const UnicodeString& part) { return part.view().find_first_of(u"_~") != std::u16string_view::npos; };
    if ((partsWithSlash || marked(first)) && !first.IsEmpty()) x_.TextWriter().WriteTextLine(2, ttGIVN, first.view());
    surnameLine = (partsWithSlash || marked(surname)) && !surname.IsEmpty();
    if (surnameLine) x_.TextWriter().WriteTextLine(2, ttSURN, surname.view());
    if (!surname.IsEmpty()) x_.TextWriter().WriteAsTag(2, tt_SURNAS, person.Surname, orvfAchternaam);
    if (!first.IsEmpty()) x_.TextWriter().WriteAsTag(2, tt_NAMEFIRSAS, person.FirstNames, orvfVoornaam);
    if (!x_.Settings.UseSpfx && !prefix.IsEmpty()) {
      x_.TextWriter().WriteAsTag(2, tt_NAMEPREFAS, person.NamePrefix, orvfTussenvoegsel);
    }
  }
  if (x_.Settings.UseSpfx && !prefix.IsEmpty()) {
    x_.TextWriter().WriteTextLine(2, ttSPFX, prefix.view());
    x_.TextWriter().WriteAsTag(3, tt_SPFXAS, person.NamePrefix, orvfTussenvoegsel);
    // The surname without its particle, as GEDCOM 5.5.1 has it beside SPFX: a reader that joins
    // SPFX and SURN then does not take the particle twice.
    if (!surname.IsEmpty() && !surnameLine) x_.TextWriter().WriteTextLine(2, ttSURN, surname.view());
  }
  const UnicodeString callName = x_.TextWriter().FilteredText(orvfVoornaam, person.CallName);
  if (!callName.IsEmpty()) {
    x_.TextWriter().WriteTextLine(2, ttNICK, callName.view());
    x_.TextWriter().WriteAsTag(3, tt_NICKAS, person.CallName, orvfVoornaam);
  }
  if (person.Surname != kMaskedSurname) {
    for (const FEIT& fact : facts) {
      if (IsNameSuffix(fact)) {
        x_.TextWriter().WriteTextLine(2, ttNSFX, x_.TextWriter().FilteredText(orvfTitel, fact.Value).view());
      }
    }
  }
  WriteNoteItems(2, {GedcomLabels::Part::NameNote, GedcomLabels::Part::NameSource});
  // What the first name held beyond the tree's fields (its TYPE), then the further names.
  x_.WriteKeptLines(personLines_.view(), GedcomLabels::kPersonLine, [](int level, std::u16string_view) { return level == 2; });
  x_.WriteKeptLines(personLines_.view(), GedcomLabels::kPersonLine,
                    [](int level, std::u16string_view tag) { return level == 1 && tag == kTags<ttNAME>; });
  if (person.Sex == Geslacht::Onbekend) return;
  x_.WriteLine(1, person.Sex == Geslacht::Vrouw ? kLine<1, ttSEX, u" F"> : kLine<1, ttSEX, u" M">);
}

void GedcomPersonWriter::WriteLifeEvents(const PERSOON_REC& person, const GEBOORTE& birth, const OVERLIJDEN& death) {
  ReadLifeTypes(person);
  // A description makes an event of its own, as it was read.
  const bool hasBaptism =
      person.BaptismDate != 0 || !x_.TextWriter().FilteredText(orvfPlaats, person.BaptismPlace).IsEmpty() ||
      !x_.TextWriter().FilteredText(orvfBronTekst, birth.BaptismSource).IsEmpty() || !lifeTypes_[1].IsEmpty();
  const bool hasBirth = birth.BirthTime != 0 || birth.Weight != 0 || birth.Length != 0 || person.BirthDate != 0 ||
                        person.GetFlag(PersoonFlag::Stillborn) ||
                        !x_.TextWriter().FilteredText(orvfBronTekst, birth.BirthSource).IsEmpty() ||
                        !x_.TextWriter().FilteredText(orvfPlaats, person.BirthPlace).IsEmpty() ||
                        !lifeTypes_[0].IsEmpty();
  const int birthState = hasBirth ? 1 : (hasBaptism ? 2 : 0);
  WriteBirth(person, birth, birthState, hasBaptism);
  if (birth.RegistrationDate != 0 || !x_.TextWriter().FilteredText(orvfBronTekst, birth.RegistrationSource).IsEmpty()) {
    x_.WriteLine(1, kLine<1, ttEVEN>);
    x_.WriteLine(2, kLine<2, ttTYPE, u" birth registration">);
    x_.DateWriter().WriteDate(2, birth.RegistrationDate);
    x_.TextWriter().WriteSourceCitation(birth.RegistrationSource);
  }
  if (hasBaptism) WriteBaptism(person, birth, birthState);

  const bool hasDeath = person.DeathDate != 0 || death.RegistrationDate != 0 ||
                        !x_.TextWriter().FilteredText(orvfPlaats, person.DeathPlace).IsEmpty() ||
                        !x_.TextWriter().FilteredText(orvfBronTekst, death.DeathSource).IsEmpty() ||
                        !x_.TextWriter().FilteredText(orvfOorzaakOverlijden, death.CauseOfDeath).IsEmpty() ||
                        !x_.TextWriter().FilteredText(orvfBronTekst, death.RegistrationSource).IsEmpty() ||
                        !lifeTypes_[2].IsEmpty();
  const bool hasBurial =
      person.BurialDate != 0 || !x_.TextWriter().FilteredText(orvfPlaats, person.BurialPlace).IsEmpty() ||
      !x_.TextWriter().FilteredText(orvfBronTekst, death.BurialSource).IsEmpty() || !lifeTypes_[3].IsEmpty();
  const int deathState = hasDeath ? 1 : (hasBurial ? 2 : 0);
  if (person.GetFlag(PersoonFlag::Deceased)) WriteDeath(person, death, deathState, hasBurial);
  if (hasBurial) WriteBurial(person, death, deathState);
}

namespace {

// The events whose descriptions each note keeps, in the order of GedcomPersonWriter::lifeTypes_.
constexpr std::u16string_view kLifeTypeEvents[] = {kTags<ttBIRT>, kTags<ttBAPM, ttCHR, ttCHRA>, kTags<ttDEAT>,
                                                   kTags<ttBURI, ttCREM>};

}  // namespace

void GedcomPersonWriter::ReadLifeTypes(const PERSOON_REC& person) {
  for (size_t i = 0; i < 4; ++i) {
    const uint32_t note = i < 2 ? person.BirthNote : person.DeathNote;
    lifeTypes_[i] =
        note == 0
            ? UnicodeString()
            : UnicodeString(GedcomLabels::KeptLifeType(x_.TextWriter().NoteText(note).view(), kLifeTypeEvents[i]));
  }
}

void GedcomPersonWriter::WriteLifeType(size_t event) {
  if (!lifeTypes_[event].IsEmpty()) x_.WriteLine(2, kLine<2, ttTYPE, u" "> + lifeTypes_[event], true);
}

bool GedcomPersonWriter::WrittenAsTags(const PERSOON_REC& person, std::u16string_view line) {
  // Written with its event, which a description alone makes.
  for (size_t i = 0; i < 4; ++i) {
    if (!lifeTypes_[i].IsEmpty() && GedcomLabels::IsKeptLifeType(line, kLifeTypeEvents[i])) {
      return i != 2 || person.GetFlag(PersoonFlag::Deceased);
    }
  }
  if (line == GedcomTags::kBaptismAsBapm) {
    return person.BaptismDate != 0 || !x_.TextWriter().FilteredText(orvfPlaats, person.BaptismPlace).IsEmpty();
  }
  using namespace GedcomTags::PlaceMap;
  const auto placeOf = [&](std::u16string_view label, uint32_t place) {
    return IsLine(line, label) && !x_.TextWriter().FilteredText(orvfPlaats, place).IsEmpty();
  };
  if (x_.DateWriter().HoldsKeptDate(line, kTags<ttBIRT>, person.BirthDate) ||
      x_.DateWriter().HoldsKeptDate(line, kTags<ttBAPM, ttCHR, ttCHRA>, person.BaptismDate) ||
      x_.DateWriter().HoldsKeptDate(line, kTags<ttDEAT>, person.DeathDate) ||
      x_.DateWriter().HoldsKeptDate(line, kTags<ttBURI, ttCREM>, person.BurialDate)) {
    return true;
  }
  return placeOf(kBirth, person.BirthPlace) || placeOf(kBaptism, person.BaptismPlace) ||
         placeOf(kBurial, person.BurialPlace) ||
         (person.GetFlag(PersoonFlag::Deceased) && placeOf(kDeath, person.DeathPlace));
}

void GedcomPersonWriter::WriteLifeNote(const PERSOON_REC& person, uint32_t note, std::u16string_view event,
                                 std::u16string_view other, bool otherWritten) {
  const UnicodeString text = x_.TextWriter().NoteText(note);
  // Every line that goes to a tag (an object's, a place's coordinates) has a label ending in ": ":
  // a note without one, as most are, is referred to as it stands.
  if (text.view().find(u": ") == std::u16string_view::npos &&
      text.view().find(kPart<ttDATE, u"", u" ">) == std::u16string_view::npos) {
    if (note != 0) x_.TextWriter().WriteNoteReference(2, note);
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
    if (line.Kind == GedcomLabels::Field::Media) x_.ObjectWriter().WriteMediaLine(2, line.Tag, line.Value, media);
  }
}

void GedcomPersonWriter::WriteLifeMedia(uint32_t note, std::u16string_view event) {
  if (note == 0) return;
  const UnicodeString text = x_.TextWriter().NoteText(note);
  // An object's lines are labelled "<event> OBJE ...": most notes have none to look for.
  if (text.view().find(kPart<ttOBJE, u" ", u" ">) == std::u16string_view::npos) return;
  bool media = false;
  for (const GedcomLabels::Line& line : GedcomLabels::FactLines(text)) {
    if (GedcomLabels::IsLifeMediaOf(line, event)) x_.ObjectWriter().WriteMediaLine(2, line.Tag, line.Value, media);
  }
}

void GedcomPersonWriter::WriteBirth(const PERSOON_REC& person, const GEBOORTE& birth, int birthState, bool baptism) {
  if (birthState == 0) {
    if (!x_.Settings.ExportNoteBirth || !x_.TextWriter().NoteWanted(person.BirthNote)) return;
    x_.WriteLine(1, kLine<1, ttBIRT, u" ">);
    WriteLifeNote(person, person.BirthNote, kTags<ttBIRT>, kTags<ttCHR>, false);
    return;
  }
  if (birthState != 1) return;
  x_.WriteLine(1, kLine<1, ttBIRT, u" ">);
  if (person.GetFlag(PersoonFlag::Stillborn)) x_.WriteLine(2, kLine<2, ttTYPE, u" stillborn">);
  WriteLifeType(0);
  if (!x_.DateWriter().WriteKeptDate(2, person.BirthNote, kTags<ttBIRT>, person.BirthDate)) {
    x_.DateWriter().WriteDate(2, person.BirthDate);
  }
  x_.TextWriter().WritePlace(person.BirthPlace, person.BirthNote, GedcomTags::PlaceMap::kBirth);
  if (x_.Settings.ExportNonStandardTags) {
    if (birth.Weight != 0) x_.WriteParts(2, {kLine<2, tt_WEIGHT, u" ">, Digits(birth.Weight).view()});
    if (birth.Length != 0) x_.WriteParts(2, {kLine<2, tt_LENGTH, u" ">, Digits(birth.Length).view()});
    if (birth.BirthTime != 0) x_.WriteLine(2, kLine<2, tt_ORVELIN_TIME, u" "> + objTime(birth.BirthTime).Format(1));
  }
  x_.TextWriter().WriteSourceCitation(birth.BirthSource);
  if (x_.Settings.ExportNoteBirth && person.BirthNote != 0) {
    WriteLifeNote(person, person.BirthNote, kTags<ttBIRT>, kTags<ttCHR>, baptism);
  }
}

void GedcomPersonWriter::WriteBaptism(const PERSOON_REC& person, const GEBOORTE& birth, int birthState) {
  const bool bapm = person.BirthNote != 0 &&
                    GedcomTags::HasLine(x_.TextWriter().NoteText(person.BirthNote).view(), GedcomTags::kBaptismAsBapm);
  x_.WriteLine(1, bapm ? kLine<1, ttBAPM, u" "> : kLine<1, ttCHR, u" ">);
  WriteLifeType(1);
  if (!x_.DateWriter().WriteKeptDate(2, person.BirthNote, kTags<ttBAPM, ttCHR, ttCHRA>, person.BaptismDate)) {
    x_.DateWriter().WriteDate(2, person.BaptismDate);
  }
  x_.TextWriter().WritePlace(person.BaptismPlace, person.BirthNote, GedcomTags::PlaceMap::kBaptism);
  x_.TextWriter().WriteSourceCitation(birth.BaptismSource);
  // Without birth data the birth note travels with the baptism.
  if (!x_.Settings.ExportNoteBirth) return;
  if (birthState == 2) {
    if (person.BirthNote != 0) WriteLifeNote(person, person.BirthNote, kTags<ttCHR>, kTags<ttBIRT>, false);
  } else {
    WriteLifeMedia(person.BirthNote, kTags<ttCHR>);
  }
}

void GedcomPersonWriter::WriteDeath(const PERSOON_REC& person, const OVERLIJDEN& death, int deathState, bool burial) {
  x_.WriteLine(1, kLine<1, ttDEAT, u" ">);
  WriteLifeType(2);
  if (!x_.DateWriter().WriteKeptDate(2, person.DeathNote, kTags<ttDEAT>, person.DeathDate)) {
    x_.DateWriter().WriteDate(2, person.DeathDate);
  }
  x_.TextWriter().WritePlace(person.DeathPlace, person.DeathNote, GedcomTags::PlaceMap::kDeath);
  if (deathState != 2 && x_.Settings.ExportNoteDeath && person.DeathNote != 0) {
    WriteLifeNote(person, person.DeathNote, kTags<ttDEAT>, kTags<ttBURI>, burial);
  }
  const UnicodeString cause = x_.TextWriter().FilteredText(orvfOorzaakOverlijden, death.CauseOfDeath);
  if (!cause.IsEmpty()) {
    x_.TextWriter().WriteTextLine(2, ttCAUS, cause.view());
    x_.TextWriter().WriteAsTag(3, tt_CAUSAS, death.CauseOfDeath, orvfOorzaakOverlijden);
  }
  if (x_.Settings.ExportNonStandardTags && death.DeathTime != 0) {
    x_.WriteLine(2, kLine<2, tt_ORVELIN_TIME, u" "> + objTime(death.DeathTime).Format(1));
  }
  x_.TextWriter().WriteSourceCitation(death.DeathSource);
  if (death.RegistrationDate == 0 && x_.TextWriter().FilteredText(orvfBronTekst, death.RegistrationSource).IsEmpty()) {
    return;
  }
  x_.WriteLine(1, kLine<1, ttEVEN>);
  x_.WriteLine(2, kLine<2, ttTYPE, u" death registration">);
  x_.DateWriter().WriteDate(2, death.RegistrationDate);
  x_.TextWriter().WriteSourceCitation(death.RegistrationSource);
}

void GedcomPersonWriter::WriteBurial(const PERSOON_REC& person, const OVERLIJDEN& death, int deathState) {
  // Kinds without a standard tag get the program's own tag, or, without those, a BURI whose TYPE
  // names the kind: the DATE, PLAC and SOUR lines below always need an event of their own.
  static const char16_t* const kOwnTags[] = {kLine<1, tt_ORVELIN_TBS, u" ">, kLine<1, tt_ORVELIN_VRM, u" ">,
                                             kLine<1, tt_ORVELIN_ONB, u" ">};
  static const char16_t* const kKindTexts[] = {u"Ter beschikking gesteld aan de medische wetenschap", u"Vermist",
                                               u"Onbekend"};
  const uint8_t kind = person.BurialKind;
  if (kind == BegrafenisSoort::Crematie) {
    x_.WriteLine(1, kLine<1, ttCREM, u" ">);
  } else if (kind >= BegrafenisSoort::Wetenschap && kind <= BegrafenisSoort::Onbekend) {
    const size_t own = kind - BegrafenisSoort::Wetenschap;
    if (x_.Settings.ExportNonStandardTags) {
      x_.WriteLine(1, kOwnTags[own]);
    } else {
      x_.WriteLine(1, kLine<1, ttBURI, u" ">);
      x_.WriteLine(2, UnicodeString(kLine<2, ttTYPE, u" ">) + kKindTexts[own]);
    }
  } else {
    x_.WriteLine(1, kLine<1, ttBURI, u" ">);
  }
  WriteLifeType(3);
  if (!x_.DateWriter().WriteKeptDate(2, person.DeathNote, kTags<ttBURI, ttCREM>, person.BurialDate)) {
    x_.DateWriter().WriteDate(2, person.BurialDate);
  }
  x_.TextWriter().WritePlace(person.BurialPlace, person.DeathNote, GedcomTags::PlaceMap::kBurial);
  x_.TextWriter().WriteSourceCitation(death.BurialSource);
  if (!x_.Settings.ExportNoteDeath) return;
  if (deathState == 2) {
    if (person.DeathNote != 0) WriteLifeNote(person, person.DeathNote, kTags<ttBURI>, kTags<ttDEAT>, false);
  } else if (person.GetFlag(PersoonFlag::Deceased)) {
    WriteLifeMedia(person.DeathNote, kTags<ttBURI>);  // the death's note, written with it, left them out
  }
}
void GedcomPersonWriter::AddOnePartnerFamilies(const PERSOON_REC& person) {
  if (person.Note == 0) return;
  const UnicodeString note = x_.TextWriter().NoteText(person.Note);
  const std::u16string_view text = note.view();
  if (text.find(kPart<ttFAMS, u"", u" ">) == std::u16string_view::npos &&
      text.find(kPart<ttFAMC, u"", u" ">) == std::u16string_view::npos) {
    return;
  }
  const bool female = person.Sex == Geslacht::Vrouw;
  using GedcomLabels::Part;
  for (const GedcomLabels::Item& item : GedcomLabels::PersonNoteItems(note)) {
    if (item.Kind == Part::ChildFamilyLine) {
      // A family without partners whose one child the person is.
      std::vector<Child>& children = x_.FamilyWriter().FamilyOf(item.Family).Children;
      if (std::none_of(children.begin(), children.end(), [&](const Child& c) { return c.Person == person.Number; })) {
        children.push_back({person.Number, 0, 0});
        familyLines_.push_back({item.Family, false});
      }
      continue;
    }
    if (item.Kind != Part::FamilyLine) continue;
    Family& family = x_.FamilyWriter().FamilyOf(item.Family);
    if (family.Husband != person.Number && family.Wife != person.Number) {
      uint32_t& own = female ? family.Wife : family.Husband;
      uint32_t& other = female ? family.Husband : family.Wife;
      (own == 0 ? own : other) = person.Number;
      familyLines_.push_back({item.Family, true});
    }
    x_.familyBlocks_[item.Family].push_back(item.Value);
  }
  // The lines are the family's, not note text.
  std::erase_if(noteItems_, [](const GedcomLabels::Item& item) {
    return item.Kind == Part::FamilyLine || item.Kind == Part::ChildFamilyLine;
  });
}
