// The grids of the person window that are made in code, their common look, the rebuild's fill and
// the events of the relatives grids: selection, double click, right click and Shift+arrow.
#include "app/mainwindow/PersoonRelativeGrids.h"

#include "core/ExclusiveAccess.h"
#include "core/StringTool.h"
#include "model/PersonComplete.h"
#include "personeditor/RelativeGrids.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/DockPanels.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "model/fields/TagTable.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "ui/ControlsBijwerken.h"

namespace {

// Builds the person window's grids from the RelativeGrids table and answers their events. Table
// entry i, controls_.places[i] and grids_[i] belong together, so all three keep one order and
// Grid() can find a widget by its table name. SetControls has to come before CreateGrids, which
// takes panels, menus and images from controls_; FillGrids then lets the current person fill each
// grid that has a fill tag. Selecting a partner or child first moves the person's current relation
// and then updates what depends on it, while double clicks and reorderings end in the host.
constexpr TColor kLinkColour = static_cast<TColor>(4473924);
constexpr TColor kWhite = static_cast<TColor>(16777215);
constexpr int kRelationPage = 2;
constexpr uint16_t kNoRelation = 4;

bool ShowHints() { return nsOrvelinSettings::PreferencesScreenMain.ShowHint; }

// The grid's column 2 holds the related person's number.
uint32_t RowPerson(const TAdvStringGrid& grid, int row) {
  // Zero stands for "no person" to the callers. Column 2 is the third column, so a grid with fewer
  // than three has no number to read.
  if (row < 0 || row >= grid.RowCount() || grid.ColCount() < 3) return 0;
  return static_cast<uint32_t>(grid.Ints(2, row));
}

}  // namespace

// Gives null before CreateGrids has run, for an unknown name and for a table entry whose place had
// no panel, so callers test the result.
TAdvStringGrid* PersoonRelativeGrids::Grid(std::string_view name) const {
  const std::vector<RelativeGrids::Grid>& table = RelativeGrids::Grids();
  for (size_t i = 0; i < table.size() && i < grids_.size(); ++i)
    if (name == table[i].name) return grids_[i];
  return nullptr;
}

int PersoonRelativeGrids::CurrentRow(std::string_view grid) const {
  const TAdvStringGrid* g = Grid(grid);
  return g ? g->Row() : -1;
}

void PersoonRelativeGrids::CreateGrids() {
  const std::vector<RelativeGrids::Grid>& table = RelativeGrids::Grids();
  // Each entry gets a slot at once, null until its widget is made. An entry skipped for want of a
  // panel thus keeps its slot, and the later indexes still match the table.
  grids_.assign(table.size(), nullptr);
  for (size_t i = 0; i < table.size() && i < controls_.places.size(); ++i) {
    const RelativeGrids::Grid& row = table[i];
    const Place& place = controls_.places[i];
    TWinControl* panel = place.panel;
    if (!panel) continue;
    auto* grid = new TAdvStringGrid(host_.PartOwner());
    grids_[i] = grid;
    grid->SetName(UnicodeString(row.name));
    grid->SetParent(panel);
    // The common look goes first because it resets fixed rows, options, border and column
    // behaviour to defaults; run later, it would undo the table's own values set below.
    InitGrid(grid);
    if (row.columns > 0) grid->SetColCount(row.columns);
    grid->SetFixedRows(row.fixedRows);
    grid->Tag = row.tag;
    if (row.popup) grid->SetPopupMenu(place.popup);
    const UnicodeString hint = RelativeGrids::Hint(row);
    // With a hint holder the text goes to that control and not to the grid. InitGrid switches
    // hints on or off for the grid alone, so the holder needs its own ShowHint.
    if (row.hintHolder) {
      if (TControl* holder = place.hintHolder) {
        holder->SetHint(hint);
        holder->SetShowHint(ShowHints());
      }
    } else {
      grid->SetHint(hint);
    }
    if (row.columnSizing) grid->SetOptions(grid->Options() | goColSizing);
    // The prefix also takes in GrdVerwantenLeft and GrdVerwantenRight. Their header row becomes 18
    // high against the default of 16 for other rows.
    if (row.fixedRows > 0 && (std::string_view(row.name) == "GrdFeit" || std::string_view(row.name).starts_with("GrdVerwanten")))
      grid->SetFixedRowHeight(18);
    if (row.relatives) {
      grid->SetScrollBarAlways(true);
      grid->SetBorderStyle(bsSingle);
      grid->SetGridLineColor(kWhite);
      grid->SetColWidths(0, 1);
      // Width 0 hides the person numbers in column 2 but keeps them in the cells, where RowPerson
      // and HoverPerson read them. Removing the column would break double click, the unlink menus
      // and the person cards.
      grid->SetColWidths(2, 0);
      grid->OnDblClick = [this](TObject* sender) { GrdPersonenDblClick(sender); };
    }
  }
  if (auto* feit = Grid("GrdFeit")) feit->SetScrollBarAlways(true);
  // The list of relatives may be long: its rows keep one line, and a line too long for it ends in
  // an ellipsis with the whole text as its tip.
  if (auto* kin = Grid("GrdVerwanten")) kin->SetWordWrap(false);
  // Has to follow the loop, since the events are attached to grids looked up by name in grids_.
  ConnectGridEvents();
}

