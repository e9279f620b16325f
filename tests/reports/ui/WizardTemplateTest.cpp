// The template the report wizard writes: the frame around the pieces, the token substitution, the
// failures, and the shipped pieces generating a working site for every choice of range and index.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "reports/ui/WizardTemplate.h"
#include "settings/nsOrvelinFolder.h"
#include "tests/reports/engine/TreeFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and a byte-order mark as they are on disk, which the byte-for-byte
// comparisons need. A file that cannot be opened reads as an empty string, so callers see a failed
// comparison and not an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test a folder from which the pieces are read and another in which the template is
// written. `reportRoot`, under which the site itself goes, comes from the base fixture, as do the
// tree and its persons.
class WizardTemplateTest : public enginetest::ReportTreeTest {
 protected:
  void SetUp() override {
    ReportTreeTest::SetUp();
    pieces = testsupport::ScratchFolder("wizard");
    plugins = testsupport::ScratchFolder("invoegtoepassingen");
  }
  // Pieces of one line each that show where each lands.
  void WritePieces(const std::string& except = "") {
    // Each piece holds its own name in angle brackets and no line end, so the built text shows
    // exactly where it was put. The piece named in `except` is left out, for the tests of a
    // missing piece.
    for (int i = 1; i <= 8; ++i) {
      const std::string name = "sj" + std::to_string(i) + ".dat";
      if (name != except) testsupport::WriteBytes(pieces + "/" + name, "<" + name + ">");
    }
  }
  // The folder is given without a closing delimiter; the wizard has to add it, as the expected
  // header shows.
  WizardChoices Defaults() const {
    WizardChoices choices;
    choices.outputFolder = U(reportRoot + "/Wizard");
    choices.textColor = 0x000000;
    choices.name = u"Site";
    return choices;
  }

  std::string pieces;
  std::string plugins;
};

// Compares the whole text, so an extra line end or a changed file mode fails too. The order is
// header, head piece sj7, name page sj5, one page per person from sj1 inside the _SETBEGI loop,
// start page sj4, entry page sj6 and _METAEND.
TEST_F(WizardTemplateTest, TheDefaultChoicesGiveTheFrameFragmentByFragment) {
  WritePieces();
  WizardTemplate wizard(Defaults(), U(pieces));
  ASSERT_TRUE(wizard.Build());
  const std::string folder = reportRoot + "/Wizard/";
  const std::string expected =
      "[?\n_METAINFO\n_METAPATH( \"" + folder + "\", \"g\" )\n\n?]" + "<sj7.dat>" +
      "[?\n_FILEMODE( \".html\", \"ifNewer\" )\n_FILENAME( \"naam.html\" )\n?]_FILENAME\n[?<sj5.dat>?]" +
      "[?\n_FILEMODE( \".html\", \"ifNewer\" )\n?]_SETBEGI( MOEDERSET ).[?\n_FILENAME( _METALINK )\n_WRITBEGI" +
      "<sj1.dat>_WRITEND\n?]_SETEND[?\n?]" +
      "[?\n_FILEMODE( \".html\", \"ifNewer\" )\n_FILENAME( \"start.html\" )\n?]_FILENAME\n[?<sj4.dat>?]" +
      "[?\n_FILEMODE( \".html\", \"ifNotExist\" )\n_FILENAME( \"index.html\" )\n?]_FILENAME\n[?<sj6.dat>?]" +
      "_METAEND\n";
  EXPECT_EQ(wizard.Text().ToUtf8(), expected);
  EXPECT_EQ(wizard.OutputFolder().ToUtf8(), folder);
}

