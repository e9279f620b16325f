#pragma once
// The summary card that the lists show while Ctrl is held over a person row: the shared card beside
// the pointer, or with Ctrl+Shift a card of its own that stays. HoverCardController is the state
// machine of one list unit (the last Ctrl state, whether a pinned card was made during this press,
// the last pointer position); it decides and touches no window. ApplyHoverAction carries its
// decision out on the cards.
#include <cstdint>
#include <functional>

#include "platform/runtime/Geometry.h"
#include "platform/widgets/Application.h"

class Stamboom;
class TComponent;
class TControl;

// What one idle step sees.
struct HoverInput {
  bool ctrl = false;
  bool shift = false;
  TPoint cursor;            // screen position
  bool overGrid = false;    // the control under the pointer is the list's grid, and the pointer is in it
  uint32_t person = 0;      // the person of the row under the pointer; 0 for no person row
  bool sharedVisible = false;
  bool sharedByHover = false;  // the shared card was shown by a hover (not by a command)
};

enum class HoverAction { None, ShowShared, OpenPinned, Hide };

class HoverCardController {
 public:
  // With `hideOutsideGrid` a pointer that leaves the grid while Ctrl is held hides the card and
  // resets the state, as a row without a person does; without it such a step does nothing.
  explicit HoverCardController(bool hideOutsideGrid) : hideOutsideGrid_(hideOutsideGrid) {}

  HoverAction Step(const HoverInput& in);
  void Reset();

 private:
  bool hideOutsideGrid_;
  bool lastCtrl_ = false;
  bool pinned_ = false;
  TPoint last_{0, 0};
};

// Carries a decision out: the shared card at the pointer + (10, 10), a pinned card of `owner`'s, or
// the shared card hidden. `idle` becomes the card's idle callback.
void ApplyHoverAction(HoverAction action, const HoverInput& in, TComponent* owner, const TIdleEvent& idle,
                      Stamboom* tree);

// What an idle step of a list sees: the keys held, the pointer, whether it lies in `grid`, and the
// person `personAt` (cell and the pointer's point in the grid) answers there (0 for none).
HoverInput ReadHoverInput(TControl* grid, const std::function<uint32_t(int col, int row, TPoint local)>& personAt);
