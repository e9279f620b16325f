/*
 * Shows the groups of a tree on the left and, on the right, the persons that follow from the
 * chosen groups and a set operation. groepen_ and result_ are the lists behind the two grids; row
 * 0 is a heading in both, so row r shows element r - 1. FillPersonen turns the choice into result_
 * and starts the worker in holder_, and ThreadKlaar opens the rows when it is done; result_ is not
 * changed before that worker has been stopped. Dialogs opened from here take over the idle slot,
 * so the commands that change groups finish with InstallIdle.
 */
#include "groups/dialogs/sFrmGroep.h"

#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "groups/GroepSetOperaties.h"
#include "groups/Selectie.h"
#include "groups/SelectieRegel.h"
#include "groups/dialogs/OtherFormsDisabled.h"
#include "groups/dialogs/sDlgSelectiePersoonBewaar.h"
#include "groups/dialogs/sDlgWijzigGroepnaam.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DesktopLook.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ToolBars.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"
#include "tree/objGroep.h"
#include "ui/FreeWindowKeys.h"
#include "ui/ProgramImages.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"
#include "ui/sDlgProgressBar.h"
#include "ui/sFrmHint.h"
#include "ui/sFrmSamenvatting.h"

namespace {

// The key under which the window registers itself; OpenGroepVenster looks it up with the same
// number.
constexpr int kGroepVenster = 14;
constexpr int kDefaultLeftWidth = 300;
constexpr TColor kButtonFace = static_cast<TColor>(0xFF00000F);

// The window that holds the application's idle slot, so that one that goes frees it.
TFrmGroep* idleOwner = nullptr;

// The keys that move the current row of the person grid; releasing one makes the program follow to
// that person.
bool IsNavigationKey(uint16_t key) {
  return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME;
}

// left is the place within the bar and has to be worked out by the caller: a button takes 25 and a
// separator 8. After ButRefresh at 0 and the separator at 25, the next button therefore stands at
// 33.
TToolButton* Button(TComponent* owner, TToolBar* bar, const char* name, int left, const char16_t* hint, int image,
                    TNotifyEvent click) {
  auto* button = MakeControl<TToolButton>(owner, bar, name, left, 0, 25, 25);
  button->SetHint(hint);
  button->SetImageIndex(image);
  button->OnClick = std::move(click);
  return button;
}

// The person is side 1 of the link and the group side 2. GrdGroepGetDisplText relies on the group
// side when it counts members by ObjectSoort::Groep.
GROEP_KOPPELING GroepLink(uint32_t persoon, uint32_t groep) {
  GROEP_KOPPELING link;
  link.Id1 = persoon;
  link.ObjectSoort1 = ObjectSoort::Persoon;
  link.Id2 = groep;
  link.ObjectSoort2 = ObjectSoort::Groep;
  return link;
}

void Separator(TComponent* owner, TToolBar* bar, const char* name, int left) {
  MakeControl<TToolButton>(owner, bar, name, left, 0, 8, 25)->SetStyle(tbsSeparator);
}

}  // namespace

// The order matters: BuildPopup attaches its menu to GrdGroep, and UpdateButtons touches every
// button and looks up the menu items, so both builders have to be done first.
TFrmGroep::TFrmGroep(TComponent* owner, Stamboom* tree) : OrvelinForm(owner), TreeWindowLink(tree) {
  SetName("FrmGroep");
  SetCaption(u"Groepen");
  HelpContext = 40000000;
  KeyPreview = true;
  SetClientWidth(739);
  SetClientHeight(600);
  BuildControls();
  BuildPopup();
  PressOperation(ButVereniging);
  GrdGroep->SetColWidths(0, 20);
  GrdGroep->SetColWidths(1, std::max(0, GrdGroep->Width() - 25));
  UpdateButtons();
}

// The worker ends first, because its callback calls ThreadKlaar on this object. FormDeactivate
// then stores the placement, for which it still needs the panels, and frees the idle slot.
TFrmGroep::~TFrmGroep() {
  holder_.Stop(false);
  FormDeactivate(this);
  WindowRegistration::Unregister(this);
}

// The tool bars' numbered images; 11 and 12 are the two save buttons while the privacy filter is on.
void TFrmGroep::GiveToolBarsImages() {
  TImageList* images = MakeThemedImages(this, "ImageList1", 16, {{0, "view-list-details", u"Lg"},
                                                                 {1, "view-list-text", u"Lp"},
                                                                 {2, "document-export", u"G"},
                                                                 {3, "document-save-as", u"S"},
                                                                 {4, "view-refresh", u"R"},
                                                                 {5, "user-group-new", u"+"},
                                                                 {6, "document-properties", u"..."},
                                                                 {7, "edit-copy", u"C"},
                                                                 {8, "edit-delete", u"X"},
                                                                 {9, "path-union", u"\u222A"},
                                                                 {10, "path-intersection", u"\u2229"},
                                                                 {13, "path-exclusion", u"\u0394"},
                                                                 {14, "path-difference", u"\u00AC"}});
  // The list above leaves numbers 11 and 12 open. They become images 2 and 3 with a lock on top,
  // and UpdateButtons switches to them.
  const TPicture lock = ThemedIcon("object-locked", 16, u"P");
  images->Put(11, WithEmblem(ThemedIcon("document-export", 16, u"G"), lock));
  images->Put(12, WithEmblem(ThemedIcon("document-save-as", 16, u"S"), lock));
  for (TToolBar* bar : {ToolBar1, ToolBar2, ToolBar3, ToolBar4}) bar->SetImages(images);
}

