/*
 * Passes text between the program and the desktop's clipboard through Qt, converting the strings
 * on the way; no copy is kept here, so each call works on what the clipboard holds at that moment.
 */
#include "platform/widgets/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/runtime/Exception.h"
#include "platform/widgets/QtBridge.h"

namespace {

// Throws while there is no Qt application object yet.
QClipboard* DesktopClipboard() {
  if (!qGuiApp) throw Exception("The clipboard needs the application object");
  return QGuiApplication::clipboard();
}

}  // namespace

bool TClipboard::HasFormat(int format) const {
  if (format != CF_TEXT && format != CF_UNICODETEXT) return false;
  const QMimeData* data = DesktopClipboard()->mimeData();
  return data && data->hasText();
}

UnicodeString TClipboard::AsText() const { return U(DesktopClipboard()->text()); }

void TClipboard::SetAsText(const UnicodeString& text) { DesktopClipboard()->setText(Q(text)); }

void TClipboard::Clear() { DesktopClipboard()->clear(); }

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}