// Checks the order of the pieces for the three combinations that the default test leaves out.
TEST_F(WizardTemplateTest, TheIndexOptionsChooseThePieces) {
  struct Case {
    bool surnames, initials;
    std::vector<std::string> order;
  };
  // The surname index swaps sj5 for sj2 on the name page. The last piece is then sj3 with the
  // initial index and sj8 without it. Without surnames the initial index changes nothing here: the
  // third case has the same pieces as the defaults.
  const Case cases[] = {
      {true, true, {"sj7", "sj2", "sj1", "sj4", "sj3"}},
      {true, false, {"sj7", "sj2", "sj1", "sj4", "sj8"}},
      {false, true, {"sj7", "sj5", "sj1", "sj4", "sj6"}},
  };
  WritePieces();
  for (const Case& c : cases) {
    WizardChoices choices = Defaults();
    choices.surnameIndex = c.surnames;
    choices.initialIndex = c.initials;
    WizardTemplate wizard(choices, U(pieces));
    ASSERT_TRUE(wizard.Build());
    const std::string text = wizard.Text().ToUtf8();
    // Each search starts where the previous piece was found, so a piece in the wrong place counts
    // as missing. After a miss the position stays put, and the remaining pieces are still checked.
    size_t at = 0;
    for (const std::string& piece : c.order) {
      const size_t found = text.find("<" + piece + ".dat>", at);
      EXPECT_NE(found, std::string::npos) << piece << " in\n" << text;
      at = found == std::string::npos ? at : found;
    }
    // With the surname index the start page is kept once written, else the entry page is.
    const char* start = "\"ifNotExist\" )\n_FILENAME( \"start.html\" )";
    // The search text spans the line end, so the mode and the file name must stand in the same
    // fragment; either one elsewhere in the template does not match.
    const char* index = "\"ifNotExist\" )\n_FILENAME( \"index.html\" )";
    EXPECT_EQ(text.find(start) != std::string::npos, c.surnames) << text;
    EXPECT_EQ(text.find(index) != std::string::npos, !c.surnames) << text;
  }
}

TEST_F(WizardTemplateTest, TokensAreReplacedOnlyAsWholeWords) {
  // A letter or digit directly against a token makes it part of a longer word: x_WIZFONT and
  // _WIZFONT2 stay as they are. A slash, bracket or semicolon ends a word, so
  // _WIZFONT/_WIZFONTSIZE gives two replacements, and the longer name is not taken for _WIZFONT
  // followed by SIZE. Case counts as well: _wizfont is kept.
  testsupport::WriteBytes(pieces + "/sj7.dat",
                          "a{color:_WIZKLEUR;} 12px x_WIZFONT _WIZFONT2 _WIZFONT/_WIZFONTSIZE [_WIZSORT1]"
                          " _WIZ_LINK_KLEUR _WIZ_VISIT_KLEUR _WIZ_ACTIVE_KLEUR _WIZ_HOVER_KLEUR _WIZBGKLEUR"
                          " _WIZTBKLEUR _WIZPAR1 _wizfont _WIZBEREIK");
  WizardChoices choices = Defaults();
  choices.textColor = 0x0000FF;  // pure red, held blue-green-red
  WizardTemplate wizard(choices, U(pieces));
  // With an empty file name the piece is added bare, without _FILEMODE or _FILENAME lines, so the
  // text can be compared with the piece alone.
  ASSERT_TRUE(wizard.AppendPiece(u"", u"", u"ifNotExist", u"sj7.dat"));
  // The low byte of the colour is written first, so 0x0000FF becomes #FF0000. The other colours,
  // the font, its size and the range are the defaults of WizardChoices. _WIZSORT1 has an empty
  // value here and leaves just its brackets.
  EXPECT_EQ(wizard.Text().ToUtf8(),
            "a{color:#FF0000;} 12px x_WIZFONT _WIZFONT2 Tahoma/10pt []"
            " #0000FF #000099 #000099 #FF0000 #FFFFCC #FFFF99 0 _wizfont _FAMIFILE");
}

// The token is the last thing in the file, with no character after it to end the word. A
// replacement made just on seeing such a character would leave the token in the text.
TEST_F(WizardTemplateTest, APieceEndingInsideAWordStillHasItReplaced) {
  testsupport::WriteBytes(pieces + "/sj7.dat", "font:_WIZFONT");
  WizardTemplate wizard(Defaults(), U(pieces));
  ASSERT_TRUE(wizard.AppendPiece(u"", u"", u"ifNotExist", u"sj7.dat"));
  EXPECT_EQ(wizard.Text(), u"font:Tahoma");
}

