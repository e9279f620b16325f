/*
 * Calculates and shows how two persons of a family tree are related: one person list gives each
 * person, a middle panel holds the controls and the outcome, and two grids show the lines of
 * ancestors. Bereken builds a Relation from both choices; BuildLines then makes the two ascents
 * for the selected kin code, SetRowCounts sizes the grids, and the grids fetch their texts through
 * callbacks while painting. The index code_ ties the combo box, the left grid and the lines
 * together. Since the code also changes its own controls, quiet_ marks such changes so that their
 * events are ignored.
 */
#include "kinship/dialogs/sFrmVerwantschap.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "kinship/VerwantschapTeksten.h"
#include "kinship/dialogs/VerwantschapOverzicht.h"
#include "settings/nsOrvelin.h"
#include "lists/sCmpPersonenlijst.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/ProgramImages.h"
#include "ui/WindowHelpers.h"

namespace {

constexpr int kKinshipWindowKind = 13;
constexpr int kHelpContext = 14000000;
constexpr int kButtonImageSize = 16;
constexpr int kReportImage = 31;  // the reports' image

// The one size serves as both width and height; the alignment decides which of them counts, height
// for alTop, width for alLeft and neither for alClient.
TPanel* Panel(TComponent* owner, TWinControl* parent, const char* name, TAlign align, int size) {
  auto* panel = Make<TPanel>(owner, parent, name, 0, 0, size, size);
  panel->SetAlign(align);
  panel->SetBevelOuter(bvNone);
  return panel;
}

TAdvStringGrid* Grid(TComponent* owner, TWinControl* parent, const char* name) {
  auto* grid = Make<TAdvStringGrid>(owner, parent, name, 0, 0, 100, 100);
  grid->SetAlign(alClient);
  grid->SetColCount(2);
  // One heading row plus one body row is the smallest grid used here: the fixed row needs a normal
  // row below it, so an empty result shows a blank row.
  grid->SetRowCount(2);
  grid->SetFixedRows(1);
  grid->SetOptions(goFixedVertLine | goFixedHorzLine | goColSizing | goRowSelect | goThumbTracking);
  grid->SetEnableHTML(true);
  return grid;
}

}  // namespace

TfrmVerwantschap::TfrmVerwantschap(TComponent* owner, Stamboom* tree)
    : TFrmTreeHost(owner, tree, kKinshipWindowKind, nsProgrammaSettings::Relationship) {
  SetName("frmVerwantschap");
  SetCaption("Verwantschap");
  SetClientWidth(800);
  SetClientHeight(600);
  HelpContext = kHelpContext;
  // The controls must exist before the next two steps: FormResize and ClearResult use the panels,
  // grids and labels without testing for null.
  BuildControls();
  OnResize = [this](TObject* s) { FormResize(s); };
  ClearResult();
}

TfrmVerwantschap::~TfrmVerwantschap() = default;

TcmpPersonenlijst* TfrmVerwantschap::MakeList(TPanel* panel, const char* name) {
  auto* list = new TcmpPersonenlijst(this, GetStamboom(), false);
  list->SetName(name);
  list->SetParent(panel);
  list->SetAlign(alClient);
  list->ControlBar1->Hide();
  list->StatusBar->Hide();
  // The list may have a handler of its own on its grid. It is kept and called first, so that the
  // list has dealt with the new row before this window reacts to it.
  const auto previous = list->Grid->OnSelectionChanged;
  list->Grid->OnSelectionChanged = [this, previous](TObject* s, int l, int t, int r, int b) {
    if (previous) previous(s, l, t, r, b);
    PersonSelectionChanged();
  };
  // A move made by searching in the list reports through its own event, so it is led to the same
  // reaction as a selection in the grid.
  list->OnSearchMoved = [this] { PersonSelectionChanged(); };
  list->Refresh(nullptr);
  return list;
}

