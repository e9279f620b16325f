// The tab "Diversen" of the person window: to-do marks, presentation in lists, exclusion from
// checks and the privacy marks; its controls and their layout in code.
#pragma once
#include <vector>

#include "platform/widgets/AlignLayout.h"

class TComponent;
class TControl;
class TWinControl;

namespace MiscTab {

enum class Kind { Bevel, Label, Check, Edit, Memo, Button };

struct Control {
  const char* name;
  Kind kind;
  const char16_t* caption;
  int list;  // the value list that completes an edit (7: categories)
};

// In tab order of the marks.
const std::vector<Control>& Controls();
// Makes the controls, owned by `owner`, on `panel`; what it made.
std::vector<TControl*> Build(TComponent* owner, TWinControl* panel);

struct Placement {
  const char* name;
  TBounds bounds;
};
// Where the controls go at font scale `s` on a panel of `width` × `height`.
std::vector<Placement> Layout(double s, int width, int height);

// The tab's image from the marks, when the to-do image setting is on: 21 excluded from
// publication, 22 permission to publish, 5 any to-do mark, -1 none.
int TabImage(bool showTodo, bool excluded, bool permission, bool anyTodo);

}  // namespace MiscTab
