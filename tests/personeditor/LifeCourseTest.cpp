/*
 * Checks the markup that LifeCourse builds for the header and for the age and event cells of a
 * Levensloop record. Line makes such a record from plain literals, so no tree or form is needed.
 * The functions take the text already in the cell and add their markup behind it.
 */
#include "personeditor/LifeCourse.h"

#include <gtest/gtest.h>

#include "model/Levensloop.h"

namespace {

Levensloop Line(const char16_t* age, const char16_t* first, const char16_t* second, const char16_t* third, int image) {
  Levensloop line;
  line.Leeftijd = age;
  line.Omschrijving1 = first;
  line.Omschrijving2 = second;
  line.Omschrijving3 = third;
  line.Image = image;
  return line;
}

TEST(LifeCourse, TheHeaderNamesBothColumnsAndLeavesOthers) {
  EXPECT_EQ(LifeCourse::HeaderText(0, u""), u"<FONT>Leeftijd</FONT>");
  EXPECT_EQ(LifeCourse::HeaderText(1, u"x"), u"x<FONT>Persoon</FONT>");
  EXPECT_EQ(LifeCourse::HeaderText(2, u"x"), u"x");
}

TEST(LifeCourse, TreeTextIsEscapedSoThatItCannotAddMarkup) {
  // Age and descriptions carry markup characters themselves, so an unescaped field would show up
  // as a real tag in the result.
  const Levensloop line = Line(u"<5", u"<A href=\"x\">", u"b&c", u"", 2);
  EXPECT_EQ(LifeCourse::AgeText(u"", line), u"</FONT>&lt;5 </FONT>");
  const UnicodeString text = LifeCourse::EventText(u"", line, false, u"<FONT color=#000000>", u"");
  // Pos counts from 1 and gives 0 for no match, so 0 here means that no raw tag got through.
  EXPECT_EQ(text.Pos(u"<A "), 0);
  EXPECT_NE(text.Pos(u"&lt;A href=&quot;x&quot;&gt;"), 0) << text.ToUtf8();
  EXPECT_NE(text.Pos(u"b&amp;c"), 0);
}

TEST(LifeCourse, TheEventCellJoinsImageColourDescriptionAndIcons) {
  const Levensloop line = Line(u"30", u"Huwelijk", u"met", u"Marie", 3);
  EXPECT_EQ(LifeCourse::EventText(u"", line, true, u"<FONT color=#FF0000>", u"[i]"),
            u"<IMG src=\"idx:3\"><FONT color=#FF0000>Huwelijk met Marie[i]</FONT>");
  // Without a first part no blank stands before the second; without reliability no image.
  EXPECT_EQ(LifeCourse::EventText(u"", Line(u"", u"", u"Doop", u"", 1), false, u"<F>", u""), u"<F>Doop </FONT>");
  // Repainting decorates the stored text afresh: the stored text is only the start.
  EXPECT_EQ(LifeCourse::EventText(u"s", line, false, u"", u""), u"sHuwelijk met Marie</FONT>");
}

}  // namespace
