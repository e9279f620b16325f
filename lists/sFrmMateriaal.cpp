/*
 * Shows the materials of a tree: a sorted, searchable grid on the left, and on the right the
 * chosen item's preview, publish box, description and linked persons. TcmpMateriaal gives the base
 * frame its sorting, searching and position keeping, and calls the window to refresh. The window
 * holds the chosen item as a copy in current_, which UpdateArchive reloads together with the
 * fields that show it. Edits go into a second copy that is handed to the tree, after which
 * current_ is brought up to date. Grid row r shows list item r - 1, so rows and positions hold
 * only until the next sort.
 */
#include "lists/sFrmMateriaal.h"

#include <algorithm>
#include <exception>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "lists/ListMenus.h"
#include "lists/MaterialList.h"
#include "lists/sFrmViewerFoto.h"
#include "personeditor/AutoComplete.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FileIcons.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"
#include "ui/ProgramImages.h"
#include "ui/objStyle.h"
#include "ui/FreeWindowGeometry.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

namespace {

// The kind under which FormShow registers this window.
constexpr int kMateriaalKind = 19;
// Tags of the two extra items in the column menu. The column items carry their kind in the same
// Tag, so no column kind may have either value.
constexpr int kLineTag = 8;
constexpr int kDefaultTag = 9;

using namespace MaterialList;

TPanel* MakePanel(TComponent* owner, TWinControl* parent, const char* name, TAlign align, int size) {
  auto* panel = MakeControl<TPanel>(owner, parent, name, 0, 0, size, size);
  panel->SetAlign(align);
  panel->SetBevelOuter(bvNone);
  return panel;
}

TSplitter* MakeSplitter(TComponent* owner, TWinControl* parent, const char* name, TAlign align, int minSize) {
  auto* splitter = MakeControl<TSplitter>(owner, parent, name, 0, 0, 4, 4);
  splitter->SetAlign(align);
  splitter->MinSize = minSize;
  return splitter;
}

void SortMaterial(Stamboom& tree) { tree.Materiaal().SortList(); }

// The list position of a material by lower bound in the sorted list; -1 when the list is empty.
int PositionOf(const Stamboom& tree, uint32_t material) {
  // The comparison needs the whole record, so a number that is not in the list ends here. The
  // position is right only while the list is sorted by the same MateriaalVolgorde.
  const ARCHIVE* item = tree.Materiaal().List().Get(material);
  if (!item) return -1;
  return tree.Materiaal().List().pos(item, MateriaalVolgorde(&tree));
}

}  // namespace

// ---- The grid frame -------------------------------------------------------------------------------

TcmpMateriaal::TcmpMateriaal(TFrmMateriaal* window, Stamboom* tree)
    : TFrmGenericStringGrid(window, false, tree, MaterialList::Tables(), nullptr), window_(window) {
  // The base gets false for chooser, which keeps range selection for the overview of selected
  // rows, and no Enter callback, so Enter in a search field starts nothing.
  SetName("cmpMateriaal");
  ToolBar1 = MakeControl<TToolBar>(this, PnlTop, "ToolBar1", 0, 0, 300, 33);
  ButLijst = MakeControl<TToolButton>(this, ToolBar1, "ButLijst", 0, 0, 25, 25);
  ButLijst->SetImageIndex(1);
  ButLock = MakeControl<TToolButton>(this, ToolBar1, "ButLock", 25, 0, 25, 25);
  // The overview and the sort lock's two looks, numbered as in the person list.
  ToolBar1->SetImages(MakeThemedImages(this, "ImageList1", 16,
                                       {{1, "x-office-document", u"O"},
                                        {2, "object-unlocked", u"S"},
                                        {3, "object-locked", u"S"}}));
  // The base constructor scaled its own controls before the toolbar existed, so the toolbar is
  // scaled separately, from the same 10.
  ScaleControlBounds(ToolBar1, 10);
  Grid->RightClickSelect = true;
  ApplyColumnWidths();
}

uint32_t TcmpMateriaal::MaterialOfRow(int row) const {
  const Stamboom* tree = GetStamboom();
  // Returns 0 for the header, for the blank row of an empty list and for rows past the end. With
  // three items, rows 1 to 3 are valid. The test for row < 1 has to come before the cast, which
  // would turn a negative number into a large one.
  if (!tree || row < 1 || static_cast<uint32_t>(row - 1) >= tree->Materiaal().List().Count()) return 0;
  return tree->Materiaal().List()[static_cast<uint32_t>(row - 1)]->Number;
}

