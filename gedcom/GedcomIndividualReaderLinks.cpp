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

int32_t GedcomIndividualReader::ChildLinkKind(std::u16string_view word) {
  struct Row {
    const char16_t* Text;
    int32_t Code;
  };
  static constexpr Row kRows[] = {
      {u"adopted", RelatieSoort::Adoptie}, {u"adoptie", RelatieSoort::Adoptie}, {u"foster", RelatieSoort::Pleeg},
      {u"pleeg", RelatieSoort::Pleeg},     {u"stief", RelatieSoort::Stief},     {u"steph", RelatieSoort::Stief},
      {u"step", RelatieSoort::Stief},      {u"stepchild", RelatieSoort::Stief}, {u"sealing", RelatieSoort::Wettig},
      {u"legal", RelatieSoort::Wettig},    {u"wettig", RelatieSoort::Wettig},
  };
  const UnicodeString pedigree = UnicodeString(word).Trim();
  for (const Row& row : kRows) {
    if (pedigree.EqualsIC(row.Text)) return row.Code;
  }
  return RelatieSoort::Biologisch;
}

namespace {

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
  const Xreference& familyXref = c_.XrefOf(c_.Current.Pointer);
  const uint32_t family = c_.RecordNumber(familyXref, rkFam);
  // The family of an adoption ("1 ADOP / 2 FAMC @F1@") is the adoptive one, of both parents
  // unless its own ADOP line names one ("3 ADOP HUSB").
  const bool adoption = texts_.ParentTypeOfCurrent() == ttADOP;
  int32_t father = adoption ? RelatieSoort::Adoptie : RelatieSoort::Biologisch;
  int32_t mother = father;
  // The notes are read once the other lines are: they name the family of the link.
  std::vector<uint32_t> notes;
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    const bool own = c_.Current.Level == level + 1;
    if (own && (c_.Current.Type == ttNOTE || c_.Current.Type == ttSOUR)) {
      notes.push_back(c_.CurrentIndex);
      c_.IgnoreStructure();  // its lines are read with it
      continue;
    }
    if (own && (c_.Current.Type == ttPEDI || c_.Current.Type == tt_FREL || c_.Current.Type == tt_MREL)) {
      if (const int32_t kind = ChildLinkKind(c_.Current.Value)) {
        if (c_.Current.Type != tt_MREL) father = kind;
        if (c_.Current.Type != tt_FREL) mother = kind;
      }
      continue;
    }
    if (own && adoption && c_.Current.Type == ttADOP) {
      const UnicodeString parent = c_.CurrentValue().Trim();
      if (parent.EqualsIC(u"HUSB")) mother = RelatieSoort::Biologisch;
      if (parent.EqualsIC(u"WIFE")) father = RelatieSoort::Biologisch;
      c_.IgnoreStructure();
      continue;
    }
    if (c_.Current.Handler) ReadStructure(person);
  }
  c_.UngetLine();
  if (family != 0 && (father != RelatieSoort::Biologisch || mother != RelatieSoort::Biologisch)) {
    // Which parent is the father matters only where the two kinds differ.
    SetChildLinkKinds(person.Number, family, father != mother ? HusbandOf(familyXref) : 0, father, mother);
  }
  if (notes.empty()) return;
  const uint32_t after = c_.Cursor;
  for (const uint32_t at : notes) {
    c_.Cursor = at;
    c_.GetLine();
    ReadLinkNote(false, family);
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

uint32_t GedcomIndividualReader::HusbandOf(const Xreference& family) const {
  if (!family.Defined) return 0;
  const uint32_t level = c_.Lines.LevelOf(family.Line);
  for (uint32_t k = family.Line + 1; k < c_.Lines.size() && c_.Lines.LevelOf(k) > level; ++k) {
    if (c_.Lines.LevelOf(k) != level + 1 || c_.Lines.TypeOf(k) != ttHUSB) continue;
    const GedcomLine line = c_.Lines[k];
    if (line.HasPointer()) return c_.RecordNumber(c_.XrefOf(line.Pointer), rkIndi);
  }
  return 0;
}

// A link that is not by birth gets a relation id of its own, as such a link has in this tree, and
// its kind; the link to the one parent of a family of one parent only changes its kind.
void GedcomIndividualReader::SetChildLinkKinds(uint32_t person, uint32_t family, uint32_t husband, int32_t father,
                                               int32_t mother) {
  const std::vector<RELATIE_IDX> links = c_.Tree->Relaties().LinksOfPerson(person, [family](const RELATIE_IDX& link) {
    return link.HuwelijkId == family && link.Type == RelatieType::Ouder;
  });
  const auto kindOf = [&](const RELATIE_IDX& link) { return link.Verwant == husband || father == mother ? father : mother; };
  for (const RELATIE_IDX& link : links) {
    const int32_t kind = kindOf(link);
    if (kind == RelatieSoort::Biologisch) continue;
    if (links.size() == 1) {
      RELATIE_IDX changed = link;
      c_.Tree->Relaties().SetRelatieKoppelingSoort(&changed, kind);
      continue;
    }
    RELATIE_IDX moved = link;
    moved.HuwelijkId = c_.Tree->Relaties().NewHuwelijkId();
    moved.Soort = kind;
    // Added first: a link that cannot be moved stays as it was rather than going.
    if (!c_.Tree->Relaties().AddRelatieKoppeling(&moved, false)) continue;
    c_.Tree->Relaties().DeleteRelatie(&link, false);
  }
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
  c_.Tree->Relaties().ReadRelationRecord(relation, record);
  const WitnessKind& kind = *FindWitnessKind(lines.Rela);
  RELATIE_IDX entry;
  entry.Persoon = record.Partner1 != 0 ? record.Partner1 : record.Partner2;
  entry.Verwant = person.Number;
  entry.Type = kind.Type;
  entry.Soort = kind.SubKind;
  entry.Betrouwbaarheid = lines.Quality;
  entry.HuwelijkId = relation;
  c_.Tree->Relaties().AddRelatieKoppeling(&entry, false);
  return true;
}

uint32_t GedcomIndividualReader::RelationOfPartners(uint32_t partner, uint32_t other) const {
  for (const RELATIE_IDX& link : c_.Tree->Relaties().LinksOfPerson(partner)) {
    if (link.HuwelijkId == 0) continue;
    HUWELIJK record;
    if (!c_.Tree->Relaties().ReadRelationRecord(link.HuwelijkId, record)) continue;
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
    if (const uint32_t id = c_.RecordNumber(target, rkFam)) c_.Tree->Relaties().ReadRelationRecord(id, relation);
    entry.Persoon = relation.Partner1 != 0 ? relation.Partner1 : relation.Partner2;
    entry.HuwelijkId = relation.RelationId;
  } else {
    entry.Persoon = c_.RecordNumber(target, rkIndi);
  }
  if (entry.Persoon == 0) {
    c_.LogSkippedLine(line, u"getuige bij " + UnicodeString(target.Xref));
    return true;
  }
  c_.Tree->Relaties().AddRelatieKoppeling(&entry, false);
  return true;
}
