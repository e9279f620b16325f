#pragma once
// What the desktop gives every program: the icon theme, Qt's own texts in the interface language,
// and selection colours that stay readable.
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"

// When the desktop names no icon theme, the first installed of the themes the program is shipped
// with ("breeze", "Adwaita") is used. Answers the theme in use (empty: none).
UnicodeString UseIconThemeWhenUnset();

// The picture of the theme's icon `iconName` (a freedesktop name) at `size` pixels; also looks for
// the "-symbolic" variant that some themes keep alone. Empty when the theme has neither.
TPicture ThemedPicture(const UnicodeString& iconName, int size);

// `base` with `emblem` drawn over its lower right part: a variant of an image that marks a state.
TPicture WithEmblem(const TPicture& base, const TPicture& emblem);

class QFileDialog;

// Loads Qt's own translation ("qtbase_<language>") from Qt's translations folder, so that the
// standard dialogs speak the interface language; `language` is an ISO code ("nl"). The few texts
// that file lacks come from the program, dates, sizes and file types follow the language, and the
// menus' short-cut names are written again in it. False when the file is missing: the dialogs
// then speak Qt's own English.
bool LoadQtTranslation(const UnicodeString& language);

// Makes the file dialog's columns speak the interface language: its file model writes dates and
// sizes in the desktop's own locale, whatever the program speaks.
void UseInterfaceLanguage(QFileDialog& dialog);
