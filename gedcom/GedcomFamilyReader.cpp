// The FAM records: a relation record for every family and the partner, parent and child links of
// the tree's relation index.
#include "gedcom/GedcomFamilyReader.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomIndividualReader.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomTextReader.h"

#include "gedcom/GedcomLabels.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

// A _QUAY line right after a HUSB or WIFE line gives the reliability of the partner link.
void GedcomFamilyReader::ReadPartnerReliability(uint32_t& quality) {
  if (!c_.GetLine()) return;
  int value = 0;
  if (c_.Current.Type != tt_QUAY || c_.Current.Value.empty()) {
    c_.UngetLine();
    return;
  }
  if (c_.CurrentInteger(value)) quality = static_cast<uint32_t>(value);
}

namespace {

// The first of the four bits from `lowest` up that is set, as 0 to 3; `kept` when none is.
uint32_t MaskQuality(int mask, int lowest, uint32_t kept) {
  for (uint32_t i = 0; i < 4; ++i) {
    if (mask & (lowest << i)) return i;
  }
  return kept;
}

}  // namespace

void GedcomFamilyReader::ReadFamilyReliability(uint32_t& father, uint32_t& mother, int32_t& fatherKind,
                                               int32_t& motherKind) {
  const uint32_t level = c_.Current.Level;
  while (c_.GetLine() && c_.Current.Level > level) {
    if (c_.Current.Type == tt_FREL) fatherKind = GedcomIndividualReader::ChildLinkKind(c_.Current.Value);
    if (c_.Current.Type == tt_MREL) motherKind = GedcomIndividualReader::ChildLinkKind(c_.Current.Value);
    int value = 0;
    if (c_.Current.Type != tt_QUAYHUSB && c_.Current.Type != tt_QUAYWIFE && c_.Current.Type != tt_QUAY) continue;
    if (!c_.CurrentInteger(value)) continue;
    if (c_.Current.Type == tt_QUAYHUSB) father = static_cast<uint32_t>(value);
    if (c_.Current.Type == tt_QUAYWIFE) mother = static_cast<uint32_t>(value);
    if (c_.Current.Type == tt_QUAY) {
      father = MaskQuality(value, 16, father);
      mother = MaskQuality(value, 1, mother);
    }
  }
  c_.UngetLine();
}

void GedcomFamilyReader::AddLink(uint32_t person, uint32_t relative, uint32_t relationId, int16_t type, uint32_t quality,
                     uint32_t order) {
  RELATIE_IDX entry(person);
  entry.Verwant = relative;
  entry.HuwelijkId = relationId;
  entry.Type = type;
  entry.Betrouwbaarheid = quality;
  entry.Volgorde = order;
  c_.NextRelationEntry() = entry;
}

// A pointer of Current to a person without a record: the link is left out rather than written to
// person 0.
void GedcomFamilyReader::LogMissingMember(const UnicodeString& role) {
  c_.Log(u"Regel " + IntToStr(c_.CurrentIndex + 1) + u": " + role + u" " + UnicodeString(c_.Current.Pointer) +
          u" van het gezin bestaat niet; de koppeling wordt overgeslagen",
      1);
}

void GedcomFamilyReader::AddPendingNote(uint32_t person, uint32_t note) {
  if (person == 0 || note == 0) return;
  uint32_t& pending = c_.PendingNotes[person];
  // Kept past the family's record: stored now.
  pending = store_.SettleNote(store_.AppendText(c_.NotesPool(), pending, note, UnicodeString()));
}

namespace {

// The lines of a family that make it a marriage, or whose TYPE says what it is: a family without
// any of them has no known form of relation.
bool NamesTheRelation(int type) {
  return type == ttMARR || type == ttORDI || type == ttTYPE || type == ttMARB || type == ttMARL || type == ttDIV;
}

bool IsFamilyEvent(int type) {
  const GedcomTags::EventTag* event = GedcomTags::EventTagOf(type);
  return event != nullptr && event->Family;
}

// What a family with one partner holds of its own, which the relation record of a couple would
// keep: its events, sources, notes and form.
bool IsKeptForOnePartner(int type) {
  switch (type) {
    case ttMARR:
    case ttMARB:
    case ttMARL:
    case ttDIV:
    case ttEVEN:
    case ttSOUR:
    case ttRESN:
    case ttCENS:
    case ttRESI:
    case ttNCHI:
    case ttFACT:
    case ttNOTE:
    case ttTYPE: return true;
    default: return IsFamilyEvent(type);
  }
}

}  // namespace