void TFrmGroep::BuildControls() {
  ControlBar1 = MakeControl<TPanel>(this, this, "ControlBar1", 0, 0, 739, 29);
  ControlBar1->SetAlign(alTop);
  ControlBar1->SetBevelOuter(bvNone);
  ToolBar2 = MakeControl<TToolBar>(this, ControlBar1, "ToolBar2", 0, 0, 56, 29);
  ButSplitst = Button(this, ToolBar2, "ButSplitst", 0, u"Bewaar als nieuw stamboombestand", 3,
                      [this](TObject* s) { ButSplitstClick(s); });
  ButGedcom = Button(this, ToolBar2, "ButGedcom", 25, u"Bewaar als nieuw GEDCOM-bestand", 2,
                     [this](TObject* s) { ButGedcomClick(s); });
  ToolBar1 = MakeControl<TToolBar>(this, ControlBar1, "ToolBar1", 60, 0, 56, 29);
  ButLijstGroep = Button(this, ToolBar1, "ButLijstGroep", 0, u"Overzicht groepen", 0,
                         [this](TObject* s) { ButLijstGroepClick(s); });
  ButLijstPersonen = Button(this, ToolBar1, "ButLijstPersonen", 25, u"Overzicht personen", 1,
                            [this](TObject* s) { ButLijstPersonenClick(s); });
  ToolBar4 = MakeControl<TToolBar>(this, ControlBar1, "ToolBar4", 120, 0, 140, 29);
  ButRefresh = Button(this, ToolBar4, "ButRefresh", 0, u"Vernieuwen", 4, [this](TObject* s) { ButRefreshClick(s); });
  Separator(this, ToolBar4, "ToolButton4", 25);
  ButNieuw = Button(this, ToolBar4, "ButNieuw", 33, u"Groep toevoegen...", 5, [this](TObject* s) { ButNieuwClick(s); });
  ButWijzig = Button(this, ToolBar4, "ButWijzig", 58, u"Groepeigenschappen...", 6,
                     [this](TObject* s) { ButWijzigClick(s); });
  ButKopieer = Button(this, ToolBar4, "ButKopieer", 83, u"Geselecteerde groepen kopiëren...", 7,
                      [this](TObject* s) { ButKopieerClick(s); });
  ButVerwijder = Button(this, ToolBar4, "ButVerwijder", 108, u"Groep verwijderen...", 8,
                        [this](TObject* s) { ButVerwijderClick(s); });
  ToolBar3 = MakeControl<TToolBar>(this, ControlBar1, "ToolBar3", 264, 0, 110, 29);
  ButVereniging = Button(this, ToolBar3, "ButVereniging", 0, u"Toon personen in geselecteerde groepen", 9,
                         [this](TObject* s) { ButVerenigingClick(s); });
  ButDoorsnede = Button(this, ToolBar3, "ButDoorsnede", 25,
                        u"Toon personen die in alle geselecteerde groepen voorkomen", 10,
                        [this](TObject* s) { ButDoorsnedeClick(s); });
  Separator(this, ToolBar3, "ToolButton3", 50);
  ButSymmetrischVerschil =
      Button(this, ToolBar3, "ButSymmetrischVerschil", 58,
             u"Toon personen die slechts in één van de geselecteerde groepen voorkomen", 13,
             [this](TObject* s) { ButSymmetrischVerschilClick(s); });
  ButComplement = Button(this, ToolBar3, "ButComplement", 83,
                         u"Toon personen die in geen van de geselecteerde groepen voorkomen", 14,
                         [this](TObject* s) { ButComplementClick(s); });
  // Each check button would go up and down on its own; PressOperation is what keeps no more than
  // one of the four down.
  for (TToolButton* b : {ButVereniging, ButDoorsnede, ButSymmetrischVerschil, ButComplement}) b->SetStyle(tbsCheck);
  // The images are handed to all four tool bars, so this has to wait until the last of them
  // exists.
  GiveToolBarsImages();

  StatusBar = new THTMLStatusBar(this);
  StatusBar->SetName("StatusBar");
  StatusBar->SetParent(this);
  StatusBar->AddPanel().SetStyle(psText);
  StatusBar->AddPanel().SetStyle(psText);

  PnlLeft = MakeControl<TPanel>(this, this, "PnlLeft", 0, 29, 350, 550);
  PnlLeft->SetAlign(alLeft);
  PnlLeft->SetBevelOuter(bvNone);
  Splitter = MakeControl<TSplitter>(this, this, "Splitter", 350, 29, 4, 550);
  Splitter->SetAlign(alLeft);
  Splitter->MinSize = 100;
  // Moving the splitter changes the panels but not the size of the form, so the columns and status
  // panels are told to follow here.
  Splitter->OnMoved = [this](TObject* s) { FormResize(s); };
  PnlRight = MakeControl<TPanel>(this, this, "PnlRight", 354, 29, 385, 550);
  PnlRight->SetAlign(alClient);
  PnlRight->SetBevelOuter(bvNone);

  GrdGroep = MakeControl<TAdvStringGrid>(this, PnlLeft, "GrdGroep", 0, 0, 350, 550);
  GrdGroep->SetAlign(alClient);
  GrdGroep->SetColCount(2);
  // A grid needs more rows than fixed rows. With one heading row the smallest count is 2, so an
  // empty list has a spare blank row; the row handlers have to allow for it.
  GrdGroep->SetRowCount(2);
  GrdGroep->SetFixedRows(1);
  GrdGroep->SetFixedCols(0);
  GrdGroep->SetDefaultRowHeight(18);
  GrdGroep->SetOptions(goVertLine | goHorzLine | goRangeSelect | goRowSelect);
  // Rows that do not adjoin can be selected together, so the choice is asked row by row through
  // IsRowSelected instead of as one range.
  GrdGroep->DisjunctRowSelect = true;
  GrdGroep->RightClickSelect = true;
  GrdGroep->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { GrdGroepGetDisplText(s, c, r, v); };
  GrdGroep->OnSelectionChanged = [this](TObject* s, int l, int t, int r, int b) {
    GrdGroepSelectionChanged(s, l, t, r, b);
  };
  GrdGroep->OnCheckBoxClick = [this](TObject* s, int c, int r, bool on) { GrdGroepCheckBoxClick(s, c, r, on); };
  GrdGroep->OnCheckBoxMouseUp = [this](TObject* s, int c, int r, TMouseButton b, TShiftState sh) {
    GrdGroepCheckBoxMouseUp(s, c, r, b, sh);
  };
  GrdGroep->OnDblClick = [this](TObject* s) { GrdGroepDblClick(s); };

  GrdPersonen = MakeControl<TAdvStringGrid>(this, PnlRight, "GrdPersonen", 0, 0, 385, 550);
  GrdPersonen->SetAlign(alClient);
  GrdPersonen->SetColCount(1);
  GrdPersonen->SetRowCount(2);
  GrdPersonen->SetFixedRows(1);
  GrdPersonen->SetFixedCols(0);
  GrdPersonen->SetDefaultRowHeight(18);
  GrdPersonen->SetOptions(goVertLine | goHorzLine | goRangeSelect | goRowSelect);
  GrdPersonen->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) {
    GrdPersonenGetDisplText(s, c, r, v);
  };
  GrdPersonen->OnDblClick = [this](TObject* s) { GrdPersonenDblClick(s); };
  GrdPersonen->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { GrdPersonenKeyDown(s, k, sh); };
  GrdPersonen->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { GrdPersonenKeyUp(s, k, sh); };

  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

