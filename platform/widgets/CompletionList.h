#pragma once
// Completion as a list of matches below a text field. The field shows and keeps what the person
// types: a match goes into it only when chosen, with the arrow keys and Enter or a click. Typing
// on, Tab, Escape or a click elsewhere leave the typed text as it is.
#include <vector>

#include "platform/runtime/UnicodeString.h"

class QAbstractItemView;
class TWinControl;

namespace CompletionList {

// Shows `matches` below `field` (an edit, or a combo box with a text field) without changing its
// text; hides the list for no matches, or for a single match equal to the text.
void Propose(TWinControl& field, const std::vector<UnicodeString>& matches);

// The list of `field` while it is shown; null otherwise.
QAbstractItemView* Shown(TWinControl& field);

}  // namespace CompletionList
