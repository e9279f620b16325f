#pragma once
// What the relatives list and kinship line ask of the window: going to a relative, and the window
// shown again from the kinship window.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"

class PersoonKinshipHost : public PersoonPartHost {
 public:
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void ShowWindow() = 0;

 protected:
  ~PersoonKinshipHost() = default;
};
