/*
 * Carries out the canvas's drawing calls on the QPainter it holds, and draws nothing while it
 * holds none. Each call first sets the painter from the canvas's own font, pen or brush.
 */
#include "platform/widgets/Canvas.h"

#include <QPainter>

#include "platform/widgets/QtBridge.h"

namespace {

// One step back from `to` towards `from` along an axis-parallel line: the end point is not drawn.
int StepBack(int from, int to) { return to > from ? to - 1 : to < from ? to + 1 : to; }

}  // namespace

void TCanvas::TextOut(int x, int y, const UnicodeString& text) {
  if (!painter_) return;
  const QFont font = ToQFont(font_);
  painter_->setFont(font);
  painter_->setPen(ToQColor(font_.Color()));
  // Qt places text by its baseline, so the ascent is added to make y the top.
  painter_->drawText(QPoint(x, y + QFontMetrics(font).ascent()), Q(text));
}

void TCanvas::LineTo(int x, int y) {
  const TPoint from = penPos_;
  // Moves even when nothing can be drawn.
  penPos_ = {x, y};
  if (!painter_) return;
  QPen pen(ToQColor(pen_.Color));
  pen.setWidth(pen_.Width);
  painter_->setPen(pen);
  QPoint end(x, y);
  // From (0, 0) to (5, 0) the end becomes (4, 0).
  if (from.y == y) end.setX(StepBack(from.x, x));
  if (from.x == x) end.setY(StepBack(from.y, y));
  // A line of one step, as from (3, 0) to (4, 0), falls back onto its start and is a single point.
  if (end == QPoint(from.x, from.y) && (x != from.x || y != from.y)) {
    painter_->drawPoint(end);
    return;
  }
  if (x == from.x && y == from.y) return;
  painter_->drawLine(QPoint(from.x, from.y), end);
}

void TCanvas::FillRect(const TRect& rect) {
  if (!painter_) return;
  painter_->fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right, rect.Bottom)), ToQColor(brush_.Color));
}

void TCanvas::FrameRect(const TRect& rect) {
  if (!painter_) return;
  painter_->setPen(ToQColor(brush_.Color));
  painter_->setBrush(Qt::NoBrush);
  // A one-pixel pen draws the outline one pixel past the rectangle's size, hence one less each
  // way.
  painter_->drawRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right, rect.Bottom)).adjusted(0, 0, -1, -1));
}