// Every item is owned by the window and gets a name, because UpdateButtons finds the items by that
// name. Renaming one in the table means renaming it there as well.
void TFrmGroep::BuildPopup() {
  PopGroep = new TPopupMenu(this);
  PopGroep->SetName("PopGroep");
  struct Row {
    const char* name;
    const char16_t* caption;
    TNotifyEvent click;
  };
  const Row rows[] = {
      {"MitNieuw", u"Nieuwe groep...", [this](TObject* s) { ButNieuwClick(s); }},
      {"MitKopieer", u"Groep kopiëren...", [this](TObject* s) { ButKopieerClick(s); }},
      {"MitVerwijder", u"Groep verwijderen...", [this](TObject* s) { ButVerwijderClick(s); }},
      {"N1", u"-", nullptr},
      {"MitSplitst", u"Bewaar als stamboombestand...", [this](TObject* s) { ButSplitstClick(s); }},
      {"MitGedcom", u"Bewaar als GEDCOM...", [this](TObject* s) { ButGedcomClick(s); }},
      {"N2", u"-", nullptr},
      {"MitLijstGroep", u"Overzicht groepen", [this](TObject* s) { ButLijstGroepClick(s); }},
      {"MitLijstPersonen", u"Overzicht personen", [this](TObject* s) { ButLijstPersonenClick(s); }},
      {"N3", u"-", nullptr},
      {"MitRefresh", u"Vernieuwen", [this](TObject* s) { ButRefreshClick(s); }},
      {"N4", u"-", nullptr},
      {"MitWijzig", u"Eigenschappen...", [this](TObject* s) { ButWijzigClick(s); }},
  };
  for (const Row& row : rows) {
    auto* item = new TMenuItem(this);
    item->SetName(row.name);
    item->SetCaption(row.caption);
    item->OnClick = row.click;
    PopGroep->Items()->Add(item);
  }
  MenuItem("MitRefresh")->SetShortCut(ShortCut(VK_F5, TShiftState()));
  GrdGroep->SetPopupMenu(PopGroep);
}

// Gives null for a name that no menu item of this window has. The callers use the result directly,
// so each name they pass must occur in the table of BuildPopup.
TMenuItem* TFrmGroep::MenuItem(const char* name) const { return dynamic_cast<TMenuItem*>(FindComponent(name)); }

void TFrmGroep::SetStamboom(Stamboom* tree) {
  if (tree == GetStamboom()) return;
  // The worker reads the result's records: it ends before the tree they came from goes.
  holder_.Stop(false);
  // Group and person numbers have a meaning within one tree only, so the ticks go together with
  // both lists. The groups of the new tree are not read here; FormShow does that.
  result_.clear();
  groepen_.clear();
  ticked_.clear();
  TreeWindowLink::SetStamboom(tree);
  // Guards a call made while the controls have not been built yet.
  if (!GrdGroep) return;
  GrdGroep->SetRowCount(2);
  GrdPersonen->SetRowCount(2);
  WriteStatus();
  UpdateButtons();
}

bool TFrmGroep::ReadOnly() const { return ExclusiveAccess.load(); }

// --- Form events ---------------------------------------------------------------------------------

void TFrmGroep::FormShow(TObject*) {
  TranslateComponent(this);
  WindowRegistration::Register(this, kGroepVenster);
  // Every showing starts with the union, whichever operation was down when the window was hidden.
  PressOperation(ButVereniging);
  const auto& layout = nsProgrammaSettings::Group;
  // A saved placement counts when both sizes are positive. Its values are then raised to a
  // minimum: a left of -40 becomes 0 and a width of 90 becomes 150.
  if (layout.ScreenWidth > 0 && layout.ScreenHeight > 0) {
    SetLeft(std::max(0, layout.ScreenLeft));
    SetTop(std::max(0, layout.ScreenTop));
    SetClientWidth(std::max(150, layout.ScreenWidth));
    SetClientHeight(std::max(150, layout.ScreenHeight));
  }
  PlaceClearAtFirst(*this, layout);
  PnlLeft->SetWidth(layout.PanleLeftWidth > 0 ? layout.PanleLeftWidth : kDefaultLeftWidth);
  // Zero stands for no particular group, so SelectGroep takes the first one.
  FillGroepen(0);
  UpdateLayout();
}

void TFrmGroep::FormActivate(TObject*) { InstallIdle(); }

// Besides activation, the commands call this after their work: a properties dialog empties the
// slot when it is deactivated, and the hover and the match queue would stand still without it.
void TFrmGroep::InstallIdle() {
  if (!Application) return;
  idleOwner = this;
  Application->OnIdle = [this](TObject* s, bool& done) { IdleHandler(s, done); };
}

// The placement is stored before the test on idleOwner, so it is also kept when another window
// already holds the slot. In that case the slot stays with that window.
void TFrmGroep::FormDeactivate(TObject*) {
  auto& layout = nsProgrammaSettings::Group;
  layout.ScreenTop = Top();
  layout.ScreenLeft = Left();
  layout.ScreenWidth = ClientWidth();
  layout.ScreenHeight = ClientHeight();
  layout.PanleLeftWidth = PnlLeft->Width();
  if (idleOwner != this) return;
  idleOwner = nullptr;
  if (Application) Application->OnIdle = nullptr;
}

void TFrmGroep::FormHide(TObject*) { WindowRegistration::Unregister(this); }

// The window is hidden, not destroyed, so its lists and ticks remain. The translation is taken off
// here and put on again by the next FormShow.
void TFrmGroep::FormClose(TObject*, TCloseAction& action) {
  UntranslateComponent(this);
  action = caHide;
}

void TFrmGroep::FormResize(TObject*) { UpdateLayout(); }

void TFrmGroep::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

// UpdateButtons comes second, so that its finer rules have the last word over what the base has
// set. The test on GrdGroep covers a call made before the controls exist.
void TFrmGroep::ApplyReadOnly(TComponent* root) {
  ApplyReadOnlyBase(root);
  if (GrdGroep) UpdateButtons();
}

// The controls keep their size; the status texts follow the font.
void TFrmGroep::ScaleControls() {
  if (StatusBar && !groepen_.empty()) WriteStatus();
}

void TFrmGroep::UpdateLayout() {
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  const TColor background = screen.ColorIncludeLists ? static_cast<TColor>(screen.ColorSecondary) : kButtonFace;
  for (TAdvStringGrid* grid : {GrdGroep, GrdPersonen}) grid->SetColor(background);
  SetSelectionLook();
  GrdGroep->SetColWidths(0, 20);
  // The first column is 20 wide for the tick boxes and 5 is left over at the edge: a left panel of
  // 300 gives a name column of 275. max keeps a very narrow panel from producing a negative width.
  GrdGroep->SetColWidths(1, std::max(0, PnlLeft->Width() - 25));
  GrdPersonen->SetColWidths(0, std::max(0, PnlRight->Width() - 5));
  StatusBar->Panels(0).SetWidth(PnlLeft->Width() + 1);
  StatusBar->Panels(1).SetWidth(PnlRight->Width());
  WriteStatus();
}

void TFrmGroep::WriteStatus() {
  StatusBar->Panels(0).SetText(Tr(u"Groepen") + u": " + IntToStr(static_cast<int>(groepen_.size())));
  StatusBar->Panels(1).SetText(Tr(u"Personen") + u": " + IntToStr(static_cast<int>(result_.size())));
}

