#pragma once
// Inside the window layer only: the map from widgets to their controls, the cursor table, and the
// one class that the event dispatch uses to reach the controls' private state.
#include <QCursor>

#include "platform/widgets/Controls.h"

class QEvent;
class QObject;
class QWidget;
class TForm;

void RegisterControl(QWidget* widget, TControl* control);
void UnregisterControl(QWidget* widget);
// The control of exactly this widget, or null.
TControl* ControlOfWidget(const QObject* widget);
// The control that `object` belongs to: its own, or that of the nearest parent widget inside the
// same window (a combo box's inner edit belongs to the combo box; its popup list, a window of its
// own, to nothing).
TControl* ControlFor(QObject* object);
// The windowed control that `object` (a focus widget) belongs to, or null.
TWinControl* WindowedControlFor(QObject* object);
// Whether `control` still exists.
bool IsLiveControl(const TControl* control);

// The nearest hint up the parent chain: a control without a hint of its own shows its parent's.
UnicodeString HintOf(const TControl* control);

// The shape or custom cursor for a cursor number.
QCursor CursorOf(TCursor cursor);
// Gives Qt the screen's hint, menu and message fonts.
void ApplyScreenFonts();

// The event dispatch (Application.cpp) and the controls' private state.
struct LayerAccess {
  // Before Qt delivers `event` to `receiver`: true when the layer consumed it.
  static bool BeforeEvent(QObject* receiver, QEvent* event);
  // After Qt delivered it.
  static void AfterEvent(QObject* receiver, QEvent* event);

  static bool DispatchKeyPress(TWinControl* control, QWidget* receiver, QEvent* event);
  static bool DispatchKeyRelease(TWinControl* control, QEvent* event);
  static void DispatchMouse(TControl* control, QWidget* receiver, QEvent* event);
  static void DispatchFocusIn(TWinControl* control);
  static void DispatchEnter(TControl* control);
  static void DispatchLeave(TControl* control);
  static bool DispatchToolTip(TControl* control, QWidget* receiver, QEvent* event);
  static void DispatchResize(TControl* control);
  static bool DispatchWindowEvent(TForm* form, QEvent* event);
  // A window painted with its frame known while its earlier bounds wait for the frame.
  static void DispatchFramedPaint(TForm* form);
  // Settles the edit in progress in `form` before input that `receiver` gets; false drops the input.
  static bool SettleEdit(TForm* form, QObject* receiver);
};
