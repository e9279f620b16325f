/*
 * Exercises page controls, track bars, trees, up-downs, progress bars and date controls through
 * their own interface, and looks at the Qt widget behind Handle() where layout or mouse positions
 * matter. Each test gets a new form from the fixture, whose helpers create controls owned by that
 * form. User actions go through Simulate or the click of a Qt button, changes in code through the
 * setters, and counters or logs filled by the event handlers show which of the two raise an event.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// The form is made after the base set-up and freed before the base tear-down, and its controls go
// with it, so tests free just the objects whose removal they check.
class ComCtrlsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 500, 400);
  }
  void TearDown() override {
    form.reset();
    WidgetTest::TearDown();
  }

 public:
  // Public, because the case lambdas below call the helpers through a ComCtrlsTest&, which code in
  // a derived test class may not do with protected members. The form owns the control whatever its
  // parent is; without a parent argument it sits directly on the form.
  template <class T>
  T* Add(TWinControl* parent = nullptr) {
    auto* control = new T(form.get());
    control->SetParent(parent ? parent : form.get());
    return control;
  }

  TTabSheet* AddSheet(TPageControl* pc, const char* caption) {
    auto* sheet = new TTabSheet(form.get());
    sheet->SetPageControl(pc);
    sheet->SetCaption(caption);
    return sheet;
  }

  TOwnedPtr<TForm> form;
};

TEST_F(ComCtrlsTest, ChangesInCodeRaiseTheEventsTheWindowCodeExpects) {
  // make builds the control, hooks its event to the counter and returns the change still to be
  // made. Set-up steps placed before the hook therefore stay out of the count; the last field is
  // the number of events expected.
  struct Case {
    const char* name;
    std::function<std::function<void()>(ComCtrlsTest&, int& raised)> make;
    int raised;
  };
  const std::vector<Case> cases{
      {"page control ActivePage",
       [](ComCtrlsTest& t, int& n) {
         auto* pc = t.Add<TPageControl>();
         t.AddSheet(pc, "Persoon");
         auto* second = t.AddSheet(pc, "Relatie");
         pc->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([pc, second] { pc->SetActivePage(second); });
       },
       0},
      {"page control ActivePageIndex",
       [](ComCtrlsTest& t, int& n) {
         auto* pc = t.Add<TPageControl>();
         t.AddSheet(pc, "Persoon");
         t.AddSheet(pc, "Relatie");
         pc->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([pc] { pc->SetActivePageIndex(1); });
       },
       0},
      {"track bar Position",
       [](ComCtrlsTest& t, int& n) {
         auto* bar = t.Add<TTrackBar>();
         bar->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([bar] { bar->SetPosition(4); });
       },
       1},
      {"track bar Position unchanged",
       [](ComCtrlsTest& t, int& n) {
         auto* bar = t.Add<TTrackBar>();
         bar->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([bar] { bar->SetPosition(0); });
       },
       0},
      {"track bar Max below the position",
       [](ComCtrlsTest& t, int& n) {
         // The position goes to 8 before the handler is hooked, so the one event counted comes
         // from SetMax(5), which leaves 8 out of range.
         auto* bar = t.Add<TTrackBar>();
         bar->SetPosition(8);
         bar->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([bar] { bar->SetMax(5); });
       },
       1},
      {"tree view Selected",
       [](ComCtrlsTest& t, int& n) {
         auto* tree = t.Add<TTreeView>();
         auto* node = tree->Items().Add(nullptr, "Algemeen");
         tree->OnChange = [&n](TObject*, TTreeNode*) { ++n; };
         return std::function<void()>([tree, node] { tree->SetSelected(node); });
       },
       1},
      {"tree view node deleted",
       [](ComCtrlsTest& t, int& n) {
         auto* tree = t.Add<TTreeView>();
         auto* node = tree->Items().Add(nullptr, "Algemeen");
         tree->Items().Add(nullptr, "Bestanden");
         // Selected before the handler is hooked: the case is about deleting the selected node
         // while another node remains, and that raises no OnChange.
         tree->SetSelected(node);
         tree->OnChange = [&n](TObject*, TTreeNode*) { ++n; };
         return std::function<void()>([node] { node->Delete(); });
       },
       0},
      {"date picker Date",
       [](ComCtrlsTest& t, int& n) {
         auto* picker = t.Add<TDateTimePicker>();
         picker->SetDate({1901, 3, 12});
         picker->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([picker] { picker->SetDate({1950, 5, 1}); });
       },
       1},
      {"month calendar Date unchanged",
       [](ComCtrlsTest& t, int& n) {
         auto* calendar = t.Add<TMonthCalendar>();
         calendar->SetDate({1901, 3, 12});
         calendar->OnChange = [&n](TObject*) { ++n; };
         return std::function<void()>([calendar] { calendar->SetDate({1901, 3, 12}); });
       },
       0},
      {"up-down Position",
       [](ComCtrlsTest& t, int& n) {
         auto* upDown = t.Add<TUpDown>();
         upDown->OnClick = [&n](TObject*, TUDBtnType) { ++n; };
         return std::function<void()>([upDown] { upDown->SetPosition(3); });
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int raised = 0;
    // The handler is tied to this round's counter, so each case counts from zero.
    const std::function<void()> change = c.make(*this, raised);
    change();
    EXPECT_EQ(raised, c.raised);
  }
}

TEST_F(ComCtrlsTest, PageControlTabsAndPages) {
  auto* pc = Add<TPageControl>();
  pc->SetBounds(0, 0, 400, 300);
  auto* person = AddSheet(pc, "Persoon");
  auto* hiddenTab = AddSheet(pc, "Verborgen");
  auto* relation = AddSheet(pc, "Relatie");
  auto* edit = Add<TEdit>(relation);
  hiddenTab->SetTabVisible(false);
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  form->Show();

  EXPECT_EQ(pc->ActivePage(), person);  // the first page shows
  EXPECT_TRUE(person->Visible());
  // The edit sits on "Relatie", a page that is not showing yet, so it cannot take the focus until
  // that page is picked.
  EXPECT_FALSE(edit->CanFocus());
  auto* tabs = pc->Handle()->findChild<QTabBar*>();
  ASSERT_EQ(tabs->count(), 2);
  // Tab numbers skip the page without a visible tab: tab 1 is "Relatie", although that is page 2.
  const QRect second = tabs->tabRect(1);
  // tabRect is in the tab bar's coordinates, while ClickAt is given a point in the page control,
  // hence the mapping.
  const QPoint at = tabs->mapTo(pc->Handle(), second.center());
  Simulate::ClickAt(pc, {at.x(), at.y()});  // the user picks "Relatie"
  EXPECT_EQ(pc->ActivePage(), relation);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(edit->CanFocus());
  EXPECT_FALSE(person->Visible());

  pc->SetActivePage(hiddenTab);  // still a page for the code
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  EXPECT_TRUE(hiddenTab->Showing());
  EXPECT_EQ(hiddenTab->Bounds(), pc->AlignArea());
  person->SetBounds(0, 0, 600, 500);  // as a scaled layout sets it: a sheet fills the page area
  EXPECT_EQ(person->Bounds(), pc->AlignArea());

  relation->SetPageIndex(0);
  EXPECT_EQ(pc->Pages(0), relation);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Relatie"));
  hiddenTab->Free();  // the active page goes: its neighbour shows
  EXPECT_EQ(pc->PageCount(), 2);
  EXPECT_NE(pc->ActivePage(), nullptr);
  // Still the one change from the user's click: activating a page from code, moving a page and
  // freeing the active one raised none.
  EXPECT_EQ(changes, 1);
}

TEST_F(ComCtrlsTest, TreeNodesInTreeOrderAndSorted) {
  auto* tree = Add<TTreeView>();
  TTreeNodes& items = tree->Items();
  auto* program = items.Add(nullptr, "Programma");
  auto* fonts = items.AddChild(program, "Lettertype");
  items.AddChild(program, "Algemeen");
  // Add and Insert take a sibling, AddChild and AddChildFirst a parent. "Lijsten" thus goes to the
  // end of the level "Programma" is on, and "Boom" below lands just before "Programma".
  auto* lists = items.Add(program, "Lijsten");
  items.AddChildFirst(lists, "Kolommen");
  items.Insert(program, "Boom");
  std::vector<UnicodeString> order;
  // GetNext enters a node's children before going to its next sibling. The level is appended to
  // the text, so one list checks both order and depth: "Lettertype1" lies under "Programma0".
  for (TTreeNode* n = items.GetFirstNode(); n; n = n->GetNext()) order.push_back(n->Text() + IntToStr(n->Level()));
  EXPECT_EQ(order,
            (std::vector<UnicodeString>{"Boom0", "Programma0", "Lettertype1", "Algemeen1", "Lijsten0", "Kolommen1"}));
  EXPECT_EQ(items.Count(), 6);
  // The index counts nodes of all levels in tree order: "Boom" is 0, "Programma" 1, "Lettertype"
  // 2.
  EXPECT_EQ(items.Item(2), fonts);
  EXPECT_EQ(fonts->Parent(), program);
  EXPECT_EQ(fonts->getNextSibling()->Text(), "Algemeen");

  tree->SetSortType(stText);
  EXPECT_EQ(program->Item(0)->Text(), "Algemeen");
  fonts->SetText("Afdrukken");  // stays in order as its text changes
  EXPECT_EQ(program->Item(0), fonts);
  items.AddChild(program, "Aa");
  EXPECT_EQ(program->Item(0)->Text(), "Aa");
  // Automatic sorting goes off first, so the order checked next comes from the comparison alone.
  // It swaps its arguments and so sorts descending, at both levels: "Algemeen" before "Afdrukken"
  // and "Aa", and "Programma" before "Lijsten" and "Boom".
  tree->SetSortType(stNone);
  tree->CustomSort([](TTreeNode* a, TTreeNode* b) { return b->Text().Compare(a->Text()); });
  EXPECT_EQ(program->Item(0)->Text(), "Algemeen");
  EXPECT_EQ(items.GetFirstNode()->Text(), "Programma");

  program->Delete();
  // Of seven nodes, "Programma" takes its three children along, which leaves "Boom", "Lijsten" and
  // "Kolommen".
  EXPECT_EQ(items.Count(), 3);
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(items.GetFirstNode(), nullptr);
}

// A node's text longer than the view is never cut: the view scrolls sideways to it, and says how
// wide it must be to show every shown node whole, the expanded ones included.
TEST_F(ComCtrlsTest, TreeTextsAreScrolledToNotCut) {
  form->Show();
  auto* tree = Add<TTreeView>();
  tree->SetBounds(0, 0, 120, 200);
  TTreeNode* root = tree->Items().Add(nullptr, "Standaard grafische rapporten...");
  tree->Items().AddChild(root, "Kwartierstaat (Grafisch) met een heel lange naam");
  Simulate::ProcessEvents();
  auto* view = static_cast<QTreeWidget*>(tree->Handle());
  const QFontMetrics fm(view->font());
  const int rootText = fm.horizontalAdvance(QStringLiteral("Standaard grafische rapporten..."));
  EXPECT_GE(view->columnWidth(0), rootText);
  EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
  // Kept to compare with the width needed once the longer child text shows.
  const int collapsed = tree->NeededWidth();
  EXPECT_GT(collapsed, rootText);

  root->Expand(false);
  Simulate::ProcessEvents();
  const int child = fm.horizontalAdvance(QStringLiteral("Kwartierstaat (Grafisch) met een heel lange naam"));
  // The child starts further in than the root, so the column must hold its text plus at least one
  // indent.
  EXPECT_GE(view->columnWidth(0), child + tree->Indent());
  EXPECT_GT(tree->NeededWidth(), collapsed);

  // Wider than its nodes, the column fills the view and nothing scrolls.
  tree->SetWidth(tree->NeededWidth() + 50);
  Simulate::ProcessEvents();
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  EXPECT_GE(view->columnWidth(0), view->viewport()->width());
}

TEST_F(ComCtrlsTest, TreeSelectionByUserAndCodeCanBeRefused) {
  auto* tree = Add<TTreeView>();
  tree->SetBounds(0, 0, 200, 200);
  auto* first = tree->Items().Add(nullptr, "Eerste");
  auto* second = tree->Items().Add(nullptr, "Tweede");
  std::vector<std::string> log;
  bool allow = true;
  // Runs before the selection moves and can refuse the move through allowChange. The test switches
  // the answer with allow, and OnChange follows just for moves that were accepted.
  tree->OnChanging = [&](TObject*, TTreeNode* n, bool& allowChange) {
    log.push_back("changing to " + n->Text().ToUtf8());
    allowChange = allow;
  };
  tree->OnChange = [&](TObject*, TTreeNode* n) { log.push_back("change to " + n->Text().ToUtf8()); };
  form->Show();
  tree->SetSelected(first);
  const QRect rect = static_cast<QTreeWidget*>(tree->Handle())
                         ->visualItemRect(static_cast<QTreeWidget*>(tree->Handle())->topLevelItem(1));
  // The item's rectangle is in viewport coordinates; GetNodeAt and ClickAt get the same point
  // mapped to the tree control.
  const QPoint at = static_cast<QTreeWidget*>(tree->Handle())->viewport()->mapTo(tree->Handle(), rect.center());
  EXPECT_EQ(tree->GetNodeAt(at.x(), at.y()), second);
  allow = false;
  Simulate::ClickAt(tree, {at.x(), at.y()});
  EXPECT_EQ(tree->Selected(), first);
  tree->SetSelected(second);
  EXPECT_EQ(tree->Selected(), first);
  allow = true;
  Simulate::ClickAt(tree, {at.x(), at.y()}, mbRight);  // no right-click select
  EXPECT_EQ(tree->Selected(), first);
  tree->RightClickSelect = true;
  Simulate::ClickAt(tree, {at.x(), at.y()}, mbRight);
  EXPECT_EQ(tree->Selected(), second);
  // The two refusals, one by click and one from code, each leave a "changing to Tweede" without a
  // "change to". The right click before RightClickSelect was set does not even ask, so it leaves
  // no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"changing to Eerste", "change to Eerste", "changing to Tweede",
                                           "changing to Tweede", "changing to Tweede", "change to Tweede"}));
}

TEST_F(ComCtrlsTest, UpDownStepsTheNumberInItsEdit) {
  auto* edit = Add<TEdit>();
  edit->SetBounds(10, 10, 60, 21);
  auto* upDown = Add<TUpDown>();
  upDown->SetMin(8);
  upDown->SetMax(15);
  upDown->SetPosition(12);
  upDown->SetAssociate(edit);
  EXPECT_EQ(edit->Text(), "12");
  // The edit ran from 10 to 10 + 60 = 70. It gives up the width of the buttons, so the pair
  // together still ends at 70.
  EXPECT_EQ(upDown->Left() + upDown->Width(), 70);  // on the edit's right edge
  EXPECT_EQ(edit->Width(), 60 - upDown->Width());
  EXPECT_EQ(upDown->Height(), 21);

  edit->SetText("20");  // the edit may show more than the maximum
  // Position follows the number in the edit but is held to the range 8 to 15, so 20 gives 15 while
  // the text stays as it was.
  EXPECT_EQ(upDown->Position(), 15);
  EXPECT_EQ(edit->Text(), "20");
  std::vector<TUDBtnType> clicks;
  upDown->OnClick = [&](TObject*, TUDBtnType button) { clicks.push_back(button); };
  form->Show();
  auto buttons = upDown->Handle()->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // The step starts from the limited position, not from the text: 15 - 1 = 14, not 19.
  buttons[1]->click();  // down
  EXPECT_EQ(edit->Text(), "14");
  buttons[0]->click();
  buttons[0]->click();
  EXPECT_EQ(edit->Text(), "15");
  // The second step up found the position already at 15 and changed nothing, yet it raised OnClick
  // like the others.
  EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btPrev, btNext, btNext}));
  edit->SetText("10");
  // The arrow key goes to the edit, which keeps the focus role, and steps the associated up-down
  // from 10 to 11.
  Simulate::Key(edit, VK_UP);
  EXPECT_EQ(edit->Text(), "11");
  edit->SetText("geen getal");
  EXPECT_EQ(upDown->Position(), 11);  // the last number stands
}

TEST_F(ComCtrlsTest, ProgressBarHoldsItsRange) {
  auto* bar = Add<TProgressBar>();
  bar->SetMax(50);
  struct Case {
    std::function<void()> change;
    int position;
  };
  // The cases share one bar and must run in this order, as each starts from the position the last
  // one left. SetPosition and StepBy stop at the ends of 0 to 50, while StepIt wraps: 50 + 10 = 60
  // is past the end, and less the 51 positions of the range that is 9; the next step gives 19.
  const Case cases[] = {
      {[bar] { bar->SetPosition(60); }, 50}, {[bar] { bar->SetPosition(-5); }, 0}, {[bar] { bar->StepBy(45); }, 45},
      {[bar] { bar->StepBy(45); }, 50},      {[bar] { bar->StepIt(); }, 9},  // past the end it starts again
      {[bar] { bar->StepIt(); }, 19},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(bar->Position(), c.position);
  }
}

TEST_F(ComCtrlsTest, DateControls) {
  auto* picker = Add<TDateTimePicker>();
  picker->SetDate({1901, 3, 12});
  Clock::DateTime date = picker->Date();
  EXPECT_EQ(date.Year, 1901);
  EXPECT_EQ(date.Month, 3);
  EXPECT_EQ(date.Day, 12);
  // Days count from Sunday as 1, which makes Tuesday 3.
  EXPECT_EQ(date.DayOfWeek, 3);  // a Tuesday
  // February 1901 has no 30th: an impossible date is refused with an exception, not moved to a
  // nearby day.
  EXPECT_THROW(picker->SetDate({1901, 2, 30}), Exception);
  picker->SetDate({1500, 1, 1});  // old dates are dates too
  EXPECT_EQ(picker->Date().Year, 1500);
  picker->SetDateFormat(dfLong);
  picker->SetDate({1901, 3, 12});
  // The long format writes the month as a word, so this check depends on Dutch month names.
  EXPECT_TRUE(static_cast<QDateEdit*>(picker->Handle())->text().contains(QStringLiteral("maart")));

  auto* calendar = Add<TMonthCalendar>();
  calendar->SetWeekNumbers(true);
  int changes = 0;
  calendar->OnChange = [&](TObject*) { ++changes; };
  // 2024 is a leap year, so the 29th is valid. Setting it from code raises OnChange once, unlike
  // setting the page of a page control.
  calendar->SetDate({2024, 2, 29});
  EXPECT_EQ(calendar->Date().Day, 29);
  EXPECT_EQ(changes, 1);
}

}  // namespace