// Tests the two functions behind the tokens directly, without pieces or a template.
TEST_F(WizardTemplateTest, TheRangeAndLetterTokensFollowTheChoices) {
  using Range = WizardChoices::Range;
  using Line = WizardChoices::Line;
  struct Case {
    Range range;
    bool ancestors, descendants;
    Line line;
    const char16_t* expected;
  };
  // The direction flags count for Part: Whole, Person and None give their answers with both flags
  // set. With one direction the line follows after a comma, as in _DESC,_MALE. Both directions
  // with Line::Both give _FAMITREE, and neither leaves just the person, _PERS.
  const Case cases[] = {
      {Range::Whole, true, true, Line::Male, u"_FAMIFILE"},
      {Range::Part, false, true, Line::Male, u"_DESC,_MALE"},
      {Range::Part, true, false, Line::Female, u"_ASCE,_FEMA"},
      {Range::Part, true, true, Line::Both, u"_FAMITREE"},
      {Range::Part, false, false, Line::Both, u"_PERS"},
      {Range::Person, true, true, Line::Male, u"_PERS"},
      {Range::None, true, true, Line::Male, u""},
  };
  for (const Case& c : cases) {
    WizardChoices choices;
    choices.range = c.range;
    choices.ancestors = c.ancestors;
    choices.descendants = c.descendants;
    choices.line = c.line;
    EXPECT_EQ(WizardRangeExpression(choices), UnicodeString(c.expected));
  }
  WizardChoices letters;
  letters.letters = u"2";
  // The letters setting takes effect together with the initial index. While that is off, token 13
  // reads 0 although "2" is filled in; switching it on gives the 2.
  EXPECT_EQ(WizardTokenValue(13, letters), u"0");
  letters.initialIndex = true;
  EXPECT_EQ(WizardTokenValue(13, letters), u"2");
  EXPECT_EQ(WizardTokenValue(1, letters), u"");
}

// A folder that already ends in a slash does not get a second one, and without createFolder the
// "g" argument disappears together with its comma.
TEST_F(WizardTemplateTest, TheHeaderEndsTheFolderInADelimiterAndNamesTheCreateFlag) {
  WritePieces();
  WizardChoices choices = Defaults();
  choices.outputFolder = U(reportRoot + "/Web/");
  choices.createFolder = false;
  WizardTemplate wizard(choices, U(pieces));
  ASSERT_TRUE(wizard.Build());
  const std::string header = "[?\n_METAINFO\n_METAPATH( \"" + reportRoot + "/Web/\" )\n\n?]";
  // Compares as many characters as the header has; the fragments that follow are the subject of
  // the first test.
  EXPECT_EQ(wizard.Text().ToUtf8().substr(0, header.size()), header);
  choices.outputFolder = u"";
  WizardTemplate empty(choices, U(pieces));
  ASSERT_TRUE(empty.Build());
  // An empty folder text gets its delimiter as well, so it comes back as a lone slash and not as
  // an empty string.
  EXPECT_EQ(empty.OutputFolder(), u"/");
}

// The name typed by the user becomes exactly one file name directly in the given folder. What
// follows the dot in "Familie.web" and "a.b" is dropped before .qsj is added, so "a.b" and "a"
// mean the same file.
TEST_F(WizardTemplateTest, TheTemplateNameStaysInThePluginsFolder) {
  const UnicodeString folder = U(plugins + "/");
  EXPECT_EQ(WizardTemplateFile(folder, u"Familie.web"), folder + u"Familie.qsj");
  EXPECT_EQ(WizardTemplateFile(folder, u"a.b"), folder + u"a.qsj");
  EXPECT_EQ(WizardTemplateFile(folder, u"Familie"), folder + u"Familie.qsj");
  EXPECT_EQ(WizardTemplateFile(folder, u"../x"), folder + u"x.qsj");
  // Separators of both kinds disappear and the parts are joined, so etc/passwd becomes etcpasswd
  // and no folder is left in the name.
  EXPECT_EQ(WizardTemplateFile(folder, u"..\\..\\etc/passwd"), folder + u"etcpasswd.qsj");
  // When nothing of the name remains the result is empty, not a path to a file called just ".qsj".
  EXPECT_EQ(WizardTemplateFile(folder, u"/"), u"");
}

