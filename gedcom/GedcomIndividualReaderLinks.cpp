// Links that GEDCOM writes inside a person record and this tree keeps in its relation index: the
// kind of adoption of a child's links to a family (FAMC with PEDI), and witnesses (ASSO).
#include "gedcom/GedcomIndividualReader.h"

#include <algorithm>
#include <vector>

#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomTextReader.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

namespace {

int32_t AdoptionCode(const UnicodeString& pedigree) {
  struct Row {
    const char16_t* Text;
    int32_t Code;
  };
  static constexpr Row kRows[] = {
      {u"adopted", RelatieSoort::Adoptie}, {u"adoptie", RelatieSoort::Adoptie}, {u"foster", RelatieSoort::Pleeg},
      {u"pleeg", RelatieSoort::Pleeg},     {u"stief", RelatieSoort::Stief},     {u"steph", RelatieSoort::Stief},
      {u"sealing", RelatieSoort::Wettig},  {u"legal", RelatieSoort::Wettig},    {u"wettig", RelatieSoort::Wettig},
  };
  for (const Row& row : kRows) {
    if (pedigree.EqualsIC(row.Text)) return row.Code;
  }
  return RelatieSoort::Biologisch;
}

struct WitnessKind {
  const char16_t* Rela;
  int16_t Type;
  int32_t SubKind;
  bool OfFamily;  // a witness of a marriage or registration; else of a person's birth or death
  bool ToPartners = false;  // named by an ASSO to each partner of the relation
};

constexpr WitnessKind kWitnessKinds[] = {
    {u"registered", RelatieType::GetuigeRegistratie, 0, true},
    {u"civil", RelatieType::GetuigeHuwelijk, RelatieSoort::Burgerlijk, true},
    {u"religious", RelatieType::GetuigeHuwelijk, RelatieSoort::Kerkelijk, true},
    {u"licence", RelatieType::GetuigeHuwelijk, RelatieSoort::Ondertrouw, true},
    {u"birth registration", RelatieType::GetuigeGeboorte, RelatieSoort::Aangifte, false},
    {u"baptize", RelatieType::GetuigeGeboorte, RelatieSoort::DoopOfBegrafenis, false},
    {u"death registration", RelatieType::GetuigeOverlijden, RelatieSoort::Aangifte, false},
    {u"burial", RelatieType::GetuigeOverlijden, RelatieSoort::DoopOfBegrafenis, false},
    {u"witness of registered partnership", RelatieType::GetuigeRegistratie, 0, true, true},
    {u"witness of civil marriage", RelatieType::GetuigeHuwelijk, RelatieSoort::Burgerlijk, true, true},
    {u"witness of religious marriage", RelatieType::GetuigeHuwelijk, RelatieSoort::Kerkelijk, true, true},
    {u"witness of marriage licence", RelatieType::GetuigeHuwelijk, RelatieSoort::Ondertrouw, true, true},
};

const WitnessKind* FindWitnessKind(const UnicodeString& rela) {
  for (const WitnessKind& row : kWitnessKinds) {
    if (rela == row.Rela) return &row;
  }
  return nullptr;
}

}  // namespace

void GedcomIndividualReader::ReadChildLink(PERSOON_REC& person) {
  if (!c_.Current.HasPointer()) {
    c_.IgnoreStructure();
    return;
  }
  const uint32_t family = c_.RecordNumber(c_.XrefOf(c_.Current.Pointer), rkFam);
  // The notes name the family the writer finds the link in, which a link of its own after PEDI
  // may change wherever the PEDI stands: they are read once the other lines are.
  uint32_t linked = family;
  std::vector<uint32_t> notes;
  ReadSubLines(person, [&] {
    if (c_.Current.Type == ttNOTE || c_.Current.Type == ttSOUR) {
      notes.push_back(c_.CurrentIndex);
      c_.IgnoreStructure();  // its lines are read with it
      return;
    }
    if (c_.Current.Type != ttPEDI) return;
    const int32_t adoption = AdoptionCode(c_.CurrentValue());
    if (adoption == RelatieSoort::Biologisch || family == 0) return;
    if (const uint32_t own = MoveChildLinks(person.Number, family, adoption)) linked = own;
  });
  if (notes.empty()) return;
  const uint32_t after = c_.Cursor;
  for (const uint32_t at : notes) {
    c_.Cursor = at;
    c_.GetLine();
    ReadLinkNote(false, linked);
  }
  c_.Cursor = after;
}

