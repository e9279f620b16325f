// A child process is killed just before each file change of a save in memory mode, of a close
// after a save, of a change in direct mode and of the settings write, one kill per run; after every
// kill the tree is opened and compared with dumps of the states before and after. The save of a
// large tree, whose files are written on several threads, is swept too, and compared with the save
// on one thread when it ends, when a file cannot be written and under exclusive access.
//
// The sweeps are complete in the normal build. Under the sanitizers, where every run costs several
// times as much, every seventh change is killed (and the first and the last): a sample, so that
// the suite stays well within its time.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileChanges.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "platform/runtime/ThreadId.h"
#include "tests/recordfiles/IndexFileTesting.h"
#include "tests/recordfiles/SideBySideFlushes.h"
#include "tests/tree/FamilyEdits.h"
#include "tests/tree/TreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using treetest::AddFamilyMember;
using treetest::ChangeFamily;
using treetest::U;

#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kStride = 7;
#else
constexpr uint64_t kStride = 1;
#endif

template <class T>
std::string BytesOf(const T& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

template <class T>
void DumpDataFile(DataFile<T>& file, const char* label, std::string& out) {
  out += std::string(label) + ":";
  T record;
  for (uint32_t slot = 0; slot < file.Count(); ++slot) {
    out += std::to_string(file.LeesRecordUitDataBestand(record, slot)) + BytesOf(record);
  }
  out += "\n";
}

template <class T>
void DumpIndex(const IndexFile<T>& index, const char* label, std::string& out) {
  out += std::string(label) + ":";
  for (uint32_t i = 0; i < index.Count(); ++i) out += BytesOf(*index[i]);
  out += "\n";
}

// What the test compares: the person, birth and fact records, the relation and birth indexes,
// the facts as each person's links find them, and every text of every pool by its id.
std::string Dump(Stamboom& tree) {
  std::string out;
  DumpDataFile(TestRepairFiles(tree).filePersoon, "persons", out);
  DumpDataFile(TestRepairFiles(tree).fileGeboorte, "births", out);
  DumpDataFile(TestRepairFiles(tree).fileFeit, "facts", out);
  DumpIndex(tree.Relaties().Links(), "relations", out);
  DumpIndex(tree.Personen().BirthIndex(), "birth index", out);
  for (uint32_t person = 1; person <= 20; ++person) {
    std::vector<FEIT> facts;
    tree.Feiten().GetFactsUnfiltered(person, ObjectSoort::Persoon, facts, -1, false);
    for (const FEIT& fact : facts) out += "fact of " + std::to_string(person) + ":" + BytesOf(fact);
  }
  for (int kind = kFirstTextPool; kind < kFirstTextPool + kTextPoolCount; ++kind) {
    const TxtFile<char16_t>* pool = tree.GetTextPool(static_cast<orvf>(kind));
    out += "pool " + std::to_string(kind) + ":";
    for (uint32_t position = 0; pool && position < pool->getCount(); ++position) {
      uint32_t id = 0, link = 0;
      const UnicodeString text = pool->getTextByIdPos(static_cast<int>(position), id, link);
      out += std::to_string(id) + "/" + std::to_string(link) + "=" + text.ToUtf8() + ";";
    }
    out += "\n";
  }
  return out;
}

// The text ids of live persons and facts that name no text.
std::vector<std::string> LostTexts(Stamboom& tree) {
  std::vector<std::string> lost;
  auto check = [&](orvf kind, uint32_t id, const std::string& what) {
    if (id != 0 && tree.GetTextPool(kind)->getText(id).IsEmpty()) lost.push_back(what + " " + std::to_string(id));
  };
  PERSOON person;
  for (uint32_t slot = 0; slot < tree.Personen().PersonRecords().Count(); ++slot) {
    if (tree.Personen().PersonRecords().Read(person, slot) != 1) continue;
    check(orvfAchternaam, person.Surname, "surname");
    check(orvfVoornaam, person.FirstNames, "first names");
    check(orvfPlaats, person.BirthPlace, "birth place");
  }
  FEIT fact;
  for (uint32_t slot = 0; slot < tree.Feiten().FactRecords().Count(); ++slot) {
    if (tree.Feiten().FactRecords().Read(fact, slot) == 1) check(orvfPlaats, fact.Place, "fact place");
  }
  return lost;
}

// A saved tree of four persons, restored before every run of a sweep.
class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::SetFixedNow({2024, 6, 15, 12, 30, 0, 0});
    // A killed process loses nothing that it wrote: the syncs would only make the runs slow.
    FileChanges::SetSyncsToDisk(false);
    folder_ = testsupport::ScratchFolder("kill");
    path_ = folder_ + "/Proef.orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(U(path_), UnicodeString()));
    }
    {
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path_), false));
      const uint32_t first = AddFamilyMember(tree, u"Jansen", u"Deventer", 0);
      AddFamilyMember(tree, u"Pietersen", u"Deventer", 0);
      AddFamilyMember(tree, u"Jansen", u"Hattem", first);
      AddFamilyMember(tree, u"Smit", u"Olst", first);
      ASSERT_TRUE(tree.Save());
    }
    container_ = ReadBytes(path_);
    old_ = DumpOfContainer();
  }
  void TearDown() override {
    FileChanges::SetSyncsToDisk(true);
    Clock::ClearFixedNow();
  }

  std::string WorkFolder() const { return folder_ + "/_0x7E3C1350_Proef"; }

  // The container as saved by SetUp, and nothing beside it.
  void Restore() {
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename() != "Proef.log") fs::remove_all(entry.path());
    }
    WriteBytes(path_, container_);
  }

  std::string DumpOfContainer() {
    Stamboom tree(nullptr, true);
    EXPECT_TRUE(tree.Open(U(path_), false));
    return Dump(tree);
  }

  // The tree as the next opening finds it; `boxes` receives the texts it showed.
  std::string DumpOfNextOpening(std::vector<std::string>& boxes, bool* modified = nullptr) {
    HeadlessDialogs::Reset();
    HeadlessDialogs::PushAnswer(mrOk);
    Stamboom tree(nullptr, true);
    EXPECT_TRUE(tree.Open(U(path_), false));
    boxes = treetest::ShownTexts();
    EXPECT_TRUE(LostTexts(tree).empty()) << LostTexts(tree).front();
    EXPECT_TRUE(LeftoversIn(WorkFolder()).empty()) << LeftoversIn(WorkFolder()).front();
    if (modified) *modified = tree.IsModified();
    return Dump(tree);
  }

  // Entries of the working folder that are neither a file of the tree nor one of its marks.
  static std::vector<std::string> LeftoversIn(const std::string& folder) {
    std::vector<std::string> left;
    if (!fs::exists(folder)) return left;
    for (const std::string& name : treetest::Entries(folder)) {
      const bool member = std::any_of(treetest::kMemberSuffixes.begin(), treetest::kMemberSuffixes.end(),
                                      [&](const char* suffix) { return name == std::string("Proef") + suffix; });
      if (!member && name != "HK" && name != "edit-mark") left.push_back(name);
    }
    return left;
  }

  // Runs `prepare` and then `change` in a child process, killed just before the n-th file change of
  // `change`, for n = 1, 1 + stride, ... until a run in which `change` ends by itself; after every
  // kill `check` judges what was left. Answers the number of kills.
  uint64_t Sweep(const std::function<Stamboom*()>& prepare, const std::function<void(Stamboom&)>& change,
                 const std::function<void(uint64_t)>& check) {
    uint64_t kills = 0;
    for (uint64_t n = 1;; n += (n == 1 ? 1 : kStride)) {
      Restore();
      const int code = testsupport::RunInChildProcess([&] {
        Stamboom* tree = prepare();  // left open, as a crash leaves it
        if (!tree) return 1;
        FileChanges::KillBefore(n);
        change(*tree);
        return 0;
      });
      if (code == 0) {
        RecordProperty("kills", std::to_string(kills));
        return kills;
      }
      if (code != 128 + SIGKILL) {
        ADD_FAILURE() << "run " << n << " ended with " << code;
        return kills;
      }
      ++kills;
      check(n);
      if (HasFailure()) return kills;
    }
  }

  // What a run without a kill leaves.
  std::string DumpAfter(const std::function<Stamboom*()>& prepare, const std::function<void(Stamboom&)>& change) {
    Restore();
    EXPECT_EQ(testsupport::RunInChildProcess([&] {
                Stamboom* tree = prepare();
                if (!tree) return 1;
                change(*tree);
                return 0;
              }),
              0);
    std::vector<std::string> boxes;
    return DumpOfNextOpening(boxes);
  }

  Stamboom* OpenTree(bool direct) {
    auto* tree = new Stamboom(nullptr, direct);
    return tree->Open(U(path_), false) ? tree : nullptr;
  }

  // The tree opened in memory mode with the change of ChangeFamily.
  Stamboom* OpenChanged() {
    Stamboom* tree = OpenTree(false);
    if (tree) ChangeFamily(*tree);
    return tree;
  }

  // Kills `save` of the change of ChangeFamily in memory mode at every file change: the next opening
  // finds the old tree or the new one, and says nothing.
  void SweepSaveOfChange(const std::function<void(Stamboom&)>& save) {
    const auto prepare = [&] { return OpenChanged(); };
    const std::string fresh = DumpAfter(prepare, save);
    ASSERT_NE(fresh, old_);
    int olds = 0, news = 0;
    const uint64_t kills = Sweep(prepare, save, [&](uint64_t n) {
      std::vector<std::string> boxes;
      const std::string found = DumpOfNextOpening(boxes);
      EXPECT_TRUE(found == old_ || found == fresh) << "killed before change " << n;
      EXPECT_TRUE(boxes.empty()) << "killed before change " << n << ": " << boxes.front();
      olds += found == old_;
      news += found == fresh;
    });
    EXPECT_GT(kills, 100u / kStride);
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
  }

  std::string folder_;
  std::string path_;
  std::string container_;
  std::string old_;
};

