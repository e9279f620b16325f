/*
 * Checks the text helpers: comparing and sort keys, replacing, zero-terminated buffers,
 * conversions and HTML output. Many tests walk a table of inputs and expected results. Comparison
 * depends on the global switch UseDigitsAsNumbers as well as on its flags, so tests that change
 * the switch rely on the fixture to set it back. Buffers from StrDupW and StrCatW belong to the
 * caller, who hands them to MemFree.
 */
#include "core/StringTool.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/Memory.h"

namespace {

class StringToolTest : public ::testing::Test {
 protected:
  // gtest runs this after a failed assertion too, so a test that turns the switch off cannot
  // change how later tests compare.
  void TearDown() override { UseDigitsAsNumbers = true; }
};

// A null pointer sorts below an empty text, but a UnicodeString without content counts as empty,
// not as null.
TEST_F(StringToolTest, CompareOrdersNullBeforeEveryText) {
  EXPECT_EQ(nsStringTool::Compare(nullptr, nullptr, 0), 0);
  EXPECT_EQ(nsStringTool::Compare(nullptr, u"", 0), -1);
  EXPECT_EQ(nsStringTool::Compare(u"", nullptr, 0), 1);
  EXPECT_EQ(nsStringTool::Compare(u"", u"", 0), 0);
  EXPECT_EQ(nsStringTool::Compare(UnicodeString(), UnicodeString(u""), 0), 0);
}

TEST_F(StringToolTest, CompareHonoursCaseAndDiacriticFlags) {
  // Flag 1 ignores case and 0x21 ignores diacritics as well, so Émile equals emile there but
  // follows Emile under flag 1. Runs of digits count as numbers, which puts 9 before 10.
  struct Case {
    const char16_t* a;
    const char16_t* b;
    unsigned flags;
    int expected;
  };
  const Case cases[] = {
      {u"Jan 9", u"Jan 10", 0, -1},
      {u"Jan 10", u"Jan 9", 0, 1},
      {u"Jan 10", u"Jan 10", 0, 0},
      {u"abc", u"abd", 0, -1},
      {u"bestand", u"Bestand", 0, -1},
      {u"bestand", u"Bestand", 1, 0},
      {u"Émile", u"Emile", 1, 1},
      {u"Émile", u"emile", 0x21, 0},
      {u"co-op", u"coop", 0x21, -1},  // punctuation always counts
      {u"van Dijk", u"vanDijk", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.a) + u" / " + UnicodeString(c.b));
    EXPECT_EQ(nsStringTool::Compare(c.a, c.b, c.flags), c.expected);
    EXPECT_EQ(nsStringTool::Compare(UnicodeString(c.a), UnicodeString(c.b), c.flags), c.expected);
  }
}

TEST_F(StringToolTest, OldOrderComparesDigitsOneByOne) {
  EXPECT_EQ(nsStringTool::Compare(u"item 9", u"item 10", 0), -1);
  // From here digits are plain characters: the 9 of "item 9" meets the 1 of "item 10" and is
  // greater, so the order turns round.
  UseDigitsAsNumbers = false;
  EXPECT_EQ(nsStringTool::Compare(u"item 9", u"item 10", 0), 1);
  EXPECT_EQ(nsStringTool::Compare(u"ITEM", u"item", 1), 0);
  EXPECT_NE(nsStringTool::Compare(u"ITEM", u"item", 0), 0);
  EXPECT_NE(nsStringTool::Compare(u"Émile", u"emile", 0x21), 0);  // only the case flag counts
  // Characters outside the 8-bit code page all look alike there.
  EXPECT_EQ(nsStringTool::Compare(u"Ω", u"Ж", 0), 0);
}

