/*
 * Keeps a list of birth and death anniversaries and draws it on demand, grid row r from entry r -
 * 1, beside a table of feast days with a row per year. A fill comes from the constructor, from a
 * change of tree or from Refresh, and it records the state it was made from so that Refresh can
 * skip needless work. Selecting an entry moves the feast day table to the year of that birth or
 * death. A navigation key also makes the host go to the person, during which this calendar refuses
 * to refill. That step also claims the application's single idle slot for the hover card.
 */
#include "lists/sCmpKalender.h"

#include <algorithm>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "lists/ListReports.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/ProgramImages.h"
#include "ui/objStyle.h"

namespace {

// The hover state is one for the whole calendar unit.
HoverCardController& Hover() {
  static HoverCardController controller(false);
  return controller;
}

// The calendar that holds the application's idle slot, so that one that goes can free it.
TcmpKalender* idleOwner = nullptr;

// Kind 0 is a birth and any other value a death; GrdKalenderClick makes the same split when it
// chooses the date.
const char16_t* KindWord(uint32_t kind) { return kind == 0 ? u"Geboorte" : u"Overlijden"; }

TAdvStringGrid* MakeGrid(TComponent* owner, TWinControl* parent, const char* name, int cols) {
  auto* grid = new TAdvStringGrid(owner);
  grid->SetName(name);
  grid->SetParent(parent);
  grid->SetAlign(alClient);
  grid->SetColCount(cols);
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  // Range and row selection together let the user mark a block of whole rows, which
  // butUitvoerClick takes as the part to report.
  grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goRowSelect |
                   goColSizing | goThumbTracking);
  return grid;
}

bool IsNavigationKey(uint16_t key) {
  return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME;
}

}  // namespace

TcmpKalender::TcmpKalender(TComponent* owner, Stamboom* tree) : TFrame(owner), TreeWindowLink(tree) {
  SetName("cmpKalender");
  BuildControls();
  ApplyFontSize(owner);
  ScaleControlBounds(this, 10);
  // BuildControls set the plain height of 18; here it follows the font, so a scale of 1.5 gives
  // 27.
  GrdKalender->SetDefaultRowHeight(static_cast<int>(18 * GetFontScale()));
  // The fill comes last because it sets rows, widths and colours on the grids built above.
  FillEntries();
}

TcmpKalender::~TcmpKalender() {
  ReleaseEntries();
  // The idle handler captures this object, so it must not outlive it. Only the calendar that holds
  // the slot clears it; otherwise closing one calendar would stop the hover of another.
  if (idleOwner == this) {
    idleOwner = nullptr;
    if (Application) Application->OnIdle = nullptr;
  }
}

void TcmpKalender::BuildControls() {
  ControlBar1 = MakeControl<TPanel>(this, this, "ControlBar1", 0, 0, 300, 29);
  ControlBar1->SetAlign(alTop);
  ControlBar1->SetBevelOuter(bvNone);
  ImageList1 = new TImageList(this);
  ImageList1->SetName("ImageList1");
  ToolBar1 = MakeControl<TToolBar>(this, ControlBar1, "ToolBar1", 0, 0, 300, 29);
  butUitvoer = MakeControl<TToolButton>(this, ToolBar1, "butUitvoer", 0, 0, 25, 25);
  butUitvoer->SetHint(u"Overzicht...");
  butUitvoer->SetImageIndex(0);
  butUitvoer->OnClick = [this](TObject* s) { butUitvoerClick(s); };
  ImageList1->SetSize(16, 16);
  FillThemedImages(*ImageList1, {{0, "x-office-document", u"O"}});
  ToolBar1->SetImages(ImageList1);
  StatusBar1 = new THTMLStatusBar(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  PageControl1 = MakeControl<TPageControl>(this, this, "PageControl1", 0, 29, 640, 480);
  PageControl1->SetAlign(alClient);
  TabPersonen = new TTabSheet(this);
  TabPersonen->SetName("TabPersonen");
  TabPersonen->SetCaption(u"Personen");
  TabPersonen->SetPageControl(PageControl1);
  TabFeestdagen = new TTabSheet(this);
  TabFeestdagen->SetName("TabFeestdagen");
  TabFeestdagen->SetCaption(u"Feestdagen");
  TabFeestdagen->SetPageControl(PageControl1);

  GrdKalender = MakeGrid(this, TabPersonen, "GrdKalender", 3);
  GrdKalender->SetDefaultRowHeight(18);
  GrdKalender->SetColWidths(0, 72);
  GrdKalender->SetColWidths(1, 146);
  GrdKalender->SetColWidths(2, 243);
  GrdKalender->SetRowCount(2);
  GrdKalender->OnClick = [this](TObject* s) { GrdKalenderClick(s); };
  GrdKalender->OnDblClick = [this](TObject* s) { GrdKalenderDblClick(s); };
  GrdKalender->OnKeyUp = [this](TObject* s, uint16_t& key, TShiftState shift) { GrdKalenderKeyUp(s, key, shift); };
  GrdKalender->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) {
    GrdKalenderGetDisplText(s, c, r, v);
  };
  // Both a resize of the grid and a column dragged by the user hand the remaining width to the
  // name column again.
  GrdKalender->OnResize = [this](TObject* s) { GrdKalenderResize(s); };
  GrdKalender->OnEndColumnSize = [this](TObject* s, int) { GrdKalenderResize(s); };

  GrdFeestdagen = MakeGrid(this, TabFeestdagen, "GrdFeestdagen", Feestdagen::kColumns);
  GrdFeestdagen->SetDefaultColWidth(75);
  // The number of years is fixed, so this is set once, with one row more for the header, and a
  // fill leaves it alone.
  GrdFeestdagen->SetRowCount(Feestdagen::kRows + 1);
  GrdFeestdagen->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) {
    GrdFeestdagenGetDisplText(s, c, r, v);
  };
  OnResize = [this](TObject*) { RepaintGrids(); };
}