void TcmpMateriaal::SelectMaterial(uint32_t material) {
  const Stamboom* tree = GetStamboom();
  if (!tree) return;
  const int position = PositionOf(*tree, material);
  // The list can hold more items than the grid has rows until Refresh has set the row count.
  if (position < 0 || position + 1 >= Grid->RowCount()) return;
  // Moving the row here must not show the material a second time.
  Grid->SetSelectCellSuspended(true);
  Grid->SetRow(position + 1);
  Grid->SetSelectCellSuspended(false);
  Grid->SelectRows(position + 1, 1);
  // Four rows stay visible above the chosen one where possible: row 11 puts row 7 on top, while
  // row 3 gives -1 and is raised to 1.
  Grid->SetTopRow(std::max(1, position + 1 - 4));
}

void TcmpMateriaal::SavePosition() {
  // The material's number is kept instead of its row, because the sort that follows moves it.
  savedMaterial_ = MaterialOfRow(Grid->Selection().Top);
  window_->StatusBar->Panels(3).SetText(UnicodeString());
}

void TcmpMateriaal::RestorePosition() {
  // If the saved number is 0 or no longer in the list, SelectMaterial leaves the row alone and
  // Refresh decides what is shown.
  SelectMaterial(savedMaterial_);
  window_->Refresh();
}

// Read from the settings at each header click, so a press on the lock button counts at once.
bool TcmpMateriaal::IsSortAllowed() { return !nsProgrammaSettings::MaterialList.SortLock; }

void TcmpMateriaal::ColumnOrderChanged() { window_->Refresh(); }

void TcmpMateriaal::NavigationKey(uint16_t key) {
  // The select-cell event is not suspended here, unlike in SelectMaterial, so the right side
  // follows the row reached by the key.
  Grid->SetRow(RowAfterKey(key));
}

void TcmpMateriaal::IdleProcess() { window_->IdleHover(); }

void TcmpMateriaal::SortRows() {
  if (Stamboom* tree = GetStamboom()) SortMaterial(*tree);
}

void TcmpMateriaal::SearchCompleted(int, const std::vector<SearchField>&) {
  window_->StatusBar->Panels(3).SetText(UnicodeString());
}

int TcmpMateriaal::FindSearchRow(const std::vector<SearchField>& fields) {
  Stamboom* tree = GetStamboom();
  if (!tree) return -1;
  std::vector<SearchText> texts;
  // The texts go along in field order, each with its column kind, so that ZoekPositie can match
  // them to the sort keys.
  for (const SearchField& field : fields) texts.push_back({field.kind, field.edit->Text()});
  const SearchPosition found = ZoekPositie(*tree, texts);
  // The message does not end the search: the position found goes back to the base frame, which
  // ignores a negative one.
  if (found.digitsRefused) ShowError(Tr(u"Alleen cijfers zijn toegestaan."));
  return found.position;
}

void TcmpMateriaal::AttachAutoComplete(TEdit* field, int kind) {
  Stamboom* tree = GetStamboom();
  // Completion draws on the stored material descriptions, so it is offered in that column's field
  // alone.
  if (!tree || !field || kind != Kolom::Omschrijving) return;
  AutoComplete::CompleteControl(*tree, orvfMateriaalTekst, *field);
}

// ---- The window -----------------------------------------------------------------------------------

TFrmMateriaal::TFrmMateriaal(TComponent* owner, Stamboom* tree) : OrvelinForm(owner), TreeWindowLink(tree) {
  SetName("FrmMateriaal");
  SetCaption(u"Materiaal");
  SetClientWidth(800);
  SetClientHeight(600);
  // The form sees keys before the focused control does, which FormKeyDown needs while the focus is
  // in a grid, field or memo.
  KeyPreview = true;
  BuildControls();
}

// FormHide unregisters too; this covers a window destroyed without being hidden, so that no
// registration keeps a pointer to it.
TFrmMateriaal::~TFrmMateriaal() { WindowRegistration::Unregister(this); }

void TFrmMateriaal::BuildControls() {
  PnlLeft = MakePanel(this, this, "PnlLeft", alLeft, 300);
  StatusBar = new THTMLStatusBar(this);
  StatusBar->SetName("StatusBar");
  StatusBar->SetParent(PnlLeft);
  StatusBar->SetHeight(19);
  // Refresh writes the file count into panel 0. Panel 3 is the one the grid frame clears when a
  // position is saved or a search ends.
  for (int width : {150, 150, 150, 300}) {
    THTMLStatusPanel& panel = StatusBar->AddPanel();
    panel.SetStyle(psText);
    panel.SetWidth(width);
  }
  cmpMateriaal = new TcmpMateriaal(this, GetStamboom());
  cmpMateriaal->SetParent(PnlLeft);
  cmpMateriaal->SetAlign(alClient);
  // The window's own name for the grid that the frame made and owns. The handlers below are set
  // here because they need the window's fields.
  GridMateriaal = cmpMateriaal->Grid;
  GridMateriaal->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) {
    GridMateriaalGetDisplText(s, c, r, v);
  };
  GridMateriaal->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GridMateriaalSelectCell(s, c, r, can); };
  GridMateriaalPopupMenu = new TPopupMenu(this);
  GridMateriaalPopupMenu->SetName("GridMateriaalPopupMenu");
  GridMateriaalPopupMenu->OnPopup = [this](TObject* s) { GridMateriaalPopupMenuPopup(s); };
  GridMateriaal->SetPopupMenu(GridMateriaalPopupMenu);
  cmpMateriaal->ButLijst->OnClick = [this](TObject* s) { ButLijstClick(s); };
  cmpMateriaal->ButLock->OnClick = [this](TObject* s) { ButLockClick(s); };
  SplitLinksRechts = MakeSplitter(this, this, "SplitLinksRechts", alLeft, 30);
  PnlRight = MakePanel(this, this, "PnlRight", alClient, 400);
  BuildRightSide();
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); };
}