// Stacks the window from top to bottom: the person lists, a splitter, the middle panel and the
// grids, which take the rest. The controls in the middle panel are made at 0, 0 because
// LayoutMiddle places every one of them later.
void TfrmVerwantschap::BuildControls() {
  pnlTop = Panel(this, this, "pnlTop", alTop, 260);
  pnlTop->SetHeight(260);
  pnlLeftTop = Panel(this, pnlTop, "pnlLeftTop", alLeft, 400);
  splTopLeft = Make<TSplitter>(this, pnlTop, "splTopLeft", 400, 0, 4, 260);
  splTopLeft->SetAlign(alLeft);
  pnlRightTop = Panel(this, pnlTop, "pnlRightTop", alClient, 400);
  splTop = Make<TSplitter>(this, this, "splTop", 0, 260, 800, 4);
  splTop->SetAlign(alTop);
  splTop->SetHeight(4);  // as a left-aligned splitter it took the whole height
  pnlTopBottom = Panel(this, this, "pnlTopBottom", alTop, 90);
  pnlTopBottom->SetHeight(90);
  pnlBottom = Panel(this, this, "pnlBottom", alClient, 300);
  pnlLeftBottom = Panel(this, pnlBottom, "pnlLeftBottom", alLeft, 400);
  splBottomLeft = Make<TSplitter>(this, pnlBottom, "splBottomLeft", 400, 0, 4, 300);
  splBottomLeft->SetAlign(alLeft);
  pnlRightBottom = Panel(this, pnlBottom, "pnlRightBottom", alClient, 400);
  GrdLinks = Grid(this, pnlLeftBottom, "GrdLinks");
  GrdRechts = Grid(this, pnlRightBottom, "GrdRechts");

  butBereken = Make<TButton>(this, pnlTopBottom, "butBereken", 0, 0, 150, 25);
  butBereken->SetCaption("Bereken verwantschap");
  butBereken->OnClick = [this](TObject* s) { butBerekenClick(s); };
  chkAutomatisch = Make<TCheckBox>(this, pnlTopBottom, "chkAutomatisch", 0, 0, 160, 17);
  chkAutomatisch->SetCaption("Automatisch berekenen");
  // Ticking the box only hides or shows the button. The next change of person or generations
  // starts the automatic calculation.
  chkAutomatisch->OnClick = [this](TObject*) { ApplyVisibility(); };
  lblGeneraties = Make<TLabel>(this, pnlTopBottom, "lblGeneraties", 0, 0, 70, 13);
  lblGeneraties->SetCaption("Generaties");
  edtGeneraties = Make<TEdit>(this, pnlTopBottom, "edtGeneraties", 0, 0, 40, 21);
  edtGeneraties->SetText(u"1");
  udGeneraties = Make<TUpDown>(this, pnlTopBottom, "udGeneraties", 0, 0, 16, 21);
  udGeneraties->SetMin(1);
  udGeneraties->SetMax(63);
  udGeneraties->SetAssociate(edtGeneraties);
  cmbVerwantschap = Make<TComboBox>(this, pnlTopBottom, "cmbVerwantschap", 0, 0, 230, 21);
  cmbVerwantschap->SetStyle(csDropDownList);
  cmbVerwantschap->OnChange = [this](TObject* s) { cmbVerwantschapChange(s); };
  butTotaal = Make<TButton>(this, pnlTopBottom, "butTotaal", 0, 0, 25, 25);
  butTotaal->SetHint(u"Totaal");
  butTotaal->Glyph() = ThemedIcon("view-list-text", kButtonImageSize, u"T");
  butTotaal->OnClick = [this](TObject*) { SetMode(true); };
  butDetail = Make<TButton>(this, pnlTopBottom, "butDetail", 0, 0, 25, 25);
  butDetail->SetHint(u"Detail");
  butDetail->Glyph() = ThemedIcon("view-list-tree", kButtonImageSize, u"D");
  butDetail->OnClick = [this](TObject*) { SetMode(false); };
  butUitvoer = Make<TButton>(this, pnlTopBottom, "butUitvoer", 0, 0, 25, 25);
  butUitvoer->SetHint(u"Rapport");
  butUitvoer->Glyph() = ProgramImage(kReportImage, kButtonImageSize);
  butUitvoer->OnClick = [this](TObject* s) { butUitvoerClick(s); };
  lblVerwantschap = Make<TLabel>(this, pnlTopBottom, "lblVerwantschap", 0, 0, 780, 13);
  lblOmschrijving = Make<TLabel>(this, pnlTopBottom, "lblOmschrijving", 0, 0, 780, 13);
  lblNaamLinks = Make<TLabel>(this, pnlTopBottom, "lblNaamLinks", 0, 0, 390, 13);
  lblNaamLinks->SetCaption("Kwartieren Proband - Voorouder");
  lblNaamRechts = Make<TLabel>(this, pnlTopBottom, "lblNaamRechts", 0, 0, 390, 13);
  lblNaamRechts->SetCaption("Kwartieren Verwant - Voorouder");
  splTopLeft->OnMoved = [this](TObject* s) { SplitterMoved(s); };
  splBottomLeft->OnMoved = [this](TObject* s) { SplitterMoved(s); };
  splTop->OnMoved = [this](TObject* s) { SplitterMoved(s); };

  // The lists come after the check box, the generations field and the button: a selection event
  // during their first Refresh would reach PersonSelectionChanged, which uses all three.
  lstLeft = MakeList(pnlLeftTop, "lstLeft");
  lstRight = MakeList(pnlRightTop, "lstRight");
  GrdLinks->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { GrdLinksGetDisplText(s, c, r, v); };
  GrdRechts->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { GrdRechtsGetDisplText(s, c, r, v); };
  GrdLinks->OnSelectCell = [this](TObject* s, int c, int r, bool& ok) { GrdLinksSelectCell(s, c, r, ok); };
  GrdLinks->OnDblClick = [this](TObject* s) { GridDblClick(s); };
  GrdRechts->OnDblClick = [this](TObject* s) { GridDblClick(s); };
  // Hooked up last, so that the starting text and the coupling to the up-down control above cannot
  // start a calculation.
  edtGeneraties->OnChange = [this](TObject* s) { edtGeneratiesChange(s); };
}

