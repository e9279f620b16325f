#pragma once
// Where a free window stands: its left, top, client width and client height, kept in its section
// of the layout settings while it is hidden, and restored when it is shown again so that it stays
// usable: top and left at least 0, the client area at least 150 by 150, and the window inside the
// screen's available area.
#include "platform/widgets/AlignLayout.h"
#include "settings/nsProgrammaSettings.h"

class TForm;

// `window` moved (and, only when it is larger than `area`, made smaller) so that it lies inside
// `area`.
TBounds FitBoundsInArea(const TBounds& window, const TBounds& area);

void RestoreWindowGeometry(TForm& form, const nsProgrammaSettings::WindowGeometry& geometry);
void StoreWindowGeometry(const TForm& form, nsProgrammaSettings::WindowGeometry& geometry);
