#pragma once
// What the relatives parts of the main window ask of the window around them: storing the field
// being edited, the rebuild after a change, going to a person, the person tabs, the state of
// commands, the relation dialog, the reference person and the relation tab's fields. A test gives a
// part a host of its own.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

class TComponent;
struct NieuwPersoon;
struct PEREL;

class RelativesHost {
 public:
  virtual ~RelativesHost() = default;
  // Stores the field being edited before a command changes the tree.
  virtual void CommitFieldInput() = 0;
  // Writes the current person and rebuilds the window from the tree.
  virtual void RefreshAfterChange() = 0;
  virtual void GotoPerson(uint32_t person) = 0;
  // Shows one of the person's tabs; false when the window has no such tab.
  virtual bool ShowPersonPage(int page) = 0;
  // The person's tab shown; -1 when the window has none.
  virtual int ActivePersonPage() const = 0;
  // Selects a data row of the partner grid without further effect.
  virtual void SelectPartnerRow(int row) = 0;
  // Enables a command as its availability allows.
  virtual void SetCommandEnabled(const UnicodeString& command, bool enabled) = 0;
  // The window's relation dialog on `request`; its modal result.
  virtual int RunRelationDialog(NieuwPersoon& request, int helpContext) = 0;
  // The owner of the dialogs a part makes.
  virtual TComponent* DialogOwner() = 0;
  // The reference person's numbers after links changed.
  virtual void UpdateReferencePerson() = 0;
  // Unlinks a parent and child, after asking (the partner position -1 for none).
  virtual void UnlinkParentChild(uint32_t parent, int partnerPosition, uint32_t child, const PEREL& link) = 0;
  // Empties the life course and fills it again from the relatives.
  virtual void RefreshLifeCourse() = 0;
  // Empties the relation tab's dissolution choice and its other fields, as a new kind asks.
  virtual void ClearRelationFields(bool dissolution, bool fields) = 0;
};