void TfrmVerwantschap::SetProband(const PERSOON_REC* person) { lstLeft->Refresh(person); }

void TfrmVerwantschap::SetVerwant(const PERSOON_REC* person) { lstRight->Refresh(person); }

// Returns to the state without a result; the chosen mode and the splitter shares stay. It ends
// with quiet_ false whatever it was before, so don't call it from inside a quiet stretch.
void TfrmVerwantschap::ClearResult() {
  relation_.reset();
  lineA_.reset();
  lineB_.reset();
  code_ = 0;
  quiet_ = true;
  cmbVerwantschap->Items().Clear();
  cmbVerwantschap->SetEnabled(false);
  quiet_ = false;
  // These row changes need no quiet_: relation_ is already null, so a selection event ends at the
  // first test in SelectCode. Keep the resets above them.
  GrdLinks->SetRowCount(2);
  GrdRechts->SetRowCount(2);
  GrdLinks->Repaint();
  GrdRechts->Repaint();
  lblVerwantschap->SetCaption(UnicodeString());
  lblOmschrijving->SetCaption(UnicodeString());
  lblNaamLinks->SetCaption(UnicodeString());
  lblNaamRechts->SetCaption(UnicodeString());
  ApplyVisibility();
}

// Starts by clearing, so that an early return, for a missing tree or a list without a current
// person (number 0), leaves an empty window and not the previous answer.
void TfrmVerwantschap::Bereken() {
  ClearResult();
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // The persons the lists show in their current rows, whatever their sort or filter.
  personA_ = lstLeft->GetCurrentPersonNumber();
  personB_ = lstRight->GetCurrentPersonNumber();
  if (personA_ == 0 || personB_ == 0) return;
  lblNaamLinks->SetCaption(tree->Teksten().GetPersoonTekst(*tree->Personen().FindPersoonInLijst(personA_), false));
  lblNaamRechts->SetCaption(tree->Teksten().GetPersoonTekst(*tree->Personen().FindPersoonInLijst(personB_), false));
  const TCursor saved = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  // Lets the emptied window, the two names and the hourglass be painted before the calculation
  // occupies this thread.
  Application->ProcessMessages();
  const auto generations = static_cast<uint32_t>(VerwantschapTeksten::Generaties(edtGeneraties->Text()));
  relation_ = std::make_unique<Relation>(tree, personA_, personB_, generations, false);
  Screen->SetCursor(saved);
  // Without a kin code relation_ stays set but has nothing to select. That is why other methods
  // test HasKinCodes as well as the pointer.
  if (!relation_->HasKinCodes()) {
    ApplyVisibility();
    return;
  }
  UnicodeString summary = VerwantschapTeksten::Samenvatting(*relation_);
  if (relation_->IsAfgebroken() || relation_->HasCycle()) summary += u" " + relation_->GetMelding();
  lblVerwantschap->SetCaption(summary);
  lblOmschrijving->SetCaption(relation_->GetFullDescription(0));
  // Filling the list and choosing its first item could fire OnChange, and with it SelectCode,
  // before the list is complete. BuildLines is called once below instead.
  quiet_ = true;
  for (const UnicodeString& item : VerwantschapTeksten::CodeItems(*tree, *relation_)) cmbVerwantschap->Items().Add(item);
  cmbVerwantschap->SetEnabled(true);
  cmbVerwantschap->SetItemIndex(0);
  quiet_ = false;
  code_ = 0;
  BuildLines();
  ApplyVisibility();
}

