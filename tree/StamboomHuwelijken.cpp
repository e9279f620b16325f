// Part of the relation store (StamboomRelaties.h). Relation records: one per couple, found by its
// relation id through the relation-record index.
#include <exception>

#include "core/Memory.h"
#include "core/Translate.h"
#include "platform/runtime/Diagnostics.h"
#include "recordfiles/KeptPositions.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomRelaties.h"

namespace {

// Keeps the relation records and their index in step: an index entry carries the relation id, both
// partners and the slot of the record in the data file. Each change goes through the index to find
// that slot, under the tree's write lock. After a save or a delete by id, the rule groups of both
// persons are settled again, and rewriting a changed record also queues both for matching. The
// comparison of duplicates logs the losing record in full and then removes it by position, without
// touching groups or matches.
UnicodeString Number(uint32_t number) { return IntToStr(static_cast<int64_t>(number)); }

// Indexed by the relation type number, so the order is fixed: 0 gives "huwelijk", 5 "onbekende
// relatievorm". A number past the end is shown as empty text by MeldVerwijderdeRelatie.
const char16_t* const kRelationTypeWords[] = {u"huwelijk",     u"geregistreerd partnerschap", u"samenleven", u"overig",
                                              u"geen relatie", u"onbekende relatievorm"};

}  // namespace

// False when the id is not in the index, and also when its slot does not read as a live record
// (any result but 1).
bool StamboomRelaties::ReadRelationRecord(uint32_t relatieId, HUWELIJK& out) {
  const int position = KeptRelationPosition(tree_.fileHuwelijkIdx, relatieId);
  if (position < 0) return false;
  const IndexFile<HUWELIJK_IDX>& index = tree_.fileHuwelijkIdx;  // a read: shared by readers on several threads
  return tree_.fileHuwelijk.LeesRecordUitDataBestand(out, index[static_cast<uint32_t>(position)]->RecordNr) == 1;
}

// Draws until the number is neither 0 nor in use. The id is not reserved here: it counts as taken
// once AddHuwelijk has put it in the index.
uint32_t StamboomRelaties::NewHuwelijkId() const {
  uint32_t id = NewUniqueNumber();
  while (id == 0 || tree_.fileHuwelijkIdx.Exists(HUWELIJK_IDX(id))) id = NewUniqueNumber();
  return id;
}

bool StamboomRelaties::AddHuwelijk(const HUWELIJK& huwelijk) {
  WriteLock lock(tree_.GetLock());
  // An id that is already stored counts as success and its record stays as it is; changed data has
  // to come in through SaveHuwelijk.
  if (tree_.fileHuwelijkIdx.Exists(HUWELIJK_IDX(huwelijk.RelationId))) return true;
  HUWELIJK_IDX entry(huwelijk.RelationId);
  entry.Partner1 = huwelijk.Partner1;
  entry.Partner2 = huwelijk.Partner2;
  // The append fills the slot after the last one, so the count before it is the new record's
  // number: with 12 slots (0 to 11) the entry gets 12.
  entry.RecordNr = tree_.fileHuwelijk.Count();
  if (tree_.fileHuwelijkIdx.Add(entry) < 0) return false;
  bool appended = false;
  // An exception is logged and leaves `appended` false, so a throw and a plain refusal both reach
  // the removal of the index entry below.
  try {
    appended = tree_.fileHuwelijk.Append(huwelijk, true);
  } catch (const std::exception& e) {
    Diag::SendException(u"Stamboom::AddHuwelijk", e);
  }
  if (!appended) {
    // The entry must not come to point at the slot a later append fills with another relation.
    tree_.fileHuwelijkIdx.Remove(entry, true);
    return false;
  }
  tree_.Groepen().UpdateAutoGroepenVan(huwelijk.Partner1);
  tree_.Groepen().UpdateAutoGroepenVan(huwelijk.Partner2);
  return true;
}

bool StamboomRelaties::SaveHuwelijk(const HUWELIJK& huwelijk) {
  WriteLock lock(tree_.GetLock());
  const int position = tree_.fileHuwelijkIdx.Find(HUWELIJK_IDX(huwelijk.RelationId));
  // A relation that is not known yet is added instead, so a caller need not find out first whether
  // the id exists.
  if (position < 0) return AddHuwelijk(huwelijk);
  const uint32_t recordNr = tree_.fileHuwelijkIdx[static_cast<uint32_t>(position)]->RecordNr;
  HUWELIJK stored;
  if (tree_.fileHuwelijk.LeesRecordUitDataBestand(stored, recordNr) != 1) return false;
  // An unchanged record is not written, which also keeps both partners out of the match queue and
  // the group update.
  if (stored == huwelijk) return true;
  bool written = false;
  try {
    written = tree_.fileHuwelijk.Write(huwelijk, recordNr, true);
  } catch (const std::exception& e) {
    Diag::SendException(u"Stamboom::SaveHuwelijk", e);
  }
  if (written) {
    // Marking also tries the parents, partners, children and siblings of each partner. Without
    // force, a person whose last online request failed is passed over.
    tree_.Matches().MarkeerVoorMatch(huwelijk.Partner1, MatchReden::Gewijzigd, false);
    tree_.Matches().MarkeerVoorMatch(huwelijk.Partner2, MatchReden::Gewijzigd, false);
    tree_.Groepen().UpdateAutoGroepenVan(huwelijk.Partner1);
    tree_.Groepen().UpdateAutoGroepenVan(huwelijk.Partner2);
  }
  return written;
}

