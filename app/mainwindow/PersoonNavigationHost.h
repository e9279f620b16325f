#pragma once
// What the relations and navigation part asks of the window: going to a person and through the
// window's view of the persons, the history of persons shown, the rebuild after a link changed,
// the field being edited committed, the window shown, the state of commands and the person list
// refreshed on the current person.
#include <cstdint>
#include <vector>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class TObject;
struct PERSOON_REC;

class PersoonNavigationHost : public PersoonPartHost {
 public:
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  // The previous (-1) or next (1) person of the window's view.
  // The persons visited before the current one (`back`), or after it; most recent last.
  virtual std::vector<uint32_t>& History(bool back) = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void CommitEditedField() = 0;
  virtual void UpdateInterface() = 0;
  virtual void ShowWindow() = 0;
  // False when the command is not available in this window.
  virtual bool SetCommandEnabled(const UnicodeString& name, bool enabled) = 0;
  // The window's person list shown again, on `current` (null for none).
  virtual void RefreshPersonListOn(const PERSOON_REC* current) = 0;

 protected:
  ~PersoonNavigationHost() = default;
};
