// The main window as the host of its relatives parts: each request forwarded to the window or to
// the part that serves it.
#include "app/mainwindow/WindowRelativesHost.h"

#include <array>
#include <string>

#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonWitnesses.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/ControlsBijwerken.h"

namespace {

// The relation's text fields, edits and memos mixed. The two dissolution radio buttons are not
// among them, as ClearRelationFields handles those under a flag of its own.
constexpr const char* kRelationFields[] = {"_RELASTAR", "_RELAPLAC", "_RELASOUR", "_MARLDATE", "_MARLPLAC",
                                           "_MARLSOUR", "_MARCDATE", "_MARCPLAC", "_MARCSOUR", "_DIVDATE",
                                           "_DIVPLAC",  "_DIVSOUR",  "_DIVREAS",  "_RELANOTE"};

}  // namespace

// Commits the focused field and drops the result; without a tree or a current person nothing is
// committed.
void WindowRelativesHost::CommitFieldInput() { w_.CommitVeld(w_.ActiveControl()); }

// Commits the active field, reloads the person and rebuilds the window, reporting no changed
// dates. The reason 1 is the one GotoPersoon also gives, where a field edit gives 3 for changed
// names and 0 otherwise.
void WindowRelativesHost::RefreshAfterChange() { w_.CommitAndRefresh(false, false, 1); }

// The true puts the current person on the back history and clears the forward history.
void WindowRelativesHost::GotoPerson(uint32_t person) { w_.GotoPersoon(person, true); }

bool WindowRelativesHost::ShowPersonPage(int page) {
  // Valid pages run from 0 to the count less one: with five pages, 4 is shown and 5 is refused. A
  // refusal leaves the active page as it was.
  if (!w_.PageMain || page < 0 || page >= w_.PageMain->PageCount()) return false;
  w_.PageMain->SetActivePageIndex(page);
  return true;
}

// Gives -1 without a page control, a value ShowPersonPage refuses, so the result can be kept and
// handed back later.
int WindowRelativesHost::ActivePersonPage() const { return w_.PageMain ? w_.PageMain->ActivePageIndex() : -1; }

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

TComponent* WindowRelativesHost::DialogOwner() { return &w_; }

void WindowRelativesHost::UpdateReferencePerson() { w_.Navigation().UpdateReferentiePersoon(); }

void WindowRelativesHost::UnlinkParentChild(uint32_t parent, int partnerPosition, uint32_t child, const PEREL& link) {
  // The last argument is fixed at 0 here; callers of this interface cannot choose it.
  w_.Navigation().UnlinkOuderKind(parent, partnerPosition, child, link, 0);
}

void WindowRelativesHost::RefreshLifeCourse() { w_.RelativeGrids().RefreshLevensloop(); }

void WindowRelativesHost::ClearRelationFields(bool dissolution, bool fields) {
  // The scope must be a named variable: it then lasts to the end of the method and covers both
  // loops, while an unnamed one would end on this line.
  ControlsBijwerkenScope quiet;
  // Unchecking both buttons leaves neither choice set. The two flags are independent, so either
  // group can be cleared alone.
  if (dissolution)
    for (const char* name : {"_DIVSPOK", "_DIVREG"})
      if (auto* radio = w_.Comp<TRadioButton>(name)) radio->SetChecked(false);
  if (fields)
    for (const char* name : kRelationFields) {
      // The list does not say which kind a name is, so each is tried as an edit and as a memo, and
      // the lookup that finds nothing is passed over.
      if (auto* edit = w_.Comp<TEdit>(name)) edit->SetText(UnicodeString());
      if (auto* memo = w_.Comp<TMemo>(name)) memo->SetText(UnicodeString());
    }
}