// Makes both lines for code_: person A climbs the code's up part, person B its down part. It uses
// the numbers saved by Bereken and not the lists' current rows, because without automatic
// calculation the user can already have picked others while the old result is still shown.
void TfrmVerwantschap::BuildLines() {
  lineA_.reset();
  lineB_.reset();
  if (relation_ && relation_->HasKinCodes()) {
    const KinCode& code = relation_->GetKinCode(static_cast<uint32_t>(code_));
    lineA_ = std::make_unique<AscentList>(GetStamboom(), personA_, code.GetUp());
    lineB_ = std::make_unique<AscentList>(GetStamboom(), personB_, code.GetDown());
  }
  SetRowCounts();
}

// Fits the grids to the mode. In total mode the left grid has a row for each kin code and the
// right grid holds both lines together; in detail mode each grid holds one line. With lines of 3
// and 2 persons the right grid gets 6 rows in total mode, and in detail mode the grids get 4 and
// 3, headings included.
void TfrmVerwantschap::SetRowCounts() {
  const auto rows = [](uint32_t n) { return n == 0 ? 2 : static_cast<int>(n) + 1; };
  const uint32_t a = lineA_ ? lineA_->Count() : 0;
  const uint32_t b = lineB_ ? lineB_->Count() : 0;
  // Rows selected here are no choice of the user's.
  const bool wasQuiet = quiet_;
  quiet_ = true;
  if (total_) {
    GrdLinks->SetColCount(3);
    GrdLinks->SetColWidths(1, 100);
    GrdLinks->SetRowCount(rows(relation_ ? relation_->Count() : 0));
    GrdRechts->SetRowCount(rows(a + b));
    // Row 0 is the heading, so code 0 stands in row 1. Without quiet_ this selection would call
    // SelectCode again, which leads back here.
    if (relation_ && relation_->HasKinCodes()) GrdLinks->SetRow(code_ + 1);
  } else {
    GrdLinks->SetColCount(2);
    GrdLinks->SetRowCount(rows(a));
    GrdRechts->SetRowCount(rows(b));
    GrdLinks->SetRow(1);
    GrdRechts->SetRow(1);
  }
  quiet_ = wasQuiet;
  // The number of columns may have changed, so the last column has to be fitted again.
  FormResize(this);
  GrdLinks->Repaint();
  GrdRechts->Repaint();
}

// Switching needs no new calculation: the same relation and lines are only laid out differently.
void TfrmVerwantschap::SetMode(bool total) {
  total_ = total;
  SetRowCounts();
}

// The meeting point of the combo box and the left grid: whichever the user used, the other
// follows. The range test also catches the -1 that a combo box gives when nothing is selected.
void TfrmVerwantschap::SelectCode(int index) {
  if (!relation_ || index < 0 || static_cast<uint32_t>(index) >= relation_->Count()) return;
  code_ = index;
  quiet_ = true;
  cmbVerwantschap->SetItemIndex(index);
  quiet_ = false;
  BuildLines();
}

void TfrmVerwantschap::ApplyVisibility() {
  const bool codes = relation_ && relation_->HasKinCodes();
  butBereken->SetVisible(!chkAutomatisch->Checked());
  // The element type is written out because the list mixes buttons with a combo box, from which
  // the compiler cannot deduce a common type.
  for (TWinControl* c : std::initializer_list<TWinControl*>{butUitvoer, butTotaal, butDetail, cmbVerwantschap}) {
    c->SetVisible(codes);
    c->SetEnabled(codes);
  }
}

