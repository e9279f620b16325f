#pragma once
// What the plug-in commands ask of the window: no more than every part asks, the owner of the
// windows they show and the part's life.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonPluginsHost : public PersoonPartHost {
 public:
 protected:
  ~PersoonPluginsHost() = default;
};
