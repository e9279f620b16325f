/*
 * Runs DispatchKey over a table of key presses and CyclePage over a few sets of shown pages, and
 * checks the commands and page indexes they return. DispatchKey takes a key code with a KeyContext
 * of flags and answers with a list of actions, which is empty when the key gives no command.
 * CyclePage asks a predicate which pages are shown, so neither test needs a window.
 */
#include "app/mainwindow/KeyDispatch.h"

#include <gtest/gtest.h>

#include "platform/widgets/Keyboard.h"

namespace {

// The five flags stand in the order in which the loop hands them to KeyContext by position. All
// are bool, so a swapped pair would still compile.
struct KeyCase {
  const char* what;
  uint16_t key;
  bool shift, ctrl, text, hidden, back;
  std::vector<KeyAction> expected;
};

TEST(KeyDispatchTest, KeysGiveTheirCommands) {
  using K = KeyCommand;
  // With Shift or Ctrl the number of the F key picks the relative: Shift+F5 is child 5, Ctrl+F3
  // partner 3, and with both held Shift decides.
  const KeyCase cases[] = {
      {"F2 father", VK_F2, false, false, false, false, false, {{K::Father}}},
      {"F3 mother", VK_F3, false, false, false, false, false, {{K::Mother}}},
      {"F1 help", VK_F1, false, false, false, false, false, {{K::Help}}},
      {"F9 window list", VK_F9, false, false, false, false, false, {{K::WindowList}}},
      {"F12 print", VK_F12, false, false, false, false, false, {{K::Print}}},
      {"F5 alone does nothing", VK_F5, false, false, false, false, false, {}},
      {"F11 alone does nothing", VK_F11, false, false, false, false, false, {}},
      {"Shift+F5 fifth child", VK_F5, true, false, false, false, false, {{K::Child, 5}}},
      {"Ctrl+F3 third partner", VK_F3, false, true, false, false, false, {{K::Partner, 3}}},
      {"Shift+Ctrl+F2 second child", VK_F2, true, true, false, false, false, {{K::Child, 2}}},
      {"Shift+F1 first child, not help", VK_F1, true, false, false, false, false, {{K::Child, 1}}},
      {"Left on a grid: previous photo", VK_LEFT, false, false, false, false, false, {{K::PreviousPhoto}}},
      {"Right on a grid: next photo", VK_RIGHT, false, false, false, false, false, {{K::NextPhoto}}},
      {"Left in an edit moves the caret only", VK_LEFT, false, false, true, false, false, {}},
      {"Ctrl+Left is no photo key", VK_LEFT, false, true, false, false, false, {}},
      {"Esc goes back when possible", VK_ESCAPE, false, false, true, false, true, {{K::Back}}},
      {"Esc without history", VK_ESCAPE, false, false, false, false, false, {}},
      {"Shift+Esc goes back too", VK_ESCAPE, true, false, false, false, true, {{K::Back}}},
      {"Ctrl+Tab next page", VK_TAB, false, true, false, false, false, {{K::NextPage}}},
      {"Ctrl+Shift+Tab previous page", VK_TAB, true, true, false, false, false, {{K::PreviousPage}}},
      {"Tab alone is the control's", VK_TAB, false, false, false, false, false, {}},
      {"Ctrl+G steps the sex", 'G', false, true, false, false, false, {{K::StepSex}}},
      {"Ctrl+L without the switch", 'L', false, true, false, false, false, {}},
      {"Ctrl+L under the switch", 'L', false, true, false, true, false, {{K::AppendHistory}}},
  };
  for (const KeyCase& c : cases) {
    // Adds the row's description to a failure, which would otherwise point at the same line for
    // every row.
    SCOPED_TRACE(c.what);
    KeyContext context{c.shift, c.ctrl, c.text, c.hidden, c.back};
    EXPECT_EQ(DispatchKey(c.key, context), c.expected);
  }
}

TEST(KeyDispatchTest, CtrlTabCyclesOverShownPagesAndSkipsTheRelationPage) {
  // Ten pages; the last (online) and the debug page (8) hidden, as in a release build.
  auto shown = [](int index) { return index != 8 && index != 9; };
  EXPECT_EQ(CyclePage(0, 10, true, shown, false), 1);
  EXPECT_EQ(CyclePage(1, 10, true, shown, false), 2);
  // The last argument passes over page 2 in both directions: forward from 1 gives 3, and back from
  // 3 gives 1.
  EXPECT_EQ(CyclePage(1, 10, true, shown, true), 3);   // no partners: the relation page is passed
  EXPECT_EQ(CyclePage(3, 10, false, shown, true), 1);
  EXPECT_EQ(CyclePage(7, 10, true, shown, false), 0);  // wraps past the hidden pages
  // Backwards from 0 the wrap would land on 9; 9 and 8 are hidden, so 7 is the answer.
  EXPECT_EQ(CyclePage(0, 10, false, shown, false), 7);
  auto withOnline = [](int index) { return index != 8; };
  EXPECT_EQ(CyclePage(7, 10, true, withOnline, false), 9);  // the online tab is reached when shown
}

}  // namespace
