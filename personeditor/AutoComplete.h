#pragma once
// Completing what the user types from the tree's value lists: the rest of the nearest stored text
// is proposed, selected after the caret; typing on replaces it, Enter or Tab takes it, and leaving
// the field without taking it keeps what was typed.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Keyboard.h"

class Stamboom;
class TComboBox;
class TEdit;
class TWinControl;
template <class T>
class TxtFile;

namespace AutoComplete {

// The value list a field's Tag names: 1 surnames, 2 prefixes, 3 first names, 4 places, 5 divorce
// reasons, 6 causes of death, 7 categories, 8 sources, 10 personal codes; null for any other.
TxtFile<char16_t>* ValueList(Stamboom& tree, int tag);

// The completed text for `typed` with its selection, and `nearest` the list's nearest stored text;
// false when nothing is completed (the selection does not reach the end, or `nearest` does not
// begin with what was typed, case aside). A case-sensitive list keeps the typed letters.
bool Complete(const UnicodeString& typed, int selStart, int selLength, const UnicodeString& nearest,
              bool caseSensitive, UnicodeString& completed);

// Completes an edit or a combo box from the list; other controls are left alone.
void CompleteControl(const TxtFile<char16_t>& list, TWinControl& control);

// Whether a key release asks for completion: not Backspace, Delete, Clear or End, nor the caret
// and selection keys (Shift with Left, Right, Home or End; Ctrl with Left or Right).
bool KeyCompletes(uint16_t key, TShiftState shift);

}  // namespace AutoComplete