// Both parent settings are switched off first, so that the grid's own hint setting at the end
// holds whatever the panel says. The selection colour equals the background, which leaves a
// selected row without a highlight. SetOptions replaces the whole set, so extra options such as
// column sizing must be added afterwards.
void PersoonRelativeGrids::InitGrid(TAdvStringGrid* grid) {
  grid->SetParentFont(false);
  grid->SetParentShowHint(false);
  grid->SetAlign(alClient);
  grid->SetBorderStyle(bsNone);
  grid->SetColor(clBtnFace);
  grid->SetSelectionColor(clBtnFace);
  grid->SetDefaultRowHeight(16);
  grid->SetEnableHTML(true);
  grid->AnchorHint = false;
  grid->SetURLColor(kLinkColour);
  grid->SetURLShow(false);
  grid->SetWordWrap(true);
  grid->SetVAlignment(vtaCenter);
  grid->SetFixedRows(0);
  grid->SetFixedCols(0);
  grid->SetGridLineWidth(0);
  grid->SetGridImages(controls_.gridImages);
  grid->RightClickSelect = true;
  grid->WheelScroll = true;
  grid->DisjunctRowSelect = false;
  grid->SetOptions(goRowSelect | goThumbTracking);
  grid->SetRowCount(1);
  grid->SetScrollBars(ssVertical);
  grid->SetShowHint(ShowHints());
}

// Grids that were not made are skipped. The handlers capture this object, so it has to stay alive
// as long as the grids can raise events.
void PersoonRelativeGrids::ConnectGridEvents() {
  auto grid = [this](const char* name) { return Grid(name); };
  if (auto* g = grid("GrdPartner")) {
    g->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GrdPartnerSelectCell(s, c, r, can); };
    g->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { GrdPartnerMouseDown(s, b, sh, x, y); };
    g->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { GrdPartnerKeyDown(s, k, sh); };
    g->OnRightClickCell = [this](TObject* s, int r, int c) { GrdPartnerRightClickCell(s, r, c); };
  }
  if (auto* g = grid("GrdKind")) {
    g->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GrdKindSelectCell(s, c, r, can); };
    g->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { GrdKindKeyDown(s, k, sh); };
    g->OnRightClickCell = [this](TObject* s, int r, int c) { GrdKindRightClickCell(s, r, c); };
  }
  if (auto* g = grid("GrdOuder"))
    g->OnRightClickCell = [this](TObject* s, int r, int c) { GrdOuderRightClickCell(s, r, c); };
  if (auto* g = grid("GrdGroep"))
    g->OnSelectionChanged = [this](TObject* s, int l, int t, int r, int b) {
      groups_.GrdGroepSelectionChanged(s, l, t, r, b);
    };
  if (auto* g = grid("GrdGroepPersonen"))
    g->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { groups_.GrdGroepPersonenKeyUp(s, k, sh); };
  if (auto* g = grid("GrdLevensloop")) g->OnDblClick = [this](TObject* s) { GrdLevensloopDblClick(s); };
}

// Without a person the grids keep their old content. Entries without a fill tag are left alone
// here; for the others the tag's code tells VulGrid which data to write.
void PersoonRelativeGrids::FillGrids() {
  if (!persoon) return;
  for (const RelativeGrids::Grid& row : RelativeGrids::Grids()) {
    if (!row.fillTag) continue;
    auto* grid = Grid(row.name);
    if (!grid) continue;
    const int32_t code = LookupTagCode(UnicodeString(row.fillTag));
    grid->BeginUpdate();
    persoon->VulGrid(static_cast<uint32_t>(code), *grid);
    grid->EndUpdate();
  }
}

int PersoonRelativeGrids::GridRow(const char* name) const {
  return DataRow(Grid(name));
}

