#pragma once
// The calendar of anniversaries as a free window beside the main window. The calendar frame it
// hosts (TcmpKalender) belongs to the lists subsystem; until that frame exists the window's client
// area stays empty.
#include "ui/sFrmTreeHost.h"

class TFrmkalender : public TFrmTreeHost {
 public:
  TFrmkalender(TComponent* owner, Stamboom* tree);

  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
};
