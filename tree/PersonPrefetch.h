#pragma once
// Starting the reads of person records, their links and their relatives ahead of their use.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "recordfiles/KeptPositions.h"
#include "recordfiles/Records.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

// Starts the read of the person's stored record: a caller about to read several persons lets
// their reads from memory overlap.
inline void PrefetchPersoon(const StamboomPersonen& personen, uint32_t number) {
  const char* record = reinterpret_cast<const char*>(personen.FindPersoonInLijst(number));
  if (!record) return;
  for (size_t at = 0; at < sizeof(PERSOON_REC); at += 64) __builtin_prefetch(record + at);
}

// The stages of reading ahead for a walk over many persons. Each finds in cache what the stage
// before started, so a walk that runs each stage on a person some elements before it comes to
// that person never waits for memory on the way. Every stage only reads what is already known:
// a link position this thread has not kept yet is not searched for, and nothing is changed.
namespace personprefetch {

// Where the person's first link stands in the relation index.
inline void LinkPosition(const Stamboom& tree, uint32_t persoon) {
  PrefetchKeptSlot<RELATIE_IDX, LinkPersonOf>(tree.Relaties().Links(), persoon);
}

// The person's links in the relation index.
inline void Links(const Stamboom& tree, uint32_t persoon) {
  const int at = KeptPositionHint<RELATIE_IDX, LinkPersonOf>(tree.Relaties().Links(), persoon);
  if (at < 0) return;
  const char* first = reinterpret_cast<const char*>(tree.Relaties().Links()[static_cast<uint32_t>(at)]);
  __builtin_prefetch(first);
  __builtin_prefetch(first + 64);
}

// Visits the person's links as far as the index is known to keep them, at most `most`.
template <class Visit>
void ForKnownLinks(const Stamboom& tree, uint32_t persoon, uint32_t most, Visit visit) {
  const int at = KeptPositionHint<RELATIE_IDX, LinkPersonOf>(tree.Relaties().Links(), persoon);
  if (at < 0) return;
  const IndexFile<RELATIE_IDX>& index = tree.Relaties().Links();
  uint32_t count = 0;
  const RELATIE_IDX* entries = index.OrderedEntries(count);
  for (uint32_t i = static_cast<uint32_t>(at); i < count && most != 0; ++i, --most) {
    const RELATIE_IDX& link = entries ? entries[i] : *index[i];
    if (link.Persoon != persoon) break;
    visit(link);
  }
}

// Where the relatives' records are found, and where a partner's links and the relation's index
// entry stand.
inline void RelativesLookups(const Stamboom& tree, const RELATIE_IDX& link) {
  tree.Personen().List().PrefetchLookup(link.Verwant);
  if (link.Type != RelatieType::Partner) return;
  LinkPosition(tree, link.Verwant);
  if (link.HuwelijkId != 0) PrefetchKeptSlot<HUWELIJK_IDX, RelationIdOf>(tree.Relaties().RelationIndex(), link.HuwelijkId);
}

// The relative's record, and a partner's links and the relation's index entry.
inline void Relatives(const Stamboom& tree, const RELATIE_IDX& link) {
  PrefetchPersoon(tree.Personen(), link.Verwant);
  if (link.Type != RelatieType::Partner) return;
  Links(tree, link.Verwant);
  if (link.HuwelijkId == 0) return;
  const int at = KeptPositionHint<HUWELIJK_IDX, RelationIdOf>(tree.Relaties().RelationIndex(), link.HuwelijkId);
  if (at >= 0) __builtin_prefetch(std::as_const(tree.Relaties().RelationIndex())[static_cast<uint32_t>(at)]);
}

}  // namespace personprefetch
