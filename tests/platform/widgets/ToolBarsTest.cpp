#include "platform/widgets/ToolBars.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class ToolBarsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 600, 300);
    dock = new TControlBar(form.get());
    dock->SetParent(form.get());
    dock->SetAlign(alTop);
  }

  TToolBar* Bar(int buttons) {
    auto* bar = new TToolBar(form.get());
    bar->SetParent(dock);
    for (int i = 0; i < buttons; ++i) {
      auto* button = new TToolButton(form.get());
      button->SetParent(bar);
    }
    return bar;
  }

  TOwnedPtr<TForm> form;
  TControlBar* dock = nullptr;
};

TEST_F(ToolBarsTest, ButtonsLineUpAfterTheGripAndTheBarFollowsTheirWidths) {
  TToolBar* bar = Bar(3);
  const int grip = bar->AlignArea().Left;
  EXPECT_GT(grip, 0);
  EXPECT_EQ(bar->Width(), grip + 3 * 23);
  bar->Buttons(1)->SetStyle(tbsDropDown);
  bar->Buttons(1)->SetWidth(38);  // a drop-down button is made wider at run time
  EXPECT_EQ(bar->Buttons(2)->Left(), grip + 23 + 38);
  bar->Buttons(0)->Hide();
  EXPECT_EQ(bar->Buttons(1)->Left(), grip);
  EXPECT_EQ(bar->Width(), grip + 38 + 23);
  bar->Buttons(2)->SetStyle(tbsSeparator);
  EXPECT_EQ(bar->Width(), grip + 38 + 8);
  EXPECT_EQ(bar->Buttons(1)->Height(), bar->ButtonHeight());
}

// A bar along its panel's top keeps the panel's width, so that the controls after its buttons
// stay inside it.
TEST_F(ToolBarsTest, ABarAlignedToItsPanelsTopKeepsThePanelsWidth) {
  auto* panel = MakeControl<TPanel>(form.get(), form.get(), "Panel", 0, 100, 500, 60);
  auto* bar = MakeControl<TToolBar>(form.get(), panel, "Bar", 0, 0, 500, 22);
  bar->SetAlign(alTop);
  for (int i = 0; i < 2; ++i) (new TToolButton(form.get()))->SetParent(bar);
  EXPECT_EQ(bar->Width(), panel->AlignArea().Width);
  EXPECT_EQ(bar->Height(), bar->ButtonHeight());
}

TEST_F(ToolBarsTest, ButtonsFollowTheirActionAndAnswerClicksAndPresses) {
  TToolBar* bar = Bar(2);
  auto* list = new TActionList(form.get());
  auto* action = new TAction(form.get());
  action->SetActionList(list);
  int executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  TToolButton* linked = bar->Buttons(0);
  linked->SetAction(action);
  action->SetHint("Verwantschap|7");
  action->SetEnabled(false);
  EXPECT_FALSE(linked->Enabled());
  EXPECT_EQ(linked->Hint(), "Verwantschap|7");
  action->SetEnabled(true);
  action->SetChecked(true);
  EXPECT_TRUE(linked->Down());
  form->Show();
  Simulate::ProcessEvents();
  Simulate::Click(linked);
  EXPECT_EQ(executed, 1);

  TToolButton* pin = bar->Buttons(1);
  pin->SetStyle(tbsCheck);
  std::vector<std::string> events;
  pin->OnClick = [&](TObject*) { events.push_back(pin->Down() ? "click down" : "click up"); };
  pin->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int, int) {
    events.push_back(button == mbRight ? "right press" : "left press");
  };
  Simulate::Click(pin);
  Simulate::Click(pin, mbRight);
  Simulate::Click(pin);
  EXPECT_EQ(events, (std::vector<std::string>{"left press", "click down", "right press", "left press", "click up"}));
  pin->SetDown(true);  // code raises nothing
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(ToolBarsTest, ADropDownButtonShowsItsMenuAfterOnPopup) {
  TToolBar* bar = Bar(1);
  auto* menu = new TPopupMenu(form.get());
  auto* item = new TMenuItem(form.get());
  item->SetCaption("Recent.orvf");
  menu->Items()->Add(item);
  int popups = 0;
  menu->OnPopup = [&](TObject*) { ++popups; };
  TToolButton* open = bar->Buttons(0);
  open->SetDropdownMenu(menu);
  EXPECT_EQ(static_cast<QToolButton*>(open->Handle())->menu(), nullptr) << "only a drop-down button has a menu";
  open->SetStyle(tbsDropDown);
  QMenu* shown = static_cast<QToolButton*>(open->Handle())->menu();
  ASSERT_EQ(shown, MenuAccess::Menu(*menu));
  shown->popup(QPoint(10, 10));  // as the button's arrow does
  EXPECT_EQ(popups, 1);
  shown->hide();
  menu->Popup(10, 10);
  EXPECT_EQ(popups, 2) << "Popup raises OnPopup once";
  menu->CloseMenu();
}

