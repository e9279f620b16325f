// The file, output and meta tags: output type and mode, files written by _WRITBEGI, copies of
// support files, the output folder of _METAPATH, the privacy mode, and the rule that every file a
// template writes or copies stays inside the report-output folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/nsOrvelinFolder.h"
#include "tests/reports/engine/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using enginetest::RunTemplate;

// The path ends in a slash, so the tests append a relative name to it directly.
std::string Root() { return Sjab::ReportOutputRoot().ToUtf8(); }

// Every regular file below a folder, as paths relative to it.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  // The directory iterator throws on a folder that does not exist; here that counts as a folder
  // without files.
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  }
  // Directory order is unspecified, so the list is sorted to make it comparable.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(OutputTags, FileModeStoresTheTypeAndTheMode) {
  // The leading dot of ".html" is dropped when the type is stored. With parameters the tag writes
  // nothing; without them it writes the type.
  const auto ran = RunTemplate(u"_FILEMODE(\".html\",\"overwrite\")[_FILEMODE] _FILEMODE(\"txt\",\"Overwrite\")");
  EXPECT_EQ(ran.log, "[html] ");
  // RunTemplate hands back only the result and the log, so reading the mode takes an interpreter
  // of its own. "Overwrite" with a capital is recognised too.
  enginetest::Streams streams(u"_FILEMODE(\"txt\",\"Overwrite\")");
  streams.sjab.Run(streams.in);
  EXPECT_EQ(streams.sjab.FileModeSetting(), 1);
  enginetest::Streams one(u"_FILEMODE(\"txt\")");
  one.sjab.Run(one.in);
  EXPECT_NE(one.log.ToUtf8().find("Fout in parameters"), std::string::npos);
  enginetest::Streams bad(u"_FILEMODE(\"a/../../b\",\"overwrite\")_FILEMODE");
  bad.sjab.Run(bad.in);
  EXPECT_NE(bad.log.ToUtf8().find("Ongeldig bestandstype"), std::string::npos);
}

// "Index" with type html becomes index.html, in lower case. The mode is overwrite, so the second
// block replaces "body one". The line end right after _WRITBEGI or _WRITEND is not written, which
// is why the log stays empty.
TEST(OutputTags, WriteBlocksGoToNamedFilesOrToTheResultText) {
  enginetest::Streams streams(
      u"_METAPATH(\"site\",\"g\")_FILEMODE(\"html\",\"overwrite\")"
      u"_FILENAME(\"Index\")_WRITBEGI\nbody one\n_WRITEND\n"
      u"_WRITBEGI\nagain\n_WRITEND\n");
  EXPECT_EQ(streams.sjab.Run(streams.in), 1);
  // A block without a name of its own writes to the run's last file.
  EXPECT_EQ(testsupport::ReadBytes(Root() + "site/index.html"), "again\n");
  EXPECT_TRUE(streams.sjab.IndexWritten());
  EXPECT_EQ(streams.log.ToUtf8(), "");
  // No _FILENAME came before this block, so there is no last file to write to and its text ends up
  // in the settings' result text.
  enginetest::Streams loose(u"_WRITBEGI\nloose text\n_WRITEND\n");
  loose.sjab.Run(loose.in);
  EXPECT_EQ(loose.sjab.Settings().resultText.ToUtf8(), "loose text\n");
}

TEST(OutputTags, TheRunFolderIsANewNumberedFolder) {
  // runMarker is static: it is set anew before each of the two runs and put to 0 afterwards, so
  // that the 255 does not reach other tests.
  Sjab::runMarker = 255;
  enginetest::Streams first(u"_FILENAME(\"a.txt\")_WRITBEGI x _WRITEND");
  first.sjab.Run(first.in);
  Sjab::runMarker = 255;
  enginetest::Streams second(u"_FILENAME(\"a.txt\")_WRITBEGI y _WRITEND");
  second.sjab.Run(second.in);
  Sjab::runMarker = 0;
  EXPECT_NE(first.sjab.OutFolder(), second.sjab.OutFolder());
  // Blanks next to the block tags are part of the text, unlike a line end directly after them.
  EXPECT_EQ(testsupport::ReadBytes((first.sjab.OutFolder() + u"a.txt").ToUtf8()), " x ");
  EXPECT_EQ(testsupport::ReadBytes((second.sjab.OutFolder() + u"a.txt").ToUtf8()), " y ");
}

