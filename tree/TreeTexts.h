#pragma once
// Texts of the open tree's pools by id, for the orders and display texts built on the records.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"
#include "tree/StamboomFiles.h"

class Stamboom;

// The stored text `id` of a pool, as it stands: empty for id 0, an unknown id, no tree, or a tree
// whose pools are not open.
UnicodeString PoolText(const Stamboom* tree, orvf pool, uint32_t id);
// The same, but a text that sorts as another text yields that other text (orders use this form).
UnicodeString PoolLinkedText(const Stamboom* tree, orvf pool, uint32_t id);
