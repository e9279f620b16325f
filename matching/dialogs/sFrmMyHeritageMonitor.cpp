/*
 * Builds the monitor window in code and shows in it what the matching client reports. SetStatus
 * turns one status record into the label texts, and AddLine appends to the log memo. Activation
 * puts IdleHandler into the application's idle event, from where it works off the match queue of
 * the tree; deactivation empties that event again. SetStamboom must therefore have given the tree
 * before the window becomes active. Showing and hiding keep the window list in step.
 */
#include "matching/dialogs/sFrmMyHeritageMonitor.h"

#include "core/TimeOfDay.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "ui/WindowRegistration.h"

namespace {

constexpr int kMonitorWindowKind = 18;

}  // namespace

TFrmMyHeritageMonitor* FrmMyHeritageMonitor = nullptr;

// Labels sit at the left and their values in a column at 200. The memo fills the rest with a
// margin of 8: 8 + 504 + 8 makes the width of 520, and 202 + 210 + 8 the height of 420. A change
// of the client size needs new memo bounds as well.
TFrmMyHeritageMonitor::TFrmMyHeritageMonitor(TComponent* owner) : OrvelinForm(owner) {
  SetName("FrmMyHeritageMonitor");
  SetCaption(u"MyHeritage Monitor");
  SetClientWidth(520);
  SetClientHeight(420);
  constexpr int kValues = 200;
  AddLabel("LblLblStatusMyHeritage", u"Status MyHeritage", 8, 8);
  LblStatus = AddLabel("LblStatus", u"Status", kValues, 8);
  AddLabel("LblRateLimiting", u"Rate limiting", 8, 30);
  AddLabel("LblLblWIndowsSeconds", u"Time window (sec):", 16, 48);
  LblWindowsSeconds = AddLabel("LblWindowsSeconds", u"0", kValues, 48);
  AddLabel("LblLblMaxPerWindow", u"Max requests per window:", 16, 66);
  LblMaxPerWindow = AddLabel("LblMaxPerWindow", u"0", kValues, 66);
  AddLabel("LblLblLeftWindow", u"Max requests left in window:", 16, 84);
  LblLeftWindow = AddLabel("LblLeftWindow", u"0", kValues, 84);
  AddLabel("LblLbl", u"Status Movar", 8, 106);
  LblStatusMovar = AddLabel("LblStatusMovar", u"Status", kValues, 106);
  AddLabel("LblLblAccessToken", u"Lifetime access token", 8, 124);
  LblAccessToken = AddLabel("LblAccessToken", u"00:00:00", kValues, 124);
  AddLabel("LblLblStatusRequestQueue", u"Status request queue", 8, 142);
  LblStatusRequestQueue = AddLabel("LblStatusRequestQueue", u"", kValues, 142);
  AddLabel("LblLblQueuedRequests", u"Queued requests", 8, 160);
  LblQueued = AddLabel("LblQueued", u"0", kValues, 160);
  AddLabel("Label2", u"Log", 8, 184);
  MemoLog = new TMemo(this);
  MemoLog->SetName("MemoLog");
  MemoLog->SetParent(this);
  MemoLog->SetReadOnly(true);
  MemoLog->SetBounds(8, 202, 504, 210);
  MemoLog->Font().SetName(u"Courier New");
  // Comes after the memo is made, because BuildEditMenu attaches the menu to MemoLog.
  BuildEditMenu();
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
}

// The form is both owner, which frees the label, and parent, which displays it. The returned
// pointer matters only for the value labels that SetStatus rewrites.
TLabel* TFrmMyHeritageMonitor::AddLabel(const char* name, const char16_t* caption, int left, int top) {
  auto* label = new TLabel(this);
  label->SetName(name);
  label->SetParent(this);
  label->SetCaption(caption);
  label->SetLeft(left);
  label->SetTop(top);
  return label;
}

void TFrmMyHeritageMonitor::SetStatus(const MyHeritageMonitorStatus& status) {
  switch (status.State) {
    case MatchStatus::Online: LblStatus->SetCaption(u"Online"); break;
    case MatchStatus::Wait:
      // Without a rate-limit record the label reads "Wait 0 sec".
      LblStatus->SetCaption(u"Wait " + IntToStr(static_cast<int64_t>(status.RateLimiting ? status.RateLimiting->GetWait() : 0)) +
                            u" sec");
      break;
    case MatchStatus::Offline:
    // A bad token shares the "Offline" caption here; the Movar label below tells the two states
    // apart with "Bad token".
    case MatchStatus::BadToken: LblStatus->SetCaption(u"Offline"); break;
    case MatchStatus::NotUsed: LblStatus->SetCaption(u"Switched off"); break;
    default: break;  // the label keeps its text
  }
  LblStatusMovar->SetCaption(status.State == MatchStatus::BadToken ? u"Bad token" : u"Online");
  LblStatusRequestQueue->SetCaption(status.QueueOpen ? u"Opened" : u"Closed");
  LblQueued->SetCaption(IntToStr(static_cast<int64_t>(status.QueueLength)));
  const bool live = status.State == MatchStatus::Online || status.State == MatchStatus::Wait;
  const MyHeritageRateLimiting* limits = status.RateLimiting;
  // The limits are shown only in the states Online and Wait; otherwise the three labels fall back
  // to "0". The record may be null, and since the arguments are evaluated before this lambda runs,
  // the calls below need their own null tests.
  const auto number = [&](int32_t value) { return IntToStr(static_cast<int64_t>(live && limits ? value : 0)); };
  LblWindowsSeconds->SetCaption(number(limits ? limits->GetWindow() : 0));
  LblMaxPerWindow->SetCaption(number(limits ? limits->GetMaxPerWindow() : 0));
  LblLeftWindow->SetCaption(number(limits ? limits->GetLeftInWindow() : 0));
  LblAccessToken->SetCaption(status.TokenExpiry.Format());
}

