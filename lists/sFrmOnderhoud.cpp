// The value-list window: its controls, the chosen list, the searches in it, the users of a text
// and the result grid. The commands that change texts are in sFrmOnderhoudTeksten.cpp, the
// overviews in OnderhoudRapporten.cpp.
#include "lists/sFrmOnderhoud.h"

#include <algorithm>
#include <iterator>

#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "lists/HoverCard.h"
#include "lists/OnderhoudRapporten.h"
#include "lists/OnderhoudTekst.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/FreeWindowKeys.h"
#include "ui/ProgramImages.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

namespace {

// The kind number under which FormShow registers this window with WindowRegistration.
constexpr int kValueListKind = 5;

// One controller for the program, made at the first call. IdleHandler steps it bit by bit, so its
// state has to outlive a single idle call; a local object would start over each time.
HoverCardController& Hover() {
  static HoverCardController controller(true);
  return controller;
}

// An empty name leaves the item unnamed, as for the separator lines, which pass the caption "-"
// and no handler. The item is returned so that a caller can hang a shortcut on it or keep the
// pointer for SetEditingEnabled.
TMenuItem* AddItem(TMenuItem* parent, const char* name, const UnicodeString& caption, TNotifyEvent onClick) {
  auto* item = new TMenuItem(parent);
  if (name[0] != '\0') item->SetName(name);
  item->SetCaption(caption);
  item->OnClick = std::move(onClick);
  parent->Add(item);
  return item;
}

constexpr int kTextColumnWidth = 200;
constexpr int kButtonImageSize = 16;
constexpr int kPersonColumnWidth = 100;
// A cell's margins and a little air, beside its text's width.
constexpr int kCellPadding = 10;
// The room the users' list keeps when the texts' list takes room from it.
constexpr int kLeastResultWidth = 220;

// The keys that move the current row up or down. Both grids test them on key-up: the list to show
// the users of the text now current, the result grid to follow the person now current.
bool IsNavigationKey(uint16_t key) {
  return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME;
}

// Lays two columns out in the grid's client width: at least 75 pixels, and the room of its
// header, stay for the second one. The first column takes `wanted` (its stored or dragged
// width) where the room allows, so that it comes back after the grid was narrow for a while
// (as while the window is built and scaled).
// The width of the widest line of the list's texts in the grid's font.
int WidestText(const TAdvStringGrid& grid, const StamboomTeksten* texts, orvf pool) {
  // No list gives 0, so the stored or dragged column width alone decides. An empty list still
  // gives the padding, 10.
  if (!texts) return 0;
  int widest = 0;
  uint32_t id = 0;
  uint32_t link = 0;
  for (uint32_t position = 0; position < texts->Count(pool); ++position) {
    const UnicodeString text = texts->TextAt(pool, static_cast<int>(position), id, link);
    // Positions count from 1 and Pos gives 0 when no line break follows. For "ab", a break and
    // "cd" (length 5): start 1 finds the break at 3 and measures 2 characters; start 4 finds none,
    // so stop is 6 and again 2 characters are measured; start 7 ends the loop.
    for (int start = 1; start <= text.Length();) {
      const int end = text.Pos(u"\n", start);
      const int stop = end == 0 ? text.Length() + 1 : end;
      widest = std::max(widest, TextWidth(grid.Font(), text.SubString(start, stop - start)));
      start = stop + 1;
    }
  }
  return widest + kCellPadding;
}

// With a client width of 300 and a header needing 60, 75 stays reserved: a wanted 200 gives
// columns of 200 and 100, a wanted 400 gives 225 and 75. At a width of 50 the first column drops
// to 0 and the second gets 50. The wanted width is raised to 0 at least because std::clamp needs
// its upper bound not to lie below its lower one.
void LayOutColumns(TAdvStringGrid* grid, int wanted) {
  const int width = grid->ClientWidth();
  // A list without a second column gives its full width to the texts.
  if (grid->ColCount() < 2) {
    grid->SetColWidths(0, width);
    return;
  }
  const int least = std::max(75, grid->CellTextWidth(1, 0));
  grid->SetColWidths(0, std::clamp(width - least, 0, std::max(wanted, 0)));
  grid->SetColWidths(1, std::max(0, width - grid->ColWidths(0)));
}

}  // namespace

// Only builds the controls; no list is loaded until ChooseList or FormShow calls LaadBestand.
TFrmString::TFrmString(TComponent* owner, Stamboom* tree) : OrvelinForm(owner), TreeWindowLink(tree) {
  SetName("FrmString");
  SetCaption(u"Onderhoud");
  SetClientWidth(600);
  SetClientHeight(800);
  KeyPreview = true;
  BuildControls();
}

// The idle handler holds a pointer to this window, so it must be off the Application before the
// window goes. FormDeactivate does nothing when it was already taken off.
TFrmString::~TFrmString() {
  FormDeactivate(this);
  WindowRegistration::Unregister(this);
}

