/*
 * Shows the check findings in a one-column grid, where grid row r is Regels[r], and lets the user
 * go to a person, exclude one from the checks or make an overview. The grid gets its text from
 * ListGetDisplText, which builds the HTML from the row when asked. Pointer positions are turned
 * into persons by line height, so the line order in the text and kRowHeight have to agree. Actions
 * outside the window run through the callbacks in services_, and the application's idle slot
 * drives the hover card.
 */
#include "checks/dialogs/sFrmControle.h"

#include <algorithm>

#include "checks/ControlePersonen.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "lists/HoverCard.h"
#include "platform/runtime/StringList.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ToolBars.h"
#include "reports/engine/RapportIntern.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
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
#include "ui/sDlgProgressBar.h"
#include "ui/sFrmSamenvatting.h"

namespace {

constexpr int kControleKind = 8;
// Also the height of one text line within a row: PersonAt and IdleHandler use it to find the line
// under the pointer.
constexpr int kRowHeight = 18;

TfrmControle::Services& SharedServices() {
  static TfrmControle::Services services;
  return services;
}

// The hover state of the result lists, apart from the other lists'.
HoverCardController& Hover() {
  static HoverCardController controller(true);
  return controller;
}

// The result list that holds the application's idle slot, so that one that goes can free it.
TfrmControle* idleOwner = nullptr;

// The progress window for the length of the overview.
class Voortgang {
 public:
  // The window is repainted at once because the work that follows keeps this thread busy.
  // frmProgressbar may be null, in which case the overview is made without progress.
  explicit Voortgang(int maximum) {
    if (!frmProgressbar) return;
    frmProgressbar->SetCaption(Tr(u"Controlelijst"));
    frmProgressbar->SetText(UnicodeString());
    frmProgressbar->SetRange(maximum, 0);
    frmProgressbar->Show();
    frmProgressbar->Repaint();
  }
  ~Voortgang() {
    if (frmProgressbar) frmProgressbar->Hide();
  }
  Voortgang(const Voortgang&) = delete;
  Voortgang& operator=(const Voortgang&) = delete;
  static void Stap() {
    if (frmProgressbar) frmProgressbar->StepIt();
  }
};

}  // namespace

namespace checks {

std::vector<UnicodeString> RowLines(const UnicodeString& text) {
  TStringList lines;
  lines.SetText(text);
  std::vector<UnicodeString> out;
  out.reserve(static_cast<size_t>(lines.Count()));
  for (int i = 0; i < lines.Count(); ++i) out.push_back(lines[i]);
  return out;
}

// The leading lines belong to the persons whose number is not 0 and come out bold. With Persoon1
// 12, Persoon2 15 and three lines, two are bold and the third plain; with Persoon2 0 only the
// first is bold. A text with fewer lines simply ends sooner.
UnicodeString RowHtml(const CONTROLE_REGEL& entry) {
  const std::vector<UnicodeString> lines = RowLines(entry.Tekst);
  UnicodeString html;
  size_t k = 0;
  const auto add = [&](const UnicodeString& part) {
    if (!html.IsEmpty()) html += u"<br />";
    html += part;
  };
  if (entry.Persoon1 != 0 && k < lines.size()) add(u"<b>" + HtmlEscapeLtGt(lines[k++]) + u"</b>");
  if (entry.Persoon2 != 0 && k < lines.size()) add(u"<b>" + HtmlEscapeLtGt(lines[k++]) + u"</b>");
  for (; k < lines.size(); ++k) add(HtmlEscapeLtGt(lines[k]));
  return html;
}

}  // namespace checks

void TfrmControle::InstallServices(Services services) { SharedServices() = std::move(services); }

TfrmControle::TfrmControle(TComponent* owner, Stamboom* tree)
    : OrvelinForm(owner), TreeWindowLink(tree), services_(SharedServices()) {
  SetName("frmControle");
  SetCaption(u"Controle");
  HelpContext = 11513200;
  KeyPreview = true;
  SetClientWidth(584);
  SetClientHeight(761);
  BuildControls();
}

TfrmControle::~TfrmControle() {
  // The idle slot must not call into a window that is gone.
  if (idleOwner == this) {
    // Only the holder clears the slot; a handler that another result window has put there since
    // then stays.
    idleOwner = nullptr;
    if (Application) Application->OnIdle = nullptr;
  }
  WindowRegistration::Unregister(this);
}

