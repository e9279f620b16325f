#include "platform/widgets/GridGeometry.h"

#include <gtest/gtest.h>

namespace {

// 1 header row of 18 pixels, 20-pixel data rows, 3 columns of 50, 40 and 30 pixels, no fixed column.
GridGeometry Sample(int rows) {
  GridGeometry g;
  g.SetColCount(3);
  g.SetFixedCols(0);
  g.SetRowCount(rows);
  g.SetFixedRows(1);
  g.SetDefaultRowHeight(20);
  g.SetRowHeight(0, 18);
  g.SetColWidth(0, 50);
  g.SetColWidth(1, 40);
  g.SetColWidth(2, 30);
  return g;
}

constexpr int kClient = 18 + 3 * 20 + 5;  // the header, three whole rows and 5 pixels of a fourth

TEST(GridGeometryTest, CountsKeepFixedPartsAndHeightsConsistent) {
  GridGeometry g = Sample(10);
  g.SetRowHeight(8, 40);
  g.SetRowHeight(3, 33);
  g.SetRowCount(5);
  EXPECT_EQ(g.RowHeight(8), 20);  // forgotten with its row
  g.SetRowCount(10);
  EXPECT_EQ(g.RowHeight(8), 20);
  EXPECT_EQ(g.RowHeight(3), 33);

  g.SetRowCount(1);  // a grid always keeps one scrollable row
  EXPECT_EQ(g.FixedRows(), 0);
  EXPECT_EQ(g.TopRow(), 0);
  g.SetRowCount(0);
  EXPECT_EQ(g.RowCount(), 1);

  g.SetRowCount(10);
  g.SetColCount(5);
  EXPECT_EQ(g.ColWidth(4), 64);  // new columns take the default width
  g.SetDefaultRowHeight(16);
  EXPECT_EQ(g.RowHeight(3), 16);
  EXPECT_FALSE(g.SetRowHeight(3, 16));
  EXPECT_TRUE(g.SetRowHeight(3, -4));
  EXPECT_EQ(g.RowHeight(3), 0);
  EXPECT_FALSE(g.SetRowHeight(99, 50));
}

TEST(GridGeometryTest, ScrollRangeFollowsTheRowHeights) {
  struct Case {
    int Rows;
    int TallRow;  // made 50 high, -1 for none
    int MaxTop;
    int VisibleAtTop1;
  };
  const Case cases[] = {
      {10, -1, 7, 3},   // rows 7, 8, 9 fill the room of 65
      {10, 9, 9, 3},    // the last row alone takes 50: it is the only one at the bottom
      {10, 2, 7, 1},    // a tall row near the top shows fewer rows there
      {3, -1, 1, 2},    // everything fits: no scrolling
      {1, -1, 0, 1},
  };
  for (const Case& c : cases) {
    GridGeometry g = Sample(c.Rows);
    if (c.TallRow >= 0) g.SetRowHeight(c.TallRow, 50);
    EXPECT_EQ(g.MaxTopRow(kClient), c.MaxTop) << c.Rows << " " << c.TallRow;
    EXPECT_EQ(g.VisibleRowCount(kClient), c.VisibleAtTop1) << c.Rows << " " << c.TallRow;
    g.SetTopRow(1000, kClient);
    EXPECT_EQ(g.TopRow(), c.MaxTop);
    g.SetTopRow(-5, kClient);
    EXPECT_EQ(g.TopRow(), g.FixedRows());
  }
}

TEST(GridGeometryTest, ScrollingARowIntoViewMovesTheLeastPossible) {
  GridGeometry g = Sample(100);
  EXPECT_FALSE(g.ScrollRowIntoView(3, kClient));  // already fully shown
  EXPECT_TRUE(g.ScrollRowIntoView(4, kClient));   // partly shown: becomes the last whole row
  EXPECT_EQ(g.TopRow(), 2);
  EXPECT_TRUE(g.ScrollRowIntoView(50, kClient));
  EXPECT_EQ(g.TopRow(), 48);
  EXPECT_TRUE(g.ScrollRowIntoView(10, kClient));
  EXPECT_EQ(g.TopRow(), 10);
  EXPECT_FALSE(g.ScrollRowIntoView(0, kClient));  // a header row is always in view
  g.SetRowHeight(60, 200);                         // taller than the room: its top is shown
  EXPECT_TRUE(g.ScrollRowIntoView(60, kClient));
  EXPECT_EQ(g.TopRow(), 60);
}

TEST(GridGeometryTest, PointsAndPositionsWithScrolledRowsAndColumns) {
  GridGeometry g = Sample(100);
  g.SetTopRow(40, kClient);
  struct RowCase {
    int Y;
    int Row;
  };
  for (const RowCase& c : {RowCase{-1, -1}, RowCase{0, 0}, RowCase{17, 0}, RowCase{18, 40}, RowCase{37, 40},
                           RowCase{38, 41}, RowCase{18 + 60, 43}}) {
    EXPECT_EQ(g.RowAt(c.Y), c.Row) << c.Y;
  }
  EXPECT_EQ(g.RowTop(0), 0);
  EXPECT_EQ(g.RowTop(40), 18);
  EXPECT_EQ(g.RowTop(42), 58);
  EXPECT_LT(g.RowTop(39), 0);
  EXPECT_EQ(g.RowTopInView(42, kClient), 58);
  EXPECT_EQ(g.RowTopInView(43, kClient), 78);  // partly in view
  EXPECT_EQ(g.RowTopInView(44, kClient), -1);
  EXPECT_EQ(g.RowTopInView(39, kClient), -1);
  EXPECT_EQ(g.RowTopInView(0, kClient), 0);
  EXPECT_EQ(g.RowTopInView(100, kClient), -1);

  g.SetFixedCols(1);
  EXPECT_TRUE(g.SetLeftCol(2, 60));
  EXPECT_EQ(g.ColLeft(0), 0);
  EXPECT_EQ(g.ColLeft(2), 50);
  EXPECT_EQ(g.ColLeft(1), 10);  // scrolled out: 40 pixels left of column 2's edge
  EXPECT_EQ(g.ColAt(49), 0);
  EXPECT_EQ(g.ColAt(50), 2);
  EXPECT_EQ(g.ColAt(80), -1);
  EXPECT_EQ(g.MaxLeftCol(60), 2);
  EXPECT_EQ(g.MaxLeftCol(500), 1);

  GridGeometry short3 = Sample(3);
  EXPECT_EQ(short3.RowAt(18 + 2 * 20), -1);  // below the last row
}

TEST(GridGeometryTest, MovingAColumnShiftsTheOnesBetween) {
  struct Case {
    int From, To;
    int W0, W1, W2, W3;
  };
  const Case cases[] = {{0, 2, 2, 3, 1, 4}, {3, 1, 1, 4, 2, 3}, {1, 1, 1, 2, 3, 4}, {0, 9, 1, 2, 3, 4}};
  for (const Case& c : cases) {
    GridGeometry g;
    g.SetColCount(4);
    for (int i = 0; i < 4; ++i) g.SetColWidth(i, i + 1);
    g.MoveColumn(c.From, c.To);
    EXPECT_EQ(g.ColWidth(0), c.W0) << c.From << "->" << c.To;
    EXPECT_EQ(g.ColWidth(1), c.W1);
    EXPECT_EQ(g.ColWidth(2), c.W2);
    EXPECT_EQ(g.ColWidth(3), c.W3);
  }
}

TEST(GridGeometryTest, AHundredThousandRowsScrollWithoutWalkingThemAll) {
  GridGeometry g = Sample(100001);
  EXPECT_EQ(g.MaxTopRow(kClient), 100001 - 3);
  EXPECT_TRUE(g.SetTopRow(50000, kClient));
  EXPECT_EQ(g.RowAt(20), 50000);
  g.SetRowHeight(50001, 60);
  EXPECT_EQ(g.VisibleRowCount(kClient), 1);
  EXPECT_EQ(g.RowAt(18 + 20 + 59), 50001);
}

}  // namespace
