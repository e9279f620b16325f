#include "ui/sFrmTreeHost.h"

#include "ui/FreeWindowGeometry.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

TFrmTreeHost::TFrmTreeHost(TComponent* owner, Stamboom* tree, int kind, nsProgrammaSettings::WindowGeometry& geometry)
    : OrvelinForm(owner), TreeWindowLink(tree), kind_(kind), geometry_(geometry) {
  KeyPreview = true;
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

void TFrmTreeHost::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

void TFrmTreeHost::Appear() {
  TranslateComponent(this);
  RestoreWindowGeometry(*this, geometry_);
  WindowRegistration::Register(this, kind_);
}

void TFrmTreeHost::SelectRow() { WindowRegistration::SelectWindow(this); }

void TFrmTreeHost::StorePlace() { StoreWindowGeometry(*this, geometry_); }

void TFrmTreeHost::Disappear() {
  StorePlace();
  WindowRegistration::Unregister(this);
}
