// New persons from the Person menu: the relation dialog asks for each, in a row while the user
// chooses "Volgende koppelen"; the last one added becomes the current person.
#include "app/mainwindow/PersoonLinkCommands.h"

#include "app/mainwindow/PersoonLinkCommandsHost.h"
#include "kinship/RelatieVerzoek.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "platform/runtime/DialogService.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Forms.h"

namespace {

constexpr int kAddPersonHelpContext = 11411000;

}  // namespace

void PersoonLinkCommands::MenuPersoonNieuwClick(TObject*) { PersoonToevoegen(); }

void PersoonLinkCommands::PersoonToevoegen() {
  if (!tree_) return;
  Application->OnIdle = nullptr;
  TOwnedPtr<TDlgRelatie> dialog(CreateForm<TDlgRelatie>(host_.PartOwner()));
  dialog->SetStamboom(tree_);
  dialog->HelpContext = kAddPersonHelpContext;
  uint32_t added = 0;
  int result = mrCancel;
  do {
    NieuwPersoon request;
    request.Modus = RelatieModus::Persoon;
    request.Toevoegen = 1;
    request.Persoon.Sex = kGeslachtNietGekozen;
    dialog->InitDialog(request, true);
    // The dialog runs without the window's idle handler; the next rebuild installs it again.
    Application->OnIdle = nullptr;
    result = dialog->ShowModal();
    if ((result == mrOk || result == kModalVolgende) && dialog->ReadInvoer(request) && request.Persoon.Number != 0)
      added = request.Persoon.Number;
  } while (result == kModalVolgende);
  dialog.reset();
  if (added != 0)
    host_.GotoPersoon(added, true);
  else
    host_.CommitAndRefresh(false, false, 1);
}