// While a box is ticked the selection is no choice and should not look like one.
void TFrmGroep::SetSelectionLook() {
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  GrdGroep->SetSelectionColor(CheckedCount() > 0 ? kButtonFace : static_cast<TColor>(screen.ColorSelection));
  GrdPersonen->SetSelectionColor(static_cast<TColor>(screen.ColorSelection));
}

// --- Groups ----------------------------------------------------------------------------------------

void TFrmGroep::FillGroepen(uint32_t select) {
  // Reads all groups again, carries the ticks over by group number, sets the boxes and finally
  // restores a selection. The order counts: boxes and selection are both worked out from the
  // sorted groepen_.
  Stamboom* tree = GetStamboom();
  groepen_.clear();
  if (tree) {
    const uint32_t count = tree->Groepen().GroupRecords().Count();
    GROEP record;
    for (uint32_t slot = 0; slot < count; ++slot) {
      // A slot that cannot be read, or whose record has number 0, holds no group and is passed
      // over. The number of rows can therefore be smaller than Count().
      if (tree->Groepen().GroupRecords().Read(record, slot) != 1 || record.GetNummer() == 0) continue;
      groepen_.push_back(record);
    }
    const CompareGroep order(tree);
    std::sort(groepen_.begin(), groepen_.end(), [&order](const GROEP& a, const GROEP& b) { return order(a, b) < 0; });
  }
  // Ticks of groups that are gone go with them.
  std::set<uint32_t> kept;
  for (const GROEP& g : groepen_)
    if (ticked_.count(g.GetNummer())) kept.insert(g.GetNummer());
  ticked_ = std::move(kept);
  GrdGroep->BeginUpdate();
  // Three groups give four rows, heading included; no groups give the minimum of two.
  GrdGroep->SetRowCount(groepen_.empty() ? 2 : static_cast<int>(groepen_.size()) + 1);
  for (int row = 1; row < GrdGroep->RowCount(); ++row) {
    // The spare row of a window without groups is no group: it has no box.
    if (static_cast<size_t>(row) > groepen_.size()) {
      GrdGroep->RemoveCheckBox(0, row);
      continue;
    }
    const bool on = ticked_.count(groepen_[row - 1].GetNummer()) > 0;
    if (!GrdGroep->HasCheckBox(0, row))
      GrdGroep->AddCheckBox(0, row, on);
    else
      GrdGroep->SetCheckBoxState(0, row, on);
  }
  GrdGroep->EndUpdate();
  SetSelectionLook();
  WriteStatus();
  SelectGroep(select);
}

// The reverse of groepen_[row - 1]: the first group is in row 1. The answer -1 means that the
// number is not in the list.
int TFrmGroep::RowOf(uint32_t groep) const {
  for (size_t i = 0; i < groepen_.size(); ++i)
    if (groepen_[i].GetNummer() == groep) return static_cast<int>(i) + 1;
  return -1;
}

void TFrmGroep::SelectGroep(uint32_t groep) {
  // The selection handler is set aside while the empty case is settled and put back on both ways
  // out. If it were not put back, later selections would no longer fill the person list.
  const auto changed = GrdGroep->OnSelectionChanged;
  GrdGroep->OnSelectionChanged = nullptr;
  if (groepen_.empty()) {
    holder_.Stop(false);
    result_.clear();
    GrdPersonen->SetRowCount(2);
    StatusBar->Panels(1).SetText(Tr(u"Personen") + u": 0");
    UpdateButtons();
    GrdGroep->OnSelectionChanged = changed;
    return;
  }
  GrdGroep->OnSelectionChanged = changed;
  const int row = RowOf(groep != 0 ? groep : groepen_.front().GetNummer());
  // An unknown group leaves the selection and the shown persons as they are.
  if (row < 0) return;
  GrdGroep->SetSelectCellSuspended(true);
  GrdGroep->SelectRows(row, 1);
  GrdGroep->SetSelectCellSuspended(false);
  // Called directly and not left to the selection event, so the persons are also computed again
  // when this row was selected already.
  FillPersonen();
}

void TFrmGroep::Refresh() {
  if (groepen_.empty()) return;
  const int row = GrdGroep->Row();
  // The group is remembered by its number, not by its row: after a change of name or a deletion
  // the sort may put it in another row.
  const uint32_t current = row >= 1 && static_cast<size_t>(row) <= groepen_.size() ? groepen_[row - 1].GetNummer() : 0;
  FillGroepen(current);
}

// The one place that decides what counts as chosen. As soon as a box is ticked the selected rows
// no longer matter: with groups 3 and 5 ticked and the row of group 1 selected, the choice is 3
// and 5.
bool TFrmGroep::IsRowChosen(int row) const {
  if (groepen_.empty() || row < 1 || static_cast<size_t>(row) > groepen_.size()) return false;
  if (!ticked_.empty()) return ticked_.count(groepen_[row - 1].GetNummer()) > 0;
  return GrdGroep->IsRowSelected(row);
}

int TFrmGroep::CheckedCount() const { return static_cast<int>(ticked_.size()); }

std::vector<uint32_t> TFrmGroep::ChosenGroups() const {
  std::vector<uint32_t> out;
  for (int row = 1; static_cast<size_t>(row) <= groepen_.size(); ++row)
    if (IsRowChosen(row)) out.push_back(groepen_[row - 1].GetNummer());
  return out;
}

// Releases the operation buttons as well, since they apply to ticked groups. FillPersonen then
// works from the selected rows and takes their union.
void TFrmGroep::UncheckAll() {
  ticked_.clear();
  for (int row = 1; row < GrdGroep->RowCount(); ++row) GrdGroep->SetCheckBoxState(0, row, false);
  SetSelectionLook();
  for (TToolButton* b : {ButVereniging, ButDoorsnede, ButSymmetrischVerschil, ButComplement}) b->SetDown(false);
}

void TFrmGroep::GrdGroepGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  Stamboom* tree = GetStamboom();
  if (groepen_.empty() || !tree) return;
  if (row == 0) {
    if (col == 1) value = Tr(u"Groep");
    return;
  }
  if (col != 1 || static_cast<size_t>(row) > groepen_.size()) return;
  const GROEP& groep = groepen_[row - 1];
  // The members are counted each time the cell is drawn, so a repaint is enough to show a changed
  // number.
  const uint32_t leden = tree->Groepen().Links().CountLinks(groep.GetNummer(), ObjectSoort::Groep);
  // Every character of a name is shown as typed: the name is escaped, ampersands included.
  value = u"<FONT>" + UnicodeString(groep.IsOutOfDate() ? u"<IMG src=\"idx:0\">" : u"<IMG src=\"idx:1\">") +
          HtmlEscape(PoolText(tree, orvfGroepNaam, groep.GetNaamId())) + u" (" + IntToStr(static_cast<int>(leden)) +
          u")</FONT>";
}