void GedcomFamilyReader::ReadFamily() {
  GedcomNoteStore::NoteGathering gathering(store_);
  const uint32_t famLevel = c_.Current.Level;
  const uint32_t start = c_.Cursor;
  const uint32_t familyLine = c_.CurrentIndex + 1;
  const UnicodeString familyXref(c_.Current.TagText);
  HUWELIJK relation(c_.Current.Number);
  store_.DropHeldNoteLines();
  uint32_t quality = 0;
  std::vector<const Xreference*> childList;
  // The entry of each CHIL pointer by its line, for the second reading: a look-up of the table
  // misses the cache, and entries never move.
  std::vector<std::pair<uint32_t, const Xreference*>> childLines;
  bool formNamed = false;
  while (c_.GetLine() && c_.Current.Level > famLevel) {
    if (c_.Current.Level == famLevel + 1 && NamesTheRelation(c_.Current.Type) &&
        (c_.Current.Type != ttDIV || !StatesNoDivorce())) {
      formNamed = true;
    }
    if (c_.Current.Type == ttCHIL && c_.Current.HasPointer()) {
      const Xreference& x = c_.XrefOf(c_.Current.Pointer);
      childLines.emplace_back(c_.CurrentIndex, &x);
      if (c_.RecordNumber(x, rkIndi) != 0 && std::find(childList.begin(), childList.end(), &x) == childList.end()) {
        childList.push_back(&x);
      }
    }
    const bool husband = c_.Current.Type == ttHUSB;
    if ((!husband && c_.Current.Type != ttWIFE) || !c_.Current.HasPointer()) continue;
    const uint32_t partner = c_.RecordNumber(c_.XrefOf(c_.Current.Pointer), rkIndi);
    if (partner == 0) LogMissingMember(u"partner");
    uint32_t& first = husband ? relation.Partner1 : relation.Partner2;
    uint32_t& other = husband ? relation.Partner2 : relation.Partner1;
    (first == 0 ? first : other) = partner;
    ReadPartnerReliability(quality);
  }
  const bool couple = relation.Partner1 != 0 && relation.Partner2 != 0;
  // A family read without a marriage keeps no form of its own: it is written again without one.
  if (!formNamed) relation.RelationType = HuwelijkType::Onbekend;
  if (couple) {
    const uint32_t order = c_.RelationPos;
    AddLink(relation.Partner2, relation.Partner1, relation.RelationId, RelatieType::Partner, quality, order);
    AddLink(relation.Partner1, relation.Partner2, relation.RelationId, RelatieType::Partner, quality, order);
    relation.Note = store_.SettleNote(relation.Note);
    c_.Tree->Relaties().AddHuwelijk(relation);
  }

  TxtFile<char16_t>* notes = c_.Pool(orvfNotitie);
  // What the family holds goes to the relation's note; without both parents the tree has no
  // relation to show it, and it goes to the persons it concerns.
  uint32_t loose = 0;
  uint32_t& note = couple ? relation.Note : loose;
  std::unordered_set<uint32_t> children;  // a CHIL line given twice links the child once
  size_t childLine = 0;
  auto childEntry = [&]() -> const Xreference& {
    while (childLine < childLines.size() && childLines[childLine].first < c_.CurrentIndex) ++childLine;
    if (childLine < childLines.size() && childLines[childLine].first == c_.CurrentIndex) return *childLines[childLine].second;
    return c_.XrefOf(c_.Current.Pointer);
  };
  // Kept after the note's own text, where the export's lines come back.
  UnicodeString& kept = c_.FamilyLines;
  kept = UnicodeString();
  auto keepLines = [&] { texts_.KeepFamilyLines(); };
  // The family's own events stay on the family; without partners its lines go with the rest.
  auto familyEvent = [&] {
    if (couple) {
      keepLines();
    } else {
      note = store_.AppendLabelled(notes, note, texts_.RenderStructure(), UnicodeString());
    }
  };
  auto otherLine = [&] {
    if (IsFamilyEvent(c_.Current.Type)) {
      familyEvent();
    } else if (!c_.HandlerFits(c_.Current.Handler)) {
      note = store_.ReportUnknownTag(notes, note, ttFAM);
    } else if (couple) {
      ReadStructure(relation);
    } else {
      note = store_.AppendLabelled(notes, note, texts_.RenderStructure(), UnicodeString());
    }
  };
  // A family with one partner: the tree links no relation to a partner who is not known, so what
  // the family holds goes to the partner's note as the family's lines, which the export gives back
  // as this family.
  const bool onePartner = !couple && (relation.Partner1 != 0 || relation.Partner2 != 0);
  const UnicodeString blockLabel = GedcomLabels::FamilyBlockLabel(relation.RelationId);
  UnicodeString block;
  c_.Cursor = start;
  while (c_.GetLine() && c_.Current.Level > famLevel) {
    const bool own = c_.Current.Level == famLevel + 1;
    if (onePartner && own && IsKeptForOnePartner(c_.Current.Type)) {
      GedcomTextReader::JoinLines(block, texts_.StructureLines(blockLabel.view()));
      continue;
    }
    switch (c_.Current.Type) {
      case ttHUSB:
      case ttWIFE:
      case tt_ORVELIN_NOREL:
      case tt_QUAY: break;
      case ttCHAN:
      case ttREFN:
      case ttRFN: c_.IgnoreStructure(); break;
      case ttSOUR:
        if (texts_.SkipBareCitationOfEmptySource()) break;
        [[fallthrough]];
      case ttRESN:
      case ttCENS:
      case ttRESI:
      case ttNCHI:
      case ttFACT:
        if (couple) {
          keepLines();
        } else if (c_.Current.Type == ttSOUR) {
          if (const uint32_t id = texts_.ReadNote()) note = store_.AppendText(notes, note, id, UnicodeString());
        } else {
          otherLine();
        }
        break;
      case ttNOTE:
        if (const uint32_t id = texts_.ReadNote()) note = store_.AppendText(notes, note, id, UnicodeString());
        break;
      case ttMARB:
      case ttMARL:
        // Banns known without any of their details ("1 MARB Y") have no field of the relation.
        if (couple && (c_.Cursor >= c_.Lines.size() || c_.Lines.LevelOf(c_.Cursor) <= c_.Current.Level)) {
          keepLines();
        } else {
          otherLine();
        }
        break;
      case ttWITN: note = store_.AppendLabelled(notes, note, c_.CurrentValue(), u"Getuige: "); break;
      // A relation has no material of its own: its note keeps the object, labelled.
      case ttOBJE: note = store_.AppendLabelled(notes, note, texts_.MediaFields(u"OBJE "), UnicodeString()); break;
      case ttCHIL: {
        if (!c_.Current.HasPointer()) {
          note = store_.ReportUnknownTag(notes, note, ttFAM);
          break;
        }
        const uint32_t child = c_.RecordNumber(childEntry(), rkIndi);
        if (child == 0) LogMissingMember(u"kind");
        uint32_t father = 0;
        uint32_t mother = 0;
        int32_t fatherKind = RelatieSoort::Biologisch;
        int32_t motherKind = RelatieSoort::Biologisch;
        ReadFamilyReliability(father, mother, fatherKind, motherKind);
        if (child == 0 || !children.insert(child).second) break;
        if (fatherKind != RelatieSoort::Biologisch || motherKind != RelatieSoort::Biologisch) {
          c_.PendingChildKinds.push_back({child, relation.RelationId, relation.Partner1, fatherKind, motherKind});
        }
        if (relation.Partner1 != 0) {
          AddLink(relation.Partner1, child, relation.RelationId, RelatieType::Kind, father, child);
          AddLink(child, relation.Partner1, relation.RelationId, RelatieType::Ouder, father, child);
        }
        if (relation.Partner2 != 0) {
          AddLink(relation.Partner2, child, relation.RelationId, RelatieType::Kind, mother, child);
          AddLink(child, relation.Partner2, relation.RelationId, RelatieType::Ouder, mother, child);
        }
        break;
      }
      case ttEVEN: familyEvent(); break;
      case ttTYPE:
        // Only the family's own TYPE says its form, not one left over from a structure below it.
        if (couple && own) {
          ReadMarriageType(relation);
        } else if (couple) {
          note = store_.ReportUnknownTag(notes, note, ttFAM);
        } else {
          note = store_.AppendLabelled(notes, note, texts_.RenderStructure(), UnicodeString());
        }
        break;
      default: otherLine();
    }
  }
  c_.UngetLine();
  store_.AddHeldNoteLines();
  if (!kept.IsEmpty()) note = store_.AppendLabelled(notes, note, kept, UnicodeString());
  kept = UnicodeString();
  c_.FamilyEvents = GedcomContext::EventsRead();
  // The object lines first, as the export gives them back after the note.
  relation.Note = store_.SettleNote(store_.LabelledLinesFirst(relation.Note));
  c_.Tree->Relaties().SaveHuwelijk(relation);
  if (onePartner) {
    // A family without children or anything else is still a family of the file.
    if (block.IsEmpty() && childList.empty()) block = blockLabel + u"0 FAM";
    if (!block.IsEmpty()) {
      GedcomTextReader::JoinLines(c_.PendingFamilyBlocks[relation.Partner1 != 0 ? relation.Partner1 : relation.Partner2], block);
    }
  }
  if (!couple) KeepLooseFamily(relation, childList, loose, !block.IsEmpty(), familyLine, familyXref);
}

