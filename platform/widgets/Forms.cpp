#include "platform/widgets/Forms.h"
#include "platform/widgets/FitToContents.h"

#include <QWindow>
#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <map>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/LayerInternals.h"
#include "platform/widgets/WorkWindow.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// A tool window that stays on top stays above its program's main window (its transient parent),
// not above other programs.
void KeepToolWindowAboveMainForm(TForm& form) {
  const bool tool = form.BorderStyle() == bsToolWindow || form.BorderStyle() == bsSizeToolWin;
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (!tool || form.Parent() || !main || main == &form) return;
  form.Handle()->winId();  // the native windows, which carry the transient parent
  main->Handle()->winId();
  QWindow* above = form.FormStyle() == fsStayOnTop ? main->Handle()->windowHandle() : nullptr;
  form.Handle()->windowHandle()->setTransientParent(above);
}

TScreen g_screen;

struct CustomCursor {
  QImage image;
  int hotX;
  int hotY;
};

std::map<TCursor, CustomCursor>& CustomCursors() {
  static auto* cursors = new std::map<TCursor, CustomCursor>;
  return *cursors;
}

Qt::CursorShape ShapeOf(TCursor cursor) {
  switch (cursor) {
    case crNone:
      return Qt::BlankCursor;
    case crCross:
      return Qt::CrossCursor;
    case crIBeam:
      return Qt::IBeamCursor;
    case crSizeNESW:
      return Qt::SizeBDiagCursor;
    case crSizeNS:
      return Qt::SizeVerCursor;
    case crSizeNWSE:
      return Qt::SizeFDiagCursor;
    case crSizeWE:
      return Qt::SizeHorCursor;
    case crUpArrow:
      return Qt::UpArrowCursor;
    case crHourGlass:
      return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
      return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
      return Qt::ForbiddenCursor;
    case crHSplit:
      return Qt::SplitHCursor;
    case crVSplit:
      return Qt::SplitVCursor;
    case crSQLWait:
    case crAppStart:
      return Qt::BusyCursor;
    case crHelp:
      return Qt::WhatsThisCursor;
    case crHandPoint:
      return Qt::PointingHandCursor;
    case crSizeAll:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

QRect AvailableScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

bool Encloses(const TControl* outer, const TControl* inner) {
  for (const TControl* c = inner; c; c = c->Parent()) {
    if (c == outer) return true;
  }
  return false;
}

template <class Pred>
TButton* FindButton(const TWinControl* root, const Pred& pred) {
  for (int i = 0; i < root->ControlCount(); ++i) {
    TControl* c = root->Controls(i);
    if (auto* button = dynamic_cast<TButton*>(c); button && pred(*button) && button->CanFocus()) return button;
    if (auto* win = dynamic_cast<TWinControl*>(c)) {
      if (TButton* found = FindButton(win, pred)) return found;
    }
  }
  return nullptr;
}

void ApplyScreenFont(const TFont& font, const char* className) {
  if (qApp) QApplication::setFont(ToQFont(font), className);
}

}  // namespace

TScreen* const Screen = &g_screen;

QCursor CursorOf(TCursor cursor) {
  if (cursor > 0) {
    const auto it = CustomCursors().find(cursor);
    if (it != CustomCursors().end()) {
      return QCursor(QPixmap::fromImage(it->second.image), it->second.hotX, it->second.hotY);
    }
  }
  return QCursor(ShapeOf(cursor));
}

// --- TForm ---

TForm::TForm(TComponent* owner) : TWinControl(owner, new QWidget(nullptr, Qt::Window)) {
  visible_ = false;
  Handle()->resize(320, 240);
  Handle()->setFocusPolicy(Qt::NoFocus);
  ApplyWindowFlags();
  g_screen.forms_.push_back(this);
}

TForm::~TForm() {
  dying_ = true;  // the derived form is gone: its handlers must not run
  if (modalLoop_) modalLoop_->quit();
  Handle()->hide();
  SetMenu(nullptr);
  while (ControlCount() > 0) Controls(ControlCount() - 1)->Free();
  std::erase(g_screen.forms_, this);
  if (Application) Application->FormDestroyed(this);
}

void TForm::Construct() {
  constructed_ = true;
  AfterConstruction();
}

void TForm::AfterConstruction() {
  if (!OnCreate) return;
  try {
    OnCreate(this);
  } catch (...) {
    if (!Application) throw;
    Application->HandleException();
  }
}

void TForm::BeforeDestruction() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) CallGuarded([this] { OnDestroy(this); });
}

