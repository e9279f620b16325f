#pragma once
// The reference person of the open tree, from whom ancestry and descent are counted: making it
// numbers the whole tree (ancestors by their negated Ahnentafel number, descendants by their
// generation, each cached person by its class), re-checking it renumbers after the persons or
// links changed, and lifting it clears every number. The person's number is kept in the tree's own
// settings ("Tree", "Reference").
#include <cstdint>
#include <functional>

#include "recordfiles/RecordsPerson.h"

class Stamboom;

namespace ReferentiePersoon {

uint32_t Get(const Stamboom& tree);

// Makes the person the reference person and numbers the tree; a change of person marks the tree's
// settings changed.
void Maak(Stamboom& tree, const PERSOON_REC& person);

// After a change of persons or links: numbers the tree again from the stored reference person, or,
// when that person is gone (or none is set), clears the reference and every number without a word.
// True when a reference person is set afterwards.
bool Update(Stamboom& tree);

// Lifts the reference person: every number becomes 0 (the kinship codes stay); `progress` hears
// of each person done.
using Voortgang = std::function<void(uint32_t done, uint32_t total)>;
void Lift(Stamboom& tree, const Voortgang& progress = nullptr);

}  // namespace ReferentiePersoon
