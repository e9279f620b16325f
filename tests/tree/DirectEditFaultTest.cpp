// A change in direct mode whose n-th file change fails, for every n in turn: on a full disk (that
// one write fails) and in a folder that turns unwritable (every later change of the folder fails).
// After each failure the working folder holds what it held before the change, the change going on
// in memory and said once, or the change whole when the failed write was one the change does
// without; once the fault is gone the tree saves the change and opens again with it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileChanges.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "recordfiles/abcFile.h"
#include "tests/tree/FamilyEdits.h"
#include "tests/tree/TreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using treetest::U;

using Files = std::map<std::string, std::string>;

// Under the sanitizers, where every run costs several times as much, every seventh change fails.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kStride = 7;
#else
constexpr uint64_t kStride = 1;
#endif

// The edit mark and the lock say nothing of the tree's records. In a folder that cannot be
// changed, a copy made before it turned so cannot be removed either; the next opening drops it.
Files TreeFiles(const std::string& folder, bool withCopies = true) {
  return testsupport::FolderBytes(folder, [&](const std::string& name) {
    return name == "edit-mark" || name == "HK" || (!withCopies && name.ends_with("~~~"));
  });
}

// A save from memory writes an index or link file without entries as its bare header, where the
// changes in direct mode left it empty: both read as no entries.
Files WithBareHeadersEmpty(Files files) {
  for (auto& [name, bytes] : files) {
    if (bytes == std::string(20, '\0')) bytes.clear();
  }
  return files;
}

// A text pool's failed write throws out of the change, as before; the undo is done by then.
std::string DifferingFiles(const Files& left, const Files& before) {
  std::string names;
  for (const auto& [name, bytes] : left) {
    const auto found = before.find(name);
    if (found == before.end() || found->second != bytes) names += " " + name;
  }
  for (const auto& [name, bytes] : before) {
    if (!left.count(name)) names += " -" + name;
  }
  return names;
}

void Change(Stamboom& tree) {
  try {
    WriteLock lock(tree.GetLock());
    treetest::ChangeFamily(tree);
  } catch (const std::exception&) {
  }
}

struct Fault {
  const char* Name;
  int Error;
  bool Lasting;
};

class DirectEditFaultTest : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    Clock::SetFixedNow({2024, 6, 15, 12, 30, 0, 0});
    FileChanges::SetSyncsToDisk(false);
    folder_ = testsupport::ScratchFolder("editfault");
    path_ = folder_ + "/Proef.orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(U(path_), UnicodeString()));
    }
    {
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path_), false));
      const uint32_t first = treetest::AddFamilyMember(tree, u"Jansen", u"Deventer", 0);
      treetest::AddFamilyMember(tree, u"Pietersen", u"Deventer", first);
      ASSERT_TRUE(tree.Save());
      workFolder_ = tree.GetDatamap().ToUtf8();
    }
    container_ = ReadBytes(path_);
  }
  void TearDown() override {
    FileChanges::FailBefore(0, 0);
    FileChanges::SetSyncsToDisk(true);
    Clock::ClearFixedNow();
  }

  // The container as saved by SetUp, opened in direct mode.
  std::unique_ptr<Stamboom> Fresh() {
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename() != "Proef.log") fs::remove_all(entry.path());
    }
    WriteBytes(path_, container_);
    auto tree = std::make_unique<Stamboom>(nullptr, true);
    EXPECT_TRUE(tree->Open(U(path_), false));
    return tree;
  }

  std::string folder_, path_, workFolder_, container_;
};

TEST_P(DirectEditFaultTest, AFailedWriteLeavesTheFolderAsBeforeTheChangeOrWithTheWholeChange) {
  const Fault fault = GetParam();
  Files before, after;
  uint64_t changes = 0;
  {
    auto tree = Fresh();
    before = TreeFiles(workFolder_);
    const uint64_t start = FileChanges::Count();
    Change(*tree);
    changes = FileChanges::Count() - start;
    after = TreeFiles(workFolder_);
  }
  ASSERT_NE(before, after);
  int kept = 0;
  for (uint64_t n = 1; n <= changes; n += kStride) {
    auto tree = Fresh();
    HeadlessDialogs::Reset();
    for (int i = 0; i < 8; ++i) HeadlessDialogs::PushAnswer(mrOk);
    FileChanges::FailBefore(n, fault.Error, fault.Lasting);
    Change(*tree);
    FileChanges::FailBefore(0, 0);
    const Files left = TreeFiles(workFolder_, !fault.Lasting);
    const bool asBefore = left == before;
    // A commit stopped past its mark: the save finishes the change first.
    const bool pastMark = left.count("save-commit") != 0;
    ASSERT_TRUE(asBefore || pastMark || left == after) << fault.Name << ": failed change " << n << " of " << changes
                                                       << DifferingFiles(left, before);
    // A folder put back as before the change: the change went on in memory, and one message said so.
    if (asBefore) {
      ++kept;
      EXPECT_FALSE(tree->IsDirect()) << fault.Name << ": failed change " << n;
      const std::vector<std::string> shown = treetest::ShownTexts();
      ASSERT_EQ(shown.size(), 1u) << fault.Name << ": failed change " << n << testing::PrintToString(shown);
      EXPECT_NE(shown[0].find("in het geheugen bewaard"), std::string::npos) << shown[0];
    }
    ASSERT_TRUE(tree->Save()) << fault.Name << ": failed change " << n;
    EXPECT_TRUE(tree->IsDirect()) << fault.Name << ": failed change " << n;
    tree.reset();
    Stamboom reopened(nullptr, true);
    ASSERT_TRUE(reopened.Open(U(path_), false));
    EXPECT_TRUE(RecordFilesMayChange()) << fault.Name << ": failed change " << n;
    EXPECT_EQ(WithBareHeadersEmpty(TreeFiles(workFolder_)), WithBareHeadersEmpty(after))
        << fault.Name << ": failed change " << n << DifferingFiles(TreeFiles(workFolder_), after);
  }
  EXPECT_GT(kept, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, DirectEditFaultTest,
                         ::testing::Values(Fault{"disk full", ENOSPC, false},
                                           Fault{"unwritable folder", EACCES, true}),
                         [](const auto& info) { return info.param.Lasting ? "UnwritableFolder" : "DiskFull"; });

}  // namespace

