#include "ui/sFrmKalender.h"

#include "ui/WindowRegistration.h"

namespace {

constexpr int kHelpContext = 50000000;

}  // namespace

TFrmkalender::TFrmkalender(TComponent* owner, Stamboom* tree)
    : TFrmTreeHost(owner, tree, VensterSoort::Kalender, nsProgrammaSettings::Calendar) {
  SetName("Frmkalender");
  SetCaption("Kalender");
  SetClientWidth(648);
  SetClientHeight(532);
  HelpContext = kHelpContext;
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

void TFrmkalender::FormShow(TObject*) { Appear(); }

void TFrmkalender::FormActivate(TObject*) { SelectRow(); }

void TFrmkalender::FormDeactivate(TObject*) { StorePlace(); }

void TFrmkalender::FormHide(TObject*) { Disappear(); }

void TFrmkalender::FormClose(TObject*, TCloseAction& action) { action = caHide; }

// A window that goes must not stay in the registry's list.
void TFrmkalender::FormDestroy(TObject*) { WindowRegistration::Unregister(this); }
