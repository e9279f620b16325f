/*
 * Takes a Stamboom through its life on real files: create, open, write, save, switch mode, close
 * and open again. Most tests get a container from NewTree, open it with OpenTree, write through
 * the record files that TestRepairFiles gives access to, and read back through Personen, Relaties
 * and the other parts or from the container's own bytes. Several tests set process-wide state,
 * such as the build kind, ExclusiveAccess, the faults in FileChanges or the progress window maker;
 * they put it back before they end, since later tests run in the same process.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "platform/runtime/FileChanges.h"
#include "settings/nsOrvelin.h"
#include "tests/tree/ContainerDecoder.h"
#include "tests/tree/DamagedTrees.h"
#include "tests/tree/TreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

namespace fs = std::filesystem;

// Both flags are globals that outlive the calling test, so a caller must end with both false
// again.
void SetBuildKind(bool testBuild, bool candidate) {
  nsOrvelin::TestBuild = testBuild;
  nsOrvelin::ReleaseCandidate = candidate;
}

using testsupport::ReadBytes;
using treetest::U;

// The maker is destroyed on return, so the caller opens the container with an object of its own. A
// failed creation is reported without ending the test, because the fatal ASSERT macros can't be
// used in a function that returns a value; the path then comes back all the same.
std::string NewTree(const std::string& name = "Jansen") {
  const std::string path = testsupport::ScratchFolder("tree") + "/" + name + ".orvf";
  Stamboom maker(nullptr, true);
  EXPECT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  return path;
}

// With `direct` true a change is written through to the working files; with false it waits in
// memory for a save or a flush. The tree closes when the pointer is destroyed, which is why tests
// put a first opening in a block of its own before they open the same path again.
std::unique_ptr<Stamboom> OpenTree(const std::string& path, bool direct = true) {
  auto tree = std::make_unique<Stamboom>(nullptr, direct);
  EXPECT_TRUE(tree->Open(U(path), false));
  return tree;
}

// One direction only: Link(1, 2, RelatieType::Ouder) says that 2 is a parent of 1. RelatieIdx adds
// no mirror by itself, so a test that needs both directions adds both.
RELATIE_IDX Link(uint32_t persoon, uint32_t verwant, int16_t type) {
  RELATIE_IDX link(persoon);
  link.Verwant = verwant;
  link.Type = type;
  return link;
}

TEST(Stamboom, NewObjectHoldsTheFixedFilesAndTouchesNothing) {
  const std::string folder = testsupport::ScratchFolder("fresh");
  // Makes the empty folder the current one, so that a file created under a relative path would
  // show up in the check at the end.
  std::filesystem::current_path(folder);
  Stamboom tree(nullptr, false);
  EXPECT_FALSE(tree.IsModified());
  EXPECT_FALSE(tree.IsOpen());
  EXPECT_TRUE(tree.GetMap().IsEmpty());
  EXPECT_TRUE(tree.GetBasePath().IsEmpty());
  ASSERT_EQ(TestRepairFiles(tree).Registry().size(), 23u);
  int expected = 0;
  // The kinds must run from 0 to 22 without a gap, in the order in which the registry is walked.
  for (const auto& [kind, file] : TestRepairFiles(tree).Registry()) EXPECT_EQ(kind, expected++);
  EXPECT_EQ(tree.GetTextPool(orvfAchternaam), nullptr);
  // The source and condition files are always direct; the others follow the tree.
  EXPECT_TRUE(tree.Relaties().Links().IsDirect() == false && tree.Groepen().Links().IsDirect() == false);
  EXPECT_TRUE(treetest::Entries(folder).empty());
}

TEST(Stamboom, RecordsWrittenThroughTheFilesSurviveSaveCloseAndReopen) {
  const std::string path = NewTree();
  {
    auto tree = OpenTree(path);
    ASSERT_TRUE(tree->IsOpen());
    // Opening adds the 26 text pools to the 23 fixed files. Before that, GetTextPool has nothing
    // to return but null.
    EXPECT_EQ(TestRepairFiles(*tree).Registry().size(), 49u);
    EXPECT_FALSE(tree->IsModified());
    const uint32_t surname = tree->GetTextPool(orvfAchternaam)->WriteString(u"Jansen", true);
    ASSERT_NE(surname, 0u);
    for (uint32_t n = 1; n <= 3; ++n) {
      PERSOON person(n);
      person.Surname = surname;
      ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(person, true));
    }
    // Add returns a position, so 0 is a success and only a negative value is a failure.
    ASSERT_GE(TestRepairFiles(*tree).RelatieIdx.Add(Link(1, 2, RelatieType::Partner)), 0);
    ASSERT_GE(TestRepairFiles(*tree).RelatieIdx.Add(Link(2, 1, RelatieType::Partner)), 0);
    FEIT fact(5);
    ASSERT_TRUE(TestRepairFiles(*tree).fileFeit.Append(fact, true));
    ASSERT_TRUE(
        TestRepairFiles(*tree).fileFeitKoppeling.Add(FEIT_KOPPELING{1, ObjectSoort::Persoon, 5, ObjectSoort::Feit}));
    EXPECT_TRUE(tree->IsModified());
    // The labels of the text pools and link files carry no space of their own after them, so
    // `Feitenkoppeling` and `Achternaam` run together. The comparison is on the exact string.
    EXPECT_EQ(tree->GetDirtyFiles(), u"Persoon Feiten FeitenkoppelingAchternaam RelatieIdx ");
    ASSERT_TRUE(tree->Save());
    EXPECT_FALSE(tree->IsModified());
    EXPECT_TRUE(tree->GetDirtyFiles().IsEmpty());
    EXPECT_TRUE(tree->IsSaved());
  }
  const testcontainer::Decoded decoded = testcontainer::Decode(ReadBytes(path));
  ASSERT_TRUE(decoded.Ok);
  // This word of the container holds the number of persons: 3 here, and 1 in the SaveAs test
  // below, which stores one.
  EXPECT_EQ(decoded.Word(1180), 3u);
  // A 20-byte header and three slots, each a 4-byte state and a 144-byte record: 20 + 3 * 148 =
  // 464 bytes.
  EXPECT_EQ(decoded.Find(u"file_sp.qvf")->Bytes.size(), 20u + 3 * 148);
  EXPECT_EQ(decoded.Find(u"file_kp.qvf")->Bytes.size(), 20u + 2 * 32);
  // The working folder stands beside the container and must be gone once the tree is closed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path() / "_0x7E3C1350_Jansen"));

  auto tree = OpenTree(path);
  ASSERT_EQ(tree->Personen().PersonRecords().Count(), 3u);
  for (uint32_t slot = 0; slot < 3; ++slot) {
    PERSOON person;
    ASSERT_EQ(tree->Personen().PersonRecords().Read(person, slot), 1);
    // Slots count from 0 and these persons were numbered from 1, in the order they were appended.
    EXPECT_EQ(person.Number, slot + 1);
    EXPECT_EQ(tree->GetTextPool(orvfAchternaam)->getText(person.Surname), u"Jansen");
  }
  EXPECT_EQ(tree->Relaties().Links().Count(), 2u);
  EXPECT_EQ(tree->Relaties().Links().Find(RELATIE_IDX(2)), 1);
  FEIT_KOPPELING found;
  // The link was added from person 1 to fact 5 and is looked up here from the fact's side, so a
  // single Add must serve both directions.
  EXPECT_TRUE(tree->Feiten().Links().Find(5, ObjectSoort::Feit, 1, ObjectSoort::Persoon, found));
  FEIT fact;
  EXPECT_EQ(tree->Feiten().FactRecords().Read(fact, 0), 1);
  EXPECT_EQ(fact.Number, 5u);
  EXPECT_FALSE(tree->IsModified());
}

TEST(Stamboom, MemoryModeChangesReachTheContainerAtSave) {
  const std::string path = NewTree();
  {
    auto tree = OpenTree(path, false);
    PERSOON person(7);
    ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(person, true));
    ASSERT_TRUE(TestRepairFiles(*tree).fileGeboorte.Append(GEBOORTE(7), true));
    // The index entry pairs person 7 with slot 0, where the line above put the birth record. The
    // two files are written apart, so the test has to keep them in step.
    ASSERT_GE(TestRepairFiles(*tree).fileGeboorteIdx.Add(GEBOORTE_IDX{7, 0}), 0);
    ASSERT_NE(tree->GetTextPool(orvfPlaats)->WriteString(u"Utrecht", true), 0u);
    ASSERT_TRUE(tree->Save());
  }
  auto tree = OpenTree(path);
  EXPECT_EQ(tree->Personen().PersonRecords().Count(), 1u);
  EXPECT_EQ(tree->Personen().BirthIndex().Count(), 1u);
  EXPECT_NE(tree->GetTextPool(orvfPlaats)->FindTextId(u"Utrecht"), 0u);
}

TEST(Stamboom, ModifiedStateAndItsSources) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  // The annotation texts alone never make the tree modified.
  ASSERT_NE(tree->GetTextPool(orvfAantekening)->WriteString(u"nota", true), 0u);
  EXPECT_FALSE(tree->IsAnyFileModified());
  EXPECT_FALSE(tree->IsModified());
  EXPECT_TRUE(tree->GetDirtyFiles().IsEmpty());

  // Each source is set alone and cleared before the next one, so the label shows which source made
  // the tree modified.
  tree->GetStamboomRecord().Modified = 1;
  EXPECT_TRUE(tree->IsModified());
  EXPECT_EQ(tree->GetDirtyFiles(), u"Stamboom ");
  tree->SetModified(false);
  BookmarksModified = true;
  EXPECT_TRUE(tree->IsModified());
  EXPECT_EQ(tree->GetDirtyFiles(), u"Bladwijzer ");
  tree->SetModified(false);
  // The bookmark mark is a global and not a member of the tree, yet SetModified(false) has to
  // clear it too.
  EXPECT_FALSE(BookmarksModified);
  // The notes are a source of their own; the mark goes with the rest.
  tree->SetNotesModified(true);
  EXPECT_TRUE(tree->IsModified());
  EXPECT_EQ(tree->GetDirtyFiles(), u"FrmAantekening ");
  tree->SetModified(false);
  EXPECT_FALSE(tree->IsModified());

  tree->SetModified(true);
  EXPECT_TRUE(tree->IsAnyFileModified());
  EXPECT_EQ(tree->GetStamboomRecord().Modified, 1u);
  tree->SetModified(false);
  EXPECT_FALSE(tree->IsModified());

  // An object with no tree open takes neither mark: there is nothing that a save could write.
  Stamboom closed(nullptr, true);
  closed.SetModified(true);
  closed.SetNotesModified(true);
  EXPECT_FALSE(closed.IsModified());
}

TEST(Stamboom, DirtyLabelsFollowTheirFixedOrder) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  // The files are changed in another order than the one expected below: the match comes first here
  // and fourth in the labels. Labels in order of change would fail the test.
  ASSERT_TRUE(TestRepairFiles(*tree).fileMatch.Append(MyHeritageMatch(), true));
  ASSERT_NE(tree->GetTextPool(orvfMatchUrlPrefix)->WriteString(u"https://x", true), 0u);
  ASSERT_TRUE(TestRepairFiles(*tree).fileGroepKoppeling.Add(GROEP_KOPPELING{3, 1, 9, 6}));
  ASSERT_TRUE(TestRepairFiles(*tree).fileBron.Append(BRON(1), true));
  ASSERT_GE(TestRepairFiles(*tree).fileOverlijdenIdx.Add(OVERLIJDEN_IDX{3, 0}), 0);
  EXPECT_EQ(tree->GetDirtyFiles(), u"Bronnen GroepkoppelingMatchUrlPrefix Match fileOverlijdenIdx ");
}

TEST(Stamboom, SwitchingModesFlushesOrAbandonsConsistently) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  // The first argument chooses direct or memory mode; the second says whether changes held in
  // memory are written (true) or dropped (false) at the switch.
  tree->SetDirecteModus(false, false);
  EXPECT_FALSE(tree->IsDirect());
  ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(PERSOON(1), true));
  ASSERT_GE(TestRepairFiles(*tree).RelatieIdx.Add(Link(1, 2, RelatieType::Kind)), 0);
  ASSERT_NE(tree->GetTextPool(orvfVoornaam)->WriteString(u"Piet", true), 0u);
  // Abandoned: the person, its link and its text are all gone, none left pointing at the others.
  tree->SetDirecteModus(true, false);
  EXPECT_EQ(tree->Personen().PersonRecords().Count(), 0u);
  EXPECT_EQ(tree->Relaties().Links().Count(), 0u);
  EXPECT_EQ(tree->GetTextPool(orvfVoornaam)->FindTextId(u"Piet"), 0u);

  tree->SetDirecteModus(false, false);
  ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(PERSOON(2), true));
  ASSERT_GE(TestRepairFiles(*tree).RelatieIdx.Add(Link(2, 2, RelatieType::Partner)), 0);  // its own mirror
  ASSERT_NE(tree->GetTextPool(orvfVoornaam)->WriteString(u"Klaas", true), 0u);
  tree->SetDirecteModus(true, true);
  EXPECT_TRUE(tree->IsDirect());
  // After the flush each file up to orvfValueAdd must have bytes on disk; the kinds after it may
  // still be empty.
  for (const auto& [kind, file] : TestRepairFiles(*tree).Registry()) EXPECT_TRUE(file->Size() > 0 || kind > orvfValueAdd) << kind;
  ASSERT_TRUE(tree->Save());
  // Needed before the next line: an assignment evaluates OpenTree first, so without the reset the
  // old object would still have the tree open while the new one opens it.
  tree.reset();
  tree = OpenTree(path);
  // Only the second round counts: person 2 was flushed and saved, while person 1 was dropped at
  // the first switch.
  EXPECT_EQ(tree->Personen().PersonRecords().Count(), 1u);
  EXPECT_EQ(tree->Relaties().Links().Count(), 1u);
  EXPECT_NE(tree->GetTextPool(orvfVoornaam)->FindTextId(u"Klaas"), 0u);
}

TEST(Stamboom, SaveAsPacksIntoAnotherContainerAndStaysBoundToItsOwn) {
  const std::string path = NewTree();
  const std::string own = ReadBytes(path);
  auto tree = OpenTree(path, false);
  ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(PERSOON(3), true));
  const std::string copy = std::filesystem::path(path).parent_path() / "Kopie.orvf";
  ASSERT_TRUE(tree->SaveAs(U(copy)));
  // The person went into the copy only. The tree's own container still lacks it, so the tree must
  // stay modified and a later Save still has work to do.
  EXPECT_TRUE(tree->IsModified());
  EXPECT_FALSE(tree->IsSaved());
  EXPECT_EQ(tree->GetContainerPath(), U(path));
  EXPECT_EQ(ReadBytes(path), own);
  const testcontainer::Decoded decoded = testcontainer::Decode(ReadBytes(copy));
  ASSERT_TRUE(decoded.Ok);
  EXPECT_EQ(decoded.Find(u"file_sp.qvf")->Bytes.size(), 20u + 148);
  EXPECT_EQ(decoded.Word(1180), 1u);
}

TEST(Stamboom, SaveWithoutItsWorkingFolderFailsAndSaysSo) {
  Stamboom tree(nullptr, true);
  // Gives the object its paths without opening anything, so there is no working folder to pack.
  tree.SetPaden(U(testsupport::ScratchFolder("nofolder") + "/Gone.orvf"));
  treetest::ExpectBoxes(1);
  EXPECT_FALSE(tree.Save());
  EXPECT_EQ(treetest::ShownTexts(), std::vector<std::string>{"Er is een fout opgetreden tijdens het bewaren."});
  EXPECT_TRUE(tree.IsSaved());
}

// Wherever a full disk or a folder that takes no new file stops a save, the message gives that
// cause in Dutch: the settings of a direct-mode tree, the copy of the container, any member of it.
TEST(Stamboom, AFailedSaveSaysInDutchThatTheDiskIsFullOrTheFolderUnwritable) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  // A first save without faults counts the file changes it makes. The loop below then lets the
  // fault strike at each of them in turn, from 1 up to that number.
  const uint64_t before = FileChanges::Count();
  treetest::ExpectBoxes(0);
  ASSERT_TRUE(tree->Save());
  const uint64_t changes = FileChanges::Count() - before;
  struct Fault {
    const char* Name;
    int Error;
    std::string Cause;
  };
  for (const Fault& f : {Fault{"full disk", ENOSPC, "De schijf is vol"},
                         Fault{"unwritable folder", EACCES, "Geen schrijfrechten in de map "}}) {
    SCOPED_TRACE(f.Name);
    int failed = 0;
    for (uint64_t n = 1; n <= changes; ++n) {
      SCOPED_TRACE(n);
      // A failed save shows two messages, first the cause and then the general one. The
      // expectation is set afresh in each round.
      treetest::ExpectBoxes(2);
      if (f.Error == ENOSPC) {
        FileChanges::FailWritesFrom(n, ENOSPC);
      } else {
        FileChanges::FailBefore(n, EACCES, true);
      }
      const bool saved = tree->Save();
      // Switches the fault off before anything is checked, so that it can't strike outside the
      // save or carry over into the next round.
      FileChanges::FailBefore(0, 0);
      // Not every change is vital: a save may succeed although one of them failed. Such a round
      // says nothing about messages and is passed over.
      if (saved) continue;
      ++failed;
      const std::vector<std::string> texts = treetest::ShownTexts();
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_NE(texts[0].find(f.Cause), std::string::npos) << texts[0];
      // Fragments of lower-level error texts that must not reach the user in the message that
      // names the cause.
      for (const char* english : {"Unable", "Stream", "Cannot", "attribuut"}) {
        EXPECT_EQ(texts[0].find(english), std::string::npos) << texts[0];
      }
      EXPECT_EQ(texts[1], "Er is een fout opgetreden tijdens het bewaren.");
    }
    // Guards the loop itself: if the fault never struck, every round would be passed over and the
    // test would prove nothing.
    EXPECT_GT(failed, 50);
  }
  treetest::ExpectBoxes(0);
  // After all those failures the same tree must still save without a message.
  EXPECT_TRUE(tree->Save());
}

// A tree that is read-only (opened so, or the program's read-only mode) refuses a save and says
// so: its files take no change, and a packing of the folder would report as saved what it lacks.
TEST(Stamboom, ASaveOfAReadOnlyTreeSaysItCannotWrite) {
  const std::string path = NewTree();
  auto tree = OpenTree(path, false);
  ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(PERSOON(7), true));
  // ExclusiveAccess with owner 0, an id that is not this thread's, puts the program in read-only
  // mode for the test. The destructor ends the mode however the block is left, including by a
  // failed ASSERT, which returns from the test.
  struct ReadOnlyMode {
    ReadOnlyMode() {
      ExclusiveOwnerThread = 0;
      ExclusiveAccess = true;
    }
    ~ReadOnlyMode() { ExclusiveAccess = false; }
  };
  {
    const ReadOnlyMode readOnly;
    const std::string container = ReadBytes(path);
    // Twice, because a refusal must change nothing: the second attempt gets the same message and
    // leaves the container's bytes as they were.
    for (int attempt = 0; attempt < 2; ++attempt) {
      treetest::ExpectBoxes(1);
      EXPECT_FALSE(tree->Save());
      EXPECT_EQ(treetest::ShownTexts(),
                std::vector<std::string>{"Orvelin staat in de modus alleen-lezen; zet die eerst uit."});
      EXPECT_EQ(ReadBytes(path), container);
    }
  }
  treetest::ExpectBoxes(0);
  // The person appended before the refusals is still held in memory, so this save writes it and
  // the reopened tree counts 1.
  EXPECT_TRUE(tree->Save());
  tree.reset();
  EXPECT_EQ(OpenTree(path)->Personen().PersonRecords().Count(), 1u);

  // Opened read-only for its damage: never written back as it is.
  const std::string damaged = testsupport::ScratchFolder("beschadigd") + "/Kapot.orvf";
  ASSERT_TRUE(damagedtree::WriteDamaged(damaged, damagedtree::SavedTree(damaged), damagedtree::kDamages[0]));
  // Opening a damaged tree shows one message and still succeeds, as OpenTree expects Open to
  // return true.
  treetest::ExpectBoxes(1);
  auto broken = OpenTree(damaged);
  ASSERT_TRUE(broken->IsOpenedDamaged());
  const std::string bytes = ReadBytes(damaged);
  treetest::ExpectBoxes(1);
  EXPECT_FALSE(broken->Save());
  EXPECT_EQ(treetest::ShownTexts(),
            std::vector<std::string>{"Deze stamboom is alleen-lezen geopend: er kan niets in worden opgeslagen."});
  EXPECT_EQ(ReadBytes(damaged), bytes);
}

// A progress window as the window layer would make it, recording what the work shows in it.
struct WindowLog {
  std::vector<std::string> Captions;
  std::vector<int> Ranges;
  int Steps = 0;
  int Open = 0;  // windows made and not yet destroyed
};

// The constructor and destructor keep the log's count of open windows, so a window that is never
// destroyed leaves Open above 0.
class RecordingWindow final : public IProgress {
 public:
  explicit RecordingWindow(WindowLog& log) : log_(log) { ++log_.Open; }
  ~RecordingWindow() override { --log_.Open; }
  void Show() override {}
  void Hide() override {}
  void SetCaption(const UnicodeString& caption) override { log_.Captions.push_back(caption.ToUtf8()); }
  void SetText(const UnicodeString&) override {}
  void SetRange(int maximum, int) override { log_.Ranges.push_back(maximum); }
  void StepIt() override { ++log_.Steps; }

 private:
  // Not owned: the log must outlive every window made with it.
  WindowLog& log_;
};

TEST(Stamboom, SavingAndClosingShowTheirProgressWindows) {
  const std::string path = NewTree("Venster");
  auto tree = OpenTree(path);
  WindowLog log;
  // The maker holds a reference to the local `log`, so it has to be removed before the test ends.
  // As `log` is declared after `tree` it is destroyed first, and a close by the tree's destructor
  // could otherwise record into a log that is gone.
  InstallProgressWindowMaker([&log] { return std::make_unique<RecordingWindow>(log); });
  ASSERT_TRUE(tree->Save());
  EXPECT_EQ(log.Captions, (std::vector<std::string>{"Venster.orvf inpakken"}));
  EXPECT_EQ(log.Ranges, (std::vector<int>{52}));
  // The steps must fill the range exactly: 52 for the save, then 7 more for the close, 59 in all.
  EXPECT_EQ(log.Steps, 52);
  tree->Close();
  EXPECT_EQ(log.Captions.back(), "Sluit Venster");
  EXPECT_EQ(log.Ranges.back(), 7);
  EXPECT_EQ(log.Steps, 52 + 7);
  // Nothing left to close: no window.
  tree->Close();
  // Still the two captions of the save and the first close, so the second close made no window.
  EXPECT_EQ(log.Captions.size(), 2u);
  EXPECT_EQ(log.Open, 0);
  InstallProgressWindowMaker(nullptr);
}

TEST(Stamboom, WriteStamboomRecordRewritesOnlyTheRecordWithTheBuildKind) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  const std::string before = ReadBytes(path);
  struct Case {
    bool test;
    bool candidate;
    uint32_t start;
    uint32_t flags;
  };
  const Case cases[] = {
      {false, false, 3, 0}, {true, false, 2, 3}, {true, false, 0, 1}, {false, true, 1, 3}, {false, true, 0, 2}};
  for (const Case& c : cases) {
    SetBuildKind(c.test, c.candidate);
    // The build kind rules the two low bits. A test build sets bit 0 and keeps the rest (2 becomes
    // 3, 0 becomes 1); a release candidate sets bit 1 (1 becomes 3, 0 becomes 2); with neither, 3
    // becomes 0.
    tree->GetStamboomRecord().BuildFlags = c.start;
    EXPECT_TRUE(tree->WriteStamboomRecord());
    const std::string after = ReadBytes(path);
    EXPECT_EQ(testcontainer::Decode(after).Word(908), c.flags);
    // All bytes from 1956 on must be the same as before, so the record is rewritten in place and
    // the packed files behind it are left alone.
    EXPECT_EQ(after.substr(1956), before.substr(1956));
    // The container must be read-only again after each rewrite, and the next round has to be able
    // to write it all the same.
    EXPECT_TRUE(treetest::IsReadOnly(path));
  }
  SetBuildKind(false, false);

  Stamboom never(nullptr, true);
  never.SetPaden(U(testsupport::ScratchFolder("none") + "/Missing.orvf"));
  EXPECT_FALSE(never.WriteStamboomRecord());
}

TEST(Stamboom, CloseIsSafeTwiceAndOnAnObjectThatNeverOpened) {
  const std::string path = NewTree();
  const std::string folder = std::filesystem::path(path).parent_path();
  auto tree = OpenTree(path);
  tree->Close();
  EXPECT_FALSE(tree->IsOpen());
  // Back from 49 files to the 23 fixed ones: the text pools exist only while a tree is open.
  EXPECT_EQ(TestRepairFiles(*tree).Registry().size(), 23u);
  EXPECT_FALSE(tree->GetLockHandle().IsHeld());
  EXPECT_EQ(treetest::Entries(folder), (std::vector<std::string>{"Jansen.log", "Jansen.orvf"}));
  tree->Close();
  tree.reset();

  // An object that opened nothing removes nothing, not even a working folder it did not make.
  std::filesystem::create_directory(folder + "/_0x7E3C1350_Jansen");
  {
    Stamboom idle(nullptr, true);
    // The paths now point at a folder that does exist. The destructor runs at the end of this
    // block and must leave it, because this object never opened the tree.
    idle.SetPaden(U(path));
  }
  EXPECT_TRUE(std::filesystem::exists(folder + "/_0x7E3C1350_Jansen"));
}

TEST(Stamboom, CloseAfterKeepWorkFolderLeavesTheWorkForTheNextOpening) {
  const std::string path = NewTree();
  const std::string container = ReadBytes(path);
  {
    auto tree = OpenTree(path);
    ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(PERSOON(4), true));
    // A queued request must not survive StopOnlineMatching, which empties the queue as well as
    // ending the matching.
    tree->Matches().GetMatchWachtrij().push_back(MatchVerzoek());
    tree->Matches().StopOnlineMatching();
    EXPECT_TRUE(tree->Matches().GetMatchWachtrij().empty());
    EXPECT_FALSE(tree->Matches().IsOnlineMatchingActive());
    // Has to come before the close, which the destructor does at the end of this block.
    tree->KeepWorkFolder();
  }
  const std::string folder = (std::filesystem::path(path).parent_path() / "_0x7E3C1350_Jansen").string();
  EXPECT_TRUE(std::filesystem::exists(folder + "/Jansen_sp.qvf"));
  // Nothing was saved, so person 4 exists only in the working folder. The next opening has to take
  // it from there and report the tree as modified.
  EXPECT_EQ(ReadBytes(path), container);
  {
    auto tree = OpenTree(path);
    EXPECT_EQ(tree->Personen().PersonRecords().Count(), 1u);
    EXPECT_TRUE(tree->IsModified());
  }
  // Without the request the close removes the folder again.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(Stamboom, GenerationsCountTheLongestChainWithinTheLimit) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  // 1 has parents 2 and 3; 2 has parent 4; 3 has parent 5, 5 has parent 6: chains of 2 and 3.
  for (auto [child, parent] : std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {1, 3}, {2, 4}, {3, 5}, {5, 6}}) {
    // Both directions are stored, as the cases below walk up to the ancestors and down to the
    // descendants.
    ASSERT_GE(TestRepairFiles(*tree).RelatieIdx.Add(Link(child, parent, RelatieType::Ouder)), 0);
    ASSERT_GE(TestRepairFiles(*tree).RelatieIdx.Add(Link(parent, child, RelatieType::Kind)), 0);
  }
  struct Case {
    uint32_t person;
    uint32_t limit;
    bool ancestors;
    uint32_t generations;
  };
  // The longest chain up from 1 is 1, 3, 5, 6, so 3 generations; a limit of 2 cuts it to 2. Down
  // from 6 the same chain counts 3. Person 7 has no links and 1 has no children, so both give 0.
  const Case cases[] = {
      {1, 0, true, 0}, {1, 1, true, 1},     {1, 2, true, 2},  {1, 3, true, 3},  {1, 9999, true, 3},
      {7, 5, true, 0}, {6, 9999, false, 3}, {6, 2, false, 2}, {1, 5, false, 0},
  };
  for (const Case& c : cases) {
    // Starts at 10 to show that the result is added to the counter and does not replace it.
    uint32_t counter = 10;
    if (c.ancestors) {
      tree->Relaties().GetVoorgeslachtDiepte(c.person, c.limit, counter);
    } else {
      tree->Relaties().GetNageslachtDiepte(c.person, c.limit, counter);
    }
    EXPECT_EQ(counter, 10 + c.generations) << c.person << " " << c.limit;
  }
}

TEST(Stamboom, GenerationsStayFastAndFiniteOnLoopsAndCollapse) {
  const std::string path = NewTree();
  auto tree = OpenTree(path, false);
  // A loop 1 -> 2 -> 3 -> 1, and a 20-layer ladder in which every person has both persons of the
  // layer above as parents (a walk over every path would take 2^20 steps).
  std::vector<RELATIE_IDX> links = {Link(1, 2, RelatieType::Ouder), Link(2, 3, RelatieType::Ouder),
                                    Link(3, 1, RelatieType::Ouder)};
  for (uint32_t layer = 0; layer < 20; ++layer) {
    for (uint32_t a = 0; a < 2; ++a) {
      for (uint32_t b = 0; b < 2; ++b)
        links.push_back(Link(100 + 2 * layer + a, 102 + 2 * layer + b, RelatieType::Ouder));
    }
  }
  // And a chain of 200,000 generations.
  for (uint32_t n = 0; n < 200000; ++n) links.push_back(Link(1000 + n, 1001 + n, RelatieType::Ouder));
  // Added in one call, as there are more than 200,000 links.
  ASSERT_TRUE(TestRepairFiles(*tree).RelatieIdx.AddRange(links));
  uint32_t counter = 0;
  tree->Relaties().GetVoorgeslachtDiepte(1, 9999, counter);
  // From 1 the walk reaches 2 and 3, then comes back to 1, which is already counted: 2
  // generations, although the limit is 9999.
  EXPECT_EQ(counter, 2u);
  counter = 0;
  tree->Relaties().GetVoorgeslachtDiepte(100, 9999, counter);
  // Layer 0 holds 100 and 101, whose parents are 102 and 103. The last links lead from layer 19
  // (138 and 139) to 140 and 141, so 20 generations lie above 100.
  EXPECT_EQ(counter, 20u);
  counter = 0;
  tree->Relaties().GetVoorgeslachtDiepte(1000, 1000000, counter);
  // The limit lies above the chain's length, so the chain itself ends the count. A walk that
  // called itself for each generation would need 200,000 nested calls here.
  EXPECT_EQ(counter, 200000u);
}

TEST(Stamboom, DeleteConditieRemovesOnlyThatConditionOfTheGroup) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  for (uint32_t slot = 0; slot < 3; ++slot) {
    // Slots 0 and 1 go to group 4 and slot 2 to group 5, each with an index entry that pairs the
    // group with the slot.
    Conditie<char16_t> condition(slot < 2 ? 4 : 5, 0);
    condition.SetRecordNr(slot);
    ASSERT_TRUE(TestRepairFiles(*tree).fileConditie.Append(condition, true));
    ASSERT_GE(TestRepairFiles(*tree).fileConditieIdx.Add(CONDITIE_IDX{condition.GetNummer(), slot}), 0);
  }
  EXPECT_FALSE(tree->Groepen().DeleteConditie(4, 2));  // a record of another group
  EXPECT_FALSE(tree->Groepen().DeleteConditie(9, 0));  // a group without conditions
  EXPECT_EQ(tree->Groepen().ConditionIndex().Count(), 3u);
  EXPECT_TRUE(tree->Groepen().DeleteConditie(4, 1));
  EXPECT_EQ(tree->Groepen().ConditionIndex().Count(), 2u);
  Conditie<char16_t> read;
  // Read gives 0 for a deleted slot and 1 for a live one. The slot stays in the file, so the other
  // records keep their slot numbers and their index entries stay right.
  EXPECT_EQ(tree->Groepen().ConditionRecords().Read(read, 1), 0);
  EXPECT_EQ(tree->Groepen().ConditionRecords().Read(read, 0), 1);
}

TEST(Stamboom, DeleteGroepKoppelingenWritesTheLinkFileOnceAndKeepsTheMode) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  for (uint32_t member = 1; member <= 50; ++member) {
    ASSERT_TRUE(TestRepairFiles(*tree).fileGroepKoppeling.Add(GROEP_KOPPELING{member, 1, 8, 6}));
  }
  ASSERT_TRUE(TestRepairFiles(*tree).fileGroepKoppeling.Add(GROEP_KOPPELING{1, 1, 9, 6}));
  tree->Groepen().DeleteGroepKoppelingen(8);
  EXPECT_TRUE(tree->Groepen().Links().IsDirect());
  // Each link is stored with its mirror, so the 50 links of group 8 account for 100 entries, and
  // the one link of group 9 leaves 2.
  EXPECT_EQ(tree->Groepen().Links().Count(), 2u);
  // Written through: the file holds the header and the remaining link and its mirror.
  EXPECT_EQ(std::filesystem::file_size(tree->Groepen().Links().FileName().ToUtf8()), 20u + 2 * 16);

  // Switches to memory mode with a flush, so the file on disk is complete before its size is
  // taken.
  tree->SetDirecteModus(false, true);
  const auto sizeBefore = std::filesystem::file_size(tree->Groepen().Links().FileName().ToUtf8());
  tree->Groepen().DeleteGroepKoppelingen(9);
  EXPECT_FALSE(tree->Groepen().Links().IsDirect());
  EXPECT_EQ(tree->Groepen().Links().Count(), 0u);
  // In memory mode the deletion empties the list but leaves the file at its old size until the
  // changes are written.
  EXPECT_EQ(std::filesystem::file_size(tree->Groepen().Links().FileName().ToUtf8()), sizeBefore);
}

TEST(Stamboom, GetMatchReadsTheLiveRecordOfThePersonAndKind) {
  const std::string path = NewTree();
  auto tree = OpenTree(path);
  // Slot 0 holds kind 1 with count 40 and slot 1 holds kind 2 with count 41, each with its own
  // index entry.
  for (uint32_t slot = 0; slot < 2; ++slot) {
    MyHeritageMatch match;
    match.Persoon = 5;
    match.Soort = slot + 1;
    match.Count = 40 + static_cast<int32_t>(slot);
    ASSERT_TRUE(TestRepairFiles(*tree).fileMatch.Append(match, true));
    ASSERT_GE(TestRepairFiles(*tree).fileMatchIdx.Add(MyHeritageMatchIndex{5, static_cast<int32_t>(slot + 1), slot}),
              0);
  }
  // Deletes only the record in slot 1; its index entry stays. The lookup of kind 2 therefore finds
  // an entry whose record is no longer live and must return an empty match, with Persoon 0.
  ASSERT_TRUE(TestRepairFiles(*tree).fileMatch.Delete(1, true));
  MyHeritageMatch key;
  key.Persoon = 5;
  key.Soort = 1;
  EXPECT_EQ(tree->Matches().GetMatches(key.Persoon, key.Soort).Count, 40);
  EXPECT_EQ(tree->Matches().GetMatches(5, 2).Persoon, 0u);  // its slot is deleted
  EXPECT_EQ(tree->Matches().GetMatches(6, 1).Persoon, 0u);
}

}  // namespace
