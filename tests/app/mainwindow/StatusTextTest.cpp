/*
 * Checks the texts that the status bar shows for a person, and the number format used for
 * thousands. The person is filled in step by step, so the same record first yields empty texts and
 * then complete ones.
 */
#include <gtest/gtest.h>

#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "platform/runtime/RegionalSettings.h"
#include "recordfiles/RecordsPerson.h"
#include "app/mainwindow/PersoonStatusBar.h"

namespace {

TEST(StatusTextTest, AddedAndChangedTexts) {
  PERSOON p(12345);
  EXPECT_TRUE(StatusAddedText(p).IsEmpty());   // no date: the panel stays empty
  EXPECT_TRUE(StatusChangedText(p).IsEmpty());  // never changed
  p.CreatedDate = PackedDate(3, 4, 2020).GetValue();
  p.Origin = 2;  // a GEDCOM import
  // The expected date comes from the same formatter, so the test fixes the words around the date
  // and not its notation.
  const UnicodeString date = PackedDate::Format(PackedDate(p.CreatedDate), 0, false);
  EXPECT_EQ(StatusAddedText(p), u"Toegevoegd " + date + u"  (GEDCOM)");
  p.ChangedDate = p.CreatedDate;
  // The hour and minute appear as 14:05, with the minute padded to two digits and the seconds left
  // out.
  p.ChangedTime = objTime::Pack(14, 5, 0, 0);
  EXPECT_EQ(StatusChangedText(p), u"Gewijzigd " + date + u" 14:05");
}

TEST(StatusTextTest, NumbersCarryTheThousandsSeparator) {
  const UnicodeString text = RegionalSettings::FormatThousands(12345);
  // Five digits and one separator make six characters. The separator itself is not compared, since
  // it follows the regional settings. ASSERT stops here on a wrong length, before the substrings
  // are taken.
  ASSERT_EQ(text.Length(), 6) << text.ToUtf8();
  EXPECT_EQ(text.SubString(1, 2), u"12");
  // SubString counts from 1: the separator is at position 3, so the last group starts at 4.
  EXPECT_EQ(text.SubString(4, 3), u"345");
  EXPECT_EQ(RegionalSettings::FormatThousands(7), u"7");
}

}  // namespace
