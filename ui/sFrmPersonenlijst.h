#pragma once
// The person list as a free window beside the main window, registered as kind 2, its place kept
// in the layout section "PersonsList". While it is the active window the tree's
// PersonListActive is set. The list frame it hosts (TcmpPersonenlijst) belongs to the lists
// subsystem; until that frame exists the window's client area stays empty.
#include "ui/sFrmTreeHost.h"

class TFrmPersonen : public TFrmTreeHost {
 public:
  TFrmPersonen(TComponent* owner, Stamboom* tree);

  // Its only control, the frame, scales itself: no bounds are scaled here.
  void ScaleControls() override {}

  void FormActivate(TObject* Sender) override;
  void FormDeactivate(TObject* Sender) override;
  void FormHide(TObject* Sender) override;
  // The texts go back into Dutch; the window hides.
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  // As the hide.
  void FormDestroy(TObject* Sender) override;

 private:
  void SetListActive(bool active);
};