void GedcomFamilyReader::KeepLooseFamily(const HUWELIJK& relation, const std::vector<const Xreference*>& childList, uint32_t note,
                             bool linesKept, uint32_t line, const UnicodeString& xref) {
  const uint32_t parent = relation.Partner1 != 0 ? relation.Partner1 : relation.Partner2;
  const UnicodeString where = u"Regel " + IntToStr(line) + u": gezin " + xref;
  if (parent != 0) {
    // The children are linked to the one parent, and so to each other; the rest is the parent's.
    if (note == 0 && !linesKept) return;
    AddPendingNote(parent, note);
    c_.Log(where + u" heeft één ouder; wat het gezin verder bevat staat in de notitie van die ouder", 0);
    return;
  }
  if (childList.empty()) {
    c_.Log(where + u" heeft geen ouders en geen kinderen en wordt overgeslagen", 1);
    return;
  }
  if (childList.size() > 1) {
    LinkSiblings(relation.RelationId, childList, note);
    c_.Log(where + u" heeft geen ouders; de kinderen zijn als broers en zussen gekoppeld" +
            (note != 0 ? UnicodeString(u" en wat het gezin bevat staat in hun notities") : UnicodeString()),
        0);
    return;
  }
  // One child and no parent: the tree has no link to hold the family, so the child keeps it as a
  // line of its note, which the export gives back as this family with the child in it.
  const uint32_t child = childList.front()->Number;
  GedcomTextReader::JoinLines(c_.PendingFamilyBlocks[child], GedcomLabels::ChildFamilyLabel(relation.RelationId) + u"0 FAM");
  AddPendingNote(child, note);
  c_.Log(where + u" heeft geen ouders en één kind; het gezin is bij dat kind bewaard" +
          (note != 0 ? UnicodeString(u" en wat het gezin bevat staat in de notitie van het kind") : UnicodeString()),
      0);
}

// A family record without partners, as GEDCOM allows: its children are linked to each other as
// members of one family (the first child to each of the others) through the family's relation
// record, and each keeps what the family holds.
void GedcomFamilyReader::LinkSiblings(uint32_t relationId, const std::vector<const Xreference*>& childList, uint32_t note) {
  const uint32_t first = childList.front()->Number;
  for (size_t i = 1; i < childList.size(); ++i) {
    const uint32_t other = childList[i]->Number;
    if (other == first) continue;
    AddLink(first, other, relationId, RelatieType::Gezin, 0, static_cast<uint32_t>(i));
    AddLink(other, first, relationId, RelatieType::Gezin, 0, 0);
  }
  if (note == 0) return;
  for (const Xreference* child : childList) AddPendingNote(child->Number, note);
}