// The order matters: the tool bar's buttons take the actions made first, and the menus are
// attached to EdtZoek and GrdLijst, which BuildToolBar and BuildGrids make. The form's own events
// come last, when the controls their handlers use exist.
void TFrmString::BuildControls() {
  ActionList1 = new TActionList(this);
  ActionList1->SetName("ActionList1");
  actZoeken = new TAction(this);
  actZoeken->SetName("actZoeken");
  actZoeken->SetHint(u"Zoeken");
  actZoeken->SetActionList(ActionList1);
  actZoeken->OnExecute = [this](TObject* s) { actZoekenExecute(s); };
  actZoek = new TAction(this);
  actZoek->SetName("actZoek");
  actZoek->SetCaption(u"Zoek");
  actZoek->SetShortCut(ShortCut('F', ssCtrl));
  actZoek->SetActionList(ActionList1);
  actZoek->OnExecute = [this](TObject* s) { butZoekClick(s); };

  StatusBar1 = new THTMLStatusBar(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  StatusBar1->AddPanel().SetStyle(psText);
  StatusBar1->AddPanel().SetStyle(psText);
  BuildToolBar();
  BuildGrids();
  BuildMenus();
  // Stays hidden except while Index builds the table of users.
  pbStatus = Make<TProgressBar>(this, this, "pbStatus", 403, 0, 150, 16);
  pbStatus->SetVisible(false);

  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

void TFrmString::BuildToolBar() {
  PnlTop = Make<TPanel>(this, this, "PnlTop", 0, 0, 600, 58);
  PnlTop->SetAlign(alTop);
  PnlTop->SetBevelOuter(bvNone);
  ToolBar1 = Make<TToolBar>(this, PnlTop, "ToolBar1", 0, 0, 600, 29);
  // As wide as the window: the table's combo box and the case box stand after the buttons.
  ToolBar1->SetAlign(alTop);
  const auto button = [this](const char* name, int left, const char16_t* hint, TNotifyEvent click) {
    auto* b = Make<TToolButton>(this, ToolBar1, name, left, 0, 25, 25);
    b->SetHint(hint);
    b->OnClick = std::move(click);
    return b;
  };
  ToolButton1 = button("ToolButton1", 0, u"Totaaloverzicht...", [this](TObject* s) { ToolButton1Click(s); });
  ToolButton2 = button("ToolButton2", 25, u"Overzicht...", [this](TObject* s) { ToolButton2Click(s); });
  ButModify = button("ButModify", 50, u"Tekst wijzigen...", [this](TObject* s) { ButModifyClick(s); });
  butSort = button("butSort", 75, u"Tekst sorteren als...", [this](TObject* s) { butSortClick(s); });
  ButOnderhoud = button("ButOnderhoud", 100, u"Overbodige teksten verwijderen", [this](TObject* s) { ButOnderhoudClick(s); });
  // This button has no click handler of its own: the action brings its hint and its execution, and
  // enabling the action is how SetEditingEnabled and EdtZoekChange switch it.
  butZoeken = Make<TToolButton>(this, ToolBar1, "butZoeken", 125, 0, 25, 25);
  butZoeken->SetAction(actZoeken);
  cmbBestand = Make<TComboBox>(this, ToolBar1, "cmbBestand", 155, 2, 180, 21);
  cmbBestand->SetStyle(csDropDownList);
  cmbBestand->SetDropDownCount(24);
  // The items go in catalogue order, so an item's index is also its place in the catalogue;
  // LaadBestand and ChooseList rely on that.
  for (const ValueListInfo& info : ValueListCatalogue()) cmbBestand->Items().Add(info.Combo);
  cmbBestand->SetItemIndex(0);
  // Attached after the first item is chosen, so that choice cannot load a list while the grids do
  // not exist yet.
  cmbBestand->OnChange = [this](TObject* s) { cmbBestandChange(s); };
  chkCase = Make<TCheckBox>(this, ToolBar1, "chkCase", 345, 4, 140, 17);
  chkCase->SetCaption(u"Hoofdlettergevoelig");
  chkCase->OnClick = [this](TObject* s) { chkCaseClick(s); };

  EdtZoek = Make<TEdit>(this, PnlTop, "EdtZoek", 0, 33, 400, 21);
  EdtZoek->OnChange = [this](TObject* s) { EdtZoekChange(s); };
  butRapport = Make<TSpeedButton>(this, PnlTop, "butRapport", 405, 32, 23, 22);
  butRapport->SetHint(u"Overzicht...");
  butRapport->OnClick = [this](TObject* s) { butRapportClick(s); };
  butZoek = Make<TButton>(this, PnlTop, "butZoek", 433, 32, 75, 23);
  butZoek->SetAction(actZoek);
  GiveButtonsImages();
}

// The buttons show no caption: each gets the desktop's icon of what it does.
void TFrmString::GiveButtonsImages() {
  struct ButtonImage {
    TToolButton* button;
    const char* icon;
    const char16_t* symbol;
  };
  const ButtonImage images[] = {
      {ToolButton1, "x-office-spreadsheet", u"T"}, {ToolButton2, "x-office-document", u"O"},
      {ButModify, "document-edit", u"W"},          {butSort, "view-sort-ascending", u"S"},
      {ButOnderhoud, "edit-delete", u"X"},         {butZoeken, "edit-find", u"Z"},
  };
  ImageList1 = new TImageList(this);
  ImageList1->SetSize(kButtonImageSize, kButtonImageSize);
  // A button's image index is its place in the table above, and the image list is filled in the
  // same order.
  for (int i = 0; i < static_cast<int>(std::size(images)); ++i) {
    ImageList1->Put(i, ThemedIcon(images[i].icon, kButtonImageSize, images[i].symbol));
    images[i].button->SetImageIndex(i);
  }
  // The search action belongs to butZoeken, the last row of the table: six rows give index 5. A
  // new button must therefore go in before that row, or the action gets the wrong picture.
  actZoeken->SetImageIndex(static_cast<int>(std::size(images)) - 1);
  ToolBar1->SetImages(ImageList1);
  // A speed button draws its own glyph and takes nothing from the tool bar's image list.
  butRapport->Glyph() = ThemedIcon("x-office-document", kButtonImageSize, u"O");
}

// The combo box and the case box stand in the bar's row, centred on it; the row is as high as
// the taller of them and the buttons (the desktop's combo box may be taller than the layout's).
void TFrmString::PlaceToolBarControls() {
  // The height is set before the controls are centred, because their tops are computed from the
  // bar's height. In a bar of 29 a box of 17 gets top 6.
  ToolBar1->SetButtonHeight(std::max({ToolBar1->Height(), cmbBestand->Height(), chkCase->Height()}));
  for (TControl* control : {static_cast<TControl*>(cmbBestand), static_cast<TControl*>(chkCase)})
    control->SetTop((ToolBar1->Height() - control->Height()) / 2);
}

// The texts' list fills what the right-hand panel with the users leaves free, and the splitter
// between them divides the room. Widening pnlTree therefore narrows GrdLijst, which
// GiveListItsTextsRoom uses the other way round.
void TFrmString::BuildGrids() {
  PnlClient = Make<TPanel>(this, this, "PnlClient", 0, 58, 600, 720);
  PnlClient->SetAlign(alClient);
  PnlClient->SetBevelOuter(bvNone);
  PnlClient->OnResize = [this](TObject* s) { PnlClientResize(s); };
  pnlTree = Make<TPanel>(this, PnlClient, "pnlTree", 200, 0, 400, 720);
  pnlTree->SetAlign(alRight);
  pnlTree->SetBevelOuter(bvNone);
  pnlTreeList = Make<TPanel>(this, pnlTree, "pnlTreeList", 0, 0, 400, 720);
  pnlTreeList->SetAlign(alClient);
  pnlTreeList->SetBevelOuter(bvNone);
  Splitter1 = Make<TSplitter>(this, PnlClient, "Splitter1", 197, 0, 3, 720);
  Splitter1->SetAlign(alRight);
  // Moving the splitter changes both grids' widths, so columns, search field, buttons and status
  // panels are placed again.
  Splitter1->OnMoved = [this](TObject* s) { PnlClientResize(s); };
  const auto grid = [this](TWinControl* parent, const char* name) {
    auto* g = Make<TAdvStringGrid>(this, parent, name, 0, 0, 200, 720);
    g->SetAlign(alClient);
    g->SetFixedCols(0);
    g->SetOptions(goVertLine | goHorzLine | goRangeSelect | goRowSelect | goColSizing);
    g->SetDefaultRowHeight(18);
    // A dragged width is kept as the wanted width before the columns are laid out again.
    // LayOutColumns may grant less than that, but the wish stays and FormClose stores it.
    g->OnEndColumnSize = [this, g](TObject* s, int) {
      (g == GrdLijst ? wantedTextColumn_ : wantedPersonColumn_) = g->ColWidths(0);
      PnlClientResize(s);
    };
    return g;
  };
  GrdLijst = grid(PnlClient, "GrdLijst");
  GrdLijst->SetColCount(2);
  // Its rows are as tall as their texts take lines at the column's width: the lines wrap.
  GrdLijst->SetWordWrap(true);
  GrdLijst->SetRowCount(2);
  GrdLijst->SetFixedRows(1);
  // The wanted width is kept apart from the grid's actual width, which LayOutColumns overwrites at
  // every resize. FormShow replaces this default when a width was stored.
  wantedTextColumn_ = kTextColumnWidth;
  GrdLijst->SetColWidths(0, kTextColumnWidth);
  GrdLijst->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { GrdLijstGetDisplText(s, c, r, v); };
  GrdLijst->OnGridHint = [this](TObject* s, int r, int c, UnicodeString& h) { GrdLijstGridHint(s, r, c, h); };
  GrdLijst->OnDblClickCell = [this](TObject* s, int r, int c) { GrdLijstDblClickCell(s, r, c); };
  GrdLijst->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { GrdLijstKeyDown(s, k, sh); };
  // A text chosen in the list, by a click or the keys that move in it, shows its users at once:
  // the count beside the result grid is never that of another text.
  GrdLijst->OnClickCell = [this](TObject* s, int row, int) {
    // A click on the header row searches nothing.
    if (row >= FixedRows()) butZoekClick(s);
  };
  GrdLijst->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState) {
    // On key-up the grid has already moved its current row, so the search uses the new text and
    // not the one just left.
    if (IsNavigationKey(k)) butZoekClick(s);
  };
  grdResultaat = grid(pnlTreeList, "grdResultaat");
  grdResultaat->SetColCount(2);
  grdResultaat->SetRowCount(2);
  grdResultaat->SetFixedRows(1);
  wantedPersonColumn_ = kPersonColumnWidth;
  grdResultaat->SetColWidths(0, kPersonColumnWidth);
  // The grid holds no texts itself: permissie supplies them from result_ when a cell is drawn or
  // measured, so result_ must be filled before the grid is repainted.
  grdResultaat->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { permissie(s, c, r, v); };
  grdResultaat->OnDblClick = [this](TObject* s) { grdResultaatDblClick(s); };
  grdResultaat->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { grdResultaatKeyUp(s, k, sh); };
}

// EditMenu works on the search field, PopupMenu1 on the texts' list. The items of PopupMenu1 are
// kept in members because SetEditingEnabled switches them together with the matching buttons.
void TFrmString::BuildMenus() {
  EditMenu = new TPopupMenu(this);
  EditMenu->SetName("EditMenu");
  TMenuItem* edit = EditMenu->Items();
  AddItem(edit, "MitKnippen", u"Knippen", [this](TObject*) { EdtZoek->CutToClipboard(); })->SetShortCut(ShortCut('X', ssCtrl));
  AddItem(edit, "MitKopieren", u"Kopiëren", [this](TObject*) { EdtZoek->CopyToClipboard(); })->SetShortCut(ShortCut('C', ssCtrl));
  AddItem(edit, "MitPlakken", u"Plakken", [this](TObject*) { EdtZoek->PasteFromClipboard(); })->SetShortCut(ShortCut('V', ssCtrl));
  AddItem(edit, "MitVerwijderen", u"Verwijderen", [this](TObject*) { EdtZoek->ClearSelection(); });
  AddItem(edit, "", u"-", nullptr);
  AddItem(edit, "MitSelecteren", u"Alles selecteren", [this](TObject*) { EdtZoek->SelectAll(); })->SetShortCut(ShortCut('A', ssCtrl));
  EdtZoek->SetPopupMenu(EditMenu);

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  TMenuItem* list = PopupMenu1->Items();
  Tekstwijzigen1 = AddItem(list, "Tekstwijzigen1", u"Tekst wijzigen...", [this](TObject* s) { ButModifyClick(s); });
  Tekstsorterenals1 = AddItem(list, "Tekstsorterenals1", u"Tekst sorteren als...", [this](TObject* s) { butSortClick(s); });
  AddItem(list, "", u"-", nullptr);
  Overbodigetekstenverwijderen1 = AddItem(list, "Overbodigetekstenverwijderen1", u"Overbodige teksten verwijderen",
                                          [this](TObject* s) { ButOnderhoudClick(s); });
  AddItem(list, "", u"-", nullptr);
  Zoekpersonen1 = AddItem(list, "Zoekpersonen1", u"Zoek bijbehorende personen...", [this](TObject* s) { butZoekClick(s); });
  // The same shortcut as actZoek; both end in butZoekClick.
  Zoekpersonen1->SetShortCut(ShortCut('F', ssCtrl));
  GrdLijst->SetPopupMenu(PopupMenu1);
}

// ---- Life cycle -------------------------------------------------------------------------------

void TFrmString::ChooseList(int index, const UnicodeString& zoek) {
  // A negative index means: stay with the list used last.
  if (index >= 0) nsProgrammaSettings::Maintenance.Last = index;
  // The stored number is brought inside the catalogue, so an out-of-range setting opens the
  // nearest existing list instead of indexing past its end.
  const int last = std::clamp(nsProgrammaSettings::Maintenance.Last, 0, static_cast<int>(ValueListCatalogue().size()) - 1);
  cmbBestand->SetItemIndex(last);
  LaadBestand();
  // Filled in after the load, so that a search it starts runs in the new list's texts and not in
  // those of the previous one.
  if (!zoek.IsEmpty()) EdtZoek->SetText(zoek);
}

// Restores the stored layout, then loads the last list and places the controls. The wanted column
// widths must be set before LaadBestand and PnlClientResize, which lay the columns out from them.
void TFrmString::FormShow(TObject*) {
  TranslateComponent(this);
  butRapport->SetEnabled(false);
  const auto& layout = nsProgrammaSettings::Maintenance;
  // A width or height of 0 counts as nothing stored, and the size from the constructor stays. The
  // panel and column widths below follow the same rule, each on its own.
  if (layout.ScreenWidth > 0 && layout.ScreenHeight > 0) {
    SetLeft(layout.ScreenLeft);
    SetTop(layout.ScreenTop);
    SetClientWidth(layout.ScreenWidth);
    SetClientHeight(layout.ScreenHeight);
  }
  if (layout.ListWidth > 0) pnlTree->SetWidth(layout.ListWidth);
  if (layout.ColumnWidthList > 0) wantedTextColumn_ = layout.ColumnWidthList;
  if (layout.ColumnWidthResult > 0) wantedPersonColumn_ = layout.ColumnWidthResult;
  GrdLijst->SetColWidths(0, wantedTextColumn_);
  grdResultaat->SetColWidths(0, wantedPersonColumn_);
  // After the stored bounds are applied, since it is those that may no longer fit.
  ClampFormBounds(*this);
  PlaceToolBarControls();
  WindowRegistration::Register(this, kValueListKind);
  for (TAdvStringGrid* grid : {GrdLijst, grdResultaat}) {
    grid->SetSelectionColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSelection));
    grid->SetGridLineColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorFrame));
  }
  cmbBestand->SetItemIndex(std::clamp(nsProgrammaSettings::Maintenance.Last, 0, 23));
  LaadBestand();
  // LaadBestand does not search, so a text already in the field, for instance from ChooseList, is
  // looked up here once the list is there.
  if (!EdtZoek->Text().IsEmpty()) EdtZoekChange(EdtZoek);
  PnlClientResize(this);
  if (EdtZoek->CanFocus()) EdtZoek->SetFocus();
}