TEST_F(KillTest, ASaveInMemoryModeLeavesTheOldTreeOrTheNewOne) {
  SweepSaveOfChange([](Stamboom& tree) { tree.Save(); });
}

// The same sweep with the files written on several threads: whatever moment the kill strikes, and
// whichever files are written by then, the next opening finds the old tree or the new one.
TEST_F(KillTest, ASaveOnSeveralThreadsLeavesTheOldTreeOrTheNewOne) {
  SweepSaveOfChange([](Stamboom& tree) {
    const testsupport::SideBySideFlushes sideBySide;
    tree.Save();
  });
}

// Written on several threads, the working folder and the container hold the bytes that one thread
// writes; under exclusive access too (the check's own save), where a worker acts for its owner.
TEST_F(KillTest, ASaveOnSeveralThreadsWritesTheBytesOfASaveOnOne) {
  const auto saved = [&](bool sideBySide, bool exclusive) {
    Restore();
    std::map<std::string, std::string> files;
    {
      const std::unique_ptr<Stamboom> tree(OpenChanged());
      std::optional<testsupport::SideBySideFlushes> parallel;
      if (sideBySide) parallel.emplace();
      std::optional<indextest::ExclusiveScope> scope;
      if (exclusive) scope.emplace(CurrentThreadId());
      EXPECT_TRUE(tree->Save());
      scope.reset();
      files = testsupport::FolderBytes(WorkFolder());
    }
    files["container"] = ReadBytes(path_);
    return files;
  };
  const std::map<std::string, std::string> oneThread = saved(false, false);
  EXPECT_NE(oneThread.at("container"), container_);
  EXPECT_TRUE(saved(true, false) == oneThread);
  EXPECT_TRUE(saved(true, true) == oneThread);
}

