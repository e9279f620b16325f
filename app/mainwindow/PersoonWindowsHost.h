#pragma once
// What the free windows and help ask of the window: the edited field committed first, going to a
// person, the window shown again, the refresh and rebuild after a list change, the page of a
// field, and the tree commands that open a found tree.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"

class TreeFileCommands;

class PersoonWindowsHost : public PersoonPartHost {
 public:
  virtual void CommitEditedField() = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void ShowWindow() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void VensterOpbouwen(bool resetKinship, bool follow, int matchReason) = 0;
  // Shows the page of the main window (and of the relation pages) that holds the field code.
  virtual void ShowFieldTab(uint32_t veld) = 0;
  virtual TreeFileCommands& TreeCommands() = 0;

 protected:
  ~PersoonWindowsHost() = default;
};
