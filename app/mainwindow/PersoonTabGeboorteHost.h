#pragma once
// What the tab "Geboorte" asks of the window: the window's font height its layout sets.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonTabGeboorteHost : public PersoonPartHost {
 public:
  virtual void SetWindowFontHeight(int height) = 0;

 protected:
  ~PersoonTabGeboorteHost() = default;
};
