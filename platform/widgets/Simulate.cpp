/*
 * Builds Qt events for keys, clicks, drags and hovering and sends them straight to the widget that
 * should receive them. Key and click calls first look up that widget inside the control, then
 * deliver the events in the desktop's order and finish with ProcessEvents, so that queued
 * consequences have happened when the call returns. A handler may destroy the control or widget
 * halfway, which is why later events of a sequence are sent only while the receiver still exists.
 */
#include "platform/widgets/Simulate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/widgets/Forms.h"
#include "platform/widgets/KeyMapping.h"
#include "platform/widgets/LayerInternals.h"
#include "platform/widgets/QtBridge.h"

namespace {

// The widget that the desktop would give a key pressed in `control`.
QWidget* KeyTarget(TWinControl* control) {
  // The real focus widget counts first, when it belongs to this control. Otherwise the widget that
  // would have the focus inside the control is taken, then its focus proxy, and last the control's
  // own widget, so a key can be sent to a control in a window that is not active.
  QWidget* focus = QApplication::focusWidget();
  if (focus && WindowedControlFor(focus) == control) return focus;
  QWidget* inner = control->Handle()->focusWidget();
  if (inner && control->Handle()->isAncestorOf(inner)) return inner;
  if (QWidget* proxy = control->Handle()->focusProxy()) return proxy;
  return control->Handle();
}

QString KeyText(uint16_t vk, TShiftState shift, char16_t character) {
  if (character != 0) return QString(QChar(character));
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) {
    // Ctrl with a letter types a control character: Ctrl+C gives 'C' - 'A' + 1 = 3. Other keys
    // with Ctrl or Alt type nothing.
    if (vk >= 'A' && vk <= 'Z' && shift.Contains(ssCtrl)) return QString(QChar(vk - 'A' + 1));
    return {};
  }
  // Virtual keys of letters are the capitals, so without Shift the letter is moved to lower case:
  // 'C' becomes 'c'.
  if (vk >= 'A' && vk <= 'Z') return QString(QChar(shift.Contains(ssShift) ? vk : vk - 'A' + 'a'));
  if (vk >= '0' && vk <= '9') return QString(QChar(vk));
  switch (vk) {
    case VK_SPACE:
      return QStringLiteral(" ");
    case VK_RETURN:
      return QStringLiteral("\r");
    case VK_ESCAPE:
      return QString(QChar(27));
    case VK_TAB:
      return QStringLiteral("\t");
    case VK_BACK:
      return QString(QChar(8));
    default:
      return {};
  }
}

// The deepest widget of the control at a point, and the point in its coordinates.
QWidget* MouseTarget(TControl* control, QPoint& at) {
  QWidget* widget = control->Handle();
  // childAt gives null when no child lies at the point; the control's own widget is then the
  // target and `at` stays as it was.
  QWidget* child = widget->childAt(at);
  if (!child) return widget;
  at = child->mapFrom(widget, at);
  return child;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, modifiers);
  QCoreApplication::sendEvent(target, &event);
}

// A press gives the focus the way the desktop does: to the first widget from the target up that
// takes it by click.
void GiveClickFocus(QWidget* target) {
  for (QWidget* w = target; w; w = w->parentWidget()) {
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
      w->setFocus(Qt::MouseFocusReason);
      return;
    }
    // The search ends at the window, so a click never moves the focus into a window behind it.
    if (w->isWindow()) return;
  }
}

Qt::MouseButton QtButton(TMouseButton button) {
  if (button == mbRight) return Qt::RightButton;
  if (button == mbMiddle) return Qt::MiddleButton;
  return Qt::LeftButton;
}

TPoint Middle(const TControl* control) { return {control->Width() / 2, control->Height() / 2}; }

}  // namespace