void TfrmVerwantschap::butBerekenClick(TObject*) {
  Bereken();
  // The result now matches the input, so the button rests until a change of person or generations
  // enables it again.
  butBereken->SetEnabled(false);
}

void TfrmVerwantschap::cmbVerwantschapChange(TObject*) {
  if (!quiet_) SelectCode(cmbVerwantschap->ItemIndex());
}

// Replaces the typed text by the number that Generaties makes of it, under quiet_ so that the
// replacement does not come back here as a new change. Then it either calculates at once or offers
// the button.
void TfrmVerwantschap::edtGeneratiesChange(TObject*) {
  if (quiet_) return;
  const UnicodeString clamped = IntToStr(VerwantschapTeksten::Generaties(edtGeneraties->Text()));
  if (edtGeneraties->Text() != clamped) {
    quiet_ = true;
    edtGeneraties->SetText(clamped);
    quiet_ = false;
  }
  if (chkAutomatisch->Checked())
    Bereken();
  else
    butBereken->SetEnabled(true);
}

void TfrmVerwantschap::PersonSelectionChanged() {
  if (quiet_) return;
  if (chkAutomatisch->Checked()) {
    Bereken();
    return;
  }
  // Without automatic calculation a newly picked person brings back the tree's own number of
  // generations, dropping what was typed for the previous pair. In automatic mode the typed number
  // stays in force.
  if (Stamboom* tree = GetStamboom()) {
    quiet_ = true;
    edtGeneraties->SetText(IntToStr(tree->GetSettings().MaxRelationScreen));
    quiet_ = false;
  }
  butBereken->SetEnabled(true);
}

// The texts are worked out at each paint, so a Repaint is enough to show a new result. The
// relation and the line can be null here, as nothing may have been calculated yet.
void TfrmVerwantschap::GrdLinksGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (Stamboom* tree = GetStamboom())
    value = VerwantschapTeksten::LeftText(*tree, relation_.get(), lineA_.get(), total_, col, row, value);
}

void TfrmVerwantschap::GrdRechtsGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (Stamboom* tree = GetStamboom())
    value = VerwantschapTeksten::RightText(*tree, lineA_.get(), lineB_.get(), total_, col, row, value);
}

void TfrmVerwantschap::GrdLinksSelectCell(TObject*, int, int row, bool&) {
  // Only in total mode do the left rows stand for kin codes; in detail mode they are persons, and
  // selecting one changes nothing.
  if (!quiet_ && total_ && row >= 1) SelectCode(row - 1);
}

// Goes to the person in the double-clicked row. The left grid takes part in detail mode only,
// since its total rows are kin codes; 0 means that the row has no person.
void TfrmVerwantschap::GridDblClick(TObject* sender) {
  uint32_t person = 0;
  if (sender == GrdRechts)
    person = VerwantschapTeksten::RightPerson(lineA_.get(), lineB_.get(), total_, GrdRechts->Row());
  else if (!total_)
    person = VerwantschapTeksten::LinePerson(lineA_.get(), GrdLinks->Row());
  if (person != 0 && OnGotoPersoon) OnGotoPersoon(person);
}

// Turns the stored percentages into sizes, for the window and for the last grid columns. A window
// without client area skips the first part and keeps its panel sizes.
void TfrmVerwantschap::FormResize(TObject*) {
  const int width = ClientWidth();
  const int height = ClientHeight();
  if (width > 0 && height > 0) {
    // The upper bound is kept at 40 or more because std::clamp needs a lower bound that does not
    // exceed the upper one. At width 800 and 30 percent the left side gets 240; at width 60 it
    // gets 40.
    const int left = std::clamp(width * leftPercent_ / 100, 40, std::max(40, width - 40));
    pnlLeftTop->SetWidth(left);
    pnlLeftBottom->SetWidth(left);
    // Has to stand between the two steps: it reads the new width of pnlLeftBottom and sets the
    // height of pnlTopBottom, which the division of the height below depends on.
    LayoutMiddle();
    // The person lists keep their share of what the middle panel leaves.
    const int free = std::max(0, height - pnlTopBottom->Height() - splTop->Height());
    pnlTop->SetHeight(std::clamp(free * topPercent_ / 100, std::min(free, 60), std::max(0, free - 60)));
  }
  // The last column takes what the others leave, at least 40: in a grid 390 wide with columns of
  // 60 and 100 it becomes 230.
  for (TAdvStringGrid* grid : {GrdLinks, GrdRechts}) {
    int used = 0;
    for (int c = 0; c + 1 < grid->ColCount(); ++c) used += grid->ColWidths(c);
    grid->SetColWidths(grid->ColCount() - 1, std::max(40, grid->Width() - used));
  }
}