// A missing head piece is not fatal, unlike a missing page piece in the next test: Generate
// reports it and still returns true, and the closing message follows the error.
TEST_F(WizardTemplateTest, AMissingHeadPieceIsReportedAndTheTemplateStillWritten) {
  WritePieces("sj7.dat");
  WizardTemplate wizard(Defaults(), U(pieces));
  // The folder "nieuw" does not exist yet, so this also shows that Generate makes the folder it
  // writes to.
  ASSERT_TRUE(wizard.Generate(U(plugins + "/nieuw")));
  // ASSERT, because the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(wizard.Messages().size(), 2u);
  EXPECT_TRUE(wizard.Messages()[0].error);
  EXPECT_EQ(wizard.Messages()[0].text, u"Rapportagewizard-bestand sj7.dat ontbreekt");
  EXPECT_FALSE(wizard.Messages()[1].error);
  EXPECT_EQ(wizard.Messages()[1].text, u"Rapportbeschrijving is klaar. Genereer dit rapport onder 'Overige rapporten'.");
  // UTF-8 without a byte-order mark, byte for byte the text built.
  EXPECT_EQ(ReadAll(plugins + "/nieuw/Site.qsj"), wizard.Text().ToUtf8());
}

// The start page sj4 is part of the site itself, so without it Generate gives up with two
// messages: the missing file and the failure as a whole.
TEST_F(WizardTemplateTest, AMissingSitePieceStopsAndRemovesTheOldTemplate) {
  WritePieces("sj4.dat");
  // An older template of the same name stands ready. It has to be gone afterwards, or a template
  // of earlier choices would remain under the name that the user just tried to generate.
  testsupport::WriteBytes(plugins + "/Site.qsj", "oud");
  WizardTemplate wizard(Defaults(), U(pieces));
  EXPECT_FALSE(wizard.Generate(U(plugins)));
  ASSERT_EQ(wizard.Messages().size(), 2u);
  EXPECT_EQ(wizard.Messages()[0].text, u"Rapportagewizard-bestand sj4.dat ontbreekt");
  EXPECT_EQ(wizard.Messages()[1].text, u"Fouten tijdens genereren rapportbeschrijving");
  EXPECT_FALSE(fs::exists(plugins + "/Site.qsj"));
}

TEST_F(WizardTemplateTest, APluginsFolderThatCannotBeMadeWritesNothing) {
  WritePieces();
  // A plain file in the middle of the path makes the folder impossible to create whatever rights
  // the test runs with, which a write-protected folder would not.
  testsupport::WriteBytes(plugins + "/bestand", "x");
  WizardTemplate wizard(Defaults(), U(pieces));
  EXPECT_FALSE(wizard.Generate(U(plugins + "/bestand/sub")));
  // A single message: the run stops at the folder, and the general failure message of the previous
  // test does not follow. The folder is named with the delimiter that Generate added.
  ASSERT_EQ(wizard.Messages().size(), 1u);
  EXPECT_EQ(wizard.Messages()[0].text.ToUtf8(), "De map " + plugins + "/bestand/sub/ kan niet worden gecreeerd");
}

