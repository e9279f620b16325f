#pragma once
// What the tab "Debug" asks of the window: only the owner of the memo it makes on the tab.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonTabDebugHost : public PersoonPartHost {
 protected:
  ~PersoonTabDebugHost() = default;
};
