#include "platform/widgets/Application.h"
#include "platform/widgets/DesktopLook.h"
#include "platform/widgets/EditSettling.h"

#include <QAbstractEventDispatcher>
#include <QSessionManager>
#include <QApplication>
#include <QFont>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/KeyMapping.h"
#include "platform/widgets/LayerInternals.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/ProgressWindow.h"
#include "platform/widgets/QtBridge.h"

TApplication* Application = nullptr;

namespace {

int g_syntheticKeys = 0;  // key events the layer sends itself, which pass undispatched

bool IsDialogKey(uint16_t key) {
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

bool IsDispatchedAfter(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Paint:
      return true;
    default:
      return false;
  }
}

// The Qt application of the layer: every event passes the layer's dispatch once, before and
// after Qt delivers it (Qt's own passing on to parent widgets happens inside), and no exception
// leaves the event loop.
class LayerApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      if (LayerAccess::BeforeEvent(receiver, event)) return true;
      if (!IsDispatchedAfter(event->type())) return QApplication::notify(receiver, event);
      const QPointer<QObject> alive(receiver);
      const bool result = QApplication::notify(receiver, event);
      if (alive) LayerAccess::AfterEvent(receiver, event);
      return result;
    } catch (...) {
      if (Application) Application->HandleException();
      return true;
    }
  }
};

// Fonts that window designs name, on machines that lack them.
void InstallFontSubstitutes() {
  const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Sans Serif")};
  for (const char* name : {"Tahoma", "Verdana", "Arial", "MS Sans Serif", "Microsoft Sans Serif", "Segoe UI"}) {
    QFont::insertSubstitutions(QString::fromLatin1(name), sans);
  }
  QFont::insertSubstitutions(
      QStringLiteral("Courier New"),
      {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")});
}

// Keys that may run a command rather than edit the focused field: function keys, Escape, and Alt
// or Ctrl chords other than the editing ones.
bool IsCommandKey(const QKeyEvent& event) {
  const int key = event.key();
  if ((key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Escape) return true;
  if (key == Qt::Key_Alt || key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Meta) return false;
  if (event.modifiers() & Qt::AltModifier) return true;
  if (!(event.modifiers() & Qt::ControlModifier)) return false;
  switch (key) {
    case Qt::Key_A: case Qt::Key_C: case Qt::Key_V: case Qt::Key_X: case Qt::Key_Y: case Qt::Key_Z:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Insert:
      return false;
    default:
      return true;
  }
}

TMouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::RightButton) return mbRight;
  if (button == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

}  // namespace

bool CallGuarded(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (...) {
    if (!Application) throw;
    Application->HandleException();
    return false;
  }
}

void PostToEventLoop(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    call();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

void QueueOnMainThread(std::function<void()> call) {
  PostToEventLoop(std::move(call));
}

void MessageBeep() {
  if (Application) QApplication::beep();
}

// --- dispatch ---

bool LayerAccess::BeforeEvent(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      TWinControl* control = WindowedControlFor(receiver);
      if (!control) {
        NoteEventModifiers(static_cast<QKeyEvent*>(event)->modifiers());
        return false;
      }
      return DispatchKeyPress(control, static_cast<QWidget*>(receiver), event);
    }
    case QEvent::KeyRelease: {
      TWinControl* control = WindowedControlFor(receiver);
      if (!control) {
        NoteEventModifiers(static_cast<QKeyEvent*>(event)->modifiers());
        return false;
      }
      return DispatchKeyRelease(control, event);
    }
    case QEvent::ToolTip: {
      TControl* control = ControlFor(receiver);
      return control && DispatchToolTip(control, static_cast<QWidget*>(receiver), event);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* widget = qobject_cast<QWidget*>(receiver);
      auto* form = widget ? dynamic_cast<TForm*>(ControlOfWidget(widget->window())) : nullptr;
      return form && !SettleEdit(form, receiver);
    }
    case QEvent::Close: {
      auto* form = dynamic_cast<TForm*>(ControlOfWidget(receiver));
      if (form && !SettleEdit(form, nullptr)) {
        event->ignore();
        return true;
      }
      return form && DispatchWindowEvent(form, event);
    }
    default:
      return false;
  }
}

namespace {

// The settler of a form, kept as a child of its window so that it goes with it. Found by its name:
// without a meta-object of its own a typed search would match any child.
class SettlerHolder final : public QObject {
 public:
  SettlerHolder(QObject* window, EditSettler settler) : QObject(window), settler_(std::move(settler)) {
    setObjectName(Name());
  }
  static QString Name() { return QStringLiteral("editSettler"); }
  static SettlerHolder* Of(QObject* window) {
    return static_cast<SettlerHolder*>(window->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly));
  }
  EditSettler settler_;
};

}  // namespace

