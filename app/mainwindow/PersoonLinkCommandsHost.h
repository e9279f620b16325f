#pragma once
// What the link commands ask of the window: the field being edited committed before a change, the
// rebuild after one, going to a linked person, the person's tabs, the state of commands, and
// emptying the relation tab's fields.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class PersoonLinkCommandsHost : public PersoonPartHost {
 public:
  virtual void CommitEditedField() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  // Shows one of the person's tabs; false when the window has no such tab.
  virtual bool ShowPersonPage(int page) = 0;
  // The person's tab shown; -1 when the window has none.
  virtual int ActivePersonPage() const = 0;
  // False when the command is not available in this window.
  virtual bool SetCommandEnabled(const UnicodeString& name, bool enabled) = 0;
  // Empties the relation tab's dissolution choice and its other fields, as a new kind asks.
  virtual void ClearRelationFields(bool dissolution, bool fields) = 0;

 protected:
  ~PersoonLinkCommandsHost() = default;
};