// Files that cannot be written fail the save as on one thread, with the same words (the first
// failure in the order of the files), and leave every file as it was; the changes stay for the
// next save.
TEST_F(KillTest, AFailedSaveOnSeveralThreadsLeavesEveryFileAndSaysWhatOneThreadSays) {
  const auto failedSave = [&](bool sideBySide, std::vector<std::string>& boxes) {
    Restore();
    const std::unique_ptr<Stamboom> tree(OpenChanged());
    ASSERT_TRUE(tree);
    const std::map<std::string, std::string> before = testsupport::FolderBytes(WorkFolder());
    // The persons' copy and the relation index's cannot be made.
    for (const char* suffix : {"_sp.qvf~~~", "_kp.qvf~~~"}) fs::create_directories(WorkFolder() + "/Proef" + suffix + "/in");
    {
      std::optional<testsupport::SideBySideFlushes> parallel;
      if (sideBySide) parallel.emplace();
      treetest::ExpectBoxes(2);
      EXPECT_FALSE(tree->Save());
      boxes = treetest::ShownTexts();
    }
    EXPECT_TRUE(testsupport::FolderBytes(WorkFolder()) == before);
    EXPECT_EQ(LeftoversIn(WorkFolder()), (std::vector<std::string>{"Proef_kp.qvf~~~", "Proef_sp.qvf~~~"}));
    for (const char* suffix : {"_sp.qvf~~~", "_kp.qvf~~~"}) fs::remove_all(WorkFolder() + "/Proef" + suffix);
    EXPECT_TRUE(tree->Save());
  };
  const std::string fresh = DumpAfter([&] { return OpenChanged(); }, [](Stamboom& tree) { tree.Save(); });
  std::vector<std::string> oneThread, several;
  failedSave(false, oneThread);
  ASSERT_EQ(oneThread.size(), 2u);
  EXPECT_NE(oneThread.front().find("Proef_sp.qvf~~~"), std::string::npos) << oneThread.front();
  failedSave(true, several);
  EXPECT_EQ(several, oneThread);
  std::vector<std::string> boxes;
  EXPECT_EQ(DumpOfNextOpening(boxes), fresh);
}

