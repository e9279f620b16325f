/*
 * Ties the form's events to handlers that keep its registry entry and the caller's geometry
 * section in step with the window.
 */
#include "ui/sFrmTreeHost.h"

#include "ui/FreeWindowGeometry.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

// The geometry section is held by reference, so it must outlive the window. The lambdas call
// virtual handlers, so a derived window's override runs without new wiring.
TFrmTreeHost::TFrmTreeHost(TComponent* owner, Stamboom* tree, int kind, nsProgrammaSettings::WindowGeometry& geometry)
    : OrvelinForm(owner), TreeWindowLink(tree), kind_(kind), geometry_(geometry) {
  // The form gets keys before the focused control, so FormKeyDown works wherever the focus is.
  KeyPreview = true;
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

void TFrmTreeHost::FormShow(TObject*) {
  TranslateComponent(this);
  RestoreWindowGeometry(*this, geometry_);
  // Comes after translation because registering rebuilds the window menu from the form's caption.
  WindowRegistration::Register(this, kind_);
}

void TFrmTreeHost::FormActivate(TObject*) { WindowRegistration::SelectWindow(this); }

void TFrmTreeHost::FormDeactivate(TObject*) { StorePlace(); }

void TFrmTreeHost::FormHide(TObject*) {
  StorePlace();
  // FormDestroy may unregister again; the registry ignores a form it doesn't list.
  WindowRegistration::Unregister(this);
}

void TFrmTreeHost::FormClose(TObject*, TCloseAction& action) { action = caHide; }

// A window that goes must not stay in the registry's list.
void TFrmTreeHost::FormDestroy(TObject*) { WindowRegistration::Unregister(this); }

void TFrmTreeHost::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

void TFrmTreeHost::StorePlace() { StoreWindowGeometry(*this, geometry_); }
