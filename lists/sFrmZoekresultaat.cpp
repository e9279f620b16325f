/*
 * Lists the persons that a search found and lets the user act on them. SetPersonen must run before
 * the window shows, because FormShow takes the count and the widest name from it. The grid stores
 * no names: it asks for each cell's text, and the row number is the index in found_. Choosing a
 * row goes out through the callbacks to the main window, while the buttons make a report or store
 * a group from the same list. The active window also holds the application's idle slot, which
 * drives the hover card and the match queue.
 */
#include "lists/sFrmZoekresultaat.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "lists/HoverCard.h"
#include "lists/ListReports.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/FreeWindowKeys.h"
#include "ui/ProgramImages.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"
#include "ui/sFrmHint.h"

namespace {

constexpr int kZoekresultaatKind = 16;

// The hover state of this window unit, apart from the calendar's.
HoverCardController& Hover() {
  static HoverCardController controller(true);
  return controller;
}

// The window that holds the application's idle slot, so that one that goes can free it.
TFrmZoekresultaat* idleOwner = nullptr;

// The keys that move the current row, after which GrdPersonenKeyUp follows to the person.
bool IsNavigationKey(uint16_t key) {
  return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME;
}

}  // namespace

TFrmZoekresultaat::TFrmZoekresultaat(TComponent* owner, const UnicodeString& caption, Stamboom* tree)
    : OrvelinForm(owner), TreeWindowLink(tree), ruleText_(caption) {
  // Every search opens a window of its own beside those still open: the form takes a free name.
  SetName("FrmZoekresultaat");
  SetCaption(u"Zoekresultaat");
  SetClientWidth(473);
  SetClientHeight(602);
  KeyPreview = true;
  BuildControls();
  SetCaption(caption);
}

TFrmZoekresultaat::~TFrmZoekresultaat() {
  // The idle handler captures this window, so it must be gone before the window is. FormDeactivate
  // leaves the slot alone if another window has taken it.
  FormDeactivate(this);
  WindowRegistration::Unregister(this);
}

void TFrmZoekresultaat::BuildControls() {
  ControlBar1 = MakeControl<TPanel>(this, this, "ControlBar1", 0, 0, 473, 29);
  ControlBar1->SetAlign(alTop);
  ControlBar1->SetBevelOuter(bvNone);
  ToolBar1 = MakeControl<TToolBar>(this, ControlBar1, "ToolBar1", 0, 0, 473, 29);
  ButLijst = MakeControl<TToolButton>(this, ToolBar1, "ButLijst", 0, 0, 25, 25);
  ButLijst->SetHint(u"Overzicht...");
  ButLijst->SetImageIndex(0);
  ButLijst->OnClick = [this](TObject* s) { ButLijstClick(s); };
  auto* separator = MakeControl<TToolButton>(this, ToolBar1, "ToolButton1", 25, 0, 8, 25);
  separator->SetStyle(tbsSeparator);
  ButGroep = MakeControl<TToolButton>(this, ToolBar1, "ButGroep", 33, 0, 25, 25);
  ButGroep->SetHint(u"Bewaar als nieuwe groep...");
  ButGroep->SetImageIndex(1);
  ButGroep->OnClick = [this](TObject* s) { ButGroepClick(s); };
  ToolBar1->SetImages(
      MakeThemedImages(this, "ImageList1", 16, {{0, "x-office-document", u"O"}, {1, "user-group-new", u"+"}}));
  StatusBar = new THTMLStatusBar(this);
  StatusBar->SetName("StatusBar");
  StatusBar->SetParent(this);
  // FormShow and FormResize address this panel by index 0, so it has to exist before either runs.
  StatusBar->AddPanel().SetStyle(psText);
  imgGrid = new TImageList(this);
  imgGrid->SetName("imgGrid");
  imgGrid->SetSize(13, 13);
  FillProgramImages(*imgGrid);  // the icons in the names are the program's numbered images
  GrdPersonen = MakeControl<TAdvStringGrid>(this, this, "GrdPersonen", 0, 29, 473, 550);
  GrdPersonen->SetAlign(alClient);
  GrdPersonen->SetColCount(1);
  GrdPersonen->SetRowCount(1);
  // Without fixed rows, grid row 0 is found_[0] and so on. The cell text, CurrentPerson and the
  // hover card all rely on that.
  GrdPersonen->SetFixedRows(0);
  GrdPersonen->SetFixedCols(0);
  GrdPersonen->SetOptions(goVertLine | goHorzLine | goRangeSelect | goRowSelect);
  GrdPersonen->SetDefaultRowHeight(18);
  GrdPersonen->AnchorHint = true;
  GrdPersonen->SetURLColor(clBlack);
  GrdPersonen->SetGridImages(imgGrid);
  GrdPersonen->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) {
    GrdPersonenGetDisplText(s, c, r, v);
  };
  GrdPersonen->OnDblClick = [this](TObject* s) { GrdPersonenDblClick(s); };
  GrdPersonen->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { GrdPersonenKeyUp(s, k, sh); };
  GrdPersonen->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { GrdPersonenKeyDown(s, k, sh); };
  GrdPersonen->OnAnchorClick = [this](TObject* s, int r, int c, const UnicodeString& a, bool& h) {
    GrdPersonenAnchorClick(s, r, c, a, h);
  };
  GrdPersonen->OnAnchorEnter = [this](TObject* s, int r, int c, const UnicodeString& a) {
    GrdPersonenAnchorEnter(s, r, c, a);
  };
  GrdPersonen->OnAnchorExit = [this](TObject* s, int r, int c, const UnicodeString& a) {
    GrdPersonenAnchorExit(s, r, c, a);
  };
  // The form's handlers come last, since FormResize already uses the grid and the status bar.
  OnShow = [this](TObject* s) { FormShow(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

// Replaces the list before it touches the grid, which reads its cells from found_. The grid keeps
// one row when nothing was found; that row stays blank because GrdPersonenGetDisplText finds no
// person for it. The widest cell is measured here for FormShow.
void TFrmZoekresultaat::SetPersonen(const std::vector<PERSOON_REC>& persons) {
  found_ = persons;
  GrdPersonen->SetRowCount(std::max<int>(1, static_cast<int>(found_.size())));
  widestText_ = 0;
  for (int row = 0; row < static_cast<int>(found_.size()); ++row)
    widestText_ = std::max(widestText_, GrdPersonen->CellTextWidth(0, row));
  GrdPersonen->Repaint();
}

void TFrmZoekresultaat::FormShow(TObject*) {
  TranslateComponent(this);
  WindowRegistration::Register(this, kZoekresultaatKind);
  GrdPersonen->SetSelectionColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSelection));
  StatusBar->Panels(0).SetText(Tr(u"Aantal personen:") + u" " + IntToStr(static_cast<int>(found_.size())));
  // The window opens wide enough for the widest name, as far as the work area allows; a name cut
  // in a window made narrower afterwards ends in an ellipsis, with the whole name as its tip.
  if (!shown_) {
    shown_ = true;
    Realign();
    const int missing = widestText_ - GrdPersonen->ClientWidth();
    if (missing > 0) {
      SetWidth(Width() + missing);
      KeepFormOnWorkArea(*this);
    }
  }
  // The window may not have been resized since its controls were made.
  FormResize(this);
}