void TfrmControle::BuildControls() {
  ToolBar1 = Make<TToolBar>(this, this, "ToolBar1", 0, 0, 584, 29);
  ToolBar1->SetAlign(alTop);
  // The overview button's picture: without an image list the bar's only button showed nothing.
  ToolBar1->SetImages(MakeThemedImages(this, "ImageList1", 16, {{1, "document-print-preview", u"O"}}));
  ButInstelling = Make<TToolButton>(this, ToolBar1, "ButInstelling", 0, 0, 25, 25);
  ButInstelling->SetHint(u"Overzicht...");
  ButInstelling->SetImageIndex(1);
  ButInstelling->OnClick = [this](TObject* s) { ButInstellingClick(s); };
  StatusBar1 = new THTMLStatusBar(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  for (int width : {130, 50}) {
    THTMLStatusPanel& panel = StatusBar1->AddPanel();
    panel.SetStyle(psText);
    panel.SetWidth(width);
  }
  popActie = new TPopupMenu(this);
  popActie->SetName("popActie");
  popActie->OnPopup = [this](TObject* s) { popActiePopup(s); };
  mitUitsluiten = new TMenuItem(popActie);
  mitUitsluiten->SetName("mitUitsluiten");
  mitUitsluiten->SetCaption(u"Persoon uitsluiten van controle");
  mitUitsluiten->OnClick = [this](TObject* s) { mitUitsluitenClick(s); };
  popActie->Items()->Add(mitUitsluiten);
  List = Make<TAdvStringGrid>(this, this, "List", 0, 29, 584, 713);
  List->SetAlign(alClient);
  List->SetColCount(1);
  List->SetRowCount(1);
  // No fixed row, or grid rows and places in Regels would no longer match.
  List->SetFixedRows(0);
  List->SetFixedCols(0);
  List->SetDefaultRowHeight(kRowHeight);
  List->SetOptions(goHorzLine | goRowSelect | goRangeSelect | goThumbTracking);
  List->SetColor(clBtnFace);
  List->SetActiveCellBold(true);
  List->SetWordWrap(false);
  List->SetPopupMenu(popActie);
  List->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { ListGetDisplText(s, c, r, v); };
  List->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { ListKeyUp(s, k, sh); };
  List->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ListMouseDown(s, b, sh, x, y);
  };
  List->OnDblClick = [this](TObject* s) { ListClickCell(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

// Has to run after Regels changes, because row count and heights follow it only here. A row gets
// one line more than its text: three lines make 4 * 18 = 72 pixels. An empty list still keeps one
// grid row, for which RowAt returns null.
void TfrmControle::RowsAdded() {
  List->BeginUpdate();
  List->SetRowCount(std::max<int>(1, static_cast<int>(Regels.size())));
  for (size_t r = 0; r < Regels.size(); ++r) {
    const int lines = static_cast<int>(checks::RowLines(Regels[r].Tekst).size());
    List->SetRowHeights(static_cast<int>(r), (lines + 1) * kRowHeight);
  }
  List->EndUpdate();
  ShowCount();
}

const CONTROLE_REGEL* TfrmControle::RowAt(int row) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return row >= 0 && static_cast<size_t>(row) < Regels.size() ? &Regels[static_cast<size_t>(row)] : nullptr;
}

void TfrmControle::ShowCount() {
  // The count says what it counts: a bare number tells nothing.
  const int64_t count = static_cast<int64_t>(Regels.size());
  StatusBar1->Panels(0).SetText(IntToStr(count) + u" " + Tr(count == 1 ? u"bevinding" : u"bevindingen"));
}

// The slot holds one handler, so the window shown or activated last takes it over; idleOwner
// records which one, for the destructor.
void TfrmControle::InstallIdle() {
  if (!Application) return;
  Application->OnIdle = [this](TObject* s, bool& done) { IdleHandler(s, done); };
  idleOwner = this;
}

void TfrmControle::FormShow(TObject*) {
  TranslateComponent(this);
  const nsProgrammaSettings::CheckSettings& g = nsProgrammaSettings::Check;
  PlaceFrame(TBounds{g.ScreenLeft, g.ScreenTop, g.ScreenWidth, g.ScreenHeight});
  // Clamped after the saved frame is placed, since the screen may be smaller now than when it was
  // saved.
  ClampFormBounds(*this);
  FormResize(this);
  WindowRegistration::Register(this, kControleKind);
  List->SetSelectionColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSelection));
  List->SetGridLineColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorFrame));
  InstallIdle();
}

