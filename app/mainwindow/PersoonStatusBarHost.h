#pragma once
// What the status bar asks of the window: its history of persons shown, which the bar's hint
// and cursor offer when there is one.
#include <cstdint>
#include <vector>

#include "app/mainwindow/PersoonPartHost.h"

class PersoonStatusBarHost : public PersoonPartHost {
 public:
  virtual std::vector<uint32_t>& History(bool back) = 0;

 protected:
  ~PersoonStatusBarHost() = default;
};
