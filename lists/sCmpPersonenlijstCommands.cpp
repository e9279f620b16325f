// The commands of the person list: the sort lock, the column menu, select all, the group commands,
// the reset on Esc and the deletion of the selected persons.
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "groups/Selectie.h"
#include "groups/dialogs/sDlgGroepSelectie.h"
#include "lists/ListMenus.h"
#include "lists/ListReports.h"
#include "lists/sCmpPersonenlijst.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

// These tags share one number range with the column kinds, which run from 0 to 18 in the captions
// below. A new kind would take 19, so both constants have to move up with it.
constexpr int kLineTag = 19;
constexpr int kDefaultTag = 20;

// Indexed by kind like the header captions, and in the same order. The two tables have to change
// together.
const char16_t* const kMenuCaptions[PersonKolom::Count] = {
    u"Tussenvoegsel", u"Achternaam", u"Voornaam", u"Roepnaam", u"Geboren/gedoopt", u"Plaats geboren/gedoopt", u"",
    u"Overleden/begraven", u"Plaats overleden/begraven", u"", u"Uitzoeken", u"M/V", u"Code", u"Symbolen", u"Gewijzigd",
    u"Intern nummer", u"Relatie", u"Generatie", u"Match"};

// The program's read-only mode: the exclusive-access flag without an owner.
bool TreeReadOnly() { return ExclusiveAccess.load() && ExclusiveOwnerThread.load() == 0; }

}  // namespace

// Called from the constructor once ToolBar1 and ButLijst exist, and before the images are made.
void TcmpPersonenlijst::BuildToolButtons() {
  ButLijst->OnClick = [this](TObject* s) { ButLijstClick(s); };
  PopFilter = new TPopupMenu(this);
  PopFilter->SetName("PopFilter");
  TMenuItem* root = PopFilter->Items();
  MitSelecteerPersonen = AddMenuItem(root, u"Selecteer personen...", 0, nullptr);
  MitSelecteerPersonen->SetName("MitSelecteerPersonen");
  MitSelecteerPersonen->SetVisible(false);
  Allepersonenselecteren1 =
      AddMenuItem(root, u"Selecteer alle personen", 0, [this](TObject* s) { MitSelectAllClick(s); });
  Allepersonenselecteren1->SetName("Allepersonenselecteren1");
  AddMenuItem(root, u"-", 0, nullptr)->SetName("N1");
  MitGroepNieuw = AddMenuItem(root, u"Geselecteerde personen toevoegen aan nieuwe groep...", 0,
                          [this](TObject* s) { MitSelectieNieuweGroepOptiesClick(s); });
  MitGroepNieuw->SetName("MitGroepNieuw");
  // Has no handler of its own: PopFilterPopup fills it with one item per group each time the menu
  // opens.
  MitSelectieUitbreiden = AddMenuItem(root, u"Geselecteerde personen toevoegen aan bestaande groep", 0, nullptr);
  MitSelectieUitbreiden->SetName("MitSelectieUitbreiden");
  PopFilter->OnPopup = [this](TObject* s) { PopFilterPopup(s); };
  ButFilter = MakeControl<TToolButton>(this, ToolBar1, "ButFilter", 58, 0, 38, 25);
  ButFilter->SetHint(u"Groep...");
  ButFilter->SetImageIndex(12);
  ButFilter->SetStyle(tbsDropDown);
  ButFilter->SetDropdownMenu(PopFilter);
  // Shown only by a host that saves a group from the list.
  ButSaveAs = MakeControl<TToolButton>(this, ToolBar1, "ButSaveAs", 96, 0, 25, 25);
  ButSaveAs->SetHint(u"Bewaar groep als nieuwe stamboom");
  ButSaveAs->SetImageIndex(10);
  ButGedcom = MakeControl<TToolButton>(this, ToolBar1, "ButGedcom", 121, 0, 25, 25);
  ButGedcom->SetHint(u"Bewaar groep als GEDCOM-bestand...");
  ButGedcom->SetImageIndex(11);
  for (TToolButton* button : {ButSaveAs, ButGedcom}) {
    button->SetEnabled(false);
    button->SetVisible(false);
  }
}

