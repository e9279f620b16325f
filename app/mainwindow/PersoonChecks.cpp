// The check commands of the main window: the check wizard over the displayed persons, the check of
// the current person, and what the check result lists ask of the window.
#include "app/mainwindow/PersoonChecks.h"

#include <memory>

#include "checks/ControlePersonen.h"
#include "checks/dialogs/sFrmControle.h"
#include "checks/dialogs/sWizControle.h"
#include "core/MessageBoxes.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Forms.h"
#include "tree/Stamboom.h"

void PersoonChecks::InstallCheckServices() {
  // The result lists stay open after this window's part may be gone: every call checks first.
  const std::weak_ptr<int> alive = host_.lifeToken();
  TfrmControle::Services services;
  services.GotoPersoon = [this, alive](uint32_t person) {
    if (!alive.expired()) host_.GotoPersoon(person, true);
  };
  services.ShowMainWindow = [this, alive] {
    if (!alive.expired()) host_.ShowWindow();
  };
  services.CurrentPerson = [this, alive]() -> uint32_t {
    return !alive.expired() && persoon ? persoon->PersoonNr : 0;
  };
  services.CommitAndRefresh = [this, alive] {
    if (!alive.expired()) host_.CommitAndRefresh(false, false, 1);
  };
  TfrmControle::InstallServices(std::move(services));
}

void PersoonChecks::MenuStamboomControleerClick(TObject*) {
  if (!tree_) return;
  InstallCheckServices();
  std::unique_ptr<TdlgWizControle> wizard(CreateForm<TdlgWizControle>(host_.PartOwner()));
  wizard->Tree = tree_;
  wizard->ToonOpties();
  wizard->ShowModal();
  wizard.reset();
  // Persons the run marked deceased show their new state.
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonChecks::MenuPersoonControleerClick(TObject*) {
  if (!tree_ || !persoon || persoon->PersoonNr == 0) return;
  const UnicodeString findings = ControlePersonen(tree_).ControleerPersoon(persoon->PersoonNr);
  if (findings.IsEmpty()) {
    ShowInformation(u"Er zijn geen fouten gevonden.");
  } else {
    Stamboom::Log(u"Controle persoon [" + IntToStr(persoon->PersoonNr) + u"]: " + findings);
    // A result list of its own, beside the window, as the check wizard makes them.
    InstallCheckServices();
    auto* list = CreateForm<TfrmControle>(Application, tree_);
    list->Regels.push_back({persoon->PersoonNr, 0, 0, findings});
    list->RowsAdded();
    list->Show();
  }
  host_.CommitAndRefresh(false, false, 1);
}
