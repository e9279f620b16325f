#pragma once
// The main window as the host of its relatives parts, and the controls it gives them once they
// are built.
#include "app/mainwindow/RelativesHost.h"

class TFrmPersoon;
struct WitnessControls;

class WindowRelativesHost final : public RelativesHost {
 public:
  explicit WindowRelativesHost(TFrmPersoon& window) : w_(window) {}

  void CommitFieldInput() override;
  void RefreshAfterChange() override;
  void GotoPerson(uint32_t person) override;
  bool ShowPersonPage(int page) override;
  void SelectPartnerRow(int row) override;
  void SetCommandEnabled(const UnicodeString& command, bool enabled) override;
  int RunRelationDialog(NieuwPersoon& request, int helpContext) override;

 private:
  TFrmPersoon& w_;
};

// The window's witness grids, their pop-up menus and items.
WitnessControls WindowWitnessControls(const TFrmPersoon& window);
