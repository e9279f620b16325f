// The INDI record: one person of the tree, with its flags, codes and notes read here and every
// structure that has a reader of its own (names, events, facts, media, links) read by that reader
// into the same person record.
#include "gedcom/GedcomIndividualReader.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomFactReader.h"
#include "gedcom/GedcomNameReader.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomObjectReader.h"
#include "gedcom/GedcomTextReader.h"

#include "gedcom/GedcomLabels.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

struct FlagTag {
  int tag;
  PersoonFlag flag;
};

constexpr FlagTag kFlagTags[] = {
    {tt_BOLD, PersoonFlag::Bold},
    {tt_ITALIC, PersoonFlag::Italic},
    {tt_UNDERLINE, PersoonFlag::Underline},
    {tt_INQUBIRT, PersoonFlag::ResearchBirth},
    {tt_INQURELA, PersoonFlag::ResearchRelations},
    {tt_INQUCHIL, PersoonFlag::ResearchChildren},
    {tt_INQUDEAT, PersoonFlag::ResearchDeath},
    {tt_INQUVAR1, PersoonFlag::Research1},
    {tt_INQUVAR2, PersoonFlag::Research2},
    {tt_INQUVAR3, PersoonFlag::Research3},
    {tt_PRIVATE, PersoonFlag::NotPublished},
    {tt_OBJECTION, PersoonFlag::NotPublished},
    {tt_NOCHILD, PersoonFlag::Childless},
    {tt_NOPARTNER, PersoonFlag::WithoutRelation},
    {tt_SORTPARTNER, PersoonFlag::PartnersOrdered},
    {tt_SORTCHILD, PersoonFlag::ChildrenOrdered},
    {tt_NOCHECK, PersoonFlag::ExcludedFromChecks},
    {tt_PUBLISH, PersoonFlag::PublishPermitted},
};

}  // namespace

bool GedcomIndividualReader::SetPersonFlag(PERSOON_REC& person) {
  for (const FlagTag& f : kFlagTags) {
    if (f.tag != c_.Current.Type) continue;
    person.SetFlag(f.flag, true);
    return true;
  }
  return false;
}

void GedcomIndividualReader::ReadSex(PERSOON_REC& person) {
  // Only the first character counts, as written: "m" is no known sex.
  const char16_t first = c_.Current.Value.empty() ? 0 : c_.Current.Value.front();
  person.Sex = first == u'M' ? Geslacht::Man : first == u'F' ? Geslacht::Vrouw : Geslacht::Onbekend;
}

void GedcomIndividualReader::ReadPatronymic(PERSOON_REC& person) {
  const UnicodeString names = c_.Pool(orvfVoornaam)->getText(person.FirstNames);
  person.FirstNames = store_.WriteText(orvfVoornaam, (names + u' ' + names_.ConvertCase(c_.CurrentValue())).Trim());
}

void GedcomIndividualReader::ReadNew(PERSOON_REC& person) {
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    int kind = 0;
    switch (c_.Current.Type) {
      case ttTYPE:
        if (!c_.Current.Value.empty() && c_.CurrentInteger(kind)) person.Origin = static_cast<uint8_t>(kind & 0xFF);
        break;
      case ttDATE:
        if (person.CreatedDate == 0) Gedcom::ParseDate(c_.Current.Value, person.CreatedDate);
        break;
      case tt_DATE: Gedcom::ParseDate(c_.Current.Value, person.CreatedDate); break;
      case ttTIME: person.CreatedTime = objTime(c_.CurrentValue()).GetValue(); break;
      default: break;
    }
  }
  c_.UngetLine();
}

uint32_t& GedcomIndividualReader::NotePart(GedcomLabels::Part part) {
  using GedcomLabels::Part;
  switch (part) {
    case Part::Source: return noteParts_[1];
    case Part::FamsNote:
    case Part::FamsSource: return noteParts_[2];
    case Part::FamcNote:
    case Part::FamcSource: return noteParts_[3];
    default: return noteParts_[0];  // the name's notes and citations
  }
}

