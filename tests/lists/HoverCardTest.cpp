/*
 * Feeds a HoverCardController made-up states of keys, pointer and person, and checks the action
 * that Step returns. The controller carries state from one step to the next, so the answers depend
 * on the order of the calls, and each test starts with controllers of its own.
 */
#include "lists/HoverCard.h"

#include <gtest/gtest.h>

namespace {

HoverInput At(bool ctrl, bool shift, TPoint cursor, uint32_t person, bool overGrid = true) {
  HoverInput in;
  in.ctrl = ctrl;
  in.shift = shift;
  in.cursor = cursor;
  in.person = person;
  in.overGrid = overGrid;
  return in;
}

TEST(HoverCardTest, CtrlShowsTheSharedCardOnceForAStillPointer) {
  HoverCardController hover(false);
  EXPECT_EQ(hover.Step(At(false, false, {5, 5}, 7)), HoverAction::Hide);
  EXPECT_EQ(hover.Step(At(true, false, {5, 5}, 7)), HoverAction::ShowShared);
  // The pointer rests: nothing to do.
  EXPECT_EQ(hover.Step(At(true, false, {5, 5}, 7)), HoverAction::None);
  EXPECT_EQ(hover.Step(At(true, false, {6, 5}, 8)), HoverAction::ShowShared);
  // A row without a person hides it.
  EXPECT_EQ(hover.Step(At(true, false, {7, 5}, 0)), HoverAction::Hide);
  EXPECT_EQ(hover.Step(At(false, false, {7, 5}, 0)), HoverAction::Hide);
}

TEST(HoverCardTest, CtrlShiftPinsOneCardPerPress) {
  HoverCardController hover(false);
  EXPECT_EQ(hover.Step(At(true, true, {5, 5}, 7)), HoverAction::OpenPinned);
  // While Ctrl stays down no second card opens, though pointer and person have changed and Shift
  // is then let go.
  EXPECT_EQ(hover.Step(At(true, true, {9, 9}, 8)), HoverAction::None);
  EXPECT_EQ(hover.Step(At(true, false, {9, 9}, 8)), HoverAction::None);
  // With both keys up the press is over, so the next one pins a new card.
  hover.Step(At(false, false, {9, 9}, 8));
  EXPECT_EQ(hover.Step(At(true, true, {9, 9}, 8)), HoverAction::OpenPinned);
}

TEST(HoverCardTest, ACardACommandShowedIsLeftAlone) {
  HoverCardController hover(false);
  HoverInput in = At(true, false, {5, 5}, 7);
  in.sharedVisible = true;
  in.sharedByHover = false;
  EXPECT_EQ(hover.Step(in), HoverAction::None);
  // Pointer and person are as in the step before: the step that left the command's card alone did
  // not count as showing this one.
  in.sharedByHover = true;
  EXPECT_EQ(hover.Step(in), HoverAction::ShowShared);
}

TEST(HoverCardTest, LeavingTheGridHidesOnlyWhereTheListAsksIt) {
  HoverCardController calendar(false);
  // The two differ only in the constructor's flag; with true, leaving the grid hides the card even
  // while Ctrl is held.
  HoverCardController results(true);
  for (HoverCardController* hover : {&calendar, &results}) EXPECT_EQ(hover->Step(At(true, false, {5, 5}, 7)), HoverAction::ShowShared);
  EXPECT_EQ(calendar.Step(At(true, false, {50, 5}, 0, false)), HoverAction::None);
  EXPECT_EQ(results.Step(At(true, false, {50, 5}, 0, false)), HoverAction::Hide);
}

}  // namespace
