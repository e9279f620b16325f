#pragma once
// What the window's keys ask of the window: the edited field's entry, the focus and its next
// control, going to a person, printing and the end of the session.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "personeditor/FieldCommit.h"

class TWinControl;

class PersoonKeysHost : public PersoonPartHost {
 public:
  virtual FieldCommit::Entry& FieldEntry() = 0;
  virtual TWinControl* FocusedControl() const = 0;
  // The focus to the control after `current` in the tab order.
  virtual void FocusNextControl(TWinControl* current) = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void PrintWindow() = 0;
  virtual void CloseWindow() = 0;

 protected:
  ~PersoonKeysHost() = default;
};
