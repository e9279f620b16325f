#pragma once
// What the material panel asks of the window: the field being edited committed before a command,
// the refresh after the material changed, going to a person who shares a file, the window shown
// again from the material window, the state of the window's commands, and the publish box's value
// taken as stored.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class TObject;

class PersoonMaterialHost : public PersoonPartHost {
 public:
  virtual void CommitEditedField() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void UpdatePersoonMenus() = 0;
  virtual void ShowWindow() = 0;
  // False when the command is not available in this window.
  virtual bool SetCommandEnabled(const UnicodeString& name, bool enabled) = 0;
  virtual bool IsCommandAvailable(const UnicodeString& name) const = 0;
  // The control's value is now the stored one: no field commit may write it again.
  virtual void MarkFieldStored(TObject* control) = 0;

 protected:
  ~PersoonMaterialHost() = default;
};
