#pragma once
// What the witnesses part asks of the window: the field being edited committed before a change,
// the rebuild after one, going to a witness or the witnessed, the person's tabs, the partner row
// of a witnessed relation, the state of commands and the relation dialog that picks a witness.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

struct NieuwPersoon;

class PersoonWitnessesHost : public PersoonPartHost {
 public:
  virtual void CommitEditedField() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  // Shows one of the person's tabs; false when the window has no such tab.
  virtual bool ShowPersonPage(int page) = 0;
  // Selects a data row of the partner grid without further effect.
  virtual void SelectPartnerRow(int row) = 0;
  // False when the command is not available in this window.
  virtual bool SetCommandEnabled(const UnicodeString& name, bool enabled) = 0;
  // The window's relation dialog on `request`; its modal result.
  virtual int RunRelationDialog(NieuwPersoon& request, int helpContext) = 0;

 protected:
  ~PersoonWitnessesHost() = default;
};
