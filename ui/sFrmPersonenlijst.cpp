#include "ui/sFrmPersonenlijst.h"

#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr int kHelpContext = 20000000;

}  // namespace

TFrmPersonen::TFrmPersonen(TComponent* owner, Stamboom* tree)
    : TFrmTreeHost(owner, tree, VensterSoort::Personenlijst, nsProgrammaSettings::PersonsList) {
  SetName("FrmPersonen");
  SetCaption("Personenlijst");
  SetClientWidth(656);
  SetClientHeight(494);
  SetConstraints({100, 100, 0, 0});
  HelpContext = kHelpContext;
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

void TFrmPersonen::SetListActive(bool active) {
  if (Stamboom* tree = GetStamboom()) tree->PersonListActive = active;
}

void TFrmPersonen::FormShow(TObject*) { Appear(); }

void TFrmPersonen::FormActivate(TObject*) {
  if (nsOrvelin::SessionEnding) return;
  SelectRow();
  SetListActive(true);
}

void TFrmPersonen::FormDeactivate(TObject*) {
  StorePlace();
  SetListActive(false);
}

void TFrmPersonen::FormHide(TObject*) {
  Disappear();
  SetListActive(false);
}

void TFrmPersonen::FormClose(TObject*, TCloseAction& action) {
  UntranslateComponent(this);
  action = caHide;
}

void TFrmPersonen::FormDestroy(TObject* sender) { FormHide(sender); }
