/*
 * Checks which key presses lead to completion, judged by key code and shift state together.
 */
#include "personeditor/AutoComplete.h"

#include <gtest/gtest.h>

#include "platform/widgets/Keyboard.h"

namespace {

TEST(AutoCompleteTest, KeysThatDoNotComplete) {
  EXPECT_TRUE(AutoComplete::KeyCompletes('A', TShiftState()));
  EXPECT_TRUE(AutoComplete::KeyCompletes('A', ssShift));
  for (uint16_t key : {VK_BACK, VK_DELETE, VK_CLEAR, VK_END, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SHIFT, VK_DOWN, VK_NEXT})
    EXPECT_FALSE(AutoComplete::KeyCompletes(key, TShiftState())) << key;
  EXPECT_FALSE(AutoComplete::KeyCompletes(VK_LEFT, ssCtrl));
  // Home completes without a modifier but not with Shift, so the shift state must be passed along
  // with the key.
  EXPECT_FALSE(AutoComplete::KeyCompletes(VK_HOME, ssShift));
  EXPECT_TRUE(AutoComplete::KeyCompletes(VK_HOME, TShiftState()));
}

}  // namespace
