#pragma once
// What the repair commands ask of the window: the tree saved, or opened again as its files hold
// it, before a run; and after the run the window brought back to the repaired tree.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;

class PersoonRepairHost : public PersoonPartHost {
 public:
  // False when saving failed (the failure has been shown).
  virtual bool SaveStamboom() = 0;
  // Drops the unsaved changes: the window lets the tree go and opens it again from `path`.
  virtual void ReopenTree(const UnicodeString& path) = 0;
  virtual void UpdateInterface() = 0;
  // After a run: the person list on the tree again, the current person, the kinship reference,
  // the read-only mode and the commands.
  virtual void RefreshPersonList(Stamboom* tree) = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void ApplyReadOnlyMode() = 0;
  virtual void MaakVeiligheidskopie(const UnicodeString& path) = 0;

 protected:
  ~PersoonRepairHost() = default;
};
