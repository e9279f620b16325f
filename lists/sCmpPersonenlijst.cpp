/*
 * Shows the persons of a tree's view in a grid: row 0 is the header and view index i stands in row
 * i + 1. The grid holds no texts; it asks for each cell while painting, and the answer comes
 * straight from the view. Column order, widths, sort keys and the sort lock live in the program
 * settings, so frames share them, and a registry of live frames lets one list make the others lay
 * out again or keep their place. After the view changes, the row count has to be set anew before a
 * row is chosen, which is the order Refresh follows. Opening or picking a person leaves the frame
 * through callbacks that the host may leave empty.
 */
#include "lists/sCmpPersonenlijst.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "lists/PersonListSearch.h"
#include "personeditor/AutoComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "ui/ProgramImages.h"
#include "ui/objStyle.h"
#include "ui/sFrmHint.h"

namespace {

constexpr int kHelpContext = 20000000;

// The registry does not own its frames: the constructor adds a frame and the destructor takes it
// out. As a static inside a function it is built at first use, so it does not depend on the
// start-up order of other globals.
std::vector<TcmpPersonenlijst*>& Frames() {
  static std::vector<TcmpPersonenlijst*> frames;
  return frames;
}

// Indexed by column kind, not by the place on screen; the order table translates one into the
// other. Kinds 6 and 9 have an empty caption.
const char16_t* const kHeaderCaptions[PersonKolom::Count] = {
    u"Tussenvoegsel", u"Achternaam", u"Voornaam", u"Roepnaam",  u"Geboren/gedoopt",
    u"Plaats geboren/gedoopt", u"", u"Overleden/begraven", u"Plaats overleden/begraven", u"",
    u"Uitzoeken", u"M/V", u"Code", u"Symbolen", u"Gewijzigd", u"Intern#", u"Relatie", u"Generatie", u"Match"};

// The tables hold pointers into the settings' own arrays, not copies. A change made through them
// is a change of the settings, and it reaches every frame at its next layout.
GridColumnTables PersonTables() {
  auto& settings = nsProgrammaSettings::PersonsList;
  return {PersonKolom::Count,
          settings.ColumnOrder.data(),
          settings.ColumnVWidth.data(),
          settings.ColumnWidth.data(),
          settings.ColumnSort.data(),
          nsProgrammaSettings::PersonsListUnsortableColumns.data()};
}

}  // namespace

