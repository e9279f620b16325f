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

TEST(MiscTabTest, TabImageOfTheMarks) {
  EXPECT_EQ(MiscTab::TabImage(true, true, true, true), 21);  // exclusion wins
  EXPECT_EQ(MiscTab::TabImage(true, false, true, true), 22);
  EXPECT_EQ(MiscTab::TabImage(true, false, false, true), 5);
  EXPECT_EQ(MiscTab::TabImage(true, false, false, false), -1);
  EXPECT_EQ(MiscTab::TabImage(false, true, false, true), -1);  // the setting off: never an image
}

}  // namespace
