/*
 * Tests the progress window directly and through the IProgress object from CreateProgressWindow.
 * Direct windows are released with Free; behind the interface, the window leaves the screen's list
 * of forms when the unique_ptr is reset.
 */
#include "platform/widgets/ProgressWindow.h"

#include <gtest/gtest.h>


#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class ProgressWindowTest : public WidgetTest {};

TEST_F(ProgressWindowTest, ShowsCaptionTextAndABarThatStopsWhenFull) {
  TProgressWindow* window = CreateForm<TProgressWindow>(nullptr);
  window->SetCaption(u"Alpha.orvf inpakken");
  window->SetText(u"Bestand");
  // Maximum first, then the starting position: from 1, two steps reach 3 and the other three of
  // the five change nothing.
  window->SetRange(3, 1);
  window->Show();
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Caption(), u"Alpha.orvf inpakken");
  EXPECT_EQ(window->Label->Caption(), u"Bestand");
  EXPECT_EQ(window->pbTotaal->Position(), 1);
  for (int i = 0; i < 5; ++i) window->StepIt();
  // More steps than the range (a pack of 52 members on a bar of 41) keep the bar full.
  EXPECT_EQ(window->pbTotaal->Position(), 3);
  EXPECT_EQ(window->pbTotaal->Max(), 3);
  window->Hide();
  EXPECT_FALSE(window->Visible());
  window->Free();
}

TEST_F(ProgressWindowTest, TheUserCannotCloseIt) {
  TProgressWindow* window = CreateForm<TProgressWindow>(nullptr);
  window->Show();
  window->Close();
  EXPECT_TRUE(window->Visible());
  window->Free();
}

TEST_F(ProgressWindowTest, WorkGetsAWindowWhileTheApplicationLives) {
  std::unique_ptr<IProgress> progress = CreateProgressWindow();
  ASSERT_NE(progress, nullptr);
  progress->SetCaption(u"Sluit Alpha");
  progress->SetRange(7, 0);
  progress->Show();
  progress->StepIt();
  TProgressWindow* shown = nullptr;
  // The test holds only the interface, so it finds the window by its type among the screen's
  // forms.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    if (auto* w = dynamic_cast<TProgressWindow*>(Screen->Forms(i))) shown = w;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Caption(), u"Sluit Alpha");
  EXPECT_EQ(shown->pbTotaal->Position(), 1);
  // Counted just before the reset, so other open forms do not matter.
  const int forms = Screen->FormCount();
  progress.reset();
  EXPECT_EQ(Screen->FormCount(), forms - 1);
}

}  // namespace
