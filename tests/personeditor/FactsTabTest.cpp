/*
 * Checks the caption and image of the facts tab for given counts.
 */
#include "personeditor/FactsTab.h"

#include <gtest/gtest.h>

namespace {

TEST(FactsTab, TheCaptionCountsFactsAndWitnessEvents) {
  EXPECT_EQ(FactsTab::Caption(3, 2), u"Feiten 3:2");
  EXPECT_EQ(FactsTab::Caption(0, 2), u"Feiten 0:2");
  EXPECT_EQ(FactsTab::Caption(4, 0), u"Feiten 4");
  // With both counts zero no number is shown, but the space after the word remains.
  EXPECT_EQ(FactsTab::Caption(0, 0), u"Feiten ");
}

TEST(FactsTab, TheImageNeedsAFactAndTheSetting) {
  EXPECT_EQ(FactsTab::TabImage(true, 1), 4);
  EXPECT_EQ(FactsTab::TabImage(false, 1), -1);
  EXPECT_EQ(FactsTab::TabImage(true, 0), -1);
}

}  // namespace
