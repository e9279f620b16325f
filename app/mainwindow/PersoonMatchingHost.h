#pragma once
// What the online matching asks of the window: the window's commands brought up to date after an
// answer changed a person.
#include "app/mainwindow/PersoonPartHost.h"

class PersoonMatchingHost : public PersoonPartHost {
 public:
  virtual void UpdateInterface() = 0;

 protected:
  ~PersoonMatchingHost() = default;
};
