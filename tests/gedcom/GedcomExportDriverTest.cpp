#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gedcom/GedcomExport.h"
#include "gedcom/MatchingPause.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FileSystem.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/gedcom/ExportTreeFixture.h"
#include "tests/gedcom/GedcomExportFixture.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"
#include "tree/StamboomPersonen.h"

namespace gedcomtest {
namespace {

class ExportDriverTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    nsOrvelinSettings::PreferencesGedcom.CharacterSet = 4;
    folder_ = UnicodeString::FromUtf8(testsupport::ScratchFolder("uit"));
  }
  UnicodeString Path(const char16_t* name) const { return folder_ + u"/" + name; }
  std::string Bytes(const UnicodeString& path) const { return testsupport::ReadBytes(path.ToUtf8()); }
  // Every entry of the output folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<FileSystem::FolderEntry> entries;
    FileSystem::ListFolder(folder_, entries);
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.Name.ToUtf8());
    std::sort(names.begin(), names.end());
    return names;
  }

  UnicodeString folder_;
};

TEST_F(ExportDriverTest, TheFileNameGetsItsExtensionAndTheMaterialFolderKeepsTheTypedName) {
  const struct {
    const char16_t* typed;
    const char16_t* written;
  } cases[] = {
      {u"Uit", u"Uit.ged"},
      {u"Hoofd.GED", u"Hoofd.GED"},
      {u"Gemengd.Ged", u"Gemengd.Ged"},
      {u"Tekst.ged.txt", u"Tekst.ged.txt.ged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.typed).ToUtf8());
    ASSERT_TRUE(writer->Export(Path(c.typed)));
    EXPECT_TRUE(writer->Error.IsEmpty());
    EXPECT_EQ(writer->FileName, Path(c.written));
    EXPECT_EQ(writer->MaterialCopyFolder, Path(c.typed) + u" (Materiaal)");
    // An empty displayed list still gives a whole file: HEAD first, TRLR last.
    const std::vector<std::string> lines = PhysicalLines(Bytes(Path(c.written)));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "0 HEAD");
    EXPECT_EQ(lines.back(), "0 TRLR");
    EXPECT_EQ(writer->ProgressPosition, writer->ProgressMaximum);
  }
}

TEST_F(ExportDriverTest, TheSettingsOfTheProgramDecideTheCharacterSetAndTheProtectedText) {
  nsOrvelinSettings::PreferencesGedcom.CharacterSet = 3;
  nsOrvelinSettings::PreferencesGedcom.ExportSecretText = true;
  nsOrvelinSettings::PreferencesGedcom.ExportSecretTextWithoutMarks = true;
  ASSERT_TRUE(writer->Export(Path(u"Bom.ged")));
  EXPECT_EQ(Bytes(Path(u"Bom.ged")).substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(writer->SecretTextMode, 1);
  nsOrvelinSettings::PreferencesGedcom.ExportSecretText = false;
  ASSERT_TRUE(writer->Export(Path(u"Zonder.ged")));
  EXPECT_EQ(writer->SecretTextMode, 0);
}

TEST_F(ExportDriverTest, AMissingFolderChainIsMadeAndAnImpossibleOneWritesNothing) {
  ASSERT_TRUE(writer->Export(Path(u"a/b/c/Uit.ged")));
  EXPECT_TRUE(FileSystem::FileExists(Path(u"a/b/c/Uit.ged")));

  testsupport::WriteBytes(Path(u"bestand").ToUtf8(), "");
  EXPECT_FALSE(writer->Export(Path(u"bestand/Uit.ged")));
  EXPECT_EQ(writer->Error, u"De opgegeven padnaam is niet correct.");
}

TEST_F(ExportDriverTest, AnExistingFileIsReplacedOnlyAfterYes) {
  const UnicodeString target = Path(u"Bestaand.ged");
  testsupport::WriteBytes(target.ToUtf8(), "oud");
  HeadlessDialogs::Reset();
  HeadlessDialogs::PushAnswer(mrNo);
  EXPECT_FALSE(writer->Export(target));
  EXPECT_TRUE(writer->Error.IsEmpty()) << "the user's own choice is no failure";
  EXPECT_EQ(Bytes(target), "oud");
  ASSERT_EQ(HeadlessDialogs::Shown().size(), 1u);
  EXPECT_EQ(HeadlessDialogs::Shown()[0].Text, target + u" bestaat al.\r\nWilt u het vervangen?");

  HeadlessDialogs::PushAnswer(mrYes);
  EXPECT_TRUE(writer->Export(target));
  EXPECT_EQ(PhysicalLines(Bytes(target)).front(), "0 HEAD");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Bestaand.ged"}) << "no copy is left beside it";
}

TEST_F(ExportDriverTest, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
  const UnicodeString target = Path(u"Alleen-lezen.ged");
  testsupport::WriteBytes(target.ToUtf8(), "oud");
  ASSERT_TRUE(FileSystem::SetReadOnly(target, true));
  HeadlessDialogs::Reset();
  HeadlessDialogs::PushAnswer(mrYes);
  EXPECT_FALSE(writer->Export(target));
  EXPECT_TRUE(writer->Error.StartsWith(u"Het GEDCOM-bestand kan niet geschreven worden:")) << writer->Error;
  EXPECT_EQ(Bytes(target), "oud");
}

TEST_F(ExportDriverTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoPartOfTheNewOne) {
  const UnicodeString target = Path(u"Vol.ged");
  testsupport::WriteBytes(target.ToUtf8(), "oud");
  // The disk "fills up" after 64 bytes: a file size limit in a child process.
  const int rc = testsupport::RunInChildProcess([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    HeadlessDialogs::Reset();
    HeadlessDialogs::PushAnswer(mrYes);
    if (writer->Export(target)) return 11;
    return writer->Error.StartsWith(u"Het GEDCOM-bestand kan niet geschreven worden:") ? 0 : 12;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Bytes(target), "oud");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Vol.ged"});
}

}  // namespace
}  // namespace gedcomtest

