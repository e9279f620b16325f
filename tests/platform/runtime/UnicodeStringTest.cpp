/*
 * Exercises the string class, plus Format and the integer conversions, by comparing results with
 * literal texts. Strings may share their units, so several tests keep a second holder, change the
 * first and then look at both. Others watch Capacity() to tell whether a change stayed in the room
 * the string already had. Each test builds its own strings, so none depends on another having run.
 */
#include "platform/runtime/UnicodeString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <utility>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"

TEST(UnicodeString, OneBasedPositions) {
  UnicodeString s(u"Jansen");
  EXPECT_EQ(s.Length(), 6);
  EXPECT_EQ(s[1], u'J');
  EXPECT_EQ(s[6], u'n');
  // std::as_const selects the read-only index, which gives 0 at 0 and 7, just outside the
  // positions 1 to 6. The writable index raises ERangeError there instead.
  EXPECT_EQ(std::as_const(s)[0], 0);
  EXPECT_EQ(std::as_const(s)[7], 0);
  EXPECT_THROW(s[7] = u'x', ERangeError);
  EXPECT_EQ(s.SubString(2, 3), u"ans");
  // A count past the end is clipped to positions 5 and 6. A start of 0 still uses up one of the
  // count: positions 0 and 1 are asked, only 1 exists, so "J" comes back and not "Ja".
  EXPECT_EQ(s.SubString(5, 100), u"en");
  EXPECT_EQ(s.SubString(0, 2), u"J");
  EXPECT_EQ(s.SubString(7, 1), u"");
  EXPECT_EQ(s.Pos(u"sen"), 4);
  EXPECT_EQ(s.Pos(u"x"), 0);
  EXPECT_EQ(s.Pos(u""), 0);
  // The third position is where the search starts, but the result still counts from the start of
  // the string: the dots stand at 2 and 4, so 4 is expected, not 2.
  EXPECT_EQ(UnicodeString(u"a.b.c").Pos(u".", 3), 4);
  EXPECT_EQ(UnicodeString(u"a.b.c").LastDelimiter(u"."), 4);
  UnicodeString t = s;
  // Both edits return the string, so they chain. After the first insert the length is 7, which
  // makes position 8 the place just behind the last unit.
  t.Insert(u"-", 1).Insert(u"+", 8);
  EXPECT_EQ(t, u"-Jansen+");
  EXPECT_EQ(s, u"Jansen");  // the copy detached
  // The first delete leaves "Jansen+", so the second starts at its last unit, 7, and its count of
  // 5 is clipped to 1.
  t.Delete(1, 1).Delete(7, 5);
  EXPECT_EQ(t, u"Jansen");
  t[1] = u'P';
  EXPECT_EQ(t, u"Pansen");
  EXPECT_EQ(s, u"Jansen");
}

TEST(UnicodeString, NullAndEmptyAreAlike) {
  UnicodeString a, b(u"");
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a.IsEmpty());
  // An empty string still has to hand out a readable terminator, not a null pointer.
  EXPECT_EQ(a.c_str()[0], 0);
  EXPECT_EQ(UnicodeString(static_cast<const char16_t*>(nullptr)), a);
}

TEST(UnicodeString, TrimCaseAndConversions) {
  EXPECT_EQ(UnicodeString(u"  \t ab c \r\n").Trim(), u"ab c");
  EXPECT_EQ(UnicodeString(u"  ab ").TrimLeft(), u"ab ");
  EXPECT_EQ(UnicodeString(u"  ab ").TrimRight(), u"  ab");
  // Upper case can lengthen a text: the sharp s becomes two letters, so five units turn into six.
  EXPECT_EQ(UnicodeString(u"Één ß").UpperCase(), u"ÉÉN SS");
  EXPECT_EQ(UnicodeString(u"ÉÉN").LowerCase(), u"één");
  EXPECT_EQ(UnicodeString("Müller").ToUtf8(), "M\xC3\xBCller");
  // Units held elsewhere give the bytes the string gives: a pair as one character, a lone half alike.
  for (const std::u16string& units : {std::u16string(u"M\u00FCller \U0001F600"), std::u16string(u"a\xD83D" "b"), std::u16string()})
    EXPECT_EQ(UnicodeString::Utf8Of(units), UnicodeString(units).ToUtf8());
  EXPECT_EQ(UnicodeString::FromUtf16LE(UnicodeString(u"Øz").ToUtf16LE()), u"Øz");
  // The explicit length of 4 keeps the zero bytes, at which a C string would end. "A" is a literal
  // of its own because "\x00A" would be read as one hexadecimal escape.
  EXPECT_EQ(UnicodeString::FromUtf16BE(std::string("\x00" "A" "\x00\xE9", 4)), u"Aé");
  UnicodeString out(u"keep");
  // C3 opens a two-byte sequence that never gets its second byte. A failed conversion must leave
  // the target's earlier text alone.
  EXPECT_FALSE(UnicodeString::TryFromUtf8("a\xC3", out));
  EXPECT_EQ(out, u"keep");
  EXPECT_TRUE(UnicodeString::TryFromUtf8("\xE2\x82\xAC", out));
  EXPECT_EQ(out, u"€");
}

