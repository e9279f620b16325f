#include "personeditor/MiscTab.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TBounds At(const std::vector<MiscTab::Placement>& placed, const char* name) {
  for (const auto& p : placed)
    if (std::strcmp(p.name, name) == 0) return p.bounds;
  ADD_FAILURE() << name;
  return {};
}

TEST(MiscTabTest, LayoutAtTheDesignSizeAndAtTwelvePoints) {
  const auto design = MiscTab::Layout(1.0, 600, 500);
  EXPECT_EQ(At(design, "Bevel3").Left, 192);
  EXPECT_EQ(At(design, "_INQUCHIL").Left, 110);
  EXPECT_EQ(At(design, "_INQUBIRT").Top, 29);   // h + 15
  EXPECT_EQ(At(design, "_INQUVAR3").Top, 105);  // 5h + 35
  EXPECT_EQ(At(design, "Bevel8").Top, 151);
  EXPECT_EQ(At(design, "Bevel8").Height, 500 - 151 - 5);
  EXPECT_EQ(At(design, "_PERMNOTE").Width, 600 - 35);
  const auto large = MiscTab::Layout(1.2, 600, 500);
  EXPECT_EQ(At(large, "Bevel3").Left, 226);      // 173 * 1.2 + 19 = 226.6
  EXPECT_EQ(At(large, "_INQUCHIL").Left, 127);   // 88 * 1.2 + 22 = 127.6
  EXPECT_EQ(At(large, "_INQUBIRT").Height, 16);
}

bool Inside(const TBounds& inner, const TBounds& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Left + inner.Width <= outer.Left + outer.Width &&
         inner.Top + inner.Height <= outer.Top + outer.Height;
}

// A tab too narrow for three boxes side by side (a larger font, a narrow pane) gets the check box's
// box below the other two, and the privacy box below that; at the design size all stay in a row.
TEST(MiscTabTest, ANarrowTabPutsTheCheckBoxBelowTheOtherBoxes) {
  struct Case {
    double scale;
    int width;
    bool stacked;
  };
  for (const Case& c : {Case{1.0, 600, false}, Case{1.16, 495, true}, Case{1.16, 395, true}, Case{1.0, 420, true}}) {
    const auto placed = MiscTab::Layout(c.scale, c.width, 600);
    const TBounds box = At(placed, "Bevel2");
    const TBounds check = At(placed, "_EXCLVERI");
    EXPECT_EQ(box.Top > At(placed, "Bevel3").Top, c.stacked) << c.scale << " " << c.width;
    EXPECT_TRUE(Inside(check, box)) << c.scale << " " << c.width;
    EXPECT_TRUE(Inside(At(placed, "Label6"), box)) << c.scale << " " << c.width;
    EXPECT_LE(box.Left + box.Width, c.width - 9);
    EXPECT_GE(check.Width, 150 * c.scale - 1) << "the check box keeps its width";
    EXPECT_GT(At(placed, "Bevel8").Top, box.Top + box.Height) << "the privacy box comes after it";
    EXPECT_GT(At(placed, "_PERMNOTE").Height, 100);
  }
}

TEST(MiscTabTest, TabImageOfTheMarks) {
  EXPECT_EQ(MiscTab::TabImage(true, true, true, true), 21);  // exclusion wins
  EXPECT_EQ(MiscTab::TabImage(true, false, true, true), 22);
  EXPECT_EQ(MiscTab::TabImage(true, false, false, true), 5);
  EXPECT_EQ(MiscTab::TabImage(true, false, false, false), -1);
  EXPECT_EQ(MiscTab::TabImage(false, true, false, true), -1);  // the setting off: never an image
}

}  // namespace