void TForm::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  // Only the main window's title names the program, after its own caption, as a task list shows
  // it; a dialog or a narrow tool window keeps its title bar for its own caption.
  // A caption that names the program already (a tree kept in the program's documents folder has
  // its name in the path) does not get it a second time.
  QString title = Q(caption);
  const QString program = Application ? Q(Application->Title()) : QString();
  const QString name = program.section(QStringLiteral(" - "), 0, 0).trimmed();
  if (Application && Application->MainForm() == this && !program.isEmpty() &&
      (name.isEmpty() || !title.contains(name, Qt::CaseInsensitive)))
    title += (title.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + program;
  Handle()->setWindowTitle(title);
}

void TForm::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  borderIcons_ = icons;
  ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style) {
  formStyle_ = style;
  ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
  QWidget* w = Handle();
  Qt::WindowFlags flags = Qt::Widget;
  if (!Parent()) {
    const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
    flags = tool ? Qt::Tool : borderStyle_ == bsDialog ? Qt::Dialog : Qt::Window;
    if (borderStyle_ == bsNone) {
      flags |= Qt::FramelessWindowHint;
    } else {
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (borderIcons_ & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!tool && borderStyle_ != bsDialog) {
          if (borderIcons_ & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
          if (borderIcons_ & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
        }
      }
      if (borderIcons_ & biHelp) flags |= Qt::WindowContextHelpButtonHint;
    }
    // A tool window stays above its program's main window only, not above other programs.
    if (formStyle_ == fsStayOnTop && !tool) flags |= Qt::WindowStaysOnTopHint;
  }
  if (w->windowFlags() != flags) {
    const bool shown = w->isVisible();
    const QRect geometry = w->geometry();
    w->setWindowFlags(flags);
    w->setGeometry(geometry);
    if (shown) w->show();
  }
  BoundsSet();
}

// A window with a fixed border keeps the size the code gives it; the user cannot change it.
void TForm::BoundsSet() {
  QWidget* w = Handle();
  if (!w->isWindow()) return;
  if (w->windowHandle() && w->frameGeometry() == w->geometry()) RecordBoundsBeforeFrame();
  widthSet_ = w->width();
  heightSet_ = w->height();
  const bool sizeable = borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin;
  if (!sizeable) {
    w->setFixedSize(w->size());
    return;
  }
  const TSizeConstraints& c = Constraints();
  w->setMinimumSize(c.MinWidth, c.MinHeight);
  w->setMaximumSize(c.MaxWidth > 0 ? c.MaxWidth : QWIDGETSIZE_MAX, c.MaxHeight > 0 ? c.MaxHeight : QWIDGETSIZE_MAX);
}

// A size given before the window had a native window is its client's: the toolkit puts the frame
// around it. A size set or changed later by the code is the window's outer one, until it is set
// as the client's again.
void TForm::RecordBoundsBeforeFrame() {
  const TBounds now = Bounds();
  if (!boundsBeforeFrame_) {
    clientWidthBeforeFrame_ = now.Width == widthSet_;
    clientHeightBeforeFrame_ = now.Height == heightSet_;
  }
  if (boundsBeforeFrame_ && boundsBeforeFrame_->Width != now.Width) clientWidthBeforeFrame_ = false;
  if (boundsBeforeFrame_ && boundsBeforeFrame_->Height != now.Height) clientHeightBeforeFrame_ = false;
  boundsBeforeFrame_ = now;
}

void TForm::SetClientWidth(int width) {
  TWinControl::SetClientWidth(width);
  if (boundsBeforeFrame_) clientWidthBeforeFrame_ = true;
}

void TForm::SetClientHeight(int height) {
  TWinControl::SetClientHeight(height);
  if (boundsBeforeFrame_) clientHeightBeforeFrame_ = true;
}

void TForm::PlaceFrame(const TBounds& bounds) {
  // Without a native window the toolkit puts the frame around the size given, which makes the
  // window grow by its frame at every restore; with one, the bounds are kept until the frame is known.
  if (!Parent()) Handle()->winId();
  SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  clientWidthBeforeFrame_ = clientHeightBeforeFrame_ = false;
}

TWindowState TForm::WindowState() const {
  const Qt::WindowStates state = Handle()->windowState();
  if (state & Qt::WindowMinimized) return wsMinimized;
  if (state & Qt::WindowMaximized) return wsMaximized;
  return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
  const Qt::WindowStates qtState = state == wsMinimized   ? Qt::WindowMinimized
                                   : state == wsMaximized ? Qt::WindowMaximized
                                                          : Qt::WindowNoState;
  Handle()->setWindowState(qtState);
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  if (result != mrNone && modalLoop_) modalLoop_->quit();
}

bool TForm::Active() const { return Handle()->isActiveWindow(); }

bool TForm::CanFocus() const { return Visible() && Enabled(); }

void TForm::SetActiveControl(TWinControl* control) {
  if (control && (control->ParentForm() != this || !control->CanFocus())) {
    throw Exception("Cannot focus a disabled or invisible window");
  }
  activeControl_ = control;
  if (!control || !Showing()) return;
  if (Active()) {
    FocusControl(control);
  } else {
    control->Handle()->setFocus(Qt::OtherFocusReason);
  }
}

void TForm::FocusControl(TWinControl* control) {
  if (!control || control->ParentForm() != this) return;
  if (!Visible() || !Enabled()) throw Exception("Cannot focus a disabled or invisible window");
  SyncFocus(control);
  if (focusedControl_ != control) return;  // a handler moved the focus on
  control->Handle()->setFocus(Qt::OtherFocusReason);
  if (!Parent() && !Active()) Handle()->activateWindow();
}

// Raises OnExit from the control that had the focus up to the first parent that also holds the
// target, then OnEnter down to the target. A handler that moves the focus itself ends this round.
void TForm::SyncFocus(TWinControl* target) {
  if (!target) return;
  if (target != this) activeControl_ = target;
  if (!focusedControl_) focusedControl_ = this;
  if (focusedControl_ == target) return;
  const int round = ++focusCount_;
  while (focusedControl_ && !Encloses(focusedControl_, target)) {
    TWinControl* leaving = focusedControl_;
    focusedControl_ = leaving->Parent();
    if (leaving->OnExit) leaving->OnExit(leaving);
    if (focusCount_ != round) return;
  }
  if (!focusedControl_) focusedControl_ = this;
  while (focusedControl_ != target) {
    TWinControl* next = target;
    while (next->Parent() != focusedControl_) next = next->Parent();
    focusedControl_ = next;
    if (next->OnEnter) next->OnEnter(next);
    if (focusCount_ != round) return;
  }
}

// Focus moved by the user: the events are raised once Qt has finished moving it, so that a
// handler may open a modal box without fighting the focus change in progress.
void TForm::ScheduleFocusSync() {
  if (focusSyncPosted_ || dying_) return;
  focusSyncPosted_ = true;
  std::weak_ptr<int> token = lifeToken_;
  PostToEventLoop([this, token] {
    if (!token.expired()) FlushFocusSync();
  });
}

// Raises the events of a focus move the user made and that are still due.
void TForm::FlushFocusSync() {
  focusSyncPosted_ = false;
  TWinControl* target = QtFocusControl();
  if (target && target != focusedControl_) CallGuarded([this, target] { SyncFocus(target); });
}

TWinControl* TForm::QtFocusControl() const {
  TWinControl* control = WindowedControlFor(Handle()->focusWidget());
  return control && control->ParentForm() == this ? control : nullptr;
}

void TForm::ControlRemoved(TControl* control) {
  if (dying_) return;
  if (activeControl_ && Encloses(control, activeControl_)) activeControl_ = nullptr;
  if (focusedControl_ && Encloses(control, focusedControl_)) {
    focusedControl_ = control->Parent();
  }
}

std::vector<TWinControl*> TForm::TabOrderList() const {
  std::vector<TWinControl*> list;
  std::function<void(const TWinControl*)> add = [&](const TWinControl* parent) {
    for (TWinControl* child : parent->tabList_) {
      list.push_back(child);
      add(child);
    }
  };
  add(this);
  return list;
}

void TForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  const std::vector<TWinControl*> list = TabOrderList();
  const int n = static_cast<int>(list.size());
  if (n == 0) return;
  const auto found = std::find(list.begin(), list.end(), current);
  const int start = found == list.end() ? (forward ? -1 : n) : static_cast<int>(found - list.begin());
  for (int step = 1; step <= n; ++step) {
    const int index = ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* candidate = list[static_cast<size_t>(index)];
    if (candidate == current || !candidate->CanFocus()) continue;
    if (checkTabStop && !candidate->TabStop()) continue;
    FocusControl(candidate);
    return;
  }
}