// Fills directly instead of through Refresh. With the remembered row at -1, SelectStartRow goes to
// today's date rather than to the row used in the former tree.
void TcmpKalender::SetStamboom(Stamboom* tree) {
  TreeWindowLink::SetStamboom(tree);
  // Entries of another tree name persons this one does not have.
  rememberedRow_ = -1;
  filled_ = false;
  FillEntries();
}

TcmpKalender::FillState TcmpKalender::CurrentState() const {
  const Stamboom* tree = GetStamboom();
  const auto& limits = nsOrvelinSettings::PreferencesScreenCalendar;
  // The two limits belong to the state because the fill selects by them: changing one makes the
  // next Refresh refill, even if the tree stayed the same.
  return {tree, tree ? tree->GetChangeCounter() : 0, PackedDate().GetValue(),
          static_cast<uint32_t>(limits.BornAfter), static_cast<uint32_t>(limits.DiedAfter)};
}

void TcmpKalender::Refresh() {
  // Navigating from this calendar rebuilds the main window, which must not refill it; neither
  // does a rebuild that changed nothing the calendar shows.
  if (following_ || (filled_ && CurrentState() == filledFrom_)) return;
  // Releasing must come before filling, since it notes the selected row that SelectStartRow then
  // restores.
  ReleaseEntries();
  FillEntries();
}

// Pointers obtained from SelectedEntry are no longer valid after this.
void TcmpKalender::ReleaseEntries() {
  if (GrdKalender) rememberedRow_ = GrdKalender->Row();
  entries_.Release();
}

void TcmpKalender::FillEntries() {
  referenceDate_.SetToday();
  filledFrom_ = CurrentState();
  filled_ = true;
  const auto& limits = nsOrvelinSettings::PreferencesScreenCalendar;
  if (Stamboom* tree = GetStamboom()) {
    entries_.Fill(tree->Personen().List(), static_cast<uint32_t>(limits.BornAfter),
                  static_cast<uint32_t>(limits.DiedAfter), referenceDate_);
  } else {
    entries_.Release();
  }
  const int count = static_cast<int>(entries_.Count());
  // An empty list keeps one blank row under the header, so 0 entries give 2 rows and 25 entries
  // give 26.
  GrdKalender->SetRowCount(count == 0 ? 2 : count + 1);
  // The row count has to be set before this, as the start row is chosen within it.
  SelectStartRow();
  // A refill brings the persons page to the front, also when the feast days were being viewed.
  PageControl1->SetActivePage(TabPersonen);
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  for (TAdvStringGrid* grid : {GrdKalender, GrdFeestdagen}) {
    grid->SetSelectionColor(static_cast<TColor>(screen.ColorSelection));
    grid->SetGridLineColor(static_cast<TColor>(screen.ColorFrame));
  }
  // The date column goes first, because the name column receives what the other two leave.
  FitDateColumn();
  StretchNameColumn();
  // Called by hand so that the feast day table also stands at the year of the newly selected
  // entry.
  GrdKalenderClick(GrdKalender);
}