// The client size is stored, not the outer size, because FormShow sets it back through
// SetClientWidth and SetClientHeight. The two pairs must stay matched, or the window would change
// size at each reopening.
void TFrmString::FormClose(TObject*, TCloseAction&) {
  auto& layout = nsProgrammaSettings::Maintenance;
  layout.ScreenLeft = Left();
  layout.ScreenTop = Top();
  layout.ScreenWidth = ClientWidth();
  layout.ScreenHeight = ClientHeight();
  layout.ListWidth = pnlTree->Width();
  // The widths the person chose, not what a narrow grid left of them.
  layout.ColumnWidthList = wantedTextColumn_;
  layout.ColumnWidthResult = wantedPersonColumn_;
  // The counterpart of TranslateComponent in FormShow, which runs again at the next show.
  UntranslateComponent(this);
}

// The registration lasts from show to hide; the destructor unregisters as well, for a window
// destroyed without being hidden.
void TFrmString::FormHide(TObject*) { WindowRegistration::Unregister(this); }

void TFrmString::FormResize(TObject* sender) { PnlClientResize(sender); }

// Only ever narrows the users' panel, never widens it, and stops at 220. Texts of 400 with 75 for
// the second column, a scroll bar of 16 and 4 spare need 495; a list of 300 is 195 short, and a
// panel of 400 gives up 180 to stand at 220. A panel already at 200 keeps its 200.
void TFrmString::GiveListItsTextsRoom() {
  const int least = std::max(75, GrdLijst->ColCount() > 1 ? GrdLijst->CellTextWidth(1, 0) : 0);
  const int list = textContent_ + (GrdLijst->ColCount() > 1 ? least : 0) + GrdLijst->ScrollWidth() + 4;
  const int shortBy = list - GrdLijst->Width();
  if (shortBy <= 0) return;
  pnlTree->SetWidth(std::max(std::min(pnlTree->Width(), kLeastResultWidth), pnlTree->Width() - shortBy));
}

