#pragma once
// What the tree-file commands ask of the window: the tree commands themselves, the tree an import
// made, the focused field, and the window brought up to date after a tree changed.
#include <cstdint>
#include <memory>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;
class TObject;
class TWinControl;
class TreeFileCommands;

class PersoonTreeFilesHost : public PersoonPartHost {
 public:
  virtual TreeFileCommands& TreeCommands() = 0;
  virtual void ReplaceStamboom(std::unique_ptr<Stamboom> tree) = 0;
  // The control that has the focus; null when none.
  virtual TWinControl* FocusedControl() const = 0;
  virtual void VeldExit(TObject* sender) = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void RefreshPersonList(Stamboom* tree) = 0;
  virtual void UpdateInterface() = 0;
  virtual void ApplyReadOnlyMode() = 0;

 protected:
  ~PersoonTreeFilesHost() = default;
};