namespace exporttest {
namespace {

// A pause inside another (a group export of a tree being imported) keeps answers waiting until the
// outer one ends; a state of "not in use" is left alone.
TEST(MatchingPauseTest, NestedPausesHoldUntilTheLastEnds) {
  nsOrvelin::OnlineMatchingState = 0;
  {
    const MatchingPause outer;
    {
      const MatchingPause inner;
      EXPECT_TRUE(MatchingPause::AnyActive());
    }
    EXPECT_TRUE(MatchingPause::AnyActive());
    EXPECT_EQ(nsOrvelin::OnlineMatchingState, 2);
  }
  EXPECT_FALSE(MatchingPause::AnyActive());
  EXPECT_EQ(nsOrvelin::OnlineMatchingState, 0);
  nsOrvelin::OnlineMatchingState = 3;
  {
    const MatchingPause pause;
    EXPECT_EQ(nsOrvelin::OnlineMatchingState, 3);
  }
  EXPECT_EQ(nsOrvelin::OnlineMatchingState, 3);
  nsOrvelin::OnlineMatchingState = 0;
}

// An export from its first person record on: the header's time is the second the export began in,
// which two exports made one after the other need not share.
std::string FromFirstRecord(const std::string& text) { return text.substr(std::min(text.find("0 @I"), text.size())); }

class DriverOrderTest : public ExportTest {
 protected:
  // The exported `file` holds, from its first record on, what the writer makes of the records
  // written whole, one person after the other, into its buffer.
  void ExpectTheRecordsWrittenOneByOne(const std::string& file) {
    GedcomExport& whole = Writer();
    whole.FamilyWriter().NumberFamilies();
    whole.WriteBom(settings.CharacterSet);
    whole.HeaderWriter().WriteHeader();
    for (uint32_t i = 0; i < tree->Personen().List().CountView(); ++i) whole.WritePerson(i);
    whole.FamilyWriter().WriteFamilies();
    whole.SourceWriter().WriteSources();
    whole.TextWriter().WriteNotes();
    whole.HeaderWriter().WriteTrailer();
    const std::string records = FromFirstRecord(file);
    const std::string made = FromFirstRecord(whole.Buffer);
    EXPECT_FALSE(records.empty());
    EXPECT_TRUE(records == made) << records.size() << " bytes written, " << made.size() << " made";
  }
};

TEST_F(DriverOrderTest, RecordsFollowTheDisplayedListWithTheMessageLoopOncePerPersonAndMatchingPaused) {
  const uint32_t jan = Person(u"Jan", u"Jansen", Geslacht::Man);
  const uint32_t marie = Person(u"Marie", u"Bakker", Geslacht::Vrouw);
  Couple(jan, marie);
  nsOrvelinSettings::PreferencesGedcom = settings;
  nsOrvelin::OnlineMatchingState = 0;
  GedcomExport& writer = Writer();
  int turns = 0;
  writer.ProcessMessages = [&] {
    ++turns;
    EXPECT_EQ(nsOrvelin::OnlineMatchingState, 2) << "matching waits while the export runs";
    EXPECT_TRUE(MatchingPause::AnyActive()) << "and processes no answer";
  };
  const UnicodeString path = UnicodeString::FromUtf8(testsupport::ScratchFolder("volgorde") + "/Uit.ged");
  ASSERT_TRUE(writer.Export(path));
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(nsOrvelin::OnlineMatchingState, 0);
  EXPECT_FALSE(MatchingPause::AnyActive());

  // The record lines of level 0, by their kind.
  std::vector<std::string> kinds;
  for (const std::string& line : gedcomtest::PhysicalLines(testsupport::ReadBytes(path.ToUtf8()))) {
    if (line.rfind("0 ", 0) != 0) continue;
    const std::string kind = line.substr(line.rfind(' ') + 1);
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
  }
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(kinds.front(), "HEAD");
  EXPECT_EQ(kinds.back(), "TRLR");
  const auto indi = std::find(kinds.begin(), kinds.end(), "INDI");
  ASSERT_NE(indi, kinds.end());
  EXPECT_EQ(*(indi + 1), "FAM") << "the families follow every person";
}

// The writer hands the file a block per megabyte, written on a thread of its own while the next is
// made: a file of many blocks holds the very bytes of the records written whole into the buffer.
TEST_F(DriverOrderTest, AFileOfManyBlocksHoldsTheRecordsAsTheyAreWrittenWhole) {
  settings.ExportNotePerson = true;
  for (int i = 0; i < 24; ++i) {
    PERSOON_REC p(0);
    p.FirstNames = Text(orvfVoornaam, u"Jan");
    p.Surname = Text(orvfAchternaam, u"Jansen");
    std::u16string note = u"Notitie " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    while (note.size() < 200000) note += u" woord@";
    p.Note = Text(orvfNotitie, note.c_str());
    tree->Personen().AddPersoon(p, true);
  }
  nsOrvelinSettings::PreferencesGedcom = settings;
  const UnicodeString path = UnicodeString::FromUtf8(testsupport::ScratchFolder("blokken") + "/Uit.ged");
  ASSERT_TRUE(Writer().Export(path));
  const std::string file = testsupport::ReadBytes(path.ToUtf8());

  EXPECT_GT(file.size(), 4u << 20);
  ExpectTheRecordsWrittenOneByOne(file);
}

// A large export reads its persons on several threads, a round ahead of the writing: the file holds
// the very records that the writer makes person by person, every kind of relative in its order.
TEST_F(DriverOrderTest, PersonsReadOnSeveralThreadsAreWrittenAsOneByOne) {
  // More persons than one thread reads in a round: couples with children of several ages, some
  // with a second partner. Added as a batch: the list is sorted once, not after every person.
  tree->Personen().BeginAddingPersons(0);
  for (int i = 0; i < 520; ++i) {
    const uint32_t father = Person(u"Jan", u"Jansen", Geslacht::Man, Date(1 + i % 28, 1 + i % 12, 1900 + i % 50));
    const uint32_t mother = Person(u"Marie", u"Bakker", Geslacht::Vrouw);
    const uint32_t relation = Couple(father, mother);
    for (int c = 0; c < 3; ++c) {
      const uint32_t child = Person(u"Kind", u"Jansen", Geslacht::Onbekend, Date(1, 1 + c, 1930 + (i + 7 * c) % 40));
      Link(father, child, RelatieType::Kind, relation);
      Link(mother, child, RelatieType::Kind, relation);
    }
    if (i % 10 == 0) Couple(father, Person(u"Anna", u"Smit", Geslacht::Vrouw, Date(1, 1, 1890 + i % 30)));
  }
  tree->Personen().EndAddingPersons();
  nsOrvelinSettings::PreferencesGedcom = settings;
  const UnicodeString path = UnicodeString::FromUtf8(testsupport::ScratchFolder("rondes") + "/Uit.ged");
  ASSERT_TRUE(Writer().Export(path)) << Writer().Error.ToUtf8();
  const std::string file = testsupport::ReadBytes(path.ToUtf8());

  EXPECT_GT(tree->Personen().List().CountView(), 2600u);
  ExpectTheRecordsWrittenOneByOne(file);
}

// Person numbers far apart (damaged data, a part of a larger tree) are exported as close ones are,
// and the table of who is exported does not grow to the largest number.
TEST_F(DriverOrderTest, PersonsNumberedFarApartAreExportedWithoutATableOfTheLargestNumber) {
  for (const uint32_t number : {4000000000u, 3000000000u}) {
    PERSOON_REC p(number);
    p.FirstNames = Text(orvfVoornaam, u"Jan");
    p.Surname = Text(orvfAchternaam, number == 4000000000u ? u"Verre" : u"Verder");
    ASSERT_EQ(tree->Personen().AddPersoon(p, true), number);
  }
  nsOrvelinSettings::PreferencesGedcom = settings;
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const UnicodeString path = UnicodeString::FromUtf8(testsupport::ScratchFolder("ver") + "/Uit.ged");
  ASSERT_TRUE(Writer().Export(path)) << Writer().Error.ToUtf8();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  const std::string file = testsupport::ReadBytes(path.ToUtf8());
  EXPECT_NE(file.find("/Verre/"), std::string::npos);
  EXPECT_NE(file.find("/Verder/"), std::string::npos);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256L * 1024) << "peak grew by " << (after.ru_maxrss - before.ru_maxrss) << " KB";
}

}  // namespace

}  // namespace exporttest