TEST(OutputTags, FileCopyTakesTheFirstFolderThatHoldsTheFile) {
  const std::string folder = testsupport::ScratchFolder("templ");
  testsupport::WriteBytes(folder + "/style.css", "body{}");
  // The template is a real file here, because the copy finds style.css in the folder beside it.
  // "style" gets its extension from the target, and the css folder is made on the way. The second
  // copy fails on css against txt, the third on a source that is not there.
  testsupport::WriteBytes(folder + "/t.qsj",
                          "_METAPATH(\"copy\",\"g\")_FILECOPY(\"style\",\"css/site.css\")"
                          "_FILECOPY(\"style.css\",\"x.txt\")_FILECOPY(\"missing.css\",\"m.css\")");
  UnicodeString name = UnicodeString::FromUtf8(folder + "/t.qsj");
  UnicodeString log;
  extendedFile in(&name, FileMode::Overwrite);
  ASSERT_TRUE(in.Open("rb"));
  extendedFile logFile(&log, FileMode::InMemory);
  logFile.Open("wb");
  Sjab sjab(logFile);
  sjab.Run(in);
  EXPECT_EQ(testsupport::ReadBytes(Root() + "copy/css/site.css"), "body{}");
  const std::string text = log.ToUtf8();
  EXPECT_NE(text.find("Bestandsextenties niet gelijk"), std::string::npos);
  EXPECT_NE(text.find("missing.css bestaat niet"), std::string::npos);
}

TEST(MetaTags, PrivacyModeKeepsEveryRestrictionOnceSet) {
  enginetest::Streams streams(u"_METAPRIVATE(\"levend\",\"2\")_METAPRIVATE(\"priv\",\"x\")");
  streams.sjab.Run(streams.in);
  EXPECT_EQ(streams.sjab.PrivacyMode(), 28u);
  enginetest::Streams once(u"_METAPRIVATE(\"priv\")_METAPRIVATE(\"other\",\"1\")");
  once.sjab.Run(once.in);
  // An error does not clear the mode: the run that reports both messages below still ends at 64.
  EXPECT_EQ(once.sjab.PrivacyMode(), 64u);
  EXPECT_NE(once.log.ToUtf8().find("Fout in parameters"), std::string::npos);
  EXPECT_NE(once.log.ToUtf8().find("Geldige parameters: 'priv', 'levend' of 'filter'"), std::string::npos);
}

// With "g" the folder need not be there beforehand, and the path comes back with a closing slash.
// Without it a folder that does not exist is reported and OutFolder stays empty, so "not-there"
// must not exist below the root.
TEST(MetaTags, MetaPathIsTheReportOutputFolderPlusARelativeName) {
  enginetest::Streams streams(u"_METAPATH(\"made/here\",\"g\")");
  streams.sjab.Run(streams.in);
  EXPECT_EQ(streams.sjab.OutFolder().ToUtf8(), Root() + "made/here/");
  enginetest::Streams missing(u"_METAPATH(\"not-there\")");
  missing.sjab.Run(missing.in);
  EXPECT_TRUE(missing.sjab.OutFolder().IsEmpty());
  EXPECT_NE(missing.log.ToUtf8().find("Doelmap bestaat niet"), std::string::npos);
}

// The empty option "c": the folder is never emptied; the user chooses whether the run goes on.
TEST(MetaTags, TheEmptyOptionAsksWhetherToGoOnAndNeverEmptiesTheFolder) {
  // The folder must exist, with a file in it, before the runs; otherwise the option is dropped and
  // no question comes.
  fs::create_directories(Root() + "vol");
  testsupport::WriteBytes(Root() + "vol/oud.html", "oud");
  for (const bool goOn : {true, false}) {
    enginetest::Streams streams(u"_METAPATH(\"vol\",\"c\")verder");
    std::vector<UnicodeString> asked;
    streams.sjab.SetQuestionBox([&](const UnicodeString& text) {
      asked.push_back(text);
      return goOn;
    });
    streams.sjab.Run(streams.in);
    const std::string log = streams.log.ToUtf8();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].ToUtf8(), Root() + "vol/ kan niet worden leegmaakt ivm veiligheid. Doorgaan?");
    // Only the answer "no" stops the run: then the abort flag is set, the warning is logged and
    // "verder" is not written. After "yes" the log has the text and no warning.
    EXPECT_EQ(Sjab::reportAbort, !goOn);
    EXPECT_EQ(log.find("Parameter c bij _METAPATH wordt niet meer ondersteund") != std::string::npos, !goOn) << log;
    EXPECT_EQ(log.find("verder") != std::string::npos, goOn) << log;
    EXPECT_EQ(streams.sjab.ErrorCount(), 0) << "a warning only";
    // Static, so without this the abort of the second round would reach the run below it.
    Sjab::reportAbort = false;
  }
  EXPECT_EQ(testsupport::ReadBytes(Root() + "vol/oud.html"), "oud");
  // A folder that does not exist drops the option: nothing is asked.
  enginetest::Streams missing(u"_METAPATH(\"weg\",\"c\")");
  bool asked = false;
  // The assignment is also the answer: a question would be recorded and answered with "go on".
  missing.sjab.SetQuestionBox([&](const UnicodeString&) { return asked = true; });
  missing.sjab.Run(missing.in);
  EXPECT_FALSE(asked);
}