namespace {

// Member i of a batch: "Persoon<i>", born in "Plaats<i>", with a birth record and an address there.
uint32_t AddBatchMember(Stamboom& tree, int i) {
  const std::u16string name = u"Persoon" + U(std::to_string(i)).ToU16();
  const std::u16string place = u"Plaats" + U(std::to_string(i)).ToU16();
  WriteLock lock(tree.GetLock());
  return treetest::AddFamilyMember(tree, name.c_str(), place.c_str(), 0);
}

// Every member of the batch whole: the person, its birth record and its fact, with their texts.
void ExpectWholeBatch(Stamboom& tree, const std::vector<uint32_t>& numbers, const std::string& context) {
  for (size_t i = 0; i < numbers.size(); ++i) {
    const std::string at = context + ": member " + std::to_string(i);
    const PERSOON_REC* person = tree.Personen().FindPersoonInLijst(numbers[i]);
    ASSERT_NE(person, nullptr) << at;
    EXPECT_EQ(tree.GetTextPool(orvfAchternaam)->getText(person->Surname).ToUtf8(), "Persoon" + std::to_string(i)) << at;
    GEBOORTE birth;
    ASSERT_TRUE(tree.Personen().ReadBirthRecord(numbers[i], birth)) << at;
    EXPECT_EQ(birth.BirthTime, 1200) << at;
    std::vector<FEIT> facts;
    tree.Feiten().GetFeiten(numbers[i], ObjectSoort::Persoon, facts, -1, true);
    ASSERT_EQ(facts.size(), 1u) << at;
    EXPECT_EQ(tree.GetTextPool(orvfPlaats)->getText(facts[0].Place).ToUtf8(), "Plaats" + std::to_string(i)) << at;
  }
}

// A new tree holding one person, saved.
std::string SavedTree(const char* name) {
  const std::string path = testsupport::ScratchFolder(name) + "/Proef.orvf";
  {
    Stamboom maker(nullptr, true);
    EXPECT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  }
  Stamboom tree(nullptr, true);
  EXPECT_TRUE(tree.Open(U(path), false));
  treetest::AddFamilyMember(tree, u"Jansen", u"Deventer", 0);
  EXPECT_TRUE(tree.Save());
  return path;
}

// A batch of 20 person edits in direct mode on a disk that fills up part-way: the batch goes on in
// memory, said once; a save while the disk is full fails and keeps it; once there is space the
// next edit and the save succeed, and the tree reopens with every person, birth and fact.
TEST(DirectEditDiskFull, TheEditsMadeWhileTheDiskWasFullAreSavedOnceThereIsSpace) {
  Clock::SetFixedNow({2024, 6, 15, 12, 30, 0, 0});
  FileChanges::SetSyncsToDisk(false);
  int filled = 0;
  for (uint64_t n = 1; n < 400; n += 7) {
    const std::string path = SavedTree("diskfull");
    const std::string at = "disk full from change " + std::to_string(n);
    std::vector<uint32_t> numbers;
    {
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path), false));
      HeadlessDialogs::Reset();
      for (int i = 0; i < 100; ++i) HeadlessDialogs::PushAnswer(mrOk);
      FileChanges::FailWritesFrom(n, ENOSPC);
      for (int i = 0; i < 20; ++i) numbers.push_back(AddBatchMember(tree, i));
      // One message, in Dutch, with the file's name, saying what became of the changes.
      const std::vector<std::string> shown = treetest::ShownTexts();
      ASSERT_LE(shown.size(), 1u) << at << testing::PrintToString(shown);
      for (const std::string& text : shown) {
        EXPECT_EQ(text.find("No space left"), std::string::npos) << text;
        EXPECT_NE(text.find("De schijf is vol"), std::string::npos) << text;
        EXPECT_NE(text.find("Onvoldoende schijfruimte"), std::string::npos) << text;
        EXPECT_NE(text.find("_Proef/"), std::string::npos) << text;
        EXPECT_NE(text.find("in het geheugen bewaard"), std::string::npos) << text;
      }
      filled += shown.empty() ? 0 : 1;
      EXPECT_EQ(tree.IsDirect(), shown.empty()) << at;
      ExpectWholeBatch(tree, numbers, at);
      EXPECT_FALSE(tree.Save()) << at;
      EXPECT_TRUE(tree.IsModified()) << at;
      FileChanges::FailBefore(0, 0);
      numbers.push_back(AddBatchMember(tree, 20));
      EXPECT_TRUE(tree.Save()) << at << testing::PrintToString(treetest::ShownTexts());
      EXPECT_TRUE(tree.IsDirect()) << at;
    }
    Stamboom reopened(nullptr, true);
    ASSERT_TRUE(reopened.Open(U(path), false));
    EXPECT_EQ(reopened.Personen().List().Count(), 22u) << at;
    ExpectWholeBatch(reopened, numbers, at);
    EXPECT_TRUE(reopened.CheckFormats().empty()) << at;
  }
  EXPECT_GT(filled, 40);
  FileChanges::SetSyncsToDisk(true);
  Clock::ClearFixedNow();
}