void TFrmGroep::GrdGroepSelectionChanged(TObject*, int, int, int, int) { FillPersonen(); }

void TFrmGroep::GrdGroepCheckBoxClick(TObject*, int, int row, bool state) {
  if (row < 1 || static_cast<size_t>(row) > groepen_.size()) return;
  // ticked_ is what the rest of the window reads; the box in the grid only mirrors it. Numbers are
  // kept instead of rows, so that a tick stays with its group when the list is sorted again.
  const uint32_t groep = groepen_[row - 1].GetNummer();
  if (state)
    ticked_.insert(groep);
  else
    ticked_.erase(groep);
  SetSelectionLook();
  GrdGroep->Repaint();
  if (ticked_.empty())
    for (TToolButton* b : {ButVereniging, ButDoorsnede, ButSymmetrischVerschil, ButComplement}) b->SetDown(false);
  UpdateButtons();
}

// With Shift held, the state of the clicked box is given to all groups. In a window with five
// groups ticked_ ends up holding five numbers or none.
void TFrmGroep::GrdGroepCheckBoxMouseUp(TObject*, int col, int row, TMouseButton, TShiftState shift) {
  if (!shift.Contains(ssShift) || row < 1 || static_cast<size_t>(row) > groepen_.size()) return;
  bool state = false;
  GrdGroep->GetCheckBoxState(col, row, state);
  ticked_.clear();
  for (int r = 1; static_cast<size_t>(r) <= groepen_.size(); ++r) {
    GrdGroep->SetCheckBoxState(0, r, state);
    if (state) ticked_.insert(groepen_[r - 1].GetNummer());
  }
  SetSelectionLook();
  GrdGroep->Repaint();
  UpdateButtons();
  FillPersonen();
}

// While boxes are ticked a double click does nothing, in line with ButWijzig, which is disabled
// then.
void TFrmGroep::GrdGroepDblClick(TObject* sender) {
  if (CheckedCount() == 0) ButWijzigClick(sender);
}

// --- Command states ----------------------------------------------------------------------------------

void TFrmGroep::UpdateButtons() {
  // All command states are derived afresh from the lists, the ticks, the selection and the
  // read-only state. This has to be called after each change in one of them; nothing is carried
  // over from the previous call except which operation is down.
  const bool groups = !groepen_.empty();
  const bool readOnly = ReadOnly();
  const int selected = groups ? GrdGroep->SelectedRowCount() : 0;
  const int checked = CheckedCount();
  bool outdated = false;
  // Only chosen groups count here, so an outdated group elsewhere in the list does not enable
  // ButRefresh.
  for (int row = 1; static_cast<size_t>(row) <= groepen_.size(); ++row)
    if (IsRowChosen(row) && groepen_[row - 1].IsOutOfDate()) outdated = true;
  const bool result = !result_.empty();

  ButNieuw->SetEnabled(!readOnly);
  MenuItem("MitNieuw")->SetEnabled(!readOnly);
  ButLijstGroep->SetEnabled(groups);
  ButWijzig->SetEnabled(groups && selected == 1 && checked == 0 && !readOnly);
  MenuItem("MitWijzig")->SetEnabled(groups && selected == 1 && checked == 0);
  ButVerwijder->SetEnabled(groups && !readOnly);
  MenuItem("MitVerwijder")->SetEnabled(groups && !readOnly);
  ButKopieer->SetEnabled(groups && selected >= 1 && !readOnly);
  MenuItem("MitKopieer")->SetEnabled(groups && selected >= 1 && !readOnly);
  ButVereniging->SetEnabled(groups && checked >= 1);
  ButComplement->SetEnabled(groups && checked >= 1);
  // Intersection and "in exactly one" need two groups to say anything more than the union does;
  // the union and the complement already work for one.
  ButDoorsnede->SetEnabled(groups && checked >= 2);
  ButSymmetrischVerschil->SetEnabled(groups && checked >= 2);
  ButRefresh->SetEnabled(outdated);
  MenuItem("MitRefresh")->SetEnabled(outdated && !readOnly);
  ButLijstPersonen->SetEnabled(result);
  MenuItem("MitLijstPersonen")->SetEnabled(result);
  MenuItem("MitLijstGroep")->SetEnabled(result);
  // Exporting also needs a receiver: without the callback the button stays off, however many
  // persons there are.
  ButSplitst->SetEnabled(result && OnBewaarAlsStamboom);
  MenuItem("MitSplitst")->SetEnabled(result && OnBewaarAlsStamboom);
  ButGedcom->SetEnabled(result && OnExporteerGedcom);
  MenuItem("MitGedcom")->SetEnabled(result && OnExporteerGedcom);

  const bool filter = nsOrvelinSettings::PreferencesPrivacy.Active;
  ButSplitst->SetImageIndex(filter ? 12 : 3);
  ButGedcom->SetImageIndex(filter ? 11 : 2);

  if (!groups || checked == 0) {
    for (TToolButton* b : {ButVereniging, ButDoorsnede, ButSymmetrischVerschil, ButComplement}) b->SetDown(false);
  } else if (checked == 1 && !ButComplement->Down()) {
    // With one tick left, an operation for two groups falls back to the union. For example, with
    // two boxes ticked and ButDoorsnede down, clearing one box presses ButVereniging; the repaint
    // is needed because the heading names the operation.
    if (ButDoorsnede->Down() || ButSymmetrischVerschil->Down() || !ButVereniging->Down()) {
      PressOperation(ButVereniging);
      GrdPersonen->Repaint();
    }
  }
}

// Puts one button down and the other three up, whatever their state was.
void TFrmGroep::PressOperation(TToolButton* pressed) {
  for (TToolButton* b : {ButVereniging, ButDoorsnede, ButSymmetrischVerschil, ButComplement}) b->SetDown(b == pressed);
}

// Geen is the answer when no button is down, the usual state while nothing is ticked. FillPersonen
// treats it as a union, but the heading of the person grid stays empty.
GroupOperation TFrmGroep::ChosenOperation() const {
  if (ButComplement->Down()) return GroupOperation::Complement;
  if (ButDoorsnede->Down()) return GroupOperation::Doorsnede;
  if (ButSymmetrischVerschil->Down()) return GroupOperation::PreciesEen;
  if (ButVereniging->Down()) return GroupOperation::Vereniging;
  return GroupOperation::Geen;
}

// --- The result -------------------------------------------------------------------------------------

