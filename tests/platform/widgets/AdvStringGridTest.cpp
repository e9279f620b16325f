/*
 * Drives a grid on a shown form with simulated mouse, wheel and key input, then checks the current
 * row, the events raised and the painted pixels. The fixture fixes sizes so that expected numbers
 * can be worked out by hand, and each test sets its own row count and options on top. Handlers log
 * what they are told into locals, and the logs are compared afterwards. Some effects wait for the
 * event loop, so ProcessEvents often stands between a change and the look at it.
 */
#include "platform/widgets/AdvStringGrid.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QScrollBar>
#include <QToolTip>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "tests/platform/widgets/GridTestSupport.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using gridtest::CountColor;
using gridtest::Grab;
using gridtest::ToQRect;

// A grid of three 100-pixel columns with 20-pixel rows and one header row, on a shown form.
class AdvStringGridTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form = CreateForm<TForm>(nullptr);
    form->SetBounds(0, 0, 420, 320);
    grid = new TAdvStringGrid(form);
    grid->SetParent(form);
    // Without a border the cells start at the control's own corner. Of the 300 pixels the header
    // takes 20, which leaves 280, or 14 rows of 20.
    grid->SetBorderStyle(bsNone);
    grid->SetBounds(0, 0, 400, 300);
    grid->SetColCount(3);
    grid->SetFixedCols(0);
    grid->SetDefaultRowHeight(20);
    for (int col = 0; col < 3; ++col) grid->SetColWidths(col, 100);
    form->Show();
    Simulate::ProcessEvents();
  }

  void TearDown() override {
    // The form owns the grid, so this frees both.
    form->Free();
    WidgetTest::TearDown();
  }

  // Only for cells in view: a cell scrolled out has an empty rectangle, whose middle means
  // nothing.
  TPoint Middle(int col, int row) const {
    const TRect r = grid->CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  QScrollBar* VerticalBar() const { return static_cast<QAbstractScrollArea*>(grid->Handle())->verticalScrollBar(); }

  TForm* form = nullptr;
  TAdvStringGrid* grid = nullptr;
};

TEST_F(AdvStringGridTest, AHundredThousandRowsAreAskedForOnlyWhileInView) {
  grid->SetRowCount(100001);
  std::set<int> asked;
  grid->OnGetDisplText = [&](TObject*, int col, int row, UnicodeString& value) {
    asked.insert(row);
    value = "<b>" + IntToStr(row) + "</b>:" + IntToStr(col);
  };
  // The rows a paint may ask for: the header, the whole rows in view and one more, which may show
  // in part at the bottom.
  const auto shownRows = [&] {
    std::set<int> rows{0};
    for (int row = grid->TopRow(); row <= grid->TopRow() + grid->VisibleRowCount(); ++row) rows.insert(row);
    return rows;
  };
  // The last row is 100000, so the tops 99990 and 100001 both lie too far down and are pulled
  // back. With 14 rows in view the last top is 100001 - 14 = 99987.
  for (int top : {1, 50000, 99990, 100001}) {
    grid->SetTopRow(top);
    asked.clear();
    Grab(grid);
    EXPECT_FALSE(asked.empty());
    for (int row : asked) EXPECT_TRUE(shownRows().count(row)) << "row " << row << " at top " << grid->TopRow();
  }
  EXPECT_EQ(grid->TopRow(), 100001 - grid->VisibleRowCount());  // the last row in view at the bottom
  EXPECT_EQ(VerticalBar()->maximum(), grid->TopRow());

  // One notch of the wheel: the rows in view move on screen, only the row that came in is asked.
  grid->SetTopRow(500);
  // Lets the repaint for the new top finish first, so that its rows do not end up in the set
  // checked below.
  Simulate::ProcessEvents();
  asked.clear();
  gridtest::Wheel(grid, Middle(1, 505), -1);
  Simulate::ProcessEvents();
  EXPECT_EQ(grid->TopRow(), 501);
  // With 14 rows in view, going from top 500 to 501 brings in just row 501 + 14 - 1 = 514.
  EXPECT_EQ(asked, (std::set<int>{501 + grid->VisibleRowCount() - 1}));
  grid->SetRow(1);
  Simulate::Key(grid, VK_END);
  EXPECT_EQ(grid->Row(), 100000);
  Simulate::Key(grid, VK_HOME);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->TopRow(), 1);
  // Painting asked the handler for many texts, yet none of them was stored as a cell.
  EXPECT_EQ(grid->StoredCellCount(), 0);
  EXPECT_EQ(grid->Cells(1, 50000), "");

  // Texts set in code, wherever the row, cost no walk over the rows before it.
  for (int row = 1; row <= 100000; ++row) grid->SetCells(0, row, "x");
  EXPECT_EQ(grid->StoredCellCount(), 100000);
  // An empty text removes the cell from the store rather than keeping an empty entry, so the count
  // falls back to 0.
  for (int row = 1; row <= 100000; ++row) grid->SetCells(0, row, "");
  EXPECT_EQ(grid->StoredCellCount(), 0);
}

