/*
 * Describes the tab's controls in a table, makes them from it and computes their bounds for a
 * given font scale and panel size. Build and Layout share no pointers: the control names link
 * them, so a control added to the table needs a placement under the same name. Names that start
 * with "_" are also the field tags by which the person's values are filled in and written.
 */
#include "personeditor/MiscTab.h"

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"

namespace MiscTab {

namespace {

// Cuts off the fraction, so positions are whole pixels: 14 at scale 1.25 is 17.5 and becomes 17.
int T(double value) { return static_cast<int>(value); }

}  // namespace

// Built at the first call and shared by later ones. A null caption means that Build sets none.
const std::vector<Control>& Controls() {
  static const std::vector<Control> controls = {
      {"Bevel4", Kind::Bevel, nullptr, 0},
      {"Bevel3", Kind::Bevel, nullptr, 0},
      {"Bevel2", Kind::Bevel, nullptr, 0},
      {"Bevel8", Kind::Bevel, nullptr, 0},
      {"LblUitzoeken", Kind::Label, u"Uitzoeken", 0},
      {"LblTOPresentatie", Kind::Label, u"Presentatie", 0},
      {"Label6", Kind::Label, u"Controleer gegevens", 0},
      {"LblPrivacy", Kind::Label, u"Privacy", 0},
      {"_INQUBIRT", Kind::Check, u"Geboorte", 0},
      {"_INQUCHIL", Kind::Check, u"Kinderen", 0},
      {"_INQURELA", Kind::Check, u"Relatie", 0},
      {"_INQUDEAT", Kind::Check, u"Overlijden", 0},
      {"_INQUVAR1", Kind::Check, nullptr, 0},
      {"_INQUVAR1CAT", Kind::Edit, nullptr, 7},
      {"_INQUVAR2", Kind::Check, nullptr, 0},
      {"_INQUVAR2CAT", Kind::Edit, nullptr, 7},
      {"_INQUVAR3", Kind::Check, nullptr, 0},
      {"_INQUVAR3CAT", Kind::Edit, nullptr, 7},
      {"_PERSBOLD", Kind::Check, u"Vet", 0},
      {"_PERSITAL", Kind::Check, u"Schuin", 0},
      {"_PERSUNDE", Kind::Check, u"Onderstreept", 0},
      {"_PERSCOLO", Kind::Check, nullptr, 0},
      {"ButKleur", Kind::Button, u"Kleur", 0},
      {"LblPresentatie", Kind::Label, u"Voorbeeld", 0},
      {"_EXCLVERI", Kind::Check, u"Uitsluiten van controle", 0},
      {"_PRIVREAS", Kind::Label, nullptr, 0},
      {"_PRIV", Kind::Check, u"Uitsluiten van publicatie", 0},
      {"_PERMCHCK", Kind::Check, u"Toestemming tot publicatie verleend", 0},
      {"LblMemoToestemming", Kind::Label, u"Notitie", 0},
      {"_PERMNOTE", Kind::Memo, nullptr, 0},
  };
  return controls;
}

// The owner and the parent are separate: the owner is what a walk over owned components such as
// FieldCommit::Fill goes through, the panel is where the control appears. The answered pointers
// are in table order.
std::vector<TControl*> Build(TComponent* owner, TWinControl* panel) {
  std::vector<TControl*> made;
  for (const Control& c : Controls()) {
    TControl* control = nullptr;
    switch (c.kind) {
      case Kind::Bevel: control = new TBevel(owner); break;
      case Kind::Label: {
        auto* label = new TLabel(owner);
        if (c.caption) label->SetCaption(c.caption);
        control = label;
        break;
      }
      case Kind::Check: {
        auto* check = new TCheckBox(owner);
        if (c.caption) check->SetCaption(c.caption);
        control = check;
        break;
      }
      case Kind::Edit: {
        auto* edit = new TEdit(owner);
        // The Tag carries the number of the value list to whatever completes the edit.
        edit->Tag = c.list;
        control = edit;
        break;
      }
      case Kind::Memo: control = new TMemo(owner); break;
      case Kind::Button: {
        auto* button = new TButton(owner);
        // The caption is set without a test, so a button in the table must have one.
        button->SetCaption(c.caption);
        control = button;
        break;
      }
    }
    control->SetName(c.name);
    control->SetParent(panel);
    made.push_back(control);
  }
  return made;
}

// Only computes; the caller applies the bounds by name. Horizontal positions build on each other
// from left to right, and each row is one scaled line height plus 5 pixels further down. The 5
// does not scale: at scale 1 the rows start at 29, 48, 67, 86 and 105.
std::vector<Placement> Layout(double s, int W, int H) {
  const int h = T(14 * s);
  const int y1 = h + 15, y2 = 2 * h + 20, y3 = 3 * h + 25, y4 = 4 * h + 30, y5 = 5 * h + 35;
  const int x3 = T(173 * s + 19);
  const int x4 = T(173 * s + 24);
  const int x5 = T(97 * s + 10 + x4);
  const int c2 = T(88 * s + 22);
  const int c3 = T(85 * s + 5 + c2);
  const int c4 = T(15 * s + 22);
  const int c5 = T(158 * s + 5 + c4);
  // The check box of the third box ("Controleer gegevens") needs its width; a tab too narrow for
  // the three boxes side by side gets that box below the other two, across the tab.
  const int boxes = T(136 * s);
  const int thirdLeft = T(97 * s + 10 + x3);
  // At scale 1 the third box would start at 299 and needs 175 pixels, so a panel narrower than 483
  // is stacked.
  const bool stacked = W - 9 - thirdLeft < T(150 * s) + 25;
  const int third = stacked ? boxes + 10 : 5;
  const int thirdHeight = stacked ? 2 * h + 15 : boxes;
  // The extra height the privacy block has to move down. At scale 1 the third box runs from 146 to
  // 189, which gives 48 and puts the privacy box at 199 instead of 151; the gap above it is 10
  // either way.
  const int below = stacked ? third + thirdHeight - boxes - 5 : 0;
  const int p0 = T(136 * s + 15) + below;
  const int p1 = T(136 * s + 20) + below;
  const int p2 = p1 + h + 10;
  // Skips two rows, those of "_PRIVREAS" and "_PRIV".
  const int p3 = p2 + 2 * (h + 5);
  const int p4 = p3 + 2 * h + 5;
  const int p5 = p4 + h + 5;
  // left, top, width, height
  return {
      {"Bevel4", {9, 5, T(173 * s), T(136 * s)}},
      {"Bevel3", {x3, 5, T(97 * s), T(136 * s)}},
      {"Bevel2", stacked ? TBounds{9, third, W - 18, thirdHeight}
                         : TBounds{thirdLeft, 5, W - 18 - T(173 * s) - T(97 * s) - 20, boxes}},
      {"LblUitzoeken", {14, 10, T(57 * s), h}},
      {"LblTOPresentatie", {x4, 10, T(66 * s), h}},
      {"Label6", stacked ? TBounds{14, third + 5, T(118 * s), h} : TBounds{x5, 10, T(118 * s), h}},
      {"_INQUBIRT", {17, y1, T(88 * s), h}},
      {"_INQURELA", {17, y2, T(88 * s), h}},
      {"_INQUCHIL", {c2, y1, T(68 * s), h}},
      {"_INQUDEAT", {c2, y2, T(68 * s), h}},
      {"_PERSBOLD", {c3, y1, T(81 * s), h}},
      {"_PERSITAL", {c3, y2, T(81 * s), h}},
      {"_EXCLVERI",
       stacked ? TBounds{17, third + h + 10, T(150 * s), h} : TBounds{T(97 * s + 10 + c3), y1, T(150 * s), h}},
      {"_INQUVAR1", {17, y3, T(15 * s), h}},
      {"_INQUVAR2", {17, y4, T(15 * s), h}},
      {"_INQUVAR3", {17, y5, T(15 * s), h}},
      {"_INQUVAR1CAT", {c4, y3, T(133 * s), h}},
      {"_INQUVAR2CAT", {c4, y4, T(133 * s), h}},
      {"_INQUVAR3CAT", {c4, y5, T(133 * s), h}},
      {"_PERSUNDE", {c5, y3, T(81 * s), h}},
      {"_PERSCOLO", {c5, y4, T(13 * s), h}},
      {"ButKleur", {T(9 * s + 5 + c5), y4, T(46 * s), h}},
      {"LblPresentatie", {T(172 * s + 10 + c4), y5, T(65 * s), h}},
      {"Bevel8", {9, p0, W - 18, H - p0 - 5}},
      {"LblPrivacy", {14, p1, T(42 * s), h}},
      {"_PRIVREAS", {17, p2, W - 18, h}},
      {"_PRIV", {17, p2 + h + 5, T(201 * s), h}},
      {"_PERMCHCK", {17, p3, T(201 * s), h}},
      {"LblMemoToestemming", {14, p4, T(37 * s), h}},
      {"_PERMNOTE", {14, p5, W - 35, H - p5 - 10}},
  };
}

// The order of the tests decides: exclusion hides permission, and both hide the to-do image. A
// person who is excluded and also has to-do marks gets 21.
int TabImage(bool showTodo, bool excluded, bool permission, bool anyTodo) {
  if (!showTodo) return -1;
  if (excluded) return 21;
  if (permission) return 22;
  return anyTodo ? 5 : -1;
}

}  // namespace MiscTab
