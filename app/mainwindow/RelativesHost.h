#pragma once
// What the relatives parts of the main window ask of the window around them: storing the field
// being edited, the rebuild after a change, going to a person, the person tabs, the state of
// commands and the relation dialog. A test gives a part a host of its own.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

struct NieuwPersoon;

class RelativesHost {
 public:
  virtual ~RelativesHost() = default;
  // Stores the field being edited before a command changes the tree.
  virtual void CommitFieldInput() = 0;
  // Writes the current person and rebuilds the window from the tree.
  virtual void RefreshAfterChange() = 0;
  virtual void GotoPerson(uint32_t person) = 0;
  // Shows one of the person's tabs; false when the window has none.
  virtual bool ShowPersonPage(int page) = 0;
  // Selects a data row of the partner grid without further effect.
  virtual void SelectPartnerRow(int row) = 0;
  // Enables a command as its availability allows.
  virtual void SetCommandEnabled(const UnicodeString& command, bool enabled) = 0;
  // The window's relation dialog on `request`; its modal result.
  virtual int RunRelationDialog(NieuwPersoon& request, int helpContext) = 0;
};
