#include "personeditor/AutoComplete.h"

#include <gtest/gtest.h>

#include "platform/widgets/Keyboard.h"

namespace {

TEST(AutoCompleteTest, CompletesOnlyAtTheEndFromATextThatBeginsWithWhatWasTyped) {
  struct Case {
    const char16_t* typed;
    int selStart, selLength;
    const char16_t* nearest;
    bool caseSensitive;
    bool completes;
    const char16_t* result;
  } cases[] = {
      {u"jan", 3, 0, u"Jansen", false, true, u"Jansen"},   // the stored form replaces the typed one
      {u"jan", 3, 0, u"Jansen", true, true, u"jansen"},    // the typed letters stay
      {u"Jo", 2, 0, u"Pietersen", false, false, u""},      // the nearest does not begin with it
      {u"Jansen", 1, 0, u"Jansen", false, false, u""},     // typing in the middle
      {u"Jan", 1, 2, u"Jansen", false, true, u"Jansen"},   // a selection to the end counts as the end
      {u"", 0, 0, u"Jansen", false, false, u""},
      {u"Jansens", 7, 0, u"Jansen", false, false, u""},    // longer than the stored text
      {u"jan", 3, 0, u"", false, false, u""},              // nothing stored (or completion off)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.typed).ToUtf8());
    UnicodeString completed;
    EXPECT_EQ(AutoComplete::Complete(c.typed, c.selStart, c.selLength, c.nearest, c.caseSensitive, completed),
              c.completes);
    if (c.completes) {
      EXPECT_EQ(completed, UnicodeString(c.result));
    }
  }
}

TEST(AutoCompleteTest, KeysThatDoNotComplete) {
  EXPECT_TRUE(AutoComplete::KeyCompletes('A', TShiftState()));
  EXPECT_TRUE(AutoComplete::KeyCompletes('A', ssShift));
  for (uint16_t key : {VK_BACK, VK_DELETE, VK_CLEAR, VK_END}) EXPECT_FALSE(AutoComplete::KeyCompletes(key, TShiftState()));
  EXPECT_FALSE(AutoComplete::KeyCompletes(VK_LEFT, ssCtrl));
  EXPECT_FALSE(AutoComplete::KeyCompletes(VK_HOME, ssShift));
  EXPECT_TRUE(AutoComplete::KeyCompletes(VK_HOME, TShiftState()));
}

}  // namespace
