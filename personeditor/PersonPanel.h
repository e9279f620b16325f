#pragma once
// The person panel at the top of the person window: its field controls, named by their field tags,
// their layout in code, and the rows of dates that show or hide by the person's data.
#include <cstdint>
#include <vector>

#include "platform/widgets/AlignLayout.h"
#include "platform/runtime/UnicodeString.h"

class TComponent;
class TControl;
class TWinControl;

namespace PersonPanel {

enum class Kind { Label, Edit };

// One control of the panel: its name (a field tag for the fields), kind, hint, the most characters
// it takes (0: no limit) and the value list that completes it (0: none).
struct Control {
  const char* name;
  Kind kind;
  const char16_t* caption;  // labels
  const char16_t* hint;
  int maxLength;
  int list;
};

// Every control of the panel, in tab order.
const std::vector<Control>& Controls();

// Makes the controls, owned by `owner`, on `panel`; what it made, the image of the sex last.
std::vector<TControl*> Build(TComponent* owner, TWinControl* panel);

struct Placement {
  const char* name;
  TBounds bounds;
};

// Where every control goes at the font scale `scale` in a panel `panelWidth` wide; `ageLength` is
// the length of the age text (a long one gets a wider field).
std::vector<Placement> Layout(double scale, int panelWidth, int ageLength);

// The date rows' tops after the person's data decided which rows show: the birth row 6 pixels
// below the first names, baptism and burial 3 below the row before, the death row 6 below the last
// shown row. `rowHeight` is the date field's height. The panel's height follows.
struct Rows {
  bool baptism = true;
  bool burial = true;
  int birthTop = 0, baptismTop = 0, deathTop = 0, burialTop = 0;
  int panelHeight = 0;
};
Rows ArrangeRows(int firstNamesBottom, int rowHeight, bool baptism, bool burial);

// Whether the baptism (or burial) row shows: always with the setting, else only for a person
// without a birth (death) date that has a baptism (burial) date or place.
bool ShowsSecondRow(bool setting, bool hasPerson, bool firstDate, bool secondDate, bool secondPlace);

// The wording of the burial row by disposal kind (0 cremation, 1 burial, 2 science, 3 missing,
// 4 unknown); false for another kind, which changes nothing.
struct BurialWording {
  const char16_t* labelHint;
  const char16_t* dateHint;
  const char16_t* labelCaption;
  const char16_t* placeHint;
  const char16_t* tabCaption;
};
bool BurialWordingFor(int kind, BurialWording& wording);

}  // namespace PersonPanel
