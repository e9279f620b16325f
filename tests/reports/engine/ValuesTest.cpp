/*
 * Checks how a value is shaped on its way into a report: chained string functions, the escape for
 * each output kind, dates written by a mask, and the codes of file mode names. Tables of cases
 * carry most of the checks, and each failure prints its input. Shape runs a value through
 * ApplyStringFunctions with the template text that follows it, so the string tests also see where
 * reading stops. The escape is called directly for each kind, and once more through Shape to see
 * that the output type's name selects it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

// A value followed by the text of a template: the shaped value, and what the input still holds.
struct Shaped {
  std::string value;
  // Shows how far the functions read: text that is not theirs, such as "._NAME", must still be
  // here whole.
  std::string rest;
};

// The default type "txt" leaves markup characters as they are, so the string cases see the
// functions alone.
Shaped Shape(const std::u16string& value, const std::u16string& after, const char16_t* type = u"txt") {
  enginetest::Streams s(after);
  s.sjab.SetOutputType(type);
  UnicodeString shaped(value);
  s.sjab.ApplyStringFunctions(s.in, s.scratch, environment{}, shaped, true);
  UnicodeString rest;
  // GetChar gives 0 at the end of the input, which ends the loop.
  for (char16_t c = s.in.GetChar(); c != 0; c = s.in.GetChar()) rest += c;
  return {shaped.ToUtf8(), rest.ToUtf8()};
}

struct ShapeCase {
  const char16_t* value;
  const char16_t* after;
  const char* expected;
  const char* rest;
};

// A chain runs from left to right: "Jansen" becomes "JANSEN" and then "JAN", and the last dot
// stays in the input because no function follows it. A blank after the dot also ends the chain.
TEST(StringFunctions, ShapeValuesAsChained) {
  // For _SUBS, positions of 0 and below count back from the end: in "abcdef" 0 is the "f" and -1
  // the "e", so (2,-1) takes 2 to 5, "bcde". _FILL pads on the left when the text comes first and
  // on the right when the width does, and it cuts a longer value. The ancestor numbers go from 9
  // to 19 for the mother (twice plus one) and from 99 to 49 for the child; the 30 digits do not
  // fit a 64-bit integer, so they need arithmetic on longer numbers.
  const ShapeCase cases[] = {
      {u"Jansen", u"._UPPE rest", "JANSEN", " rest"},
      {u"Jansen", u"._UPPE._SUBS(1,3).", "JAN", "."},
      {u"Jansen", u". _UPPE", "Jansen", ". _UPPE"},
      {u"Jansen", u"._NAME", "Jansen", "._NAME"},
      {u"42", u"._FILL(\"0\",5)", "00042", ""},
      {u"abcdefg", u"._FILL(5,\"x\")", "abcde", ""},
      {u"ab", u"._FILL(5,\"x\")", "abxxx", ""},
      {u"ab", u"._FILL(5)", "ab", ""},
      {u"abcdef", u"._SUBS(-1)", "ef", ""},
      {u"abcdef", u"._SUBS(2,-1)", "bcde", ""},
      {u"abcdef", u"._SUBS(3,2)", "", ""},
      {u"  abc  ", u"._SUBS(1,0)", "abc", ""},
      {u"Jan  Pieter", u"._ABBR", "J.P.", ""},
      {u"J. Pieter", u"._ABBR", "J. Pieter", ""},
      {u" a  b , c", u"._SPAC", "a b, c", ""},
      {u"1994", u"._ROMA", "MCMXCIV", ""},
      {u"0", u"._ROMA", "0", ""},
      {u"abc", u"._ROMA", "abc", ""},
      {u"9", u"._ASCEMOTH", "19", ""},
      {u"1", u"._ASCECHIL", "0", ""},
      {u"123456789012345678901234567890", u"._ASCEFATH", "246913578024691357802469135780", ""},
      {u"99", u"._ASCECHIL", "49", ""},
      {u"Een \"pad\" c:\\x", u"._QUOT", "Een \\\"pad\\\" c:\\\\x", ""},
      {u"Jan de Vries (1900)", u"._PATH", "jan_de_vries__1900_", ""},
      {u"AbC", u"._LOWE", "abc", ""},
  };
  for (const ShapeCase& c : cases) {
    const Shaped shaped = Shape(c.value, c.after);
    EXPECT_EQ(shaped.value, c.expected) << UnicodeString(c.value) << UnicodeString(c.after);
    EXPECT_EQ(shaped.rest, c.rest) << UnicodeString(c.value) << UnicodeString(c.after);
  }
}

TEST(StringFunctions, WidthsAreBounded) {
  // The width comes from the template, so it is capped at 100000 characters; without the cap this
  // case would ask for two thousand million.
  EXPECT_EQ(Shape(u"a", u"._FILL(\"0\",2000000000)").value.size(), 100000u);
  EXPECT_EQ(Shape(u"a", u"._FILL(\"0\",-3)").value, "");
  // A number too large for Roman numerals comes back unchanged, as "0" and "abc" do above.
  EXPECT_EQ(Shape(u"2000000000", u"._ROMA").value, "2000000000");
}

struct EscapeCase {
  OutputKind kind;
  const char16_t* value;
  const char* expected;
};

// The NT marks are matched in either case and are themselves dropped. Between them Html keeps a
// plain tag such as b and strips the attributes of i, while script and a are written as visible
// text. A CR LF pair gives one line break, not two.
TEST(Escaping, SuitsTheOutputKind) {
  const EscapeCase cases[] = {
      {OutputKind::Html, u"a & b\r\nc <d>", "a &amp; b<br />c &lt;d&gt;"},
      {OutputKind::Html, u"x<nt><b>vet</b></NT>y<", "x<b>vet</b>y&lt;"},
      // Markup in a value passes only as plain formatting: no script, no attributes.
      {OutputKind::Html, u"<NT><script>alert(1)</script><i onclick=\"x\">i</i></NT>",
       "&lt;script&gt;alert(1)&lt;/script&gt;<i>i</i>"},
      {OutputKind::Html, u"<NT><a href=\"javascript:x\">k</a><br/></NT>", "&lt;a href=&quot;javascript:x&quot;&gt;k&lt;/a&gt;<br />"},
      {OutputKind::Xml, u"<NT>a</NT> & 'b' <c>", "a &amp; &apos;b&apos; &lt;c&gt;"},
      {OutputKind::Rtf, u"regel1\r\nregel2", "regel1\\par\nregel2"},
      {OutputKind::Rtf, u"{\\field x}<NT>{\\b y}</NT>", "\\{\\\\field x\\}{\\b y}"},
      {OutputKind::Text, u"<b>&\n", "<b>&\n"},
  };
  for (const EscapeCase& c : cases) {
    // EscapeForOutput changes its argument in place, so each case works on its own copy.
    UnicodeString value(c.value);
    EscapeForOutput(value, c.kind);
    EXPECT_EQ(value.ToUtf8(), c.expected) << UnicodeString(c.value);
  }
  // With no text after the value only the escape is left to act; "HTM" and "Html" both select it,
  // so case and the short form make no difference.
  EXPECT_EQ(Shape(u"a&b", u"", u"HTM").value, "a&amp;b");
  EXPECT_EQ(Shape(u"a&b", u"", u"Html").value, "a&amp;b");
}

struct MaskCase {
  PackedDate date;
  const char16_t* mask;
  const char* expected;
};

// A day of 0 writes "00" and a month of 0 in words writes "?", but days 32 and 33 and months 13
// and 14 write nothing. Blanks beside such a gap go, while dashes and dots stay: day 33 of month 5
// under DD.MM gives ".05". A single Y is no field, so "Yes" is copied as text.
TEST(DateMasks, WriteTheDateByTheMask) {
  const MaskCase cases[] = {
      {PackedDate(15, 10, 1582), u"DDD D MMMM YYYY", "vrijdag 15 oktober 1582"},
      {PackedDate(5, 3, 2024), u"DD-MM-YYYY", "05-03-2024"},
      {PackedDate(5, 3, 2024), u"D M YY", "5 3 24"},
      {PackedDate(5, 3, 2024), u"D MMM YYYY", "5 maart 2024"},
      {PackedDate(5, 9, 2024), u"D MMM", "5 sept."},
      {PackedDate(0, 0, 1900), u"DD-MM-YYYY", "00-00-1900"},
      {PackedDate(0, 0, 1900), u"MMMM YYYY", "? 1900"},
      {PackedDate(0, 13, 1900), u"DD-MM-YYYY", "--1900"},
      {PackedDate(0, 14, 1900), u"DD-MM-YYYY", "--1900"},
      {PackedDate(33, 5, 1900), u"DD.MM", ".05"},
      // A date without a day (or month) leaves no blank where it would stand.
      {PackedDate(33, 1, 1981), u"D MMMM", "januari"},
      {PackedDate(32, 1, 1981), u"D MMMM", "januari"},
      {PackedDate(33, 1, 1981), u"MMMM D", "januari"},
      {PackedDate(33, 14, 1981), u"D MMMM YYYY", "1981"},
      {PackedDate(33, 1, 1981), u"YYYY D MMMM", "1981 januari"},
      {PackedDate(1, 1, 1900), u"Yes D", "Yes 1"},
      {PackedDate(0u), u"DD-MM-YYYY", ""},
  };
  for (const MaskCase& c : cases) {
    UnicodeString out;
    FormatDateMask(c.date, c.mask, out);
    EXPECT_EQ(out.ToUtf8(), c.expected) << UnicodeString(c.mask);
  }
}

// Names are compared with their case: "append" gives 3, but "Append" is unknown and gets 1, the
// same code as "ifNewer". An empty name gets 1 too.
TEST(FileModes, NamesAreExact) {
  EXPECT_EQ(FileModeCode(u"overwrite"), 0);
  EXPECT_EQ(FileModeCode(u"ifNewer"), 1);
  EXPECT_EQ(FileModeCode(u"ifNotExist"), 2);
  EXPECT_EQ(FileModeCode(u"append"), 3);
  EXPECT_EQ(FileModeCode(u"Append"), 1);
  EXPECT_EQ(FileModeCode(u""), 1);
}

}  // namespace
