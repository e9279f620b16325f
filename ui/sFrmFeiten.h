#pragma once
// The facts window: a free window beside the main window, kept in the open-window list under kind
// 20 but never registered with the window registry. The facts frame it hosts (TCmpFeiten) belongs
// to the lists subsystem; until that frame exists the window's client area stays empty.
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class TFrmFeiten : public OrvelinForm, public TreeWindowLink {
 public:
  TFrmFeiten(TComponent* owner, Stamboom* tree);

  // The main window calls it before showing the window again; there is nothing to refresh.
  void Refresh() {}
};
