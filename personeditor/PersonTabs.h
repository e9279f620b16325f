#pragma once
// The tabs "Geboorte", "Huwelijk" and "Overlijden" of the person window: their controls (the
// field controls named by their field tags), their layout in code by the font scale, and which
// sub-tabs the relation tab shows for each relation form.
#include <functional>
#include <vector>

#include "platform/widgets/AlignLayout.h"

class TComponent;
class TControl;
class TWinControl;
class TFrmPersoon;

namespace PersonTabs {

enum class Kind { Label, Edit, Check, Radio, Image, Memo };

struct Control {
  const char* name;
  const char* parent;  // the panel it sits on
  Kind kind;
  const char16_t* caption;
  const char16_t* hint;
  int maxLength;   // 0: no limit
  int list;        // the value list that completes it
  bool digitsOnly;
};

// Every control of the three tabs, the notes included.
const std::vector<Control>& Controls();
// Makes the controls, owned by `owner`, on the panels `panel` finds by their names; a panel it
// does not find is skipped. What it made.
std::vector<TControl*> Build(TComponent& owner, const std::function<TWinControl*(const char*)>& panel);

struct Placement {
  const char* name;
  TBounds bounds;
  int tabOrder = -1;  // -1: left as it is
};

// The birth tab at font scale `s` on a tab `width` wide (products truncated), its witness panel
// placed below the fields and as wide as `topWidth`.
std::vector<Placement> BirthLayout(double s, int width, int topWidth);
// The death tab (products rounded).
std::vector<Placement> DeathLayout(double s, int width, int topWidth);
// The relation tab, `width` the field panel's width before the layout (products rounded).
std::vector<Placement> RelationLayout(double s, int width);

// What the relation tab shows for a relation form (0 to 5). `known` is false for a form that
// changes nothing (4 "Geen relatie" and anything unknown).
struct SubTabs {
  bool known = false;
  bool first = false, second = false, end = true;
  const char16_t* firstCaption = nullptr;
  const char16_t* secondCaption = nullptr;
  int storedTab = -1;  // 0 TabMarriage, 1 TabRegistration, 2 TabLivingTogether; -1 the end tab
  bool divorceMarks = false;
  bool witnesses = false;
};
SubTabs SubTabsFor(int form);

// The sub-tab to make active: the stored value picks first (0), second (1) or end (2); any other
// value gives -1 (leave it).
int StoredSubTab(int stored);

}  // namespace PersonTabs