// The first column gets the larger of the wanted width and the widest content, as far as
// LayOutColumns finds room. What stands above and below the grids then follows their widths.
void TFrmString::PnlClientResize(TObject*) {
  LayOutColumns(GrdLijst, std::max(wantedTextColumn_, textContent_));
  LayOutColumns(grdResultaat, std::max(wantedPersonColumn_, personContent_));
  EdtZoek->SetWidth(GrdLijst->Width());
  if (StatusBar1->PanelCount() >= 2) {
    StatusBar1->Panels(0).SetWidth(GrdLijst->Width());
    StatusBar1->Panels(1).SetWidth(grdResultaat->Width());
  }
  // From left to right, as each place depends on the one before: with the field at 0 and 200 wide,
  // butRapport of 23 stands at 205 and butZoek at 233.
  butRapport->SetLeft(EdtZoek->Left() + EdtZoek->Width() + 5);
  butZoek->SetLeft(butRapport->Left() + butRapport->Width() + 5);
  pbStatus->SetLeft(GrdLijst->Width() + 3);
  grdResultaat->Repaint();
}

// Application has one OnIdle slot, which the active window takes over. hoverOwner_ remembers that
// this window filled it.
void TFrmString::FormActivate(TObject*) {
  if (Application) {
    hoverOwner_ = true;
    Application->OnIdle = [this](TObject* s, bool& done) { IdleHandler(s, done); };
  }
  // The read-only mode may have changed while another window was active.
  SetEditingEnabled();
}

