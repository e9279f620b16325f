#pragma once
// The main window's repair commands: the file clean-up and the file check and repair with their
// running dialog.
#include "app/mainwindow/PersoonPart.h"

class PersoonRepair : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  void MenuStamboomIntegriteitClick(TObject* sender);
  void MenuStamboomReparatieClick(TObject* sender);
  // Asks what a run needs first and starts it; false when no run started.
  bool StartBestandsherstel(bool opschonen, bool backupAfterwards);
  // The dialog's on-done handler; `geslaagd` false when the run failed and kept nothing.
  void BestandsherstelGereed(TBestandsherstel* dialog, bool geslaagd);
  // Stops a running run and waits for it, as its stop button does (the tree is then not saved).
  void StopBestandsherstel();
  // The running dialog; null when none.
  TBestandsherstel* BestandsherstelVenster = nullptr;
};