// The order of the steps matters: the tool bar has to exist before BuildToolButtons and GiveImages
// use it, and both tool buttons before ApplyLockLook sets their hints.
TcmpPersonenlijst::TcmpPersonenlijst(TComponent* owner, Stamboom* tree, bool chooser)
    : TFrmGenericStringGrid(owner, chooser, tree, PersonTables(), [this](Stamboom* t) { OpenCurrentPerson(t); }),
      chooser_(chooser) {
  SetName("cmpPersonenlijst");
  HelpContext = kHelpContext;
  // The unsortable kinds are no setting of their own: the tables always carry them.
  auto& unsortable = nsProgrammaSettings::PersonsListUnsortableColumns;
  // A zero in the first place is taken to mean that the list was not filled in yet. The rest is
  // cleared too, so that exactly the two kinds below remain.
  if (unsortable[0] == 0) {
    unsortable.fill(0);
    unsortable[0] = PersonKolom::Symbolen;
    unsortable[1] = PersonKolom::Relatie;
  }
  ControlBar1 = MakeControl<TPanel>(this, PnlTop, "ControlBar1", 0, 0, 300, 33);
  ControlBar1->SetAlign(alTop);
  ControlBar1->SetBevelOuter(bvNone);
  ToolBar1 = MakeControl<TToolBar>(this, ControlBar1, "ToolBar1", 0, 0, 300, 29);
  ButLijst = MakeControl<TToolButton>(this, ToolBar1, "ButLijst", 0, 0, 25, 25);
  ButLijst->SetImageIndex(1);
  ButLock = MakeControl<TToolButton>(this, ToolBar1, "ButLock", 25, 0, 25, 25);
  ButLock->OnClick = [this](TObject* s) { ButLockClick(s); };
  BuildToolButtons();
  StatusBar = new THTMLStatusBar(this);
  StatusBar->SetName("StatusBar");
  StatusBar->SetParent(this);
  StatusBar->SetHeight(19);
  // Only the widths are used here. The texts come later, by panel index: 0 the number of persons,
  // 1 the group count of select all, 2 the selection, 3 the result of a search.
  for (const auto& [caption, width] : {std::pair{u"Personen", 150}, {u"Selectie", 150}, {u"", 150}, {u"Aantal", 300}}) {
    THTMLStatusPanel& panel = StatusBar->AddPanel();
    panel.SetStyle(psText);
    panel.SetWidth(width);
    (void)caption;
  }
  PopupMenu = new TPopupMenu(this);
  PopupMenu->SetName("PopupMenu");
  PopupMenu->OnPopup = [this](TObject* s) { PopupMenuPopup(s); };
  Grid->SetPopupMenu(PopupMenu);
  GiveImages();
  Grid->OnGetDisplText = [this](TObject* s, int col, int row, UnicodeString& v) { GridGetDisplText(s, col, row, v); };
  Grid->OnDblClick = [this](TObject* s) { GridDblClick(s); };
  Grid->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { GridKeyDown(s, key, shift); };
  Grid->OnKeyUp = [this](TObject* s, uint16_t& key, TShiftState shift) { GridKeyUp(s, key, shift); };
  Grid->OnAnchorClick = [this](TObject* s, int row, int col, const UnicodeString& a, bool& h) {
    GridAnchorClick(s, row, col, a, h);
  };
  Grid->OnSelectionChanged = [this](TObject* s, int l, int t, int r, int b) { GridSelectionChanged(s, l, t, r, b); };
  Grid->OnAnchorEnter = [this](TObject* s, int r, int c, const UnicodeString& a) { GridAnchorEnter(s, r, c, a); };
  Grid->OnAnchorExit = [this](TObject* s, int r, int c, const UnicodeString& a) { GridAnchorExit(s, r, c, a); };
  Grid->RightClickSelect = true;
  // The base frame scaled the controls it made; these are scaled here, once.
  ScaleControlBounds(ControlBar1, 10);
  ButLijst->SetEnabled(!chooser_);
  ApplyColumnWidths();
  ApplyLockLook();
  // Registered as the last step, so that a loop over the frames finds this one with its grid, bars
  // and buttons in place.
  Frames().push_back(this);
}

// The tool bar's images, and the grid's symbols: the marks as the person tab shows them, the sex,
// and a blank that keeps the symbols of a row in their places.
void TcmpPersonenlijst::GiveImages() {
  // The numbers are the image indexes that the buttons ask for: 1 for ButLijst, 2 and 3 for the
  // two states of ButLock, 10 to 12 for the buttons made in BuildToolButtons. Change them in both
  // places together.
  TImageList* toolImages = MakeThemedImages(this, "ImageList1", 16, {{1, "x-office-document", u"O"},
                                                                     {2, "object-unlocked", u"S"},
                                                                     {3, "object-locked", u"S"},
                                                                     {10, "document-save-as", u"S"},
                                                                     {11, "document-export", u"G"},
                                                                     {12, "view-filter", u"G"}});
  ToolBar1->SetImages(toolImages);
  imgIconen = MakeThemedImages(this, "imgIconen", 13, {{0, "emblem-important", u"?"},
                                                       {1, "text-x-generic", u"N"},
                                                       {2, "image-x-generic", u"M"},
                                                       {3, "x-office-document", u"F"},
                                                       {7, "emblem-readonly", u"P"},
                                                       {8, "emblem-checked", u"\u2713"}});
  // The drawn pictures take the places 4 to 6 that the themed set leaves free, in the same size of
  // 13.
  imgIconen->Put(4, SymbolPicture(13, clNone, clNone, UnicodeString()));
  imgIconen->Put(5, SymbolPicture(13, RGB(60, 110, 190), clWhite, u"M"));
  imgIconen->Put(6, SymbolPicture(13, RGB(200, 70, 110), clWhite, u"V"));
  Grid->SetGridImages(imgIconen);
}

