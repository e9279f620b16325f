#include "gedcom/GedcomImportRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/libWorkFiles.h"
#include "platform/runtime/FileSystem.h"
#include "recordfiles/FaultInjection.h"
#include "platform/runtime/Streams.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// Two families of four persons: eight links and two relation records once imported.
const char* const kFamilies =
    "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n0 @I2@ INDI\r\n0 @I3@ INDI\r\n0 @I4@ INDI\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I3@\r\n1 WIFE @I4@\r\n"
    "0 TRLR\r\n";

// Every file of a tree's working folder with its bytes; the lock file aside.
std::map<std::string, std::string> FolderBytes(const UnicodeString& folder) {
  const std::string lockFile = UnicodeString(kLockFileName).ToUtf8();
  return testsupport::FolderBytes(folder.ToUtf8(), [&](const std::string& name) { return name == lockFile; });
}

class ImportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::ScratchFolder("import");
    gedcom_ = U(folder_ + "/Familie.ged");
    testsupport::WriteBytes(gedcom_.ToUtf8(), kFamilies);
    run.OnLog = [this](const UnicodeString& text, int level) { log.push_back({text.ToUtf8(), level}); };
  }

  UnicodeString Path(const std::string& name) const { return U(folder_ + "/" + name); }

  // A tree at `path`, open.
  static std::unique_ptr<Stamboom> MakeTree(const UnicodeString& path) {
    {
      Stamboom maker(nullptr, true);
      EXPECT_TRUE(maker.CreateNew(path, UnicodeString()));
    }
    auto tree = std::make_unique<Stamboom>(nullptr, true);
    EXPECT_TRUE(tree->Open(path, false));
    return tree;
  }

  // The user stops the run at the `n`-th turn of the message loop (the reader's stop check follows).
  void StopAt(int n) {
    run.ProcessMessages = [this, n, turns = 0]() mutable {
      if (++turns == n) reader.SetState(2);
    };
  }

  bool Logged(const std::string& text, int level) const {
    for (const auto& [t, l] : log) {
      if (t == text && l == level) return true;
    }
    return false;
  }

  // Nothing but the target is left in the folder: no build container, no working folder.
  void ExpectOnlyBesideTheGedcom(const std::vector<std::string>& names) const {
    std::vector<FileSystem::FolderEntry> entries;
    FileSystem::ListFolder(U(folder_), entries);
    std::vector<std::string> found;
    for (const auto& entry : entries) {
      if (entry.Name != u"Familie.ged") found.push_back(entry.Name.ToUtf8());
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names);
  }

  Gedcom reader;
  GedcomImportRun run{reader};
  std::vector<std::pair<std::string, int>> log;
  std::string folder_;
  UnicodeString gedcom_;
};

TEST_F(ImportRunTest, ANewTreeIsOpenAtItsTargetWithTheImportedRecords) {
  const UnicodeString target = Path("Nieuw.orvf");
  bool readingStarted = false;
  int closed = 0;
  run.ReadingStarts = [&] { readingStarted = true; };
  run.CloseOpenTree = [&] { ++closed; };
  run.ProcessMessages = [] { EXPECT_EQ(nsOrvelin::OnlineMatchingState, 2) << "matching waits"; };
  nsOrvelin::OnlineMatchingState = 0;

  ASSERT_EQ(run.IntoNewTree(target, gedcom_), GedcomImportRun::Result::Imported);
  EXPECT_TRUE(readingStarted);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(nsOrvelin::OnlineMatchingState, 0) << "matching resumes";
  ASSERT_TRUE(run.NewTree);
  EXPECT_TRUE(run.NewTree->IsOpen());
  EXPECT_TRUE(run.NewTree->IsDirect());
  EXPECT_EQ(run.NewTree->GetContainerPath(), target);
  EXPECT_EQ(run.NewTree->Relaties().Links().Count(), 8u);
  EXPECT_EQ(nsProgrammaSettings::Recent, target);
  EXPECT_EQ(reader.GetState(), 0);

  ASSERT_TRUE(run.NewTree->Save());
  run.NewTree.reset();
  ExpectOnlyBesideTheGedcom({"Materiaal", "Nieuw.log", "Nieuw.orvf"});  // the material folder beside it
  Stamboom again(nullptr, true);
  ASSERT_TRUE(again.Open(target, false));
  EXPECT_EQ(again.Relaties().Links().Count(), 8u);
}

TEST_F(ImportRunTest, ATreeMadeWhereNoFileWasIsRemovedWhenTheImportStops) {
  StopAt(3);
  EXPECT_EQ(run.IntoNewTree(Path("Nieuw.orvf"), gedcom_), GedcomImportRun::Result::Stopped);
  EXPECT_FALSE(run.NewTree);
  ExpectOnlyBesideTheGedcom({"Nieuw.log"});  // the log of the attempt stays
}