TEST_F(AdvStringGridTest, SelectCellAsksBeforeEveryMoveOfTheCurrentRow) {
  grid->SetRowCount(10);
  grid->SetOptions(grid->Options() | goRowSelect);
  std::vector<int> asked;
  bool refuse = false;
  grid->OnSelectCell = [&](TObject*, int, int row, bool& canSelect) {
    asked.push_back(row);
    // The handler answers through canSelect; refuse is true only within the two steps that set it.
    canSelect = !refuse;
  };
  int selectionEvents = 0;
  grid->OnSelectionChanged = [&](TObject*, int, int, int, int) { ++selectionEvents; };

  // Row is the current row after the step, Asked the rows the handler was asked about, and
  // SelectionEvents how often OnSelectionChanged ran.
  struct Step {
    const char* What;
    std::function<void()> Do;
    int Row;
    std::vector<int> Asked;
    int SelectionEvents;
  };
  // Each step starts from the row the one before it left, so their order matters. Moves made in
  // code ask OnSelectCell but raise no selection event; a click or key that moves the row does
  // both. Staying on the same row or naming the header row asks nothing.
  const std::vector<Step> steps = {
      {"code", [&] { grid->SetRow(3); }, 3, {3}, 0},
      {"same row", [&] { grid->SetRow(3); }, 3, {}, 0},
      {"header row", [&] { grid->SetRow(0); }, 3, {}, 0},
      {"click", [&] { Simulate::ClickAt(grid, Middle(1, 5)); }, 5, {5}, 1},
      {"key", [&] { Simulate::Key(grid, VK_DOWN); }, 6, {6}, 1},
      {"refused", [&] { refuse = true; grid->SetRow(8); refuse = false; }, 6, {8}, 0},
      {"refused click", [&] { refuse = true; Simulate::ClickAt(grid, Middle(0, 2)); refuse = false; }, 6, {2}, 0},
      {"suspended", [&] { grid->SetSelectCellSuspended(true); grid->SetRow(9); grid->SetSelectCellSuspended(false); }, 9,
       {}, 0},
  };
  for (const Step& step : steps) {
    asked.clear();
    selectionEvents = 0;
    step.Do();
    EXPECT_EQ(grid->Row(), step.Row) << step.What;
    EXPECT_EQ(asked, step.Asked) << step.What;
    EXPECT_EQ(selectionEvents, step.SelectionEvents) << step.What;
  }
  // Ten rows are numbered 0 to 9, so 10 is the first one out of range.
  EXPECT_THROW(grid->SetRow(10), ERangeError);
  EXPECT_THROW(grid->SetRow(-1), ERangeError);
  // Row 9 no longer exists among four rows, so the current row drops to the last one, 3.
  grid->SetRowCount(4);  // the current row follows without asking
  EXPECT_EQ(grid->Row(), 3);
}

TEST_F(AdvStringGridTest, RangeAndDisjointRowSelection) {
  grid->SetRowCount(20);
  grid->SetOptions(grid->Options() | goRowSelect | goRangeSelect);
  grid->DisjunctRowSelect = true;
  Simulate::ClickAt(grid, Middle(0, 2));
  Simulate::ClickAt(grid, Middle(2, 5), mbLeft, ssShift);
  EXPECT_EQ(grid->Row(), 2);  // the far end moved, not the current row
  EXPECT_EQ(grid->Selection(), (TGridRect{0, 2, 2, 5}));
  EXPECT_EQ(grid->SelectedRowCount(), 4);
  EXPECT_TRUE(grid->IsRowSelected(4));
  EXPECT_FALSE(grid->IsRowSelected(6));

  // Shift with an arrow moves the current row and holds the far end, the reverse of a Shift click.
  // So 2 to 5 shrinks to 3 to 5.
  Simulate::Key(grid, VK_DOWN, ssShift);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Selection(), (TGridRect{0, 3, 2, 5}));

  // Ctrl clicks toggle single rows: 9 joins 3, 4 and 5, then 4 drops out. Row 4 still becomes the
  // current row although it is no longer selected.
  Simulate::ClickAt(grid, Middle(0, 9), mbLeft, ssCtrl);
  Simulate::ClickAt(grid, Middle(0, 4), mbLeft, ssCtrl);
  EXPECT_EQ(grid->SelectedRowCount(), 3);  // 3, 5 and 9
  EXPECT_TRUE(grid->IsRowSelected(9));
  EXPECT_FALSE(grid->IsRowSelected(4));
  EXPECT_EQ(grid->Row(), 4);

  gridtest::DragInside(grid, Middle(1, 10), Middle(1, 13));
  EXPECT_EQ(grid->Row(), 10);
  EXPECT_EQ(grid->Selection(), (TGridRect{0, 10, 2, 13}));

  // The arguments are a first row and a number of rows, so this selects 1 to 19.
  grid->SelectRows(1, 19);
  EXPECT_EQ(grid->SelectedRowCount(), 19);
  EXPECT_EQ(grid->Row(), 1);
  grid->ClearRowSelect();
  // With the selection cleared, the count of 1 is the current row.
  EXPECT_EQ(grid->SelectedRowCount(), 1);

  // Without range selection a Shift click acts as a plain one and takes the current row along.
  grid->SetOptions(grid->Options() & ~goRangeSelect);
  Simulate::ClickAt(grid, Middle(0, 7), mbLeft, ssShift);
  EXPECT_EQ(grid->SelectedRowCount(), 1);
  EXPECT_EQ(grid->Row(), 7);
}

TEST_F(AdvStringGridTest, MarkupIsDrawnWithColoursBackgroundsAndImages) {
  grid->SetRowCount(4);
  // Images count from 0, so idx:1 is the green square and idx:0, the blue one, is used by no cell.
  grid->SetGridImages(gridtest::SquareImageList(form, {Qt::blue, QColor(0, 200, 0)}));
  grid->SetCells(0, 1, "<FONT color=\"#FF0000\"><b>Rood</b></FONT>");
  grid->SetCells(1, 1, "<FONT bgcolor=\"#0000FF\">&nbsp;&nbsp;&nbsp;</FONT>");
  grid->SetCells(2, 1, "x <IMG src=\"idx:1\"> y");
  grid->SetCells(2, 2, "<IMG src=\"idx:7\">");  // no such image: nothing drawn
  const QImage image = Grab(grid);
  EXPECT_GT(CountColor(image, ToQRect(grid->CellRect(0, 1)), Qt::red), 10);
  EXPECT_GT(CountColor(image, ToQRect(grid->CellRect(1, 1)), Qt::blue), 20);
  // An exact count: the whole 13 by 13 square is drawn once, neither scaled nor cut off.
  EXPECT_EQ(CountColor(image, ToQRect(grid->CellRect(2, 1)), QColor(0, 200, 0)), 13 * 13);
  EXPECT_EQ(CountColor(image, ToQRect(grid->CellRect(2, 1)), Qt::blue), 0);
  EXPECT_EQ(CountColor(image, ToQRect(grid->CellRect(2, 2)), Qt::blue), 0);
}

