// Commands of the person window that reach beyond the person's fields: the plausibility check of
// the current person, the links in grid cells, the steps through the material, and the groups
// submenu of the Person menu.
#include "checks/ControlePersonen.h"
#include "checks/dialogs/sFrmControle.h"
#include "core/MessageBoxes.h"
#include "model/PersonComplete.h"
#include "personeditor/CellLink.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Menus.h"
#include "recordfiles/RecordsIndex.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/sFrmPersoonChecks.h"
#include "app/mainwindow/sFrmPersoonGroepen.h"
#include "app/mainwindow/sFrmPersoonMaterial.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/TreeFolderAccess.h"

void TFrmPersoon::MenuPersoonControleerClick(TObject*) {
  if (!stamboom || !persoon || persoon->PersoonNr == 0) return;
  const UnicodeString findings = ControlePersonen(stamboom).ControleerPersoon(persoon->PersoonNr);
  if (findings.IsEmpty()) {
    ShowInformation(u"Er zijn geen fouten gevonden.");
  } else {
    Stamboom::Log(u"Controle persoon [" + IntToStr(persoon->PersoonNr) + u"]: " + findings);
    // A result list of its own, beside the window, as the check wizard makes them.
    Checks().InstallControleDiensten();
    auto* list = CreateForm<TfrmControle>(Application, stamboom);
    list->Regels.push_back({persoon->PersoonNr, 0, 0, findings});
    list->RowsAdded();
    list->Show();
  }
  CommitAndRefresh(false, false, 1);
}

void TFrmPersoon::GrdAnchorClick(TObject*, int, int, const UnicodeString& anchor, bool& handled) {
  if (!stamboom) return;
  if (const uint32_t person = CellLink::PersonNumber(anchor)) {
    // Opened only at the matching service's own https address.
    stamboom->Matches().OpenOnlineZoekresultaat(person);
    return;
  }
  handled = false;
  const auto folders = TreeFolderAccess::ReadableFolders(*stamboom);
  const std::array<UnicodeString, 4> aliases = {folders[1], folders[2], folders[3], folders[4]};
  const UnicodeString path = CellLink::ExpandPlaceholders(anchor, folders[0], aliases);
  // A name from the tree's data may point anywhere: only an existing document inside the tree's
  // material folders is opened, never a program or launcher.
  if (!Shell::OpenDocument(path, CellLink::Folders(folders[0], aliases)))
    Stamboom::Log(u"Bestand niet geopend: " + path);
}

// The picture's own buttons step through the material; the person's menus follow the new item.
void TFrmPersoon::ToonVorigGekoppeldBestandClick(TObject* sender) {
  Material().ButFotoPrevClick(sender);
  UpdatePersoonMenus();
}

void TFrmPersoon::ToonVolgendGekoppeldBestandClick(TObject* sender) {
  Material().ButFotoNextClick(sender);
  UpdatePersoonMenus();
}

void TFrmPersoon::MenuPersoonClick(TObject*) {
  auto* submenu = Comp<TMenuItem>("MitSelectieAanBestaandeGroep");
  if (!submenu || !Hoofdmenu) return;
  Hoofdmenu->BeginUpdate();
  submenu->Clear();
  if (stamboom) {
    for (const StamboomGroepen::GroepMenuKeuze& choice : stamboom->Groepen().GetGroepMenuKeuzes(0, false)) {
      auto* item = new TMenuItem(submenu);
      item->SetCaption(choice.Caption);
      item->Tag = static_cast<int>(choice.Groep);
      item->OnClick = [this](TObject* sender) { Groepen().GroepBestaandClick(sender); };
      submenu->Add(item);
    }
  }
  Hoofdmenu->EndUpdate();
}