void TFrmZoekresultaat::FormResize(TObject*) {
  FitColumn();
  // The single panel follows the full width of the bar.
  StatusBar->Panels(0).SetWidth(StatusBar->Width());
}

// The only column fills the grid, once the grid has the window's new size.
void TFrmZoekresultaat::FitColumn() {
  // The grid's client width is only right after its alignment to the new window size.
  Realign();
  GrdPersonen->SetColWidths(0, GrdPersonen->ClientWidth());
}

void TFrmZoekresultaat::FormActivate(TObject*) {
  if (!Application) return;
  // Takes the slot over from whichever window had it, without keeping the former handler.
  idleOwner = this;
  Application->OnIdle = [this](TObject* s, bool& done) { IdleHover(s, done); };
}

void TFrmZoekresultaat::FormDeactivate(TObject*) {
  // When another result window is activated before this one is deactivated, the slot is already
  // that window's and must not be emptied.
  if (idleOwner != this) return;
  idleOwner = nullptr;
  if (Application) Application->OnIdle = nullptr;
}

void TFrmZoekresultaat::FormHide(TObject*) { WindowRegistration::Unregister(this); }

void TFrmZoekresultaat::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  // The general window keys go first. Escape is tried only if they did nothing, and the key is
  // cleared only when it closed the window.
  if (!FreeWindowKeys::HandleKey(*this, key) && FreeWindowKeys::CloseOnEscape(*this, key)) key = 0;
}

void TFrmZoekresultaat::GrdPersonenGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  Stamboom* tree = GetStamboom();
  // A row without a person, such as the single row of an empty result, keeps the value that the
  // grid passed in.
  if (!tree || col != 0 || row < 0 || static_cast<size_t>(row) >= found_.size()) return;
  const PERSOON_REC& person = found_[static_cast<size_t>(row)];
  // Every tree text is escaped once, here; the icon markup is the tree's own.
  value = tree->Teksten().GetPersoonKleurHtml(person) + HtmlEscape(tree->Teksten().GetPersoonTekst(person, true)) +
          tree->Teksten().GetPersoonIconenHtml(person.Number, true) + u"</FONT>";
}

// The pointer points into found_ and is valid until SetPersonen replaces the list.
const PERSOON_REC* TFrmZoekresultaat::CurrentPerson() const {
  const int row = GrdPersonen->Row();
  return row >= 0 && static_cast<size_t>(row) < found_.size() ? &found_[static_cast<size_t>(row)] : nullptr;
}

// Makes the current row's person the current one and, with showMain, brings the main window up
// afterwards. Each callback may be empty.
void TFrmZoekresultaat::Goto(bool showMain) {
  const PERSOON_REC* person = CurrentPerson();
  if (!GetStamboom() || !person) return;
  if (OnGotoPersoon) OnGotoPersoon(person->Number);
  if (showMain && OnShowMain) OnShowMain();
}

void TFrmZoekresultaat::GrdPersonenDblClick(TObject*) { Goto(true); }