void TfrmControle::FormActivate(TObject*) {
  InstallIdle();
  WindowRegistration::SelectWindow(this);
  ShowCount();
}

void TfrmControle::FormResize(TObject*) {
  List->SetColWidths(0, List->ClientWidth());
  List->Repaint();
  ShowCount();
}

// The window is hidden and not freed, so the rows survive and FormShow can run again; translation
// and registration, which FormShow does anew, are undone here. The frame is saved in the fields
// FormShow reads.
void TfrmControle::FormClose(TObject*, TCloseAction& action) {
  UntranslateComponent(this);
  nsProgrammaSettings::CheckSettings& g = nsProgrammaSettings::Check;
  g.ScreenTop = Top();
  g.ScreenLeft = Left();
  g.ScreenWidth = Width();
  g.ScreenHeight = Height();
  WindowRegistration::Unregister(this);
  action = caHide;
}

void TfrmControle::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

void TfrmControle::ListGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  const CONTROLE_REGEL* entry = RowAt(row);
  if (!entry || col != 0) return;
  value = checks::RowHtml(*entry);
}

// Besides finding the person this records the pick in the row. With lines of 18 pixels, y 0 to 17
// is the first person, 18 to 35 the second if there is one, and everything lower falls back to the
// first. So y = 20 on a row without Persoon2 gives Persoon1.
uint32_t TfrmControle::PersonAt(TPoint local) {
  int col = -1;
  int row = -1;
  List->MouseToCell(local.x, local.y, col, row);
  if (row < 0 || static_cast<size_t>(row) >= Regels.size()) return 0;
  CONTROLE_REGEL& entry = Regels[static_cast<size_t>(row)];
  entry.Persoon2Gekozen = 0;
  const int y = local.y - List->CellRect(0, row).Top;
  if (y >= kRowHeight && y < 2 * kRowHeight && entry.Persoon2 != 0) {
    entry.Persoon2Gekozen = 1;
    return entry.Persoon2;
  }
  return entry.Persoon1;
}

// Gives 0 when no person can be told from the pointer, and callers take that as nothing to do. It
// goes through PersonAt, so it also changes the recorded pick.
uint32_t TfrmControle::PersoonOnderMuis() {
  TPoint local;
  if (Regels.empty() || !GetCursorPosInWindow(List, local)) return 0;
  return PersonAt(local);
}

void TfrmControle::IdleHandler(TObject*, bool&) {
  Stamboom* tree = GetStamboom();
  if (tree) tree->Matches().ProcessMatchWachtrij();
  // Does not use PersonAt, which would change the pick on mere pointer movement and name a person
  // on the lower lines.
  const HoverInput in = ReadHoverInput(List, [this](int, int row, TPoint local) -> uint32_t {
    const CONTROLE_REGEL* entry = RowAt(row);
    if (!entry) return 0;
    // The first text line is the first person's, the second the second person's; lower lines
    // name nobody.
    const int line = (local.y - List->CellRect(0, row).Top) / kRowHeight;
    if (line == 0) return entry->Persoon1;
    return line == 1 ? entry->Persoon2 : 0;
  });
  // The card stays until Ctrl is released.
  if (in.ctrl && in.sharedVisible) return;
  ApplyHoverAction(Hover().Step(in), in, this, [this](TObject* s, bool& done) { IdleHandler(s, done); }, tree);
}

void TfrmControle::ListKeyUp(TObject*, uint16_t& key, TShiftState) {
  // By key up the grid has already moved, so Row is the new row; other keys leave the person
  // alone.
  if (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END) return;
  const int row = List->Row();
  if (!RowAt(row)) return;
  CONTROLE_REGEL& entry = Regels[static_cast<size_t>(row)];
  entry.Persoon2Gekozen = 0;
  // An empty std::function throws when called, so the service is tested first.
  if (GetStamboom() && services_.GotoPersoon && entry.Persoon1 != 0) services_.GotoPersoon(entry.Persoon1);
  List->Repaint();
}

void TfrmControle::ListMouseDown(TObject*, TMouseButton, TShiftState, int x, int y) {
  int col = -1;
  int row = -1;
  List->MouseToCell(x, y, col, row);
  // Any mouse button selects the row, the right one that opens the popup menu too.
  if (RowAt(row)) List->SetRow(row);
  if (Application) Application->ProcessMessages();
}

