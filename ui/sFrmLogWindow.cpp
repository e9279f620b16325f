/*
 * Shows log entries in a read-and-copy memo with an edit menu, and acts as the view of a log that
 * outlives it. The constructor builds the controls and then attaches; from there the log announces
 * entries through EntriesWaiting, which queues a call on the main thread, and delivers text
 * through AddLines. Destruction starts by detaching.
 */
#include "ui/sFrmLogWindow.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// The memo's tag: its entries are not translated with the window.
constexpr int kUntranslatedTag = 1;

// The form owns the control and so frees it, while parent is the container it is shown and aligned
// in; the two differ for nested controls.
template <class T>
T* MakeAligned(TForm* owner, TWinControl* parent, const char* name, TAlign align) {
  auto* control = new T(owner);
  control->SetName(name);
  control->SetParent(parent);
  control->SetAlign(align);
  return control;
}

}  // namespace

TFrmLogWindow::TFrmLogWindow(TComponent* owner, TFrmLog& log) : TForm(owner), log_(log) {
  SetName("FrmLog");
  SetCaption("Log");
  SetClientWidth(631);
  SetClientHeight(573);
  SetPosition(poOwnerFormCenter);
  KeyPreview = true;
  Font().SetName("MS Sans Serif");
  Font().SetSize(8);

  PanelClient = MakeAligned<TPanel>(this, this, "PanelClient", alClient);
  PanelClient->SetBevelOuter(bvNone);
  PanelBottom = MakeAligned<TPanel>(this, PanelClient, "PanelBottom", alClient);
  PanelBottom->SetBevelOuter(bvNone);
  PageControl = MakeAligned<TPageControl>(this, PanelBottom, "PageControl", alClient);
  TabLog = new TTabSheet(this);
  TabLog->SetName("TabLog");
  // A tab sheet joins its page control this way and not through SetParent.
  TabLog->SetPageControl(PageControl);
  TabLog->SetCaption("Log");

  MemoLog = MakeAligned<TMemo>(this, TabLog, "MemoLog", alClient);
  MemoLog->SetBorderStyle(bsNone);
  MemoLog->SetColor(clBlack);
  MemoLog->Font().SetName("Courier New");
  MemoLog->Font().SetHeight(-12);
  MemoLog->Font().SetColor(clLime);
  MemoLog->SetScrollBars(ssBoth);
  MemoLog->SetWordWrap(false);
  MemoLog->Tag = kUntranslatedTag;

  EditMenu = new TPopupMenu(this);
  EditMenu->SetName("EditMenu");
  // The pictures are those of the main window's shared image list.
  MitKnippen = AddMenuItem("MitKnippen", "Knippen", ShortCut('X', ssCtrl), 11, &TFrmLogWindow::MitKnippenClick);
  MitKopieren = AddMenuItem("MitKopieren", u"Kopiëren", ShortCut('C', ssCtrl), 10, &TFrmLogWindow::MitKopierenClick);
  MitPlakken = AddMenuItem("MitPlakken", "Plakken", ShortCut('V', ssCtrl), 14, &TFrmLogWindow::MitPlakkenClick);
  MitVerwijderen = AddMenuItem("MitVerwijderen", "Verwijderen", scNone, 9, &TFrmLogWindow::MitVerwijderenClick);
  // A caption of "-" makes a separator line; it has no picture and no handler.
  N1 = AddMenuItem("N1", "-", scNone, -1, nullptr);
  MitSelecteren =
      AddMenuItem("MitSelecteren", "Alles selecteren", ShortCut('A', ssCtrl), 20, &TFrmLogWindow::MitSelecterenClick);
  MemoLog->SetPopupMenu(EditMenu);

  // Comes last because AddLines writes straight into MemoLog, which must exist by the time the log
  // has a view.
  log_.AttachView(this);
}

// Appends to EditMenu, so the menu must exist first and the order of the calls is the order on
// screen. A null click leaves the item without a handler.
TMenuItem* TFrmLogWindow::AddMenuItem(const char* name, const UnicodeString& caption, TShortCut shortCut,
                                      int imageIndex, void (TFrmLogWindow::*click)(TObject*)) {
  auto* item = new TMenuItem(this);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  item->SetImageIndex(imageIndex);
  // The member pointer is bound to this window; the item is owned by the window, so the handler
  // does not outlive it.
  if (click) item->OnClick = [this, click](TObject* sender) { (this->*click)(sender); };
  EditMenu->Items()->Add(item);
  return item;
}

void TFrmLogWindow::BeforeDestruction() {
  // Detached before the base class starts its part, so the log no longer holds this view while the
  // window is being taken down.
  log_.DetachView(this);
  TForm::BeforeDestruction();
}

void TFrmLogWindow::EntriesWaiting() {
  // The log is never destroyed, so the call may outlive this window: it then finds no view.
  TFrmLog* log = &log_;
  // Captures the log and not this window, and adds no lines itself: the memo may be touched on the
  // main thread only.
  QueueOnMainThread([log] { log->ShowPendingEntries(); });
}

void TFrmLogWindow::AddLines(const std::vector<UnicodeString>& texts) {
  TStrings& lines = MemoLog->Lines();
  // The update bracket lets the memo redraw once for the whole batch instead of after each line.
  lines.BeginUpdate();
  for (const UnicodeString& text : texts) lines.Add(text);
  lines.EndUpdate();
}

void TFrmLogWindow::MitKnippenClick(TObject*) { MemoLog->CutToClipboard(); }
void TFrmLogWindow::MitKopierenClick(TObject*) { MemoLog->CopyToClipboard(); }
void TFrmLogWindow::MitPlakkenClick(TObject*) { MemoLog->PasteFromClipboard(); }
void TFrmLogWindow::MitVerwijderenClick(TObject*) { MemoLog->ClearSelection(); }
void TFrmLogWindow::MitSelecterenClick(TObject*) { MemoLog->SelectAll(); }