// The record is found by the relation id alone; the two persons serve only to settle their groups
// afterwards.
void StamboomRelaties::DeleteHuwelijk(uint32_t persoon1, uint32_t persoon2, uint32_t relatieId) {
  WriteLock lock(tree_.GetLock());
  Stamboom::Log(u"Verwijder huwelijk ID " + Number(relatieId));
  const int position = tree_.fileHuwelijkIdx.Find(HUWELIJK_IDX(relatieId));
  if (position < 0) {
    Stamboom::Log(u"Niet gevonden");
    return;
  }
  VerwijderRelatieOpPositie(static_cast<uint32_t>(position));
  tree_.Groepen().UpdateAutoGroepenVan(persoon1);
  tree_.Groepen().UpdateAutoGroepenVan(persoon2);
}

// Removes the data record before its index entry, because the slot number is known only from that
// entry. Positions found earlier may no longer hold afterwards, so a caller has to look them up
// again.
void StamboomRelaties::VerwijderRelatieOpPositie(uint32_t positie) {
  WriteLock lock(tree_.GetLock());
  if (positie >= tree_.fileHuwelijkIdx.Count()) return;
  tree_.fileHuwelijk.Delete(tree_.fileHuwelijkIdx[positie]->RecordNr, true);
  tree_.fileHuwelijkIdx.Delete(positie, true);
}

// True when one of the two was removed; false, with nothing changed, when a position is out of
// range or either record cannot be read.
bool StamboomRelaties::VergelijkDubbeleRelatie(uint32_t positieA, uint32_t positieB) {
  WriteLock lock(tree_.GetLock());
  if (positieA >= tree_.fileHuwelijkIdx.Count() || positieB >= tree_.fileHuwelijkIdx.Count()) return false;
  HUWELIJK a, b;
  if (tree_.fileHuwelijk.LeesRecordUitDataBestand(a, tree_.fileHuwelijkIdx[positieA]->RecordNr) != 1) return false;
  if (tree_.fileHuwelijk.LeesRecordUitDataBestand(b, tree_.fileHuwelijkIdx[positieB]->RecordNr) != 1) return false;
  // The emptier record goes, and of a known and an unknown form the unknown one.
  bool removeA = true;
  if (!(a == b)) {
    const bool unknownA = a.RelationType == HuwelijkType::Onbekend;
    const bool unknownB = b.RelationType == HuwelijkType::Onbekend;
    // The unknown form loses whatever else it holds; the amount of data decides only when both
    // forms are known or both unknown.
    if (unknownA != unknownB) {
      removeA = unknownA;
    } else {
      // On a tie the first goes: 4 filled items against 4 removes `a`, 5 against 4 removes `b`.
      removeA = TelHuwelijkGegevens(a) <= TelHuwelijkGegevens(b);
    }
  }
  MeldVerwijderdeRelatie(removeA ? a : b);
  VerwijderRelatieOpPositie(removeA ? positieA : positieB);
  return true;
}

void StamboomRelaties::MeldVerwijderdeRelatie(const HUWELIJK& h) {
  // An id of 0 or a missing text pool gives an empty value.
  auto text = [this](orvf pool, uint32_t id) {
    const TxtFile<char16_t>* texts = tree_.GetTextPool(pool);
    return texts && id != 0 ? texts->getText(id) : UnicodeString();
  };
  auto date = [](uint32_t value) { return value != 0 ? PackedDate::Format(PackedDate(value)) : UnicodeString(); };
  const unsigned divorce = h.GetDivorceKind();
  const UnicodeString type =
      h.RelationType < std::size(kRelationTypeWords) ? Tr(kRelationTypeWords[h.RelationType]) : UnicodeString();
  const UnicodeString divorceType = divorce == ScheidingSoort::Uitgesproken    ? Tr(u"scheiding uitgesproken")
                                    : divorce == ScheidingSoort::Geregistreerd ? Tr(u"scheiding geregistreerd")
                                                                               : UnicodeString();
  const std::pair<const char16_t*, UnicodeString> lines[] = {
      {u"relatie id: ", Number(h.RelationId)},
      {u"persoon 1: ", Number(h.Partner1)},
      {u"persoon 2: ", Number(h.Partner2)},
      {u"type: ", type},
      {u"kinderloos: ", h.IsChildless() ? u"ja" : u"nee"},
      {u"datum: ", date(h.StartDate)},
      {u"plaats: ", text(orvfPlaats, h.StartPlace)},
      {u"bron: ", text(orvfBronTekst, h.StartSource)},
      {u"ondertrouw datum: ", date(h.BannsDate)},
      {u"ondertrouw plaats: ", text(orvfPlaats, h.BannsPlace)},
      {u"ondertrouw bron: ", text(orvfBronTekst, h.BannsSource)},
      {u"kerkelijk huwelijk datum: ", date(h.ChurchDate)},
      {u"kerkelijk huwelijk plaats: ", text(orvfPlaats, h.ChurchPlace)},
      {u"kerkelijk huwelijk bron: ", text(orvfBronTekst, h.ChurchSource)},
      {u"scheiding datum: ", date(h.DivorceDate)},
      {u"scheiding plaats: ", text(orvfPlaats, h.DivorcePlace)},
      {u"scheiding bron: ", text(orvfBronTekst, h.DivorceSource)},
      {u"scheiding reden: ", text(orvfRedenScheiding, h.DivorceReason)},
      {u"scheiding type: ", divorceType},
      {u"notitie: ", text(orvfNotitie, h.Note)},
  };
  UnicodeString report = u"Het volgende relatierecord is tijdens het bestandscontrole en -reparatie verwijderd:";
  // Empty values keep their line, so the report has the same lines for every relation.
  for (const auto& [label, value] : lines) report += UnicodeString(u"\r\n") + label + value;
  Stamboom::Log(report);
}