TEST_F(StringToolTest, SortKeysFollowCompareInBothOrders) {
  const std::vector<UnicodeString> texts = {u"item 9", u"item 10", u"ITEM", u"item", u"Émile", u"emile", u"Ω", u"Ж"};
  for (bool digits : {true, false}) {
    UseDigitsAsNumbers = digits;
    for (unsigned flags : {0u, 1u, 0x21u}) {
      for (const UnicodeString& a : texts) {
        for (const UnicodeString& b : texts) {
          // The result of compare is good for its sign alone, so it is brought to -1, 0 or 1
          // below. Both keys are built under the same switch and flags, as is the comparison they
          // must match.
          const int keys = nsStringTool::SortKey(a, flags).compare(nsStringTool::SortKey(b, flags));
          EXPECT_EQ(keys < 0 ? -1 : (keys > 0 ? 1 : 0), nsStringTool::Compare(a, b, flags)) << a << " / " << b;
        }
      }
    }
  }
}

TEST_F(StringToolTest, FoldCharToAsciiFoldsWindows1252Letters) {
  const std::vector<std::pair<char, std::vector<int>>> table = {
      {'e', {0x80, 0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}},
      {'o', {0x8C, 0x9C, 0xB0, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8}},
      {'y', {0x9F, 0xDD, 0xFD, 0xFF}},
      {'i', {0xA1, 0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}},
      {'l', {0xA3}},
      {'c', {0xA9, 0xC7, 0xE7}},
      {'r', {0xAE}},
      {'?', {0xBF}},
      {'a', {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6}},
      {'p', {0xD0, 0xDE, 0xFE}},
      {'n', {0xD1, 0xF1}},
      {'u', {0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}},
      {'s', {0xDF}},
      {'d', {0xF0}},
  };
  std::set<int> folded;
  for (const auto& [letter, bytes] : table) {
    for (int b : bytes) {
      SCOPED_TRACE(b);
      EXPECT_EQ(nsStringTool::FoldCharToAscii(static_cast<char>(b)), letter);
      folded.insert(b);
    }
  }
  // The bytes that the table leaves out must come back unchanged, which catches a fold too many.
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (folded.count(b)) continue;
    SCOPED_TRACE(b);
    EXPECT_EQ(nsStringTool::FoldCharToAscii(static_cast<char>(b)), static_cast<char>(b));
  }
  for (int b = 0; b < 0x80; ++b) {
    const char expected = (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : static_cast<char>(b);
    EXPECT_EQ(nsStringTool::FoldCharToAscii(static_cast<char>(b)), expected) << b;
  }
}

TEST_F(StringToolTest, CompareStrFormsTreatAStringAsAText) {
  EXPECT_EQ(nsStringTool::Compare(UnicodeString(), u"", 0), 0);
  EXPECT_EQ(nsStringTool::Compare(UnicodeString(u"Jan 9"), u"jan 10", 1), -1);
  EXPECT_EQ(nsStringTool::CompareStrPtr(UnicodeString(), nullptr, 0), 1);
  EXPECT_EQ(nsStringTool::CompareStrPtr(u"b", u"a", 0), 1);
}

// The replacement as written: after each one, search again from the very start.
UnicodeString ReplaceFromStart(UnicodeString text, const UnicodeString& from, const UnicodeString& to) {
  // Pos counts from 1 and gives 0 when nothing is found. "aab" with ab to b becomes "ab" and then
  // "b", because the inserted b joins the a before it. A new text that contains the old one would
  // keep this loop running for ever.
  for (int p = text.Pos(from); p > 0; p = text.Pos(from)) {
    text.Delete(p, from.Length());
    text.Insert(to, p);
  }
  return text;
}

