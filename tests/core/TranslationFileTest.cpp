/*
 * Checks how translation files are read into the global table: the header with the language
 * number, quoted pairs per line, encodings, and a user file on top of the program file. Most tests
 * write small files in a scratch folder, call Load and then look words up; the last one hands text
 * to ParseTranslationText directly. A load replaces what was there, and a failed one leaves the
 * table empty instead of half filled. DebugLogging adds a quote count per line and an error box,
 * so tests that switch it on queue an answer first.
 */
#include "core/TranslationFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sFrmLog.h"
#include "platform/runtime/DialogService.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::WriteBytes;

class TranslationFileTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessDialogs::Reset(); }
  // The table, the logging flag and the dialog record are shared by the whole process and would
  // otherwise reach the next test.
  void TearDown() override {
    DebugLogging = false;
    TheTranslate().Clear();
    HeadlessDialogs::Reset();
  }
  // A file in the scratch folder; an empty name is no file.
  UnicodeString File(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    WriteBytes(path, bytes);
    return UnicodeString::FromUtf8(path);
  }
  static UnicodeString Look(const char16_t* text) { return TranslateString(TheTranslate(), text); }

  std::string folder_ = testsupport::ScratchFolder("translation");
};

TEST_F(TranslationFileTest, LoadsPairsAndTheLanguageNumber) {
  struct Case {
    const char* name;
    std::string text;
    bool loaded;
    uint32_t language;
  };
  // A line counts once its line end is found, so the single pair without one loads nothing. Text
  // after the second quoted part is ignored, and a header without pairs does not count as loaded,
  // nor is its number kept.
  const std::vector<Case> cases = {
      {"header", "_LANG( 2 )\r\n\"Bestand\" \"File\"\r\n\"Venster\"\t\"Window\" rest\r\n", true, 2},
      {"header in lower case", "_lang(12)\r\n\"Bestand\" \"File\"\r\n\"Venster\" \"Window\"\r\n", true, 12},
      {"no header", "\"Bestand\" \"File\"\r\n\"Venster\" \"Window\"\r\n", true, 0},
      {"line ends LF only", "_LANG(3)\n\"Bestand\" \"File\"\n\"Venster\" \"Window\"\n", true, 3},
      {"lines without pairs skipped", "; nl -> en\r\n\"Bestand\" \"File\"\r\n\r\nopmerking\r\n\"Venster\" \"Window\"\r\n", true, 0},
      {"no line end", "\"Bestand\" \"File\"", false, 0},
      {"header only", "_LANG(2)\r\n", false, 0},
      {"empty", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row overwrites en.qtr and loads over the previous result. The failing rows come after
    // successful ones, so they also show that the old pairs are removed.
    EXPECT_EQ(TheTranslate().Load(File("en.qtr", c.text), UnicodeString()), c.loaded);
    EXPECT_EQ(TheTranslate().IsLoaded(), c.loaded);
    EXPECT_EQ(TheTranslate().GetLanguage(), c.language);
    EXPECT_EQ(Look(u"Bestand"), c.loaded ? u"File" : u"Bestand");
    EXPECT_EQ(Look(u"Venster"), c.loaded ? u"Window" : u"Venster");
  }
}

TEST_F(TranslationFileTest, TextAfterTheLastLineEndIsNotRead) {
  // One complete line is enough for success; the unfinished second line is dropped without an
  // error.
  ASSERT_TRUE(TheTranslate().Load(File("en.qtr", "\"Bestand\" \"File\"\r\n\"Venster\" \"Window\""), UnicodeString()));
  EXPECT_EQ(Look(u"Bestand"), u"File");
  EXPECT_EQ(Look(u"Venster"), u"Venster");
}

TEST_F(TranslationFileTest, UserFileFollowsTheProgramFileAndWins) {
  // The program file in UTF-16LE with its mark, the user's in UTF-8 written on Linux.
  const UnicodeString program =
      File("en.qtr", std::string("\xFF\xFE", 2) +
                         UnicodeString(u"_LANG(2)\r\n\"Bestand\" \"File\"\r\n\"Beëindigen\" \"Exit\"\r\n").ToUtf16LE());
  // Has no header, so the language number 2 of the program file must survive.
  const UnicodeString user = File("en.utr", "\"Bestand\" \"Document\"\n\"Eigen\" \"Own\"\n");
  ASSERT_TRUE(TheTranslate().Load(program, user));
  EXPECT_EQ(TheTranslate().GetLanguage(), 2u);
  // Both files translate this word. The user's pairs are placed after the program's, and the later
  // pair wins.
  EXPECT_EQ(Look(u"Bestand"), u"Document");
  EXPECT_EQ(Look(u"Beëindigen"), u"Exit");
  EXPECT_EQ(Look(u"Eigen"), u"Own");
  EXPECT_EQ(TheTranslate().Untranslate(u"Exit"), u"Beëindigen");

  // The user file alone is enough. The word known from the program file has to disappear, since
  // loading does not add to the old table.
  ASSERT_TRUE(TheTranslate().Load(UnicodeString::FromUtf8(folder_ + "/missing.qtr"), user));
  EXPECT_EQ(Look(u"Eigen"), u"Own");
  EXPECT_EQ(Look(u"Beëindigen"), u"Beëindigen");
}

TEST_F(TranslationFileTest, NoFileLeavesTheTableEmpty) {
  // Loaded first so that the failed load below has something to clear.
  ASSERT_TRUE(TheTranslate().Load(File("en.qtr", "\"Bestand\" \"File\"\r\n"), UnicodeString()));
  const UnicodeString missing = UnicodeString::FromUtf8(folder_ + "/missing.qtr");
  EXPECT_FALSE(TheTranslate().Load(missing, missing));
  EXPECT_FALSE(TheTranslate().IsLoaded());
  EXPECT_EQ(Look(u"Bestand"), u"Bestand");
  // A file the reader refuses (UTF-32) counts as absent.
  EXPECT_FALSE(TheTranslate().Load(File("en32.qtr", std::string("\xFF\xFE\0\0\"\0\0\0", 8)), UnicodeString()));
}

TEST_F(TranslationFileTest, MalformedLineFailsTheWholeLoad) {
  // The last line lacks its closing quote. It is the fifth line because the header counts as the
  // first, which is the number the error box gives.
  const std::string text =
      "_LANG(2)\r\n\"Een\" \"One\"\r\n\"Twee\" \"Two\"\r\n\"Drie\" \"Three\"\r\n\"Vier\" \"Four\r\n";
  const UnicodeString program = File("en.qtr", text);

  // Without detailed logging: the missing quote leaves the last pair open, silently.
  EXPECT_FALSE(TheTranslate().Load(program, UnicodeString()));
  // A failed load is reported by the return value alone while detailed logging is off.
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());

  DebugLogging = true;
  HeadlessDialogs::PushAnswer(mrOk);
  EXPECT_FALSE(TheTranslate().Load(program, UnicodeString()));
  EXPECT_FALSE(TheTranslate().IsLoaded());
  // The well-formed lines before the bad one are discarded as well.
  EXPECT_EQ(Look(u"Een"), u"Een");
  const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].BoxKind, DialogRequest::Error);
  EXPECT_EQ(shown[0].Text, u"Fout in vertaaltabel en.qtr (regel 5)");
}