void TForm::FocusFirstControl() {
  TWinControl* target = activeControl_ && activeControl_->CanFocus() ? activeControl_ : nullptr;
  if (!target) {
    for (TWinControl* c : TabOrderList()) {
      if (c->TabStop() && c->CanFocus()) {
        target = c;
        break;
      }
    }
  }
  if (target) target->Handle()->setFocus(Qt::OtherFocusReason);
}

bool TForm::DialogKey(uint16_t key, TShiftState shift) {
  const TShiftState keys = shift.Keys();
  if (key == VK_TAB && !keys.Contains(ssCtrl) && !keys.Contains(ssAlt)) {
    SelectNext(focusedControl_ != this ? focusedControl_ : nullptr, !keys.Contains(ssShift), true);
    return true;
  }
  if (!keys.Empty()) return false;
  if (key == VK_RETURN) {
    if (auto* focused = dynamic_cast<TButton*>(focusedControl_); focused && focused->CanFocus()) {
      focused->Click();
      return true;
    }
    TButton* button = FindButton(this, [](const TButton& b) { return b.Default(); });
    if (!button) return false;
    button->Click();
    return true;
  }
  if (key == VK_ESCAPE) {
    TButton* button = FindButton(this, [](const TButton& b) { return b.Cancel; });
    if (!button) return false;
    button->Click();
    return true;
  }
  return false;
}