TEST_F(StringToolTest, ReplaceAllLeavesNoOccurrence) {
  struct Case {
    const char16_t* text;
    const char16_t* from;
    const char16_t* to;
    const char16_t* expected;
  };
  // A replacement may form a new match with the text around it, and that one is replaced too:
  // "aaaa" with aa to a shrinks to three, two and then one. When the new text holds the old one a
  // single pass is made, as repeating would not end. An empty search text changes nothing.
  const Case cases[] = {
      {u"aab", u"ab", u"b", u"b"},
      {u"aab", u"ab", u"ab", u"aab"},
      {u"aaaa", u"aa", u"a", u"a"},
      {u"Jan   de    Vries", u"  ", u" ", u"Jan de Vries"},
      {u"x-x-x", u"-", u"", u"xxx"},
      {u"abc", u"", u"z", u"abc"},
      {u"", u"a", u"b", u""},
      {u"a&b&&c", u"&", u"&amp;", u"a&amp;b&amp;&amp;c"},  // the new text holds the old: one pass
      {u"aa", u"a", u"aa", u"aaaa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text) + u" / " + UnicodeString(c.from) + u" / " + UnicodeString(c.to));
    EXPECT_EQ(nsStringTool::ReplaceAll(c.text, c.from, c.to), UnicodeString(c.expected));
  }
}

TEST_F(StringToolTest, ReplaceAllMatchesTheSearchFromTheStart) {
  // None of the new texts contains its old one, which the model above needs to come to an end. Two
  // letters and at most 11 characters make overlapping and newly formed matches frequent.
  const std::vector<std::pair<UnicodeString, UnicodeString>> rules = {
      {u"ab", u"b"}, {u"ab", u"ba"}, {u"aba", u"b"}, {u"ba", u"a"}, {u"bb", u""}, {u"abb", u"bba"}};
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    std::u16string text;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) text += random() % 2 ? u'a' : u'b';
    for (const auto& [from, to] : rules) {
      SCOPED_TRACE(UnicodeString(text) + u" / " + from + u" / " + to);
      ASSERT_EQ(nsStringTool::ReplaceAll(text, from, to), ReplaceFromStart(text, from, to));
    }
  }
}

TEST_F(StringToolTest, ReplaceCharReplacesInOnePass) {
  EXPECT_EQ(nsStringTool::ReplaceChar(u"a&b", u'&', u"&amp;"), u"a&amp;b");
  EXPECT_EQ(nsStringTool::ReplaceChar(u"xax", u'x', u"xx"), u"xxaxx");
  EXPECT_EQ(nsStringTool::ReplaceChar(u"abc", u'z', u"q"), u"abc");
  EXPECT_EQ(nsStringTool::ReplaceChar(u"a b c", u' ', u""), u"abc");
}

TEST_F(StringToolTest, LeftAndRightKeepTheWholeTextOutOfRange) {
  struct Case {
    int n;
    const char16_t* left;
    const char16_t* right;
  };
  // A count outside 1 to the length gives the whole text, so Left with 0 yields "abc" and not an
  // empty text.
  const Case cases[] = {{0, u"abc", u"abc"}, {-1, u"abc", u"abc"}, {1, u"a", u"c"},
                        {2, u"ab", u"bc"},   {3, u"abc", u"abc"}, {5, u"abc", u"abc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(nsStringTool::Left(u"abc", c.n), UnicodeString(c.left));
    EXPECT_EQ(nsStringTool::Right(u"abc", c.n), UnicodeString(c.right));
  }
  EXPECT_EQ(nsStringTool::Right(u"", 1), u"");
}

TEST_F(StringToolTest, ZeroTerminatedStringsAreNullSafe) {
  EXPECT_EQ(nsStringTool::StrLenW(nullptr), 0u);
  EXPECT_EQ(nsStringTool::StrLenW(u"Piet"), 4u);
  // The size is in bytes and leaves out the terminator: 4 units of 2 bytes are 8.
  EXPECT_EQ(nsStringTool::StrSizeW(u"Piet"), 8u);
  EXPECT_EQ(nsStringTool::StrSizeW(nullptr), 0u);
  EXPECT_EQ(nsStringTool::StrLenA(nullptr), 0u);
  EXPECT_EQ(nsStringTool::StrLenA("\xE9t\xE9"), 3u);

  const char16_t* text = u"Jan de Vries";
  // The result points into the searched text and is valid no longer than that text. An empty
  // search text matches at the start, case counts, and null on either side gives null.
  EXPECT_EQ(nsStringTool::StrStrW(text, u"de"), text + 4);
  EXPECT_EQ(nsStringTool::StrStrW(text, u""), text);
  EXPECT_EQ(nsStringTool::StrStrW(text, u"De"), nullptr);
  EXPECT_EQ(nsStringTool::StrStrW(text, nullptr), nullptr);
  EXPECT_EQ(nsStringTool::StrStrW(static_cast<const char16_t*>(nullptr), u"a"), nullptr);
}

TEST_F(StringToolTest, DupAndCatWorkInPoolBuffers) {
  EXPECT_EQ(nsStringTool::StrDupW(nullptr), nullptr);
  char16_t* a = nsStringTool::StrDupW(u"Jan");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::u16string_view(a), u"Jan");
  // Grow well past the first block, so the buffer has to move.
  std::u16string expected = u"Jan";
  for (int i = 0; i < 50; ++i) {
    // The block may move while the text grows from 3 to 3 + 50 * 9 = 453 units, so the returned
    // pointer has to replace the old one.
    a = nsStringTool::StrCatW(a, u" de Vries");
    expected += u" de Vries";
    ASSERT_NE(a, nullptr);
  }
  EXPECT_EQ(std::u16string_view(a), expected);
  char16_t* copy = nsStringTool::StrCatW(nullptr, u"Piet");
  EXPECT_EQ(std::u16string_view(copy), u"Piet");
  char16_t* same = nsStringTool::StrCatW(copy, nullptr);
  EXPECT_NE(same, copy);  // a new copy; the first stays as it is
  EXPECT_EQ(std::u16string_view(same), u"Piet");
  EXPECT_EQ(std::u16string_view(copy), u"Piet");
  // The three pointers have separate blocks, so each is freed once.
  MemFree(a);
  MemFree(copy);
  MemFree(same);
}

