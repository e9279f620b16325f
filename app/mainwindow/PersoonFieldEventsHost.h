#pragma once
// What the field events part asks of the window: a field's entry and exit, and the window's
// command states and layout.
#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class TObject;

class PersoonFieldEventsHost : public PersoonPartHost {
 public:
  virtual void VeldEnter(TObject* sender) = 0;
  virtual void VeldExit(TObject* sender) = 0;
  // The commands' states follow the tab shown; the panes' layout follows the page.
  virtual void UpdateInterface() = 0;
  virtual void LayOutPanes() = 0;
  // False when the command is not available in this window.
  virtual bool SetCommandEnabled(const UnicodeString& name, bool enabled) = 0;
  // A command that stays off whatever the rules say (its code needs what is missing).
  virtual void MarkCommandUnavailable(const UnicodeString& name) = 0;

 protected:
  ~PersoonFieldEventsHost() = default;
};
