#pragma once
// Inside the window layer only: the conversions between the layer's values and Qt's, and the
// guard around event handlers that Qt calls. Never included outside platform/widgets.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>
#include <functional>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"

class QWidget;

inline QString Q(const UnicodeString& text) { return text.qt(); }
inline UnicodeString U(const QString& text) { return UnicodeString(text); }

// A colour for Qt; system colours come from the application's palette.
QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
// The logical pixels per inch of the primary screen; 96 without a screen.
int ScreenPixelsPerInch();

struct PictureAccess {
  static const QImage& Image(const TPicture& picture);
  static void SetImage(TPicture& picture, const QImage& image);
  // A button's icon of the picture; none for an empty one.
  static QIcon Icon(const TPicture& picture);
};

// Runs a handler that Qt's event delivery calls: an exception it throws is shown by the
// application (or, for a silent abort, dropped) instead of unwinding through Qt. False when the
// handler threw.
bool CallGuarded(const std::function<void()>& handler);

// Runs `call` on the user-interface thread once the events queued now have been handled.
void PostToEventLoop(std::function<void()> call);