// The container comes into being only when the import has finished: a kill while the file is read,
// or while the finished tree is packed, leaves no tree at the target, and the build folder it
// leaves is removed by the next run that looks at the folder.
TEST_F(ImportRunTest, AKilledImportIntoANewTreeLeavesNoTreeAndItsBuildFolderIsRemovedLater) {
  const UnicodeString target = Path("Nieuw.orvf");
  const auto killAtTurn = [&](int turn) {
    run.ProcessMessages = [turn, turns = 0]() mutable {
      if (++turns == turn) ::_exit(kFaultExitCode);
    };
  };
  const std::vector<std::function<void()>> kills = {
      [&] { killAtTurn(1); }, [&] { killAtTurn(3); }, [] { ArmFaultPoint("container-pack-copy-written"); },
      [] { ArmFaultPoint("container-pack-renamed"); }};
  for (size_t k = 0; k < kills.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(testsupport::RunInChildProcess([&] {
                kills[k]();
                run.IntoNewTree(target, gedcom_);
                return 0;
              }),
              kFaultExitCode);
    EXPECT_FALSE(FileSystem::FileExists(target));
  }
  // Nothing of the killed runs is a tree; the next run removes their build folders.
  ASSERT_EQ(run.IntoNewTree(target, gedcom_), GedcomImportRun::Result::Imported);
  run.NewTree.reset();
  ExpectOnlyBesideTheGedcom({"Materiaal", "Nieuw.log", "Nieuw.orvf"});
}

TEST_F(ImportRunTest, AStoppedOrFailedImportLeavesAnExistingTargetAsItWas) {
  struct Case {
    const char* name;
    std::string gedcom;  // empty: the file of families
    int stopAt;          // 0: no stop
  };
  const Case cases[] = {
      {"stopped by the user", "", 3},
      {"refused by the reader", "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR IBMPC\r\n0 TRLR\r\n", 0},
      {"unreadable file", std::string("\x00\x00\xFE\xFF", 4) + std::string(8, '\0'), 0},  // UTF-32
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UnicodeString target = Path("Bestaand.orvf");
    MakeTree(target).reset();
    const std::string before = testsupport::ReadBytes(target.ToUtf8());
    if (!c.gedcom.empty()) testsupport::WriteBytes(gedcom_.ToUtf8(), c.gedcom);
    if (c.stopAt) StopAt(c.stopAt);

    EXPECT_EQ(run.IntoNewTree(target, gedcom_), GedcomImportRun::Result::Stopped);
    EXPECT_FALSE(run.NewTree);
    EXPECT_EQ(testsupport::ReadBytes(target.ToUtf8()), before);
    ExpectOnlyBesideTheGedcom({"Bestaand.log", "Bestaand.orvf"});
    EXPECT_EQ(reader.GetState(), 0);
    run.ProcessMessages = nullptr;
    testsupport::WriteBytes(gedcom_.ToUtf8(), kFamilies);
  }
  EXPECT_TRUE(Logged("Orvelin ondersteunt encoding IBMPC niet. De GEDCOM kan niet geïmporteerd worden.", 1));
}

TEST_F(ImportRunTest, AGedcomFileHeldByAnotherProgramIsReportedAsInUse) {
  const UnicodeString target = Path("Nieuw.orvf");
  {
    TFileStream held(gedcom_, fmOpenReadWrite | fmShareExclusive);
    EXPECT_EQ(run.IntoNewTree(target, gedcom_), GedcomImportRun::Result::Stopped);
  }
  EXPECT_FALSE(run.NewTree);
  EXPECT_TRUE(Logged("Het bestand " + gedcom_.ToUtf8() + " wordt door een ander proces gebruikt.", 1));
  ExpectOnlyBesideTheGedcom({"Nieuw.log"});
  EXPECT_EQ(run.IntoNewTree(target, gedcom_), GedcomImportRun::Result::Imported) << "free again";
}

TEST_F(ImportRunTest, AFinishedImportReplacesAnExistingTargetAndItsLeftoverWorkingFolder) {
  const UnicodeString target = Path("Bestaand.orvf");
  MakeTree(target).reset();
  // A working folder that an interrupted run of the old tree left beside it.
  const UnicodeString leftover = GetStamboomWorkFolder(target);
  ASSERT_TRUE(FileSystem::ForceFolders(leftover));
  testsupport::WriteBytes((leftover + u"/Bestaand.ini").ToUtf8(), "oud");
  const std::string before = testsupport::ReadBytes(target.ToUtf8());
  // Built under a name of its own: the old file stays as it was while the reader runs.
  run.ReadingStarts = [&] { EXPECT_EQ(testsupport::ReadBytes(target.ToUtf8()), before); };

  ASSERT_EQ(run.IntoNewTree(target, gedcom_), GedcomImportRun::Result::Imported);
  EXPECT_EQ(run.NewTree->GetContainerPath(), target);
  EXPECT_EQ(run.NewTree->Relaties().Links().Count(), 8u);
  EXPECT_NE(testsupport::ReadBytes((leftover + u"/Bestaand.ini").ToUtf8()), "oud");
  // The container itself holds the import: a second opening after the close finds it.
  run.NewTree.reset();
  ExpectOnlyBesideTheGedcom({"Bestaand.log", "Bestaand.orvf", "Materiaal"});
  Stamboom again(nullptr, true);
  ASSERT_TRUE(again.Open(target, false));
  EXPECT_EQ(again.Relaties().Links().Count(), 8u);
}

