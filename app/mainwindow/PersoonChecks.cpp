// The check commands of the main window: the check wizard over the displayed persons, and what the
// check result lists ask of the window.
#include "app/mainwindow/PersoonChecks.h"

#include <memory>

#include "checks/dialogs/sFrmControle.h"
#include "checks/dialogs/sWizControle.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Forms.h"

void PersoonChecks::InstallControleDiensten() {
  // The result lists stay open after this window's part may be gone: every call checks first.
  const std::weak_ptr<int> alive = w_.lifeToken();
  TfrmControle::Diensten diensten;
  diensten.GotoPersoon = [this, alive](uint32_t person) {
    if (!alive.expired()) w_.GotoPersoon(person, true);
  };
  diensten.ToonHoofdvenster = [this, alive] {
    if (!alive.expired()) w_.Show();
  };
  diensten.HuidigePersoon = [this, alive]() -> uint32_t {
    return !alive.expired() && persoon ? persoon->PersoonNr : 0;
  };
  diensten.CommitAndRefresh = [this, alive] {
    if (!alive.expired()) w_.CommitAndRefresh(false, false, 1);
  };
  TfrmControle::InstallDiensten(std::move(diensten));
}

void PersoonChecks::MenuStamboomControleerClick(TObject*) {
  if (!stamboom) return;
  InstallControleDiensten();
  std::unique_ptr<TdlgWizControle> wizard(CreateForm<TdlgWizControle>(&w_));
  wizard->stamboom = stamboom;
  wizard->ToonOpties();
  wizard->ShowModal();
  wizard.reset();
  // Persons the run marked deceased show their new state.
  w_.CommitAndRefresh(false, false, 1);
}
