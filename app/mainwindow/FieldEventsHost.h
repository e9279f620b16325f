#pragma once
// What the field events part asks of the window around it: the person panel's handling of a
// field's change, entry and exit, deleting the selected fact, and the window's command states and
// layout. A test gives the part a host of its own.
#include "platform/runtime/UnicodeString.h"

class TObject;

class FieldEventsHost {
 public:
  virtual ~FieldEventsHost() = default;
  virtual void FieldChanged(TObject* field) = 0;
  virtual void FieldEntered(TObject* field) = 0;
  virtual void FieldLeft(TObject* field) = 0;
  virtual void DeleteSelectedFact(TObject* sender) = 0;
  // The commands' states follow the tab shown; the panes' layout follows the page.
  virtual void UpdateInterface() = 0;
  virtual void LayOutPanes() = 0;
  virtual void SetCommandEnabled(const UnicodeString& command, bool enabled) = 0;
  // A command that stays off whatever the rules say (its code needs what is missing).
  virtual void MarkCommandUnavailable(const UnicodeString& command) = 0;
};
