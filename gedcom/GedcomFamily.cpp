// The header (logged, the program remembered) and the FAM records: a relation record for every
// family and the partner, parent and child links of the tree's relation index.
#include <unordered_set>

#include "gedcom/Gedcom.h"
#include "tree/Stamboom.h"

void Gedcom::ReadHeader(void*, uintptr_t, uintptr_t) {
  const uint32_t level = Current.Level;
  // The loop ends on the first line at this level or above, which belongs to the caller; UngetLine
  // hands it back. The other readers here rely on the same pattern.
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttGEDC) ReadHeaderGedc(nullptr, 0, 0);
    if (Current.Type == ttSOUR) ReadHeaderSource(nullptr, 0, 0);
  }
  UngetLine();
}

void Gedcom::ReadHeaderSource(void*, uintptr_t, uintptr_t) {
  // Taken before the loop, since each GetLine replaces Current.
  Program = Current.Value.empty() ? UnicodeString(u"onbekend programma") : CurrentValue();
  UnicodeString message = u"GEDCOM gemaakt met " + Program;
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttVERS) message += u' ' + CurrentValue();
  }
  UngetLine();
  Log(message, 0);
  if (Program.UpperCase() != u"PRO-GEN") return;
  // That program writes church marriages as ORDI and cohabitation as _LIV, wherever they stand.
  for (GedcomLine& line : Lines) {
    // ReadFamily calls the handler stored with a line in its default case, so replacing it here is
    // enough to redirect these tags in the records read later.
    if (line.Type == ttORDI) line.Handler = &Gedcom::ReadChurchMarriage;
    if (line.Type == tt_LIV) line.Handler = &Gedcom::ReadCohabitation;
  }
}

void Gedcom::ReadHeaderGedc(void*, uintptr_t, uintptr_t) {
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    if (Current.Type == ttVERS) Log(u"GEDCOM-versie " + CurrentValue(), 0);
  }
  UngetLine();
}

// A _QUAY line right after a HUSB or WIFE line gives the reliability of the partner link.
void Gedcom::ReadPartnerReliability(uint32_t& quality) {
  if (!GetLine()) return;
  int value = 0;
  if (Current.Type != tt_QUAY || Current.Value.empty()) {
    // The line may be the next HUSB, WIFE or CHIL, so it goes back for the loop in ReadFamily.
    UngetLine();
    return;
  }
  // A value that is no integer leaves the caller's quality as it was.
  if (CurrentInteger(value)) quality = static_cast<uint32_t>(value);
}

namespace {

// The first of the four bits from `lowest` up that is set, as 0 to 3; `kept` when none is.
uint32_t MaskQuality(int mask, int lowest, uint32_t kept) {
  // The lowest set bit wins. For a _QUAY of 36 (32 + 4), the father's bits start at 16 and 32 is
  // the second, giving 1; the mother's start at 1 and 4 is the third, giving 2.
  for (uint32_t i = 0; i < 4; ++i) {
    if (mask & (lowest << i)) return i;
  }
  return kept;
}

}  // namespace

// Reads the lines below a CHIL. Both results keep the caller's value unless a line supplies one,
// and a later line replaces what an earlier one gave.
void Gedcom::ReadFamilyReliability(uint32_t& father, uint32_t& mother) {
  const uint32_t level = Current.Level;
  while (GetLine() && Current.Level > level) {
    int value = 0;
    if (Current.Type != tt_QUAYHUSB && Current.Type != tt_QUAYWIFE && Current.Type != tt_QUAY) continue;
    if (!CurrentInteger(value)) continue;
    if (Current.Type == tt_QUAYHUSB) father = static_cast<uint32_t>(value);
    if (Current.Type == tt_QUAYWIFE) mother = static_cast<uint32_t>(value);
    if (Current.Type == tt_QUAY) {
      father = MaskQuality(value, 16, father);
      mother = MaskQuality(value, 1, mother);
    }
  }
  UngetLine();
}

// Writes one direction only; callers add the mirrored entry themselves with the same relation id,
// quality and order.
void Gedcom::AddLink(uint32_t persoon, uint32_t verwant, uint32_t relationId, int16_t type, uint32_t quality,
                     uint32_t order) {
  RELATIE_IDX entry(persoon);
  entry.Verwant = verwant;
  entry.HuwelijkId = relationId;
  entry.Type = type;
  entry.Betrouwbaarheid = quality;
  entry.Volgorde = order;
  NextRelationEntry() = entry;
}