TEST_F(AdvStringGridTest, AnchorsAreEnteredLeftAndClicked) {
  grid->SetRowCount(4);
  grid->SetCells(1, 1, "<a href=\"12\">twaalf</a>");
  grid->SetCells(1, 2, "<a href=\"https://example.org/p\">web</a>");
  std::vector<std::string> events;
  grid->OnAnchorEnter = [&](TObject*, int row, int col, const UnicodeString& a) {
    events.push_back("enter " + IntToStr(row).ToUtf8() + "," + IntToStr(col).ToUtf8() + " " + a.ToUtf8());
  };
  grid->OnAnchorExit = [&](TObject*, int, int, const UnicodeString& a) { events.push_back("exit " + a.ToUtf8()); };
  bool autoHandle = true;
  grid->OnAnchorClick = [&](TObject*, int row, int, const UnicodeString& a, bool& handle) {
    events.push_back("click " + IntToStr(row).ToUtf8() + " " + a.ToUtf8());
    // What the handler leaves in handle decides whether the grid opens the address itself.
    handle = autoHandle;
  };
  // The launcher lambda captures nothing, so its calls are gathered in a static. A static outlives
  // one run of the test, hence the clear.
  static std::vector<std::vector<std::string>> launched;
  launched.clear();
  Shell::TestHooks::SetLauncher([](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });

  const TRect link = grid->CellRect(1, 1);
  const TPoint onLink{link.Left + 6, (link.Top + link.Bottom) / 2};
  gridtest::MoveTo(grid, onLink);
  gridtest::MoveTo(grid, {link.Left + 8, onLink.y});  // still on it: nothing new
  gridtest::MoveTo(grid, {link.Right - 5, onLink.y});  // past the text
  // Beside the link text, still in the same cell: this click must add no event.
  Simulate::ClickAt(grid, {link.Right - 5, onLink.y});
  gridtest::MoveTo(grid, onLink);
  Simulate::ClickAt(grid, onLink);
  const TRect web = grid->CellRect(1, 2);
  const TPoint onWeb{web.Left + 6, (web.Top + web.Bottom) / 2};
  gridtest::MoveTo(grid, onWeb);
  Simulate::ClickAt(grid, onWeb);
  autoHandle = false;
  Simulate::ClickAt(grid, onWeb);
  // The hook is shared by the whole program, so it is taken off before the ASSERT below can leave
  // the test early.
  Shell::TestHooks::SetLauncher(nullptr);

  const std::vector<std::string> expected = {
      "enter 1,1 12", "exit 12", "enter 1,1 12", "click 1 12", "exit 12", "enter 2,1 https://example.org/p",
      "click 2 https://example.org/p", "click 2 https://example.org/p"};
  EXPECT_EQ(events, expected);
  // A person number left to the grid opens nothing; the web address opens once, while handled.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "https://example.org/p");
}

TEST_F(AdvStringGridTest, RowHeightsSetWhilePaintingRenewTheScrollRange) {
  grid->SetRowCount(200);
  grid->OnGetDisplText = [&](TObject* sender, int col, int row, UnicodeString& value) {
    auto* g = static_cast<TAdvStringGrid*>(sender);
    // Changes heights in the middle of a paint: odd rows become 40 high, even rows keep the
    // default 20. The header and the other columns are left alone, so each row is set from one
    // cell only.
    if (row > 0 && col == 0) g->SetRowHeights(row, row % 2 ? 40 : g->DefaultRowHeight());
    value = IntToStr(row);
  };
  grid->SetTopRow(100);
  EXPECT_EQ(VerticalBar()->pageStep(), 14);
  Grab(grid);
  // The scroll bar takes over the new heights once events run, not inside the paint.
  Simulate::ProcessEvents();
  EXPECT_EQ(grid->RowHeights(101), 40);
  EXPECT_EQ(grid->RowHeights(102), 20);
  // 280 pixels below the header hold rows 100 (20), 101 (40), ... : nine whole rows.
  EXPECT_EQ(grid->VisibleRowCount(), 9);
  EXPECT_EQ(VerticalBar()->pageStep(), 9);
}

TEST_F(AdvStringGridTest, AutoSizeRowIsCappedAndATallCellScrollsItsOwnText) {
  grid->SetRowCount(4);
  grid->SetCells(0, 1, "een<br>twee");
  grid->SetCells(2, 2, "1<br>2<br>3<br>4<br>5<br>6<br>7<br>8<br>9<br>10<br>11<br>12");
  grid->AutoSizeRow(1, 100);
  const int twoLines = grid->RowHeights(1);
  EXPECT_GT(twoLines, 20);
  EXPECT_LT(twoLines, 100);
  grid->AutoSizeRow(2, 100);
  EXPECT_EQ(grid->RowHeights(2), 100);
  // A limit of 0 means no limit, so the twelve lines now take more than 100 pixels. The cap is put
  // back afterwards, since the wheel steps below need text that does not fit.
  grid->AutoSizeRow(2, 0);
  EXPECT_GT(grid->RowHeights(2), 100);
  grid->AutoSizeRow(2, 100);

  grid->AddScrollBar(2, 2);
  EXPECT_TRUE(grid->HasScrollBar(2, 2));
  const int topBefore = grid->TopRow();
  gridtest::Wheel(grid, Middle(2, 2), -1);  // the cell's text moves, the rows do not
  EXPECT_EQ(grid->TopRow(), topBefore);
  const QImage scrolled = Grab(grid);
  grid->SetCells(2, 2, grid->Cells(2, 2));  // same text, same scroll position
  EXPECT_EQ(Grab(grid), scrolled);
  // Scrolling back up must change the picture, which also proves that the first notch had moved
  // the text.
  gridtest::Wheel(grid, Middle(2, 2), 1);
  EXPECT_NE(Grab(grid), scrolled);
}

