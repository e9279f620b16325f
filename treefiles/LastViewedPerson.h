#pragma once
// The person a tree showed when it was last closed, remembered per tree on this machine, so that
// opening it again (or a tree imported over it) goes on where the person left it. Kept in the
// registry stand-in under one value per tree, named by the digest of the tree's container path.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

namespace LastViewedPerson {

// The person remembered for the tree at `containerPath`; 0 when none is.
uint32_t Recall(const UnicodeString& containerPath);
// Remembers `person` for the tree; 0 forgets what was remembered. A store that cannot be written
// is logged: the tree then opens on its reference person or its first person.
void Remember(const UnicodeString& containerPath, uint32_t person);

}  // namespace LastViewedPerson
