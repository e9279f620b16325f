#pragma once
// What the online matching asks of the window: the current person's match result shown again and
// the window's commands brought up to date after an answer changed a person.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonMatchingHost : public PersoonPartHost {
 public:
  virtual void ShowCurrentMatchResult() = 0;
  virtual void UpdateInterface() = 0;

 protected:
  ~PersoonMatchingHost() = default;
};