// The shipped pieces: every choice of range and index gives a template that runs without a
// template error and writes a site whose every link leads to a page, or to a place on one.
class WizardSiteTest : public WizardTemplateTest {
 protected:
  // What one run leaves to check: the error count of the template engine, its log, and the folder
  // with the pages.
  struct Site {
    int errors = 0;
    std::string log;
    fs::path folder;
  };
  // A copy of the shipped pieces of this test's own: a reader of a text file keeps others out while
  // it decides the encoding, so test processes running at once must not read the same files.
  void SetUp() override {
    WizardTemplateTest::SetUp();
    shipped = testsupport::ScratchFolder("wizard-shipped") + "/";
    fs::copy(nsOrvelinFolder::GetWizardSjablonenFolder().ToUtf8(), shipped, fs::copy_options::recursive);
  }
  // Takes the path a user takes: generate the template from the shipped pieces, then run it on the
  // fixture's tree with `start` as the chosen person. The pages land in the wizard's output folder
  // and the messages in `log`.
  Site Run(const WizardChoices& choices, uint32_t start) {
    WizardTemplate wizard(choices, U(shipped));
    // EXPECT, since a fatal assertion cannot be used in a function that returns a value. After a
    // failure the run goes on, and the caller's checks on errors and pages report the rest.
    EXPECT_TRUE(wizard.Generate(U(plugins)));
    UnicodeString path = wizard.TemplatePath();
    UnicodeString log;
    // Both files receive a pointer to a string: `path` names the template, `log` takes the output
    // kept in memory. The strings are declared first so that they outlive the files.
    extendedFile in(&path, FileMode::Overwrite);
    extendedFile out(&log, FileMode::InMemory);
    EXPECT_TRUE(in.Open("rb"));
    out.Open("wb");
    Sjab sjab(out);
    sjab.SetTree(tree.get());
    const PersoonData person = sjab.MakePersonEntry(Rec(start));
    sjab.Run(in, &person);
    return {sjab.ErrorCount(), log.ToUtf8(), fs::path(wizard.OutputFolder().ToUtf8())};
  }
  // Every href of every page names an existing page, and an anchor on it when it has one.
  static void ExpectLinksResolve(const fs::path& folder) {
    // Group 1 is the file, empty for a place on the same page, and group 3 the anchor without its
    // #. So href="naam.html#a-bos" gives naam.html and a-bos.
    const std::regex href("href=\"([^\"#]*)(#([^\"]*))?\"");
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".html") continue;
      const std::string page = ReadAll(entry.path());
      // The iterator refers to the page text and to the expression without copying them, so both
      // must be named variables that live as long as the loop.
      for (std::sregex_iterator it(page.begin(), page.end(), href), end; it != end; ++it) {
        // Links inside stored notes are the person's own, written as the text-field rule gives them.
        if ((*it)[1].str().rfind('/', 0) == 0) continue;
        // A link to a place on the same page names no file.
        const fs::path target = (*it)[1].str().empty() ? entry.path() : folder / (*it)[1].str();
        EXPECT_TRUE(fs::is_regular_file(target)) << entry.path() << " links to " << (*it)[1];
        // A missing target has already failed above; the second test for the file avoids a further
        // failure about an anchor in a page that is not there.
        if ((*it)[3].matched && fs::is_regular_file(target)) {
          EXPECT_NE(ReadAll(target).find("id=\"" + (*it)[3].str() + "\""), std::string::npos)
              << entry.path() << " links to " << (*it)[0];
        }
      }
    }
  }
  std::string shipped;
};