void TFrmMateriaal::BuildRightSide() {
  auto* top = MakePanel(this, PnlRight, "PnlRightTop", alTop, 290);
  PnlRightTopTop = MakePanel(this, top, "PnlRightTopTop", alTop, 203);
  LblFotonaam = MakeControl<TLabel>(this, PnlRightTopTop, "LblFotonaam", 3, 3, 240, 15);
  LblFotonaam->SetAlign(alTop);
  _MATPRIV = MakeControl<TCheckBox>(this, PnlRightTopTop, "_MATPRIV", 3, 180, 120, 20);
  _MATPRIV->SetAlign(alBottom);
  _MATPRIV->SetCaption(u"Publiceren");
  _MATPRIV->OnClick = [this](TObject* s) { _MATPRIVClick(s); };
  Foto = MakeControl<TImage>(this, PnlRightTopTop, "Foto", 3, 18, 240, 160);
  Foto->SetAlign(alClient);
  Foto->SetCenter(true);
  Foto->SetProportional(true);
  Foto->OnClick = [this](TObject* s) { FotoClick(s); };
  Foto->OnDblClick = [this](TObject* s) { FotoDblClick(s); };
  SplitRechtsBoven_BovenOnder = MakeSplitter(this, top, "SplitRechtsBoven_BovenOnder", alTop, 100);
  PnlRightTopBottom = MakePanel(this, top, "PnlRightTopBottom", alClient, 80);
  Omschrijving = MakeControl<TMemo>(this, PnlRightTopBottom, "Omschrijving", 3, 3, 240, 70);
  Omschrijving->SetAlign(alClient);
  Omschrijving->SetColor(static_cast<TColor>(0x00E6FFFF));
  // Leaving the memo is what stores the text; typing alone writes nothing.
  Omschrijving->OnExit = [this](TObject* s) { OmschrijvingExit(s); };
  OmschrijvingMenu = new TPopupMenu(this);
  OmschrijvingMenu->SetName("OmschrijvingMenu");
  OmschrijvingMenu->OnPopup = [this](TObject* s) { OmschrijvingMenuPopup(s); };
  Omschrijving->SetPopupMenu(OmschrijvingMenu);
  SplitRechts_BovenOnder = MakeSplitter(this, PnlRight, "SplitRechts_BovenOnder", alTop, 100);
  PnlRightBottom = MakePanel(this, PnlRight, "PnlRightBottom", alClient, 200);
  GridPersonen = MakeControl<TAdvStringGrid>(this, PnlRightBottom, "GridPersonen", 0, 0, 300, 200);
  GridPersonen->SetAlign(alClient);
  GridPersonen->SetColCount(2);
  // One header and one data row at least: RefreshPersonen keeps to this minimum when nobody is
  // linked.
  GridPersonen->SetRowCount(2);
  GridPersonen->SetFixedCols(0);
  GridPersonen->SetFixedRows(1);
  GridPersonen->SetFixedRowHeight(22);
  GridPersonen->SetDefaultRowHeight(18);
  GridPersonen->SetOptions(goFixedHorzLine | goHorzLine | goRowSelect);
  // Column 0 has room for the check mark of the link, column 1 for the person.
  GridPersonen->SetColWidths(0, 20);
  GridPersonen->SetColWidths(1, 280);
  GridPersonen->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) {
    GridPersonenGetDisplText(s, c, r, v);
  };
  GridPersonen->OnDblClick = [this](TObject* s) { GridPersonenDblClick(s); };
}

void TFrmMateriaal::SetStamboom(Stamboom* tree) {
  // The window and the frame each hold the tree pointer. Both must be set before Refresh, which
  // reads the list through the window and the current row's material through the frame.
  TreeWindowLink::SetStamboom(tree);
  cmpMateriaal->SetStamboom(tree);
  // On a change to another tree the number is kept, and Refresh drops it if the new list does not
  // have it.
  if (!tree) current_ = ARCHIVE();
  Refresh();
}

