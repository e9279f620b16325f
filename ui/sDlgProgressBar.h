#pragma once
// The program's plain progress window (the layer's progress window on the program's base form):
// long operations set its caption, its Label and pbTotaal, show it and hide it when done; the user
// cannot close it. Made at start-up; frmProgressbar holds it from its construction to its end.
#include "platform/widgets/ProgressWindow.h"
#include "ui/objOrvelinForm.h"

class TfrmProgressbar : public ProgressWindowOn<OrvelinForm> {
 public:
  explicit TfrmProgressbar(TComponent* owner);

 protected:
  void AfterConstruction() override;
  void BeforeDestruction() override;
};

extern TfrmProgressbar* frmProgressbar;
