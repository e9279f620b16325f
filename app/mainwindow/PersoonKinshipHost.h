#pragma once
// What the relatives list and kinship line ask of the window: going to a relative (and the window
// shown again from the kinship window), and the progress bar of the status bar while the relatives
// are computed.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"

class PersoonKinshipHost : public PersoonPartHost {
 public:
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void ShowWindow() = 0;
  // The status bar's progress bar: shown, moved to `position` of `max`, and back to text.
  virtual void ShowStatusProgress() = 0;
  virtual void SetStatusProgress(int max, int position) = 0;
  virtual void ResetStatusProgress() = 0;

 protected:
  ~PersoonKinshipHost() = default;
};