void SetEditSettler(TForm& form, EditSettler settler) {
  if (SettlerHolder* holder = SettlerHolder::Of(form.Handle())) {
    holder->settler_ = std::move(settler);
  } else {
    new SettlerHolder(form.Handle(), std::move(settler));
  }
}

bool LayerAccess::SettleEdit(TForm* form, QObject* receiver) {
  SettlerHolder* holder = SettlerHolder::Of(form->Handle());
  if (!holder || !holder->settler_) return true;
  TWinControl* field = form->focusedControl_;
  if (!field || field == form || !IsLiveControl(field)) return true;
  QWidget* own = field->Handle();
  if (auto* widget = qobject_cast<QWidget*>(receiver); widget && (widget == own || own->isAncestorOf(widget))) return true;
  bool go = true;
  const EditSettler settler = holder->settler_;
  if (!CallGuarded([&] { go = settler(field); })) return false;
  // A click may have moved the focus already; a refused edit keeps it.
  if (!go && IsLiveControl(field) && !field->Handle()->hasFocus()) field->Handle()->setFocus(Qt::OtherFocusReason);
  return go;
}

void LayerAccess::AfterEvent(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      if (TControl* control = ControlFor(receiver)) DispatchMouse(control, static_cast<QWidget*>(receiver), event);
      return;
    case QEvent::FocusIn:
      if (TWinControl* control = WindowedControlFor(receiver)) DispatchFocusIn(control);
      return;
    case QEvent::Enter:
      if (TControl* control = ControlOfWidget(receiver)) DispatchEnter(control);
      return;
    case QEvent::Leave:
      if (TControl* control = ControlOfWidget(receiver)) DispatchLeave(control);
      return;
    case QEvent::Resize:
      if (TControl* control = ControlOfWidget(receiver)) DispatchResize(control);
      return;
    case QEvent::Move:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (auto* form = dynamic_cast<TForm*>(ControlOfWidget(receiver))) DispatchWindowEvent(form, event);
      return;
    case QEvent::Paint:
      if (auto* widget = qobject_cast<QWidget*>(receiver); widget && widget->isWindow())
        if (auto* form = dynamic_cast<TForm*>(ControlOfWidget(widget))) DispatchFramedPaint(form);
      return;
    default:
      return;
  }
}

// Form first (key preview), then the focused control, then the form's dialog keys; a handler that
// clears the key ends it there. The character follows the same way; a handler that replaces it
// has the replacement typed instead.
bool LayerAccess::DispatchKeyPress(TWinControl* control, QWidget* receiver, QEvent* event) {
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  NoteEventModifiers(keyEvent->modifiers());
  if (g_syntheticKeys > 0) return false;
  TForm* form = control->ParentForm();
  if (form) {
    form->FlushFocusSync();
    if (!IsLiveControl(control)) return true;
  }
  if (form && IsCommandKey(*keyEvent) && !SettleEdit(form, nullptr)) return true;
  const auto stillThere = [&] { return IsLiveControl(control) && (!form || IsLiveControl(form)); };
  uint16_t key = VirtualKeyOf(keyEvent->key(), keyEvent->modifiers() & Qt::KeypadModifier);
  const TShiftState shift = ShiftStateOf(keyEvent->modifiers(), Qt::NoButton);
  if (key != 0) {
    bool taken = false;
    if (!CallGuarded([&] { taken = MenuAccess::DispatchShortCut(form, control, ShortCut(key, shift)); }) || taken) {
      return true;
    }
    if (!stillThere()) return true;
    if (form && form != control && form->KeyPreview && form->OnKeyDown) {
      if (!CallGuarded([&] { form->OnKeyDown(form, key, shift); }) || key == 0 || !stillThere()) return true;
    }
    if (control->OnKeyDown) {
      if (!CallGuarded([&] { control->OnKeyDown(control, key, shift); }) || key == 0 || !stillThere()) return true;
    }
    if (form && IsDialogKey(key) && !control->WantsKey(key, shift)) {
      bool handled = false;
      if (!CallGuarded([&] { handled = form->DialogKey(key, shift); }) || handled) return true;
      if (!stillThere()) return true;
    }
  }
  const QString text = keyEvent->text();
  if (text.size() != 1 || text[0].unicode() == 0x7F) return false;
  char16_t ch = text[0].unicode();
  const char16_t typed = ch;
  if (form && form != control && form->KeyPreview && form->OnKeyPress) {
    if (!CallGuarded([&] { form->OnKeyPress(form, ch); }) || ch == 0 || !stillThere()) return true;
  }
  if (control->OnKeyPress) {
    if (!CallGuarded([&] { control->OnKeyPress(control, ch); }) || ch == 0 || !stillThere()) return true;
  }
  if (ch == typed) return false;
  QKeyEvent replaced(QEvent::KeyPress, keyEvent->key(), keyEvent->modifiers(), QString(QChar(ch)));
  ++g_syntheticKeys;
  QCoreApplication::sendEvent(receiver, &replaced);
  --g_syntheticKeys;
  return true;
}

