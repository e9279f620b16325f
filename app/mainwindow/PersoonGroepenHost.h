#pragma once
// What the group commands ask of the window: going to a person, the window shown again from a
// group or result window, the field being edited committed, the refresh after a group changed,
// and the tree-file commands a group window offers (a view saved as a tree, a GEDCOM export).
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"

class TreeFileCommands;
class TreeFileDialogs;

class PersoonGroepenHost : public PersoonPartHost {
 public:
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void ShowWindow() = 0;
  virtual void CommitEditedField() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual TreeFileCommands& TreeCommands() = 0;
  // Null until the tree commands are first asked for.
  virtual TreeFileDialogs* TreeDialogs() const = 0;

 protected:
  ~PersoonGroepenHost() = default;
};