// The number is cast straight to UnlinkKind, so that enum must keep the order parent, partner,
// child used by the right-click handlers. Without a tree the caption is built with an empty name.
UnicodeString PersoonRelativeGrids::GetOntkoppelCaption(int kind, const PERSOON_REC& person) const {
  const UnicodeString name = tree_ ? tree_->Personen().GetPersoonNaam(person, false) : UnicodeString();
  return RelativeGrids::UnlinkCaption(static_cast<RelativeGrids::UnlinkKind>(kind), person.Sex, name);
}

// One handler serves all relatives grids; the sender tells which one was clicked. A row with
// number 0 does nothing.
void PersoonRelativeGrids::GrdPersonenDblClick(TObject* sender) {
  auto* grid = dynamic_cast<TAdvStringGrid*>(sender);
  if (!grid) return;
  const uint32_t number = RowPerson(*grid, grid->Row());
  if (number != 0) host_.GotoPersoon(number, true);
}

void PersoonRelativeGrids::GrdPartnerSelectCell(TObject*, int, int row, bool&) {
  if (!persoon || !tree_) return;
  // The relation must be switched first: the witnesses, the heading and the fields filled below
  // are all read from the person's current relation.
  persoon->SetCurrentRelatie(static_cast<uint32_t>(LookupTagCode(u"_RELA")), 0, row);
  if (auto* witnesses = Grid("GrdHuwGetuigen"))
    persoon->VulGrid(static_cast<uint32_t>(LookupTagCode(u"_MARW")), *witnesses);
  if (TAdvPanel* panel = controls_.partnerHead)
    panel->Caption().SetText(HtmlEscape(persoon->GetRelatieKopTekst()));  // the caption is markup
  persoon->Load(false);
  {
    // The scope spans both fill calls and ends with this block, before the unlink menu is dealt
    // with.
    ControlsBijwerkenScope filling;
    host_.FillFields();
    relationTab_.FillTabRelatie();
  }
  auto* grid = Grid("GrdPartner");
  const PERSOON_REC partner = tree_->Personen().GetPersoonRec(grid ? RowPerson(*grid, row) : 0);
  if (TMenuItem* item = controls_.partnerUnlink) item->SetCaption(GetOntkoppelCaption(1, partner));
  // RelativeRightClick may have taken the menu away after a click outside the cells or on a row
  // without a person; selecting a row puts it back.
  if (grid) grid->SetPopupMenu(controls_.partnerMenu);
}

void PersoonRelativeGrids::GrdKindSelectCell(TObject*, int, int row, bool&) {
  if (!persoon || !tree_) return;
  persoon->SetCurrentRelatie(static_cast<uint32_t>(LookupTagCode(u"_CHIL")), 0, row);
  // The partner grid follows the relation the selected child belongs to. A negative index means
  // there is no such relation, and the partner row then stays where it was.
  if (persoon->CurrentRelatieIndex >= 0)
    if (auto* partners = Grid("GrdPartner")) partners->SetRow(persoon->CurrentRelatieIndex);
  auto* grid = Grid("GrdKind");
  const PERSOON_REC child = tree_->Personen().GetPersoonRec(grid ? RowPerson(*grid, row) : 0);
  if (TMenuItem* item = controls_.childUnlink) item->SetCaption(GetOntkoppelCaption(2, child));
  if (grid) grid->SetPopupMenu(controls_.childMenu);
}

// Works only with the automatic-tab setting. A partner row with a relation opens page 2; one
// without a relation leaves page 2 for page 0, but any other open page, say page 1, stays.
void PersoonRelativeGrids::GrdPartnerMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  TPageControl* pages = controls_.pages;
  if (!nsOrvelinSettings::PreferencesScreenMain.AutomaticTab || !persoon || !pages) return;
  if (persoon->GetCurrentRelatie().RelationType != kNoRelation) {
    pages->SetActivePageIndex(kRelationPage);
  } else if (pages->ActivePageIndex() == kRelationPage) {
    pages->SetActivePageIndex(0);
  }
}

void PersoonRelativeGrids::RelativeRightClick(TObject* sender, int row, int col, int kind, TMenuItem* unlinkItem,
                                              TPopupMenu* popup) {
  if (ExclusiveAccess.load() || !tree_) return;
  auto* grid = dynamic_cast<TAdvStringGrid*>(sender);
  if (!grid) return;
  // A negative row or column is a click outside the cells, so no menu may open there.
  if (row < 0 || col < 0) {
    grid->SetPopupMenu(nullptr);
    return;
  }
  const uint32_t number = RowPerson(*grid, row);
  const PERSOON_REC person = tree_->Personen().GetPersoonRec(number);
  if (unlinkItem) unlinkItem->SetCaption(GetOntkoppelCaption(kind, person));
  // A row without a person has nothing to unlink and gets no menu.
  grid->SetPopupMenu(number != 0 ? popup : nullptr);
}