// Without this, SyncPersonLists and SortRows of another frame would follow a pointer to a
// destroyed one.
TcmpPersonenlijst::~TcmpPersonenlijst() {
  auto& frames = Frames();
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

// This is the live list itself. Making or destroying a frame while looping over it invalidates the
// loop.
const std::vector<TcmpPersonenlijst*>& TcmpPersonenlijst::Registered() { return Frames(); }

// Without a tree the grid falls back to the header and one blank row. For a new tree the row count
// is not set here; Refresh does that.
void TcmpPersonenlijst::SetStamboom(Stamboom* tree) {
  TFrmGenericStringGrid::SetStamboom(tree);
  if (!tree) {
    Grid->SetRowCount(2);
    Grid->Repaint();
  }
}

// The test on row 1 comes before the cast, because row 0 would wrap to a huge unsigned index. With
// three persons in the view, rows 1 to 3 pass and row 4 fails; in an empty view row 1 fails as
// well, since 0 < 0 is false.
bool TcmpPersonenlijst::IsPersonRow(int row) const {
  const Stamboom* tree = GetStamboom();
  return tree && row >= 1 && static_cast<uint32_t>(row - 1) < tree->Personen().List().CountView();
}

// Null for the header, for the spare row of an empty view, for a row past the end and when there
// is no tree, so callers test the result instead of the row.
const PERSOON_REC* TcmpPersonenlijst::RowPerson(int row) const {
  return IsPersonRow(row) ? GetStamboom()->Personen().List().GetViewItem(static_cast<uint32_t>(row - 1)) : nullptr;
}

// The grid keeps at least one row under the header, even when the view is empty: 5 persons give 6
// rows, 0 persons give 2. IsPersonRow tells the spare row apart.
void TcmpPersonenlijst::SetRowCountFromView() {
  const Stamboom* tree = GetStamboom();
  const uint32_t count = tree ? tree->Personen().List().CountView() : 0;
  Grid->SetRowCount(count == 0 ? 2 : static_cast<int>(count) + 1);
}

void TcmpPersonenlijst::SetStatus(int panel, const UnicodeString& text) { StatusBar->Panels(panel).SetText(text); }

void TcmpPersonenlijst::ShowSelectionCount() {
  SetStatus(2, Tr(u"Selectie") + u": " + IntToStr(Grid->SelectedRowCount()));
}

// The lock is one setting for all person lists, but each frame has its own button, which is why
// Refresh calls this as well. The picture shows the present state, the hint says what a click will
// do.
void TcmpPersonenlijst::ApplyLockLook() {
  const bool locked = nsProgrammaSettings::PersonsList.LockSort;
  ButLock->SetImageIndex(locked ? 3 : 2);
  ButLock->SetHint(Tr(locked ? u"Sortering vrijgeven" : u"Sortering vastzetten"));
  ButLijst->SetHint(Tr(u"Overzicht..."));
}

// Brings the whole frame in line with the view and the settings. With a person given, that row
// becomes current and goes to the top; without one, the list starts at row 1 and the search fields
// are restored.
void TcmpPersonenlijst::Refresh(const PERSOON_REC* person) {
  Grid->BeginUpdate();
  const double scale = GetFontScale();
  // The panel is 30 units taller when the tool bar shows. At a font scale of 1.5 that makes 78
  // with the bar and 33 without it.
  PnlTop->SetHeight(static_cast<int>((ControlBar1->Visible() ? 52 : 22) * scale));
  ApplyColumnWidths();
  ApplyLockLook();
  ClearSelection();
  // The row count goes first, because the rows set below must exist in the grid.
  SetRowCountFromView();
  Grid->SetRow(1);
  Stamboom* tree = GetStamboom();
  if (tree && tree->Personen().List().CountView() > 0) {
    if (person) {
      const int row = tree->Personen().List().GetPositie(person) + 1;
      Grid->SetRow(row);
      Grid->SetTopRow(row);
    }
    RestoreSearchEdits();
  }
  // The old selection was cleared above, so exactly the current row ends up selected and the count
  // that follows is right.
  Grid->SelectRows(Grid->Row(), 1);
  ShowSelectionCount();
  UpdatePersonCount();
  ApplyColors();
  Grid->EndUpdate();
}

// Uses Count, not the CountView that sizes the grid, so this number can differ from the number of
// rows.
void TcmpPersonenlijst::UpdatePersonCount() {
  const Stamboom* tree = GetStamboom();
  SetStatus(0, Tr(u"Personen") + u": " + IntToStr(tree ? static_cast<int>(tree->Personen().List().Count()) : 0));
}

void TcmpPersonenlijst::ClearSelection() { Grid->ClearRowSelect(); }

void TcmpPersonenlijst::ShowPersoon(const PERSOON_REC* person) {
  Stamboom* tree = GetStamboom();
  if (!tree || !person || GetCurrentPersonNumber() == person->Number) return;
  objPersonenLijst& view = tree->Personen().List();
  // The filter is asked before the position, so that a person outside the view leaves the list as
  // it is.
  if (!view.IsInFilter(person->Number)) return;
  const int row = view.GetPositie(person) + 1;
  // The grid may not have been sized to the view yet; a row it does not have is left alone.
  if (row < Grid->FixedRows() || row >= Grid->RowCount()) return;
  Grid->SetRow(row);
  // Scrolls only when the row is out of sight. With top row 10 and 20 visible rows, rows 10 to 29
  // leave the scroll position alone and row 30 becomes the new top row.
  if (row < Grid->TopRow() || row >= Grid->TopRow() + Grid->VisibleRowCount()) Grid->SetTopRow(row);
  ClearSelection();
  Grid->SelectRows(row, 1);
  ShowSelectionCount();
}

// Returns 0 when the current row shows no person; callers use 0 as "nobody".
uint32_t TcmpPersonenlijst::GetCurrentPersonNumber() const {
  const PERSOON_REC* person = RowPerson(Grid->Row());
  return person ? person->Number : 0;
}

// Takes a place on screen and looks up its kind. A sort key gets its rank behind the caption, and
// bold tags if asked: Achternaam as first key, untranslated, becomes "<b>Achternaam (1)</b>". Only
// the caption is escaped, since the tags have to stay markup.
UnicodeString TcmpPersonenlijst::ColumnHeaderText(bool bold, int column) const {
  const GridColumnTables& tables = Tables();
  if (column < 0 || column >= tables.count) return UnicodeString();
  const int kind = tables.order[column];
  const int position = tables.SortKeyPosition(kind);
  UnicodeString text;
  if (position != 0 && bold) text += u"<b>";
  if (*kHeaderCaptions[kind] != 0) text += HtmlEscape(Tr(kHeaderCaptions[kind]));
  if (position != 0) text += u" (" + IntToStr(position) + u")";
  if (position != 0 && bold) text += u"</b>";
  return text;
}

// Besides giving the text, this sets the height of the row, because the number of lines in the
// relation cell is known only once that cell has been built.
void TcmpPersonenlijst::GridGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (row == 0) {
    value = ColumnHeaderText(true, col);
    return;
  }
  const PERSOON_REC* person = RowPerson(row);
  if (!person || col < 0 || col >= PersonKolom::Count) return;
  const GridColumnTables& tables = Tables();
  const int kind = tables.order[col];
  // Tells the cell text whether Tussenvoegsel has a visible column of its own.
  const PersonCellLayout layout{tables.visibleWidths[PersonKolom::Tussenvoegsel] != 0};
  int lines = 1;
  // A copy: painting must not hold a pointer into the list across tree queries.
  const PERSOON_REC copy = *person;
  value = cells_.Cell(*GetStamboom(), copy, kind, layout, lines);
  const bool relationShown = tables.visibleWidths[PersonKolom::Relatie] != 0;
  if (!relationShown) lines = 1;
  // While the relation column is shown, only its cell may set the height; the other cells do not
  // know the number of lines. When it is hidden, any cell puts the row back to the default height.
  if (kind != PersonKolom::Relatie && relationShown) return;
  const int height = lines > 1 ? RelationLineHeight() * lines : Grid->DefaultRowHeight();
  // The comparison avoids setting the same height again at every paint. Three lines of 20 give a
  // row of 60.
  if (Grid->RowHeights(row) != height) Grid->SetRowHeights(row, height);
}

