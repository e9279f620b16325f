/*
 * Pins down how TStringList edits, searches, sorts, splits and joins text, and how it saves and
 * loads files. Most tests build a list with ListOf, act on it, and compare all its lines at once
 * through LinesOf, so an unwanted change to another line is caught as well. Tables of cases hold
 * the edge inputs, and where a format is both written and read, the same table drives both
 * directions. Settings such as sorting, case sensitivity and delimiters belong to a list and
 * affect the calls that come after them, so the order of statements within a test matters.
 */
#include "platform/runtime/StringList.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<UnicodeString>;

Lines LinesOf(const TStringList& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

TStringList ListOf(const Lines& lines) {
  TStringList list;
  for (const UnicodeString& line : lines) list.Add(line);
  return list;
}

UnicodeString Scratch(const char* name) {
  return UnicodeString::FromUtf8(testsupport::ScratchFolder("stringlist") + "/" + name);
}

}  // namespace

TEST(StringList, EditsByZeroBasedIndex) {
  TStringList list;
  // Only the address of tag is used, to recognise the object attached to a line.
  int tag = 0;
  EXPECT_EQ(list.Add(u"b"), 0);
  EXPECT_EQ(list.AddObject(u"d", &tag), 1);
  list.Insert(0, u"a");
  list.Insert(2, u"c");
  // The list has four lines here, and an index equal to the count is allowed: it appends.
  list.Insert(4, u"e");
  EXPECT_EQ(LinesOf(list), (Lines{u"a", u"b", u"c", u"d", u"e"}));
  // The object was added at index 1, and the two inserts before it moved it to 3.
  EXPECT_EQ(list.Objects(3), &tag);
  EXPECT_EQ(list.Objects(0), nullptr);
  list.Delete(1);
  list.SetStrings(0, u"A");
  EXPECT_EQ(LinesOf(list), (Lines{u"A", u"c", u"d", u"e"}));
  EXPECT_EQ(list.Objects(2), &tag);  // the object moves with its line
  try {
    // Four lines are left, so 0 to 3 are valid and 4 is the first index refused. The message must
    // give the index.
    list.Delete(4);
    FAIL() << "no error";
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message, u"List index out of bounds (4)");
  }
  EXPECT_THROW(list.Strings(-1), ERangeError);
  EXPECT_THROW(list.Objects(4), ERangeError);
  // Insert accepts one index more than the other calls, the count itself, so 5 is the first one it
  // refuses here.
  EXPECT_THROW(list.Insert(5, u"x"), ERangeError);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOfIsExactOrIgnoresCase) {
  TStringList list = ListOf({u"Jansen", u"a-b", u"Émile"});
  EXPECT_EQ(list.IndexOf(u"JANSEN"), 0);
  EXPECT_EQ(list.IndexOf(u"émile"), 2);
  EXPECT_EQ(list.IndexOf(u"Emile"), -1);  // a diacritic is another text
  EXPECT_EQ(list.IndexOf(u"ab"), -1);     // and so is a hyphen
  // The setting takes effect on a list that is already filled.
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"JANSEN"), -1);
  EXPECT_EQ(list.IndexOf(u"Jansen"), 0);
}

