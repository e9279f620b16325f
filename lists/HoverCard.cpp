/*
 * Turns the held keys and the pointer into showing or hiding a summary card. An idle step reads a
 * HoverInput, passes it to the list's own controller and gives the decision to ApplyHoverAction
 * with the same input, whose pointer and person it uses. Step must also see the steps without
 * Ctrl, because only they end the state after a pinned card.
 */
#include "lists/HoverCard.h"

#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Keyboard.h"
#include "ui/WindowHelpers.h"
#include "ui/sFrmSamenvatting.h"

void HoverCardController::Reset() {
  lastCtrl_ = false;
  pinned_ = false;
  last_ = {0, 0};
}

HoverAction HoverCardController::Step(const HoverInput& in) {
  if (!in.ctrl) {
    Reset();
    return HoverAction::Hide;
  }
  // A card a command showed is left alone.
  if (in.sharedVisible && !in.sharedByHover) return HoverAction::None;
  if (in.ctrl != lastCtrl_) last_ = {0, 0};
  lastCtrl_ = in.ctrl;
  // After a pinned card nothing more happens until Ctrl is released.
  if (pinned_ || (in.cursor == last_ && !in.shift)) return HoverAction::None;
  // Noted before the person is looked at; over a row without one, Reset below takes it back, so
  // the same press can still pin a card elsewhere.
  pinned_ = in.shift;
  last_ = in.cursor;
  if (!in.overGrid && !hideOutsideGrid_) return HoverAction::None;
  if (in.overGrid && in.person != 0) return in.shift ? HoverAction::OpenPinned : HoverAction::ShowShared;
  // lastCtrl_ goes back to false although Ctrl is still held, so the next step is treated as a new
  // press.
  Reset();
  return HoverAction::Hide;
}

HoverInput ReadHoverInput(TControl* grid, const std::function<uint32_t(int col, int row, TPoint local)>& personAt) {
  HoverInput in;
  const TShiftState held = KeyState::Modifiers();
  in.ctrl = held.Contains(ssCtrl);
  in.shift = held.Contains(ssShift);
  in.cursor = Screen->CursorPos();
  TPoint local;
  in.overGrid = Screen->ControlAtPos(in.cursor) == grid && GetCursorPosInWindow(grid, local);
  if (in.overGrid && in.ctrl) {
    int col = -1;
    int row = -1;
    // For another kind of control col and row stay -1, and personAt has only the point to go by.
    if (auto* cells = dynamic_cast<TAdvStringGrid*>(grid)) cells->MouseToCell(local.x, local.y, col, row);
    in.person = personAt(col, row, local);
  }
  in.sharedVisible = FrmSamenvatting && FrmSamenvatting->Visible();
  in.sharedByHover = FrmSamenvatting && FrmSamenvatting->IdleFlag != 0;
  return in;
}

void ApplyHoverAction(HoverAction action, const HoverInput& in, TComponent* owner, const TIdleEvent& idle,
                      Stamboom* tree) {
  const int x = in.cursor.x + 10;
  const int y = in.cursor.y + 10;
  switch (action) {
    case HoverAction::None: return;
    case HoverAction::ShowShared:
      if (FrmSamenvatting) FrmSamenvatting->ShowPersoon(x, y, in.person, 1, idle, tree);
      return;
    case HoverAction::OpenPinned: {
      auto* card = CreateForm<TFrmSamenvatting>(owner, true);
      card->ShowPersoon(x, y, in.person, 1, idle, tree);
      if (FrmSamenvatting && FrmSamenvatting->Visible()) FrmSamenvatting->Hide();
      return;
    }
    case HoverAction::Hide:
      if (FrmSamenvatting && FrmSamenvatting->Visible()) FrmSamenvatting->Hide();
      return;
  }
}