TEST_F(ImportRunTest, ATreeThatCannotBeCreatedStopsBeforeTheReaderRuns) {
  testsupport::WriteBytes(folder_ + "/geen-map", "");
  bool readingStarted = false;
  run.ReadingStarts = [&] { readingStarted = true; };
  testsupport::ExpectBoxes(1);  // the tree's own report of the failure
  EXPECT_EQ(run.IntoNewTree(Path("geen-map/Nieuw.orvf"), gedcom_), GedcomImportRun::Result::NotRun);
  EXPECT_FALSE(readingStarted);
  EXPECT_FALSE(run.NewTree);
  EXPECT_TRUE(Logged("Fout bij maken stamboom", 1));
}

class ImportIntoTreeTest : public ImportRunTest {
 protected:
  void SetUp() override {
    ImportRunTest::SetUp();
    tree = MakeTree(Path("Huidig.orvf"));
    // One relation of the tree's own, imported before, so the tree is not empty.
    testsupport::WriteBytes(folder_ + "/Eerder.ged",
                            "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n0 @I2@ INDI\r\n"
                            "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n");
    ASSERT_EQ(run.IntoTree(*tree, Path("Eerder.ged")), GedcomImportRun::Result::Imported);
    log.clear();
  }

  std::unique_ptr<Stamboom> tree;
};

TEST_F(ImportIntoTreeTest, ARunThatStopsHalfWayLeavesTheTreeByteForByteAsItWas) {
  // In memory mode and in direct mode (Ctrl held) alike; the stop falls after the families, whose
  // links are already in the index file, and the first person.
  for (const bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "direct mode" : "memory mode");
    run.DirectMode = direct;
    const auto before = FolderBytes(tree->GetDatamap());
    const uint32_t links = tree->Relaties().Links().Count();
    const uint32_t relations = tree->Relaties().RelationRecords().Count();
    const uint32_t persons = tree->Personen().List().Count();
    StopAt(4);

    EXPECT_EQ(run.IntoTree(*tree, gedcom_), GedcomImportRun::Result::Stopped);
    EXPECT_TRUE(tree->IsDirect());
    EXPECT_EQ(FolderBytes(tree->GetDatamap()), before);
    EXPECT_EQ(tree->Relaties().Links().Count(), links);
    EXPECT_EQ(tree->Relaties().RelationRecords().Count(), relations);
    EXPECT_EQ(tree->Personen().List().Count(), persons);
    EXPECT_FALSE(FileSystem::FolderExists(tree->GetDatamap() + u"/GEDCOM-import-kopie"));
  }
}

TEST_F(ImportIntoTreeTest, AFinishedRunAddsAfterTheTreesOwnRecordsAndGoesBackToDirectMode) {
  const uint32_t links = tree->Relaties().Links().Count();
  const uint32_t first = tree->Personen().List().GetNieuwNummer();
  ASSERT_EQ(tree->Personen().List().Count(), 2u);
  run.ReadingStarts = [&] { EXPECT_FALSE(tree->IsDirect()) << "the import runs in memory mode"; };
  ASSERT_EQ(run.IntoTree(*tree, gedcom_), GedcomImportRun::Result::Imported);
  EXPECT_TRUE(tree->IsDirect());
  EXPECT_EQ(tree->Relaties().Links().Count(), links + 8);
  EXPECT_EQ(tree->Personen().List().Count(), 6u);
  for (uint32_t number = first; number < first + 4; ++number)
    EXPECT_TRUE(tree->Personen().FindPersoonInLijst(number)) << number;
  EXPECT_FALSE(FileSystem::FolderExists(tree->GetDatamap() + u"/GEDCOM-import-kopie"));
  // The records reached the files: a tree saved and opened again has them.
  ASSERT_TRUE(tree->Save());
  tree.reset();
  Stamboom again(nullptr, true);
  ASSERT_TRUE(again.Open(Path("Huidig.orvf"), false));
  EXPECT_EQ(again.Relaties().Links().Count(), links + 8);
}

}  // namespace