namespace {

// The window the person last worked in: a dialog opened while a floating tool window (the window
// list) has the focus belongs to it.
QPointer<QWidget>& LastWorkWindow() {
  static QPointer<QWidget> window;
  return window;
}

bool IsToolWindow(const QWidget* w) { return w && (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool; }

}  // namespace

TForm* LastActiveWorkWindow() {
  QWidget* w = LastWorkWindow().data();
  auto* form = dynamic_cast<TForm*>(ControlOfWidget(w));
  return form && form->Showing() ? form : nullptr;
}

void TForm::PlaceOnShow() {
  if (Parent()) return;
  // A dialog placed nowhere in particular, or on the main form, opens centred on the window it
  // was opened from: the main form when the person works there.
  const bool onOpener = modal_ && (position_ == poDesigned || position_ == poDefault || position_ == poMainFormCenter);
  if (onOpener) {
    PlaceOverOpener();
    return;
  }
  if (position_ == poDesigned || position_ == poDefault) return;
  const TForm* center = nullptr;
  if (position_ == poOwnerFormCenter) center = dynamic_cast<const TForm*>(Owner());
  if (!center && (position_ == poOwnerFormCenter || position_ == poMainFormCenter) && Application) {
    center = Application->MainForm();
  }
  const bool overForm = center && center != this && center->Showing();
  CentreIn(overForm ? center->Handle()->frameGeometry() : AvailableScreenArea());
}

void TForm::PlaceOverOpener() {
  // A floating tool window (the window list) is no window a dialog belongs to: the window the
  // person last worked in is, else the main form.
  const QWidget* opener = QApplication::activeWindow();
  if (!opener || IsToolWindow(opener) || opener == Handle() || !opener->isVisible()) {
    const TForm* work = LastActiveWorkWindow();
    const TForm* main = Application ? Application->MainForm() : nullptr;
    if (!work || work == this) work = main && main != this && main->Showing() ? main : nullptr;
    opener = work ? work->Handle() : nullptr;
  }
  CentreIn(opener ? opener->frameGeometry() : AvailableScreenArea());
}

void TForm::CentreIn(const QRect& area) {
  const QRect work = AvailableScreenArea();
  int left = area.x() + (area.width() - Width()) / 2;
  int top = area.y() + (area.height() - Height()) / 2;
  if (!work.isEmpty()) {
    left = std::clamp(left, work.left(), std::max(work.left(), work.x() + work.width() - Width()));
    top = std::clamp(top, work.top(), std::max(work.top(), work.y() + work.height() - Height()));
  }
  Handle()->move(left, top);
}

void TForm::SetVisible(bool visible) {
  if (visible && !constructed_) {
    throw Exception("The form " + ClassName() + " was not made through CreateForm and cannot be shown");
  }
  if (Parent()) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible && OnShow) OnShow(this);
    Handle()->setVisible(visible_);
    if (!visible && OnHide) OnHide(this);
    RequestParentRealign();
    return;
  }
  if (!visible) {
    if (!visible_) return;
    visible_ = false;
    Handle()->hide();
    if (OnHide) OnHide(this);
    return;
  }
  if (visible_ && Handle()->isVisible()) {
    BringToFront();
    return;
  }
  visible_ = true;
  PlaceOnShow();
  const QPoint placedAt = Handle()->pos();
  const QSize placedSize = Handle()->size();
  if (OnShow) OnShow(this);
  if (!visible_) return;  // OnShow hid it again
  KeepToolWindowAboveMainForm(*this);
  if (!fitted_) {  // after OnShow, which may set the texts
    fitted_ = true;
    FitFormToContents(*this, FitsToContents);
  }
  // A window that OnShow or the fitting resized, and that OnShow left where it was placed, is
  // placed again at its new size (centred where it was centred).
  if (Handle()->pos() == placedAt && Handle()->size() != placedSize) PlaceOnShow();
  Handle()->show();
  Handle()->raise();
  Handle()->activateWindow();
  FocusFirstControl();
}