// Must run after the grids are created, since it stores the pointers found now; the window's
// constructor calls it after CreateGrids.
WitnessControls WindowWitnessControls(const TFrmPersoon& window) {
  const auto grid = [&](const char* name) { return window.Comp<TAdvStringGrid>(name); };
  const auto menu = [&](const char* name) { return window.Comp<TPopupMenu>(name); };
  const auto item = [&](const char* name) { return window.Comp<TMenuItem>(name); };
  // Builds the four certainty items of one witness menu from a shared stem and a closing digit:
  // '7' gives "Primairebron7" to "Onbetrouwbaar7". The array runs from primary source to
  // unreliable, and that order must stay the same for all three menus.
  const auto certainty = [&](char suffix) {
    // The digit is made a string first, because adding a char to a literal would move the pointer
    // instead of appending. The joined names are temporaries that live until their lookup returns.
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
  // The digits belong to the component names: 7 for birth, 5 for relation and 8 for death. A wrong
  // digit would bind another menu's items or find none.
  c.birthCertainty = certainty('7');
  c.relationCertainty = certainty('5');
  c.deathCertainty = certainty('8');
  return c;
}

LinkCommandControls WindowLinkCommandControls(const TFrmPersoon& window) {
  const auto menu = [&](const char* name) { return window.Comp<TPopupMenu>(name); };
  const auto item = [&](const char* name) { return window.Comp<TMenuItem>(name); };
  // Here the relative's name comes first, so "Partner" gives "PartnerZeker" to
  // "PartnerOnbetrouwbaar". The wording differs from the witness menus, and the order runs from
  // certain to unreliable.
  const auto certainty = [&](const std::string& who) {
    return std::array<TMenuItem*, 4>{item((who + "Zeker").c_str()), item((who + "Waarschijnlijk").c_str()),
                                     item((who + "Twijfelachtig").c_str()), item((who + "Onbetrouwbaar").c_str())};
  };
  // The order is top, up, down, bottom: "Kind" gives "MitKindBovenaan" first and "MitKindOnderaan"
  // last. The spellings must match the component names exactly.
  const auto moves = [&](const std::string& who) {
    return std::array<TMenuItem*, 4>{item(("Mit" + who + "Bovenaan").c_str()), item(("Mit" + who + "Naarboven").c_str()),
                                     item(("Mit" + who + "Naaronderen").c_str()), item(("Mit" + who + "Onderaan").c_str())};
  };
  LinkCommandControls c;
  c.partners = window.Comp<TAdvStringGrid>("GrdPartner");
  c.children = window.Comp<TAdvStringGrid>("GrdKind");
  c.parents = window.Comp<TAdvStringGrid>("GrdOuder");
  c.partnerMenu.menu = menu("PupPartner");
  c.partnerMenu.headMenu = menu("PupPartnerKop");
  c.partnerMenu.unlink = item("RelatieVerwijderen");
  c.partnerMenu.mainMenuUnlink = item("MenuGezinVerwijderenPartner");
  c.partnerMenu.certainty = certainty("Partner");
  c.partnerMenu.sortAutomatic = item("MitPartnerAutomatisch");
  c.partnerMenu.sortManual = item("MitPartnerHandmatig");
  c.partnerMenu.moves = moves("Partner");
  c.partnerMenu.whenEmpty = {item("MenuItem12"), item("_RELALESS")};
  c.childMenu.menu = menu("PupKind");
  c.childMenu.headMenu = menu("PupKindKop");
  c.childMenu.unlink = item("KindVerwijderen");
  c.childMenu.mainMenuUnlink = item("MenuGezinVerwijderenKind");
  c.childMenu.certainty = certainty("Kind");
  c.childMenu.sortAutomatic = item("MitKindAutomatisch");
  c.childMenu.sortManual = item("MitKindHandmatig");
  // Only the child menu is given a separator for its moves; the partner menu's is not set.
  c.childMenu.movesSeparator = item("N6");
  c.childMenu.moves = moves("Kind");
  c.childMenu.whenEmpty = {item("MenuItem8"), item("_CHILLESS")};
  // The parent menu gets no sorting, move or empty-list items, so those members keep the defaults
  // of the struct.
  c.parentMenu.menu = menu("pupOuder");
  c.parentMenu.headMenu = menu("PupOuderKop");
  c.parentMenu.unlink = item("Ouderverwijderen1");
  c.parentMenu.mainMenuUnlink = item("MenuGezinVerwijderenOuder");
  c.parentMenu.certainty = certainty("Ouder");
  // This pop-up is also the person panel's relation menu, so both parts hold the same object.
  c.relationKindMenu = menu("pupHuwelijk");
  c.relationKind = {window.Comp<TControl>("imgHuwelijk"), window.Comp<TControl>("lblHuwelijk")};
  return c;
}
