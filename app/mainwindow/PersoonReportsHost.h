#pragma once
// What the report commands ask of the window: the field being edited committed before a report
// reads the person, and going to a person a report links to.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"

class PersoonReportsHost : public PersoonPartHost {
 public:
  virtual void CommitEditedField() = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;

 protected:
  ~PersoonReportsHost() = default;
};