// The middle panel: the button, the check box and the generations on the first row, the code
// list and the mode and report buttons on the second, then the two labels of the result and the
// captions of the two grids; every control as wide as its text needs.
void TfrmVerwantschap::LayoutMiddle() {
  constexpr int kMargin = 8;
  constexpr int kGap = 8;
  constexpr int kRow = 25;
  const int width = std::max(ClientWidth(), 200);
  const auto text = [](TControl* c, const UnicodeString& caption) { return TextWidth(c->Font(), caption); };
  const int line = std::max(15, TextHeight(lblVerwantschap->Font(), u"Xg") + 2);
  int x = kMargin;
  int y = 6;
  butBereken->SetBounds(x, y, text(butBereken, butBereken->Caption()) + 24, kRow);
  x += butBereken->Width() + kGap;
  chkAutomatisch->SetBounds(x, y + 4, text(chkAutomatisch, chkAutomatisch->Caption()) + 28, 17);
  x += chkAutomatisch->Width() + kGap;
  lblGeneraties->SetBounds(x, y + 5, text(lblGeneraties, lblGeneraties->Caption()) + 2, line);
  x += lblGeneraties->Width() + 4;
  edtGeneraties->SetBounds(x, y + 2, text(edtGeneraties, u"000") + 16, 21);
  udGeneraties->SetBounds(x + edtGeneraties->Width(), y + 2, 16, 21);
  y += kRow + 6;
  // Room for three square buttons with their gaps, 87 in all. At width 800 the combo box becomes
  // 689 wide and the buttons start at 705, 734 and 763.
  const int buttons = 3 * (kRow + 4);
  cmbVerwantschap->SetBounds(kMargin, y + 2, std::max(80, width - 2 * kMargin - buttons - kGap), 21);
  x = cmbVerwantschap->Left() + cmbVerwantschap->Width() + kGap;
  for (TButton* b : {butTotaal, butDetail, butUitvoer}) {
    b->SetBounds(x, y, kRow, kRow);
    x += kRow + 4;
  }
  y += kRow + 6;
  // The labels keep the widths given here, whatever their texts; a long name is cut off.
  for (TLabel* label : {lblGeneraties, lblVerwantschap, lblOmschrijving, lblNaamLinks, lblNaamRechts})
    label->SetAutoSize(false);
  lblVerwantschap->SetBounds(kMargin, y, width - 2 * kMargin, line);
  y += line + 2;
  lblOmschrijving->SetBounds(kMargin, y, width - 2 * kMargin, line);
  y += line + 6;
  // The right caption starts just past the splitter, above its own grid: a left panel of 400 and a
  // splitter of 4 put it at 412.
  const int split = pnlLeftBottom->Width() + splBottomLeft->Width();
  lblNaamLinks->SetBounds(kMargin, y, std::max(20, split - 2 * kMargin), line);
  lblNaamRechts->SetBounds(split + kMargin, y, std::max(20, width - split - 2 * kMargin), line);
  y += line + 4;
  // The height follows from the rows placed above; with text lines of 15 it comes to 125, which
  // replaces the 90 given at creation.
  pnlTopBottom->SetHeight(y);
}

