/*
 * Draws letter badges and push pins at run time and hands them out as TPicture values. Both
 * drawing functions work alike: they start from a transparent image, paint on it with
 * antialiasing, end the painter and wrap the result through PictureAccess. Positions are derived
 * from the image's real size, which can be larger than the size asked for.
 */
#include "platform/widgets/Glyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/widgets/QtBridge.h"

namespace {

// A side below 1 becomes 1, since a QImage with an empty side is null and cannot be painted on.
// The fill is needed because a new QImage holds uninitialised pixels.
QImage TransparentImage(int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

TPicture ToPicture(const QImage& image) {
  TPicture picture;
  PictureAccess::SetImage(picture, image);
  return picture;
}

// The largest bold font in which `text` fits inside `box`.
QFont FittingFont(const QString& text, const QRectF& box) {
  QFont font;
  font.setBold(true);
  // Tries sizes downwards from the box height and stops at the first that fits; if none does, the
  // font stays at 5 pixels. The line may be 2 pixels taller than the box: a 12 pixel box accepts a
  // height of 14.
  for (int pixels = static_cast<int>(box.height()); pixels > 4; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height() + 2) break;
  }
  return font;
}

}  // namespace

TPicture LetterGlyph(int width, int height, TColor background, TColor foreground, const UnicodeString& text) {
  QImage image = TransparentImage(width, height);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fill = ToQColor(background);
  // The half-pixel inset lets the 1 pixel edge cover whole pixels: at width 16 the square runs
  // from 0.5 to 15.5 and its edge from 0 to 16.
  const QRectF square(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
  painter.setPen(QPen(fill.darker(160), 1.0));
  painter.setBrush(fill);
  const qreal radius = std::min(square.width(), square.height()) / 5.0;
  painter.drawRoundedRect(square, radius, radius);
  const QRectF inner = square.adjusted(1.5, 1.5, -1.5, -1.5);
  painter.setFont(FittingFont(Q(text), inner));
  painter.setPen(ToQColor(foreground));
  painter.drawText(inner, Qt::AlignCenter, Q(text));
  painter.end();
  return ToPicture(image);
}

TPicture PinGlyph(int width, int height, TColor color) {
  QImage image = TransparentImage(width, height);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink = ToQColor(color);
  const qreal w = image.width();
  const qreal h = image.height();
  painter.setPen(QPen(ink.darker(160), std::max(1.0, w / 12.0), Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(w / 2.0, h * 0.55), QPointF(w / 2.0, h - 1.0));  // the needle
  painter.drawLine(QPointF(w * 0.25, h * 0.55), QPointF(w * 0.75, h * 0.55));  // the collar
  painter.setPen(QPen(ink.darker(160), 1.0));
  painter.setBrush(ink);
  // The head is painted last, so it covers the collar where they touch. In a 16 by 16 image it is
  // 7.2 across, from 0.8 down to 8, with the collar's centre line at 8.8.
  const qreal head = std::min(w, h) * 0.45;
  painter.drawEllipse(QRectF((w - head) / 2.0, h * 0.05, head, head));
  painter.end();
  return ToPicture(image);
}