// The flag belongs to the settings and so holds for every person list; IsSortAllowed reads it when
// a sort is asked for.
void TcmpPersonenlijst::ButLockClick(TObject*) {
  if (!GetStamboom()) return;
  nsProgrammaSettings::PersonsList.LockSort = !nsProgrammaSettings::PersonsList.LockSort;
  ApplyLockLook();
}

// The menu is built anew at every opening, because its content depends on the row under the mouse.
// A person row gives the selection menu, but only in selection mode; the header gives the column
// menu; anywhere else the menu stays empty.
void TcmpPersonenlijst::PopupMenuPopup(TObject*) {
  PopupMenu->Items()->Clear();
  const TPoint at = Grid->ScreenToClient(Screen->CursorPos());
  int col = -1;
  int row = -1;
  Grid->MouseToCell(at.x, at.y, col, row);
  if (selectionMode_ && row >= 1) {
    BuildSelectionMenu();
  } else if (row == 0) {
    BuildColumnMenu();
  }
}

// Lists the columns in their present order on screen, but gives each item its kind as tag, so the
// click handler does not depend on that order.
void TcmpPersonenlijst::BuildColumnMenu() {
  const GridColumnTables& tables = Tables();
  const auto& online = nsOrvelinSettings::PreferencesOnlineServices;
  const bool matching = online.UseOnlineServices && online.UseMyHeritage;
  TMenuItem* root = PopupMenu->Items();
  for (int column = 0; column < tables.count; ++column) {
    const int kind = tables.order[column];
    // Kinds 6 and 9 have no caption to show. The match column is offered only when both online
    // settings are on.
    if (kind == 6 || kind == 9 || (kind == PersonKolom::Match && !matching)) continue;
    TMenuItem* item = AddMenuItem(root, Tr(kMenuCaptions[kind]), kind, [this](TObject* s) { ColumnMenuItemClick(s); });
    item->SetChecked(tables.visibleWidths[kind] != 0);
    // A column that is a sort key cannot be switched off here, so the list is not sorted by a
    // column that was just hidden.
    item->SetEnabled(tables.SortKeyPosition(kind) == 0);
  }
  AddMenuItem(root, u"-", kLineTag, nullptr);
  AddMenuItem(root, Tr(u"Standaardinstelling"), kDefaultTag, [this](TObject* s) { ColumnMenuItemClick(s); });
}

void TcmpPersonenlijst::BuildSelectionMenu() {
  TMenuItem* root = PopupMenu->Items();
  const bool readOnly = TreeReadOnly();
  AddMenuItem(root, Tr(u"Selecteer alle personen"), 0, [this](TObject* s) { MitSelectAllClick(s); });
  AddMenuItem(root, u"-", 0, nullptr);
  AddMenuItem(root, Tr(u"Geselecteerde personen toevoegen aan nieuwe groep") + u"...", 0, [this](TObject* s) {
    MitSelectieNieuweGroepOptiesClick(s);
  })->SetEnabled(!readOnly);
  TMenuItem* existing = AddMenuItem(root, Tr(u"Geselecteerde personen toevoegen aan bestaande groep") + u"...", 0, nullptr);
  // Filled before the next line, which needs the number of groups: with no groups the item stays
  // disabled.
  FillGroupMenu(existing);
  existing->SetEnabled(!readOnly && existing->Count() > 0);
  AddMenuItem(root, u"-", 0, nullptr);
  AddMenuItem(root, Tr(u"Overzicht van geselecteerde personen") + u"...", 0, [this](TObject* s) { ButLijstClick(s); });
  AddMenuItem(root, Tr(u"Geselecteerde personen verwijderen uit stamboom") + u"...", 0, [this](TObject*) {
    DeleteSelectedPersons();
  })->SetEnabled(!readOnly);
  AddMenuItem(root, u"-", 0, nullptr);
}

