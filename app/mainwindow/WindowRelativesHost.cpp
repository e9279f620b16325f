// The main window as the host of its relatives parts: each request forwarded to the window or to
// the part that serves it.
#include "app/mainwindow/WindowRelativesHost.h"

#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonWitnesses.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"

void WindowRelativesHost::CommitFieldInput() { w_.CommitVeld(w_.ActiveControl()); }

void WindowRelativesHost::RefreshAfterChange() { w_.CommitAndRefresh(false, false, 1); }

void WindowRelativesHost::GotoPerson(uint32_t person) { w_.GotoPersoon(person, true); }

bool WindowRelativesHost::ShowPersonPage(int page) {
  if (!w_.PageMain) return false;
  w_.PageMain->SetActivePageIndex(page);
  return true;
}

void WindowRelativesHost::SelectPartnerRow(int row) {
  w_.RelativeGrids().SelectGridRow("GrdPartner", row);
  if (auto* partners = w_.Comp<TAdvStringGrid>("GrdPartner")) partners->Repaint();
}

void WindowRelativesHost::SetCommandEnabled(const UnicodeString& command, bool enabled) {
  w_.SetCommandEnabled(command, enabled);
}

int WindowRelativesHost::RunRelationDialog(NieuwPersoon& request, int helpContext) {
  return w_.LinkCommands().RunRelationDialog(request, helpContext);
}

WitnessControls WindowWitnessControls(const TFrmPersoon& window) {
  const auto grid = [&](const char* name) { return window.Comp<TAdvStringGrid>(name); };
  const auto menu = [&](const char* name) { return window.Comp<TPopupMenu>(name); };
  const auto item = [&](const char* name) { return window.Comp<TMenuItem>(name); };
  const auto certainty = [&](char suffix) {
    const std::string end(1, suffix);
    return std::array<TMenuItem*, 4>{item(("Primairebron" + end).c_str()), item(("Secundairebron" + end).c_str()),
                                     item(("Twijfelachtig" + end).c_str()), item(("Onbetrouwbaar" + end).c_str())};
  };
  WitnessControls c;
  c.birth = grid("GrdGetuigen");
  c.relation = grid("GrdHuwGetuigen");
  c.death = grid("GrdOvlGetuigen");
  c.witnessed = grid("GrdWasGetuige");
  c.birthMenu = menu("PupGebGetuigen");
  c.relationMenu = menu("PupHuwGetuigen");
  c.deathMenu = menu("PupOvlGetuigen");
  c.birthAdd = item("GetuigeGNieuw");
  c.birthUnlink = item("GetuigeGVerwijderen");
  c.birthRegistration = item("GetuigeGAangifte");
  c.birthBaptism = item("GetuigeGDoop");
  c.relationUnlink = item("GetuigeHVerwijderen");
  c.relationCivil = item("GetuigeHBurgerlijk");
  c.relationChurch = item("GetuigeHKerkelijk");
  c.relationBanns = item("GetuigeHOndertrouw");
  c.deathUnlink = item("OvlGVerwijderen");
  c.deathRegistration = item("OvlGAangifte");
  c.deathBurial = item("OvlGBegrafenis");
  c.birthCertainty = certainty('7');
  c.relationCertainty = certainty('5');
  c.deathCertainty = certainty('8');
  return c;
}
