/*
 * Checks the hint window: the size it computes from the widest line, the line count and the font
 * size, and how ShowHintLines places and fills it. The font size comes from a global preference,
 * so the fixture restores it after each test.
 */
#include "ui/sFrmHint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class FrmHintTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    saved_ = nsOrvelinSettings::PreferencesMain.FontSize;
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesMain.FontSize = saved_;
    WidgetTest::TearDown();
  }
  int saved_ = 0;
};

TEST_F(FrmHintTest, SizeFollowsTheLinesAndTheFontSize) {
  EXPECT_EQ(TFrmHint::ClientSizeFor(100, 3, 12), (TPoint{132, 57})) << "3 x 16 x 12 / 10 = 57.6, truncated";
  EXPECT_EQ(TFrmHint::ClientSizeFor(100, 3, 10), (TPoint{110, 48}));
  // Width is (55 + 10) x 12 / 10 = 78; height is 16 x 12 / 10 = 19.2, truncated to 19.
  EXPECT_EQ(TFrmHint::ClientSizeFor(55, 1, 12), (TPoint{78, 19}));
}

TEST_F(FrmHintTest, ShowsTheLinesBesideThePointerInABlackFrame) {
  nsOrvelinSettings::PreferencesMain.FontSize = 12;
  TOwnedPtr<TFrmHint> hint(CreateForm<TFrmHint>(nullptr));
  EXPECT_EQ(hint->BorderStyle(), bsNone);
  EXPECT_EQ(hint->Color(), clBlack);
  EXPECT_TRUE(hint->Memo->ReadOnly());
  EXPECT_FALSE(hint->Memo->WordWrap());
  EXPECT_EQ(hint->Memo->BorderStyle(), bsNone);

  int idleCalls = 0;
  hint->ShowHintLines(115, 215, [&](TObject*, bool&) { ++idleCalls; }, u"Jan Jansen\r\nsinds 1950\r\nUtrecht");
  EXPECT_TRUE(hint->Visible());
  EXPECT_EQ(hint->Left(), 115);
  EXPECT_EQ(hint->Top(), 215);
  EXPECT_EQ(hint->Memo->Lines().Count(), 3);
  EXPECT_EQ(hint->ClientHeight(), 57);
  int widest = 0;
  for (const char16_t* line : {u"Jan Jansen", u"sinds 1950", u"Utrecht"}) {
    // Measured in the memo's own font, as the expected width depends on it.
    widest = std::max(widest, TextWidth(hint->Memo->Font(), line));
  }
  EXPECT_EQ(hint->ClientWidth(), (widest + 10) * 12 / 10);
  // The memo leaves one pixel free on each side, where the black form shows through as the frame.
  EXPECT_EQ(hint->Memo->Bounds(), (TBounds{1, 1, hint->ClientWidth() - 2, hint->ClientHeight() - 2}));

  // Activation leaves no control focused in the hint.
  hint->FormActivate(hint.get());
  EXPECT_EQ(hint->ActiveControl(), nullptr);
  ASSERT_TRUE(Application->OnIdle) << "the list that showed the hint keeps its idle calls";
  bool done = true;
  // Calling the application's handler must reach the lambda given to ShowHintLines, which counts
  // the call.
  Application->OnIdle(nullptr, done);
  EXPECT_EQ(idleCalls, 1);
}

}  // namespace