// A batch of 20 persons while the working folder cannot be changed, made so by its mode or as the
// file layer sees it, from the batch's first change or part-way: one message for the whole batch,
// which says the changes are kept, and they are: every person whole in memory, and in the tree
// once the folder can be written again.
TEST(DirectEditUnwritableFolder, ABatchGivesOneTrueMessageAndKeepsEveryPerson) {
  Clock::SetFixedNow({2024, 6, 15, 12, 30, 0, 0});
  FileChanges::SetSyncsToDisk(false);
  struct Case {
    const char* Name;
    uint64_t From;  // 0: the folder's mode
  };
  for (const Case c : {Case{"mode", 0}, Case{"from the first change", 1}, Case{"part-way", 57}, Case{"late", 250}}) {
    if (c.From == 0 && geteuid() == 0) continue;  // the mode does not stop root
    const std::string path = SavedTree("unwritable");
    std::vector<uint32_t> numbers;
    {
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path), false));
      const std::string folder = tree.GetDatamap().ToUtf8();
      HeadlessDialogs::Reset();
      for (int i = 0; i < 100; ++i) HeadlessDialogs::PushAnswer(mrOk);
      if (c.From == 0) {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
      } else {
        FileChanges::FailBefore(c.From, EACCES, true);
      }
      for (int i = 0; i < 20; ++i) numbers.push_back(AddBatchMember(tree, i));
      const std::vector<std::string> shown = treetest::ShownTexts();
      ASSERT_EQ(shown.size(), 1u) << c.Name << testing::PrintToString(shown);
      EXPECT_NE(shown[0].find("Geen toegang"), std::string::npos) << shown[0];
      EXPECT_NE(shown[0].find("in het geheugen bewaard"), std::string::npos) << shown[0];
      EXPECT_EQ(shown[0].find("ongedaan"), std::string::npos) << shown[0];
      EXPECT_EQ(tree.Personen().List().Count(), 21u) << c.Name;
      ExpectWholeBatch(tree, numbers, c.Name);
      EXPECT_FALSE(tree.Save()) << c.Name;
      if (c.From == 0) {
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
      } else {
        FileChanges::FailBefore(0, 0);
      }
      EXPECT_TRUE(tree.Save()) << c.Name << testing::PrintToString(treetest::ShownTexts());
    }
    Stamboom reopened(nullptr, true);
    ASSERT_TRUE(reopened.Open(U(path), false));
    EXPECT_EQ(reopened.Personen().List().Count(), 21u) << c.Name;
    ExpectWholeBatch(reopened, numbers, c.Name);
    EXPECT_TRUE(reopened.CheckFormats().empty()) << c.Name;
  }
  FileChanges::SetSyncsToDisk(true);
  Clock::ClearFixedNow();
}

// A text written outside any edit (so that nothing reloads the pool) on a full disk: the pool lets
// go of its file, and the save once there is space again packs it.
TEST(DirectEditDiskFull, APoolWhoseWriteFailedIsSavedOnceThereIsSpace) {
  const std::string path = testsupport::ScratchFolder("poolfull") + "/Proef.orvf";
  {
    Stamboom maker(nullptr, true);
    ASSERT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  }
  Stamboom tree(nullptr, true);
  ASSERT_TRUE(tree.Open(U(path), false));
  HeadlessDialogs::Reset();
  for (int i = 0; i < 8; ++i) HeadlessDialogs::PushAnswer(mrOk);
  FileChanges::FailWritesFrom(1, ENOSPC);
  EXPECT_ANY_THROW(tree.GetTextPool(orvfPlaats)->WriteString(u"Nergens", false));
  FileChanges::FailBefore(0, 0);
  EXPECT_TRUE(tree.Save()) << testing::PrintToString(treetest::ShownTexts());
  const uint32_t id = tree.GetTextPool(orvfPlaats)->WriteString(u"Ergens", false);
  EXPECT_EQ(tree.GetTextPool(orvfPlaats)->getText(id).ToUtf8(), "Ergens");
}

}  // namespace