TEST(UnicodeString, LeadingByteOrderCharactersAreText) {
  // U+FEFF and U+FFFE at the start are characters of the text, never a mark to drop or obey.
  const std::u16string units = u"\uFFFEAB";
  EXPECT_EQ(UnicodeString(units.c_str()).ToU16(), units);
  EXPECT_EQ(UnicodeString(units.c_str(), 3).ToU16(), units);
  EXPECT_EQ(UnicodeString(units).ToU16(), units);
  EXPECT_EQ(UnicodeString(u"\uFEFFx").Length(), 2);
  EXPECT_EQ(UnicodeString("\xEF\xBB\xBFx").Length(), 2);
  EXPECT_EQ(UnicodeString::FromUtf8("\xEF\xBB\xBFx").Length(), 2);
  UnicodeString out;
  ASSERT_TRUE(UnicodeString::TryFromUtf8("\xEF\xBB\xBFx", out));
  EXPECT_EQ(out.ToU16(), u"\uFEFFx");
}

TEST(UnicodeString, IntegerParsing) {
  // The value counts only where ok is true. $FFFFFFFF fills all 32 bits and reads as -1, while
  // decimal 2147483648 is one above the largest int and fails.
  struct Case { const char16_t* text; bool ok; int value; };
  const Case cases[] = {
      {u"42", true, 42},        {u"-17", true, -17},   {u"$1F", true, 31},
      {u"0x10", true, 16},      {u"0XfF", true, 255},  {u"$FFFFFFFF", true, -1},
      {u"2147483647", true, 2147483647}, {u"2147483648", false, 0},
      {u"-2147483648", true, INT32_MIN}, {u"", false, 0}, {u" 1", false, 0},
      {u"1 ", false, 0},        {u"12a", false, 0},    {u"$", false, 0},   {u"-", false, 0},
  };
  for (const Case& c : cases) {
    int v = 0;
    EXPECT_EQ(UnicodeString(c.text).TryToInt(v), c.ok) << UnicodeString(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << UnicodeString(c.text);
    }
    // No row holds -99 as its value, so a default cannot be mistaken for a parsed number.
    EXPECT_EQ(UnicodeString(c.text).ToIntDef(-99), c.ok ? c.value : -99);
  }
  EXPECT_THROW(UnicodeString(u"x").ToInt(), EConvertError);
  EXPECT_EQ(IntToStr(-5), u"-5");
  EXPECT_EQ(IntToHex(0x7E3C1350, 8), u"7E3C1350");
}

TEST(UnicodeString, ComparisonIsOrdinal) {
  // Order follows the code units: B is 0x42 and a is 0x61, so the capital sorts first whatever a
  // dictionary would say.
  EXPECT_LT(UnicodeString(u"B"), UnicodeString(u"a"));
  EXPECT_GT(UnicodeString(u"ab"), UnicodeString(u"a"));
  EXPECT_EQ(UnicodeString(u"ABC").CompareIC(u"abc"), 0);
  EXPECT_NE(UnicodeString(u"ABC").Compare(u"abc"), 0);
}