// The tag of the item tells what to do: the line does nothing, the default item resets the
// columns, any other tag is the kind of a column to show or hide.
void TcmpPersonenlijst::ColumnMenuItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || item->Tag == kLineTag) return;
  if (item->Tag == kDefaultTag) {
    // The lock is kept aside and put back, so that a return to the default columns does not change
    // it.
    const bool locked = nsProgrammaSettings::PersonsList.LockSort;
    nsProgrammaSettings::ResetPersonsListColumns();
    nsProgrammaSettings::PersonsList.LockSort = locked;
    // The reset can change the sort keys, so the list is sorted again to match them.
    if (Stamboom* tree = GetStamboom(); tree && tree->Personen().List().Count() > 0) tree->Personen().List().Sort(true);
  } else {
    item->SetChecked(!item->Checked());
    // A copy of the tables is enough, since its pointers lead to the same settings arrays; the
    // toggle changes the shared widths.
    GridColumnTables tables = Tables();
    tables.ToggleColumn(item->Tag);
  }
  // The search fields follow the columns, so the widths are applied first and the fields are
  // placed after them.
  ApplyColumnWidths();
  LayoutSearchEdits(true);
  Grid->Repaint();
}

void TcmpPersonenlijst::MitSelectAllClick(TObject*) {
  Stamboom* tree = GetStamboom();
  const int persons = tree ? static_cast<int>(tree->Personen().List().CountView()) : 0;
  // Starts at row 1 to leave out the header. With 40 persons in the view, rows 1 to 40 are
  // selected.
  if (persons > 0) Grid->SelectRows(1, persons);
  // The view's count: an empty view keeps a spare row that is no person.
  StatusBar->Panels(1).SetText(Tr(u"Groep") + u": " + IntToStr(persons));
  StatusBar->Panels(2).SetText(Tr(u"Selectie") + u": " + IntToStr(persons > 0 ? Grid->SelectedRowCount() : 0));
}

// Refresh selects the current row, so the selection is cleared again after it; that is why the
// text below can say 0 without counting.
void TcmpPersonenlijst::MitFilterGeenClick(TObject*) {
  Refresh(nullptr);
  ClearSelection();
  StatusBar->Panels(1).SetText(UnicodeString());
  StatusBar->Panels(2).SetText(Tr(u"Selectie") + u": 0");
  ButSaveAs->SetEnabled(false);
  ButGedcom->SetEnabled(false);
}

// Works on the selected rows, not on the current one. The question has No as its default, so an
// Enter pressed by habit deletes nobody.
void TcmpPersonenlijst::DeleteSelectedPersons() {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // Refused in read-only and exclusive modes: a refused write would leave a half-deleted person.
  if (TreeReadOnly() || ExclusiveAccess.load()) return;
  if (!AskQuestionDefaultNo(Tr(u"Bent u zeker dat u de geselecteerde personen uit uw bestand wilt verwijderen? "
                               u"Dit kan niet ongedaan gemaakt worden."))) {
    return;
  }
  // All numbers are collected before the first deletion. Deleting while walking the view could
  // shift the persons to other rows, and the row selection would then point at the wrong ones.
  std::vector<uint32_t> numbers;
  const uint32_t count = tree->Personen().List().CountView();
  for (uint32_t i = 0; i < count; ++i)
    if (Grid->IsRowSelected(static_cast<int>(i) + 1)) numbers.push_back(tree->Personen().List().GetViewItem(i)->Number);
  ClearSelection();
  for (uint32_t number : numbers) {
    // Each person is looked up again by number, because an earlier deletion may have changed the
    // list. A record with number 0 is skipped.
    const PERSOON_REC person = tree->Personen().GetPersoonRec(number);
    if (person.Number != 0) tree->Personen().DeletePersoon(person);
  }
  // The view may be shorter now, so the grid is sized again before it repaints.
  SetRowCountFromView();
  Grid->Repaint();
  SyncPersonLists(this);
  // The person who was current may be among the deleted ones, so the first person of the view
  // takes over. With an empty view nobody is made current.
  if (tree->Personen().List().CountView() > 0) GotoPersoon(tree->Personen().List().GetViewItem(0)->Number);
}

void TcmpPersonenlijst::ButLijstClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // The report gets the column tables and a test on grid rows, in which the first person is row 1.
  PersonenlijstRapport(*tree, Tables(), [this](int row) { return Grid->IsRowSelected(row); });
}

