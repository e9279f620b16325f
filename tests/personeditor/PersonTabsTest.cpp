/*
 * Checks the layouts of the birth, death and relation tabs and the choice of sub-tabs for a
 * relation form. The layout functions return named placements with bounds and a tab order,
 * computed from a scale and the available widths, and At picks one of them by name. Expected
 * values are often written as sums, so that the margins and the parts they consist of stay
 * visible. SubTabsFor and StoredSubTab are plain lookups from a form or tab number.
 */
#include "personeditor/PersonTabs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/runtime/UnicodeString.h"

namespace {

PersonTabs::Placement At(const std::vector<PersonTabs::Placement>& placed, const char* name) {
  for (const auto& p : placed)
    if (std::strcmp(p.name, name) == 0) return p;
  ADD_FAILURE() << name;
  return {};
}

TEST(PersonTabsTest, BirthTabAtTheDesignSizeAndLarger) {
  const auto design = PersonTabs::BirthLayout(1.0, 500, 480);
  EXPECT_EQ(At(design, "_BIRTTIME").bounds.Left, 41);
  EXPECT_EQ(At(design, "LblTGLengte").bounds.Left, 80);
  EXPECT_EQ(At(design, "_BIRTLENG").bounds.Left, 150);
  EXPECT_EQ(At(design, "_BIRTSOUR").bounds.Width, 500 - 35 - 9);  // wider than 242 on a wide tab
  EXPECT_EQ(At(design, "_BAPTSOUR").bounds.Top, 150);  // y5 + 2h + 6
  // The third argument is the width of the witness panel, separate from the tab width of 500 that
  // the source field follows.
  EXPECT_EQ(At(design, "pnlGeboorteGetuigen").bounds.Width, 480);
  EXPECT_EQ(At(design, "_BIRTNOTE").tabOrder, 11);
  // A narrow tab keeps the minimum widths.
  const auto narrow = PersonTabs::BirthLayout(1.0, 100, 100);
  // The width left would be 100 - 35 - 9 = 56, so the lower limit of 242 takes over and the field
  // runs past the tab's edge.
  EXPECT_EQ(At(narrow, "_BIRTSOUR").bounds.Width, 242);
  EXPECT_EQ(At(narrow, "_BIRRSOUR").bounds.Width, 169);
  // Products are truncated: 14 * 1.15 = 16.1 and 35 * 1.15 = 40.25.
  const auto large = PersonTabs::BirthLayout(1.15, 500, 480);
  EXPECT_EQ(At(large, "LblTGTijd").bounds.Height, 16);
  EXPECT_EQ(At(large, "_BIRTTIME").bounds.Left, 46);
}

TEST(PersonTabsTest, DeathTabKeepsItsMinimumWidthsAndRounds) {
  const auto design = PersonTabs::DeathLayout(1.0, 100, 100);
  EXPECT_EQ(At(design, "_DEATCAUS").bounds.Width, 237);
  EXPECT_EQ(At(design, "_DEATSOUR").bounds.Width, 364);
  EXPECT_EQ(At(design, "_BURISOUR").bounds.Width, 364);
  EXPECT_EQ(At(design, "_DEAT").tabOrder, 0);
  EXPECT_EQ(At(design, "pnlOverlijdenGetuigen").tabOrder, 9);
  // 14 * 1.25 = 17.5 rounds to 18, 32 * 1.25 = 40.
  const auto large = PersonTabs::DeathLayout(1.25, 800, 800);
  // This value tells rounding from truncation, which would give 17.
  EXPECT_EQ(At(large, "LblTOTijd").bounds.Height, 18);
  EXPECT_EQ(At(large, "_DEARDATE").bounds.Left, 46);
  // Here the tab is wide enough: 751 is above the minimum of 364, so the field follows the tab
  // width.
  EXPECT_EQ(At(large, "_DEATSOUR").bounds.Width, 800 - 40 - 9);
}

TEST(PersonTabsTest, RelationTabRowsRepeatOnTheSubTabs) {
  const auto placed = PersonTabs::RelationLayout(1.0, 600);
  // The place field has the same position in the three rows. It starts at 168 and is 432 wide,
  // which ends exactly at the tab width of 600.
  for (const char* name : {"_RELAPLAC", "_MARLPLAC", "_MARCPLAC"}) {
    EXPECT_EQ(At(placed, name).bounds.Left, 35 + 6 + 83 + 6 + 35 + 3) << name;
    EXPECT_EQ(At(placed, name).bounds.Width, 600 - 70 - 83 - 15) << name;
  }
  EXPECT_EQ(At(placed, "_DIVSPOK").bounds.Left, 35);
  EXPECT_EQ(At(placed, "_DIVREG").bounds.Left, 89 + 41);
  // The tab order runs on over the sub-tabs, from 0 at the start of the relation to 14 at the
  // divorce reason, so adding a field means renumbering those after it.
  EXPECT_EQ(At(placed, "_RELASTAR").tabOrder, 0);
  EXPECT_EQ(At(placed, "_MARCSOUR").tabOrder, 8);
  EXPECT_EQ(At(placed, "_DIVREAS").tabOrder, 14);
  EXPECT_EQ(At(placed, "pnlHuwelijkGetuigen").bounds.Top, 66 + 116 + 3);
}

TEST(PersonTabsTest, SubTabsByRelationForm) {
  struct Case {
    int form;
    bool known, first, second;
    const char16_t* firstCaption;
    const char16_t* secondCaption;
    int stored;
    bool marks, witnesses;
  } cases[] = {
      {0, true, true, true, u"Ondertrouw", u"Kerkelijk huwelijk", 0, true, true},
      {1, true, true, false, u"Aangifte", nullptr, 1, false, true},
      {2, true, false, true, nullptr, u"Contract", 2, false, false},
      {3, true, false, false, nullptr, nullptr, -1, false, false},
      {5, true, false, false, nullptr, nullptr, -1, false, false},
      {4, false, false, false, nullptr, nullptr, -1, false, false},
      {9, false, false, false, nullptr, nullptr, -1, false, false},
  };
  for (const Case& c : cases) {
    const PersonTabs::SubTabs t = PersonTabs::SubTabsFor(c.form);
    EXPECT_EQ(t.known, c.known) << c.form;
    // For an unknown form only the known flag is checked; the other columns of such a row are
    // fillers.
    if (!c.known) continue;
    EXPECT_EQ(t.first, c.first) << c.form;
    EXPECT_EQ(t.second, c.second) << c.form;
    EXPECT_TRUE(t.end) << c.form;
    // The table holds pointers, so the captions are wrapped to compare their text and not their
    // addresses. A null pointer stands for a sub-tab without a caption.
    EXPECT_EQ(UnicodeString(t.firstCaption), UnicodeString(c.firstCaption)) << c.form;
    EXPECT_EQ(UnicodeString(t.secondCaption), UnicodeString(c.secondCaption)) << c.form;
    // The stored tab is the one to select for the form. Form 2 has no first sub-tab and so selects
    // 2, and forms with neither give -1.
    EXPECT_EQ(t.storedTab, c.stored) << c.form;
    EXPECT_EQ(t.divorceMarks, c.marks) << c.form;
    EXPECT_EQ(t.witnesses, c.witnesses) << c.form;
  }
  // A valid number comes back as it is; one outside the range becomes -1.
  EXPECT_EQ(PersonTabs::StoredSubTab(0), 0);
  EXPECT_EQ(PersonTabs::StoredSubTab(2), 2);
  EXPECT_EQ(PersonTabs::StoredSubTab(3), -1);  // leaves the active sub-tab
  EXPECT_EQ(PersonTabs::StoredSubTab(-1), -1);
}

}  // namespace
