#include "platform/widgets/AdvPanel.h"

#include <gtest/gtest.h>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using AdvPanelTest = WidgetTest;

TEST_F(AdvPanelTest, AlignedChildrenShareTheRoomBelowTheCaptionBar) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  auto* panel = new TAdvPanel(form.get());
  panel->SetParent(form.get());
  panel->SetAlign(alClient);
  panel->Caption().SetText("<b>Partners</b> (2)");
  panel->Caption().SetHeight(22);
  auto* memo = new TMemo(form.get());
  memo->SetParent(panel);
  memo->SetAlign(alClient);
  form->Show();
  Simulate::ProcessEvents();
  EXPECT_EQ(memo->Bounds(), (TBounds{0, 22, 300, 178}));

  panel->Caption().SetVisible(false);
  Simulate::ProcessEvents();
  EXPECT_EQ(memo->Bounds(), (TBounds{0, 0, 300, 200}));
  panel->Caption().SetVisible(true);
  panel->Caption().SetHeight(40);
  Simulate::ProcessEvents();
  EXPECT_EQ(memo->Bounds(), (TBounds{0, 40, 300, 160}));
}

// A caption wider than its bar wraps, the bar grows to hold its lines and the children move
// down; a low panel keeps room for two bar lines below it; a short caption keeps the bar.
TEST_F(AdvPanelTest, AWideCaptionWrapsAndTheBarGrowsToHoldIt) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  form->SetClientWidth(240);
  form->SetClientHeight(200);
  auto* panel = new TAdvPanel(form.get());
  panel->SetParent(form.get());
  panel->SetAlign(alClient);
  panel->Caption().SetHeight(18);
  panel->Caption().SetText("Huwelijk 12-05-1905 Haarlemmerliede en Spaarnwoude, Noord-Holland, Nederland");
  auto* memo = new TMemo(form.get());
  memo->SetParent(panel);
  memo->SetAlign(alClient);
  form->Show();
  Simulate::ProcessEvents();
  const int bar = panel->CaptionBarHeight();
  EXPECT_GT(bar, 2 * 18 - 4) << "two lines at least";
  EXPECT_GE(bar, panel->CaptionTextHeight());
  EXPECT_EQ(memo->Top(), bar);

  form->SetClientHeight(60);
  Simulate::ProcessEvents();
  EXPECT_EQ(panel->CaptionBarHeight(), 60 - 2 * 18);

  form->SetClientHeight(200);
  panel->Caption().SetText("Kinderen (3)");
  Simulate::ProcessEvents();
  EXPECT_EQ(panel->CaptionBarHeight(), 18);
  EXPECT_EQ(memo->Bounds(), (TBounds{0, 18, 240, 182}));
}

TEST_F(AdvPanelTest, CaptionBarTextIsNoCaptionProperty) {
  TAdvPanel panel(nullptr);
  panel.Caption().SetText("Kinderen");
  UnicodeString value;
  EXPECT_FALSE(panel.GetTextProperty("Caption", value));
  EXPECT_FALSE(panel.SetTextProperty("Caption", "Children"));
  EXPECT_EQ(panel.Caption().Text(), "Kinderen");
  panel.SetHint("Kinderen van de persoon");
  ASSERT_TRUE(panel.GetTextProperty("Hint", value));
  EXPECT_EQ(value, "Kinderen van de persoon");
}

}  // namespace