bool LayerAccess::DispatchKeyRelease(TWinControl* control, QEvent* event) {
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  NoteEventModifiers(keyEvent->modifiers());
  if (g_syntheticKeys > 0 || keyEvent->isAutoRepeat()) return false;
  uint16_t key = VirtualKeyOf(keyEvent->key(), keyEvent->modifiers() & Qt::KeypadModifier);
  if (key == 0) return false;
  const TShiftState shift = ShiftStateOf(keyEvent->modifiers(), Qt::NoButton);
  TForm* form = control->ParentForm();
  if (form && form != control && form->KeyPreview && form->OnKeyUp) {
    if (!CallGuarded([&] { form->OnKeyUp(form, key, shift); }) || key == 0 || !IsLiveControl(control)) return true;
  }
  if (control->OnKeyUp) {
    if (!CallGuarded([&] { control->OnKeyUp(control, key, shift); }) || key == 0) return true;
  }
  return false;
}

// Press, (click,) release as the window code knows them: a press and release of the left button
// on a control that clicks by mouse raise OnClick before OnMouseUp; a double click raises
// OnDblClick and then OnMouseDown with ssDouble, and its release no click.
void LayerAccess::DispatchMouse(TControl* control, QWidget* receiver, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  NoteEventModifiers(mouse->modifiers());
  QPoint p = mouse->position().toPoint();
  if (receiver != control->Handle()) p = receiver->mapTo(control->Handle(), p);
  const TMouseButton button = ButtonOf(mouse->button());
  TShiftState shift = ShiftStateOf(mouse->modifiers(), mouse->buttons());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (button == mbLeft) control->leftPressed_ = true;
      if (control->OnMouseDown) CallGuarded([&] { control->OnMouseDown(control, button, shift, p.x(), p.y()); });
      return;
    case QEvent::MouseButtonDblClick:
      control->leftPressed_ = false;
      if (control->OnDblClick && !CallGuarded([&] { control->OnDblClick(control); })) return;
      if (!IsLiveControl(control)) return;
      shift |= ssDouble;
      if (control->OnMouseDown) CallGuarded([&] { control->OnMouseDown(control, button, shift, p.x(), p.y()); });
      return;
    case QEvent::MouseButtonRelease:
      if (button == mbLeft && control->leftPressed_) {
        control->leftPressed_ = false;
        if (control->ClicksOnMouseUp() && control->Handle()->rect().contains(p)) {
          if (!CallGuarded([&] { control->Click(); }) || !IsLiveControl(control)) return;
        }
      }
      if (control->OnMouseUp) CallGuarded([&] { control->OnMouseUp(control, button, shift, p.x(), p.y()); });
      return;
    case QEvent::MouseMove:
      if (control->OnMouseMove) CallGuarded([&] { control->OnMouseMove(control, shift, p.x(), p.y()); });
      return;
    default:
      return;
  }
}

// Focus that arrives where the form already has it (back from a popup menu or another window)
// changes nothing; any other focus move raises OnExit and OnEnter once Qt has finished it.
void LayerAccess::DispatchFocusIn(TWinControl* control) {
  TForm* form = control->ParentForm();
  if (!form || control == form->focusedControl_) return;
  form->ScheduleFocusSync();
}

void LayerAccess::DispatchEnter(TControl* control) {
  if (control->OnMouseEnter && !CallGuarded([&] { control->OnMouseEnter(control); })) return;
  if (Application && IsLiveControl(control)) {
    const UnicodeString hint = GetLongHint(HintOf(control));
    CallGuarded([&] { Application->SetHint(hint); });
  }
}

void LayerAccess::DispatchLeave(TControl* control) {
  if (control->OnMouseLeave && !CallGuarded([&] { control->OnMouseLeave(control); })) return;
  if (Application && IsLiveControl(control)) {
    const UnicodeString hint = GetLongHint(HintOf(control->Parent()));
    CallGuarded([&] { Application->SetHint(hint); });
  }
}

