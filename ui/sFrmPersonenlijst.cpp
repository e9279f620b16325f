/*
 * Hosts the person list and keeps the tree's PersonListActive in step with the window's state.
 * Activation sets the flag; deactivating, hiding and destroying clear it, each after the host's
 * own handling.
 */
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
}

void TFrmPersonen::SetListActive(bool active) {
  // The window may have no tree, and then there is no flag to keep.
  if (Stamboom* tree = GetStamboom()) tree->PersonListActive = active;
}

void TFrmPersonen::FormActivate(TObject* sender) {
  // While the session ends, the host's activation is skipped too, not just the flag.
  if (nsOrvelin::SessionEnding) return;
  TFrmTreeHost::FormActivate(sender);
  SetListActive(true);
}

void TFrmPersonen::FormDeactivate(TObject* sender) {
  TFrmTreeHost::FormDeactivate(sender);
  SetListActive(false);
}

void TFrmPersonen::FormHide(TObject* sender) {
  TFrmTreeHost::FormHide(sender);
  SetListActive(false);
}

void TFrmPersonen::FormClose(TObject* sender, TCloseAction& action) {
  UntranslateComponent(this);
  TFrmTreeHost::FormClose(sender, action);
}

// Goes through the hide, so the flag is also cleared for a window destroyed while still showing.
void TFrmPersonen::FormDestroy(TObject* sender) { FormHide(sender); }