// The splitters keep their places as shares of the window, so that a resize keeps the proportions.
void TfrmVerwantschap::SplitterMoved(TObject* sender) {
  const int width = std::max(1, ClientWidth());
  // Both vertical splitters feed the same percentage, so moving one also moves the other and the
  // lists stay lined up with the grids. Whole percentages are kept: 300 of 800 becomes 37, which
  // FormResize turns into 296.
  if (sender == splTopLeft || sender == splBottomLeft) {
    const int left = (sender == splTopLeft ? pnlLeftTop : pnlLeftBottom)->Width();
    leftPercent_ = std::clamp(left * 100 / width, 5, 95);
  }
  if (sender == splTop) {
    const int free = std::max(1, ClientHeight() - pnlTopBottom->Height() - splTop->Height());
    topPercent_ = std::clamp(pnlTop->Height() * 100 / free, 5, 95);
  }
  FormResize(this);
}

void TfrmVerwantschap::FormShow(TObject* sender) {
  TFrmTreeHost::FormShow(sender);
  const nsProgrammaSettings::RelationshipSettings& layout = nsProgrammaSettings::Relationship;
  const int width = std::max(1, ClientWidth());
  const int free = std::max(1, ClientHeight() - pnlTopBottom->Height() - splTop->Height());
  // The settings hold pixels, so they are converted with the present window size: 300 in a width
  // of 1000 gives 30 percent. A value of 0 or less leaves the current share as it is.
  if (layout.SplitHorizontal > 0) leftPercent_ = std::clamp(layout.SplitHorizontal * 100 / width, 5, 95);
  if (layout.SplitVertical > 0) topPercent_ = std::clamp(layout.SplitVertical * 100 / free, 5, 95);
  FormResize(this);
  // Filling in the generations must not calculate by itself; the last line of this method does
  // that once, when everything is in place.
  quiet_ = true;
  chkAutomatisch->SetChecked(nsProgrammaSettings::Relationship.AutomaticCalculation);
  if (Stamboom* tree = GetStamboom()) edtGeneraties->SetText(IntToStr(tree->GetSettings().MaxRelationScreen));
  quiet_ = false;
  ApplyVisibility();
  if (chkAutomatisch->Checked()) Bereken();
}

// Stores the layout in pixels, which FormShow converts back, and the generations in the tree's
// settings. The base handler comes last, when the settings object that the constructor passed to
// it has its new values.
void TfrmVerwantschap::FormHide(TObject* sender) {
  nsProgrammaSettings::Relationship.AutomaticCalculation = chkAutomatisch->Checked();
  nsProgrammaSettings::Relationship.SplitHorizontal = pnlLeftTop->Width();
  nsProgrammaSettings::Relationship.SplitVertical = pnlTop->Height();
  if (Stamboom* tree = GetStamboom()) {
    // The tree keeps at most 62 generations, as its opening clamps them.
    const int shown = std::min(VerwantschapTeksten::Generaties(edtGeneraties->Text()), 62);
    if (shown != tree->GetSettings().MaxRelationScreen) tree->GetSettings().MaxRelationScreen = shown;
  }
  TFrmTreeHost::FormHide(sender);
}

void TfrmVerwantschap::butUitvoerClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  // With Shift held down the button shows the general descriptions, which need no calculated
  // relation.
  if (KeyState::IsKeyDown(VK_SHIFT)) {
    VerwantschapOverzicht::Toon(VerwantschapOverzicht::Beschrijvingen());
    return;
  }
  if (!relation_ || !relation_->HasKinCodes() || !lineA_ || !lineB_) return;
  if (nsOrvelinSettings::PreferencesPrivacy.Active) {
    const int answer =
        AskQuestion(u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het rapport "
                    u"opgenomen. Moet bij het maken van het rapport rekening gehouden worden met het privacyfilter?",
                    true);
    // Cancelling leaves before the thread's privacy setting is touched.
    if (answer == mrCancel) return;
    nsOrvelin::ThreadPrivacy.Set(answer == mrYes);
  }
  // The report follows the mode on screen: all kin codes, or the selected one with its two lines.
  const UnicodeString body = total_ ? VerwantschapOverzicht::Totaal(*tree, *relation_)
                                    : VerwantschapOverzicht::Detail(*tree, *relation_, static_cast<uint32_t>(code_),
                                                                    *lineA_, *lineB_);
  // The answer applies only while the text is being made, so the setting is switched off before
  // the report is shown.
  nsOrvelin::ThreadPrivacy.Set(false);
  VerwantschapOverzicht::Toon(body);
}