TEST_F(WizardSiteTest, EveryChoiceGivesARunningTemplateAndAWholeSite) {
  using Range = WizardChoices::Range;
  struct Case {
    Range range;
    bool ancestors, descendants;
    WizardChoices::Line line;
    bool surnames, initials;
    std::vector<const char*> persons;  // names that the site's name page holds
  };
  // The names are a minimum for the name page: others may stand on it without failing the case.
  const Case cases[] = {
      {Range::Whole, false, true, WizardChoices::Line::Both, false, false, {"Smit, Jantje", "Bos, Anna", "Wit, Klaas"}},
      {Range::Part, false, true, WizardChoices::Line::Both, true, false, {"Smit, Kees", "Smit, Piet", "Veen, Rik"}},
      {Range::Part, false, true, WizardChoices::Line::Male, true, true, {"Smit, Kees", "Smit, Piet"}},
      {Range::Part, true, false, WizardChoices::Line::Both, false, false, {"Smit, Jantje", "Bos, Anna", "Smit, Kees"}},
      {Range::Part, true, true, WizardChoices::Line::Female, true, true, {"Smit, Jantje"}},
      {Range::Person, false, false, WizardChoices::Line::Both, false, false, {"Smit, Jantje"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    WizardChoices choices = Defaults();
    // A folder of its own for each case. Some pages are written with "ifNotExist" or "ifNewer", so
    // in a shared folder pages of the previous case could stay and be checked in place of the new
    // ones.
    choices.outputFolder = U(reportRoot + "/site" + std::to_string(++n));
    choices.range = c.range;
    choices.ancestors = c.ancestors;
    choices.descendants = c.descendants;
    choices.line = c.line;
    choices.surnameIndex = c.surnames;
    choices.initialIndex = c.initials;
    // The case with ancestors alone starts from kees, since its list expects Jantje and Anna
    // besides him; the other five start from jan.
    const Site site = Run(choices, c.range == Range::Part && c.ancestors && !c.descendants ? kees : jan);
    SCOPED_TRACE(n);
    EXPECT_EQ(site.errors, 0) << site.log;
    // "op regel" is Dutch for "on line". The log is searched as well, so a message that names a
    // line fails the case even if the error count is 0.
    EXPECT_EQ(site.log.find("op regel"), std::string::npos) << site.log;
    for (const char* page : {"index.html", "naam.html", "start.html", "stijl.css"}) {
      EXPECT_TRUE(fs::is_regular_file(site.folder / page)) << page << "\n" << site.log;
    }
    const std::string names = ReadAll(site.folder / "naam.html");
    for (const char* person : c.persons) EXPECT_NE(names.find(person), std::string::npos) << names;
    ExpectLinksResolve(site.folder);
  }
}

TEST_F(WizardSiteTest, TheStyleSheetCarriesTheColoursAndTheFont) {
  WizardChoices choices = Defaults();
  // A font name with a space shows that the style sheet puts quotes around it.
  choices.fontName = u"DejaVu Sans";
  choices.fontSize = 12;
  // Green reads the same in either byte order, so this checks that the colour arrives; the red in
  // TokensAreReplacedOnlyAsWholeWords checks the order of the bytes.
  choices.link = 0x00FF00;
  const Site site = Run(choices, jan);
  ASSERT_EQ(site.errors, 0) << site.log;
  const std::string css = ReadAll(site.folder / "stijl.css");
  EXPECT_NE(css.find("font-family: \"DejaVu Sans\", sans-serif; font-size: 12pt; color: #000000;"), std::string::npos)
      << css;
  EXPECT_NE(css.find("a:link { color: #00FF00; }"), std::string::npos) << css;
  EXPECT_NE(css.find("background-color: #FFFFCC"), std::string::npos) << css;
}

// Persons without a surname stand under a heading of their own, by given name, without a comma.
TEST_F(WizardSiteTest, PersonsWithoutASurnameHaveTheirOwnHeading) {
  // Zwaan is added before Albert, so finding Albert first on the page shows sorting by given name
  // and not the order of entry.
  Person(u"Zwaan", nullptr);
  Person(u"Albert", nullptr);
  WizardChoices choices = Defaults();
  choices.outputFolder = U(reportRoot + "/zonder");
  choices.range = WizardChoices::Range::Whole;
  choices.surnameIndex = true;
  const Site site = Run(choices, jan);
  ASSERT_EQ(site.errors, 0) << site.log;
  const std::string names = ReadAll(site.folder / "naam.html");
  const size_t heading = names.find("Zonder achternaam </h2>");
  ASSERT_NE(heading, std::string::npos) << names;
  // find gives npos, the largest value, for a name that is absent. A missing Albert would pass
  // this line but fail the next, and a missing Zwaan fails the one after that.
  EXPECT_LT(heading, names.find(">Albert</a>")) << names;
  EXPECT_LT(names.find(">Albert</a>"), names.find(">Zwaan</a>")) << names;
  EXPECT_LT(names.find(">Zwaan</a>"), names.find("<h2 id=\"a-bos\">")) << names;
  // A link text that starts with a comma is what an empty surname would give if the usual
  // "surname, given name" form were used.
  EXPECT_EQ(names.find(">, "), std::string::npos) << names;
}

}  // namespace