void PersoonRelativeGrids::GrdOuderRightClickCell(TObject* sender, int row, int col) {
  RelativeRightClick(sender, row, col, 0, controls_.parentUnlink, controls_.parentMenu);
}

void PersoonRelativeGrids::GrdPartnerRightClickCell(TObject* sender, int row, int col) {
  RelativeRightClick(sender, row, col, 1, controls_.partnerUnlink, controls_.partnerMenu);
}

void PersoonRelativeGrids::GrdKindRightClickCell(TObject* sender, int row, int col) {
  RelativeRightClick(sender, row, col, 2, controls_.childUnlink, controls_.childMenu);
}

void PersoonRelativeGrids::GrdPartnerKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  if (ExclusiveAccess.load() || !persoon || !shift.Contains(ssShift)) return;
  if (key != VK_UP && key != VK_DOWN) return;
  // Manual ordering has to be on before the move, so it is switched on first when the person has
  // no _RELASORT value yet.
  if (!persoon->GetFieldValueByTag(u"_RELASORT", false)) linkCommands_.MitPartnerHandmatigClick(nullptr);
  if (key == VK_UP)
    linkCommands_.MitPartnerNaarbovenClick(nullptr);
  else
    linkCommands_.MitPartnerNaaronderenClick(nullptr);
}

void PersoonRelativeGrids::GrdKindKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  if (ExclusiveAccess.load() || !persoon || !shift.Contains(ssShift) || persoon->Kinderen.IsEmpty()) return;
  if (key != VK_UP && key != VK_DOWN) return;
  if (!persoon->GetFieldValueByTag(u"_CHILSORT", false)) persoon->SetKindVolgordeHandmatig();
  const int row = GridRow("GrdKind");
  // The data row is the child's index: Shift+Up on the third child calls MoveKind(2, -1),
  // Shift+Down MoveKind(2, 1).
  if (row >= 0) persoon->MoveKind(static_cast<uint32_t>(row), key == VK_UP ? -1 : 1);
  if (auto* grid = Grid("GrdKind")) grid->Repaint();
  // Runs even when no row was selected, so a switch to manual order made above is committed as
  // well.
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonRelativeGrids::GrdLevensloopDblClick(TObject*) {
  if (!persoon || persoon->Levenslopen.empty()) return;
  auto* grid = Grid("GrdLevensloop");
  // The data row leaves out the header, so it indexes Levenslopen directly. The bounds test covers
  // a grid holding more rows than the person has lines.
  const int row = DataRow(grid);
  if (row < 0 || row >= static_cast<int>(persoon->Levenslopen.size())) return;
  const uint32_t number = persoon->Levenslopen[static_cast<size_t>(row)].GetPersoonNr();
  if (number != 0) host_.GotoPersoon(number, true);
}

int PersoonRelativeGrids::GetGrdPartnerRow() const { return CurrentRow("GrdPartner"); }
int PersoonRelativeGrids::GetGrdKindRow() const { return CurrentRow("GrdKind"); }
int PersoonRelativeGrids::GetGrdOuderRow() const { return CurrentRow("GrdOuder"); }
int PersoonRelativeGrids::GetGrdGetuigenRow() const { return CurrentRow("GrdGetuigen"); }
int PersoonRelativeGrids::GetGrdHuwGetuigenRow() const { return CurrentRow("GrdHuwGetuigen"); }
int PersoonRelativeGrids::GetGrdOvlGetuigenRow() const { return CurrentRow("GrdOvlGetuigen"); }
int PersoonRelativeGrids::GetGrdGroepRow() const { return CurrentRow("GrdGroep"); }
int PersoonRelativeGrids::GetGrdGroepPersonenRow() const { return CurrentRow("GrdGroepPersonen"); }

void PersoonRelativeGrids::SelectGridRow(const char* grid, int row) {
  auto* g = Grid(grid);
  if (!g || row < 0 || row >= g->RowCount()) return;
  // Callers count data rows from 0, the grid counts its fixed rows too: with one fixed row, data
  // row 0 is grid row 1.
  g->SetRow(row + g->FixedRows());
}

void PersoonRelativeGrids::SelectPartnerRow(int row) {
  SelectGridRow("GrdPartner", row);
  if (auto* partners = Grid("GrdPartner")) partners->Repaint();
}
