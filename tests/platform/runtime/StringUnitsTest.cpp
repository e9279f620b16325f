#include "platform/runtime/StringUnits.h"

#include <gtest/gtest.h>

// A borrowed text shows the lender's own units, and UnitsOf reads them without a copy.
TEST(StringUnits, ABorrowedTextSharesTheUnitsWithoutACopy) {
  const UnicodeString lender(u"Jansen");
  const UnicodeString borrowed = BorrowedText(lender);
  EXPECT_EQ(UnitsOf(borrowed), UnitsOf(lender));
  EXPECT_EQ(borrowed, lender);
  EXPECT_EQ(borrowed.Length(), 6);
  // A change to the borrowed text gives it units of its own and leaves the lender as it was.
  UnicodeString changed = borrowed;
  changed += u'!';
  EXPECT_NE(UnitsOf(changed), UnitsOf(lender));
  EXPECT_EQ(changed.ToUtf8(), "Jansen!");
  EXPECT_EQ(lender.ToUtf8(), "Jansen");

  EXPECT_EQ(BorrowedText(UnicodeString()).Length(), 0);
  EXPECT_TRUE(BorrowedText(UnicodeString()).IsEmpty());
}