// Appends in place while a string has the room and holds its units alone; a shared string, raw data
// or units of the string itself are appended as any other.
TEST(UnicodeString, AppendKeepsOtherHoldersAndOwnUnits) {
  UnicodeString grown(u"ab");
  grown.Append(u"cd", 2);
  // Truncate drops the text but keeps the room, so the two units appended next must fit without a
  // new allocation.
  const int room = grown.Capacity();
  grown.Truncate();
  grown.Append(u"xy", 2);
  EXPECT_EQ(grown, u"xy");
  EXPECT_EQ(grown.Capacity(), room);
  EXPECT_EQ(grown.view().data()[2], u'\0');  // terminated for c_str()

  UnicodeString shared = grown;
  grown.Append(u"z", 1);
  EXPECT_EQ(grown, u"xyz");
  EXPECT_EQ(shared, u"xy");

  static const char16_t kUnits[] = u"raw";
  // fromRawData makes no copy: the QString points at kUnits itself. An append in place would write
  // into that constant array, so the string must take units of its own first.
  UnicodeString raw(QString::fromRawData(reinterpret_cast<const QChar*>(kUnits), 3));
  raw.Append(u"!", 1);
  EXPECT_EQ(raw, u"raw!");
  EXPECT_EQ(std::u16string_view(kUnits), u"raw");

  UnicodeString self(u"mo");
  // Each round appends the string to itself, so 2 units double six times to 128. Growing may move
  // the units while they are still the source; the last pair, at 127 and 128, shows they were read
  // intact.
  for (int i = 0; i < 6; ++i) self.Append(self.view().data(), self.Length());
  EXPECT_EQ(self.Length(), 128);
  EXPECT_EQ(self.SubString(127, 2), u"mo");
  UnicodeString none;
  none.Append(u"", 0);
  EXPECT_TRUE(none.IsEmpty());
}

// Assign uses the string's own room only where no other string shares it.
TEST(UnicodeString, AssignKeepsOtherHoldersAndOwnRoom) {
  UnicodeString kept(u"twelve units");
  const int room = kept.Capacity();
  kept.Assign(u"abc", 3);
  EXPECT_EQ(kept, u"abc");
  EXPECT_EQ(kept.Capacity(), room);
  EXPECT_EQ(kept.view().data()[3], u'\0');
  const UnicodeString holder = kept;
  // The room would hold three units, but holder shares them, so the text has to go elsewhere.
  kept.Assign(u"xyz", 3);
  EXPECT_EQ(holder, u"abc");
  EXPECT_EQ(kept, u"xyz");
  // Source and target overlap here: "yz" moves one place to the left within the same units.
  kept.Assign(kept.view().data() + 1, 2);  // units of its own
  EXPECT_EQ(kept, u"yz");
  UnicodeString longer(u"ab");
  longer.Assign(u"more than the room", 18);
  EXPECT_EQ(longer, u"more than the room");
  kept.Assign(u"", 0);
  EXPECT_TRUE(kept.IsEmpty());
}

// Record sets and the memory pool move elements with raw memory copies; a string must survive that.
TEST(UnicodeString, SurvivesMemmove) {
  // Plain bytes, so no constructor or destructor runs unless the test calls it.
  alignas(UnicodeString) unsigned char a[sizeof(UnicodeString) * 3];
  auto* arr = reinterpret_cast<UnicodeString*>(a);
  new (&arr[0]) UnicodeString(u"eerste");
  new (&arr[1]) UnicodeString(u"tweede");
  UnicodeString shared = arr[1];
  // Elements 0 and 1 move to 1 and 2. The ranges overlap, which memmove allows and memcpy does
  // not.
  std::memmove(static_cast<void*>(&arr[1]), &arr[0], sizeof(UnicodeString) * 2);
  // arr[0] is now a stale bitwise copy of what moved to arr[1]; overwrite it without destroying.
  new (&arr[0]) UnicodeString(u"nieuw");
  EXPECT_EQ(arr[0], u"nieuw");
  EXPECT_EQ(arr[1], u"eerste");
  EXPECT_EQ(arr[2], u"tweede");
  EXPECT_EQ(shared, u"tweede");
  // Each element is destroyed exactly once by hand; shared releases its own hold when it goes out
  // of scope.
  for (int i = 0; i < 3; ++i) arr[i].~UnicodeString();
}

TEST(Format, Conversions) {
  EXPECT_EQ(Format(u"%s heeft %d kinderen", UnicodeString(u"Jan"), 3), u"Jan heeft 3 kinderen");
  EXPECT_EQ(Format(u"[0x%08X]", 0x1A2Bu), u"[0x00001A2B]");
  EXPECT_EQ(Format(u"%5s|%-5s|", u"ab", "cd"), u"   ab|cd   |");
  EXPECT_EQ(Format(u"%.2f %3d%%", 3.14159, 7), u"3.14   7%");
  EXPECT_EQ(Format(u"%c%c", u'é', 'x'), u"éx");
  EXPECT_EQ(Format(u"%ls=%lu", u"n", 5ul), u"n=5");
  EXPECT_EQ(Format(u"%s en %s", u"een"), u"een en ");  // a missing argument writes nothing
  // The star takes its width from the arguments, so 4 is the width and 2 the number printed.
  EXPECT_EQ(Format(u"%*d", 4, 2), u"   2");
  EXPECT_EQ(Format(u"%s", 12), u"12");
}
