/*
 * Works out what a change of relation kind entails, without carrying it out. HeeftRelatieGegevens
 * inspects the person's current relation, which is the kind of answer PlanChange takes as hasData.
 * PlanChange looks only at its arguments and returns the question, the deletions and the new
 * witness link for the caller to act on.
 */
#include "personeditor/RelationKind.h"

#include "model/PersonComplete.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RecordsPerson.h"

namespace RelationKind {

bool HeeftRelatieGegevens(const PersonComplete& person) {
  if (person.CurrentRelatieIndex < 0 || static_cast<size_t>(person.CurrentRelatieIndex) >= person.Relaties.size())
    return false;
  if (!person.GetRelatieGetuigen().IsEmpty()) return true;
  const HUWELIJK& h = person.Relaties[static_cast<size_t>(person.CurrentRelatieIndex)].Huwelijk;
  // One value other than 0 is enough, so a relation with just a note counts as holding data.
  for (uint32_t value : {h.BannsDate, h.BannsPlace, h.BannsSource, h.StartDate, h.StartPlace, h.StartSource,
                         h.ChurchDate, h.ChurchPlace, h.ChurchSource, h.DivorceDate, h.DivorcePlace, h.DivorceReason,
                         h.DivorceSource, h.Note})
    if (value != 0) return true;
  return false;
}

Plan PlanChange(int current, int next, bool hasWitnesses, bool hasData) {
  Plan plan;
  if (next == HuwelijkType::GeenRelatie) {
    plan.question = hasData ? Question::Data : Question::None;
    plan.deleteWitnesses = true;
    plan.clearDissolution = true;
    plan.clearRelationFields = true;
    return plan;
  }
  const bool formal = current == HuwelijkType::Huwelijk || current == HuwelijkType::Geregistreerd;
  const bool informal =
      next == HuwelijkType::Samenwonen || next == HuwelijkType::Overig || next == HuwelijkType::Onbekend;
  if (formal && informal) {
    // Only the question depends on there being witnesses; the deletion is planned either way.
    plan.question = hasWitnesses ? Question::Witnesses : Question::None;
    plan.deleteWitnesses = true;
  } else if (current == HuwelijkType::Huwelijk && next == HuwelijkType::Geregistreerd) {
    plan.witnessLinkKind = RelatieType::GetuigeRegistratie;
  } else if (current == HuwelijkType::Geregistreerd && next == HuwelijkType::Huwelijk) {
    plan.witnessLinkKind = RelatieType::GetuigeHuwelijk;
  }
  // Reached for each next kind except GeenRelatie, which returned above, so also when current
  // equals next.
  plan.clearDissolution = true;
  return plan;
}

}  // namespace RelationKind
