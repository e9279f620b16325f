/*
 * Puts three speed buttons with one group index and a fourth without any on a form, then presses
 * them from code and by simulated clicks. The checks run in order, each starting from the button
 * state the previous one left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using ButtonsTest = WidgetTest;

TEST_F(ButtonsTest, GroupKeepsAtMostOneDown) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  std::vector<TSpeedButton*> group;
  for (int i = 0; i < 3; ++i) {
    auto* b = new TSpeedButton(form.get());
    b->SetParent(form.get());
    b->SetLeft(i * 30);
    b->SetGroupIndex(1);
    group.push_back(b);
  }
  auto* loose = new TSpeedButton(form.get());
  loose->SetParent(form.get());
  loose->SetLeft(100);
  int clicks = 0;
  group[1]->OnClick = [&](TObject*) { ++clicks; };
  form->Show();

  group[0]->SetDown(true);  // code: no click
  Simulate::Click(group[1]);
  EXPECT_FALSE(group[0]->Down());
  EXPECT_TRUE(group[1]->Down());
  EXPECT_EQ(clicks, 1);
  Simulate::Click(group[1]);  // without AllowAllUp one stays down
  EXPECT_TRUE(group[1]->Down());
  group[1]->SetDown(false);
  EXPECT_TRUE(group[1]->Down());
  group[2]->SetAllowAllUp(true);  // for the whole group
  EXPECT_TRUE(group[0]->AllowAllUp());
  Simulate::Click(group[1]);
  EXPECT_FALSE(group[1]->Down());
  // All three clicks on the middle button count, also the second, which left it down. The SetDown
  // calls added none.
  EXPECT_EQ(clicks, 3);
  loose->SetDown(true);  // a button outside a group never stays down
  EXPECT_FALSE(loose->Down());
}

}  // namespace