void TfrmControle::ListClickCell(TObject*) {
  const uint32_t person = PersoonOnderMuis();
  if (person == 0 || !GetStamboom()) return;
  if (services_.GotoPersoon) services_.GotoPersoon(person);
  if (services_.ShowMainWindow) services_.ShowMainWindow();
}

void TfrmControle::popActiePopup(TObject*) {
  Stamboom* tree = GetStamboom();
  const uint32_t person = PersoonOnderMuis();
  if (!tree || person == 0) return;
  const PERSOON_REC* stored = tree->Personen().FindPersoonInLijst(person);
  mitUitsluiten->SetEnabled(stored && !stored->GetFlag(PersoonFlag::ExcludedFromChecks));
}

void TfrmControle::mitUitsluitenClick(TObject*) {
  Stamboom* tree = GetStamboom();
  const uint32_t person = PersoonOnderMuis();
  if (!tree || person == 0) return;
  // The record as the list holds it: a copy fetched for display may have its names masked.
  const PERSOON_REC* stored = tree->Personen().FindPersoonInLijst(person);
  if (!stored || stored->Number == 0) return;
  // Both are copies, because the write needs the old and the new state side by side while `stored`
  // points into the list.
  const PERSOON_REC before = *stored;
  PERSOON_REC added = before;
  added.SetFlag(PersoonFlag::ExcludedFromChecks, true);
  if (!tree->Personen().WritePersoon(before, added, true)) return;
  // A failed write has returned by now, and a refresh follows only when the changed person is the
  // current one.
  if (services_.CurrentPerson && services_.CurrentPerson() == person && services_.CommitAndRefresh)
    services_.CommitAndRefresh();
}

// Takes rows `first` to `last`, both included. The person lines of the text are skipped and
// replaced by links made from the record as it is now: with two persons and three lines, the plain
// lines start at k = 2. The caller must have checked that there is a tree, for it is dereferenced
// here untested.
UnicodeString TfrmControle::ReportText(size_t first, size_t last, const std::function<void()>& step) {
  Stamboom& tree = *GetStamboom();
  UnicodeString html = u"<p><b>" + Tr(u"Controlelijst") + u" " + HtmlEscapeLtGt(tree.GetBestandsnaam()) + u"</b></p>";
  const auto personLink = [&](uint32_t person) {
    return u"<a href=\"[JUMP]" + IntToStr(person) + u"\"><b>" +
           HtmlEscapeLtGt(checks::PersonText(tree, tree.Personen().GetPersoonRec(person))) +
           u"</b></a><br>";
  };
  for (size_t r = first; r <= last && r < Regels.size(); ++r) {
    const CONTROLE_REGEL& entry = Regels[r];
    const std::vector<UnicodeString> lines = checks::RowLines(entry.Tekst);
    size_t k = 0;
    if (entry.Persoon1 != 0) {
      html += personLink(entry.Persoon1);
      ++k;
    }
    if (entry.Persoon2 != 0) {
      html += personLink(entry.Persoon2);
      ++k;
    }
    for (; k < lines.size(); ++k) html += HtmlEscapeLtGt(lines[k]) + u"<br />";
    html += u"<br />";
    if (step) step();
  }
  return html;
}

void TfrmControle::ButInstellingClick(TObject*) {
  if (Regels.empty() || !GetStamboom()) return;
  // The decision keeps the thread's privacy flag for the length of the overview and puts the old
  // one back however the overview ends.
  const PrivacyDecision privacy = AskPrivacyFilter(kPrivacyReportQuestion);
  if (privacy.Stop()) return;
  size_t first = 0;
  size_t last = Regels.size() - 1;
  const TGridRect selection = List->Selection();
  // One selected row counts as no selection and gives the whole list; rows 3 to 5 give just those,
  // three steps on the progress bar.
  if (selection.Bottom > selection.Top) {
    first = static_cast<size_t>(std::max(0, selection.Top));
    last = static_cast<size_t>(selection.Bottom);
  }
  RapportIntern report(Tr(u"Controlelijst"), VensterSoort::Rapport);
  {
    // The inner block ends the progress window before Finish runs, while `privacy` lasts until the
    // method returns.
    const Voortgang progress(static_cast<int>(last - first + 1));
    report.html += ReportText(first, last, &Voortgang::Stap);
  }
  report.Finish();
}
