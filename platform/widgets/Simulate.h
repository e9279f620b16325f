#pragma once
// The user's keyboard and mouse, for tests of windows: each call delivers the events that the
// desktop would, through the same dispatch, and handles the events that follow from them.
#include <cstdint>

#include "platform/runtime/Geometry.h"
#include "platform/widgets/Controls.h"

class TForm;

namespace Simulate {

// Presses and releases a key in `control` (the widget inside it that has the focus, if any). The
// character typed follows from the key and Shift (letters, digits, space, Enter, Esc, Tab,
// Backspace), unless `character` gives it.
void Key(TWinControl* control, uint16_t virtualKey, TShiftState shift = {}, char16_t character = 0);
// Types each character of `text` into `control`.
void Type(TWinControl* control, const UnicodeString& text);

// A click at a point of the control (its middle by default); a right press asks for the context
// menu as the desktop does.
void Click(TControl* control, TMouseButton button = mbLeft, TShiftState shift = {});
void ClickAt(TControl* control, TPoint at, TMouseButton button = mbLeft, TShiftState shift = {});
void DoubleClickAt(TControl* control, TPoint at);
// A drag with the left button from `from` to `to` (points of the control).
void Drag(TControl* control, TPoint from, TPoint to);
// The pointer enters and leaves the control.
void MouseEnter(TControl* control);
void MouseLeave(TControl* control);
// Asks for the control's tool tip at its middle, as a resting pointer would.
void HoverForToolTip(TControl* control);

// Puts the pointer at a point of the screen, without a mouse event.
void MoveCursorTo(TPoint screenPosition);

// The close box of the window.
void CloseBox(TForm* form);

// Handles the events waiting now (focus moves, posted calls).
void ProcessEvents();

}  // namespace Simulate
