#pragma once
// The first place of a window opened from the main window: clear of the control that must stay in
// view there, the person's header.
#include "platform/widgets/AlignLayout.h"
#include "settings/nsProgrammaSettings.h"

class TControl;
class TForm;

// When `form` covers `kept`, it moves to the first place inside the work area that leaves `kept`
// whole: beside `kept`'s window, else beside `kept`, else below it (made lower when the area ends
// before it). A place whose top-left corner another shown window holds is passed by a title bar's
// height, so that windows opened one after another stand apart.
void PlaceClearOf(TForm& form, const TControl& kept);

// The control that windows opened from the main window leave in view; the main window names it
// and names none when it goes.
void SetKeptInView(const TControl* control);

// For a window whose place comes from its layout section: while that section still holds the
// place it starts with (the person never placed the window), the window moves off the control
// kept in view. A place the person chose is kept as it is.
void PlaceClearAtFirst(TForm& form, const nsProgrammaSettings::WindowGeometry& stored);
