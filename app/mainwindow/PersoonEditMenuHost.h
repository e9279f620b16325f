#pragma once
// What the Edit menu asks of the window: its commands' enabled states, the field with the focus,
// and whether the window is the one in front.
#include "platform/runtime/UnicodeString.h"

class TWinControl;

class PersoonEditMenuHost {
 public:
  virtual bool SetCommandEnabled(const UnicodeString& name, bool enabled) = 0;
  virtual TWinControl* FocusedControl() const = 0;
  virtual bool IsWindowInFront() const = 0;

 protected:
  ~PersoonEditMenuHost() = default;
};