void TFrmZoekresultaat::GrdPersonenKeyUp(TObject*, uint16_t& key, TShiftState) {
  // On release of the key the grid has already moved its row, so Goto gets the new person. The
  // main window isn't called up, which lets the user walk on through the list.
  if (IsNavigationKey(key)) Goto(false);
}

void TFrmZoekresultaat::GrdPersonenKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (key == VK_RETURN) Goto(true);
}

void TFrmZoekresultaat::GrdPersonenAnchorClick(TObject*, int, int, const UnicodeString& anchor, bool& autoHandle) {
  // The tree opens only addresses on the configured result server.
  autoHandle = false;
  int number = 0;
  // Only an anchor that is a whole number above 0 is used: "25" goes to the tree as 25, while "0",
  // "-3" or a word does nothing.
  if (Stamboom* tree = GetStamboom(); tree && anchor.TryToInt(number) && number > 0)
    tree->Matches().OpenOnlineZoekresultaat(static_cast<uint32_t>(number));
}

void TFrmZoekresultaat::GrdPersonenAnchorEnter(TObject*, int, int, const UnicodeString& anchor) {
  Stamboom* tree = GetStamboom();
  int number = 0;
  // Only the active window shows the hint, so that moving the mouse over a result window in the
  // background brings up nothing.
  if (!tree || !FrmHint || !Active() || !anchor.TryToInt(number) || number <= 0) return;
  if (!tree->Personen().FindPersoonInLijst(static_cast<uint32_t>(number))) return;
  const TPoint at = Screen->CursorPos();
  // Opens 15 pixels right of and below the cursor: at 200, 100 it comes at 215, 115.
  FrmHint->ShowHintLines(at.x + 15, at.y + 15, Application ? Application->OnIdle : TIdleEvent(),
                         tree->Matches().GetOnlineZoekresultaatTekst(static_cast<uint32_t>(number), true));
}

void TFrmZoekresultaat::GrdPersonenAnchorExit(TObject*, int, int, const UnicodeString&) {
  if (FrmHint && FrmHint->Visible()) FrmHint->Hide();
}

void TFrmZoekresultaat::IdleHover(TObject*, bool&) {
  Stamboom* tree = GetStamboom();
  // The waiting matches are handled in idle time, so this goes on only while a result window holds
  // the idle slot.
  if (tree) tree->Matches().ProcessMatchWachtrij();
  const HoverInput in = ReadHoverInput(GrdPersonen, [this](int, int row, TPoint) {
    // Gives the number of the person under the mouse, or 0 when the row holds none.
    return row >= 0 && static_cast<size_t>(row) < found_.size() ? found_[static_cast<size_t>(row)].Number : 0;
  });
  ApplyHoverAction(Hover().Step(in), in, this, [this](TObject* s, bool& done) { IdleHover(s, done); }, tree);
}

void TFrmZoekresultaat::ButLijstClick(TObject*) {
  if (Stamboom* tree = GetStamboom()) SearchResultReport(*tree, ruleText_, found_);
}

// Stores in a fixed order: the name, the group, its rule and then its persons, as the rule and the
// links need the number that the group has after AddGroep. If the rule or the links fail, the
// group is deleted again, so no group stays behind without them. The caller has to commit.
uint32_t TFrmZoekresultaat::SaveAsGroup() {
  Stamboom* tree = GetStamboom();
  if (!tree || !tree->Teksten().HasPool(orvfGroepNaam)) return 0;
  GROEP group;
  group.SetKind(GroepSoort::Regels);
  group.SetNaamId(tree->Teksten().StoreText(orvfGroepNaam, ruleText_));
  // A group that was not stored has no number of its own: nothing may be added under it.
  if (!tree->Groepen().AddGroep(group)) return 0;
  Conditie<char16_t> condition(group.GetNummer());
  condition.SetRegel(rule_);
  if (!tree->Groepen().AddConditie(condition)) {
    tree->Groepen().DeleteGroep(group.GetNummer());
    return 0;
  }
  std::vector<GROEP_KOPPELING> links;
  links.reserve(found_.size());
  for (const PERSOON_REC& person : found_) links.push_back({person.Number, 1, group.GetNummer(), 6});
  // An empty result is no failure: the group is kept with its rule alone. With three persons,
  // three links go in one call.
  if (!links.empty() && !tree->Groepen().AddGroepKoppelingen(links)) {
    tree->Groepen().DeleteGroep(group.GetNummer());
    return 0;
  }
  return group.GetNummer();
}

void TFrmZoekresultaat::ButGroepClick(TObject*) {
  if (!GetStamboom()) return;
  const uint32_t group = SaveAsGroup();
  // Nothing is committed after a failure, and the window stays open so that the user can try
  // again.
  if (group == 0) {
    ShowError(Tr(u"Groepselectie niet bewaard"));
    return;
  }
  // The commit comes before the groups window opens, so that the window finds the group stored.
  // Closing comes last, when the result has been handed over.
  if (OnCommitAndRefresh) OnCommitAndRefresh();
  if (OnOpenGroepVenster) OnOpenGroepVenster(group);
  Close();
}