void TFrmString::FormDeactivate(TObject*) {
  // Without this test a late call, such as the one from the destructor, would clear the handler
  // that another window has set since.
  if (!hoverOwner_) return;
  hoverOwner_ = false;
  if (Application) Application->OnIdle = nullptr;
}

void TFrmString::Beep() {
  // A handler set from outside replaces the system's beep altogether.
  if (OnBeep) {
    OnBeep();
    return;
  }
  MessageBeep();
}

void TFrmString::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

// Idle time serves two ends: the tree's queue of matches is worked on, and the hover card for a
// person in the result grid is stepped.
void TFrmString::IdleHandler(TObject*, bool&) {
  Stamboom* tree = GetStamboom();
  if (tree) tree->Matches().ProcessMatchWachtrij();
  const HoverInput in = ReadHoverInput(grdResultaat, [this](int, int row, TPoint) {
    const int line = row - 1;
    return line >= 0 && static_cast<size_t>(line) < result_.size() ? result_[static_cast<size_t>(line)].PersonNumber : 0;
  });
  ApplyHoverAction(Hover().Step(in), in, this, [this](TObject* s, bool& done) { IdleHandler(s, done); }, tree);
}

// ---- The chosen list --------------------------------------------------------------------------

int TFrmString::FixedRows() const { return GrdLijst->FixedRows(); }

// The guard for commands that change texts: it reports the refusal itself, so a caller only has to
// stop on false. A missing tree or list gives the same message as read-only mode.
bool TFrmString::MagWijzigen() {
  if (GetStamboom() && texts_ && RecordFilesMayChange()) return true;
  ShowError(Tr(u"De stamboom is geopend in alleen-lezen-modus."));
  return false;
}

