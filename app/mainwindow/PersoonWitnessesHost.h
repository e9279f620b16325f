#pragma once
// What the witnesses part asks of the window: the field being edited committed before a change,
// the rebuild after one, going to a witness or the witnessed, the person's tabs and the state of
// commands.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class PersoonWitnessesHost : public PersoonPartHost {
 public:
  virtual void CommitEditedField() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  // Shows one of the person's tabs; false when the window has no such tab.
  virtual bool ShowPersonPage(int page) = 0;
  // False when the command is not available in this window.
  virtual bool SetCommandEnabled(const UnicodeString& name, bool enabled) = 0;

 protected:
  ~PersoonWitnessesHost() = default;
};