// A row sized to its texts stays so when a window resets the default height (every window made
// with the grid's owner does) and follows its columns' widths, until it is given a height itself.
TEST_F(AdvStringGridTest, ARowSizedToItsTextsKeepsFollowingThem) {
  grid->SetWordWrap(true);
  grid->SetRowCount(3);
  grid->SetCells(0, 1, "Haarlemmerliede en Spaarnwoude, Noord-Holland");
  grid->AutoSizeRow(1, 0);
  const int wrapped = grid->RowHeights(1);
  ASSERT_GT(wrapped, 30);
  // Setting the default height resets the rows, even with the value it already had: row 2 goes to
  // 20, while row 1 keeps the height measured from its text.
  grid->SetDefaultRowHeight(20);
  EXPECT_EQ(grid->RowHeights(1), wrapped);
  EXPECT_EQ(grid->RowHeights(2), 20);
  // A narrower column needs more lines and a wider one fewer. Back at 100 pixels the row must
  // return to exactly its first height, so it is measured anew each time and not adjusted step by
  // step.
  grid->SetColWidths(0, 40);
  EXPECT_GT(grid->RowHeights(1), wrapped);
  grid->SetColWidths(0, 380);
  EXPECT_LT(grid->RowHeights(1), wrapped);
  grid->SetColWidths(0, 100);
  EXPECT_EQ(grid->RowHeights(1), wrapped);

  grid->SetRowHeights(1, 25);  // a height of its own ends the following
  grid->SetDefaultRowHeight(20);
  // The height of 25 was a plain one, so the reset took it back to the default like any other.
  EXPECT_EQ(grid->RowHeights(1), 20);
  grid->AutoSizeRow(1, 0);
  grid->SetRowCount(1);  // the row goes, and comes back plain
  grid->SetRowCount(3);
  // A row that still followed its texts would be measured again at this change of width.
  grid->SetColWidths(0, 40);
  EXPECT_EQ(grid->RowHeights(1), 20);
}

TEST_F(AdvStringGridTest, ColumnsAreSizedAndMovedWithTheirTextsAndWidths) {
  grid->SetRowCount(5);
  grid->SetOptions(grid->Options() | goColSizing | goColMoving);
  for (int col = 0; col < 3; ++col) grid->SetCells(col, 1, "c" + IntToStr(col));
  grid->SetColWidths(2, 60);
  std::vector<std::string> events;
  grid->OnEndColumnSize = [&](TObject*, int col) { events.push_back("size " + std::to_string(col)); };
  grid->OnColumnMoved = [&](TObject*, int from, int to) {
    events.push_back("moved " + std::to_string(from) + ">" + std::to_string(to));
  };
  grid->OnClickCell = [&](TObject*, int row, int col) {
    events.push_back("click " + std::to_string(row) + "," + std::to_string(col));
  };
  const int headerY = grid->RowHeights(0) / 2;
  gridtest::DragInside(grid, {100, headerY}, {130, headerY});  // the edge between 0 and 1
  EXPECT_EQ(grid->ColWidths(0), 130);
  // The columns are now 130, 100 and 60 wide and end at 290, so dropping at 300 lies past the last
  // one and makes column 0 the last.
  gridtest::DragInside(grid, {20, headerY}, {300, headerY});  // column 0 to the last place
  // After the move the widths are 100, 60 and 130, so x = 150 falls in column 1. The click is the
  // only one in the log: neither drag may count as a click on the header.
  Simulate::ClickAt(grid, {150, headerY});
  EXPECT_EQ(events, (std::vector<std::string>{"size 0", "moved 0>2", "click 0,1"}));
  EXPECT_EQ(grid->Cells(0, 1), "c1");
  EXPECT_EQ(grid->Cells(1, 1), "c2");
  EXPECT_EQ(grid->Cells(2, 1), "c0");
  EXPECT_EQ(grid->ColWidths(0), 100);
  EXPECT_EQ(grid->ColWidths(1), 60);
  EXPECT_EQ(grid->ColWidths(2), 130);

  // Sizing needs the option, and the edge of a hidden column never takes it.
  grid->SetColWidths(1, 0);
  // Column 1 is 0 wide, so its right edge coincides with that of column 0 at x = 100. The drag
  // must size the visible column.
  gridtest::DragInside(grid, {100, headerY}, {120, headerY});
  EXPECT_EQ(grid->ColWidths(0), 120);
  EXPECT_EQ(grid->ColWidths(1), 0);
  grid->SetOptions(grid->Options() & ~(goColSizing | goColMoving));
  gridtest::DragInside(grid, {120, headerY}, {150, headerY});
  EXPECT_EQ(grid->ColWidths(0), 120);
}

// Texts set at run time widen their columns where the grid has room: first what it leaves unused,
// then what other columns hold beyond their own texts; a column the person sized stays, and a text
// that still cannot fit is cut with its whole text in the tip.
TEST_F(AdvStringGridTest, ColumnsWidenToTheTextsTheyGetWhereTheGridHasRoom) {
  // The columns take 100, 100 and 40 of the grid's 400 pixels, which leaves room for the texts
  // below to widen the first two.
  grid->SetRowCount(4);
  grid->SetOptions(grid->Options() | goColSizing);
  grid->SetColWidths(2, 40);
  grid->SetCells(0, 0, u"Code");
  grid->SetCells(1, 0, u"Consanguïniteit");
  grid->SetCells(0, 1, u"185.2.3.4.5.6.7.8.9");
  grid->SetCells(1, 1, u"zoon William geboren");
  Simulate::ProcessEvents();
  for (int col : {0, 1}) EXPECT_GE(grid->ColWidths(col), grid->CellTextWidth(col, 1)) << col;
  // Widening stops at the grid's own width, so no column is pushed out of view.
  EXPECT_LE(grid->ColWidths(0) + grid->ColWidths(1) + grid->ColWidths(2), grid->ClientWidth());

  // No unused room left: column 1 takes what column 0 has beyond its texts.
  const int before0 = grid->ColWidths(0);
  // Gives column 2 all the space that was left, so column 1 can grow only at the cost of another
  // column.
  grid->SetColWidths(2, grid->ClientWidth() - grid->ColWidths(0) - grid->ColWidths(1));
  // The short text frees column 0: its width now exceeds what its texts need. It may shrink, but
  // not below its header, Code.
  grid->SetCells(0, 1, u"17");
  grid->SetCells(1, 2, u"kleindochter Wilhelmina Theodora van Oldenbarnevelt");
  Simulate::ProcessEvents();
  EXPECT_LT(grid->ColWidths(0), before0);
  EXPECT_GE(grid->ColWidths(0), grid->CellTextWidth(0, 0));

  // A width the person gave stays, whatever the texts.
  const int headerY = grid->RowHeights(0) / 2;
  const int edge = grid->ColWidths(0);
  // Dragging the edge, unlike SetColWidths, marks the width as chosen by the person.
  gridtest::DragInside(grid, {edge, headerY}, {edge + 30, headerY});
  const int sized = grid->ColWidths(0);
  grid->SetCells(1, 3, u"een nog veel langere tekst die nergens in deze kolom past, hoe breed ook");
  Simulate::ProcessEvents();
  EXPECT_EQ(grid->ColWidths(0), sized);
  // What cannot fit shows whole in the tip.
  TRect area;
  const TRect cell = grid->CellRect(1, 3);
  EXPECT_EQ(grid->CutTextAt({cell.Left + 4, cell.Top + 4}, area),
            u"een nog veel langere tekst die nergens in deze kolom past, hoe breed ook");
}

