/*
 * Looks up and edits the bookmarks in the tree's settings. Add, RemoveAt and Move change the list
 * in memory and then call Store, where a failed write is logged and shown but does not undo the
 * change. FollowNames changes captions in memory and leaves storing to its caller.
 */
#include "kinship/Bladwijzers.h"

#include <exception>

#include "core/MessageBoxes.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace Bladwijzers {

int IndexOf(const std::vector<Bladwijzer>& list, uint32_t person) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].GetPersoonNr() == person) return static_cast<int>(i);
  return -1;
}

bool Store(Stamboom& tree) {
  // Set before the write, so the flag stands even when the file cannot be written.
  BookmarksModified = true;
  try {
    tree.GetSettings().Save(tree.GetSettingsPath());
    return true;
  } catch (const std::exception& error) {
    Stamboom::Log(u"Bladwijzers::Store: " + UnicodeString::FromUtf8(error.what()));
    ShowError(UnicodeString::FromUtf8(error.what()));
    return false;
  }
}

void Add(Stamboom& tree, const Bladwijzer& bookmark) {
  tree.GetSettings().Bladwijzers.push_back(bookmark);
  Store(tree);
}

bool RemoveAt(Stamboom& tree, int index) {
  std::vector<Bladwijzer>& list = tree.GetSettings().Bladwijzers;
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  list.erase(list.begin() + index);
  Store(tree);
  // True tells that the list changed, not that the file was written.
  return true;
}

bool Move(Stamboom& tree, int from, int to) {
  std::vector<Bladwijzer>& list = tree.GetSettings().Bladwijzers;
  const int count = static_cast<int>(list.size());
  if (from < 0 || from >= count || to < 0 || to >= count || from == to) return false;
  const Bladwijzer moved = list[static_cast<size_t>(from)];
  list.erase(list.begin() + from);
  // `to` counts in the list after the removal: moving 0 to 2 in A B C D leaves B C D and gives B C
  // A D.
  list.insert(list.begin() + to, moved);
  Store(tree);
  return true;
}

std::vector<int> FollowNames(Stamboom& tree) {
  std::vector<int> changed;
  std::vector<Bladwijzer>& list = tree.GetSettings().Bladwijzers;
  for (size_t i = 0; i < list.size(); ++i) {
    Bladwijzer& b = list[i];
    if (!b.GetIsNaamregel()) continue;
    const PERSOON_REC* person = tree.Personen().FindPersoonInLijst(b.GetPersoonNr());
    // A bookmark whose person is not found keeps its old caption.
    if (!person) continue;
    const UnicodeString text = tree.Teksten().GetPersoonTekst(*person, false);
    if (text == b.GetCaption()) continue;
    b.SetCaption(text);
    changed.push_back(static_cast<int>(i));
  }
  return changed;
}

}  // namespace Bladwijzers
