/*
 * Exercises an in-memory grid that records what is done to it. The tests write cells, move the
 * current row or open and close updates, then read the recorded state back. Coordinates are column
 * first, then row, both from 0.
 */
#include "platform/runtime/GridSink.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"

namespace {

TEST(MemoryGridSinkTest, CellsLiveInsideTheGridOnly) {
  MemoryGridSink grid(3, 4, 1);
  grid.SetCells(1, 3, "<b>x</b>");
  grid.SetInts(2, 3, 1234);
  EXPECT_EQ(grid.Cells(1, 3), "<b>x</b>");
  EXPECT_EQ(grid.Ints(2, 3), 1234);
  EXPECT_EQ(grid.Ints(1, 3), 0);  // the integer is not the text
  EXPECT_EQ(grid.Cells(9, 9), "");
  EXPECT_THROW(grid.SetCells(3, 0, "x"), ERangeError);
  EXPECT_THROW(grid.SetInts(0, 4, 1), ERangeError);
  EXPECT_THROW(grid.SetCells(-1, 0, "x"), ERangeError);

  grid.SetRowCount(3);  // row 3 goes, with what it held
  grid.SetRowCount(4);
  EXPECT_EQ(grid.Cells(1, 3), "");
  EXPECT_EQ(grid.Ints(2, 3), 0);
  // One row is the least a grid keeps, and with a single row left there is no room for the fixed
  // row, so that count falls from 1 to 0.
  grid.SetRowCount(0);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.FixedRows(), 0);
}

TEST(MemoryGridSinkTest, CurrentRowRaisesSelectEventsUnlessSuspended) {
  MemoryGridSink grid(1, 5, 1);
  EXPECT_EQ(grid.Row(), 1);
  grid.SetRow(3);
  grid.SetRow(3);  // no change, no event
  grid.SetRow(0);  // the header row cannot become current
  grid.SetSelectCellSuspended(true);
  grid.SetRow(2);
  grid.SetSelectCellSuspended(false);
  grid.SetRow(4);
  EXPECT_EQ(grid.Row(), 4);
  // The repeated 3, the header row and the suspended move to 2 leave no event, and lifting the
  // suspension does not replay the missed one.
  EXPECT_EQ(grid.SelectEvents(), (std::vector<int>{3, 4}));
  EXPECT_THROW(grid.SetRow(5), ERangeError);
  // With rows 0 and 1 left, current row 4 is pulled back to the last row.
  grid.SetRowCount(2);
  EXPECT_EQ(grid.Row(), 1);
}

TEST(MemoryGridSinkTest, RecordsSizingAndUpdateBalance) {
  MemoryGridSink grid(5, 3);
  grid.BeginUpdate();
  grid.AutoSizeRow(1, 100);
  grid.AddScrollBar(4, 1);
  EXPECT_FALSE(grid.UpdatesBalanced());
  grid.EndUpdate();
  EXPECT_TRUE(grid.UpdatesBalanced());
  EXPECT_EQ(grid.AutoSizedRows(), (std::map<int, int>{{1, 100}}));
  EXPECT_TRUE(grid.HasScrollBar(4, 1));
  EXPECT_FALSE(grid.HasScrollBar(4, 2));
  // An EndUpdate too many is unbalanced as well.
  grid.EndUpdate();
  EXPECT_FALSE(grid.UpdatesBalanced());
}

}  // namespace
