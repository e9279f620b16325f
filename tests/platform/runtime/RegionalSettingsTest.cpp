/*
 * Checks how the date separator is derived from a short date format and that the program can
 * override it.
 */
#include "platform/runtime/RegionalSettings.h"

#include <gtest/gtest.h>

// A space does not count as a separator, nor does quoted text; a format that yields none falls
// back to "-".
TEST(RegionalSettings, DateSeparatorOfShortDateFormats) {
  struct Case {
    const char16_t* format;
    const char16_t* separator;
  } cases[] = {
      {u"dd-MM-yyyy", u"-"}, {u"M/d/yy", u"/"},     {u"dd.MM.yy", u"."}, {u"yyyy-MM-dd", u"-"},
      {u"yy. M. d.", u"."},  {u"d MMM yyyy", u"-"}, {u"", u"-"},         {u"'d'dMMyyyy", u"-"},
  };
  for (const Case& c : cases) EXPECT_EQ(RegionalSettings::DateSeparatorOfFormat(c.format), c.separator) << UnicodeString(c.format);
}

TEST(RegionalSettings, DateSeparatorCanBeSetForTheProgram) {
  EXPECT_FALSE(RegionalSettings::DateSeparator().IsEmpty());
  RegionalSettings::SetDateSeparator(u"/");
  EXPECT_EQ(RegionalSettings::DateSeparator(), u"/");
}
