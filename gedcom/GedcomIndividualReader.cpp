// The INDI record: one person of the tree, with its flags, codes and notes read here and every
// structure that has a handler of its own (names, events, facts, media, links) read by that handler
// into the same person record.
#include <algorithm>
#include <iterator>
#include <memory>

#include "core/TimeOfDay.h"
#include "gedcom/Gedcom.h"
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

bool Gedcom::SetPersonFlag(PERSOON_REC& person) {
  for (const FlagTag& f : kFlagTags) {
    if (f.tag != Current.Type) continue;
    person.SetFlag(f.flag, true);
    return true;
  }
  return false;
}

void Gedcom::ReadSex(PERSOON_REC& person) {
  // Only the first character counts, as written: "m" is no known sex.
  const char16_t first = Current.Value.empty() ? 0 : Current.Value.front();
  person.Sex = first == u'M' ? Geslacht::Man : first == u'F' ? Geslacht::Vrouw : Geslacht::Onbekend;
}

void Gedcom::ReadPatronymic(PERSOON_REC& person) {
  const UnicodeString names = Pool(orvfVoornaam)->getText(person.FirstNames);
  person.FirstNames = WriteText(orvfVoornaam, (names + u' ' + ConvertCase(CurrentValue())).Trim());
}

void Gedcom::ReadNew(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    int kind = 0;
    switch (Current.Type) {
      case ttTYPE:
        if (!Current.Value.empty() && CurrentInteger(kind)) person.Origin = static_cast<uint8_t>(kind & 0xFF);
        break;
      case ttDATE:
        if (person.CreatedDate == 0) ParseDate(Current.Value, person.CreatedDate);
        break;
      case tt_DATE: ParseDate(Current.Value, person.CreatedDate); break;
      case ttTIME: person.CreatedTime = objTime(CurrentValue()).GetValue(); break;
      default: break;
    }
  }
  UngetLine();
}

uint32_t& Gedcom::NotePart(GedcomLabels::Part part) {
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

void Gedcom::ReadIndividual(void* record, uintptr_t, uintptr_t) {
  NoteGathering gathering(*this);
  try {
    ReadIndividualRecord(record);
  } catch (...) {
    // The tree keeps what the person's events gave it before the failure, as each event stored it.
    StoreHeldRecords();
    throw;
  }
}

void Gedcom::ReadIndividualRecord(void* record) {
  std::unique_ptr<PERSOON_REC> own;
  if (!record) {
    own = std::make_unique<PERSOON_REC>(Current.Number);
    record = own.get();
  }
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  heldNoteLines_.clear();
  const uint32_t recordLine = CurrentIndex + 1;
  person.Origin = PersoonHerkomst::Gedcom;
  uintptr_t media = 0;
  TxtFile<char16_t>* notes = Pool(orvfNotitie);
  std::fill(std::begin(noteParts_), std::end(noteParts_), 0u);
  firstNameLines_ = UnicodeString();
  personLines_ = UnicodeString();
  mediaLines_ = UnicodeString();
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttOBJE) {
      CallHandler(&person, media++);
      continue;
    }
    if (Current.Handler) {
      CallHandler(&person);
      continue;
    }
    if (SetPersonFlag(person)) continue;
    int colour = 0;
    switch (Current.Type) {
      case ttSEX: ReadSex(person); break;
      case ttREFN: person.Code = WriteText(orvfCode, CurrentValue()); break;
      case tt_REFNAS: LinkAlias(Pool(orvfCode), person.Code, CurrentValue()); break;
      case tt_PATR: ReadPatronymic(person); break;
      case ttADDR: {
        FEIT fact;
        fact.Kind = FeitSoort::Adres;
        ReadAddress(&fact, 0, 0);
        AddPersonFact(person.Number, fact);
        break;
      }
      case ttCHAN: ReadChange(person.ChangedDate, person.ChangedTime); break;
      case ttNOTE: person.Note = AppendNoteOf(person.Note, UnicodeString()); break;
      case ttSOUR: {
        uint32_t& part = NotePart(GedcomLabels::Part::Source);
        part = AppendCitationNoteOf(part, GedcomLabels::PartLabel(GedcomLabels::Part::Source));
        break;
      }
      case ttFAMS: ReadPartnerLink(person); break;
      // Restrictions and record numbers have no field of the person, nor has an alias given as a name.
      case ttRESN:
      case ttAFN:
      case ttRFN: KeepPersonLines(personLines_); break;
      case ttALIA:
        // A pointer names a record of the file, whose cross-reference the export does not keep.
        if (Current.HasPointer()) {
          person.Note = ReportUnknownTag(notes, person.Note, ttINDI);
        } else {
          KeepPersonLines(personLines_);
        }
        break;
      case ttRIN:
      case ttPEDI: IgnoreStructure(); break;
      case tt_INQUVAR1CAT: person.ResearchCategory1 = WriteText(orvfUitzoeken, CurrentValue()); break;
      case tt_INQUVAR2CAT: person.ResearchCategory2 = WriteText(orvfUitzoeken, CurrentValue()); break;
      case tt_INQUVAR3CAT: person.ResearchCategory3 = WriteText(orvfUitzoeken, CurrentValue()); break;
      case tt_COLOR:
        if (!Current.Value.empty() && CurrentInteger(colour)) {
          person.Colour = static_cast<uint32_t>(colour);
          person.SetFlag(PersoonFlag::OwnColour, true);
        }
        break;
      case tt_REFERENCE:
        if (Boom->GetSettings().Reference == 0) Boom->GetSettings().Reference = person.Number;
        break;
      default:
        if (Current.Level != level + 1 || ProgramTagOfCurrent().IsEmpty()) {
          person.Note = ReportUnknownTag(notes, person.Note, ttINDI);
        } else {
          ReadTaggedEvent(&person, 0, 0);  // another program's event (_MILT) is a fact of the person
        }
    }
  }
  UngetLine();
  AddHeldNoteLines();
  StoreHeldRecords();
  // The names and events of this person are read: a later reading of a record starts afresh.
  namedPerson_ = 0;
  personEvents_ = EventsRead();
  if (const auto pending = pendingNotes_.find(person.Number); pending != pendingNotes_.end()) {
    person.Note = AppendText(notes, person.Note, pending->second, UnicodeString());
    pendingNotes_.erase(pending);
  }
  if (const auto block = pendingFamilyBlocks_.find(person.Number); block != pendingFamilyBlocks_.end()) {
    person.Note = AppendLabelled(notes, person.Note, block->second, UnicodeString());
    pendingFamilyBlocks_.erase(block);
  }
  for (const uint32_t part : noteParts_) {
    if (part != 0) person.Note = AppendText(notes, person.Note, part, UnicodeString());
  }
  for (const UnicodeString* lines : {&firstNameLines_, &personLines_, &mediaLines_}) {
    if (!lines->IsEmpty()) person.Note = AppendLabelled(notes, person.Note, *lines, UnicodeString());
  }
  // The objects of the life events first, as the export gives them back after the note.
  for (uint32_t* note : {&person.BirthNote, &person.DeathNote}) *note = LabelledLinesFirst(*note);
  for (uint32_t* note : {&person.Note, &person.BirthNote, &person.DeathNote, &person.PermissionNote}) {
    *note = SettleNote(*note);
  }
  // Quiet: a refusal is logged with its line rather than shown in a box per person.
  if (Boom->Personen().AddPersoon(person, true) == 0) {
    Log(u"Regel " + IntToStr(recordLine) + u": persoon " + IntToStr(person.Number) + u" kan niet worden toegevoegd",
        1);
  }
}