TEST_F(KillTest, AKillDuringTheCloseAfterASaveLosesNothingAndReportsNothing) {
  const auto prepare = [&] {
    Stamboom* tree = OpenTree(true);
    if (!tree) return tree;
    ChangeFamily(*tree);
    return tree->Save() ? tree : nullptr;
  };
  const auto close = [](Stamboom& tree) {
    tree.WriteStamboomRecord();
    tree.Close();
  };
  const std::string saved = DumpAfter(prepare, close);
  ASSERT_NE(saved, old_);
  const uint64_t kills = Sweep(prepare, close, [&](uint64_t n) {
    std::vector<std::string> boxes;
    bool modified = true;
    EXPECT_EQ(DumpOfNextOpening(boxes, &modified), saved) << "killed before change " << n;
    EXPECT_TRUE(boxes.empty()) << "killed before change " << n << ": " << boxes.front();
    EXPECT_FALSE(modified) << "killed before change " << n;
    EXPECT_EQ(treetest::Entries(folder_).size(), 2u) << "killed before change " << n;  // container and log
  });
  EXPECT_GT(kills, 20u / kStride);
}

// Direct mode writes a change file by file; the opening tells a folder left half-way through one
// from a folder left between two, and never goes on with half a change.
TEST_F(KillTest, AKillInADirectModeChangeIsReportedOrLeavesTheTreeBeforeOrAfterIt) {
  const auto prepare = [&] {
    Stamboom* tree = OpenTree(true);
    if (tree) AddFamilyMember(*tree, u"Visser", u"Wijhe", 1);  // a change made whole before
    return tree;
  };
  const auto change = [](Stamboom& tree) {
    WriteLock lock(tree.GetLock());
    ChangeFamily(tree);
  };
  const std::string before = DumpAfter(prepare, [](Stamboom&) {});
  const std::string after = DumpAfter(prepare, change);
  ASSERT_NE(before, after);
  std::map<std::string, int> outcomes;
  const uint64_t kills = Sweep(prepare, change, [&](uint64_t n) {
    std::vector<std::string> boxes;
    const std::string found = DumpOfNextOpening(boxes);
    if (!boxes.empty()) {
      EXPECT_EQ(boxes.front().rfind("Orvelin is de vorige keer niet goed afgesloten.", 0), 0u) << boxes.front();
      EXPECT_EQ(found, old_) << "killed before change " << n;
      ++outcomes["reported"];
    } else {
      EXPECT_TRUE(found == before || found == after) << "killed before change " << n;
      ++outcomes[found == before ? "before" : "after"];
    }
  });
  EXPECT_GT(kills, 20u / kStride);
  EXPECT_GT(outcomes["reported"], 0);
  EXPECT_GT(outcomes["before"], 0);
}

TEST_F(KillTest, AKillInTheSettingsWriteLeavesNoStrayCopy) {
  const auto prepare = [&] {
    Stamboom* tree = OpenTree(true);
    if (tree) AddFamilyMember(*tree, u"Visser", u"Wijhe", 1);  // work the folder must keep
    return tree;
  };
  const auto write = [&](Stamboom& tree) {
    tree.GetSettings().SetFilesPath(U(folder_));  // a folder that exists: the opening asks nothing
    tree.GetSettings().Save(tree.GetSettingsPath());
  };
  const uint64_t kills = Sweep(prepare, write, [&](uint64_t n) {
    std::vector<std::string> boxes;
    DumpOfNextOpening(boxes);  // which also finds no leftover in the folder
    EXPECT_TRUE(boxes.empty()) << "killed before change " << n;
  });
  EXPECT_GE(kills, 2u);
}

}  // namespace

namespace {

bool OwnerMayWrite(const fs::path& file) {
  return (fs::status(file).permissions() & fs::perms::owner_write) != fs::perms::none;
}

// A run that saves and then ends without its close (a crash, a kill) leaves its working folder; the
// next run must be able to take that folder's lock, also as an ordinary user, for whom a read-only
// lock file cannot be opened for writing. (Root ignores the mode, so the mode itself is checked.)
TEST_F(KillTest, ATreeLeftOpenAfterASaveOpensAgainWithItsLockFileWritable) {
  Restore();
  ASSERT_EQ(testsupport::RunInChildProcess([&] {
              Stamboom* tree = OpenChanged();  // left open, as a crash leaves it
              return tree && tree->Save() ? 0 : 1;
            }),
            0);
  const fs::path lock = fs::path(WorkFolder()) / "HK";
  ASSERT_TRUE(fs::exists(lock));
  EXPECT_TRUE(OwnerMayWrite(lock)) << "the save left the lock file read-only";
  // A folder that an earlier save left with a read-only lock file opens as well.
  fs::permissions(lock, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  HeadlessDialogs::Reset();
  HeadlessDialogs::PushAnswer(mrOk);
  Stamboom tree(nullptr, true);
  ASSERT_TRUE(tree.Open(U(path_), false));
  EXPECT_TRUE(treetest::ShownTexts().empty()) << treetest::ShownTexts().front();
  EXPECT_TRUE(OwnerMayWrite(lock));
}

}  // namespace
