#pragma once
// Completing what the user types from the tree's value lists: the stored texts that begin with it
// are proposed in a list below the field (CompletionList), and the field keeps exactly what was
// typed unless one of them is chosen.
#include <cstdint>
#include <optional>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Keyboard.h"
#include "tree/StamboomFiles.h"

class Stamboom;
class TComboBox;
class TEdit;
class TWinControl;

namespace AutoComplete {

// The value list a field's Tag names: 1 surnames, 2 prefixes, 3 first names, 4 places, 5 divorce
// reasons, 6 causes of death, 7 categories, 8 sources, 10 personal codes; none for any other.
std::optional<orvf> ValueList(int tag);

// Proposes the texts of the tree's pool that begin with an edit's or a combo box's text, while the
// caret stands at its end; other controls, and a pool that is not open, are left alone.
void CompleteControl(const Stamboom& tree, orvf pool, TWinControl& control);

// Whether a key release asks for completion: not Backspace, Delete, Clear or End, nor the caret
// and selection keys (Shift with Left, Right, Home or End; Ctrl with Left or Right), nor the keys
// that leave a field or move in its list (Tab, Enter, Escape, the modifiers, Up, Down, Page Up and
// Page Down).
bool KeyCompletes(uint16_t key, TShiftState shift);

}  // namespace AutoComplete