// Three conditions are combined: whether the list has texts, whether the files may change, and
// what the catalogue allows for this list. Searches and overviews need only texts and so stay
// available in read-only mode; removing superfluous texts needs the list and write access, but no
// count.
void TFrmString::SetEditingEnabled() {
  const ValueListInfo& info = ListInfo();
  const bool texts = texts_ && texts_->Count(Pool()) > 0;
  const bool writable = RecordFilesMayChange();
  ButModify->SetEnabled(texts && writable && info.Edit);
  Tekstwijzigen1->SetEnabled(texts && writable && info.Edit);
  butSort->SetEnabled(texts && writable && info.SortAs);
  Tekstsorterenals1->SetEnabled(texts && writable && info.SortAs);
  ButOnderhoud->SetEnabled(texts_ && writable);
  Overbodigetekstenverwijderen1->SetEnabled(texts_ && writable);
  chkCase->SetEnabled(info.CaseBox && texts_ && writable);
  butZoek->SetEnabled(texts);
  actZoek->SetEnabled(texts);
  Zoekpersonen1->SetEnabled(texts);
  actZoeken->SetEnabled(texts && !EdtZoek->Text().IsEmpty());
  ToolButton1->SetEnabled(texts);
  ToolButton2->SetEnabled(texts);
}

void TFrmString::ApplyReadOnly(TComponent* root) {
  // The base class goes first, so that the states chosen per list are the ones that remain.
  OrvelinForm::ApplyReadOnly(root);
  SetEditingEnabled();
}

void TFrmString::ShowTextCount() {
  StatusBar1->Panels(0).SetText(Tr(u"Teksten") + u": " + IntToStr(texts_ ? static_cast<int>(texts_->Count(Pool())) : 0));
}

void TFrmString::SetListRowCount() {
  const int count = texts_ ? static_cast<int>(texts_->Count(Pool())) : 0;
  // At least one data row stays: an empty list with a header gets 2 rows, and GrdLijstGetDisplText
  // draws the spare one blank.
  GrdLijst->SetRowCount(FixedRows() + std::max(1, count));
  GrdLijst->Repaint();
}

// Switches the window to the list chosen in the combo box and drops what belonged to the former
// one: the index of users, the result and its report button. Those would otherwise still point to
// texts of another list.
void TFrmString::LaadBestand(bool repaintWindows) {
  chkCase->SetEnabled(false);
  // The click handler is set aside while the box is filled from the list, because setting Checked
  // in code can fire OnClick, and that must not count as a choice by the user.
  const TNotifyEvent caseClick = std::move(chkCase->OnClick);
  chkCase->OnClick = nullptr;
  chkCase->SetChecked(false);
  index_ = std::clamp(cmbBestand->ItemIndex(), 0, static_cast<int>(ValueListCatalogue().size()) - 1);
  nsProgrammaSettings::Maintenance.Last = index_;
  const ValueListInfo& info = ListInfo();
  Stamboom* tree = GetStamboom();
  // Stays null when no tree is open or the tree lacks this pool; methods that read the texts test
  // for it first.
  texts_ = tree && tree->Teksten().HasPool(info.Pool) ? &tree->Teksten() : nullptr;
  tableName_ = Tr(info.Name);
  if (texts_ && info.CaseBox) chkCase->SetChecked(texts_->IsCaseSensitive(info.Pool));
  chkCase->OnClick = caseClick;
  butRapport->SetEnabled(false);
  // Makes Index build the table of users again at the next search.
  gebruik_.Clear();

  GrdLijst->BeginUpdate();
  GrdLijst->SetColCount(info.Header ? 2 : 1);
  // The grid keeps a data row below its fixed rows: the rows first, then the header.
  GrdLijst->SetRowCount(std::max(GrdLijst->RowCount(), 2));
  // The header exists only for lists with a second column, so FixedRows is 1 or 0. Row and
  // position are therefore converted through FixedRows and never with a fixed 1.
  GrdLijst->SetFixedRows(info.Header ? 1 : 0);
  SetEditingEnabled();
  SetCaption(Tr(u"Onderhoud") + u" " + tableName_);
  // Measured again on every load of the window's own, and on a refresh only when the list grew
  // or shrank: a commit in the main window refreshes the list each time.
  const uint32_t count = texts_ ? texts_->Count(info.Pool) : 0;
  if (repaintWindows || texts_ != measuredTexts_ || info.Pool != measuredPool_ || count != measuredCount_) {
    textContent_ = WidestText(*GrdLijst, texts_, info.Pool);
    measuredTexts_ = texts_;
    measuredPool_ = info.Pool;
    measuredCount_ = count;
  }
  // Before the columns are laid out, since it may widen the list they are fitted into.
  GiveListItsTextsRoom();
  LayOutColumns(GrdLijst, std::max(wantedTextColumn_, textContent_));
  SetListRowCount();
  GrdLijst->EndUpdate();
  result_.clear();
  personContent_ = 0;
  // The header and one blank row, the least the result grid shows.
  grdResultaat->SetRowCount(2);
  grdResultaat->Repaint();
  ShowTextCount();
  StatusBar1->Panels(1).SetText(Tr(u"Gevonden") + u": 0");
  if (repaintWindows && FrmVensters) FrmVensters->RepaintAll();
}

void TFrmString::cmbBestandChange(TObject*) { LaadBestand(); }

UnicodeString TFrmString::TextAtRow(int row, uint32_t& id) const {
  // Zero is the answer for a header, a blank row or a missing list; callers test the id and not
  // the text, which may be empty for other reasons.
  id = 0;
  const int position = PositionOfRow(row);
  if (!texts_ || position < 0 || position >= static_cast<int>(texts_->Count(Pool()))) return UnicodeString();
  return texts_->TextAt(Pool(), position, id);
}

