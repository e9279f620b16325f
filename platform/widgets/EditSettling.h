#pragma once
// Before input can act outside the control being edited in a form (a click elsewhere in it, a
// command key, closing it), the form's settler commits that edit, or refuses it after saying why.
// A refused edit drops the input and keeps the focus in its field.
#include <functional>

class TForm;
class TWinControl;

using EditSettler = std::function<bool(TWinControl* field)>;

void SetEditSettler(TForm& form, EditSettler settler);