bool GedcomIndividualReader::ReadLinkNote(bool partner, uint32_t family) {
  using GedcomLabels::Part;
  const bool note = c_.Current.Type == ttNOTE;
  if (!note && c_.Current.Type != ttSOUR) return false;
  const Part part = partner ? (note ? Part::FamsNote : Part::FamsSource) : (note ? Part::FamcNote : Part::FamcSource);
  uint32_t& text = NotePart(part);
  const UnicodeString label = GedcomLabels::PartLabel(part, family);
  text = note ? texts_.AppendNoteOf(text, label) : texts_.AppendCitationNoteOf(text, label);
  return true;
}

void GedcomIndividualReader::ReadPartnerLink(PERSOON_REC& person) {
  // Looked up here, as the view of the pointer does not outlive the next line (GetLine has brought
  // its slot near already).
  const uint32_t family = c_.Current.HasPointer() ? c_.RecordNumber(c_.XrefOf(c_.Current.Pointer), rkFam) : 0;
  ReadSubLines(person, [&] { ReadLinkNote(true, family); });
}

// Each link of the person to the family gets a relation id of its own, as a link that is not by
// birth has in this tree, and the kind of adoption.
uint32_t GedcomIndividualReader::MoveChildLinks(uint32_t person, uint32_t family, int32_t adoption) {
  const std::vector<RELATIE_IDX> links =
      c_.Boom->Relaties().LinksOfPerson(person, [family](const RELATIE_IDX& link) { return link.HuwelijkId == family; });
  uint32_t parents = 0;
  uint32_t own = 0;
  // The family of one parent stays one family, with what it holds of its own: the link only
  // changes its kind.
  const auto toParent = [](const RELATIE_IDX& l) { return l.Type == RelatieType::Ouder; };
  if (std::count_if(links.begin(), links.end(), toParent) == 1) {
    for (const RELATIE_IDX& link : links) {
      RELATIE_IDX changed = link;
      if (c_.Boom->Relaties().SetRelatieKoppelingSoort(&changed, adoption) && toParent(link)) own = family;
    }
    return own;
  }
  for (const RELATIE_IDX& link : links) {
    RELATIE_IDX moved = link;
    moved.HuwelijkId = c_.Boom->Relaties().NewHuwelijkId();
    moved.Soort = adoption;
    // Added first: a link that cannot be moved stays as it was rather than going.
    if (!c_.Boom->Relaties().AddRelatieKoppeling(&moved, false)) continue;
    c_.Boom->Relaties().DeleteRelatie(&link, false);
    if (link.Type != RelatieType::Ouder) continue;
    ++parents;
    own = moved.HuwelijkId;
  }
  // Two parents are a couple, whose family the writer gives the child again.
  return parents == 1 ? own : 0;
}

GedcomIndividualReader::AssociationLines GedcomIndividualReader::ReadAssociationLines(PERSOON_REC& person) {
  AssociationLines lines;
  ReadSubLines(person, [&] {
    switch (c_.Current.Type) {
      case ttRELA: lines.Rela = c_.CurrentValue().LowerCase(); break;
      case ttTYPE:
        lines.TargetKind = c_.CurrentValue().EqualsIC(u"INDI") ? rkIndi : c_.CurrentValue().EqualsIC(u"FAM") ? rkFam : 0;
        break;
      case tt_QUAY: c_.TakeWhole(lines.Quality); break;
      default: break;
    }
  });
  return lines;
}

void GedcomIndividualReader::ReadAssociation(PERSOON_REC& person) {
  if (!c_.Current.HasPointer()) {
    c_.IgnoreStructure();
    return;
  }
  const uint32_t at = c_.CurrentIndex;
  const Xreference& target = c_.XrefOf(c_.Current.Pointer);
  const AssociationLines lines = ReadAssociationLines(person);
  const WitnessKind* kind = FindWitnessKind(lines.Rela);
  if (kind && kind->ToPartners && lines.TargetKind != rkFam) {
    if (AddPartnersWitness(person, c_.RecordNumber(target, rkIndi), lines)) return;
  } else if (lines.TargetKind != 0 && AddWitness(at + 1, person.Number, target, lines.TargetKind, lines.Rela, lines.Quality)) {
    return;
  }
  const uint32_t after = c_.Cursor;
  c_.Cursor = at;
  c_.GetLine();
  KeepAssociation(person, target);
  c_.Cursor = after;
}