TEST(StringList, SortedListKeepsItsOrder) {
  TStringList list = ListOf({u"item 9", u"Bakker", u"item 10", u"bakker", u"Émile", u"Aa"});
  // Turning sorting on reorders the lines already present, not only those added later.
  list.SetSorted(true);
  // The list order compares digits one by one; equal texts ignoring case keep their order.
  EXPECT_EQ(LinesOf(list), (Lines{u"Aa", u"Bakker", u"bakker", u"Émile", u"item 10", u"item 9"}));
  int index = -1;
  EXPECT_TRUE(list.Find(u"BAKKER", index));
  EXPECT_EQ(index, 1);  // the first equal text
  // When nothing matches, Find still sets index: 3 lies between "bakker" and "Émile", and Add then
  // puts the line there.
  EXPECT_FALSE(list.Find(u"Dekker", index));
  EXPECT_EQ(index, 3);  // where it would go
  EXPECT_EQ(list.IndexOf(u"émile"), 3);
  EXPECT_EQ(list.Add(u"Dekker"), 3);
  // A sorted list chooses the place of a line itself, so calls that would force a text into a
  // given place are refused.
  EXPECT_THROW(list.Insert(0, u"x"), EStringListError);
  EXPECT_THROW(list.SetStrings(0, u"x"), EStringListError);
  // Changing the case rule sorts the list again. "bakker" now comes before "Bakker", and "BAKKER"
  // no longer matches either.
  list.SetCaseSensitive(true);
  EXPECT_EQ(LinesOf(list), (Lines{u"Aa", u"bakker", u"Bakker", u"Dekker", u"Émile", u"item 10", u"item 9"}));
  EXPECT_TRUE(list.Find(u"Bakker", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find(u"BAKKER", index));
}

TEST(StringList, DuplicatesInASortedList) {
  struct Case { TDuplicates mode; int index; Lines lines; };
  const Case cases[] = {
      {dupIgnore, 1, {u"a", u"b", u"c"}},
      {dupAccept, 2, {u"a", u"b", u"B", u"c"}},  // after its equal
  };
  for (const Case& c : cases) {
    TStringList list;
    list.Duplicates = c.mode;
    list.SetSorted(true);
    // The lines come in reverse order, so the list has to sort them while taking in the text.
    list.SetText(u"c\nb\na");
    // "B" equals "b" when case is ignored. With dupIgnore nothing is added and the index of the
    // existing line, 1, comes back; with dupAccept the new line goes in behind it at 2.
    EXPECT_EQ(list.Add(u"B"), c.index);
    EXPECT_EQ(LinesOf(list), c.lines);
  }
  TStringList refusing;
  refusing.Duplicates = dupError;
  refusing.SetSorted(true);
  refusing.SetText(u"a\nb");
  EXPECT_THROW(refusing.Add(u"A"), EStringListError);
  // The clash is within the new text itself, between "x" and "X", so it shows up only after part
  // of the text has been handled. The old lines must survive even then.
  EXPECT_THROW(refusing.SetText(u"x\ny\nX"), EStringListError);
  EXPECT_EQ(LinesOf(refusing), (Lines{u"a", u"b"}));  // a refused text changes nothing
  TStringList ignoring;
  // Duplicates is left unset here, which shows that a sorted list drops equal texts by default.
  ignoring.SetSorted(true);
  ignoring.SetCommaText(u"b,a,B,a");
  EXPECT_EQ(LinesOf(ignoring), (Lines{u"a", u"b"}));  // the first of equals stays
}

TEST(StringList, SortAndCustomSort) {
  TStringList list = ListOf({u"b10", u"B2", u"a"});
  // Sorts once, ignoring case; "b10" comes before "B2" because 1 is less than 2.
  list.Sort();
  EXPECT_EQ(LinesOf(list), (Lines{u"a", u"b10", u"B2"}));
  // The sign of the result decides the order. Taking x from y puts the longest first: lengths 3,
  // 2, 1.
  list.CustomSort([](const UnicodeString& x, const UnicodeString& y) { return y.Length() - x.Length(); });
  EXPECT_EQ(LinesOf(list), (Lines{u"b10", u"B2", u"a"}));
  list.SetSorted(true);
  list.CustomSort([](const UnicodeString& x, const UnicodeString& y) { return y.Compare(x); });
  EXPECT_EQ(LinesOf(list), (Lines{u"a", u"b10", u"B2"}));  // a sorted list stays in its order
}

TEST(StringList, TextSplitsOnEveryLineBreak) {
  struct Case { const char16_t* text; Lines lines; };
  // A break ends a line and does not start a new one, so a final break adds no empty line: "\r\n"
  // is one empty line, "\n\n" is two, and an empty text has none.
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\nb\r\n", {u"a", u"b"}},
      {u"a\nb\n", {u"a", u"b"}},
      {u"a\rb", {u"a", u"b"}},
      {u"a\r\n\r\nb", {u"a", u"", u"b"}},
      {u"a\n\rb", {u"a", u"", u"b"}},  // LF then CR is two breaks
      {u"\r\n", {u""}},
      {u"\n\n", {u"", u""}},
      {u" a \t", {u" a \t"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(LinesOf(list), c.lines) << testing::PrintToString(UnicodeString(c.text).ToUtf8());
  }
  // Text closes every line with CR LF, the last one included, whichever breaks were read.
  EXPECT_EQ(ListOf({u"a", u"", u"b"}).Text(), u"a\r\n\r\nb\r\n");
  EXPECT_EQ(TStringList().Text(), u"");
}

TEST(StringList, NamesAndValues) {
  TStringList list = ListOf({u"naam=Jan", u"leeg=", u"geen", u"a=b=c", u"=x"});
  // Only the first separator splits, so "a=b=c" has the name "a" and the value "b=c". A line
  // without a separator has neither name nor value, and IndexOfName does not find it by its text.
  const UnicodeString names[] = {u"naam", u"leeg", u"", u"a", u""};
  const UnicodeString values[] = {u"Jan", u"", u"", u"b=c", u"x"};
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Names(i), names[i]) << i;
    EXPECT_EQ(list.ValueFromIndex(i), values[i]) << i;
  }
  EXPECT_EQ(list.IndexOfName(u"NAAM"), 0);
  EXPECT_EQ(list.IndexOfName(u"geen"), -1);
  EXPECT_EQ(list.Values(u"A"), u"b=c");
  EXPECT_EQ(list.Values(u"onbekend"), u"");
  // A known name gets its value replaced in place, an unknown one is added at the end, and an
  // empty value removes the line.
  list.SetValues(u"naam", u"Piet");
  list.SetValues(u"nieuw", u"1");
  list.SetValues(u"leeg", u"");
  EXPECT_EQ(LinesOf(list), (Lines{u"naam=Piet", u"geen", u"a=b=c", u"=x", u"nieuw=1"}));
  // Names are worked out from the lines at each call, so after this change "naam=Piet" has no name
  // any more, while "tijd:12:30" splits at its first colon.
  list.NameValueSeparator = u':';
  list.Add(u"tijd:12:30");
  EXPECT_EQ(list.Values(u"tijd"), u"12:30");
  EXPECT_EQ(list.Values(u"naam"), u"");
}