void TcmpKalender::SelectStartRow() {
  const int count = static_cast<int>(entries_.Count());
  int row = 1;
  if (rememberedRow_ != -1) {
    // The row number is kept, not the person: a remembered row 30 in a list now 20 long becomes
    // 20, and in an empty list 1.
    row = std::clamp(rememberedRow_, 1, std::max(1, count));
  } else {
    // The position counts from 0 and the rows from 1. If today lies after the last of 20 entries,
    // the result would be 21, and the calendar year starts again at row 1.
    row = entries_.TodayPosition(referenceDate_) + 1;
    if (row > count) row = 1;
  }
  GrdKalender->SetRow(row);
  GrdKalender->SelectRows(row, 1);
  // A list that fits in the grid is not scrolled, so its first rows stay in view.
  if (count > GrdKalender->VisibleRowCount()) GrdKalender->SetTopRow(row);
}

void TcmpKalender::RepaintGrids() {
  GrdKalender->Repaint();
  GrdFeestdagen->Repaint();
}

// The date column holds the widest date whole: a qualifier before day, month and year, bold on
// today's rows (the figures of the desktop's fonts are all equally wide).
void TcmpKalender::FitDateColumn() {
  TFont bold = GrdKalender->Font();
  bold.SetStyle(bold.Style() | fsBold);
  const UnicodeString header = GrdKalender->DisplayText(0, 0);
  // The cell padding is found by measuring the header cell and taking off its bare text: a cell of
  // 48 with a text of 40 leaves 8.
  const int margins = GrdKalender->CellTextWidth(0, 0) - TextWidth(GrdKalender->FixedFont(), header);
  const int need = TextWidth(bold, u">00-00-0000") + std::max(0, margins);
  // The column is only ever widened here, so a greater width chosen by the user survives a refill.
  if (GrdKalender->ColWidths(0) < need) GrdKalender->SetColWidths(0, need);
}

void TcmpKalender::StretchNameColumn() {
  // With a client width of 640 and columns of 96 and 146, the name gets 398. If the first two
  // already exceed the grid it becomes 0 rather than negative.
  GrdKalender->SetColWidths(2, std::max(0, GrdKalender->ClientWidth() - (GrdKalender->ColWidths(0) +
                                                                          GrdKalender->ColWidths(1))));
}

void TcmpKalender::GrdKalenderResize(TObject*) { StretchNameColumn(); }

// The result points into entries_ and holds only until the next release or fill. The blank row of
// an empty list gives null, since row 1 is beyond a count of 0.
const KalenderItem* TcmpKalender::SelectedEntry() const {
  const int row = GrdKalender->Row();
  if (row < 1 || static_cast<uint32_t>(row) > entries_.Count()) return nullptr;
  return &entries_[static_cast<uint32_t>(row - 1)];
}

void TcmpKalender::GrdKalenderGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (row == 0) {
    static const char16_t* const kTitles[] = {u"Datum", u"Reden", u"Naam"};
    if (col >= 0 && col < 3) value = Tr(kTitles[col]);
    return;
  }
  Stamboom* tree = GetStamboom();
  if (!tree || row < 1 || static_cast<uint32_t>(row) > entries_.Count()) return;
  const KalenderItem& entry = entries_[static_cast<uint32_t>(row - 1)];
  UnicodeString text = entry.Vandaag ? u"<b>" : u"";
  switch (col) {
    case 0: text += PackedDate::FormatHtml(PackedDate(entry.Datum)); break;
    case 1: text += Tr(KindWord(entry.Soort)); break;
    case 2: {
      // An entry carries only the person's number, so the name is looked up at each drawing and
      // follows changes in the tree.
      const PERSOON_REC person = tree->Personen().GetPersoonRec(entry.Persoon);
      // Only the name is escaped; colour and icons arrive as markup and must reach the grid
      // unchanged.
      text += tree->Teksten().GetPersoonKleurHtml(person) + HtmlEscape(tree->Teksten().GetPersoonTekst(person, false)) +
              tree->Teksten().GetPersoonIconenHtml(entry.Persoon, false);
      break;
    }
    default: return;
  }
  text += u"</FONT>";
  if (entry.Vandaag) text += u"</b>";
  value = text;
}

void TcmpKalender::GrdFeestdagenGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (row == 0) {
    value = Feestdagen::ColumnTitle(col);
    return;
  }
  if (row > Feestdagen::kRows) return;
  value = Feestdagen::Cell(Feestdagen::YearOfRow(row), col);
}