TEST_F(TranslationFileTest, QuoteCountIsCheckedOnlyWithDetailedLogging) {
  // Five quotes on a line: a well-formed pair with a stray quote after it.
  const UnicodeString program = File("en.qtr", "\"Een\" \"One\" \"\r\n\"Twee\" \"Two\"\r\n");
  // Without the count the parser takes the pair and passes over the stray quote; with it the same
  // file is refused.
  EXPECT_TRUE(TheTranslate().Load(program, UnicodeString()));
  DebugLogging = true;
  HeadlessDialogs::PushAnswer(mrOk);
  EXPECT_FALSE(TheTranslate().Load(program, UnicodeString()));
  EXPECT_EQ(HeadlessDialogs::Shown().at(0).Text, u"Fout in vertaaltabel en.qtr (regel 2)");
}

TEST_F(TranslationFileTest, ParserStaysInsideItsText) {
  struct Case {
    std::u16string text;
    bool parsed;
    uint32_t language;
  };
  // A language number too large for 32 bits stops at 0xFFFFFFFF instead of wrapping round. Two
  // empty quoted texts still form a pair, while a header cut off after its bracket or a source
  // without translation gives none.
  const std::vector<Case> cases = {
      {u"_LANG(", false, 0},
      {u"_LANG(99999999999999999999)\n\"a\" \"b\"\n", true, 0xFFFFFFFFu},
      {u"\"a\"\n", false, 0},
      {u"\"\"\"\"\n", true, 0},
      {u"\"a\" \"b\n", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text));
    std::vector<char16_t> text(c.text.begin(), c.text.end());
    // The parser expects the text to end in a zero, which the vector made from the string does not
    // have.
    text.push_back(0);
    TranslationParse parse;
    EXPECT_EQ(ParseTranslationText(text, false, parse), c.parsed);
    EXPECT_EQ(parse.Language, c.language);
    // Pairs must be empty exactly when parsing failed, so a caller finds no leftovers of a bad
    // text.
    EXPECT_EQ(parse.Pairs.empty(), !c.parsed);
  }
  // A complete pair with its line end, but without the closing zero: refused, so that the parser
  // does not read past the buffer.
  std::vector<char16_t> unterminated{u'"', u'a', u'"', u'"', u'b', u'"', u'\n'};
  TranslationParse parse;
  EXPECT_FALSE(ParseTranslationText(unterminated, false, parse));
}

}  // namespace
