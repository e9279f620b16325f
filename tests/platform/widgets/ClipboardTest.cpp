/*
 * Writes text to the clipboard, checks which formats it then offers and reads it back, then clears
 * it and expects no text format and an empty string.
 */
#include <gtest/gtest.h>

#include "platform/widgets/Clipboard.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using ClipboardTest = WidgetTest;

TEST_F(ClipboardTest, TextInAndOut) {
  Clipboard().SetAsText("Jan Jansen\r\n1901");
  EXPECT_TRUE(Clipboard().HasFormat(CF_TEXT));
  EXPECT_TRUE(Clipboard().HasFormat(CF_UNICODETEXT));
  EXPECT_FALSE(Clipboard().HasFormat(2));
  EXPECT_EQ(Clipboard().AsText(), "Jan Jansen\r\n1901");
  Clipboard().Clear();
  EXPECT_FALSE(Clipboard().HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard().AsText(), "");
}

}  // namespace