// The flag is read at the moment of each edit, because another part of the program can take
// exclusive access while this window is open.
bool TFrmMateriaal::WritesRefused() { return ExclusiveAccess.load(); }

void TFrmMateriaal::ApplyLockLook() {
  const bool locked = nsProgrammaSettings::MaterialList.SortLock;
  cmpMateriaal->ButLijst->SetHint(Tr(u"Overzicht..."));
  // The picture shows the present state, while the hint names what a click will do.
  cmpMateriaal->ButLock->SetImageIndex(locked ? 3 : 2);
  cmpMateriaal->ButLock->SetHint(Tr(locked ? u"Sortering vrijgeven" : u"Sortering vastzetten"));
}

void TFrmMateriaal::Refresh() {
  Stamboom* tree = GetStamboom();
  const uint32_t count = tree ? tree->Materiaal().List().Count() : 0;
  GridMateriaal->BeginUpdate();
  cmpMateriaal->ApplyColumnWidths();
  // An empty list still gets one blank data row: 0 items give 2 rows, 5 items give 6.
  GridMateriaal->SetRowCount(static_cast<int>(std::max<uint32_t>(count, 1)) + 1);
  const GridColumnTables tables = MaterialList::Tables();
  for (int col = 0; col < Kolom::Count; ++col) {
    // Alignment belongs to the kind but is set by display position, so it is redone here after
    // columns have moved.
    const int kind = tables.order[col];
    const bool centred = kind == Kolom::Publiek || kind == Kolom::Bestaand || kind == Kolom::Koppelingen;
    GridMateriaal->SetColAlignment(col, centred ? taCenter : taLeftJustify);
  }
  // The chosen item may have been removed since, or belong to the previous tree.
  if (tree && !tree->Materiaal().List().Get(current_.Number)) current_ = ARCHIVE();
  // Without a chosen item the current row's is shown, so that the fields belong to the row.
  if (current_.Number == 0 && tree)
    current_ = tree->Materiaal().List().get(cmpMateriaal->MaterialOfRow(GridMateriaal->Row()));
  // Also reloads current_ from the list, so changes made elsewhere become visible.
  ShowMateriaal(current_.Number);
  ApplyLockLook();
  StatusBar->Panels(0).SetText(Tr(u"Bestanden") + u": " + IntToStr(static_cast<int64_t>(count)));
  // The number, kinds and places of the fields may all have changed. Rebuilding empties them, so a
  // Refresh ends a search in progress.
  cmpMateriaal->LayoutSearchEdits(true);
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  GridMateriaal->SetColor(screen.ColorIncludeLists ? static_cast<TColor>(screen.ColorSecondary) : clBtnFace);
  cmpMateriaal->ApplyColors();
  GridMateriaal->EndUpdate();
}

void TFrmMateriaal::ShowMateriaal(uint32_t material) {
  UpdateArchive(material);
  // SelectMaterial moves the row without a select-cell event, so the linked persons have to be
  // loaded explicitly after it.
  cmpMateriaal->SelectMaterial(material);
  RefreshPersonen();
  GridMateriaal->Repaint();
}

UnicodeString TFrmMateriaal::ExistingCurrentFile() const {
  const Stamboom* tree = GetStamboom();
  if (!tree || current_.Number == 0) return UnicodeString();
  // An empty result covers all the reasons not to open something: no tree, no chosen item, no path
  // or no file on disk.
  const UnicodeString path = FullName(*tree, current_);
  return !path.IsEmpty() && FileSystem::FileExists(path) ? path : UnicodeString();
}

void TFrmMateriaal::UpdateArchive(uint32_t material) {
  Stamboom* tree = GetStamboom();
  current_ = tree ? tree->Materiaal().List().get(material) : ARCHIVE();
  Foto->Picture().Clear();
  LblFotonaam->SetCaption(tree ? StoredName(*tree, current_) : UnicodeString());
  if (current_.Number != 0) LoadPreview(FullName(*tree, current_));
  // descriptionShown_ is what OmschrijvingExit compares the memo with. It has to change together
  // with the memo, or text that nobody edited would count as an edit.
  descriptionShown_ = tree ? PoolText(tree, orvfMateriaalTekst, current_.Description) : UnicodeString();
  Omschrijving->SetText(descriptionShown_);
  // The box shows the state quietly: only a click of the user writes.
  auto click = std::move(_MATPRIV->OnClick);
  _MATPRIV->OnClick = nullptr;
  _MATPRIV->SetChecked(current_.IsPublish());
  // Has to follow SetChecked, which would otherwise replace the grey state of an item whose
  // publication is mixed.
  if (tree && current_.Number != 0 && PubliekState(*tree, current_) == kGemengd) _MATPRIV->SetState(cbGrayed);
  _MATPRIV->OnClick = std::move(click);
}

