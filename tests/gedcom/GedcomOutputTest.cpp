#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Memory.h"
#include "core/libTextFile.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "tests/gedcom/GedcomExportFixture.h"
#include "tests/gedcom/GedcomFixture.h"

namespace {

using gedcomtest::PhysicalLines;
using Lines = std::vector<std::string>;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

Lines Written(int level, const std::string& text, bool doubling = false, int characterSet = 4) {
  GedcomExport writer;
  writer.Settings.CharacterSet = characterSet;
  writer.WriteLine(level, UnicodeString::FromUtf8(text), doubling);
  return PhysicalLines(writer.Buffer);
}

struct SplitCase {
  const char* what;
  int level;
  std::string text;
  Lines expected;
};

TEST(GedcomOutput, SplitsLongLinesAndLineBreaks) {
  const std::string x249 = "1 NOTE " + Repeat("x", 242);  // 249 characters
  const SplitCase cases[] = {
      {"250 characters fit on one line", 1, x249 + "y", {x249 + "y"}},
      {"251 characters: 249, then CONC", 1, x249 + "yz", {x249, "2 CONC yz"}},
      {"CR LF", 1, "1 NOTE a\r\nb", {"1 NOTE a", "2 CONT b"}},
      {"lone LF", 1, "1 NOTE a\nb", {"1 NOTE a", "2 CONT b"}},
      {"lone CR", 1, "1 NOTE a\rb", {"1 NOTE a", "2 CONT b"}},
      {"LF CR is two breaks", 1, "1 NOTE a\n\rb", {"1 NOTE a", "2 CONT", "2 CONT b"}},
      {"empty line between", 1, "1 NOTE a\r\n\r\nb", {"1 NOTE a", "2 CONT", "2 CONT b"}},
      {"a closing break adds no line", 1, "1 NOTE a\r\n", {"1 NOTE a"}},
      {"leading blanks after a break stay", 1, "1 NOTE a\r\n  b", {"1 NOTE a", "2 CONT   b"}},
      {"level 2 continues at 3", 2, "2 TEXT a\r\nb", {"2 TEXT a", "3 CONT b"}},
      {"level 0 continues at 1", 0, "0 @N1@ NOTE\r\nb", {"0 @N1@ NOTE", "1 CONT b"}},
      // The cut moves back from a blank, so that a reader that trims pieces loses nothing.
      {"blank after the cut", 1, x249.substr(0, 247) + "ab cd", {x249.substr(0, 247) + "a", "2 CONC b cd"}},
      {"blank before the cut", 1, x249.substr(0, 248) + " cd" + Repeat("e", 10),
       {x249.substr(0, 247), "2 CONC x cd" + Repeat("e", 10)}},
      {"a break beyond the first line's reach", 1, x249 + "yz\r\nb", {x249, "2 CONC yz", "2 CONT b"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Written(c.level, c.text), c.expected) << c.what;
}

TEST(GedcomOutput, KeepsPairsTogetherAtACut) {
  const std::string head = "1 NOTE " + Repeat("x", 241);  // 248 characters
  // A surrogate pair (an emoji) across the 249th character moves to the next line whole.
  EXPECT_EQ(Written(1, head + "\xF0\x9F\x98\x80" + "z"), (Lines{head, "2 CONC \xF0\x9F\x98\x80z"}));
  // So do a letter and its combining mark, and an "@" doubled for the reader.
  EXPECT_EQ(Written(1, head + "e\xCC\x81" + "z"), (Lines{head, "2 CONC e\xCC\x81z"}));
  EXPECT_EQ(Written(1, head + "@z", true), (Lines{head, "2 CONC @@z"}));
}

TEST(GedcomOutput, DoublesAtSignsOnlyWhenAsked) {
  EXPECT_EQ(Written(2, "2 _EMAI jan@example.nl", true), Lines{"2 _EMAI jan@@example.nl"});
  EXPECT_EQ(Written(2, "2 _EMAI jan@example.nl", false), Lines{"2 _EMAI jan@example.nl"});
  EXPECT_EQ(Written(1, "1 FAMS @F2@"), Lines{"1 FAMS @F2@"});
}

// Short lines are written without being cut, in every character set: the bytes are those of the
// line taken through the cutting.
TEST(GedcomOutput, ALineWrittenWholeHasTheBytesOfTheCutOne) {
  const std::u16string x240(240, u'x');
  const std::u16string texts[] = {u"",
                                  u"1 SEX M",
                                  u"2 PLAC caf\u00E9 \u00DF\u20AC",
                                  u"1 NOTE a\U0001F600b",
                                  u"1 NOTE lone \xD83D half",
                                  u"1 NOTE end half \xD83D",
                                  u"1 NOTE \xDE00 low",
                                  u"2 _EMAI jan@example.nl",
                                  u"1 NOTE tab\there",
                                  u"1 NOTE a\r\nb",
                                  u"1 NOTE a\nb",
                                  u"1 NOTE \uFEFF",
                                  u"1 NOTE " + x240 + u"a@c",
                                  u"1 NOTE " + x240 + u"abc",
                                  u"1 NOTE " + x240 + u"abcd"};
  for (int characterSet = 0; characterSet <= 6; ++characterSet) {
    for (const std::u16string& text : texts) {
      for (const bool doubling : {false, true}) {
        GedcomExport whole;
        whole.Settings.CharacterSet = characterSet;
        whole.WriteLine(1, UnicodeString(text), doubling);
        std::u16string doubled;
        for (const char16_t c : text) doubled += doubling && c == u'@' ? std::u16string(u"@@") : std::u16string(1, c);
        GedcomExport cut;
        cut.Settings.CharacterSet = characterSet;
        cut.WriteSplit(1, UnicodeString(doubled));
        EXPECT_EQ(whole.Buffer, cut.Buffer) << characterSet << " " << UnicodeString(text).ToUtf8() << " " << doubling;
      }
    }
  }
}

TEST(GedcomOutput, NoPhysicalLineExceedsTheLimit) {
  // Words, long blank runs and breaks at every distance from the cuts.
  std::string text = "1 NOTE ";
  for (int i = 0; i < 300; ++i) text += Repeat("w", i % 13) + Repeat(" ", i % 5) + (i % 37 == 0 ? "\n" : "");
  text += Repeat(" ", 600) + "end";
  for (int level : {0, 1, 2, 3}) {
    for (const std::string& line : Written(level, std::to_string(level) + text.substr(1))) {
      EXPECT_LE(line.size(), 255u);
      EXPECT_FALSE(line.empty());
    }
  }
}

// In ASCII and ANSEL a character can take more than one byte (the stand-in "sz", a mark before its
// letter): the line is cut by its length as written.
TEST(GedcomOutput, EightBitLinesAreCutByTheirWrittenLength) {
  const std::string text = "1 NOTE " + Repeat("\xC3\xA9", 140) + Repeat("\xC3\x9F", 140) + " end";  // é, ß
  for (int characterSet : {0, 1}) {
    const Lines lines = Written(1, text, false, characterSet);
    ASSERT_GT(lines.size(), 1u) << characterSet;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 255u) << characterSet;
    // Nothing is lost: the pieces hold every character once.
    std::string joined = lines[0];
    for (size_t k = 1; k < lines.size(); ++k) joined += lines[k].substr(7);
    EXPECT_EQ(joined, characterSet == 0 ? "1 NOTE " + Repeat("e", 140) + Repeat("sz", 140) + " end"
                                        : "1 NOTE " + Repeat("\xE2" "e", 140) + Repeat("\xC7", 140) + " end");
  }
}

using SplitReadBack = gedcomtest::ReaderTest;

// What the writer splits, the reader joins back: the texts below cut next to blanks, inside
// blank runs, between "@" pairs and surrogate pairs, and break with every kind of line end.
TEST_F(SplitReadBack, ReaderJoinsTheTextBack) {
  std::vector<std::string> texts;
  for (int shift = 0; shift < 6; ++shift) {
    texts.push_back(Repeat("x", 240 + shift) + " " + Repeat("ab ", 200) + "z");
    texts.push_back(Repeat("y", 244 + shift) + Repeat(" ", 400) + "z");
    texts.push_back(Repeat("q", 243 + shift) + Repeat("@", 9) + Repeat("r", 300));
    texts.push_back(Repeat("k", 243 + shift) + Repeat("\xF0\x9F\x98\x80", 130) + "k");
  }
  texts.push_back("first\nsecond\rthird\r\n\r\nfifth " + Repeat("long text ", 80) + "end");
  texts.push_back(Repeat("a", 600) + "\n" + Repeat("b", 600));

  GedcomExport writer;
  writer.Settings.CharacterSet = 4;
  for (size_t n = 0; n < texts.size(); ++n) writer.Notes.emplace(static_cast<uint32_t>(n + 1), UnicodeString::FromUtf8(texts[n]));
  writer.TextWriter().WriteNotes();
  Check(gedcomtest::File(writer.Buffer));
  for (size_t n = 0; n < texts.size(); ++n) {
    ReadAt(u"@N" + UnicodeString(IntToStr(static_cast<int64_t>(n + 1))).ToU16() + u"@");
    // Every kind of line end comes back as CR LF.
    std::u16string expected;
    const std::u16string original = UnicodeString::FromUtf8(texts[n]).ToU16();
    for (size_t i = 0; i < original.size(); ++i) {
      const char16_t c = original[i];
      if (c == u'\r' && i + 1 < original.size() && original[i + 1] == u'\n') continue;
      expected += c == u'\r' || c == u'\n' ? std::u16string(u"\r\n") : std::u16string(1, c);
    }
    EXPECT_EQ(std::u16string(reader.Current.Value), expected) << texts[n].substr(0, 60);
  }
}

// Every character set read back by this program's reader from a file: what a set cannot hold
// becomes "?" or its ASCII stand-in, never another letter.
class CharsetReadBack : public gedcomtest::ReaderTest, public ::testing::WithParamInterface<int> {};

TEST_P(CharsetReadBack, WhatASetCannotHoldBecomesAStandIn) {
  const std::string text = "\xC5\x81\xC3\xB3" "d\xC5\xBA \xC4\x8D\xC5\xA1\xC3\xA9 \xC3\x9F \xE2\x82\xAC \xC3\x97";  // Łódź čšé ß € ×
  const char* expected[] = {
      "?od? ??e sz e ?",
      "\xC5\x81\xC3\xB3" "d\xC5\xBA \xC4\x8D\xC5\xA1\xC3\xA9 \xC3\x9F \xE2\x82\xAC ?",
      "?\xC3\xB3" "d? ?\xC5\xA1\xC3\xA9 \xC3\x9F \xE2\x82\xAC \xC3\x97",
  };
  const char* names[] = {"ASCII", "ANSEL", "ANSI", "UTF-8", "UTF-8", "UNICODE", "UNICODE"};
  const int set = GetParam();
  {
    GedcomExport writer;
    writer.Settings.CharacterSet = set;
    writer.WriteBom(set);
    writer.WriteLine(0, u"0 HEAD");
    writer.WriteLine(1, UnicodeString(u"1 CHAR ") + UnicodeString(names[set]));
    writer.Notes.emplace(1, UnicodeString::FromUtf8(text));
    writer.TextWriter().WriteNotes();
    writer.HeaderWriter().WriteTrailer();
    const std::string path = testsupport::ScratchFolder("charset") + "/out.ged";
    testsupport::WriteBytes(path, writer.Buffer);
    uint32_t count = 0;
    int encoding = -1;
    char16_t* units = ReadTextFileInBuffer(UnicodeString::FromUtf8(path), count, encoding);
    ASSERT_NE(units, nullptr) << set;
    std::u16string file(units, count);
    MemFree(units);
    Check(file, encoding);
    ReadAt(u"@N1@");
    EXPECT_EQ(UnicodeString(reader.Current.Value).ToUtf8(), set <= 2 ? expected[set] : text) << names[set] << set;
  }
}

INSTANTIATE_TEST_SUITE_P(GedcomOutput, CharsetReadBack, ::testing::Range(0, 7));

struct EncodingCase {
  const char* text;  // UTF-8
  std::string ascii, ansel, ansi;
};

TEST(GedcomOutput, EncodesEachCharacterSet) {
  const EncodingCase cases[] = {
      {"\xC3\xA9", "e", "\xE2" "e", "\xE9"},                 // é
      {"\xC3\x98", "O", "\xA2", "\xD8"},                     // Ø folds to its letter, not to a digit
      {"M\xC3\xB8rejarl", "Morejarl", "M\xB2rejarl", "M\xF8rejarl"},  // ø
      {"\xC6\xA0\xC6\xA1\xC6\xAF\xC6\xB0", "????", "\xAC\xBC\xAD\xBD", "????"},  // Ơ ơ Ư ư: one ANSEL byte each
      {"\xE1\xBB\x9B", "?", "\xE2\xBC", "?"},                 // ớ: a letter with a horn, and an acute
      {"\xC3\x9F", "sz", "\xC7", "\xDF"},                    // ß
      {"\xE2\x82\xAC", "e", "\xC8", "\x80"},                 // €
      {"\xC3\x85", "A", "\xEA" "A", "\xC5"},                 // Å
      {"\xC5\xB8", "Y", "\xE8" "Y", "\x9F"},                 // Ÿ
      {"\xC2\xB1", " ", "\xAB", "\xB1"},                     // ±
      {"\xC3\x97", "?", "?", "\xD7"},                        // × has no letter to stand for it
      {"\xC5\xA1", "?", "\xE9" "s", "\x9A"},                 // š
      {"\xC5\x82", "?", "\xB1", "?"},                        // ł is not in Windows-1252
      {"\xC2\xA2", "?", "?", "\xA2"},                        // ¢
      {"abc", "abc", "abc", "abc"},
  };
  auto encoded = [](int characterSet, const char* text) {
    GedcomExport writer;
    writer.Settings.CharacterSet = characterSet;
    writer.WriteEncoded(UnicodeString::FromUtf8(text));
    return writer.Buffer;
  };
  for (const EncodingCase& c : cases) {
    EXPECT_EQ(encoded(0, c.text), c.ascii) << c.text;
    EXPECT_EQ(encoded(1, c.text), c.ansel) << c.text;
    EXPECT_EQ(encoded(2, c.text), c.ansi) << c.text;
    EXPECT_EQ(encoded(3, c.text), c.text);
    EXPECT_EQ(encoded(4, c.text), c.text);
  }
  EXPECT_EQ(encoded(5, "a\xC3\xA9"), std::string("\x00" "a\x00\xE9", 4));
  EXPECT_EQ(encoded(6, "a\xC3\xA9"), std::string("a\x00\xE9\x00", 4));
  EXPECT_EQ(encoded(4, "\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(encoded(6, "\xF0\x9F\x98\x80"), std::string("\x3D\xD8\x00\xDE", 4));
  // U+FEFF inside a text would read as a byte-order mark in UTF-16: the word joiner stands in.
  EXPECT_EQ(encoded(5, "\xEF\xBB\xBF"), "\x20\x60");
  EXPECT_EQ(encoded(6, "\xEF\xBB\xBF"), "\x60\x20");
  EXPECT_EQ(encoded(4, "\xEF\xBB\xBF"), "\xEF\xBB\xBF");
  EXPECT_EQ(encoded(4, ""), "");
}

// Texts far longer than a line, with characters of every UTF-8 length at every offset, so that
// some fall where the encoder hands a full piece on.
TEST(GedcomOutput, EncodesLongTextsInUtf8) {
  const std::string pieces[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
  for (int shift = 0; shift < 4; ++shift) {
    std::string text(static_cast<size_t>(shift), 'x');
    for (int i = 0; i < 3000; ++i) text += pieces[(i * 7 + i / 5) % 4];
    GedcomExport writer;
    writer.Settings.CharacterSet = 4;
    writer.Buffer = "kop";
    writer.WriteEncoded(UnicodeString::FromUtf8(text));
    EXPECT_EQ(writer.Buffer, "kop" + text) << "shift " << shift;
  }
  // A lone half of a pair at the very end still becomes U+FFFD.
  GedcomExport writer;
  writer.Settings.CharacterSet = 4;
  writer.WriteEncoded(UnicodeString(std::u16string(2000, u'b') + u"\xD83D"));
  EXPECT_EQ(writer.Buffer, std::string(2000, 'b') + "\xEF\xBF\xBD");
}

// Runs of ASCII of every length before and after a character of each UTF-8 length, and a line
// break or another control character below CR after runs of every length: the encoder and the
// search for breaks take several units at once, so every position within such a group is tried.
TEST(GedcomOutput, AsciiRunsOfEveryLengthAroundOtherUnits) {
  const std::string others[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x7F"};
  for (int before = 0; before <= 9; ++before) {
    for (const std::string& other : others) {
      const std::string text = std::string(static_cast<size_t>(before), 'a') + other + "bcdefgh" + other;
      GedcomExport writer;
      writer.Settings.CharacterSet = 4;
      writer.WriteEncoded(UnicodeString::FromUtf8(text));
      EXPECT_EQ(writer.Buffer, text) << before << " before " << other;
    }
    const std::string run = "1 NOTE " + std::string(static_cast<size_t>(before), 'a');
    const std::string cut = before == 0 ? "1 NOTE" : run;  // no line ends in a blank
    EXPECT_EQ(Written(1, run + "\nb"), (Lines{cut, "2 CONT b"})) << before;
    EXPECT_EQ(Written(1, run + "\r\nb"), (Lines{cut, "2 CONT b"})) << before;
    EXPECT_EQ(Written(1, run + "\t\x0B" + "bcdefghij"), Lines{run + "\t\x0B" + "bcdefghij"}) << before;
  }
}

TEST(GedcomOutput, ByteOrderMarks) {
  const std::pair<int, std::string> cases[] = {
      {0, ""}, {1, ""}, {2, ""}, {3, "\xEF\xBB\xBF"}, {4, ""}, {5, "\xFE\xFF"}, {6, "\xFF\xFE"}, {7, ""},
  };
  for (const auto& [characterSet, bytes] : cases) {
    GedcomExport writer;
    writer.WriteBom(characterSet);
    EXPECT_EQ(writer.Buffer, bytes) << characterSet;
  }
}

TEST(GedcomOutput, LineEndsInEveryCharacterSet) {
  GedcomExport writer;
  writer.Settings.CharacterSet = 5;
  writer.WriteLine(0, u"0 TRLR");
  EXPECT_EQ(writer.Buffer, std::string("\0" "0\0 \0T\0R\0L\0R\0\r\0\n", 16));
}

}  // namespace
