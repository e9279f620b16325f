#include "platform/widgets/DockPanels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class DockPanelsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 300, 400);
    auto* host = new TPanel(form.get());  // the dock lives inside a sub-panel
    host->SetParent(form.get());
    host->SetAlign(alClient);
    host->SetBevelOuter(bvNone);
    dock = new TMultiDock(form.get());
    dock->SetParent(host);
    dock->SetAlign(alClient);
    // Placed in another order than they are stacked.
    for (const char* name : {"Ouder", "Gezin", "Partner", "Kinderen"}) {
      auto* panel = new TDockablePanel(form.get());
      panel->SetName(UnicodeString("dp") + name);
      panel->SetCaption(name);
      panel->SetParent(dock);
      panels.push_back(panel);
    }
    form->Show();
    Simulate::ProcessEvents();
  }

  // Positions and heights as the layout code stores and restores them.
  void Restore(const std::vector<std::pair<int, int>>& layout) {
    for (size_t i = 0; i < layout.size(); ++i) {
      panels[i]->SetDockPos(layout[i].first);
      panels[i]->SetHeight(layout[i].second);
    }
  }

  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (int i = 0; i < dock->PanelCount(); ++i) names.push_back(dock->Panels(i)->Caption().ToUtf8());
    return names;
  }

  TOwnedPtr<TForm> form;
  TMultiDock* dock = nullptr;
  std::vector<TDockablePanel*> panels;  // Ouder, Gezin, Partner, Kinderen
};

TEST_F(DockPanelsTest, PanelsStackByPositionAndAStoredLayoutComesBack) {
  Restore({{150, 75}, {225, 75}, {0, 75}, {75, 75}});  // the standard layout
  EXPECT_EQ(Order(), (std::vector<std::string>{"Partner", "Kinderen", "Ouder", "Gezin"}));
  const int gap = TMultiDock::kGap;
  std::vector<std::pair<int, int>> stored;
  for (TDockablePanel* p : panels) stored.push_back({p->DockPos(), p->Height()});
  EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{
                        {150, 75}, {225, dock->ClientHeight() - 3 * (75 + gap)}, {0, 75}, {75, 75}}));
  EXPECT_EQ(panels[0]->Top(), 2 * (75 + gap));
  EXPECT_EQ(panels[0]->Width(), dock->ClientWidth());

  // Stored after a change and restored in another order: the same stack.
  panels[3]->SetHeight(120);
  stored.clear();
  for (TDockablePanel* p : panels) stored.push_back({p->DockPos(), p->Height()});
  Restore({{0, 10}, {0, 10}, {0, 10}, {0, 10}});
  Restore(stored);
  for (size_t i = 0; i < panels.size(); ++i) {
    EXPECT_EQ(panels[i]->DockPos(), stored[i].first) << i;
    EXPECT_EQ(panels[i]->Height(), stored[i].second) << i;
  }
  EXPECT_EQ(panels[0]->Top(), 75 + 120 + 2 * gap);

  panels[1]->Hide();  // the last visible panel takes the rest
  EXPECT_EQ(panels[0]->Top() + panels[0]->Height(), dock->ClientHeight());
}

TEST_F(DockPanelsTest, DraggingTheBarMovesHeightBetweenNeighbours) {
  Restore({{150, 75}, {225, 75}, {0, 75}, {75, 75}});
  std::vector<std::string> resized;
  for (TDockablePanel* p : panels) p->OnResize = [&resized, p](TObject*) { resized.push_back(p->Caption().ToUtf8()); };
  const int bar = panels[2]->Top() + panels[2]->Height() + 1;  // between Partner and Kinderen
  Simulate::Drag(dock, {50, bar}, {50, bar + 20});
  EXPECT_EQ(panels[2]->Height(), 95);
  EXPECT_EQ(panels[3]->Height(), 55);
  EXPECT_EQ(panels[0]->Top(), 95 + 55 + 2 * TMultiDock::kGap) << "the panels below keep their place";
  EXPECT_EQ(resized, (std::vector<std::string>{"Partner", "Kinderen"}));
  Simulate::Drag(dock, {50, bar + 20}, {50, bar + 400});  // no panel shrinks below its title bar
  EXPECT_EQ(panels[3]->Height(), panels[3]->TitleBarHeight());
}

// Heights that do not fit the dock: every panel stays inside it, the dock shared in proportion to
// the heights set, which come back as the dock grows.
TEST_F(DockPanelsTest, ADockTooLowIsSharedAndTheHeightsComeBackWhenItGrows) {
  Restore({{150, 100}, {225, 75}, {0, 200}, {75, 200}});  // Ouder, Gezin, Partner, Kinderen
  ASSERT_LT(dock->ClientHeight(), 500);
  auto inside = [this](const char* when) {
    for (TDockablePanel* p : panels) {
      EXPECT_GE(p->Top(), 0) << p->Caption().ToUtf8() << " " << when;
      EXPECT_LE(p->Top() + p->Height(), dock->ClientHeight()) << p->Caption().ToUtf8() << " " << when;
      EXPECT_GE(p->Height(), p->TitleBarHeight()) << p->Caption().ToUtf8() << " " << when;
    }
  };
  inside("squeezed");
  EXPECT_EQ(panels[2]->Height(), panels[3]->Height());
  EXPECT_NEAR(panels[2]->Height(), 2 * panels[0]->Height(), 2);
  EXPECT_EQ(panels[1]->Top() + panels[1]->Height(), dock->ClientHeight()) << "the last still takes the rest";

  // A drag moves height between the two beside the bar only.
  const int ouder = panels[0]->Height();
  const int bar = panels[2]->Top() + panels[2]->Height() + 1;
  Simulate::Drag(dock, {50, bar}, {50, bar - 10});
  EXPECT_EQ(panels[0]->Height(), ouder);
  inside("after a drag");

  form->SetHeight(900);
  Simulate::ProcessEvents();
  Restore({{150, 100}, {225, 75}, {0, 200}, {75, 200}});
  form->SetHeight(300);
  Simulate::ProcessEvents();
  inside("smaller window");
  form->SetHeight(900);
  Simulate::ProcessEvents();
  EXPECT_EQ(panels[2]->Height(), 200);
  EXPECT_EQ(panels[3]->Height(), 200);
  EXPECT_EQ(panels[0]->Height(), 100);
}

TEST_F(DockPanelsTest, ChildrenSitBelowTheTitleBar) {
  TDockablePanel* partner = panels[2];
  partner->SetTitleBarMaxSize(15);
  auto* grid = new TPanel(form.get());
  grid->SetParent(partner);
  grid->SetAlign(alClient);
  EXPECT_EQ(partner->TitleBarHeight(), 15);
  EXPECT_EQ(grid->Top(), 15);
  EXPECT_EQ(grid->Top() + grid->Height(), partner->ClientHeight() - 1);
  UnicodeString caption;
  ASSERT_TRUE(partner->GetTextProperty("Caption", caption));
  EXPECT_EQ(caption, "Partner");
}

}  // namespace
