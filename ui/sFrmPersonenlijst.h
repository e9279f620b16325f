#pragma once
// The person list as a free window beside the main window. While it is the active window the
// tree's PersonListActive is set. The list frame it hosts (TcmpPersonenlijst) belongs to the
// lists subsystem; until that frame exists the window's client area stays empty.
#include "ui/sFrmTreeHost.h"

class TFrmPersonen : public TFrmTreeHost {
 public:
  TFrmPersonen(TComponent* owner, Stamboom* tree);

  // Its only control, the frame, scales itself: no bounds are scaled here.
  void ScaleControls() override {}

  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);

 private:
  void SetListActive(bool active);
};
