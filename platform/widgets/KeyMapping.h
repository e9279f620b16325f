#pragma once
// Inside the window layer only: Qt's key codes and modifiers against virtual keys and shift states.
#include <QString>
#include <Qt>
#include <cstdint>

#include "platform/widgets/Keyboard.h"

// The virtual key of a Qt key (0 when there is none); `keypad` for keys of the number pad.
uint16_t VirtualKeyOf(int qtKey, bool keypad);
// The Qt key that produces a virtual key (Qt::Key_unknown when none does).
int QtKeyOf(uint16_t virtualKey);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
Qt::KeyboardModifiers QtModifiersOf(TShiftState shift);
// Remembers the modifiers of an event, for KeyState where the desktop cannot be asked.
void NoteEventModifiers(Qt::KeyboardModifiers modifiers);
// The short-cut as the desktop writes it ("Ctrl+Shift+V"); empty for none.
QString ShortCutText(TShortCut shortCut);
