/*
 * Checks how AlignBounds divides an area among items, using a table of cases run through one loop.
 * Tops and bottoms take their strips first, lefts and rights share the height that remains, and
 * clients get the rest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/AlignLayout.h"

namespace {

TEST(AlignLayoutTest, StripsInKindOrderThenCreationOrder) {
  struct Case {
    const char* name;
    TBounds area;
    // In creation order; a visible top or bottom contributes only its height, a left or right only
    // its width.
    std::vector<AlignItem> items;
    // Matched to items by index, not by the order in which strips are taken.
    std::vector<TBounds> expected;
  };
  // Bounds read left, top, width, height. When room runs out, a strip is cut: in a height of 50, a
  // top of 40 leaves 10 for a bottom asking 30, and the client gets height 0.
  const std::vector<Case> cases{
      {"top, bottom and client",
       {0, 0, 200, 100},
       {{alClient, true, {1, 1, 1, 1}}, {alTop, true, {0, 0, 5, 20}}, {alBottom, true, {0, 0, 5, 30}}},
       {{0, 20, 200, 50}, {0, 0, 200, 20}, {0, 70, 200, 30}}},
      {"two tops stack in creation order",
       {0, 0, 100, 100},
       {{alTop, true, {0, 50, 10, 10}}, {alTop, true, {0, 0, 10, 15}}},
       {{0, 0, 100, 10}, {0, 10, 100, 15}}},
      {"left and right take the height that tops and bottoms left",
       {0, 0, 300, 200},
       {{alLeft, true, {0, 0, 40, 1}},
        {alTop, true, {0, 0, 1, 25}},
        {alRight, true, {0, 0, 60, 1}},
        {alClient, true, {0, 0, 0, 0}},
        {alBottom, true, {0, 0, 1, 25}}},
       {{0, 25, 40, 150}, {0, 0, 300, 25}, {240, 25, 60, 150}, {40, 25, 200, 150}, {0, 175, 300, 25}}},
      {"hidden and unaligned controls keep their place and take none",
       {0, 0, 100, 100},
       {{alTop, false, {3, 4, 5, 20}}, {alNone, true, {7, 8, 9, 10}}, {alTop, true, {0, 0, 1, 30}}},
       {{3, 4, 5, 20}, {7, 8, 9, 10}, {0, 0, 100, 30}}},
      {"what does not fit gets no room",
       {0, 0, 100, 50},
       {{alTop, true, {0, 0, 1, 40}}, {alBottom, true, {0, 0, 1, 30}}, {alClient, true, {0, 0, 0, 0}}},
       {{0, 0, 100, 40}, {0, 40, 100, 10}, {0, 40, 100, 0}}},
      {"the area's offset (a border) is kept",
       {2, 3, 96, 94},
       {{alLeft, true, {0, 0, 10, 1}}, {alClient, true, {0, 0, 0, 0}}},
       {{2, 3, 10, 94}, {12, 3, 86, 94}}},
      {"several client controls share the rest",
       {0, 0, 50, 50},
       {{alClient, true, {}}, {alClient, true, {}}},
       {{0, 0, 50, 50}, {0, 0, 50, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TBounds> places = AlignBounds(c.area, c.items);
    // Must stop the test on a mismatch, because the loop below indexes expected by the size of
    // places.
    ASSERT_EQ(places.size(), c.expected.size());
    for (size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(places[i], c.expected[i]) << "item " << i << ": " << places[i].Left << "," << places[i].Top << " "
                                          << places[i].Width << "x" << places[i].Height;
    }
  }
}

}  // namespace