// A line of the relations' cell: a row of the grid, or a line of its font where that is taller.
int TcmpPersonenlijst::RelationLineHeight() const {
  // Also used by PersonAt to turn a mouse position into a line, so painted lines and clicked lines
  // stay equal. With a default row of 18 and a text height of 21, a line is 23.
  return std::max(Grid->DefaultRowHeight(), TextHeight(Grid->Font(), u"Ag") + 2);
}

// Returns 0 when the row shows no person. Outside the relation column, or when no partners are
// listed, it is the person of the row.
uint32_t TcmpPersonenlijst::PersonAt(int col, int row, int y) {
  const PERSOON_REC* person = RowPerson(row);
  if (!person) return 0;
  if (col < 0 || col >= PersonKolom::Count || Tables().order[col] != PersonKolom::Relatie) return person->Number;
  const std::vector<uint32_t> partners = cells_.ListedPartners(*GetStamboom(), *person);
  if (partners.empty()) return person->Number;
  const TRect cell = Grid->CellRect(col, row);
  // With the cell's top at 10, a line height of 20 and y at 50, the line is 2, the third partner.
  // A point below the last line counts as the last partner. The inner max keeps the divisor above
  // zero.
  const int line = std::max(0, (y - cell.Top) / std::max(1, RelationLineHeight()));
  return line < static_cast<int>(partners.size()) ? partners[line] : partners.back();
}