bool LayerAccess::DispatchToolTip(TControl* control, QWidget* receiver, QEvent* event) {
  auto* help = static_cast<QHelpEvent*>(event);
  const QPoint p = receiver == control->Handle() ? help->pos() : receiver->mapTo(control->Handle(), help->pos());
  UnicodeString tip;
  TRect area;
  if (control->ShowHint() && (!Application || Application->ShowHint)) {
    CallGuarded([&] { tip = control->ToolTipAt({p.x(), p.y()}, area); });
  }
  if (tip.IsEmpty()) CallGuarded([&] { tip = control->CutTextAt({p.x(), p.y()}, area); });
  if (!tip.IsEmpty()) {
    const QRect rect(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
    QToolTip::showText(help->globalPos(), Q(tip), control->Handle(), rect);
  } else {
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

void LayerAccess::DispatchResize(TControl* control) {
  CallGuarded([control] { control->SyncSize(); });
}

// A window framed while another one is modal is neither moved nor activated (the desktop may
// frame it around where its client stands): its first paint with the frame known is the first
// sign of the frame, and its place is set again once that paint is done.
void LayerAccess::DispatchFramedPaint(TForm* form) {
  const QWidget* w = form->Handle();
  if (!form->boundsBeforeFrame_ || w->frameGeometry() == w->geometry()) return;
  const std::weak_ptr<int> alive = form->lifeToken_;
  PostToEventLoop([form, alive] {
    if (!alive.expired()) CallGuarded([form] { form->FrameArrived(); });
  });
}

bool LayerAccess::DispatchWindowEvent(TForm* form, QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      event->ignore();
      CallGuarded([form] { form->Close(); });
      return true;
    case QEvent::WindowActivate:
      // The desktop frames a window before it activates it; the frame may not be known yet at
      // the window's first moves.
      CallGuarded([form] { form->FrameArrived(); });
      form->Activated(true);
      return false;
    case QEvent::WindowDeactivate:
      form->Activated(false);
      return false;
    case QEvent::Move:
      CallGuarded([form] { form->FrameArrived(); });
      if (form->OnMove) CallGuarded([form] { form->OnMove(form); });
      return false;
    default:
      return false;
  }
}

// --- TApplication ---

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
  if (Application || QCoreApplication::instance()) throw Exception("The application object exists already");
  // The HTML view's engine shares the application's graphics contexts; this must precede it.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  app_ = std::make_unique<LayerApplication>(argc, argv);
  Application = this;
  MainThread::Init();
  InstallFontSubstitutes();
  ApplyScreenFonts();
  UseIconThemeWhenUnset();
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, app_.get(),
                   [this] { DoIdle(); });
  QObject::connect(app_.get(), &QGuiApplication::applicationStateChanged, app_.get(),
                   [this](Qt::ApplicationState state) {
                     const TNotifyEvent& handler = state == Qt::ApplicationActive ? OnActivate : OnDeactivate;
                     if (handler) CallGuarded([&] { handler(this); });
                   });
  // The desktop session ends: the program may still ask its questions before it goes.
  QObject::connect(app_.get(), &QGuiApplication::commitDataRequest, app_.get(), [this](QSessionManager&) {
    if (OnEndSession) CallGuarded([&] { OnEndSession(this); });
  });
  boxes_ = MakeMessageBoxService();
  InstallDialogService(boxes_.get());
  InstallProgressWindows();
  // Synchronous calls queued before the event loop existed.
  PostToEventLoop([] { MainThread::ProcessPendingCalls(); });
}

TApplication::~TApplication() {
  InstallProgressWindows(false);
  DestroyComponents();
  while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
  // Only now: a dialog that stood in for the boxes gives them back while it is freed.
  if (&TheDialogService() == boxes_.get()) InstallDialogService(nullptr);
  Screen->SetCursor(crDefault);
  Application = nullptr;
  app_.reset();
}

void TApplication::SetTitle(const UnicodeString& title) {
  title_ = title;
  if (mainForm_) mainForm_->SetCaption(mainForm_->Caption());
}

void TApplication::SetMainForm(TForm* form) {
  mainForm_ = form;
  form->SetCaption(form->Caption());  // it now carries the program's name
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  if (!terminated_) QApplication::exec();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::exit(0);
}

bool TApplication::Active() const { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

void TApplication::SetHint(const UnicodeString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) OnHint(this);
}

void TApplication::HandleException() {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& error) {
    if (!OnException) {
      ShowException(error);
      return;
    }
    try {
      OnException(this, error);
    } catch (const std::exception& again) {
      ShowException(again);
    }
  } catch (...) {
    ShowException(Exception("An unknown error occurred"));
  }
}

void TApplication::ShowException(const std::exception& error) {
  DialogRequest request;
  request.Caption = title_.IsEmpty() ? UnicodeString("Fout") : title_;
  const auto* own = dynamic_cast<const Exception*>(&error);
  request.Text = own ? own->Message : UnicodeString::FromUtf8(error.what());
  request.BoxKind = DialogRequest::Error;
  TheDialogService().Show(request);
}

void TApplication::DoIdle() {
  if (inIdle_ || !OnIdle) return;
  inIdle_ = true;
  bool done = true;
  const TIdleEvent handler = OnIdle;  // the handler may replace itself
  CallGuarded([&] { handler(this, done); });
  inIdle_ = false;
  if (!done) QAbstractEventDispatcher::instance()->wakeUp();
}

void TApplication::FormDestroyed(TForm* form) {
  if (mainForm_ == form) mainForm_ = nullptr;
}
