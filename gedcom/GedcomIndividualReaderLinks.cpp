// Links that GEDCOM writes inside a person record and this tree keeps in its relation index: the
// kind of adoption of a child's links to a family (FAMC with PEDI), and witnesses (ASSO).
#include <algorithm>
#include <vector>

#include "gedcom/Gedcom.h"
#include "gedcom/GedcomLabels.h"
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
};

}  // namespace

void Gedcom::ReadChildLink(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  if (!Current.HasPointer()) {
    IgnoreStructure();
    return;
  }
  const uint32_t family = RecordNumber(XrefOf(Current.Pointer), rkFam);
  // The notes name the family the writer finds the link in, which a link of its own after PEDI
  // may change wherever the PEDI stands: they are read once the other lines are.
  uint32_t linked = family;
  std::vector<uint32_t> notes;
  ReadSubLines(record, [&] {
    if (Current.Type == ttNOTE || Current.Type == ttSOUR) {
      notes.push_back(CurrentIndex);
      IgnoreStructure();  // its lines are read with it
      return;
    }
    if (Current.Type != ttPEDI) return;
    const int32_t adoption = AdoptionCode(CurrentValue());
    if (adoption == RelatieSoort::Biologisch || family == 0) return;
    if (const uint32_t own = MoveChildLinks(person.Number, family, adoption)) linked = own;
  });
  if (notes.empty()) return;
  const uint32_t after = Cursor;
  for (const uint32_t at : notes) {
    Cursor = at;
    GetLine();
    ReadLinkNote(false, linked);
  }
  Cursor = after;
}

bool Gedcom::ReadLinkNote(bool partner, uint32_t family) {
  using GedcomLabels::Part;
  const bool note = Current.Type == ttNOTE;
  if (!note && Current.Type != ttSOUR) return false;
  const Part part = partner ? (note ? Part::FamsNote : Part::FamsSource) : (note ? Part::FamcNote : Part::FamcSource);
  uint32_t& text = NotePart(part);
  const UnicodeString label = GedcomLabels::PartLabel(part, family);
  text = note ? AppendNoteOf(text, label) : AppendCitationNoteOf(text, label);
  return true;
}

void Gedcom::ReadPartnerLink(PERSOON_REC& person) {
  // Looked up here, as the view of the pointer does not outlive the next line (GetLine has brought
  // its slot near already).
  const uint32_t family = Current.HasPointer() ? RecordNumber(XrefOf(Current.Pointer), rkFam) : 0;
  ReadSubLines(&person, [&] { ReadLinkNote(true, family); });
}

// Each link of the person to the family gets a relation id of its own, as a link that is not by
// birth has in this tree, and the kind of adoption.
uint32_t Gedcom::MoveChildLinks(uint32_t person, uint32_t family, int32_t adoption) {
  const std::vector<RELATIE_IDX> links =
      Boom->Relaties().LinksOfPerson(person, [family](const RELATIE_IDX& link) { return link.HuwelijkId == family; });
  uint32_t parents = 0;
  uint32_t own = 0;
  // The family of one parent stays one family, with what it holds of its own: the link only
  // changes its kind.
  const auto toParent = [](const RELATIE_IDX& l) { return l.Type == RelatieType::Ouder; };
  if (std::count_if(links.begin(), links.end(), toParent) == 1) {
    for (const RELATIE_IDX& link : links) {
      RELATIE_IDX changed = link;
      if (Boom->Relaties().SetRelatieKoppelingSoort(&changed, adoption) && toParent(link)) own = family;
    }
    return own;
  }
  for (const RELATIE_IDX& link : links) {
    RELATIE_IDX moved = link;
    moved.HuwelijkId = Boom->Relaties().NewHuwelijkId();
    moved.Soort = adoption;
    // Added first: a link that cannot be moved stays as it was rather than going.
    if (!Boom->Relaties().AddRelatieKoppeling(&moved, false)) continue;
    Boom->Relaties().DeleteRelatie(&link, false);
    if (link.Type != RelatieType::Ouder) continue;
    ++parents;
    own = moved.HuwelijkId;
  }
  // Two parents are a couple, whose family the writer gives the child again.
  return parents == 1 ? own : 0;
}

void Gedcom::ReadAssociation(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  if (!Current.HasPointer()) {
    IgnoreStructure();
    return;
  }
  const uint32_t at = CurrentIndex;
  const Xreference& target = XrefOf(Current.Pointer);
  UnicodeString rela;
  int targetKind = 0;
  uint32_t quality = 0;
  ReadSubLines(record, [&] {
    switch (Current.Type) {
      case ttRELA: rela = CurrentValue().LowerCase(); break;
      case ttTYPE:
        targetKind = CurrentValue().EqualsIC(u"INDI") ? rkIndi : CurrentValue().EqualsIC(u"FAM") ? rkFam : 0;
        break;
      case tt_QUAY: TakeWhole(quality); break;
      default: break;
    }
  });
  if (targetKind != 0 && AddWitness(at + 1, person.Number, target, targetKind, rela, quality)) return;
  const uint32_t after = Cursor;
  Cursor = at;
  GetLine();
  KeepAssociation(person, target);
  Cursor = after;
}

void Gedcom::KeepAssociation(PERSOON_REC& person, const Xreference& target) {
  if (RecordNumber(target, rkIndi) == 0) {
    // Not a person of the file: the tree can name no one, the note keeps the lines as text.
    person.Note = AppendLabelled(NotesPool(), person.Note, RenderStructure(), UnicodeString());
    return;
  }
  // With the person's other kept lines, the pointer as the tree's own number of the other person.
  KeepPersonLines(personLines_);
}

// The entry is the witnessed side's, as the tree keeps witnesses: a person's event under that
// person, a marriage under a partner with the relation's id.
bool Gedcom::AddWitness(uint32_t line, uint32_t witness, const Xreference& target, int targetKind,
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
    if (const uint32_t id = RecordNumber(target, rkFam)) Boom->Relaties().ReadRelationRecord(id, relation);
    entry.Persoon = relation.Partner1 != 0 ? relation.Partner1 : relation.Partner2;
    entry.HuwelijkId = relation.RelationId;
  } else {
    entry.Persoon = RecordNumber(target, rkIndi);
  }
  if (entry.Persoon == 0) {
    LogSkippedLine(line, u"getuige bij " + UnicodeString(target.Xref));
    return true;
  }
  Boom->Relaties().AddRelatieKoppeling(&entry, false);
  return true;
}