TEST_F(AdvStringGridTest, TopLeftChangesAreReported) {
  grid->SetRowCount(100);
  grid->SetColCount(8);
  int changes = 0;
  grid->OnTopLeftChanged = [&](TObject*) { ++changes; };
  grid->SetTopRow(10);
  // The same top again is no change and raises nothing, so the two events counted below are the
  // new top row and the new left column.
  grid->SetTopRow(10);
  grid->SetLeftCol(3);
  EXPECT_EQ(changes, 2);
  grid->SetRow(5);  // scrolled up to show it
  EXPECT_EQ(grid->TopRow(), 5);
  EXPECT_EQ(changes, 3);
  // Two notches go down two rows, from 5 to 7, but count as one change.
  gridtest::Wheel(grid, Middle(1, 6), -2);
  EXPECT_EQ(grid->TopRow(), 7);
  EXPECT_EQ(grid->Row(), 5);  // the wheel leaves the current row
  EXPECT_EQ(changes, 4);
  bool handled = true;
  // A handler that sets its flag keeps the wheel from scrolling the grid, so the top stays at 7.
  grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& h) { h = handled; };
  gridtest::Wheel(grid, Middle(1, 8), -1);
  EXPECT_EQ(grid->TopRow(), 7);
  EXPECT_LT(grid->CellRect(1, 3).Right, grid->CellRect(1, 3).Left);  // scrolled out: empty
}

TEST_F(AdvStringGridTest, CheckBoxesToggleByClickAndSpace) {
  grid->SetRowCount(5);
  grid->SetOptions(grid->Options() | goRowSelect);
  for (int row = 1; row < 5; ++row) grid->AddCheckBox(0, row, false);
  std::vector<std::string> events;
  grid->OnCheckBoxClick = [&](TObject*, int col, int row, bool state) {
    events.push_back("box " + std::to_string(col) + "," + std::to_string(row) + (state ? " on" : " off"));
  };
  grid->OnCheckBoxMouseUp = [&](TObject*, int, int row, TMouseButton, TShiftState shift) {
    events.push_back("up " + std::to_string(row) + (shift.Contains(ssShift) ? " shift" : ""));
  };
  const TRect cell = grid->CellRect(0, 2);
  // Eight pixels into the cell, which hits the box. The click at 60 pixels further down is beside
  // it.
  const TPoint box{cell.Left + 2 + 6, (cell.Top + cell.Bottom) / 2};
  Simulate::ClickAt(grid, box);
  Simulate::ClickAt(grid, box, mbLeft, ssShift);
  Simulate::ClickAt(grid, {cell.Left + 60, box.y});  // beside the box: only selects
  // The click beside the box left row 2 current, so Down moves to row 3 and Space toggles the box
  // there. The key raises the box event but no mouse-up event.
  Simulate::Key(grid, VK_DOWN);
  Simulate::Key(grid, VK_SPACE);
  bool state = false;
  EXPECT_TRUE(grid->GetCheckBoxState(0, 3, state));
  EXPECT_TRUE(state);
  EXPECT_TRUE(grid->SetCheckBoxState(0, 4, true));  // code raises nothing
  // Column 1 has no boxes, so there is no state to set and the call gives false.
  EXPECT_FALSE(grid->SetCheckBoxState(1, 4, true));
  EXPECT_EQ(events, (std::vector<std::string>{"box 0,2 on", "up 2", "box 0,2 off", "up 2 shift", "box 0,3 on"}));
  // Rows cut off lose their boxes for good: row 4 comes back without one, while row 2 was never
  // removed and keeps its own.
  grid->SetRowCount(3);
  grid->SetRowCount(5);
  EXPECT_FALSE(grid->HasCheckBox(0, 4));
  EXPECT_TRUE(grid->HasCheckBox(0, 2));
}

TEST_F(AdvStringGridTest, DoubleClicksNameTheCellAndToggleABoxTwice) {
  grid->SetRowCount(5);
  grid->AddCheckBox(0, 3, false);
  std::vector<std::string> events;
  grid->OnDblClickCell = [&](TObject*, int row, int col) {
    events.push_back("cell " + std::to_string(row) + "," + std::to_string(col));
  };
  grid->OnDblClick = [&](TObject*) { events.push_back("grid"); };
  grid->OnCheckBoxClick = [&](TObject*, int, int, bool state) { events.push_back(state ? "on" : "off"); };
  Simulate::DoubleClickAt(grid, Middle(2, 2));
  // A double click on the header counts as well and is reported as row 0.
  Simulate::DoubleClickAt(grid, Middle(1, 0));
  const TRect box = grid->CellRect(0, 3);
  // On a box the first press switches it on and the second off again, with the grid's general
  // event in between. The cell event stays away, so a handler that opens something on a double
  // click is not set off by a fast tick.
  Simulate::DoubleClickAt(grid, {box.Left + 8, (box.Top + box.Bottom) / 2});
  EXPECT_EQ(events, (std::vector<std::string>{"cell 2,2", "grid", "cell 0,1", "grid", "on", "grid", "off"}));
}