void TcmpKalender::GrdKalenderClick(TObject*) {
  Stamboom* tree = GetStamboom();
  const KalenderItem* entry = SelectedEntry();
  if (!tree || !entry) return;
  const PERSOON_REC person = tree->Personen().GetPersoonRec(entry->Persoon);
  if (person.Number == 0) return;
  const int year = PackedDate(entry->Soort == 0 ? person.BirthDate : person.DeathDate).YearField();
  // A year outside this range leaves the feast day table where it stood.
  if (year < Feestdagen::kFirstYear + 1 || year > Feestdagen::kLastYear) return;
  // The years run downwards: kLastYear is on row 1, and ten years earlier on row 11.
  const int row = Feestdagen::kLastYear + 1 - year;
  GrdFeestdagen->SetRow(row);
  GrdFeestdagen->SelectRows(row, 1);
  GrdFeestdagen->SetTopRow(row);
}

void TcmpKalender::GrdKalenderDblClick(TObject*) { ShowPersoonInMain(); }

void TcmpKalender::ShowPersoonInMain() {
  const KalenderItem* entry = SelectedEntry();
  if (!GetStamboom() || !entry || PageControl1->ActivePage() != TabPersonen) return;
  // The number is taken out before the host is called. The following_ flag is not set here, so a
  // rebuild of the main window may refill the entries and leave the pointer dangling.
  const uint32_t person = entry->Persoon;
  if (OnGotoPersoon) OnGotoPersoon(person);
  if (OnShowMain) OnShowMain();
}

// Acting on key up means the grid has already moved its row, and holding an arrow down navigates
// the main window once, on release.
void TcmpKalender::GrdKalenderKeyUp(TObject*, uint16_t& key, TShiftState) {
  if (!GetStamboom() || !IsNavigationKey(key)) return;
  if (const KalenderItem* entry = SelectedEntry()) FollowPersoon(entry->Persoon);
}

void TcmpKalender::FollowPersoon(uint32_t person) {
  // While this is set Refresh returns at once, so the rebuild caused by this very step cannot
  // replace the entries or move the selection under the user's keys.
  following_ = true;
  if (OnGotoPersoon) OnGotoPersoon(person);
  following_ = false;
  InstallIdleHover();
}

void TcmpKalender::InstallIdleHover() {
  if (!Application) return;
  // There is one idle slot, so the calendar navigated last takes it over. Owner and handler are
  // set together because the destructor relies on the owner to know whose handler is installed.
  idleOwner = this;
  Application->OnIdle = [this](TObject* s, bool& done) { IdleHover(s, done); };
}

void TcmpKalender::IdleHover(TObject*, bool&) {
  Stamboom* tree = GetStamboom();
  // The match queue is worked on whichever page is showing; the hover card belongs to the persons
  // page alone.
  if (tree) tree->Matches().ProcessMatchWachtrij();
  if (PageControl1->ActivePage() != TabPersonen) return;
  const HoverInput in = ReadHoverInput(GrdKalender, [this](int, int row, TPoint) {
    // Gives the person under the mouse, or 0 over the header and below the last entry.
    return row >= 1 && static_cast<uint32_t>(row) <= entries_.Count() ? entries_[row - 1].Persoon : 0;
  });
  const HoverAction action = Hover().Step(in);
  ApplyHoverAction(action, in, this, [this](TObject* s, bool& done) { IdleHover(s, done); }, tree);
}

void TcmpKalender::butUitvoerClick(TObject*) {
  const bool persons = PageControl1->ActivePage() == TabPersonen;
  Stamboom* tree = GetStamboom();
  // The feast days need no tree, so only the persons page can have nothing to report.
  if (persons && (!tree || entries_.Count() == 0)) return;
  TAdvStringGrid* grid = persons ? GrdKalender : GrdFeestdagen;
  const TGridRect selection = grid->Selection();
  int top = selection.Top;
  int bottom = selection.Bottom;
  // One selected row reports the whole list; a range only its rows.
  if (top == bottom) {
    // Bounds are grid rows counted from 1. With 25 entries, row 7 alone reports 1 to 25, while
    // rows 7 to 9 report just those three.
    top = 1;
    bottom = persons ? static_cast<int>(entries_.Count()) : grid->RowCount() - 1;
  }
  if (persons) {
    CalendarReport(*tree, entries_, top, bottom);
  } else {
    FeestdagenRapport(top, bottom);
  }
}