void TFrmMateriaal::LoadPreview(const UnicodeString& path) {
  // A stored name may lead out of the material folder, or into a hidden folder of a home folder
  // that is the material folder: nothing of such a file is read.
  const Stamboom* tree = GetStamboom();
  if (path.IsEmpty() || !tree || !StandardFolders::MayReadThrough(path, MaterialFolder(*tree))) return;
  try {
    if (FileSystem::FileExists(path) && IsImageFile(path)) {
      Foto->SetTransparent(false);
      Foto->Picture().LoadFromFile(path);
      return;
    }
    // Reached for a file that is not an image and also for one that is missing; both get an icon.
    Foto->SetTransparent(true);
    Foto->Picture() = FileIcon(path, true);
  } catch (const std::exception& error) {
    // The file exists but could not be loaded. The exception stops here, so that selecting a row
    // with a damaged image still fills in the rest of the right side.
    Foto->Picture().Clear();
    Diag::SendException(u"TFrmMateriaal::UpdateArchive", error);
    ShowInformation(Tr(u"Fout bij openen bestand") + u" " + path);
  }
}

void TFrmMateriaal::RefreshPersonen() {
  Stamboom* tree = GetStamboom();
  linked_ = tree ? PersonLinks(*tree, current_.Number) : std::vector<ARCHIVE_KOPPELING>();
  // Three links give 4 rows. Without links the blank data row stays, and the handlers that read
  // linked_ check their index against its size.
  GridPersonen->SetRowCount(linked_.empty() ? 2 : static_cast<int>(linked_.size()) + 1);
  GridPersonen->SetSelectionColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSelection));
  const uint32_t person = CurrentPersoon ? CurrentPersoon() : 0;
  // The person current elsewhere in the program is preselected if linked, otherwise the first row.
  // If that person has several links, the last one wins.
  int row = 1;
  for (size_t i = 0; i < linked_.size(); ++i)
    if (LinkedPerson(linked_[i]) == person && person != 0) row = static_cast<int>(i) + 1;
  GridPersonen->SetRow(row);
  GridPersonen->Repaint();
}

void TFrmMateriaal::GridMateriaalGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  Stamboom* tree = GetStamboom();
  if (!tree || col < 0 || col >= Kolom::Count) return;
  const GridColumnTables tables = MaterialList::Tables();
  const int kind = tables.order[col];
  if (row == 0) {
    // The grid draws cell text as HTML, so plain text is escaped before the tags are added.
    const UnicodeString header = HtmlEscape(Tr(HeaderText(kind)));
    // 0 means the column is no sort key. The second key reads as its header in bold followed by
    // (2).
    const int position = tables.SortKeyPosition(kind);
    value = position == 0 ? header : u"<b>" + header + u" (" + IntToStr(position) + u")</b>";
    return;
  }
  // The blank row of an empty list stops here and keeps the value it was given.
  if (row < 1 || static_cast<uint32_t>(row - 1) >= tree->Materiaal().List().Count()) return;
  const ARCHIVE item = *tree->Materiaal().List()[static_cast<uint32_t>(row - 1)];
  value = HtmlEscape(CellText(*tree, item, kind, false));
}

void TFrmMateriaal::GridMateriaalSelectCell(TObject*, int, int row, bool&) {
  // A description typed for the item being left belongs to that item.
  OmschrijvingExit(Omschrijving);
  const uint32_t material = cmpMateriaal->MaterialOfRow(row);
  if (material == 0) {
    LblFotonaam->SetCaption(u" ");
    Foto->Picture().Clear();
    return;
  }
  // This replaces current_ and the memo text, so the typed description had to be stored before it.
  // The grid is already moving to the row, so SelectMaterial is not needed.
  UpdateArchive(material);
  RefreshPersonen();
}

// ---- Menus and buttons ------------------------------------------------------------------------

void TFrmMateriaal::GridMateriaalPopupMenuPopup(TObject*) {
  // The popup event brings no position, so the cell is found from the mouse pointer.
  const TPoint at = GridMateriaal->ScreenToClient(Screen->CursorPos());
  int col = -1;
  int row = -1;
  GridMateriaal->MouseToCell(at.x, at.y, col, row);
  BuildPopupMenu(row);
}

