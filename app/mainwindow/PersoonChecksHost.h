#pragma once
// What the check commands ask of the window: going to a person a finding names, the window shown
// again from a result list, and the refresh after a check changed persons.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"

class PersoonChecksHost : public PersoonPartHost {
 public:
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void ShowWindow() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;

 protected:
  ~PersoonChecksHost() = default;
};