void TFrmMyHeritageMonitor::AddLine(const UnicodeString& text, bool timeStamp) {
  if (text.IsEmpty()) return;
  MemoLog->Lines().Add(timeStamp ? objTime().Format(3) + u" -> " + text : text);
}

void TFrmMyHeritageMonitor::FormActivate(TObject*) {
  // Without a tree the idle event is left as it is. SetStamboom installs nothing, so a tree given
  // to an already active window counts from the next activation.
  if (tree_) Application->OnIdle = [this](TObject* s, bool& d) { IdleHandler(s, d); };
}

void TFrmMyHeritageMonitor::FormDeactivate(TObject*) { Application->OnIdle = nullptr; }

void TFrmMyHeritageMonitor::IdleHandler(TObject*, bool&) {
  // Tested again because the tree can be taken away with SetStamboom(nullptr) while the window
  // stays active.
  if (tree_) tree_->Matches().ProcessMatchWachtrij();
}

TFrmMyHeritageMonitor::~TFrmMyHeritageMonitor() {
  // Covers a form destroyed while still shown. After a hide it is a second call for the same form,
  // so Unregister has to accept one that is no longer listed.
  WindowRegistration::Unregister(this);
  // The global is cleared only when it points to this form, so another instance stored there stays
  // reachable.
  if (FrmMyHeritageMonitor == this) FrmMyHeritageMonitor = nullptr;
}

void TFrmMyHeritageMonitor::FormShow(TObject*) { WindowRegistration::Register(this, kMonitorWindowKind); }

void TFrmMyHeritageMonitor::FormHide(TObject*) { WindowRegistration::Unregister(this); }

// The items appear in the order of these calls. EditMenu must exist before the first AddMenuItem,
// which adds to it.
void TFrmMyHeritageMonitor::BuildEditMenu() {
  EditMenu = new TPopupMenu(this);
  EditMenu->SetName("EditMenu");
  AddMenuItem("MitKnippen", u"Knippen", ShortCut('X', ssCtrl), &TFrmMyHeritageMonitor::MitKnippenClick);
  AddMenuItem("MitKopieren", u"Kopiëren", ShortCut('C', ssCtrl), &TFrmMyHeritageMonitor::MitKopierenClick);
  AddMenuItem("MitPlakken", u"Plakken", ShortCut('V', ssCtrl), &TFrmMyHeritageMonitor::MitPlakkenClick);
  AddMenuItem("MitVerwijderen", u"Verwijderen", scNone, &TFrmMyHeritageMonitor::MitVerwijderenClick);
  AddMenuItem("N1", u"-", scNone, nullptr);
  AddMenuItem("MitSelecteren", u"Alles selecteren", ShortCut('A', ssCtrl), &TFrmMyHeritageMonitor::MitSelecterenClick);
  MemoLog->SetPopupMenu(EditMenu);
}

TMenuItem* TFrmMyHeritageMonitor::AddMenuItem(const char* name, const UnicodeString& caption, TShortCut shortCut,
                                              void (TFrmMyHeritageMonitor::*click)(TObject*)) {
  auto* item = new TMenuItem(this);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  // The separator passes a null handler and gets no OnClick. The lambda binds the member function
  // to this form, which also owns the item.
  if (click) item->OnClick = [this, click](TObject* sender) { (this->*click)(sender); };
  EditMenu->Items()->Add(item);
  return item;
}

void TFrmMyHeritageMonitor::MitKnippenClick(TObject*) { MemoLog->CutToClipboard(); }
void TFrmMyHeritageMonitor::MitKopierenClick(TObject*) { MemoLog->CopyToClipboard(); }
void TFrmMyHeritageMonitor::MitPlakkenClick(TObject*) { MemoLog->PasteFromClipboard(); }
void TFrmMyHeritageMonitor::MitVerwijderenClick(TObject*) { MemoLog->ClearSelection(); }
void TFrmMyHeritageMonitor::MitSelecterenClick(TObject*) { MemoLog->SelectAll(); }