TEST(StringList, CommaTextQuoting) {
  // Written as shown, and read back to the same items.
  struct Case { Lines items; const char16_t* text; };
  // A single empty item is written as a pair of quotes, because an empty text already stands for
  // an empty list. Beside other items, the comma alone shows the empty one. Blanks, tabs, commas
  // and double quotes force quoting, and quotes inside are doubled.
  const Case cases[] = {
      {{}, u""},
      {{u"a", u"b"}, u"a,b"},
      {{u""}, u"\"\""},
      {{u"a", u""}, u"a,"},
      {{u"", u"a"}, u",a"},
      {{u"", u""}, u","},
      {{u"a b", u"c"}, u"\"a b\",c"},
      {{u"a,b"}, u"\"a,b\""},
      {{u"say \"hi\""}, u"\"say \"\"hi\"\"\""},
      {{u"tab\there", u"x"}, u"\"tab\there\",x"},
      {{u" "}, u"\" \""},
      {{u"'s-Hertogenbosch", u"Zoë"}, u"'s-Hertogenbosch,Zoë"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListOf(c.items).CommaText(), c.text);
    TStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(LinesOf(list), c.items) << UnicodeString(c.text);
  }
}

TEST(StringList, CommaTextReading) {
  struct Case { const char16_t* text; Lines items; };
  // "a, " gives one item, although "a," gives two in the table above. A quote that is never closed
  // runs to the end of the text, and a closing quote ends the item even when no comma follows.
  const Case cases[] = {
      {u"a, b", {u"a", u"b"}},
      {u"  a  ,  b  ", {u"a", u"b"}},
      {u"a b", {u"a", u"b"}},  // blanks separate unquoted items
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a, ", {u"a"}},
      {u"\"a\"\"b\",c", {u"a\"b", u"c"}},
      {u"\"open", {u"open"}},
      {u"\"ab\"cd", {u"ab", u"cd"}},
      {u"a\"b", {u"a\"b"}},  // a quote inside an item is text
      {u"   ", {}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(LinesOf(list), c.items) << UnicodeString(c.text);
  }
}

TEST(StringList, DelimitedTextWithOwnSettings) {
  TStringList list;
  list.Delimiter = u';';
  // Strict means that only the delimiter separates: blanks stay part of the items, and a comma is
  // plain text.
  list.StrictDelimiter = true;
  struct Case { const char16_t* text; Lines items; };
  const Case cases[] = {
      {u"a b;c", {u"a b", u"c"}},
      {u" a ; b ", {u" a ", u" b "}},
      {u"\"x;y\";z", {u"x;y", u"z"}},
      {u"a,b;", {u"a,b", u""}},
  };
  for (const Case& c : cases) {
    list.SetDelimitedText(c.text);
    EXPECT_EQ(LinesOf(list), c.items) << UnicodeString(c.text);
  }
  list.SetText(u"a b\nc;d\n\"q\"");
  // The strict setting leaves "a b" unquoted, since a blank does not separate. The line with the
  // delimiter and the one with quotes still need quoting.
  EXPECT_EQ(list.DelimitedText(), u"a b;\"c;d\";\"\"\"q\"\"\"");
  EXPECT_EQ(list.CommaText(), u"\"a b\",c;d,\"\"\"q\"\"\"");  // CommaText keeps its own rules
  // Without strict, a blank separates again and "a b" must be quoted. With the apostrophe as quote
  // character, a double quote is ordinary text.
  list.StrictDelimiter = false;
  list.QuoteChar = u'\'';
  EXPECT_EQ(list.DelimitedText(), u"'a b';'c;d';\"q\"");
  list.SetDelimitedText(u"'it''s' x;y");
  EXPECT_EQ(LinesOf(list), (Lines{u"it's", u"x", u"y"}));
}

TEST(StringList, SavesAndLoadsEveryEncoding) {
  const Lines lines = {u"Zoë", u"", u"€ 5,- \"net\""};
  struct Case { CodePage::Encoding encoding; std::string bytes; };
  // The bytes are spelled out so that a fault shared by saving and loading cannot hide itself. In
  // ANSI, "ë" is EB and "€" is 80, one byte each, against two and three in UTF-8.
  const Case cases[] = {
      {CodePage::Encoding::Utf8, "Zo\xC3\xAB\r\n\r\n\xE2\x82\xAC 5,- \"net\"\r\n"},
      {CodePage::Encoding::Utf8Bom, "\xEF\xBB\xBFZo\xC3\xAB\r\n\r\n\xE2\x82\xAC 5,- \"net\"\r\n"},
      {CodePage::Encoding::Ansi, "Zo\xEB\r\n\r\n\x80 5,- \"net\"\r\n"},
      {CodePage::Encoding::Utf16LE,
       "\xFF\xFE" + UnicodeString(u"Zoë\r\n\r\n€ 5,- \"net\"\r\n").ToUtf16LE()},
  };
  for (const Case& c : cases) {
    const UnicodeString path = Scratch("lines.txt");
    ListOf(lines).SaveToFile(path, c.encoding);
    EXPECT_EQ(testsupport::ReadBytes(path.ToUtf8()), c.bytes) << int(c.encoding);
    // One list must find the encoding from the bytes, the other is told. UTF-8 without a mark and
    // ANSI differ only in content: EB followed by CR is not valid UTF-8.
    TStringList detected, told;
    detected.LoadFromFile(path);
    told.LoadFromFile(path, c.encoding);
    EXPECT_EQ(LinesOf(detected), lines) << int(c.encoding);
    EXPECT_EQ(LinesOf(told), lines) << int(c.encoding);
  }
  const UnicodeString path = Scratch("ansi.txt");
  ListOf({u"Łódź"}).SaveToFile(path, CodePage::Encoding::Ansi);
  // Letters that the ANSI code page lacks are saved as "?", while "ó" becomes F3. The literal is
  // split so that "d" is not taken as a hex digit.
  EXPECT_EQ(testsupport::ReadBytes(path.ToUtf8()), "?\xF3" "d?\r\n");
}

TEST(StringList, LoadErrorsLeaveTheListAsItWas) {
  TStringList list = ListOf({u"keep"});
  const UnicodeString missing = Scratch("missing.txt");
  try {
    list.LoadFromFile(missing);
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    // Pos returns 0 when the text is not found, so this checks that the message names the file.
    EXPECT_GT(e.Message.Pos(missing), 0) << e.Message;
  }
  const UnicodeString ansi = Scratch("ansi.txt");
  testsupport::WriteBytes(ansi.ToUtf8(), "caf\xE9\r\n");
  // E9 followed by CR is not valid UTF-8. With the encoding given, loading fails instead of trying
  // another, and the list keeps its lines; without it, the same file loads as ANSI.
  EXPECT_THROW(list.LoadFromFile(ansi, CodePage::Encoding::Utf8), EReadError);
  EXPECT_EQ(LinesOf(list), (Lines{u"keep"}));
  list.LoadFromFile(ansi);
  EXPECT_EQ(LinesOf(list), (Lines{u"café"}));
}