// Keeps the person's number rather than the row, since a sort moves rows, and the distance to the
// top row. If no person is selected, the values saved earlier stay.
void TcmpPersonenlijst::SavePosition() {
  const PERSOON_REC* person = RowPerson(Grid->Selection().Top);
  if (!person) return;
  savedPerson_ = person->Number;
  savedOffset_ = Grid->Selection().Top - Grid->TopRow();
}

// Puts the saved person back at the same height in the window. Saved in row 12 with top row 10,
// the distance is 2; if the person now stands in row 40, the top row becomes 38.
void TcmpPersonenlijst::RestorePosition() {
  ClearSelection();
  Stamboom* tree = GetStamboom();
  const PERSOON_REC* person = tree ? tree->Personen().FindPersoonInLijst(savedPerson_) : nullptr;
  if (person) {
    const int row = tree->Personen().List().GetPositie(person) + 1;
    if (row >= 1 && row < Grid->RowCount()) {
      Grid->SetRow(row);
      Grid->SetTopRow(savedOffset_ == 0 ? row : row - savedOffset_);
    }
  }
  SyncPersonLists(this);
}

bool TcmpPersonenlijst::IsSortAllowed() { return !nsProgrammaSettings::PersonsList.LockSort; }

// The new order is already in the shared tables, so the other frames only have to lay themselves
// out again.
void TcmpPersonenlijst::ColumnOrderChanged() { SyncPersonLists(this); }

void TcmpPersonenlijst::NavigationKey(uint16_t key) {
  // The key moves the grid's current row as if it were pressed in the grid.
  Grid->SetRow(RowAfterKey(key));
  if (const uint32_t person = GetCurrentPersonNumber()) GotoPersoon(person);
}

// Does nothing while the current row shows no person, so the queue of matches waits then too. The
// hover card gets 0 for a row without a person.
void TcmpPersonenlijst::IdleProcess() {
  Stamboom* tree = GetStamboom();
  if (!tree || !IsPersonRow(Grid->Row())) return;
  tree->Matches().ProcessMatchWachtrij();
  const HoverInput in = ReadHoverInput(Grid, [this](int col, int row, TPoint local) {
    return IsPersonRow(row) ? PersonAt(col, row, local.y) : 0u;
  });
  ApplyHoverAction(hover_.Step(in), in, this, [this](TObject* s, bool& done) { IdleHandler(s, done); }, tree);
}

