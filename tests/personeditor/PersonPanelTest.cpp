/*
 * Checks the geometry of the person panel and the choices behind it: which date rows show, where
 * they stand and how the burial row is worded. Layout gives a list of named bounds for a scale, a
 * panel width and an age text length, so the numbers can be tested without making a form. Find
 * looks up one control in that list and ExpectBounds compares it side by side.
 */
#include "personeditor/PersonPanel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void ExpectBounds(const TBounds& a, const TBounds& b) {
  EXPECT_EQ(a.Left, b.Left);
  EXPECT_EQ(a.Top, b.Top);
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
}

TBounds Find(const std::vector<PersonPanel::Placement>& placements, const char* name) {
  for (const auto& p : placements)
    if (std::strcmp(p.name, name) == 0) return p.bounds;
  // ADD_FAILURE marks the test as failed but lets it go on, so empty bounds are returned and the
  // comparisons that follow may fail as well.
  ADD_FAILURE() << name << " not placed";
  return {};
}

TEST(PersonPanelTest, LayoutAtTheDesignSizeAndAtTwelvePoints) {
  struct Case {
    double scale;
    int width;
    TBounds code, surname, prefix, firstNames, birthDate, birthPlace, burialPlace;
  } cases[] = {
      // s = 1: h 14, m 8, label 42, sex 40, image 17, age 21, prefix 120, date 83, "te" 14.
      {1.0, 400, {53, 3, 260, 14}, {53, 23, 224, 14}, {280, 23, 120, 14}, {53, 40, 224, 14}, {53, 60, 83, 14},
       {156, 60, 244, 14}, {156, 114, 244, 14}},
      // s = 1.2: h 16, m 9, label 50, sex 48, image 20, age 25, prefix 144, date 99, "te" 16.
      {1.2, 400, {62, 3, 236, 16}, {62, 25, 191, 16}, {256, 25, 144, 16}, {62, 44, 191, 16}, {62, 66, 99, 16},
       {183, 66, 217, 16}, {183, 126, 217, 16}},
  };
  // The fields fill what the fixed parts leave. At scale 1 the surname starts at 42 + 8 + 3 = 53
  // and is 400 - 53 - 120 - 3 = 224 wide, with the prefix against the right edge at 280.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const auto placed = PersonPanel::Layout(c.scale, c.width, 2);
    ExpectBounds(Find(placed, "_CODE"), c.code);
    ExpectBounds(Find(placed, "_SURN"), c.surname);
    ExpectBounds(Find(placed, "_NAMEPREF"), c.prefix);
    ExpectBounds(Find(placed, "_NAMEFIRS"), c.firstNames);
    ExpectBounds(Find(placed, "_BIRTDATE"), c.birthDate);
    ExpectBounds(Find(placed, "_BIRTPLAC"), c.birthPlace);
    ExpectBounds(Find(placed, "_BURIPLAC"), c.burialPlace);
  }
  // A long age text gets the wide field; a narrow panel never gives a width below 1.
  EXPECT_EQ(Find(PersonPanel::Layout(1.0, 400, 7), "_AGE").Width, 60);
  EXPECT_EQ(Find(PersonPanel::Layout(1.0, 50, 2), "_CODE").Width, 1);
}

TEST(PersonPanelTest, DateRowsFollowThePersonsData) {
  using PersonPanel::ShowsSecondRow;
  // The setting wins even though there is no person here.
  EXPECT_TRUE(ShowsSecondRow(true, false, false, false, false));   // the setting shows it always
  EXPECT_FALSE(ShowsSecondRow(false, true, true, true, true));     // a birth date hides the baptism row
  EXPECT_TRUE(ShowsSecondRow(false, true, false, false, true));    // a baptism place alone shows it
  EXPECT_FALSE(ShowsSecondRow(false, false, false, true, true));   // no person
  // Rows of one pair are 3 apart and the pairs 6 apart: 54 + 6 = 60, 60 + 14 + 3 = 77, 77 + 14 + 6
  // = 97. The panel ends 10 below the last row, at 114 + 14 + 10 = 138.
  const PersonPanel::Rows both = PersonPanel::ArrangeRows(54, 14, true, true);
  EXPECT_EQ(both.birthTop, 60);
  EXPECT_EQ(both.baptismTop, 77);
  EXPECT_EQ(both.deathTop, 97);
  EXPECT_EQ(both.burialTop, 114);
  EXPECT_EQ(both.panelHeight, 138);
  const PersonPanel::Rows neither = PersonPanel::ArrangeRows(54, 14, false, false);
  EXPECT_EQ(neither.deathTop, 80);
  EXPECT_EQ(neither.panelHeight, 104);
}

TEST(PersonPanelTest, BurialWordingByDisposalKind) {
  PersonPanel::BurialWording w;
  ASSERT_TRUE(PersonPanel::BurialWordingFor(2, w));
  EXPECT_EQ(UnicodeString(w.labelCaption), u"Wtn");
  EXPECT_EQ(UnicodeString(w.tabCaption), u"Wetenschap");
  ASSERT_TRUE(PersonPanel::BurialWordingFor(0, w));
  EXPECT_EQ(UnicodeString(w.labelCaption), u"Crm");
  // An unknown kind is reported by the return value, so callers must test it before they use the
  // wording.
  EXPECT_FALSE(PersonPanel::BurialWordingFor(5, w));
}

}  // namespace
