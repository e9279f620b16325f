// Reads ahead in a walk over a large set of persons.
//
// A report visits persons in its set's order, not in memory order: each element's record, links,
// relatives and their numbering are reads from anywhere in memory, and one element's body takes
// long enough for all of them to arrive when they are started a few elements early. Each stage
// reads what the one before brought in, so no stage waits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "reports/engine/Sjab.h"
#include "tree/PersonPrefetch.h"

namespace {

// Elements between one stage and the next.
constexpr uint32_t kStageSpacing = 2;
// A person with more links than this is read when the walk comes to them.
constexpr uint32_t kMostLinks = 16;

const PersoonData& PersonAt(const std::vector<const void*>& order, uint32_t at) {
  return *static_cast<const PersoonData*>(order[at]);
}

void PrefetchRecord(const PersoonData& person) {
  const char* bytes = reinterpret_cast<const char*>(&person);
  for (size_t at = 0; at < sizeof(PersoonData); at += 64) __builtin_prefetch(bytes + at);
}

}  // namespace

void Sjab::ReadAhead(const Snapshot& snapshot, uint32_t at, uint32_t end) {
  if (!tree_) return;
  const Stamboom& tree = *tree_;
  const std::vector<const void*>& order = snapshot.order;
  end = std::min<uint32_t>(end, static_cast<uint32_t>(order.size()));
  // Stage by stage from the farthest element: its record's first line, where its number is.
  uint32_t ahead = at + 5 * kStageSpacing;
  if (ahead < end) __builtin_prefetch(order[ahead]);
  ahead -= kStageSpacing;
  if (ahead < end) personprefetch::LinkPosition(tree, PersonAt(order, ahead).Persoon.Number);
  ahead -= kStageSpacing;
  if (ahead < end) personprefetch::Links(tree, PersonAt(order, ahead).Persoon.Number);
  ahead -= kStageSpacing;
  if (ahead < end) {
    const uint32_t number = PersonAt(order, ahead).Persoon.Number;
    numbering_.Prefetch(number);
    personprefetch::ForKnownLinks(tree, number, kMostLinks, [&](const RELATIE_IDX& link) {
      personprefetch::RelativesLookups(tree, link);
      numbering_.Prefetch(link.Verwant);
    });
  }
  ahead -= kStageSpacing;
  if (ahead < end) {
    const PersoonData& person = PersonAt(order, ahead);
    PrefetchRecord(person);
    personprefetch::ForKnownLinks(tree, person.Persoon.Number, kMostLinks,
                                  [&](const RELATIE_IDX& link) { personprefetch::Relatives(tree, link); });
  }
}