void TcmpPersonenlijst::SortRows() {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // Every list of the tree shows its one person list: the others keep their current person too,
  // instead of showing whoever comes to stand in its row.
  std::vector<TcmpPersonenlijst*> others;
  for (TcmpPersonenlijst* frame : Frames()) {
    if (frame == this || frame->GetStamboom() != tree || frame->GetCurrentPersonNumber() == 0) continue;
    // Has to happen before the sort, while the rows still belong to the old order.
    frame->SavePosition();
    others.push_back(frame);
  }
  tree->Personen().List().Sort(true);
  for (TcmpPersonenlijst* frame : others) {
    frame->RestorePosition();
    frame->Grid->Repaint();
  }
}

// Puts the typed texts into a search record and asks the view where that record belongs. The
// result is a view index counted from 0, not a grid row, and -1 without a tree. Refused digits
// give a message, but the search still runs with the key as built.
int TcmpPersonenlijst::FindSearchRow(const std::vector<SearchField>& fields) {
  Stamboom* tree = GetStamboom();
  if (!tree) return -1;
  std::vector<SearchText> texts;
  for (const SearchField& field : fields) texts.push_back({field.kind, field.edit->Text()});
  const SearchKey key = BuildSearchKey(*tree, texts);
  if (key.digitsRefused) ShowError(Tr(u"Alleen cijfers zijn toegestaan."));
  return tree->Personen().List().GetPositie(&key.record);
}

void TcmpPersonenlijst::SearchCompleted(int position, const std::vector<SearchField>& fields) {
  // Emptied first, so that the count of an earlier search does not stay when there is nothing to
  // count.
  SetStatus(3, UnicodeString());
  Stamboom* tree = GetStamboom();
  if (!tree || fields.empty()) return;
  // Only the first search field decides which values are counted as equal.
  SetStatus(3, CountEqualValues(*tree, position, fields.front().kind));
  if (position >= 0 && OnSearchMoved) OnSearchMoved();
}

void TcmpPersonenlijst::AttachAutoComplete(TEdit* field, int kind) {
  Stamboom* tree = GetStamboom();
  if (!tree || !field) return;
  // The value list of the column's kind, by the value-list tags of the completion.
  int tag = 0;
  // Both first-name kinds share one value list, and so do both places. A kind that is not named
  // here leaves the field without completion.
  switch (kind) {
    case PersonKolom::Tussenvoegsel: tag = 2; break;
    case PersonKolom::Achternaam: tag = 1; break;
    case PersonKolom::Voornaam:
    case PersonKolom::Roepnaam: tag = 3; break;
    case PersonKolom::PlaatsGeboren:
    case PersonKolom::PlaatsOverleden: tag = 4; break;
    case PersonKolom::Code: tag = 10; break;
    default: return;
  }
  if (const auto pool = AutoComplete::ValueList(tag)) AutoComplete::CompleteControl(*tree, *pool, *field);
}

bool TcmpPersonenlijst::HasToolbar() { return ControlBar1 && ControlBar1->Visible(); }

// Pass the frame that has already laid itself out, or null to reach every frame. Updates are held
// back per grid, so the layout and the colours appear in one go.
void TcmpPersonenlijst::SyncPersonLists(TcmpPersonenlijst* except) {
  for (TcmpPersonenlijst* frame : Frames()) {
    if (frame == except) continue;
    frame->Grid->BeginUpdate();
    frame->ApplyColumnWidths();
    frame->LayoutSearchEdits(true);
    frame->ApplyColors();
    frame->Grid->EndUpdate();
  }
}

// The idle handler is installed after the host's callback, so a handler set during that callback
// does not replace this one.
void TcmpPersonenlijst::GotoPersoon(uint32_t person) {
  if (OnGotoPersoon) OnGotoPersoon(person);
  InstallIdleHandler();
}