void TFrmMateriaal::BuildPopupMenu(int row) {
  TMenuItem* root = GridMateriaalPopupMenu->Items();
  root->Clear();
  // Row 0 gets the column menu; a data row, or a spot outside the rows, gets the selection menu.
  if (row != 0) {
    AddMenuItem(root, Tr(u"Selecteer al het materiaal"), 0, [this](TObject* s) { SelectAllClick(s); })
        ->SetShortCut(ShortCut('A', ssCtrl));
    AddMenuItem(root, u"-", 0, nullptr);
    AddMenuItem(root, Tr(u"Overzicht van geselecteerd materiaal") + u"...", 0, [this](TObject* s) { ButLijstClick(s); });
    return;
  }
  const GridColumnTables tables = MaterialList::Tables();
  for (int column = 0; column < tables.count; ++column) {
    const int kind = tables.order[column];
    TMenuItem* item = AddMenuItem(root, Tr(HeaderText(kind)), kind, [this](TObject* s) { ColumnMenuItemClick(s); });
    // Width 0 is how the tables mark a hidden column.
    item->SetChecked(tables.visibleWidths[kind] != 0);
    // A column that is a sort key cannot be switched off from this menu; sorting by another column
    // frees it.
    item->SetEnabled(tables.SortKeyPosition(kind) == 0);
  }
  AddMenuItem(root, u"-", kLineTag, nullptr);
  AddMenuItem(root, Tr(u"Standaardinstelling"), kDefaultTag, [this](TObject* s) { ColumnMenuItemClick(s); });
}

void TFrmMateriaal::ColumnMenuItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  Stamboom* tree = GetStamboom();
  if (!item || item->Tag == kLineTag) return;
  if (item->Tag == kDefaultTag) {
    // Taken before the reset, because the sort below moves the items to other rows.
    const uint32_t remembered = cmpMateriaal->MaterialOfRow(GridMateriaal->Selection().Top);
    const bool locked = nsProgrammaSettings::MaterialList.SortLock;
    nsProgrammaSettings::ResetMaterialListColumns();
    // The lock is put back, so restoring the default columns never changes it.
    nsProgrammaSettings::MaterialList.SortLock = locked;
    if (tree) SortMaterial(*tree);
    // A number other than 0 implies a tree, since MaterialOfRow gives 0 without one. Refresh then
    // goes to this item.
    if (remembered != 0) current_ = tree->Materiaal().List().get(remembered);
  } else {
    item->SetChecked(!item->Checked());
    GridColumnTables tables = MaterialList::Tables();
    tables.ToggleColumn(item->Tag);
  }
  Refresh();
}

void TFrmMateriaal::SelectAllClick(TObject*) {
  const Stamboom* tree = GetStamboom();
  // For an empty list the blank data row must not become selected.
  if (tree && tree->Materiaal().List().Count() > 0)
    GridMateriaal->SelectRows(1, static_cast<int>(tree->Materiaal().List().Count()));
}

void TFrmMateriaal::ButLijstClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // The report asks about grid rows, which start at 1, not list positions. The toolbar button and
  // the popup menu both lead here.
  MateriaalRapport(*tree, MaterialList::Tables(), [this](int row) { return GridMateriaal->IsRowSelected(row); });
}

void TFrmMateriaal::ButLockClick(TObject*) {
  if (!GetStamboom()) return;
  nsProgrammaSettings::MaterialList.SortLock = !nsProgrammaSettings::MaterialList.SortLock;
  ApplyLockLook();
}

// ---- Linked persons ---------------------------------------------------------------------------

void TFrmMateriaal::GridPersonenGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  if (row == 0) {
    value = col == 1 ? u"<b>" + HtmlEscape(Tr(u"Gekoppelde personen")) + u"</b>" : UnicodeString();
    return;
  }
  if (row < 1 || static_cast<size_t>(row - 1) >= linked_.size()) return;
  const ARCHIVE_KOPPELING& link = linked_[static_cast<size_t>(row - 1)];
  // The record is fetched for each cell drawn, so a changed name or colour shows at the next
  // repaint.
  const PERSOON_REC person = tree->Personen().GetPersoonRec(LinkedPerson(link));
  const UnicodeString colour = tree->Teksten().GetPersoonKleurHtml(person);
  if (col == 0) {
    // The colour text opens a FONT tag, which has to be closed here and in the name column below.
    value = link.GetVlag() ? colour + u"\u2713</FONT>" : UnicodeString();
    return;
  }
  // The name is plain text and is escaped; the icons are HTML already and must not be.
  value = colour + HtmlEscape(tree->Teksten().GetPersoonTekst(person, true)) +
          tree->Teksten().GetPersoonIconenHtml(person.Number, true) + u"</FONT>";
}

void TFrmMateriaal::GridPersonenDblClick(TObject*) {
  const int row = GridPersonen->Row();
  // Without links the grid still has a row 1, which the size check turns away: 0 >= 0.
  if (!GetStamboom() || row < 1 || static_cast<size_t>(row - 1) >= linked_.size()) return;
  if (OnGotoPersoonMateriaal) OnGotoPersoonMateriaal(LinkedPerson(linked_[static_cast<size_t>(row - 1)]), current_.Number);
}

// ---- Description and publication ----------------------------------------------------------------