void TForm::SetParent(TWinControl* parent) {
  TWinControl::SetParent(parent);
  ApplyWindowFlags();
  if (parent) Handle()->setVisible(visible_);
}

void TForm::SetFocus() {
  if (!Visible() || !Enabled()) throw Exception("Cannot focus a disabled or invisible window");
  Handle()->raise();
  Handle()->activateWindow();
}

int TForm::ShowModal() {
  if (!constructed_) {
    throw Exception("The form " + ClassName() + " was not made through CreateForm and cannot be shown");
  }
  if (Visible() || modal_) throw Exception("Cannot make a visible window modal");
  return TheModalRunner().RunForm(*this);
}

int TForm::RunModalLoop(const std::function<void()>& whenShown) {
  if (!Application) throw Exception("A modal window needs the application object");
  if (Visible() || modal_) throw Exception("Cannot make a visible window modal");
  std::weak_ptr<int> token = lifeToken_;
  const QPointer<QWidget> previouslyActive(QApplication::activeWindow());
  modal_ = true;
  modalResult_ = mrNone;
  releasePending_ = false;
  Handle()->setWindowModality(Qt::ApplicationModal);
  try {
    Show();
  } catch (...) {
    modal_ = false;
    Handle()->setWindowModality(Qt::NonModal);
    throw;
  }
  if (whenShown) {
    PostToEventLoop([token, whenShown] {
      if (!token.expired()) CallGuarded(whenShown);
    });
  }
  while (true) {
    if (modalResult_ == mrNone && !Application->Terminated()) {
      QEventLoop loop;
      modalLoop_ = &loop;
      loop.exec(QEventLoop::DialogExec);
      if (token.expired()) return mrCancel;  // freed while it ran
      modalLoop_ = nullptr;
    }
    if (Application->Terminated()) {
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      break;
    }
    if (modalResult_ != mrNone) {
      CloseModal();
      if (modalResult_ != mrNone) break;
    }
  }
  const int result = modalResult_;
  Hide();
  modal_ = false;
  Handle()->setWindowModality(Qt::NonModal);
  if (previouslyActive && previouslyActive != Handle()) previouslyActive->activateWindow();
  if (releasePending_) Release();
  return result;
}

void TForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone) {
    modalResult_ = mrNone;
    return;
  }
  if (action == caFree) releasePending_ = true;
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TForm::Close() {
  if (modal_) {
    SetModalResult(CancelResult);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      Release();
      break;
    case caNone:
      break;
  }
}

void TForm::Release() {
  Hide();
  std::weak_ptr<int> token = lifeToken_;
  PostToEventLoop([this, token] {
    if (!token.expired()) Free();
  });
}

// The desktop tells the new window before the old one; the window code expects the old one to
// hear first (it hands the idle handler over), so activation waits until the events queued now
// have been handled, and only a window still active then hears it.
void TForm::Activated(bool active) {
  if (dying_) return;
  if (active && !IsToolWindow(Handle()) && !Parent()) LastWorkWindow() = Handle();
  if (!active) {
    if (!activeNotified_) return;
    activeNotified_ = false;
    if (OnDeactivate) CallGuarded([this] { OnDeactivate(this); });
    return;
  }
  std::weak_ptr<int> token = lifeToken_;
  PostToEventLoop([this, token] {
    if (token.expired() || activeNotified_ || !Active()) return;
    activeNotified_ = true;
    if (OnActivate) CallGuarded([this] { OnActivate(this); });
  });
}

void TForm::Resized() {
  MenuChanged();
  TWinControl::Resized();
  BoundsSet();
}

int TForm::TitleClientWidth() const {
  const QWidget* w = Handle();
  // The desktop draws the bar: the style's bar stands for it, unless the frame shows it taller.
  const int bar = std::max(w->geometry().top() - w->frameGeometry().top(),
                           w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w));
  // Title bars commonly draw the caption in a bold face of the desktop's font.
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const int text = QFontMetrics(font).horizontalAdvance(w->windowTitle());
  // Beside the caption: the window's icon and up to three buttons, each about as wide as the bar
  // is high, and a bar's height of margins.
  return text + 5 * bar;
}

void TForm::FrameArrived() {
  QWidget* w = Handle();
  if (!boundsBeforeFrame_ || w->frameGeometry() == w->geometry()) return;
  const TBounds bounds = *boundsBeforeFrame_;
  boundsBeforeFrame_.reset();
  // A window of fixed size was sized to hold its controls, and a client size was set as such:
  // the frame goes around them. A sizeable window keeps its outer size otherwise, so that one as
  // tall as the work area stays on it.
  const bool sizeable = borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin;
  const int width = sizeable && !clientWidthBeforeFrame_ ? bounds.Width : Width();
  const int height = sizeable && !clientHeightBeforeFrame_ ? bounds.Height : Height();
  SetBounds(bounds.Left, bounds.Top, width, height);
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  if (menu_) {
    QMenuBar* bar = MenuAccess::Bar(*menu_);
    bar->hide();
    bar->setParent(nullptr);
    menu_->form_ = nullptr;
  }
  if (menu && menu->form_) menu->form_->SetMenu(nullptr);
  menu_ = menu;
  if (menu_) {
    menu_->form_ = this;
    QMenuBar* bar = MenuAccess::Bar(*menu_);
    bar->setParent(Handle());
    bar->show();
  }
  MenuChanged();
}