TEST_F(ToolBarsTest, StoredPositionsComeBackAndDraggedBarsSnapToRows) {
  TToolBar* file = Bar(3);
  TToolBar* search = Bar(2);
  TToolBar* help = Bar(1);
  form->Show();
  Simulate::ProcessEvents();
  // A stored layout: two rows.
  file->SetBounds(11, 2, file->Width(), file->Height());
  search->SetBounds(11 + file->Width(), 2, search->Width(), search->Height());
  help->SetBounds(40, 28, help->Width(), help->Height());
  EXPECT_EQ(dock->Height(), 28 + help->Height() + 2);
  EXPECT_EQ((std::vector<int>{file->Left(), file->Top(), help->Left(), help->Top()}),
            (std::vector<int>{11, 2, 40, 28}));
  help->Hide();
  EXPECT_EQ(dock->Height(), 2 + file->Height() + 2);
  help->Show();

  // Dragged by its grip onto the first row, over the file bar: it lands right after the bar it covers.
  Simulate::Drag(help, {3, 5}, {3 + 30 - 40, 5 + 3 - 28});
  EXPECT_EQ(help->Top(), 2);
  EXPECT_EQ(help->Left(), search->Left() + search->Width());
  EXPECT_EQ(dock->Height(), 2 + file->Height() + 2);
  // A drag that does not start on the grip moves nothing.
  Simulate::Drag(file, {file->Width() - 5, 5}, {file->Width() - 5, 40});
  EXPECT_EQ(file->Top(), 2);
  EXPECT_EQ(dock->RowTop(40), 28);
  EXPECT_EQ(dock->RowTop(-9), 2);
}

// A bar that grows at run time (a drop-down button for settings profiles) moves the bars after it
// on its row along, each past the one before; a bar on another row stays; a row that no longer
// fits the window sends its last bar down.
TEST_F(ToolBarsTest, ABarThatGrowsMovesTheBarsAfterItAlong) {
  form->SetWidth(400);
  TToolBar* extra = Bar(2);
  TToolBar* person = Bar(3);
  TToolBar* goTo = Bar(2);
  TToolBar* help = Bar(1);
  form->Show();
  dock->PlaceBar(extra, 11, 2);
  dock->PlaceBar(person, 11 + extra->Width(), 2);
  dock->PlaceBar(goTo, 11 + extra->Width() + person->Width(), 2);
  dock->PlaceBar(help, 11, 28);
  Simulate::ProcessEvents();
  const int goToLeft = goTo->Left();

  extra->Buttons(1)->SetStyle(tbsDropDown);
  extra->Buttons(1)->SetWidth(38);
  EXPECT_EQ(person->Left(), extra->Left() + extra->Width());
  EXPECT_EQ(goTo->Left(), person->Left() + person->Width());
  EXPECT_EQ(goTo->Left(), goToLeft + 38 - 23);
  EXPECT_EQ((std::vector<int>{help->Left(), help->Top()}), (std::vector<int>{11, 28}));

  extra->SetWidth(400 - 20);
  EXPECT_EQ(person->Top(), 28) << "past the window's edge: the next row, after the bar there";
  EXPECT_EQ(person->Left(), help->Left() + help->Width());
  EXPECT_GE(goTo->Left(), person->Left() + person->Width());
  const auto overlap = [](const TToolBar* a, const TToolBar* b) {
    return a->Left() < b->Left() + b->Width() && b->Left() < a->Left() + a->Width() && a->Top() == b->Top();
  };
  for (TToolBar* bar : {extra, person, goTo, help})
    for (TToolBar* other : {extra, person, goTo, help})
      if (bar != other) {
        EXPECT_FALSE(overlap(bar, other)) << bar->Left() << " " << other->Left();
      }
}

// A bar filling a panel of one row: when a narrower window sends a tool bar to the next row, the
// panel takes the height of both rows.
TEST_F(ToolBarsTest, ABarFillingItsPanelGivesThePanelTheHeightOfItsRows) {
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetAlign(alTop);
  panel->SetHeight(28);
  dock->SetParent(panel);
  dock->SetAlign(alClient);
  TToolBar* file = Bar(8);
  TToolBar* search = Bar(8);
  form->Show();
  dock->PlaceBar(file, 11, 2);
  dock->PlaceBar(search, 11 + file->Width(), 2);
  Simulate::ProcessEvents();
  form->SetWidth(file->Width() + search->Width() / 2);
  Simulate::ProcessEvents();
  EXPECT_GT(search->Top(), file->Top());
  EXPECT_EQ(panel->Height(), search->Top() + search->Height() + 2);
}

}  // namespace