void TFrmGroep::FillPersonen() {
  Stamboom* tree = GetStamboom();
  // The worker may still be busy with the previous result, so it has to end before result_ is
  // cleared below.
  holder_.Stop(false);
  GrdPersonen->ClearRowSelect();
  result_.clear();
  GrdPersonen->SetRowCount(2);
  GrdPersonen->Repaint();
  if (!tree) return;
  std::vector<LedenLijst> leden;
  for (uint32_t groep : ChosenGroups()) leden.push_back(GroepLeden(*tree, groep));
  LedenLijst uitkomst;
  // With groups {1, 2} and {2, 3} in a tree of persons 1 to 4, Vereniging gives 1, 2 and 3,
  // Doorsnede gives 2, PreciesEen gives 1 and 3, and Complement gives 4.
  switch (ChosenOperation()) {
    case GroupOperation::Complement: {
      LedenLijst universum;
      // The complement is taken from the list's view, so a person whom the view hides does not
      // turn up in it.
      const uint32_t count = tree->Personen().List().CountView();
      universum.reserve(count);
      for (uint32_t i = 0; i < count; ++i) universum.push_back(tree->Personen().List().GetViewItem(i)->Number);
      uitkomst = Complement(std::move(universum), leden);
      break;
    }
    case GroupOperation::Doorsnede: uitkomst = Doorsnede(leden); break;
    case GroupOperation::PreciesEen: uitkomst = PreciesEen(leden); break;
    default: uitkomst = Vereniging(leden); break;
  }
  result_.reserve(uitkomst.size());
  // A member is taken over only when the person is found in the list; a link to a number that is
  // no longer there drops out here.
  for (uint32_t nummer : uitkomst)
    if (const PERSOON_REC* persoon = tree->Personen().FindPersoonInLijst(nummer))
      result_.push_back(tree->Personen().GetPersoonRec(persoon->Number));
  // The grid keeps its single blank row until ThreadKlaar runs. From here on result_ must be left
  // alone until the worker has been stopped.
  holder_.Start(result_, *tree, [this] { ThreadKlaar(); });
}

void TFrmGroep::ThreadKlaar() {
  // The worker is ended before the repaint, because PersonAtRow gives null while it runs and the
  // rows would be drawn blank.
  holder_.Stop(true);
  GrdPersonen->SetRowCount(result_.empty() ? 2 : static_cast<int>(result_.size()) + 1);
  GrdPersonen->Repaint();
  WriteStatus();
  UpdateButtons();
}

// Row 1 is result_[0]. The heading, the spare row and every row during a run of the worker give
// null, so callers have to test for it. The pointer leads into result_ and is lost at the next
// FillPersonen.
const PERSOON_REC* TFrmGroep::PersonAtRow(int row) const {
  if (WorkerRunning() || row < 1 || static_cast<size_t>(row) > result_.size()) return nullptr;
  return &result_[static_cast<size_t>(row - 1)];
}

void TFrmGroep::GrdPersonenGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  Stamboom* tree = GetStamboom();
  if (col != 0) return;
  if (row == 0) {
    switch (ChosenOperation()) {
      case GroupOperation::Vereniging: value = Tr(u"Personen in minstens ÉÉN van de geselecteerde groepen"); break;
      case GroupOperation::Doorsnede: value = Tr(u"Personen in ELK van de geselecteerde groepen"); break;
      case GroupOperation::PreciesEen: value = Tr(u"Personen in precies ÉÉN van de geselecteerde groepen"); break;
      case GroupOperation::Complement: value = Tr(u"Personen in GEEN van de geselecteerde groepen"); break;
      case GroupOperation::Geen: value = UnicodeString(); break;
    }
    return;
  }
  const PERSOON_REC* persoon = PersonAtRow(row);
  if (!persoon || !tree) return;
  // The colour markup opens the font tag that is closed at the end. The person's text is escaped
  // in between, while the icons are markup themselves and are added as they are.
  value = tree->Teksten().GetPersoonKleurHtml(*persoon) + HtmlEscape(tree->Teksten().GetPersoonTekst(*persoon, true)) +
          tree->Teksten().GetPersoonIconenHtml(persoon->Number, false) + u"</FONT>";
}

// The main window is told which person to go to; showMain decides whether it also comes forward.
void TFrmGroep::Goto(bool showMain) {
  const PERSOON_REC* persoon = PersonAtRow(GrdPersonen->Row());
  if (!persoon) return;
  if (OnGotoPersoon) OnGotoPersoon(persoon->Number);
  if (showMain && OnShowMain) OnShowMain();
}

void TFrmGroep::GrdPersonenDblClick(TObject*) { Goto(true); }

void TFrmGroep::GrdPersonenKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (key == VK_RETURN) Goto(true);
}

// Handled on release, when the grid has already moved to the new row. The main window follows but
// is not called forward, so the user can keep walking through the list.
void TFrmGroep::GrdPersonenKeyUp(TObject*, uint16_t& key, TShiftState) {
  if (IsNavigationKey(key)) Goto(false);
}

void TFrmGroep::ButVerenigingClick(TObject*) {
  // The button goes down first, because FillPersonen reads the operation from the buttons. The
  // three handlers below work the same way.
  PressOperation(ButVereniging);
  FillPersonen();
}

void TFrmGroep::ButDoorsnedeClick(TObject*) {
  PressOperation(ButDoorsnede);
  FillPersonen();
}

void TFrmGroep::ButSymmetrischVerschilClick(TObject*) {
  PressOperation(ButSymmetrischVerschil);
  FillPersonen();
}

void TFrmGroep::ButComplementClick(TObject*) {
  PressOperation(ButComplement);
  FillPersonen();
}

// --- Reports -----------------------------------------------------------------------------------------

void TFrmGroep::ButLijstPersonenClick(TObject*) {
  Stamboom* tree = GetStamboom();
  // While the worker is busy the result is not ready to be reported.
  if (!tree || WorkerRunning()) return;
  const PrivacyDecision privacy = AskPrivacyFilter(
      u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het rapport opgenomen. Moet "
      u"bij het maken van het rapport rekening gehouden worden met het privacyfilter?");
  if (privacy.Stop()) return;
  // Read after the question, so that what was answered there can count.
  const bool filter = nsOrvelin::ThreadPrivacy.Get();
  // Ticks and selected rows are both looked at here, since either of them can make up the choice.
  const bool meerdere = GrdGroep->SelectedRowCount() > 1 || CheckedCount() > 1;
  std::vector<uint32_t> personen;
  personen.reserve(result_.size());
  for (const PERSOON_REC& p : result_) personen.push_back(p.Number);
  MakePersonsReport(*tree, ChosenGroups(), meerdere, ChosenOperation(), personen, filter);
}

void TFrmGroep::ButLijstGroepClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  std::vector<uint32_t> alle;
  // This report covers all groups in the order of the grid; ticks and selection play no part.
  for (const GROEP& g : groepen_) alle.push_back(g.GetNummer());
  MakeGroupsReport(*tree, alle);
}

// --- Group management ----------------------------------------------------------------------------------