void TForm::MenuChanged() {
  int height = 0;
  if (menu_) {
    QMenuBar* bar = MenuAccess::Bar(*menu_);
    const int width = Handle()->width();
    height = std::max(bar->sizeHint().height(), bar->heightForWidth(width));
    bar->setGeometry(0, 0, width, height);
    bar->raise();
  }
  if (height == menuHeight_) return;
  const int shift = height - menuHeight_;
  menuHeight_ = height;
  for (int i = 0; i < ControlCount(); ++i) {
    QWidget* child = Controls(i)->Handle();
    if (Controls(i)->Align() == alNone) child->move(child->x(), child->y() + shift);
  }
  Handle()->setContentsMargins(0, height, 0, 0);
  Realign();
}

bool TForm::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TForm::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TFrame ---

TFrame::TFrame(TComponent* owner) : TWinControl(owner, new QWidget) {}

// --- TScreen ---

TScreen::TScreen() {
  hintFont_.OnChange = [this] { ApplyScreenFont(hintFont_, "QToolTip"); };
  menuFont_.OnChange = [this] {
    ApplyScreenFont(menuFont_, "QMenu");
    ApplyScreenFont(menuFont_, "QMenuBar");
  };
  messageFont_.OnChange = [this] { ApplyScreenFont(messageFont_, "QMessageBox"); };
}

void ApplyScreenFonts() {
  ApplyScreenFont(Screen->HintFont(), "QToolTip");
  ApplyScreenFont(Screen->MenuFont(), "QMenu");
  ApplyScreenFont(Screen->MenuFont(), "QMenuBar");
  ApplyScreenFont(Screen->MessageFont(), "QMessageBox");
}

int TScreen::Width() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int TScreen::Height() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

int TScreen::PixelsPerInch() const { return ScreenPixelsPerInch(); }

TBounds TScreen::WorkArea() const {
  const QRect r = AvailableScreenArea();
  return {r.x(), r.y(), r.width(), r.height()};
}

TPoint TScreen::CursorPos() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

TControl* TScreen::ControlAtPos(TPoint screenPosition) const {
  return ControlFor(QApplication::widgetAt(QPoint(screenPosition.x, screenPosition.y)));
}

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  if (qApp && cursor_ != crDefault) QApplication::restoreOverrideCursor();
  cursor_ = cursor;
  if (qApp && cursor_ != crDefault) QApplication::setOverrideCursor(CursorOf(cursor_));
}

void TScreen::SetCustomCursor(TCursor number, const TPicture& picture, int hotX, int hotY) {
  if (number <= 0) throw Exception("A custom cursor needs a positive number");
  CustomCursors()[number] = {PictureAccess::Image(picture), hotX, hotY};
}

void TScreen::LoadCursorResource(TCursor number, const UnicodeString& name) {
  if (!name.EqualsIC("RECHTS")) throw Exception("No cursor resource named " + name);
  // The desktop's arrow, mirrored: the tip at the top right.
  constexpr int kSize = 32;
  constexpr int kTipX = 11;
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QPointF outline[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}};
  QPolygonF arrow;
  for (const QPointF& p : outline) arrow << QPointF(kTipX - p.x() + 0.5, p.y() + 0.5);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::black);
  painter.drawPolygon(arrow);
  painter.end();
  TPicture picture;
  PictureAccess::SetImage(picture, image);
  SetCustomCursor(number, picture, kTipX, 0);
}

std::vector<UnicodeString> TScreen::Fonts() const {
  std::vector<UnicodeString> names;
  for (const QString& family : QFontDatabase::families()) names.push_back(U(family));
  return names;
}

TForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) throw ERangeError("Form index out of range (" + IntToStr(index) + ")");
  return forms_[static_cast<size_t>(index)];
}

TForm* TScreen::ActiveForm() const { return dynamic_cast<TForm*>(ControlOfWidget(QApplication::activeWindow())); }

TWinControl* TScreen::ActiveControl() const {
  const TForm* form = ActiveForm();
  return form ? form->ActiveControl() : nullptr;
}
