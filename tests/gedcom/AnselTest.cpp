#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/Memory.h"
#include "core/libTextFile.h"
#include "gedcom/Ansel.h"
#include "platform/runtime/Normalization.h"
#include "tests/support/TestSupport.h"

namespace {

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// ANSEL bytes widened one unit per byte, as an 8-bit decoding leaves them, then converted.
UnicodeString Decoded(const std::string& bytes) {
  std::u16string units;
  for (unsigned char b : bytes) units += static_cast<char16_t>(b);
  const uint32_t n = Ansel::Decode(units.data(), static_cast<uint32_t>(units.size()));
  EXPECT_LE(n, units.size());
  return UnicodeString(units.data(), static_cast<int>(n));
}

TEST(Ansel, DecodesMarksSpacingCodesAndKeepsEveryLetter) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"\xE2" "e", "é"},
      {"\xE8Y", "Ÿ"},
      {"\xF0" "c", "ç"},
      {"\xE5" "a", "ā"},          // macron, ogonek, caron, dot and double acute compose too
      {"\xF1" "e\xE9s\xE7z\xEEo", "ęšżő"},
      {"\xE2" "c\xE2s\xE2z\xE2n", "ćśźń"},
      {"\xE2" "b", "b\xCC\x81"},   // no precomposed form: the letter and its combining mark
      {"\xE3\xE2" "a", "ấ"},      // two marks, in their order
      {"x\xE2", "x"},             // a mark at the end of the text has no letter
      {"\xE2\r\nA", "\r\nA"},      // nor one at the end of a line
      {"\xA1\xB1\xA3\xB3\xC8\xC7\xCF\xCD\xCE", "ŁłĐđ€ßßᵉᵒ"},
      {"\xE2\xA2", "Ǿ"},          // a mark on a spacing letter
      {"plain @@ text\r\n", "plain @@ text\r\n"},
      {"\xAF\xBB", "¯»"},          // codes ANSEL leaves undefined keep their Latin-1 character
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.bytes), U(c.text)) << c.text;
}

TEST(Ansel, EncodesWhatItCanAndReadsItBack) {
  EXPECT_EQ(Ansel::Encode(U("é")), "\xE2" "e");
  EXPECT_EQ(Ansel::Encode(U("Łódź")), "\xA1\xE2od\xE2z");
  EXPECT_EQ(Ansel::Encode(U("€ ß Đ Ð ᵉ")), "\xC8 \xC7 \xA3 \xA3 \xCD");
  EXPECT_EQ(Ansel::Encode(U("a\xCC\x81")), "\xE2" "a");  // already decomposed
  EXPECT_EQ(Ansel::Encode(U("中 😀 ¢")), "? ? ?");
  EXPECT_EQ(Ansel::Encode(U("\xCC\x81x")), "?x");  // a mark with no letter before it
  const UnicodeString text = U("Ångström, Čapek, Łódź, Ærøskøbing, Œuvre, Straße, 5 €, ấ ő ę š ţ, ©®°±£¿¡ þðÞ\r\n");
  EXPECT_EQ(Decoded(Ansel::Encode(text)), text);
}

// Every code of the table is written back as the bytes it was read from: a spacing character as
// its byte (also where Unicode would split it into a letter and a mark), a mark before the letter
// it modifies, whether or not the two compose.
TEST(Ansel, EveryCodeOfTheTableRoundTrips) {
  int spacing = 0;
  int marks = 0;
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const std::string code(1, static_cast<char>(b));
    const UnicodeString alone = Decoded(code);
    if (alone.IsEmpty()) {  // a mark: it needs a letter after it
      ++marks;
      for (const char* letter : {"a", "e", "o", "z"}) {
        EXPECT_EQ(Ansel::Encode(Decoded(code + letter)), code + letter) << std::hex << b << " " << letter;
      }
      continue;
    }
    if (alone.Length() == 1 && alone[1] == b) continue;  // a code ANSEL leaves undefined
    ++spacing;
    // Both codes of the sharp s write the first.
    const std::string expected = b == 0xCF ? "\xC7" : code;
    EXPECT_EQ(Ansel::Encode(alone), expected) << std::hex << b;
  }
  EXPECT_EQ(spacing, 43);
  EXPECT_EQ(marks, 29);
}