bool GedcomIndividualReader::AddPartnersWitness(PERSOON_REC& person, uint32_t partner, const AssociationLines& lines) {
  if (partner == 0) return false;
  // The other partner's ASSO follows directly, with the same role; a relation of one partner has none.
  const uint32_t after = c_.Cursor;
  uint32_t other = 0;
  if (c_.GetLine() && c_.Current.Type == ttASSO && c_.Current.HasPointer()) {
    other = c_.RecordNumber(c_.XrefOf(c_.Current.Pointer), rkIndi);
    if (ReadAssociationLines(person).Rela != lines.Rela) other = 0;
  }
  if (other == 0) c_.Cursor = after;
  const uint32_t relation = RelationOfPartners(partner, other);
  if (relation == 0) {
    c_.Cursor = after;
    return false;
  }
  HUWELIJK record;
  c_.Boom->Relaties().ReadRelationRecord(relation, record);
  const WitnessKind& kind = *FindWitnessKind(lines.Rela);
  RELATIE_IDX entry;
  entry.Persoon = record.Partner1 != 0 ? record.Partner1 : record.Partner2;
  entry.Verwant = person.Number;
  entry.Type = kind.Type;
  entry.Soort = kind.SubKind;
  entry.Betrouwbaarheid = lines.Quality;
  entry.HuwelijkId = relation;
  c_.Boom->Relaties().AddRelatieKoppeling(&entry, false);
  return true;
}

uint32_t GedcomIndividualReader::RelationOfPartners(uint32_t partner, uint32_t other) const {
  for (const RELATIE_IDX& link : c_.Boom->Relaties().LinksOfPerson(partner)) {
    if (link.HuwelijkId == 0) continue;
    HUWELIJK record;
    if (!c_.Boom->Relaties().ReadRelationRecord(link.HuwelijkId, record)) continue;
    const bool ours = record.Partner1 == partner || record.Partner2 == partner;
    const uint32_t second = record.Partner1 == partner ? record.Partner2 : record.Partner1;
    if (ours && second == other) return record.RelationId;
  }
  return 0;
}

void GedcomIndividualReader::KeepAssociation(PERSOON_REC& person, const Xreference& target) {
  if (c_.RecordNumber(target, rkIndi) == 0) {
    // Not a person of the file: the tree can name no one, the note keeps the lines as text.
    person.Note = store_.AppendLabelled(c_.NotesPool(), person.Note, texts_.RenderStructure(), UnicodeString());
    return;
  }
  // With the person's other kept lines, the pointer as the tree's own number of the other person.
  texts_.KeepPersonLines(c_.PersonLines);
}

// The entry is the witnessed side's, as the tree keeps witnesses: a person's event under that
// person, a marriage under a partner with the relation's id.
bool GedcomIndividualReader::AddWitness(uint32_t line, uint32_t witness, const Xreference& target, int targetKind,
                        const UnicodeString& rela, uint32_t quality) {
  const WitnessKind* kind = nullptr;
  for (const WitnessKind& row : kWitnessKinds) {
    if (rela == row.Rela) {
      kind = &row;
      break;
    }
  }
  if (!kind || kind->OfFamily != (targetKind == rkFam)) return false;
  RELATIE_IDX entry;
  entry.Verwant = witness;
  entry.Type = kind->Type;
  entry.Soort = kind->SubKind;
  entry.Betrouwbaarheid = quality;
  if (kind->OfFamily) {
    // Unfiltered: whether the partners may be published has no say in what is imported.
    HUWELIJK relation;
    if (const uint32_t id = c_.RecordNumber(target, rkFam)) c_.Boom->Relaties().ReadRelationRecord(id, relation);
    entry.Persoon = relation.Partner1 != 0 ? relation.Partner1 : relation.Partner2;
    entry.HuwelijkId = relation.RelationId;
  } else {
    entry.Persoon = c_.RecordNumber(target, rkIndi);
  }
  if (entry.Persoon == 0) {
    c_.LogSkippedLine(line, u"getuige bij " + UnicodeString(target.Xref));
    return true;
  }
  c_.Boom->Relaties().AddRelatieKoppeling(&entry, false);
  return true;
}
