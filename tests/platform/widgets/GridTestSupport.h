#pragma once
// Shared by the grid tests: an image list of plain coloured squares, pixels of a grabbed control,
// and the mouse moves, drags and wheel turns a grid's viewport receives.
#include <QColor>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <vector>

#include "platform/runtime/Geometry.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/Simulate.h"

namespace gridtest {

// An image list of 13 × 13 squares, one per colour.
inline TImageList* SquareImageList(TComponent* owner, const std::vector<QColor>& colors) {
  auto* list = new TImageList(owner);
  list->SetSize(13, 13);
  for (const QColor& color : colors) {
    QImage image(13, 13, QImage::Format_ARGB32);
    image.fill(color);
    TPicture picture;
    PictureAccess::SetImage(picture, image);
    list->Add(picture);
  }
  return list;
}

inline QImage Grab(TControl* control) { return control->Handle()->grab().toImage(); }

inline int CountColor(const QImage& image, const QRect& area, const QColor& color) {
  int count = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
  }
  return count;
}

inline QRect ToQRect(const TRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)); }

// The widget under a point of the control (a scroll area's viewport), and the point in it.
inline QWidget* Target(TControl* control, QPoint& p) {
  QWidget* widget = control->Handle();
  QWidget* child = widget->childAt(p);
  if (!child) return widget;
  p = child->mapFrom(widget, p);
  return child;
}

inline void Mouse(TControl* control, QEvent::Type type, TPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QPoint p(at.x, at.y);
  QWidget* target = Target(control, p);
  QMouseEvent event(type, QPointF(p), QPointF(target->mapToGlobal(p)), button, buttons, modifiers);
  QCoreApplication::sendEvent(target, &event);
}

inline void MoveTo(TControl* control, TPoint at) { Mouse(control, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }

// Press at `from`, move to `to` in a few steps, release there: all on the widget under `from`.
inline void DragInside(TControl* control, TPoint from, TPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QPoint start(from.x, from.y);
  QWidget* target = Target(control, start);
  const QPoint offset = start - QPoint(from.x, from.y);
  const auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(p), QPointF(target->mapToGlobal(p)), button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  for (int step = 1; step <= 4; ++step) {
    const QPoint p = QPoint(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4) + offset;
    send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
  }
  send(QEvent::MouseButtonRelease, QPoint(to.x, to.y) + offset, Qt::LeftButton, Qt::NoButton);
  Simulate::ProcessEvents();
}

// One wheel notch (up for a positive count) at a point of the control.
inline void Wheel(TControl* control, TPoint at, int notches) {
  QPoint p(at.x, at.y);
  QWidget* target = Target(control, p);
  QWheelEvent event(QPointF(p), QPointF(target->mapToGlobal(p)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target, &event);
}

// A pointer resting at a point of the control asks for its tool tip.
inline void RestFor(TControl* control, TPoint at) {
  QPoint p(at.x, at.y);
  QWidget* target = Target(control, p);
  QHelpEvent event(QEvent::ToolTip, p, target->mapToGlobal(p));
  QCoreApplication::sendEvent(target, &event);
}

}  // namespace gridtest