std::string SamplesFolder() { return ORVELIN_GEDCOM_SAMPLES; }

std::vector<UnicodeString> DecodedLines(const std::string& path) {
  uint32_t count = 0;
  int encoding = -1;
  char16_t* text = ReadTextFileInBuffer(U(path), count, encoding);
  EXPECT_EQ(encoding, teAnsi);
  const uint32_t n = Ansel::Decode(text, count);
  const UnicodeString all(text, static_cast<int>(n));
  MemFree(text);
  std::vector<UnicodeString> lines;
  int start = 1;
  for (int i = 1; i <= all.Length(); ++i) {
    if (all[i] != u'\n') continue;
    lines.push_back(all.SubString(start, i - start).TrimRight());
    start = i + 1;
  }
  return lines;
}

// The torture test's two ANSEL notes: every mark on every letter, as the note itself names the
// mark's Unicode character, and every spacing character.
TEST(Ansel, TortureTestNotesDecodeToTheirCharacters) {
  const std::string path = SamplesFolder() + "/torture/TGC551LF.ged";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no sample files at " << path;
  const std::vector<UnicodeString> lines = DecodedLines(path);

  // The expected letters come from the file's own bytes (it has a few slips, such as an i among
  // the o's); each mark byte must be the code that the block's heading names.
  std::vector<std::string> raw;
  {
    std::istringstream in(testsupport::ReadBytes(path));
    for (std::string l; std::getline(in, l);) raw.push_back(l);
  }
  ASSERT_EQ(raw.size(), lines.size());
  int marks = 0;
  for (size_t i = 0; i + 4 < lines.size(); ++i) {
    const UnicodeString& line = lines[i];
    if (!line.StartsWith(u"1 CONT code: ")) continue;
    const auto code = static_cast<char>(std::strtol(line.SubString(14, 2).ToUtf8().c_str(), nullptr, 16));
    const int comma = line.Pos(u", ");
    const auto mark = static_cast<char16_t>(std::strtol(line.SubString(comma + 2, 4).ToUtf8().c_str(), nullptr, 16));
    for (size_t r = i + 1; r <= i + 4; ++r) {
      const std::string row = raw[r].substr(12, 26);
      UnicodeString expected = u"1 CONT      ";
      for (size_t k = 0; k + 1 < row.size(); k += 2) {
        EXPECT_EQ(row[k], code) << line;
        expected += Normalization::Composed(UnicodeString(char16_t(row[k + 1])) + mark);
      }
      EXPECT_EQ(lines[r], expected) << line;
    }
    ++marks;
  }
  EXPECT_EQ(marks, 29);

  const struct {
    const char* code;
    const char* character;
  } spacing[] = {
      {"A1", "Ł"}, {"A2", "Ø"}, {"A3", "Đ"}, {"A4", "Þ"}, {"A5", "Æ"}, {"A6", "Œ"}, {"A7", "ʹ"}, {"A8", "·"},
      {"A9", "♭"}, {"AA", "®"}, {"AB", "±"}, {"AC", "Ơ"}, {"AD", "Ư"}, {"AE", "ʼ"}, {"BO", "ʻ"}, {"B1", "ł"},
      {"B2", "ø"}, {"B3", "đ"}, {"B4", "þ"}, {"B5", "æ"}, {"B6", "œ"}, {"B7", "ʺ"}, {"B8", "ı"}, {"B9", "£"},
      {"BA", "ð"}, {"BC", "ơ"}, {"BD", "ư"}, {"BE", "□"}, {"BF", "■"}, {"CO", "°"}, {"C1", "ℓ"}, {"C2", "℗"},
      {"C3", "©"}, {"C4", "♯"}, {"C5", "¿"}, {"C6", "¡"}, {"CD", "ᵉ"}, {"CE", "ᵒ"}, {"CF", "ß"},
  };
  for (const auto& s : spacing) {
    const UnicodeString prefix = U(std::string("1 CONT ") + s.code + " ");
    const UnicodeString suffix = U(std::string("(") + s.character + ")");
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const UnicodeString& l) { return l.StartsWith(prefix); });
    ASSERT_NE(it, lines.end()) << s.code;
    EXPECT_TRUE(it->EndsWith(suffix)) << *it;
  }
}

}  // namespace
