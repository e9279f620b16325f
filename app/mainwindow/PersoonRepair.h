#pragma once
// The main window's repair commands: the file clean-up and the file check and repair with their
// running dialog.
#include "app/mainwindow/PersoonKinshipService.h"
#include "app/mainwindow/PersoonNavigationService.h"
#include "app/mainwindow/PersoonRepairHost.h"
#include "app/mainwindow/PersoonRepairService.h"
#include "app/mainwindow/PointerView.h"

class PersonComplete;
class Stamboom;
class TBestandsherstel;
class TObject;

class PersoonRepair final : public PersoonRepairService {
 public:
  PersoonRepair(PersoonRepairHost& host, PersoonKinshipService& kinship, PersoonNavigationService& navigation,
                PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), kinship_(kinship), navigation_(navigation), tree_(tree), persoon(person) {}
  PersoonRepair(const PersoonRepair&) = delete;
  PersoonRepair& operator=(const PersoonRepair&) = delete;

  void MenuStamboomIntegriteitClick(TObject* sender);
  void MenuStamboomReparatieClick(TObject* sender);
  // Asks what a run needs first and starts it; false when no run started.
  bool StartBestandsherstel(bool opschonen, bool backupAfterwards) override;
  // The dialog's on-done handler; `geslaagd` false when the run failed and kept nothing.
  void BestandsherstelGereed(TBestandsherstel* dialog, bool geslaagd);
  // Stops a running run and waits for it, as its stop button does (the tree is then not saved).
  void StopBestandsherstel();
  // The running dialog; null when none.
  TBestandsherstel* BestandsherstelVenster = nullptr;

 private:
  PersoonRepairHost& host_;
  PersoonKinshipService& kinship_;
  PersoonNavigationService& navigation_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
};