// A template that takes the progress over starts the bar at 0; a total of 200 fills it once.
TEST(OutputTags, TemplateProgressStartsTheBarAgainAndFillsItOnce) {
  // Starts at 700 to make the reset visible: without it the bar would end at 1700. The 200 tags
  // give 100 steps of 10, one for every two tags, which makes 1000.
  int position = 700;
  int resets = 0;
  std::u16string source = u"_PROGRESS(5)_PROGRESS(200)";
  for (int i = 0; i < 200; ++i) source += u"_PROGRESS ";
  enginetest::Streams streams(source);
  streams.sjab.SetProgressReset([&] {
    ++resets;
    position = 0;
  });
  streams.sjab.SetProgressStep([&] { position += 10; });
  streams.sjab.Run(streams.in);
  EXPECT_EQ(resets, 1) << "5 is no total";
  EXPECT_EQ(position, 1000);
}

// Hostile paths: each ends in a template error, and nothing is written outside the folder.
TEST(OutputTags, NothingIsWrittenOutsideTheReportOutputFolder) {
  const std::string outside = testsupport::ScratchFolder("outside");
  testsupport::WriteBytes(outside + "/secret.txt", "secret");
  fs::create_directories(Root() + "links");
  // A link inside the output folder that leads out of it: its name looks harmless, so a path has
  // to be resolved before it is compared with the root. create_symlink throws when the link exists
  // already, so the root must not hold one yet.
  fs::create_symlink(outside, Root() + "links/out");
  const std::u16string target = UnicodeString::FromUtf8(outside).ToU16();
  struct Case {
    std::u16string source;
    const char* message;
  };
  const Case cases[] = {
      {u"_METAPATH(\"" + target + u"\",\"g\")", "Pad buiten de uitvoermap niet toegestaan"},
      {u"_METAPATH(\"../up\",\"g\")", "Gebruik .. in het pad niet toegestaan"},
      {u"_METAPATH(\"links/out\")", "Pad buiten de uitvoermap niet toegestaan"},
      {u"_METAPATH(\"C:\\\\x\",\"g\")", "Schijfspecificatie niet toegestaan"},
      {u"_METAPATH(\"links\")_FILENAME(\"out\")_WRITBEGI x _WRITEND", "Pad buiten de uitvoermap niet toegestaan"},
      {u"_FILENAME(\"..\")_WRITBEGI x _WRITEND", "Pad buiten de uitvoermap niet toegestaan"},
      {u"_FILECOPY(\"" + target + u"/secret.txt\",\"s.txt\")", "Alleen relatieve paden toegestaan"},
      {u"_FILECOPY(\"a.txt\",\"../a.txt\")", "Gebruik .. in het pad niet toegestaan"},
      {u"_FILECOPY(\"a.txt\",\"\\\\a.txt\")", "Alleen relatieve paden toegestaan"},
      {u"_FILECOPY(\"a.txt\",\"~/a.txt\")", "Alleen relatieve paden toegestaan"},
      {u"_FILECOPYBACK(\"x.txt\",\"links/out/secret.txt\")", "Pad buiten de uitvoermap niet toegestaan"},
  };
  for (const Case& c : cases) {
    enginetest::Streams streams(c.source);
    streams.sjab.Run(streams.in);
    // The message may stand anywhere in the log, so other errors of the same run do not matter.
    EXPECT_NE(streams.log.ToUtf8().find(c.message), std::string::npos)
        << UnicodeString(c.source).ToUtf8() << " -> " << streams.log.ToUtf8();
  }
  // The list shows any file that was added, the contents below any write over the existing one.
  EXPECT_EQ(FilesBelow(outside), std::vector<std::string>{"secret.txt"});
  EXPECT_EQ(testsupport::ReadBytes(outside + "/secret.txt"), "secret");
  // The root ends in a slash: the first parent_path only drops that, the second gives the folder
  // above, where "../up" would land.
  EXPECT_FALSE(fs::exists(fs::path(Root()).parent_path().parent_path() / "up"));
}

}  // namespace