// A pointer of Current to a person without a record: the link is left out rather than written to
// person 0.
void Gedcom::LogMissingMember(const UnicodeString& role) {
  Log(u"Regel " + IntToStr(CurrentIndex + 1) + u": " + role + u" " + UnicodeString(Current.Pointer) +
          u" van het gezin bestaat niet; de koppeling wordt overgeslagen",
      1);
}

void Gedcom::ReadFamily(void*, uintptr_t, uintptr_t) {
  const uint32_t famLevel = Current.Level;
  // The sub-lines are read twice: first for the partners, then from here again for the rest. A
  // CHIL may stand before a HUSB or WIFE, and its links need both partners.
  const uint32_t start = Cursor;
  HUWELIJK relation(Current.Number);
  uint32_t quality = 0;
  while (GetLine() && Current.Level > famLevel) {
    const bool husband = Current.Type == ttHUSB;
    if ((!husband && Current.Type != ttWIFE) || !Current.HasPointer()) continue;
    const uint32_t partner = XrefOf(Current.Pointer).Number;
    if (partner == 0) LogMissingMember(u"partner");
    // A HUSB prefers Partner1 and a WIFE Partner2, but a taken place sends the partner to the
    // other one. Two HUSB lines for persons 12 and 15 give Partner1 12 and Partner2 15.
    uint32_t& first = husband ? relation.Partner1 : relation.Partner2;
    uint32_t& other = husband ? relation.Partner2 : relation.Partner1;
    (first == 0 ? first : other) = partner;
    // One variable serves both partners, so the last reliability read counts for both directions
    // of the partner link.
    ReadPartnerReliability(quality);
  }
  const bool couple = relation.Partner1 != 0 && relation.Partner2 != 0;
  if (couple) {
    // Read once before the links are added, so that both carry the same order value.
    const uint32_t order = RelationPos;
    AddLink(relation.Partner2, relation.Partner1, relation.RelationId, RelatieType::Partner, quality, order);
    AddLink(relation.Partner1, relation.Partner2, relation.RelationId, RelatieType::Partner, quality, order);
    Boom->AddHuwelijk(relation);
  }

  TxtFile<char16_t>* notes = Pool(orvfNotitie);
  std::unordered_set<uint32_t> children;  // a CHIL line given twice links the child once
  Cursor = start;
  while (GetLine() && Current.Level > famLevel) {
    switch (Current.Type) {
      // The first pass has dealt with the partner lines and the reliability behind them.
      case ttHUSB:
      case ttWIFE:
      case tt_ORVELIN_NOREL:
      case tt_QUAY: break;
      case ttCHAN:
      case ttREFN:
      case ttRFN: IgnoreStructure(); break;
      case ttNOTE:
      case ttSOUR:
        // Notes and sources of the family are kept only for a couple; otherwise the whole
        // structure is passed over.
        if (!couple) {
          SkipStructure();
        } else if (const uint32_t id = ReadNote()) {
          relation.Note = AppendText(notes, relation.Note, id, UnicodeString());
        }
        break;
      case ttWITN:
        if (couple) relation.Note = AppendLabelled(notes, relation.Note, CurrentValue(), u"Getuige: ");
        break;
      case ttCHIL: {
        if (!Current.HasPointer()) {
          relation.Note = ReportUnknownTag(notes, relation.Note, ttFAM);
          break;
        }
        const uint32_t child = XrefOf(Current.Pointer).Number;
        if (child == 0) LogMissingMember(u"kind");
        uint32_t father = 0;
        uint32_t mother = 0;
        // Must run before the child is judged, even for an unknown or repeated one: it consumes
        // the lines below the CHIL, which this switch would otherwise take for lines of the
        // family.
        ReadFamilyReliability(father, mother);
        if (child == 0 || !children.insert(child).second) break;
        // Each known partner gets a pair of links, so a family with one parent still links its
        // children. Child 7 with partners 3 and 4 yields four entries: 3 to 7, 7 to 3, 4 to 7 and
        // 7 to 4, ordered by the child's number.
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
      case ttEVEN:  // its own handler takes the partner numbers, not the relation record
        ReadFamilyEvent(nullptr, relation.Partner1, relation.Partner2);
        break;
      case ttTYPE: ReadMarriageType(relation); break;
      default:
        if (HandlerFits(Current.Handler)) {
          // The handler receives the address of the local record, so what it changes there is
          // included in the save at the end.
          CallHandler(&relation);
        } else {
          relation.Note = ReportUnknownTag(notes, relation.Note, ttFAM);
        }
    }
  }
  UngetLine();
  // The second pass may have extended the note or changed the record since AddHuwelijk, so saving
  // has to come after it.
  Boom->SaveHuwelijk(relation);
}
