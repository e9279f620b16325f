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
// down; in a low panel, which keeps room for two bar lines below it, a caption whose lines do not
// fit shows one line ended by an ellipsis and its whole text in the tip; a short caption keeps
// the bar.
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

  EXPECT_FALSE(panel->CaptionCut());
  TRect area;
  EXPECT_TRUE(panel->CutTextAt({5, 5}, area).IsEmpty());

  form->SetClientHeight(60);
  Simulate::ProcessEvents();
  EXPECT_TRUE(panel->CaptionCut());
  EXPECT_EQ(panel->CaptionBarHeight(), 18);
  EXPECT_EQ(memo->Top(), 18);
  EXPECT_EQ(panel->CutTextAt({5, 5}, area),
            "Huwelijk 12-05-1905 Haarlemmerliede en Spaarnwoude, Noord-Holland, Nederland");
  EXPECT_EQ(area.Bottom, 17);
  EXPECT_TRUE(panel->CutTextAt({5, 30}, area).IsEmpty()) << "below the bar the children give their own tips";

  form->SetClientHeight(200);
  panel->Caption().SetText("Kinderen (3)");
  Simulate::ProcessEvents();
  EXPECT_EQ(panel->CaptionBarHeight(), 18);
  EXPECT_EQ(memo->Bounds(), (TBounds{0, 18, 240, 182}));
  EXPECT_FALSE(panel->CaptionCut());
}

// A caption of markup shows its plain text in the tip once it is cut.
TEST_F(AdvPanelTest, ACutCaptionOfMarkupTipsItsPlainText) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  form->SetClientWidth(120);
  form->SetClientHeight(50);
  auto* panel = new TAdvPanel(form.get());
  panel->SetParent(form.get());
  panel->SetAlign(alClient);
  panel->Caption().SetText("Verwantschapslijn: <b>achterkleinzoon</b> van Wilhelmina &amp; Theodora");
  form->Show();
  Simulate::ProcessEvents();
  ASSERT_TRUE(panel->CaptionCut());
  TRect area;
  EXPECT_EQ(panel->CutTextAt({2, 2}, area), "Verwantschapslijn: achterkleinzoon van Wilhelmina & Theodora");
  // A panel's hint does not hide the caption's whole text over the bar, and shows below it.
  panel->SetHint("Gebruik rechter muisknop");
  panel->SetShowHint(true);
  EXPECT_EQ(panel->ToolTipAt({2, 2}, area), "Verwantschapslijn: achterkleinzoon van Wilhelmina & Theodora");
  EXPECT_EQ(panel->ToolTipAt({2, 30}, area), "Gebruik rechter muisknop");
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
