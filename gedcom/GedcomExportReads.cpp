// What the INDI record of a person reads from the tree: the privacy decision, the record, its facts,
// its birth and death records and its links, taken ahead of the writing.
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
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

// A list position without an entry in a table of index entries by position.
constexpr uint32_t kNoRecord = 0xFFFFFFFFu;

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
void GedcomExport::ReadFacts(const PERSOON_REC& person, bool whole, std::vector<FEIT>& facts) {
  if (whole) {
    Tree->Feiten().GetFactsUnfiltered(person.Number, ObjectSoort::Persoon, facts, -1, true);
  } else {
    Tree->Feiten().GetFeiten(person.Number, ObjectSoort::Persoon, facts, -1, true);
  }
}

void GedcomExport::WritePerson(uint32_t listPosition) { persons_.WritePerson(listPosition, single_); }
