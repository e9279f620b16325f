#pragma once
// What the preferences ask of the window: the tree closed with its questions before a restart,
// and the refresh, layout or interface after new settings.
#include "app/mainwindow/PersoonPartHost.h"

class TreeFileCommands;

class PersoonPreferencesHost : public PersoonPartHost {
 public:
  virtual TreeFileCommands& TreeCommands() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void LayOutPanes() = 0;
  virtual void UpdateInterface() = 0;

 protected:
  ~PersoonPreferencesHost() = default;
};
