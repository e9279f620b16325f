/*
 * Checks the translation between Qt keys and virtual keys, and the modifier state that can be
 * asked for after a key event. The first test needs no window; the second sends keys to an edit on
 * a shown form.
 */
#include <gtest/gtest.h>

#include "platform/widgets/Forms.h"
#include "platform/widgets/KeyMapping.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using KeyboardTest = WidgetTest;

TEST_F(KeyboardTest, VirtualKeysOfQtKeys) {
  const struct {
    int qt;
    bool keypad;
    uint16_t vk;
  } cases[] = {
      {Qt::Key_A, false, 'A'},
      {Qt::Key_7, false, '7'},
      {Qt::Key_7, true, VK_NUMPAD0 + 7},
      {Qt::Key_F1, false, VK_F1},
      {Qt::Key_F12, false, VK_F12},
      {Qt::Key_Return, false, VK_RETURN},
      {Qt::Key_Enter, true, VK_RETURN},
      {Qt::Key_Escape, false, VK_ESCAPE},
      {Qt::Key_Backtab, false, VK_TAB},
      {Qt::Key_Left, false, VK_LEFT},
      {Qt::Key_PageDown, false, VK_NEXT},
      {Qt::Key_Delete, false, VK_DELETE},
      {Qt::Key_Control, false, VK_CONTROL},
      {Qt::Key_Minus, false, VK_OEM_MINUS},
      {Qt::Key_Minus, true, VK_SUBTRACT},
      {Qt::Key_Comma, false, VK_OEM_COMMA},
      {Qt::Key_Adiaeresis, false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VirtualKeyOf(c.qt, c.keypad), c.vk) << std::hex << c.qt;
    // Left out of the way back are 0, which means no virtual key, keypad keys, as QtKeyOf takes no
    // keypad flag, and Backtab, which shares VK_TAB with Tab.
    if (c.vk != 0 && !c.keypad && c.qt != Qt::Key_Backtab) {
      EXPECT_EQ(VirtualKeyOf(QtKeyOf(c.vk), false), c.vk) << std::hex << c.vk;
    }
  }
}

TEST_F(KeyboardTest, KeyStateFromTheLastEventOrTheTestHook) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  TShiftState seen;
  edit->OnKeyDown = [&](TObject*, uint16_t&, TShiftState shift) { seen = shift; };
  form->Show();
  Simulate::Key(edit, VK_F3, ssShift | ssCtrl);
  EXPECT_EQ(seen, ssShift | ssCtrl);
  // The simulated key is over by now, yet its modifiers still count until another event replaces
  // them.
  EXPECT_TRUE(KeyState::IsKeyDown(VK_SHIFT));
  EXPECT_TRUE(KeyState::IsKeyDown(VK_CONTROL));
  EXPECT_FALSE(KeyState::IsKeyDown(VK_MENU));
  EXPECT_FALSE(KeyState::IsKeyDown('A'));
  KeyState::TestHooks::SetModifiers(ssAlt);
  EXPECT_EQ(KeyState::Modifiers(), TShiftState(ssAlt));
  // The hook is set by a static call, so no object's end undoes it; it has to be cleared before
  // the next key is judged.
  KeyState::TestHooks::ClearModifiers();
  Simulate::Key(edit, 'X');
  EXPECT_FALSE(KeyState::IsKeyDown(VK_SHIFT));
}

}  // namespace
