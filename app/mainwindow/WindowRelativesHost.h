#pragma once
// The main window as the host of its relatives parts, and the controls it gives them once they
// are built.
#include "app/mainwindow/RelativesHost.h"

class TFrmPersoon;
struct LinkCommandControls;
struct WitnessControls;

class WindowRelativesHost final : public RelativesHost {
 public:
  explicit WindowRelativesHost(TFrmPersoon& window) : w_(window) {}

  void CommitFieldInput() override;
  void RefreshAfterChange() override;
  void GotoPerson(uint32_t person) override;
  bool ShowPersonPage(int page) override;
  int ActivePersonPage() const override;
  void SelectPartnerRow(int row) override;
  void SetCommandEnabled(const UnicodeString& command, bool enabled) override;
  int RunRelationDialog(NieuwPersoon& request, int helpContext) override;
  TComponent* DialogOwner() override;
  void UpdateReferencePerson() override;
  void UnlinkParentChild(uint32_t parent, int partnerPosition, uint32_t child, const PEREL& link) override;
  void RefreshLifeCourse() override;
  void ClearRelationFields(bool dissolution, bool fields) override;

 private:
  TFrmPersoon& w_;
};

// The window's witness grids, their pop-up menus and items.
WitnessControls WindowWitnessControls(const TFrmPersoon& window);
// The window's partner, children and parents grids, their pop-up menus and items.
LinkCommandControls WindowLinkCommandControls(const TFrmPersoon& window);