namespace Simulate {

void Key(TWinControl* control, uint16_t virtualKey, TShiftState shift, char16_t character) {
  QWidget* target = KeyTarget(control);
  int qtKey = QtKeyOf(virtualKey);
  // Qt has a key code of its own for Shift+Tab; with the plain Tab code the focus would not go
  // backwards.
  if (virtualKey == VK_TAB && shift.Contains(ssShift)) qtKey = Qt::Key_Backtab;
  const Qt::KeyboardModifiers modifiers = QtModifiersOf(shift);
  const QString text = KeyText(virtualKey, shift, character);
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
  // The press may have destroyed the control or moved the focus, so the control is checked and the
  // target looked up again before the release.
  if (IsLiveControl(control)) QCoreApplication::sendEvent(KeyTarget(control), &release);
  ProcessEvents();
}

void Type(TWinControl* control, const UnicodeString& text) {
  for (int i = 1; i <= text.Length(); ++i) {
    const char16_t c = text[i];
    // Letters and digits get their virtual key, so 'q' is sent as key 'Q' with the character 'q'.
    // Other characters go with key 0 and only their text.
    uint16_t vk = 0;
    if (c >= u'a' && c <= u'z') vk = static_cast<uint16_t>(c - u'a' + 'A');
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) vk = c;
    if (c == u' ') vk = VK_SPACE;
    const TShiftState shift = c >= u'A' && c <= u'Z' ? TShiftState(ssShift) : TShiftState();
    Key(control, vk, shift, c);
  }
}

void ClickAt(TControl* control, TPoint at, TMouseButton button, TShiftState shift) {
  QPoint p(at.x, at.y);
  // MouseTarget also rewrites `p` into the coordinates of the widget found.
  QWidget* target = MouseTarget(control, p);
  const Qt::MouseButton b = QtButton(button);
  const Qt::KeyboardModifiers modifiers = QtModifiersOf(shift);
  // Becomes null when a handler destroys the target; the menu request and the release are then
  // left out.
  const QPointer<QWidget> alive(target);
  GiveClickFocus(target);
  SendMouse(target, QEvent::MouseButtonPress, p, b, b, modifiers);
  // The desktop asks for the context menu right after the right button's press.
  if (alive && b == Qt::RightButton) {
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, target->mapToGlobal(p), modifiers);
    QCoreApplication::sendEvent(target, &menu);
  }
  // Qt's set of held buttons describes the state after the event, so a release names its button
  // but holds none.
  if (alive) SendMouse(target, QEvent::MouseButtonRelease, p, b, Qt::NoButton, modifiers);
  ProcessEvents();
}

void Click(TControl* control, TMouseButton button, TShiftState shift) {
  ClickAt(control, Middle(control), button, shift);
}

void DoubleClickAt(TControl* control, TPoint at) {
  QPoint p(at.x, at.y);
  QWidget* target = MouseTarget(control, p);
  const QPointer<QWidget> alive(target);
  // Qt reports a double click as press, release, double click, release; the second press is
  // replaced by the double click event. Each part is sent only while the target exists.
  const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    if (alive) SendMouse(target, type, p, Qt::LeftButton, buttons, Qt::NoModifier);
  };
  GiveClickFocus(target);
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  ProcessEvents();
}

void Drag(TControl* control, TPoint from, TPoint to) {
  // The events go to the control's own widget, not to a child at the point, and there is one move,
  // straight to the end point. The focus is not touched.
  QWidget* widget = control->Handle();
  const QPoint start(from.x, from.y);
  const QPoint end(to.x, to.y);
  SendMouse(widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // A move has no button that caused it; the held left button marks it as a drag.
  SendMouse(widget, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  SendMouse(widget, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  ProcessEvents();
}

void MouseEnter(TControl* control) {
  QWidget* widget = control->Handle();
  const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
  QEnterEvent event(local, local, QPointF(widget->mapToGlobal(local.toPoint())));
  QCoreApplication::sendEvent(widget, &event);
  ProcessEvents();
}

void MouseLeave(TControl* control) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(control->Handle(), &event);
  ProcessEvents();
}

void HoverForToolTip(TControl* control) {
  QWidget* widget = control->Handle();
  const QPoint local(widget->width() / 2, widget->height() / 2);
  QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
  // The event queue is not run here, so what the request posts waits for the next ProcessEvents.
  QCoreApplication::sendEvent(widget, &event);
}

void CloseBox(TForm* form) {
  // close() asks the window first, so a form that refuses stays open, as with the real close box.
  form->Handle()->close();
  ProcessEvents();
}

void MoveCursorTo(TPoint screenPosition) { QCursor::setPos(screenPosition.x, screenPosition.y); }

void ProcessEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // The second pass gives events that were queued while the first ran their turn as well.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace Simulate
