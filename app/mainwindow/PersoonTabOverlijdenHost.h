#pragma once
// What the tab "Overlijden" asks of the window: the window's font height its layout sets.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonTabOverlijdenHost : public PersoonPartHost {
 public:
  virtual void SetWindowFontHeight(int height) = 0;

 protected:
  ~PersoonTabOverlijdenHost() = default;
};
