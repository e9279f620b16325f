#pragma once
// What the tab "Feiten" asks of the window: the owner of its dialog and the commit after a change.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonTabFeitHost : public PersoonPartHost {
 public:
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;

 protected:
  ~PersoonTabFeitHost() = default;
};
