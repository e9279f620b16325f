/*
 * Links one action to two menu items and a button and checks that captions, shortcuts and states
 * flow from the action to them, and that clicks flow back to its OnExecute. The single test is one
 * long sequence: each step builds on the links and the executed count left by the steps before it.
 */
#include "platform/widgets/ActnList.h"

#include <gtest/gtest.h>

#include <QAction>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class ActnListTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
  }

  TMenuItem* Item(TMenuItem* parent, const char* caption) {
    // The form owns the item, so the tests never free it.
    auto* item = new TMenuItem(form.get());
    item->SetCaption(caption);
    parent->Add(item);
    return item;
  }

  TOwnedPtr<TForm> form;
};

TEST_F(ActnListTest, ActionsAreSharedByLinkedItemsAndButtons) {
  auto* list = new TActionList(form.get());
  auto* action = new TAction(form.get());
  action->SetActionList(list);
  action->SetCaption("&Opslaan");
  action->SetShortCut(ShortCut('S', ssCtrl));
  int executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  auto* menu = new TPopupMenu(form.get());
  // The captions x and y only mark the items; linking the action replaces them.
  TMenuItem* first = Item(menu->Items(), "x");
  TMenuItem* second = Item(menu->Items(), "y");
  first->SetAction(action);
  second->SetAction(action);
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetAction(action);
  EXPECT_EQ(button->Caption(), "&Opslaan");
  EXPECT_EQ(second->Caption(), "&Opslaan");
  EXPECT_EQ(second->ShortCut(), ShortCut('S', ssCtrl));

  action->SetEnabled(false);
  action->SetChecked(true);
  action->SetCaption("Bewaar");
  for (TMenuItem* item : {first, second}) {
    EXPECT_FALSE(item->Enabled());
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(item->Caption(), "Bewaar");
  }
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(button->Caption(), "Bewaar");
  action->SetVisible(false);
  // Looks at the Qt action behind the item, so the change must have reached the real menu.
  EXPECT_FALSE(MenuAccess::Action(*first)->isVisible());
  first->Click();
  EXPECT_EQ(executed, 0) << "a disabled action runs nothing";
  action->SetEnabled(true);
  action->SetVisible(true);
  first->Click();
  EXPECT_EQ(executed, 1);
  bool own = false;
  second->OnClick = [&](TObject*) { own = true; };
  second->Click();
  EXPECT_TRUE(own) << "an item's own OnClick comes before its action";
  EXPECT_EQ(executed, 1);
  form->Show();
  Simulate::ProcessEvents();
  Simulate::Click(button);
  EXPECT_EQ(executed, 2);

  // Unlinking leaves the item with the last values it got, and later changes to the action no
  // longer reach it.
  second->SetAction(nullptr);
  action->SetCaption("Later");
  EXPECT_EQ(second->Caption(), "Bewaar");
  // Freeing the action has to clear the link in each item and button and take it out of the list.
  // Otherwise the click below would reach a freed object.
  action->Free();
  EXPECT_EQ(first->Action(), nullptr);
  EXPECT_EQ(button->Action(), nullptr);
  EXPECT_EQ(list->ActionCount(), 0);
  first->Click();  // no action any more: nothing happens
}

}  // namespace
