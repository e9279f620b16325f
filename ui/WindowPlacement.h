#pragma once
// The first place of a window opened from the main window: clear of the control that must stay in
// view there, the person's header.
#include <vector>

#include "platform/widgets/AlignLayout.h"

class TControl;
class TForm;

// When `form` covers `kept`, it moves to the first place inside the work area that leaves `kept`
// whole: beside `kept`'s window, else beside `kept`, else below it (made lower when the area ends
// before it). A place whose top-left corner a frame in `taken` holds is passed by a title bar's
// height, so that windows opened one after another stand apart.
void PlaceClearOf(TForm& form, const TControl& kept, const std::vector<TBounds>& taken = {});