void TFrmString::SelectRow(int row) {
  // A row outside the data goes to the first data row. With a header and 5 texts RowCount is 6, so
  // row 6 becomes row 1.
  if (row < FixedRows() || row >= GrdLijst->RowCount()) row = std::min(FixedRows(), GrdLijst->RowCount() - 1);
  GrdLijst->SetRow(row);
  // The row is scrolled to the top only when the data rows do not all fit.
  if (GrdLijst->VisibleRowCount() < GrdLijst->RowCount() - FixedRows()) GrdLijst->SetTopRow(row);
}

// Supplies a cell's markup when the grid asks for it and, for the text column, also fits the row's
// height. Row heights thus follow column width and font without a separate pass over the whole
// list.
void TFrmString::GrdLijstGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (row < FixedRows()) {
    value = u"<FONT>" + Tr(col == 0 ? u"Tekst" : u"Sorteren als") + u"</FONT>";
    return;
  }
  uint32_t id = 0;
  uint32_t link = 0;
  const int position = PositionOfRow(row);
  const orvf pool = Pool();
  // Reached by the spare row of an empty list.
  if (!texts_ || position >= static_cast<int>(texts_->Count(pool))) {
    value = u"<FONT></FONT>";
    return;
  }
  const UnicodeString text = texts_->TextAt(pool, position, id, link);
  // The second column shows the text that this one is sorted as, found through the link number
  // TextAt returned.
  if (col == 1) {
    value = u"<FONT>" + OnderhoudTekst::CelHtml(texts_->Text(pool, link)) + u"</FONT>";
    return;
  }
  const UnicodeString html = OnderhoudTekst::CelHtml(text);
  const UnicodeString zoek = EdtZoek->Text();
  // The search text is marked in the current row only; that is why EdtZoekChange and
  // actZoekenExecute repaint the grid after moving.
  const bool marked = row == GrdLijst->Row() && !zoek.IsEmpty();
  value = u"<FONT>" + (marked ? OnderhoudTekst::MarkSearchText(text, zoek) : html) + u"</FONT>";
  const TFont& font = GrdLijst->Font();
  const int lines = StamboomTeksten::TelHtmlRegels([&font](const UnicodeString& s) { return TextWidth(font, s); },
                                                   std::max(1, GrdLijst->ColWidths(0)), html);
  // Several lines take a line of the font each where that is taller than a row; the count of
  // widths misses the words that wrap whole to the next line, so the row is at least as tall as
  // the text drawn at the column's width.
  const int line = lines > 1 ? std::max(GrdLijst->DefaultRowHeight(), TextHeight(font, u"Ag") + 2) : GrdLijst->DefaultRowHeight();
  // With rows of 18 and a font line of 15, a line counts as 18, the larger of 18 and 17. Three
  // lines make 54, but if the drawn text needs 60 the row becomes 60.
  const int height = std::max(line * lines, GrdLijst->RowHeightForText(col, row, value));
  // Set only when it differs, so that a repaint following the change does not set it again.
  if (GrdLijst->RowHeights(row) != height) GrdLijst->SetRowHeights(row, height);
}

// The hint is the number of the current row's text, whichever cell the mouse is over, and that
// number also becomes current_.
void TFrmString::GrdLijstGridHint(TObject*, int, int, UnicodeString& hint) {
  uint32_t id = 0;
  TextAtRow(GrdLijst->Row(), id);
  current_ = id;
  hint = IntToStr(id);
}

void TFrmString::GrdLijstDblClickCell(TObject*, int row, int col) {
  uint32_t id = 0;
  TextAtRow(row, id);
  // The header and a blank row have no text to edit.
  if (id == 0) return;
  GrdLijst->SetRow(row);
  if (col == 0) {
    EditTekst();
  } else {
    SorteerAls();
  }
}

// Jumps to the first text that does not sort before what is typed. When that place lies past the
// last row, SelectRow falls back to the first one.
void TFrmString::EdtZoekChange(TObject*) {
  if (!texts_) return;
  GrdLijst->BeginUpdate();
  const int position = OnderhoudTekst::EersteNietKleiner(*texts_, Pool(), EdtZoek->Text());
  SelectRow(position + FixedRows());
  GrdLijst->EndUpdate();
  GrdLijst->Repaint();
  actZoeken->SetEnabled(!EdtZoek->Text().IsEmpty() && texts_->Count(Pool()) > 0);
}

void TFrmString::actZoekenExecute(TObject*) {
  const UnicodeString zoek = EdtZoek->Text();
  if (!texts_ || zoek.IsEmpty() || texts_->Count(Pool()) == 0) return;
  // Starts after the current text, so repeating the command walks through the matches. With a
  // header and 5 texts, row 3 is position 2 and the search starts at 3; row 5 is the last, so it
  // starts at 0 again, with a beep to tell.
  int start = PositionOfRow(GrdLijst->Row()) + 1;
  if (GrdLijst->Row() >= GrdLijst->RowCount() - 1) {
    start = 0;
    Beep();
  }
  const int found = OnderhoudTekst::ZoekVolgende(*texts_, Pool(), zoek, start);
  // Nothing found: the current row stays where it is.
  if (found < 0) {
    Beep();
    return;
  }
  SelectRow(found + FixedRows());
  GrdLijst->Repaint();
}

// ---- Users of a text --------------------------------------------------------------------------