TEST_F(AdvStringGridTest, RowsAreColouredBySelectionCurrentRowAndPointer) {
  grid->SetRowCount(8);
  grid->SetOptions((grid->Options() | goRowSelect | goRangeSelect) & ~goVertLine);
  const QColor selection(0xE8, 0xE8, 0xE8);
  const QColor active(0xC0, 0xDC, 0xC0);
  const QColor hover(0xFF, 0xF0, 0xC0);
  const QColor lines(0x11, 0x22, 0x33);
  grid->SetSelectionColor(RGB(0xE8, 0xE8, 0xE8));
  grid->SetActiveRowColor(clMoneyGreen);
  grid->SetHoverRowColor(RGB(0xFF, 0xF0, 0xC0));
  grid->SetGridLineColor(RGB(0x11, 0x22, 0x33));
  grid->SetFixedColor(clSilver);
  grid->SetColor(clWhite);
  grid->SelectRows(2, 3);  // rows 2 to 4, row 2 current
  gridtest::MoveTo(grid, Middle(1, 6));
  const QImage image = Grab(grid);
  // The cells hold no text, so the pixel in the middle of a cell is its ground colour.
  const auto colourOf = [&](int row) { return image.pixelColor(Middle(1, row).x, Middle(1, row).y); };
  EXPECT_EQ(colourOf(0), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(colourOf(1), QColor(Qt::white));
  // Row 2 is both selected and current, and the colour of the current row wins.
  EXPECT_EQ(colourOf(2), active);
  EXPECT_EQ(colourOf(3), selection);
  EXPECT_EQ(colourOf(4), selection);
  EXPECT_EQ(colourOf(6), hover);
  const TRect cell = grid->CellRect(1, 5);
  // A cell's rectangle includes its lines: Bottom is the last row of pixels, where the horizontal
  // line runs, and Right the last column.
  EXPECT_EQ(image.pixelColor(Middle(1, 5).x, cell.Bottom), lines);  // the horizontal line
  EXPECT_EQ(image.pixelColor(cell.Right, Middle(1, 5).y), QColor(Qt::white));  // no vertical line
  grid->SetGridLineWidth(0);
  EXPECT_EQ(Grab(grid).pixelColor(Middle(1, 5).x, cell.Bottom), QColor(Qt::white));
}

TEST_F(AdvStringGridTest, SelectedRowsKeepTheirTextReadable) {
  grid->SetRowCount(6);
  grid->SetOptions(grid->Options() | goRowSelect | goRangeSelect);
  grid->SetColor(clWhite);
  grid->Font().SetColor(clBlack);
  for (int row = 1; row < 6; ++row) grid->SetCells(1, row, u"MMMMMMMM");
  grid->SelectRows(2, 2);  // row 2 current (drawn as the active row), row 3 only selected
  grid->SetActiveRowColor(clNone);
  // The darkest and the brightest pixel inside the cell of the row (its text and its ground).
  const auto extremes = [&](const QImage& image, int row) {
    const TRect cell = grid->CellRect(1, row);
    // Starts with its ends reversed, so the first pixel read sets both.
    std::pair<int, int> range{255, 0};
    // Two pixels are left off on each side to keep the grid lines out of the measurement.
    for (int x = cell.Left + 2; x < cell.Right - 2; ++x)
      for (int y = cell.Top + 2; y < cell.Bottom - 2; ++y) {
        const int lightness = image.pixelColor(x, y).lightness();
        range = {std::min(range.first, lightness), std::max(range.second, lightness)};
      }
    return range;
  };
  struct Case {
    TColor selection;
    bool darkText;
  };
  // A light colour of the user's takes dark text, a dark one light text.
  const Case cases[] = {{RGB(0xE8, 0xE8, 0xE8), true}, {RGB(0x20, 0x20, 0x60), false}};
  for (const Case& c : cases) {
    grid->SetSelectionColor(c.selection);
    const QImage image = Grab(grid);
    if (c.darkText) {
      EXPECT_LT(extremes(image, 3).first, 100) << std::hex << c.selection;
    } else {
      EXPECT_GT(extremes(image, 3).second, 160) << std::hex << c.selection;
    }
  }
}

TEST_F(AdvStringGridTest, KeysGoThroughOnKeyDownFirst) {
  grid->SetRowCount(100);
  grid->SetRow(10);
  grid->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    // Setting the key to 0 uses it up: the grid then does not act on it.
    if (key == VK_DELETE || key == VK_NEXT) key = 0;
  };
  Simulate::Key(grid, VK_NEXT);
  EXPECT_EQ(grid->Row(), 10);
  grid->OnKeyDown = nullptr;
  const int page = grid->VisibleRowCount();
  const int top = grid->TopRow();
  Simulate::Key(grid, VK_NEXT);
  // Page Down moves the current row and the top row by the same page, so the current row keeps its
  // place on screen.
  EXPECT_EQ(grid->Row(), 10 + page);
  EXPECT_EQ(grid->TopRow(), top + page);
  Simulate::Key(grid, VK_PRIOR);
  EXPECT_EQ(grid->Row(), 10);
  Simulate::Key(grid, VK_UP, ssShift);  // no range selection: Shift only moves
  EXPECT_EQ(grid->Row(), 9);
  EXPECT_EQ(grid->SelectedRowCount(), 1);
}

TEST_F(AdvStringGridTest, RightClickSelectsFirstAndNamesTheCell) {
  grid->SetRowCount(5);
  grid->RightClickSelect = true;
  using Click = std::tuple<int, int, int>;  // row, column, the current row at the event
  std::vector<Click> clicks;
  grid->OnRightClickCell = [&](TObject* sender, int row, int col) {
    // Reads the current row while the event runs, which proves that the selection came first.
    clicks.push_back({row, col, static_cast<TAdvStringGrid*>(sender)->Row()});
  };
  Simulate::ClickAt(grid, Middle(2, 3), mbRight);
  // Row 4 is the last, so 30 pixels below it there is no row and -1 is reported. The column is
  // still found from x, and the current row stays 3.
  Simulate::ClickAt(grid, {10, grid->CellRect(0, 4).Bottom + 30}, mbRight);  // below the rows
  EXPECT_EQ(clicks, (std::vector<Click>{{3, 2, 3}, {-1, 0, 3}}));
  grid->RightClickSelect = false;
  Simulate::ClickAt(grid, Middle(2, 1), mbRight);
  EXPECT_EQ(grid->Row(), 3);
}