void GedcomIndividualReader::ReadIndividual() {
  GedcomNoteStore::NoteGathering gathering(store_);
  try {
    const auto person = std::make_unique<PERSOON_REC>(c_.Current.Number);
    ReadIndividualRecord(*person);
  } catch (...) {
    // The tree keeps what the person's events gave it before the failure, as each event stored it.
    StoreHeldRecords();
    throw;
  }
}

void GedcomIndividualReader::ReadIndividualRecord(PERSOON_REC& person) {
  store_.DropHeldNoteLines();
  const uint32_t recordLine = c_.CurrentIndex + 1;
  person.Origin = PersoonHerkomst::Gedcom;
  TxtFile<char16_t>* notes = c_.Pool(orvfNotitie);
  std::fill(std::begin(noteParts_), std::end(noteParts_), 0u);
  c_.FirstNameLines = UnicodeString();
  c_.PersonLines = UnicodeString();
  c_.MediaLines = UnicodeString();
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Handler) {
      ReadStructure(person);
      continue;
    }
    if (SetPersonFlag(person)) continue;
    int colour = 0;
    switch (c_.Current.Type) {
      case ttSEX: ReadSex(person); break;
      case ttREFN: person.Code = store_.WriteText(orvfCode, c_.CurrentValue()); break;
      case tt_REFNAS: store_.LinkAlias(c_.Pool(orvfCode), person.Code, c_.CurrentValue()); break;
      case tt_PATR: ReadPatronymic(person); break;
      case ttADDR: {
        FEIT fact;
        fact.Kind = FeitSoort::Adres;
        facts_.ReadAddress(fact);
        facts_.AddPersonFact(person.Number, fact);
        break;
      }
      case ttCHAN:
        texts_.ReadChange(person.ChangedDate, person.ChangedTime, [this, &person] { ReadNew(person); });
        break;
      case ttNOTE: person.Note = texts_.AppendNoteOf(person.Note, UnicodeString()); break;
      case ttSOUR: {
        uint32_t& part = NotePart(GedcomLabels::Part::Source);
        part = texts_.AppendCitationNoteOf(part, GedcomLabels::PartLabel(GedcomLabels::Part::Source));
        break;
      }
      case ttFAMS: ReadPartnerLink(person); break;
      // Restrictions and record numbers have no field of the person, nor has an alias given as a name.
      case ttRESN:
      case ttAFN:
      case ttRFN: texts_.KeepPersonLines(c_.PersonLines); break;
      case ttALIA:
        // A pointer names a record of the file, whose cross-reference the export does not keep.
        if (c_.Current.HasPointer()) {
          person.Note = store_.ReportUnknownTag(notes, person.Note, ttINDI);
        } else {
          texts_.KeepPersonLines(c_.PersonLines);
        }
        break;
      case ttRIN:
      case ttPEDI: c_.IgnoreStructure(); break;
      case tt_INQUVAR1CAT: person.ResearchCategory1 = store_.WriteText(orvfUitzoeken, c_.CurrentValue()); break;
      case tt_INQUVAR2CAT: person.ResearchCategory2 = store_.WriteText(orvfUitzoeken, c_.CurrentValue()); break;
      case tt_INQUVAR3CAT: person.ResearchCategory3 = store_.WriteText(orvfUitzoeken, c_.CurrentValue()); break;
      case tt_COLOR:
        if (!c_.Current.Value.empty() && c_.CurrentInteger(colour)) {
          person.Colour = static_cast<uint32_t>(colour);
          person.SetFlag(PersoonFlag::OwnColour, true);
        }
        break;
      case tt_REFERENCE:
        if (c_.Tree->GetSettings().Reference == 0) c_.Tree->GetSettings().Reference = person.Number;
        break;
      default:
        if (c_.Current.Level != level + 1 || c_.ProgramTagOfCurrent().IsEmpty()) {
          person.Note = store_.ReportUnknownTag(notes, person.Note, ttINDI);
        } else {
          facts_.ReadTaggedEvent(person);  // another program's event (_MILT) is a fact of the person
        }
    }
  }
  c_.UngetLine();
  store_.AddHeldNoteLines();
  StoreHeldRecords();
  // The names and events of this person are read: a later reading of a record starts afresh.
  names_.EndPerson();
  c_.PersonEvents = GedcomContext::EventsRead();
  if (const auto pending = c_.PendingNotes.find(person.Number); pending != c_.PendingNotes.end()) {
    person.Note = store_.AppendText(notes, person.Note, pending->second, UnicodeString());
    c_.PendingNotes.erase(pending);
  }
  if (const auto block = c_.PendingFamilyBlocks.find(person.Number); block != c_.PendingFamilyBlocks.end()) {
    person.Note = store_.AppendLabelled(notes, person.Note, block->second, UnicodeString());
    c_.PendingFamilyBlocks.erase(block);
  }
  for (const uint32_t part : noteParts_) {
    if (part != 0) person.Note = store_.AppendText(notes, person.Note, part, UnicodeString());
  }
  for (const UnicodeString* lines : {&c_.FirstNameLines, &c_.PersonLines, &c_.MediaLines}) {
    if (!lines->IsEmpty()) person.Note = store_.AppendLabelled(notes, person.Note, *lines, UnicodeString());
  }
  // The objects of the life events first, as the export gives them back after the note.
  for (uint32_t* note : {&person.BirthNote, &person.DeathNote}) *note = store_.LabelledLinesFirst(*note);
  for (uint32_t* note : {&person.Note, &person.BirthNote, &person.DeathNote, &person.PermissionNote}) {
    *note = store_.SettleNote(*note);
  }
  // Quiet: a refusal is logged with its line rather than shown in a box per person.
  if (c_.Tree->Personen().AddPersoon(person, true) == 0) {
    c_.Log(u"Regel " + IntToStr(recordLine) + u": persoon " + IntToStr(person.Number) + u" kan niet worden toegevoegd",
        1);
  }
}