// --- Groups ------------------------------------------------------------------------------------------

void TcmpPersonenlijst::FillGroupMenu(TMenuItem* menu) {
  // The same menu item is filled at each opening, so the old groups have to go first or they would
  // be listed twice.
  menu->Clear();
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // The group's number travels in the tag of the item, where ExistingGroupItemClick reads it back.
  for (const StamboomGroepen::GroupMenuChoice& keuze : tree->Groepen().GetGroupMenuChoices(0, true))
    AddMenuItem(menu, keuze.Caption, static_cast<int>(keuze.Groep), [this](TObject* s) { ExistingGroupItemClick(s); });
}

// Runs at each opening, so groups made or removed since the last time are shown as they are now,
// and the items follow the read-only mode.
void TcmpPersonenlijst::PopFilterPopup(TObject*) {
  FillGroupMenu(MitSelectieUitbreiden);
  const bool writable = !TreeReadOnly();
  MitGroepNieuw->SetEnabled(writable);
  MitSelectieUitbreiden->SetEnabled(writable);
}

// Read-only mode is tested here too, not only in the menus, since this method can be called
// without them.
void TcmpPersonenlijst::MitSelectieNieuweGroepOptiesClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || TreeReadOnly()) return;
  // The person's own text for one selected person; otherwise a text that names the source.
  UnicodeString naam = u"Selectie personenlijst";
  if (Grid->SelectedRowCount() == 1)
    if (const PERSOON_REC* person = RowPerson(Grid->Row())) naam = tree->Teksten().GetPersoonTekst(*person, false);
  auto* dialog = CreateForm<TDlgGroepSelectie>(this, naam, true, true, true, tree);
  if (dialog->ShowModal() == mrOk) {
    const GroepSamenstelling samenstelling = dialog->GetConditie();
    const uint32_t groep = dialog->GetGroep().GetNummer();
    // Without a group number nothing is added or committed. With one, the members are added and
    // committed first, so that the groups window opens on a finished group.
    if (groep != 0) {
      AddSelectionToGroup(groep, samenstelling);
      if (OnCommitAndRefresh) OnCommitAndRefresh();
    }
    if (OnOpenGroepVenster) OnOpenGroepVenster(groep);
  }
  // The frame owns the dialog and would keep it until its own end; deleting it here avoids one
  // more dialog for each use.
  delete dialog;
}

void TcmpPersonenlijst::ExistingGroupItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  Stamboom* tree = GetStamboom();
  if (!item || !tree || TreeReadOnly()) return;
  // The tag holds the group number that FillGroupMenu stored. The dialog only supplies the
  // condition, that is, which relatives come along.
  const uint32_t groep = static_cast<uint32_t>(item->Tag);
  auto* dialog = CreateForm<TDlgGroepSelectie>(this, UnicodeString(), true, false, true, tree);
  if (dialog->ShowModal() == mrOk) {
    AddSelectionToGroup(groep, dialog->GetConditie());
    if (OnCommitAndRefresh) OnCommitAndRefresh();
    if (OnOpenGroepVenster) OnOpenGroepVenster(groep);
  }
  delete dialog;
}

void TcmpPersonenlijst::AddSelectionToGroup(uint32_t groep, const GroepSamenstelling& samenstelling) {
  Stamboom* tree = GetStamboom();
  // The group may have disappeared while the menu or the dialog was open, so its existence is
  // checked again before anything is written.
  if (!tree || groep == 0 || !tree->Groepen().GroepBestaat(groep)) return;
  const uint32_t count = tree->Personen().List().CountView();
  for (uint32_t i = 0; i < count; ++i) {
    // View index i is grid row i + 1: with rows 2 and 4 selected, the persons at index 1 and 3
    // each get a condition in the group.
    if (!Grid->IsRowSelected(static_cast<int>(i) + 1)) continue;
    tree->Groepen().NewConditie(groep, tree->Personen().List().GetViewItem(i)->Number, samenstelling);
  }
  // The group is filled once, after all conditions are in, and not again for each person.
  const Selectie selectie(*tree, groep);
  selectie.FillGroep(0);
}
