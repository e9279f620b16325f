/*
 * Checks the conversions between byte strings and UTF-16 text: Windows-1252 in both directions,
 * strict UTF-8 validation, byte order marks and the choice of an encoding for a whole file.
 * Without a given encoding, DecodeText looks for a mark first, then for valid UTF-8, and takes
 * what is left as Windows-1252. With a given encoding nothing is guessed, and invalid UTF-8 is an
 * error instead of a reason to try another one. Most tests run over a table of inputs and expected
 * results.
 */
#include "platform/runtime/CodePage.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"

using namespace CodePage;

namespace {

// Byte b stands at offset b, so a test can find the character of a byte by its value.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

}  // namespace

TEST(CodePage, EveryCp1252ByteRoundTrips) {
  const UnicodeString text = FromCp1252(AllBytes());
  // One unit for each byte: none is dropped, merged or turned into a pair.
  ASSERT_EQ(text.Length(), 256);
  EXPECT_TRUE(FitsCp1252(text));
  EXPECT_EQ(ToCp1252(text), AllBytes());
}

TEST(CodePage, Cp1252DiffersFromLatin1InTwentySevenBytes) {
  struct Case { unsigned char byte; char16_t unit; };
  const Case differing[] = {
      {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
      {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
      {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
      {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
      {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178},
  };
  ASSERT_EQ(std::size(differing), 27u);
  const UnicodeString text = FromCp1252(AllBytes());
  int differences = 0;
  for (int b = 0; b < 256; ++b) {
    // UnicodeString counts from 1, so the unit of byte 0x80 (128) is text[129].
    if (text[b + 1] != char16_t(b)) ++differences;
  }
  // Together with the loop below this pins the whole page: 27 bytes differ, the table names 27,
  // and the other 229 equal Latin-1.
  EXPECT_EQ(differences, 27);
  for (const Case& c : differing) {
    EXPECT_EQ(text[c.byte + 1], c.unit) << std::hex << int(c.byte);
    EXPECT_EQ(ToCp1252(UnicodeString(c.unit)), std::string(1, static_cast<char>(c.byte)));
  }
  // The unassigned bytes stand for the C1 controls of the same value.
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text[b + 1], char16_t(b));
}

TEST(CodePage, UnmappableCharactersBecomeTheFallback) {
  struct Case { const char16_t* text; const char* bytes; };
  const Case cases[] = {
      {u"a\u0100b", "a?b"},          // a letter outside the page
      {u"\u0080", "?"},              // a C1 control the page gives to the euro sign
      {u"\U0001F600", "?"},          // one character, two units
      {u"x\xD800y", "x?y"},          // a lone surrogate
      {u"\xDC00\xD800", "??"},       // reversed halves are two lone surrogates
      {u"\u20AC\u00E9", "\x80\xE9"},  // mapped characters stay
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToCp1252(c.text), c.bytes) << UnicodeString(c.text);
    // None of the texts holds a question mark itself, so one in the expected bytes means that a
    // character was replaced.
    EXPECT_EQ(FitsCp1252(c.text), std::string(c.bytes).find('?') == std::string::npos);
  }
  // The caller can choose another fallback; é is in the page and keeps its byte 0xE9.
  EXPECT_EQ(ToCp1252(u"\u0100\u00E9", '_'), "_\xE9");
}

// The limits are tested from both sides: ED 9F BF (U+D7FF) passes and ED A0 80 (U+D800) does not,
// F4 8F BF BF is the last code point and F4 90 80 80 lies one past it. A NUL byte is valid text,
// so the end must come from the string's length and not from a terminator.
TEST(CodePage, StrictUtf8Validation) {
  struct Case { std::string bytes; bool valid; };
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {"caf\xC3\xA9", true},
      {"\xE2\x82\xAC", true},           // U+20AC
      {"\xED\x9F\xBF", true},           // U+D7FF, last before the surrogates
      {"\xEE\x80\x80", true},           // U+E000, first after them
      {"\xEF\xBF\xBF", true},           // U+FFFF
      {"\xF0\x9F\x98\x80", true},       // U+1F600
      {"\xF4\x8F\xBF\xBF", true},       // U+10FFFF
      {std::string("a\0b", 3), true},
      {"\xC0\x80", false},              // overlong NUL
      {"\xC1\xBF", false},              // overlong two-byte
      {"\xE0\x9F\xBF", false},          // overlong three-byte
      {"\xF0\x8F\xBF\xBF", false},      // overlong four-byte
      {"\xED\xA0\x80", false},          // U+D800
      {"\xED\xBF\xBF", false},          // U+DFFF
      {"\xF4\x90\x80\x80", false},      // U+110000
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      {"\x80", false},                  // a continuation byte alone
      {"caf\xC3", false},               // truncated at the end
      {"\xE2\x82", false},
      {"\xF0\x9F\x98", false},
      {"\xC3(", false},                 // a lead byte followed by no continuation
      {"\xE2\x28\xAC", false},
      {"caf\xE9", false},               // Windows-1252
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
  }
}

// A mark counts only when it is complete: FE alone, or EF BB, is no mark and has length 0.
TEST(CodePage, ByteOrderMarks) {
  struct Case { std::string bytes; Bom bom; size_t length; };
  const Case cases[] = {
      {"", Bom::None, 0},
      {"\xEF\xBB", Bom::None, 0},
      {"\xEF\xBB\xBF", Bom::Utf8, 3},
      {"\xEF\xBB\xBFx", Bom::Utf8, 3},
      {"\xFF\xFEx", Bom::Utf16LE, 2},
      {"\xFE\xFFx", Bom::Utf16BE, 2},
      {"\xFE", Bom::None, 0},
      {"abc", Bom::None, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectBom(c.bytes), c.bom) << testing::PrintToString(c.bytes);
    EXPECT_EQ(BomLength(DetectBom(c.bytes)), c.length);
  }
}

TEST(CodePage, DecodeTextChoosesTheEncoding) {
  struct Case { std::string bytes; const char16_t* text; };
  // The two UTF-16 cases hold the same text in either byte order: AC 20 and 20 AC are both U+20AC.
  // They pass their length because a plain literal would end at the NUL byte.
  const Case cases[] = {
      {"", u""},
      {"\xEF\xBB\xBF", u""},
      {"\xEF\xBB\xBF" "caf\xC3\xA9", u"café"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "A", u"\uFEFFA"},  // only the first mark is a mark
      {std::string("\xFF\xFE" "A\0\xAC\x20", 6), u"A€"},
      {std::string("\xFE\xFF\0A\x20\xAC", 6), u"A€"},
      {"caf\xC3\xA9", u"café"},                      // valid UTF-8 without a mark
      {"caf\xE9 \x80", u"café €"},                   // anything else is Windows-1252
      {"\xC3\xA9\xE9", u"Ã©é"},                      // one bad byte makes the whole file 8-bit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeText(c.bytes), UnicodeString(c.text)) << testing::PrintToString(c.bytes);
  }
}

TEST(CodePage, EncodeAndDecodeInAKnownEncoding) {
  const UnicodeString text(u"Zoë\r\n€ ß\U0001F600");
  struct Case { Encoding encoding; std::string start; };
  const Case cases[] = {
      {Encoding::Utf8, "Zo\xC3\xAB"},
      {Encoding::Utf8Bom, "\xEF\xBB\xBFZo"},
      {Encoding::Utf16LE, std::string("\xFF\xFEZ\0", 4)},
  };
  // Ansi stays out of this loop because U+1F600 has no byte there and would not come back.
  for (const Case& c : cases) {
    const std::string bytes = EncodeText(text, c.encoding);
    EXPECT_TRUE(bytes.starts_with(c.start)) << int(c.encoding);
    EXPECT_EQ(DecodeText(bytes, c.encoding), text) << int(c.encoding);
    // Guessing must find the same text: two of the forms carry a mark and the third is valid
    // UTF-8.
    EXPECT_EQ(DecodeText(bytes), text) << int(c.encoding);
  }
  EXPECT_EQ(EncodeText(text, Encoding::Ansi), "Zo\xEB\r\n\x80 \xDF?");
  EXPECT_EQ(DecodeText("Zo\xEB", Encoding::Ansi), u"Zoë");
  // A mark of another encoding is text.
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" "a", Encoding::Ansi), u"ï»¿a");
  // Under Utf8 a mark is allowed but not needed, and it is not part of the text.
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" "a", Encoding::Utf8), u"a");
  // With the encoding given, UTF-16 needs no mark either.
  EXPECT_EQ(DecodeText(std::string("a\0", 2), Encoding::Utf16LE), u"a");
}

TEST(CodePage, InvalidUtf8InAKnownEncodingIsAnError) {
  try {
    DecodeText("\xEF\xBB\xBF" "ab\xE9", Encoding::Utf8);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The offset counts from 0 and includes the mark: the mark fills 0 to 2, a is at 3, b at 4 and
    // E9 at 5.
    EXPECT_EQ(e.Message, u"Invalid UTF-8 at byte 5");
  }
  EXPECT_THROW(DecodeText("\xED\xA0\x80", Encoding::Utf8Bom), EConvertError);
}