void TFrmMateriaal::OmschrijvingExit(TObject*) {
  // Runs when the memo loses the focus, before another row is shown and when the window is left or
  // hidden. Repeated calls do no harm, because after a store the text equals descriptionShown_.
  Stamboom* tree = GetStamboom();
  if (!tree || current_.Number == 0) return;
  const UnicodeString text = Omschrijving->Text();
  if (text == descriptionShown_) return;
  if (WritesRefused() || !tree->Teksten().HasPool(orvfMateriaalTekst)) {
    // Nothing may be written now: the stored description stays and is shown again.
    Omschrijving->SetText(descriptionShown_);
    return;
  }
  // The pool shares one text among equal descriptions: a new text gets its own id and the old one
  // stays for the other users (the unused-text cleanup takes it once nobody uses it).
  const uint32_t id = text.IsEmpty() ? 0 : tree->Teksten().StoreExactText(orvfMateriaalTekst, text);
  // The pool gave no id. The memo keeps the typed text and descriptionShown_ stays as it was, so
  // the next exit tries again.
  if (!text.IsEmpty() && id == 0) return;
  ARCHIVE changed = current_;
  changed.Description = id;
  // Any other result leaves current_ and descriptionShown_ unchanged, so the text still counts as
  // unsaved.
  if (tree->Materiaal().UpdateMateriaal(changed) == 2) {
    current_ = changed;
    descriptionShown_ = text;
    // A link has a description id of its own. With exactly one link it follows the item's; with
    // two or more, each link keeps what it has.
    if (linked_.size() == 1) {
      ARCHIVE_KOPPELING link = linked_.front();
      link.OmschrijvingId = id;
      // The copy in linked_ follows only after the tree has accepted the change.
      if (tree->Materiaal().ChangeLink(link)) linked_.front() = link;
    }
  }
  GridMateriaal->Repaint();
  if (OnCommitAndRefresh) OnCommitAndRefresh();
}

void TFrmMateriaal::OmschrijvingMenuPopup(TObject*) {
  TMenuItem* root = OmschrijvingMenu->Items();
  // The menu is built anew each time it opens, so that the enabled items match the selection, the
  // undo state and the clipboard of that moment.
  root->Clear();
  TMemo* memo = Omschrijving;
  const bool selected = memo->SelLength() > 0;
  AddMenuItem(root, Tr(u"Ongedaan maken"), 0, [memo](TObject*) { memo->Undo(); })->SetEnabled(memo->CanUndo());
  AddMenuItem(root, Tr(u"Knippen"), 0, [memo](TObject*) { memo->CutToClipboard(); })->SetEnabled(selected);
  AddMenuItem(root, Tr(u"Kopiëren"), 0, [memo](TObject*) { memo->CopyToClipboard(); })->SetEnabled(selected);
  AddMenuItem(root, Tr(u"Verwijderen"), 0, [memo](TObject*) { memo->ClearSelection(); })->SetEnabled(selected);
  AddMenuItem(root, Tr(u"Plakken"), 0, [memo](TObject*) { memo->PasteFromClipboard(); })
      ->SetEnabled(!Clipboard().AsText().IsEmpty());
  AddMenuItem(root, Tr(u"Alles selecteren"), 0, [memo](TObject*) { memo->SelectAll(); })
      ->SetEnabled(!memo->Text().IsEmpty());
}

void TFrmMateriaal::_MATPRIVClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || current_.Number == 0) return;
  if (WritesRefused()) {
    // The click has already changed the box, so the stored state is loaded back into it.
    UpdateArchive(current_.Number);
    return;
  }
  const bool publish = _MATPRIV->Checked();
  ARCHIVE changed = current_;
  changed.SetPublish(publish);
  tree->Materiaal().UpdateMateriaal(changed);
  // The loop works on copies, and ChangeLink writes each one back. Links that already agree are
  // skipped: when publishing with flags on, off and off, two are written. Afterwards all links of
  // the item carry the same wish.
  for (ARCHIVE_KOPPELING link : PersonLinks(*tree, current_.Number)) {
    if (link.GetVlag() == publish) continue;
    link.SetVlag(publish);
    tree->Materiaal().ChangeLink(link);
  }
  // Read back from the list, so the window shows what was really stored.
  current_ = tree->Materiaal().List().get(current_.Number);
  Refresh();
  if (OnSetMateriaalPubliek) OnSetMateriaalPubliek(publish);
}

// ---- The preview --------------------------------------------------------------------------------

void TFrmMateriaal::OpenWithDesktop(const UnicodeString& path) {
  // The name comes from the tree's data: only a plain document inside the material folder opens.
  if (!Shell::OpenDocument(path, MaterialDocumentFolders(*GetStamboom())))
    ShowError(Tr(u"Dit bestand wordt niet geopend: ") + path);
}