// In chooser mode this is only a pick and no person is made current. Otherwise the person becomes
// current before the main window comes to the front.
void TcmpPersonenlijst::OpenCurrentPerson(Stamboom*) {
  if (chooser_) {
    if (OnPick) OnPick();
    return;
  }
  const uint32_t person = GetCurrentPersonNumber();
  if (person == 0) return;
  GotoPersoon(person);
  if (OnShowMain) OnShowMain();
}

void TcmpPersonenlijst::GridDblClick(TObject*) {
  if (!GetStamboom() || !IsPersonRow(Grid->Row())) return;
  const TPoint at = Grid->ScreenToClient(Screen->CursorPos());
  int col = -1;
  int row = -1;
  Grid->MouseToCell(at.x, at.y, col, row);
  // A double click on the header or on empty space also arrives here, while the current row is
  // still some person. Comparing the rows keeps that person from being opened.
  if (row != Grid->Row()) return;
  if (chooser_) {
    if (OnPick) OnPick();
    return;
  }
  // On a line of the relation cell this opens the partner on that line, not the person of the row.
  if (const uint32_t person = PersonAt(col, row, at.y)) {
    GotoPersoon(person);
    if (OnShowMain) OnShowMain();
  }
}

// The keys are off in chooser mode. Delete works only together with Shift; Esc resets the list.
void TcmpPersonenlijst::GridKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  if (!GetStamboom() || chooser_ || !IsPersonRow(Grid->Row())) return;
  if (key == VK_RETURN) OpenCurrentPerson(GetStamboom());
  if (key == VK_ESCAPE) MitFilterGeenClick(this);
  if (key == VK_DELETE && shift.Contains(ssShift)) DeleteSelectedPersons();
}

// Waits for the release of the key, when the grid has already moved its row. Holding an arrow key
// down therefore makes only the last person current, not each one passed.
void TcmpPersonenlijst::GridKeyUp(TObject*, uint16_t& key, TShiftState) {
  if (!GetStamboom() || chooser_ || !IsPersonRow(Grid->Row())) return;
  switch (key) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_RETURN:
      GotoPersoon(GetCurrentPersonNumber());
      break;
    default: break;
  }
}

void TcmpPersonenlijst::GridAnchorClick(TObject*, int, int, const UnicodeString& anchor, bool& autoHandle) {
  // The anchor is a person number; the tree opens only addresses on the configured result server.
  autoHandle = false;
  int number = 0;
  // An anchor that is no number, or is 0 or negative, is ignored.
  if (Stamboom* tree = GetStamboom(); tree && anchor.TryToInt(number) && number > 0) {
    tree->Matches().OpenOnlineZoekresultaat(static_cast<uint32_t>(number));
  }
}

void TcmpPersonenlijst::GridSelectionChanged(TObject*, int, int, int, int) { ShowSelectionCount(); }

void TcmpPersonenlijst::GridAnchorEnter(TObject*, int, int, const UnicodeString& anchor) {
  Stamboom* tree = GetStamboom();
  int number = 0;
  TForm* form = ParentForm();
  // Hints are shown only while the window is active, so that a list in the background does not put
  // one over another window.
  if (!tree || !FrmHint || !form || !form->Active() || !anchor.TryToInt(number) || number <= 0) return;
  if (!tree->Personen().FindPersoonInLijst(static_cast<uint32_t>(number))) return;
  const TPoint at = Screen->CursorPos();
  // The hint opens 15 pixels right of and below the pointer, so it does not appear right under it.
  FrmHint->ShowHintLines(
      at.x + 15, at.y + 15, [this](TObject* s, bool& done) { IdleHandler(s, done); },
      tree->Matches().GetOnlineZoekresultaatTekst(static_cast<uint32_t>(number), true));
}

void TcmpPersonenlijst::GridAnchorExit(TObject*, int, int, const UnicodeString&) {
  if (FrmHint && FrmHint->Visible()) FrmHint->Hide();
}