void TFrmGroep::ButNieuwClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || ReadOnly()) return;
  std::vector<Conditie<char16_t>> regels;
  auto* dialog = CreateForm<TDlgWijzigGroepnaam>(this, regels, nullptr, tree);
  // The dialog can close with mrOk without a stored group, for instance when the name pool is
  // missing. The number tells whether there is one.
  if (dialog->ShowModal() == mrOk && dialog->GetGroep().GetNummer() != 0) {
    const uint32_t groep = dialog->GetGroep().GetNummer();
    // Ticks take precedence over the selection, so they have to go for the new group, which is
    // selected next, to become the choice.
    UncheckAll();
    FillGroepen(groep);
    RecomputeGroep(groep);
  }
  delete dialog;
  InstallIdle();
}

void TFrmGroep::ButWijzigClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || groepen_.empty()) return;
  const int row = GrdGroep->Row();
  if (row < 1 || static_cast<size_t>(row) > groepen_.size()) return;
  // The record is read again from the tree, as the copy in groepen_ may be behind; number 0 means
  // that the group is gone.
  const GROEP groep = tree->Groepen().GetGroep(groepen_[row - 1].GetNummer());
  if (groep.GetNummer() == 0) return;
  std::vector<Conditie<char16_t>> regels;
  tree->Groepen().GetCondities(groep.GetNummer(), regels);
  auto* dialog = CreateForm<TDlgWijzigGroepnaam>(this, regels, &groep, tree);
  // A change of name alone closes with mrCancel, so the members are not computed again for it.
  if (dialog->ShowModal() == mrOk) RecomputeGroep(groep.GetNummer());
  delete dialog;
  // Done after mrCancel too: a new name is stored in that case, and it changes the text of the row
  // and perhaps its place.
  FillGroepen(groep.GetNummer());
  if (OnCommitAndRefresh) OnCommitAndRefresh();
  InstallIdle();
}

void TFrmGroep::ButKopieerClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || groepen_.empty() || ReadOnly()) return;
  const int row = GrdGroep->Row();
  if (row < 1 || static_cast<size_t>(row) > groepen_.size()) return;
  if (AskQuestion(Tr(u"Geselecteerde groepen kopiëren?")) == 0) return;
  // The records are copied out before the loop, because RecomputeGroep loads groepen_ again and
  // changes the selection while the copies are being made.
  std::vector<GROEP> bronnen;
  for (int r = 1; static_cast<size_t>(r) <= groepen_.size(); ++r)
    if (IsRowChosen(r)) bronnen.push_back(groepen_[r - 1]);
  const bool names = tree->Teksten().HasPool(orvfGroepNaam);
  for (const GROEP& bron : bronnen) {
    // The copy starts with everything the source record holds; after AddGroep it has its own
    // number, under which the rules are stored.
    GROEP kopie = bron;
    if (names)
      kopie.SetNaamId(tree->Teksten().StoreText(
          orvfGroepNaam, Tr(u"Kopie van") + u" " + PoolText(tree, orvfGroepNaam, bron.GetNaamId())));
    // A copy that was not stored has no number of its own: nothing may be added under it.
    if (!names || !tree->Groepen().AddGroep(kopie)) {
      ShowError(Tr(u"Groepselectie niet bewaard"));
      // Copies finished before the failure stay; the sources that follow are not tried.
      break;
    }
    std::vector<Conditie<char16_t>> regels;
    tree->Groepen().GetCondities(bron.GetNummer(), regels);
    for (Conditie<char16_t>& regel : regels) {
      regel.SetGroep(kopie.GetNummer());
      tree->Groepen().AddConditie(regel);
    }
    RecomputeGroep(kopie.GetNummer());
  }
  UncheckAll();
  FillGroepen(0);
  if (OnCommitAndRefresh) OnCommitAndRefresh();
  InstallIdle();
}

void TFrmGroep::ButVerwijderClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || groepen_.empty() || ReadOnly()) return;
  const int row = GrdGroep->Row();
  if (row < 1 || static_cast<size_t>(row) > groepen_.size()) return;
  if (AskQuestion(Tr(u"Geselecteerde groepen verwijderen?")) == 0) return;
  holder_.Stop(false);
  if (!ticked_.empty()) {
    // UncheckAll empties ticked_, so the numbers to delete are copied out first.
    const std::set<uint32_t> weg = ticked_;
    UncheckAll();
    for (uint32_t groep : weg) tree->Groepen().DeleteGroep(groep);
  } else {
    tree->Groepen().DeleteGroep(groepen_[row - 1].GetNummer());
  }
  FillGroepen(0);
  if (OnCommitAndRefresh) OnCommitAndRefresh();
  InstallIdle();
}

void TFrmGroep::ButRefreshClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // The numbers are gathered before anything is computed: each RecomputeGroep replaces groepen_
  // and the selection, which IsRowChosen depends on.
  std::vector<uint32_t> oud;
  for (int row = 1; static_cast<size_t>(row) <= groepen_.size(); ++row)
    if (IsRowChosen(row) && groepen_[row - 1].IsOutOfDate()) oud.push_back(groepen_[row - 1].GetNummer());
  for (uint32_t groep : oud) RecomputeGroep(groep);
  GrdGroep->Repaint();
  if (OnCommitAndRefresh) OnCommitAndRefresh();
  InstallIdle();
}

void TFrmGroep::RecomputeGroep(uint32_t nummer) {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  holder_.Stop(false);
  // Number 0 means that the group no longer exists, and then nothing is touched. The kind decides
  // the way: a composition clears its links and has Selectie fill them, a rules group is judged
  // person by person in RunSelectie.
  GROEP groep = tree->Groepen().GetGroep(nummer);
  if (groep.GetNummer() == 0) return;
  const Selectie selectie(*tree, nummer);
  if (groep.GetKind() == GroepSoort::Samenstelling) {
    tree->Groepen().DeleteGroepKoppelingen(nummer);
    selectie.FillGroep(0);
  } else {
    // A stopped run leaves the members it found unsaved and the group marked out of date.
    const bool complete = RunSelectie(nummer);
    // Read again after the run, so that writing the flag does not put back the fields of the older
    // copy.
    groep = tree->Groepen().GetGroep(nummer);
    groep.SetOutdated(!complete);
    tree->Groepen().WriteGroep(groep);
  }
  // The reload picks up the new out-of-date flag, selects the group and thereby fills the person
  // list again.
  FillGroepen(nummer);
  GrdGroep->Repaint();
  InstallIdle();
}