void TFrmMateriaal::FotoClick(TObject*) {
  // A plain click does nothing. Shift shows the path and wins when Ctrl is held as well; Ctrl
  // opens the file.
  const TShiftState held = KeyState::Modifiers();
  Stamboom* tree = GetStamboom();
  if (!tree || current_.Number == 0) return;
  const UnicodeString path = FullName(*tree, current_);
  if (path.IsEmpty()) return;
  if (held.Contains(ssShift)) {
    ShowInformation(path);
  } else if (held.Contains(ssCtrl)) {
    OpenWithDesktop(path);
  }
}

void TFrmMateriaal::FotoDblClick(TObject*) {
  const TShiftState held = KeyState::Modifiers();
  // The clicks within a double click have already reached FotoClick, which deals with the held
  // keys.
  if (held.Contains(ssShift) || held.Contains(ssCtrl)) return;
  const UnicodeString path = ExistingCurrentFile();
  // A path that is not empty implies a tree, so the uses of GetStamboom() further on need no test
  // of their own.
  if (path.IsEmpty()) return;
  // The built-in viewer is for photos; other kinds of media go to the desktop's program.
  if (current_.MediaKind != MediaSoort::Foto) {
    OpenWithDesktop(path);
    return;
  }
  // The viewer belongs to this window and is destroyed with it. A further double click opens
  // another one.
  auto* viewer = CreateForm<TFrmFotoViewer>(this, path, MaterialFolder(*GetStamboom()));
  viewer->SetCaption(path);
  viewer->Show();
}

// ---- Life cycle ---------------------------------------------------------------------------------

void TFrmMateriaal::FormShow(TObject*) {
  TranslateComponent(this);
  RestoreWindowGeometry(*this, nsProgrammaSettings::Material);
  const auto& layout = nsProgrammaSettings::Material;
  // A size of 0 means nothing was stored yet, and the size from BuildControls stays.
  if (layout.PanelLeftWidth > 0) PnlLeft->SetWidth(layout.PanelLeftWidth);
  // The parent is PnlRightTop, which has no field of its own in the window. StoreLayout reads its
  // height the same way.
  if (layout.PanelRT > 0) PnlRightTopTop->Parent()->SetHeight(layout.PanelRT);
  if (layout.PanelRTT > 0) PnlRightTopTop->SetHeight(layout.PanelRTT);
  WindowRegistration::Register(this, kMateriaalKind);
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // The host may name the material to start with. This comes before Refresh, which shows current_
  // and takes the grid's row only when none is chosen.
  if (CurrentPersoonMateriaal) current_ = tree->Materiaal().List().get(CurrentPersoonMateriaal());
  Refresh();
}

// Must save the same three sizes that FormShow restores.
void TFrmMateriaal::StoreLayout() {
  StoreWindowGeometry(*this, nsProgrammaSettings::Material);
  auto& layout = nsProgrammaSettings::Material;
  layout.PanelLeftWidth = PnlLeft->Width();
  layout.PanelRT = PnlRightTopTop->Parent()->Height();
  layout.PanelRTT = PnlRightTopTop->Height();
}

void TFrmMateriaal::FormActivate(TObject*) {
  WindowRegistration::SelectWindow(this);
  // Takes the application's idle slot for this window, which IdleHover depends on.
  cmpMateriaal->Activate();
}

void TFrmMateriaal::FormDeactivate(TObject*) {
  StoreLayout();
  // Going to another window need not take the focus out of the memo within this one, so its exit
  // event cannot be relied on to store the text.
  OmschrijvingExit(Omschrijving);
}

void TFrmMateriaal::FormHide(TObject*) {
  StoreLayout();
  // Hiding can also come without a deactivation, so the layout and the description are stored here
  // too.
  OmschrijvingExit(Omschrijving);
  WindowRegistration::Unregister(this);
}

void TFrmMateriaal::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

void TFrmMateriaal::IdleHover() {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // Idle time also works off the tree's queue of matches, even when the pointer is not over the
  // grid.
  tree->Matches().ProcessMatchWachtrij();
  // Turns a row of the persons grid into a person number; 0 means that there is nobody under the
  // pointer.
  const HoverInput in = ReadHoverInput(GridPersonen, [this](int, int row, TPoint) {
    return row >= 1 && static_cast<size_t>(row - 1) < linked_.size() ? LinkedPerson(linked_[static_cast<size_t>(row - 1)])
                                                                       : 0u;
  });
  // hover_ carries the state from one idle call to the next. The handler passed along is the
  // frame's own, which leads back to this method through IdleProcess.
  ApplyHoverAction(hover_.Step(in), in, this,
                   [this](TObject* s, bool& done) { cmpMateriaal->IdleHandler(s, done); }, tree);
}
