/*
 * Sets up the plain progress window and publishes it through a global pointer after construction;
 * at destruction the pointer is cleared only if it still names this window.
 */
#include "ui/sDlgProgressBar.h"

#include "ui/WindowTranslation.h"

TfrmProgressbar* frmProgressbar = nullptr;

TfrmProgressbar::TfrmProgressbar(TComponent* owner) : ProgressWindowOn(owner) {
  SetName("frmProgressbar");
  pbTotaal->SetPosition(50);
  OnShow = [this](TObject*) { TranslateComponent(this); };
}

void TfrmProgressbar::AfterConstruction() {
  ProgressWindowOn::AfterConstruction();
  frmProgressbar = this;
}

void TfrmProgressbar::BeforeDestruction() {
  if (frmProgressbar == this) frmProgressbar = nullptr;
  ProgressWindowOn::BeforeDestruction();
}
