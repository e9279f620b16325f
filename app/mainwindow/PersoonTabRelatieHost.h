#pragma once
// What the tab "Huwelijk" asks of the window: the window's font height its layout sets.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonTabRelatieHost : public PersoonPartHost {
 public:
  virtual void SetWindowFontHeight(int height) = 0;

 protected:
  ~PersoonTabRelatieHost() = default;
};