TEST_F(StringToolTest, CopyWritesExactlyTheCountAsked) {
  struct Case {
    const char16_t* source;
    size_t n;
    std::u16string expected;  // all six units of the target afterwards
  };
  // The x filler shows which units a copy leaves untouched. A count of 0 takes the whole source
  // with its terminator; the other counts write exactly that many units, padding with zeros or
  // cutting without a terminator. Expected texts with zeros inside need an explicit length, or the
  // string would stop at the first zero.
  const std::u16string fresh = u"xxxxxx";
  const Case cases[] = {
      {u"abc", 0, std::u16string(u"abc\0xx", 6)},  // whole source with its terminator
      {u"ab", 4, std::u16string(u"ab\0\0xx", 6)},  // zeros up to the count
      {u"abcd", 2, u"abxxxx"},                     // no terminator
      {u"abc", 3, u"abcxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::u16string target = fresh;
    EXPECT_EQ(nsStringTool::StrCopyW(target.data(), c.source, c.n), target.data());
    EXPECT_EQ(target, c.expected);
    std::string narrow(6, 'x');
    std::string source8(UnicodeString(c.source).ToUtf8());
    nsStringTool::StrCopyA(narrow.data(), source8.c_str(), c.n);
    EXPECT_EQ(narrow, UnicodeString(c.expected).ToUtf8());
  }
  std::u16string target = fresh;
  EXPECT_EQ(nsStringTool::StrCopyW(nullptr, u"a", 0), nullptr);
  EXPECT_EQ(nsStringTool::StrCopyW(target.data(), nullptr, 0), target.data());
  EXPECT_EQ(target, fresh);
}

TEST_F(StringToolTest, SmallConversions) {
  EXPECT_EQ(CharToString('A'), u"A");
  EXPECT_EQ(CharToString('\xE9'), u"é");
  EXPECT_EQ(CharToString('\x80'), u"€");
  EXPECT_EQ(KeepAlphanumeric(u"a-B 9é_z!"), u"aB9z");
  EXPECT_EQ(ToAnsiString(u"é€Ω"), "\xE9\x80?");
  EXPECT_EQ(ULongToString(4294967295u), u"4294967295");
  EXPECT_EQ(ULongToString(0), u"0");

  struct Digits {
    const char16_t* text;
    bool all;
  };
  // An empty text passes, so true does not promise a digit. U+0661 is a digit in Unicode but does
  // not count here.
  for (const Digits& d : {Digits{u"", true}, Digits{u"0123", true}, Digits{u"12a", false},
                          Digits{u" 1", false}, Digits{u"\u0661", false}}) {
    EXPECT_EQ(IsAllDigits(d.text), d.all) << UnicodeString(d.text);
  }
}

TEST_F(StringToolTest, IntToStrPaddedPutsThePadBeforeTheSign) {
  struct Case {
    int value;
    char16_t pad;
    int width;
    const char16_t* expected;
  };
  // The width is a minimum, so 123 is not cut. A negative number comes out one character short of
  // it: width 4 gives the three characters 0-5, and width 3 leaves -5 as it is.
  const Case cases[] = {{5, u'0', 2, u"05"},    {123, u'0', 2, u"123"}, {-5, u'0', 3, u"-5"},
                        {-5, u'0', 4, u"0-5"},  {7, u' ', 3, u"  7"},   {0, u'0', 0, u"0"},
                        {12, u'0', 2, u"12"}};
  for (const Case& c : cases) {
    EXPECT_EQ(IntToStrPadded(c.value, c.pad, c.width), UnicodeString(c.expected)) << c.value << " " << c.width;
  }
}

TEST_F(StringToolTest, HtmlEscapes) {
  const UnicodeString text = u"<a href=\"x\">AT&T © ±€†</a>\r\nnext";
  EXPECT_EQ(HtmlEscapeLtGt(text), u"&lt;a href=\"x\"&gt;AT&T © ±€†&lt;/a&gt;\r\nnext");
  // A value-list text that already holds a reference shows it as typed, not as its character.
  EXPECT_EQ(HtmlEscape(text), u"&lt;a href=&quot;x&quot;&gt;AT&amp;T © ±€†&lt;/a&gt;\r\nnext");
  // The ampersands already in the text are escaped, but not those that escaping adds; handling the
  // ampersand after the other signs would escape it twice.
  EXPECT_EQ(HtmlEscape(u"&lt;b&gt;"), u"&amp;lt;b&amp;gt;");
  EXPECT_EQ(TextToHtml(text), u"&lt;a href=&quot;x&quot;&gt;AT&T &copy; ±€†&lt;/a&gt;<br />next");
  EXPECT_EQ(TextToHtmlNumeric(text),
            u"&#60;a href=&#34;x&#34;&#62;AT&#38;T &#169; &#177;&#8364;&#8224;&#60;/a&#62;&#60;br/&#62;next");
  // A CR LF pair becomes one break, not two, and a lone LF gives the same break.
  EXPECT_EQ(TextToHtml(u"a\r\nb\r\nc"), u"a<br />b<br />c");
  EXPECT_EQ(TextToHtml(u"a\nb"), u"a<br />b");
}

TEST_F(StringToolTest, CharToHtmlEntity) {
  struct Case {
    char16_t c;
    const char16_t* expected;
  };
  // CR gives an empty text and LF the break, so a CR LF pair converted one character at a time
  // still yields a single break.
  const Case cases[] = {{u'>', u"&gt;"},       {u'<', u"&lt;"},          {u'~', u"&#126;"},
                        {u'\u00A9', u"&copy;"}, {u'\u00B1', u"&plusmn;"}, {u'"', u"&quot;"},
                        {u'\'', u"&rsquo;"},   {u'\n', u"<br />"},       {u'\r', u""},
                        {u'\u00AE', u"\u00AE"}, {u'&', u"&"},            {u'a', u"a"}};
  for (const Case& c : cases) {
    EXPECT_EQ(std::u16string_view(CharToHtmlEntity(c.c)), std::u16string_view(c.expected)) << int(c.c);
  }
  // The buffer for a plain character belongs to the calling thread.
  const char16_t* mine = CharToHtmlEntity(u'x');
  // With one shared buffer the y would overwrite the x read below; join makes sure the other call
  // has finished before the check.
  std::thread other([] { CharToHtmlEntity(u'y'); });
  other.join();
  EXPECT_EQ(std::u16string_view(mine), u"x");
}

TEST_F(StringToolTest, ColorToHtmlWritesRedGreenBlue) {
  // Red sits in the lowest byte: 0x00FF8000 splits into red 00, green 80 and blue FF.
  EXPECT_EQ(ColorToHtml(0x00FF8000), u"#0080FF");
  EXPECT_EQ(ColorToHtml(0x00123456), u"#563412");
  EXPECT_EQ(ColorToHtml(0), u"#000000");
  EXPECT_EQ(ColorToHtml(0xFFFFFFFF), u"#FFFFFF");  // the high byte plays no part
}

}  // namespace
