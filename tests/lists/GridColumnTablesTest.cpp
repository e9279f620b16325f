#include "lists/GridColumnTables.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct Tables {
  std::array<int, 6> order{0, 1, 2, 3, 4, 5};
  std::array<int, 6> visible{10, 20, 30, 40, 50, 60};
  std::array<int, 6> widths{10, 20, 30, 40, 50, 60};
  std::array<int, 6> sort{};
  std::array<int, 2> unsortable{3, 0};
  GridColumnTables Get() {
    return {6, order.data(), visible.data(), widths.data(), sort.data(), unsortable.data()};
  }
};

TEST(GridColumnTables, HeaderClicksChangeTheKeysAsTheFrameDefines) {
  struct Case {
    std::array<int, 6> before;
    int kind;
    bool shift;
    std::array<int, 6> after;
  };
  const Case cases[] = {
      {{2, 3, 0}, 4, false, {5, 0}},        // a plain click replaces all keys
      {{2, 0}, 1, true, {2, 0}},            // Shift on the only key changes nothing
      {{2, 3, 5, 0}, 2, true, {2, 5, 0}},   // Shift on one of several keys removes it
      {{2, 3, 0}, 0, true, {2, 3, 1, 0}},   // Shift on an unsorted kind appends it (kind 0 is key 1)
      {{2, 0}, 1, false, {2, 0}},           // the same key again: no direction, same order
  };
  for (const Case& c : cases) {
    Tables t;
    t.sort = c.before;
    GridColumnTables tables = t.Get();
    tables.HeaderClick(c.kind, c.shift);
    EXPECT_EQ(t.sort, c.after) << "kind " << c.kind << " shift " << c.shift;
  }
}

TEST(GridColumnTables, MovingAColumnShiftsTheKindsBetween) {
  Tables t;
  GridColumnTables tables = t.Get();
  tables.MoveColumn(2, 5);
  EXPECT_EQ(t.order, (std::array<int, 6>{0, 1, 3, 4, 5, 2}));
  tables.MoveColumn(5, 0);
  EXPECT_EQ(t.order, (std::array<int, 6>{2, 0, 1, 3, 4, 5}));
  tables.MoveColumn(9, -4);  // clamped to the ends
  EXPECT_EQ(t.order, (std::array<int, 6>{5, 2, 0, 1, 3, 4}));
}

TEST(GridColumnTables, HidingAndShowingKeepsTheWidth) {
  Tables t;
  GridColumnTables tables = t.Get();
  t.visible[4] = 77;
  tables.ToggleColumn(4);
  EXPECT_EQ(t.visible[4], 0);
  EXPECT_EQ(t.widths[4], 77);
  tables.ToggleColumn(4);
  EXPECT_EQ(t.visible[4], 77);
}

TEST(GridColumnTables, SearchFieldsStandAboveTheirOwnKeys) {
  Tables t;
  t.sort = {3, 2, 5, 0};  // kinds 2, 1, 4
  GridColumnTables tables = t.Get();
  const std::vector<int> widths(t.visible.begin(), t.visible.end());
  auto places = PlaceSearchFields(tables, widths, 0);
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].kind, 2);
  EXPECT_EQ(places[0].left, 3 + 10 + 20);
  EXPECT_EQ(places[1].kind, 1);
  EXPECT_EQ(places[1].left, 3 + 10);
  // Kind 1 is scrolled out to the left: no field, and the later fields keep their own keys.
  places = PlaceSearchFields(tables, widths, 2);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].kind, 2);
  EXPECT_EQ(places[0].keyIndex, 0);
  EXPECT_EQ(places[1].kind, 4);
  EXPECT_EQ(places[1].keyIndex, 2);
  EXPECT_EQ(places[1].left, 3 + 30 + 40);
  // An unsortable kind gets no field.
  t.sort = {4, 0};
  EXPECT_TRUE(PlaceSearchFields(tables, widths, 0).empty());
}

}  // namespace
