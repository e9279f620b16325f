#pragma once
// Small pictures drawn in code, for the image lists whose pictures the program draws itself rather
// than ships.
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"

// A rounded square of `background` with a darker edge, and `text` (one or two letters) centred on
// it in bold `foreground`, as large as fits.
TPicture LetterGlyph(int width, int height, TColor background, TColor foreground, const UnicodeString& text);

// A push pin seen from the side: a round head over a short needle, in `color`.
TPicture PinGlyph(int width, int height, TColor color);