// "1 BIRT Y" says only that the event took place, which the tree has no field for (a death has
// the deceased mark).
void GedcomIndividualReader::LogEventWithoutData() {
  if (!c_.CurrentValue().Trim().EqualsIC(u"Y")) return;
  if (c_.Cursor < c_.Lines.size() && c_.Lines.LevelOf(c_.Cursor) > c_.Current.Level) return;
  c_.NotKept(c_.LinePath(c_.CurrentIndex) + u" Y");
}

void GedcomIndividualReader::ReadStructure(PERSOON_REC& person) {
  switch (c_.Current.Handler) {
    case ghName: names_.ReadName(person); break;
    case ghOccupation: facts_.ReadOccupation(person); break;
    case ghImmigration: facts_.ReadImmigration(person); break;
    case ghEmigration: facts_.ReadEmigration(person); break;
    case ghNaturalisation: facts_.ReadNaturalisation(person); break;
    case ghNew: ReadNew(person); break;
    case ghReligion: facts_.ReadReligion(person); break;
    case ghResidence: facts_.ReadResidence(person); break;
    case ghProperty: facts_.ReadProperty(person); break;
    case ghEducation: facts_.ReadEducation(person); break;
    case ghTitle: facts_.ReadTitle(person); break;
    case ghMention: facts_.ReadMention(person); break;
    case ghEvent: facts_.ReadEvent(person); break;
    case ghTaggedEvent: facts_.ReadTaggedEvent(person); break;
    case ghBirth:
      LogEventWithoutData();
      ReadBirth(person);
      break;
    case ghBaptism:
      LogEventWithoutData();
      ReadBaptism(person);
      break;
    case ghDeath: ReadDeath(person); break;
    case ghBurial: ReadBurial(person); break;
    case ghCremation: ReadCremation(person); break;
    case ghBodyToScience: ReadBodyToScience(person); break;
    case ghBodyMissing: ReadBodyMissing(person); break;
    case ghDisposalUnknown: ReadDisposalUnknown(person); break;
    case ghPrivacy: ReadPrivacy(person); break;
    case ghMedia: objects_.ReadMedia(person); break;
    case ghChildLink: ReadChildLink(person); break;
    case ghAssociation: ReadAssociation(person); break;
    // A record, the header or a family's structure inside a person is no part of the person.
    default: c_.IgnoreStructure(); break;
  }
}
