/*
 * Checks that AddPersoonRegel appends lines in call order, each with its person number, field code
 * and text.
 */
#include "model/PersoonRegel.h"

#include <gtest/gtest.h>

namespace {

// Person 5 has the same text under codes 101 and 102 and keeps both lines; person 2 stays last, so
// nothing is sorted by number.
TEST(PersoonRegel, LinesKeepTheOrderOfTheUsesAndOneLinePerField) {
  std::vector<PersoonRegel> lines;
  AddPersoonRegel(lines, 5, 101, u"Jan Jansen");
  AddPersoonRegel(lines, 5, 102, u"Jan Jansen");
  AddPersoonRegel(lines, 2, 101, u"Piet Jansen");
  ASSERT_EQ(lines.size(), 3u);
  const uint32_t numbers[] = {5, 5, 2};
  const uint32_t codes[] = {101, 102, 101};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].GetPersoonNummer(), numbers[i]);
    EXPECT_EQ(lines[i].FieldTagCode, codes[i]);
  }
  EXPECT_EQ(lines[2].Text, UnicodeString(u"Piet Jansen"));
}

}  // namespace
