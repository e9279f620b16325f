#pragma once
// The bookmarks of the open tree: one per tab of the main window's bookmark bar, in tab order, kept
// in the tree's own settings (section "Bookmark"). Bookmark i belongs to tab i, so every change
// goes by index. A change that the Parts keep at once writes the settings file and marks the
// bookmarks changed, so that the tree counts as modified.
#include <cstdint>
#include <vector>

#include "tree/nsStamboomSettings.h"

class Stamboom;

namespace Bladwijzers {

// The index of the first bookmark of the person; -1 when it has none.
int IndexOf(const std::vector<Bladwijzer>& list, uint32_t person);

// Writes the tree's settings file and marks the bookmarks changed; false (with the error shown)
// when the file cannot be written.
bool Store(Stamboom& tree);

// Appends and stores.
void Add(Stamboom& tree, const Bladwijzer& bookmark);
// Removes the bookmark at the index and stores; false for an index outside the list.
bool RemoveAt(Stamboom& tree, int index);
// Moves the bookmark at `from` to `to` (every field goes with it) and stores.
bool Move(Stamboom& tree, int from, int to);
// The caption of every name-line bookmark whose person exists becomes its current display text;
// the indexes whose caption changed. The bookmarks are not marked changed.
std::vector<int> FollowNames(Stamboom& tree);

}  // namespace Bladwijzers
