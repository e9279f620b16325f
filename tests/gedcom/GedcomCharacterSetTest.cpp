/*
 * Checks how the reader settles a file's character set from two sources: the HEAD.CHAR line in the
 * text and the encoding its bytes were decoded with. The tests load text together with an encoding
 * code and run CheckCharacterSet, which sets reader.CharacterSet or throws an Exception with a
 * Dutch message. Result turns both outcomes into a string, so one table can hold accepted sets and
 * refusals.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"
#include "tests/gedcom/GedcomFixture.h"
#include "tree/StamboomPersonen.h"

namespace gedcomtest {
namespace {

class CharacterSetTest : public ReaderTest {
 protected:
  // The CharacterSet found, or the message of the refusal.
  std::string Result(const std::u16string& text, int encoding) {
    // Stands outside the try, so that only an exception from CheckCharacterSet counts as a
    // refusal.
    Load(text, encoding);
    try {
      reader.CheckCharacterSet();
      return std::to_string(reader.CharacterSet);
    } catch (const Exception& e) {
      return e.Message.ToUtf8();
    }
  }
};

TEST_F(CharacterSetTest, DeclarationAgainstDecoding) {
  const std::string mismatch = "Encoding van het bestand (";
  // An accepted declaration decides the result: ANSI decoded as UTF-8 without a mark still gives
  // 2. UNICODE names no byte order, so there the decoding chooses between 6 and 5.
  const struct {
    const char* declared;
    int encoding;
    std::string result;
  } cases[] = {
      {"UTF-8", teUtf8, "3"},
      {"UTF-8", teUtf8NoBom, "3"},
      {"UTF-8", teAnsi, "3"},
      {"ANSEL", teAnsi, "1"},
      // A file declared ANSEL that holds only ASCII decodes as UTF-8 without a mark.
      {"ANSEL", teUtf8NoBom, "1"},
      {"ANSEL", teUtf8, "Encoding van het bestand (UTF-8) komt niet overeen met de encoding in tag HEAD.CHAR (ANSEL)."},
      {"UNICODE", teUtf16LE, "6"},
      {"UNICODE", teUtf16BE, "5"},
      {"UNICODE", teUtf8NoBom,
       "Encoding van het bestand (UTF-8 (geen BOM)) komt niet overeen met de encoding in tag HEAD.CHAR (UNICODE)."},
      {"UTF-16LE", teUtf16LE, "6"},
      {"UTF-16BE", teUtf16LE,
       "Encoding van het bestand (UTF-16 (Little Endian)) komt niet overeen met de encoding in tag HEAD.CHAR (UTF16BE)."},
      {"ANSI", teUtf8NoBom, "2"},
      {"ascii", teAnsi, "0"},
      {"IBMPC", teAnsi, "Orvelin ondersteunt encoding IBMPC niet. De GEDCOM kan niet geïmporteerd worden."},
      {"IBM WINDOWS", teAnsi, "Orvelin ondersteunt encoding IBM niet. De GEDCOM kan niet geïmporteerd worden."},
  };
  for (const auto& c : cases) EXPECT_EQ(Result(File("", c.declared), c.encoding), c.result) << c.declared;
}

TEST_F(CharacterSetTest, AnselDeclaredFileWithEightBitUnitsDecodedAsUtf8IsRefused) {
  // The table above accepts this same pair for an ASCII text; here Æ and ø, both above 0x7F, bring
  // the refusal.
  EXPECT_EQ(Result(File("0 @N1@ NOTE Ærø\r\n", "ANSEL"), teUtf8NoBom),
            "Encoding van het bestand (UTF-8 (geen BOM)) komt niet overeen met de encoding in tag HEAD.CHAR (ANSEL).");
}

TEST_F(CharacterSetTest, MissingOrEmpty) {
  EXPECT_EQ(Result(u"", teUtf8NoBom), "Bestand is leeg.");
  // File writes a CHAR line by itself, so it is the encoding -1 that leads to this message.
  EXPECT_EQ(Result(File(""), -1), "Karakterset ontbreekt.");
}

// A file that declares no character set is read in the one its bytes gave, with a warning.
TEST_F(CharacterSetTest, WithoutADeclarationTheDecodingOfTheBytesStands) {
  // Both forms of UTF-8 end as teUtf8; only the name in the warning keeps them apart.
  const struct {
    int encoding;
    int characterSet;
    const char* name;
  } cases[] = {
      {teUtf8, teUtf8, "UTF-8"},
      {teUtf8NoBom, teUtf8, "UTF-8 (geen BOM)"},
      {teAnsi, teAnsi, "ANSI"},
      {teUtf16LE, teUtf16LE, "UTF-16 (Little Endian)"},
      {teUtf16BE, teUtf16BE, "UTF-16 (Big Endian)"},
  };
  for (const auto& c : cases) {
    // The cases share one log, so a warning left by an earlier case could otherwise match.
    log.clear();
    // The lower-case "char" line does not count as a declaration: the teAnsi case stays teAnsi
    // although the line says UTF-8.
    EXPECT_EQ(Result(u"0 HEAD\r\n1 char UTF-8\r\n0 @I1@ INDI\r\n", c.encoding), std::to_string(c.characterSet));
    EXPECT_TRUE(Logged(std::string("Tag HEAD.CHAR ontbreekt; de karakterset van het bestand wordt gebruikt: ") + c.name, 1))
        << c.name;
  }
  // The missing line is no more than a warning: a whole import still succeeds.
  ASSERT_TRUE(Import(u"0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan /Berg/\r\n0 TRLR\r\n"));
  EXPECT_EQ(tree->Personen().List().Count(), 1u);
}

TEST_F(CharacterSetTest, LogsBothSetsAndConvertsAnselOnly) {
  Load(Widened("0 @N1@ NOTE \xE2" "e @@\r\n", "ANSEL"), teAnsi);
  reader.CheckCharacterSet();
  EXPECT_EQ(reader.CharacterSet, 1);
  EXPECT_TRUE(Logged("Karakterset volgens GEDCOM: ANSEL", 0));
  EXPECT_TRUE(Logged("Karakterset volgens Orvelin: ANSI", 0));
  // Two lines for the sets and two for the conversion; it also keeps the index size() - 2 below
  // from wrapping around.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[log.size() - 2].first, "ANSEL karakterset omzetten naar Unicode");
  EXPECT_EQ(log.back().first, "ANSEL karakterset omzetten naar Unicode gereed");
  // The at signs are left for the check pass, which unescapes them per value.
  const std::u16string_view text(reader.Text, reader.Length);
  // The mark and the "e" after it have become the single character é.
  EXPECT_NE(text.find(u"NOTE é @@\r\n"), std::u16string_view::npos);
}

}  // namespace
}  // namespace gedcomtest