TEST_F(AdvStringGridTest, MouseEventsAndCellLookupShareTheControlsCoordinates) {
  grid->SetBorderStyle(bsSingle);  // the cells start inside the border
  grid->SetRowCount(30);
  grid->SetTopRow(7);
  std::vector<std::pair<int, int>> cells;
  grid->OnMouseMove = [&](TObject* sender, TShiftState, int X, int Y) {
    int col = -1;
    int row = -1;
    static_cast<TAdvStringGrid*>(sender)->MouseToCell(X, Y, col, row);
    cells.push_back({col, row});
  };
  // CellRect, the mouse events and MouseToCell must all count from the same corner, border
  // included. If one left the border out, a corner of the cell would land in its neighbour.
  const TRect target = grid->CellRect(2, 9);
  for (const TPoint p : {TPoint{target.Left, target.Top}, TPoint{target.Right, target.Bottom}}) {
    gridtest::MoveTo(grid, p);
  }
  // Right and Bottom still belong to the cell, so the next row, 10, starts one pixel lower.
  gridtest::MoveTo(grid, {target.Left, target.Bottom + 1});
  gridtest::MoveTo(grid, {1, 1});  // the header row, near the corner
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{2, 9}, {2, 9}, {2, 10}, {0, 0}}));
  // Starting at 5 shows that a point outside the grid really writes -1 into both.
  int col = 5;
  int row = 5;
  grid->MouseToCell(-3, 10, col, row);
  EXPECT_EQ(col, -1);
  EXPECT_EQ(row, -1);
}

TEST_F(AdvStringGridTest, HintsPerCell) {
  grid->SetRowCount(5);
  grid->SetCells(2, 3, "<a href=\"https://example.org\">link</a>");
  // Only the part before the bar shows as a tip; the 3 behind it must not appear.
  grid->SetHint("Gebruik de rechter muisknop|3");
  grid->SetShowHint(true);
  // The handler is given the grid's own hint and may change it. Rows it leaves alone show that
  // hint, and an empty one means no tip.
  grid->OnGridHint = [](TObject*, int row, int col, UnicodeString& hint) {
    if (row == 2) hint = "rij 2, kolom " + IntToStr(col);
    if (row == 4) hint = "";
  };
  const TRect link = grid->CellRect(2, 3);
  struct Case {
    TPoint At;
    bool AnchorHint;
    const char* Tip;
  };
  // The third and fourth cases use the same point on the link: only with AnchorHint on does the
  // address take the place of the grid's hint.
  const Case cases[] = {
      {Middle(0, 1), false, "Gebruik de rechter muisknop"},
      {Middle(1, 2), false, "rij 2, kolom 1"},
      {{link.Left + 6, (link.Top + link.Bottom) / 2}, false, "Gebruik de rechter muisknop"},
      {{link.Left + 6, (link.Top + link.Bottom) / 2}, true, "https://example.org"},
      {Middle(1, 4), false, ""},
  };
  for (const Case& c : cases) {
    grid->AnchorHint = c.AnchorHint;
    TRect area;
    EXPECT_EQ(grid->ToolTipAt(c.At, area), c.Tip) << c.At.x << "," << c.At.y;
    int col = -1;
    int row = -1;
    grid->MouseToCell(c.At.x, c.At.y, col, row);
    EXPECT_EQ(area, grid->CellRect(col, row));  // the tip goes when the pointer leaves the cell
  }
  // A resting pointer shows it.
  grid->AnchorHint = false;
  gridtest::RestFor(grid, Middle(2, 2));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("rij 2, kolom 2"));
  QToolTip::hideText();
}

// A text wider than its cell ends in an ellipsis inside the cell, bold text included, and its
// resting pointer shows the whole text even with hints off; a text that fits shows no tip.
TEST_F(AdvStringGridTest, ACutTextEndsInAnEllipsisAndItsTipHoldsTheWhole) {
  grid->SetRowCount(4);
  grid->SetShowHint(false);
  grid->SetColor(clWhite);
  // All grid lines are off, so a dark pixel in the picture can only come from text.
  grid->SetOptions(grid->Options() & ~(goVertLine | goHorzLine | goFixedVertLine | goFixedHorzLine));
  grid->SetCells(1, 1, "Haarlem");
  grid->SetCells(1, 2, "<b>Haarlemmerliede en Spaarnwoude</b>");
  grid->SetCells(1, 3, "Haarlemmerliede en Spaarnwoude");
  const QImage shot = Grab(grid);
  // The last pixels of the cut cell hold the ellipsis' dots, none touches the next column.
  const auto inked = [&](int row, int fromX, int toX) {
    const TRect r = grid->CellRect(1, row);
    // Counts the dark pixels over the full height of the row, from fromX up to and including toX.
    int count = 0;
    for (int x = fromX; x <= toX; ++x)
      for (int y = r.Top; y <= r.Bottom; ++y) count += shot.pixelColor(x, y).lightness() < 128;
    return count;
  };
  for (int row : {2, 3}) {
    const TRect r = grid->CellRect(1, row);
    EXPECT_GT(inked(row, r.Right - 10, r.Right - 2), 0) << "row " << row;
    // From the cell's last pixels to the first ones of column 2, which is empty, so any ink here
    // has run over.
    EXPECT_EQ(inked(row, r.Right - 1, r.Right + 3), 0) << "row " << row << " runs into the next column";
  }
  struct Case {
    int Row;
    const char* Tip;
  };
  // Row 2 holds the same text in bold; its tip gives the text without the tags. Row 1 fits and has
  // none.
  for (const Case& c : {Case{1, ""}, Case{2, "Haarlemmerliede en Spaarnwoude"}, Case{3, "Haarlemmerliede en Spaarnwoude"}}) {
    TRect area;
    EXPECT_EQ(grid->CutTextAt(Middle(1, c.Row), area), c.Tip) << "row " << c.Row;
  }
  gridtest::RestFor(grid, Middle(1, 3));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Haarlemmerliede en Spaarnwoude"));
  QToolTip::hideText();
}

