#pragma once
// What the bookmarks ask of the window: going to a bookmarked person, and the Person menu's
// bookmark commands brought up to date after a change.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"

class PersoonBladwijzersHost : public PersoonPartHost {
 public:
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void UpdatePersoonMenus() = 0;

 protected:
  ~PersoonBladwijzersHost() = default;
};