// Every person of the tree is judged, whatever the main list's view shows: a filtered view would
// otherwise drop the members it hides. The old members give way only to a run that was not stopped.
bool TFrmGroep::RunSelectie(uint32_t groep) {
  Stamboom* tree = GetStamboom();
  const Selectie selectie(*tree, groep);
  const uint32_t count = tree->Personen().List().Count();
  // The progress window is optional; without it the run goes through to the end and cannot be
  // stopped.
  if (frmProgressbar) {
    frmProgressbar->SetCaption(Tr(u"Selectie uitvoeren"));
    frmProgressbar->SetText(Tr(u"Selectie uitvoeren"));
    frmProgressbar->SetRange(static_cast<int>(count), 0);
    frmProgressbar->Show();
    frmProgressbar->ShowStopButton(Tr(u"Annuleer"));
  }
  // The matches are collected in memory first. The stored links are not touched until the whole
  // list has been judged, so a stopped run can simply return.
  std::vector<GROEP_KOPPELING> links;
  bool stopped = false;
  {
    // The progress repaints through the message loop: nothing else may change the tree meanwhile.
    const OtherFormsDisabled others({frmProgressbar});
    for (uint32_t i = 0; i < count && !stopped; ++i) {
      const PERSOON_REC* persoon = tree->Personen().List().GetItem(i);
      if (persoon && selectie.Matches(*persoon)) links.push_back(GroepLink(persoon->Number, groep));
      if (frmProgressbar) {
        frmProgressbar->StepIt();
        // Asked after every person. A stop during person 10 ends the loop before person 11 is
        // judged.
        stopped = frmProgressbar->StopAsked();
      }
    }
  }
  // The block above has ended by now, so the other windows are enabled again before the progress
  // window disappears and one of them has to take over.
  if (frmProgressbar) frmProgressbar->Hide();
  if (stopped) return false;
  // The old links go even when nothing matched, which leaves the group empty. Adding without
  // deleting first would keep members that no longer meet the rules.
  tree->Groepen().DeleteGroepKoppelingen(groep);
  if (!links.empty() && !tree->Groepen().AddGroepKoppelingen(links)) ShowError(Tr(u"Groepselectie niet bewaard"));
  if (OnCommitAndRefresh) OnCommitAndRefresh();
  return true;
}

// --- Hover ------------------------------------------------------------------------------------------

void TFrmGroep::IdleHandler(TObject*, bool&) {
  Stamboom* tree = GetStamboom();
  // Idle time is also used to work off the match queue, whether or not Ctrl is held.
  if (tree) tree->Matches().ProcessMatchWachtrij();
  const TShiftState held = KeyState::Modifiers();
  // Hides what the hover has shown and resets its memory, so that the next Ctrl starts afresh. A
  // card whose IdleFlag is 0 is left standing.
  const auto forget = [this] {
    if (FrmHint && FrmHint->Visible()) FrmHint->Hide();
    if (FrmSamenvatting && FrmSamenvatting->Visible() && FrmSamenvatting->IdleFlag != 0) FrmSamenvatting->Hide();
    hintCtrl_ = false;
    hintShift_ = false;
    hintAt_ = {-1, -1};
  };
  if (!held.Contains(ssCtrl)) {
    forget();
    return;
  }
  // While such a card is visible the hover does nothing more, so it neither replaces nor hides it.
  if (FrmSamenvatting && FrmSamenvatting->Visible() && FrmSamenvatting->IdleFlag == 0) return;
  if (!hintCtrl_) hintAt_ = {-1, -1};
  hintCtrl_ = true;
  // Once Shift has opened a card, nothing more is opened until forget has reset the flag, for
  // example when Ctrl is released. Without this test every idle call with the keys held would
  // create another card.
  if (hintShift_) return;
  const bool shift = held.Contains(ssShift);
  const TPoint at = Screen->CursorPos();
  // Normally a mouse that has not moved needs no new hint. Shift is let through, so pressing it
  // over a person already shown still opens a card.
  if (at.x == hintAt_.x && at.y == hintAt_.y && !shift) return;
  hintShift_ = shift;
  hintAt_ = at;
  TControl* under = Screen->ControlAtPos(at);
  int col = -1;
  int row = -1;
  if (under == GrdGroep && tree) {
    const TPoint local = GrdGroep->ScreenToClient(at);
    GrdGroep->MouseToCell(local.x, local.y, col, row);
    if (row >= 1 && static_cast<size_t>(row) <= groepen_.size()) {
      const GROEP& groep = groepen_[row - 1];
      // The hint consists of the group's name followed by one line for each rule, read from the
      // tree at this moment. A composition gets its person's text in front, as in the properties
      // dialog.
      UnicodeString hint = PoolText(tree, orvfGroepNaam, groep.GetNaamId()) + u"\r\n";
      std::vector<Conditie<char16_t>> regels;
      tree->Groepen().GetCondities(groep.GetNummer(), regels);
      for (const Conditie<char16_t>& regel : regels) {
        if (regel.GetSoort() == ConditieSoort::Samenstelling)
          hint += tree->Teksten().GetPersoonTekst(tree->Personen().GetPersoonRec(regel.GetPersoonNr()), false) + u": ";
        hint += GetGroepSamenstellingText(regel) + u"\r\n";
      }
      if (FrmHint) FrmHint->ShowHintLines(at.x + 10, at.y + 10, Application ? Application->OnIdle : TIdleEvent(), hint);
      return;
    }
  } else if (under == GrdPersonen && tree) {
    const TPoint local = GrdPersonen->ScreenToClient(at);
    GrdPersonen->MouseToCell(local.x, local.y, col, row);
    if (const PERSOON_REC* persoon = PersonAtRow(row)) {
      // The card receives a handler of this window, so the hover can go on from there.
      const TIdleEvent idle = [this](TObject* s, bool& done) { IdleHandler(s, done); };
      if (shift) {
        // A card of its own, which stays open.
        auto* card = CreateForm<TFrmSamenvatting>(this, true);
        card->ShowPersoon(at.x + 10, at.y + 10, persoon->Number, 1, idle, tree);
        if (FrmSamenvatting && FrmSamenvatting->Visible()) FrmSamenvatting->Hide();
      } else if (FrmSamenvatting) {
        FrmSamenvatting->ShowPersoonDefault(at.x + 10, at.y + 10, persoon->Number, idle, tree);
      }
      return;
    }
  }
  // The mouse is over neither a group nor a person, or the worker is still busy, so whatever the
  // hover showed goes away.
  forget();
}

// --- The open window ------------------------------------------------------------------------------

TFrmGroep* OpenGroepVenster() {
  // FormHide takes the window out of the register, so a hidden window is not found here. An entry
  // of another type gives null as well.
  Form* entry = nsOrvelin::OpenWindows.Get(kGroepVenster);
  return entry ? dynamic_cast<TFrmGroep*>(entry->Window) : nullptr;
}

void InstallGroupWindows() {
  InstallSelectieRunWindow();
  // A change made on a worker (an import) is shown at the window's next reload: windows are the
  // user-interface thread's.
  StamboomGroepen::SetGroupWindowRefresh([] {
    if (!IsMainThread()) return;
    // The window is looked up at the moment of the change and not captured, so the callback can
    // outlive any group window.
    if (TFrmGroep* window = OpenGroepVenster()) window->Refresh();
  });
}