const TekstGebruikIndex& TFrmString::Index() {
  Stamboom* tree = GetStamboom();
  const ValueListInfo& info = ListInfo();
  // The index is kept between searches and built again when it is empty, belongs to another pool
  // or the tree's change counter has moved on. Walking through the list thus costs one build and
  // not one per text.
  if (tree && (!gebruik_.IsBuilt() || gebruik_.Pool() != info.Pool || gebruik_.Teller() != tree->GetChangeCounter())) {
    // Starts at 1, so the modulo in the step callback is valid before a total has been reported.
    // With a total of 5000 it becomes 50.
    int every = 1;
    int seen = 0;
    pbStatus->SetVisible(true);
    gebruik_.Build(
        *tree, info.Pool,
        [&](int total) {
          // The bar moves a hundred times at most: every step lets the window repaint.
          every = std::max(1, total / 100);
          pbStatus->SetMax(100);
          pbStatus->SetPosition(0);
        },
        [&] {
          if (++seen % every == 0) pbStatus->StepIt();
        });
    pbStatus->SetVisible(false);
  }
  return gebruik_;
}

void TFrmString::ZoekGebruikers(std::vector<PersoonRegel>& lines, uint32_t id) {
  // Emptied first, so that without a tree or a text the caller is left with no users instead of
  // those of the previous text.
  lines.clear();
  if (!GetStamboom() || id == 0) return;
  const TekstGebruikIndex& index = Index();
  StatusBar1->Panels(1).SetText(Tr(u"Lijst sorteren..."));
  lines = OnderhoudRapport::Regels(*GetStamboom(), index.Users(id));
}

// Expects result_ to be filled: the count, the rows and the measured widths all come from it. An
// empty result keeps 2 rows, 5 users give 6.
void TFrmString::ShowResult() {
  StatusBar1->Panels(1).SetText(Tr(u"Gevonden") + u": " + IntToStr(static_cast<int>(result_.size())));
  grdResultaat->SetRowCount(std::max<int>(2, static_cast<int>(result_.size()) + 1));
  personContent_ = 0;
  // Measured through the grid, which gets its texts from permissie, so the row count must be set
  // before. Row 0, the header, is left out.
  for (int row = 1; row <= static_cast<int>(result_.size()); ++row)
    personContent_ = std::max(personContent_, grdResultaat->CellTextWidth(0, row));
  LayOutColumns(grdResultaat, std::max(wantedPersonColumn_, personContent_));
  grdResultaat->Repaint();
  butRapport->SetEnabled(!result_.empty());
}

// The common end of the search button, the shortcut, a click in the list and its navigation keys.
// A row without a text returns early and leaves the shown result as it is.
void TFrmString::butZoekClick(TObject*) {
  if (!texts_ || texts_->Count(Pool()) == 0) return;
  uint32_t id = 0;
  TextAtRow(GrdLijst->Row(), id);
  if (id == 0) return;
  current_ = id;
  ZoekGebruikers(result_, id);
  ShowResult();
}

void TFrmString::permissie(TObject*, int col, int row, UnicodeString& value) {
  if (row == 0) {
    value = Tr(col == 0 ? u"Persoon" : u"Veld");
    return;
  }
  const int line = row - 1;
  // The blank row of an empty result keeps the value the grid passed in.
  if (line < 0 || static_cast<size_t>(line) >= result_.size()) return;
  const PersoonRegel& regel = result_[static_cast<size_t>(line)];
  if (col == 1) {
    value = Tr(VeldCaption(regel.FieldTagCode));
    return;
  }
  Stamboom* tree = GetStamboom();
  if (regel.PersonNumber == 0 || !tree) {
    value = Tr(u"[onbekend]");
    return;
  }
  const PERSOON_REC person = tree->Personen().GetPersoonRec(regel.PersonNumber);
  // The cell is drawn as markup, so the person's text is escaped, while the colour and icon parts
  // are markup already. The closing tag ends the one from the colour part.
  value = tree->Teksten().GetPersoonKleurHtml(person) + HtmlEscape(regel.Text) +
          tree->Teksten().GetPersoonIconenHtml(regel.PersonNumber, false) + u"</FONT>";
}

// The double click brings the main window to the front; the navigation keys pass false, so the
// main window follows along while the user goes on through this grid.
void TFrmString::GaNaarPersoon(bool toFront) {
  const int line = grdResultaat->Row() - 1;
  // The header gives line -1 and the blank row a line beyond the result; both do nothing.
  if (result_.empty() || line < 0 || static_cast<size_t>(line) >= result_.size()) return;
  const PersoonRegel& regel = result_[static_cast<size_t>(line)];
  if (regel.PersonNumber == 0) {
    ShowError(Tr(u"Onbekend persoon"));
    // The message may have taken the activation from this window, so the idle handler and the
    // button states are put right again.
    FormActivate(this);
    return;
  }
  // The person first, then the tab of the field in which the text is used, and only then the
  // window itself. Any of these callbacks may be left empty.
  if (OnGotoPersoon) OnGotoPersoon(regel.PersonNumber);
  if (OnToonTab) OnToonTab(regel.FieldTagCode);
  if (toFront && OnShowMain) OnShowMain();
}

void TFrmString::grdResultaatDblClick(TObject*) { GaNaarPersoon(true); }

void TFrmString::grdResultaatKeyUp(TObject*, uint16_t& key, TShiftState) {
  if (IsNavigationKey(key)) GaNaarPersoon(false);
}