TEST_F(AdvStringGridTest, UpdatesWaitForTheOuterEnd) {
  grid->SetRowCount(10);
  const int maximum = VerticalBar()->maximum();
  grid->BeginUpdate();
  grid->BeginUpdate();
  grid->SetRowCount(1000);
  // Ends only the inner of the two nested updates, so the scroll bar must still show the range for
  // ten rows.
  grid->EndUpdate();
  EXPECT_EQ(VerticalBar()->maximum(), maximum);
  grid->EndUpdate();
  EXPECT_EQ(VerticalBar()->maximum(), 1000 - grid->VisibleRowCount());
  grid->EndUpdate();  // one too many changes nothing
  // Shows that the surplus EndUpdate did not upset the nesting: a change made now takes effect at
  // once.
  grid->SetTopRow(500);
  EXPECT_EQ(VerticalBar()->value(), 500);
}

TEST_F(AdvStringGridTest, AFailingDisplayTextHandlerIsShownOnceAndTheStoredTextPainted) {
  grid->SetRowCount(3);
  grid->SetCells(0, 1, "opgeslagen");
  int calls = 0;
  grid->OnGetDisplText = [&](TObject*, int, int, UnicodeString&) {
    ++calls;
    throw Exception("Weergave mislukt");
  };
  // Queues the answer for the message box, so that it closes without a person.
  Script().PushResult(mrOk);
  Grab(grid);
  EXPECT_TRUE(Script().Shown().empty());  // never inside the paint
  Simulate::ProcessEvents();
  EXPECT_EQ(Script().Shown(), (std::vector<UnicodeString>{"TMessageBox"}));
  // Nine cells were painted but the handler ran once: after its first failure the grid goes on
  // with the stored texts.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(grid->DisplayText(0, 1), "opgeslagen");
  Grab(grid);  // painted again (as when the box closes): no second box
  EXPECT_EQ(calls, 1);
  Script().PushResult(mrOk);
  grid->RepaintRow(1);  // a change: the handler is asked again
  Grab(grid);
  Simulate::ProcessEvents();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Script().Shown().size(), 2u);
  // Taken off so that no later paint raises the exception again and needs another queued answer.
  grid->OnGetDisplText = nullptr;
}

TEST_F(AdvStringGridTest, FillingThroughTheSinkKeepsSelectCellQuiet) {
  grid->SetRowCount(2);
  int events = 0;
  grid->OnSelectCell = [&](TObject*, int, int, bool&) { ++events; };
  IGridSink& sink = *grid;
  // Suspending covers the SetRow below as well: the current row moves to 2 without the handler
  // being asked.
  sink.SetSelectCellSuspended(true);
  sink.BeginUpdate();
  sink.SetRowCount(4);
  for (int row = 0; row < 4; ++row) {
    sink.SetCells(1, row, "persoon " + IntToStr(row));
    sink.SetInts(2, row, 1000 + row);
  }
  sink.SetRow(2);
  sink.EndUpdate();
  sink.SetSelectCellSuspended(false);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Ints(2, 3), 1003);
  EXPECT_EQ(grid->Cells(1, 3), "persoon 3");
  // The columns are 0 to 2. Writing through the interface does not make the grid grow.
  EXPECT_THROW(sink.SetCells(3, 0, "x"), ERangeError);
}

// A grid of every kind of cell, for a reviewer to look at: artefacts/grid-markup.png beside the test
// program (in the build folder).
TEST_F(AdvStringGridTest, ScreenshotOfMarkupCells) {
  grid->SetRowCount(8);
  grid->SetColCount(3);
  grid->SetColWidths(0, 40);
  grid->SetColWidths(1, 200);
  grid->SetColWidths(2, 140);
  grid->SetFixedRowHeight(22);
  grid->SetOptions(grid->Options() | goRowSelect);
  grid->SetSelectionColor(RGB(0xE8, 0xE8, 0xE8));
  grid->SetActiveRowColor(clMoneyGreen);
  grid->SetActiveCellBold(true);
  grid->SetURLColor(RGB(0x44, 0x44, 0x44));
  grid->SetURLShow(false);
  grid->SetWordWrap(true);
  grid->SetVAlignment(vtaCenter);
  grid->SetGridImages(gridtest::SquareImageList(form, {Qt::red, Qt::blue, QColor(0, 160, 0), Qt::darkYellow}));
  // Ticks rows 3 and 6, so both states of the box are in the picture.
  for (int row = 1; row < 8; ++row) grid->AddCheckBox(0, row, row % 3 == 0);
  grid->OnGetDisplText = [](TObject*, int col, int row, UnicodeString& value) {
    if (row == 0) {
      value = col == 1 ? "<b>Naam</b> (1)" : col == 2 ? "<b>Geboren</b>" : "";
      return;
    }
    // Column 0 matches neither branch, so its value stays as it came and the cell shows its box.
    if (col == 1) {
      // Cycles through the four images by row: row 1 takes idx:1, the blue one, which is the
      // colour counted at the end of the test.
      value = "<IMG src=\"idx:" + IntToStr(row % 4) + "\"> <FONT color=\"#000080\">Jansen &amp; Zn</FONT>, <i>Jan</i>";
    } else if (col == 2) {
      value = row % 2 ? "*12-03-1901 <u>Amsterdam</u>" :
                        "&nbsp;<FONT bgcolor=\"#00CF00\" color=\"#000000\">&nbsp;<a href=\"7\">3</a>&nbsp;</FONT>";
    }
  };
  grid->SetRow(3);
  const QImage image = Grab(grid);
  ASSERT_FALSE(image.isNull());
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
  // mkpath also succeeds when the folder is already there, so the test can run again and write the
  // picture anew.
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(image.save(folder + QStringLiteral("/grid-markup.png")));
  EXPECT_GT(CountColor(image, ToQRect(grid->CellRect(1, 1)), Qt::blue), 100);
}

}  // namespace
