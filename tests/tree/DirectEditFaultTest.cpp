// A change in direct mode whose n-th file change fails, for every n in turn: on a full disk (that
// one write fails) and in a folder that turns unwritable (every later change of the folder fails).
// After each failure the working folder holds what it held before the change, or the change whole
// when the failed write was one the change does without; a failure that undid it was shown; and
// once the fault is gone the tree saves and opens again as the folder holds it.
#include <gtest/gtest.h>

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

// A batch of 20 person edits in direct mode on a disk that fills up part-way: the batch goes on in
// memory, said once; a save while the disk is full fails and keeps it; once there is space the
// next edit and the save succeed, and the tree reopens with every person, birth and fact.
TEST(DirectEditDiskFull, TheEditsMadeWhileTheDiskWasFullAreSavedOnceThereIsSpace) {
  Clock::SetFixedNow({2024, 6, 15, 12, 30, 0, 0});
  FileChanges::SetSyncsToDisk(false);
  int filled = 0;
  for (uint64_t n = 1; n < 400; n += 7) {
    const std::string path = testsupport::ScratchFolder("diskfull") + "/Proef.orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(U(path), UnicodeString()));
    }
    std::vector<uint32_t> numbers;
    {
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path), false));
      treetest::AddFamilyMember(tree, u"Jansen", u"Deventer", 0);
      ASSERT_TRUE(tree.Save());
      HeadlessDialogs::Reset();
      for (int i = 0; i < 100; ++i) HeadlessDialogs::PushAnswer(mrOk);
      FileChanges::FailWritesFrom(n, ENOSPC);
      for (int i = 0; i < 20; ++i) {
        const std::u16string name = u"Persoon" + U(std::to_string(i)).ToU16();
        const std::u16string place = u"Plaats" + U(std::to_string(i)).ToU16();
        WriteLock lock(tree.GetLock());
        numbers.push_back(treetest::AddFamilyMember(tree, name.c_str(), place.c_str(), 0));
      }
      // One message, in Dutch, with the file's name, saying what became of the changes.
      const std::vector<std::string> shown = treetest::ShownTexts();
      ASSERT_LE(shown.size(), 1u) << n << testing::PrintToString(shown);
      for (const std::string& text : shown) {
        EXPECT_EQ(text.find("No space left"), std::string::npos) << text;
        EXPECT_NE(text.find("De schijf is vol"), std::string::npos) << text;
        EXPECT_NE(text.find("Onvoldoende schijfruimte"), std::string::npos) << text;
        EXPECT_NE(text.find("_Proef/"), std::string::npos) << text;
        EXPECT_NE(text.find("in het geheugen bewaard"), std::string::npos) << text;
      }
      filled += shown.empty() ? 0 : 1;
      EXPECT_EQ(tree.IsDirect(), shown.empty()) << n;
      EXPECT_FALSE(tree.Save()) << n;
      EXPECT_TRUE(tree.IsModified()) << n;
      FileChanges::FailBefore(0, 0);
      {
        WriteLock lock(tree.GetLock());
        numbers.push_back(treetest::AddFamilyMember(tree, u"Daarna", u"Elders", 0));
      }
      EXPECT_TRUE(tree.Save()) << n << testing::PrintToString(treetest::ShownTexts());
      EXPECT_TRUE(tree.IsDirect()) << n;
    }
    Stamboom reopened(nullptr, true);
    ASSERT_TRUE(reopened.Open(U(path), false));
    EXPECT_EQ(reopened.PersonenLijst.Count(), 22u) << n;
    for (size_t i = 0; i < numbers.size(); ++i) {
      const std::string surname = i < 20 ? "Persoon" + std::to_string(i) : "Daarna";
      const std::string place = i < 20 ? "Plaats" + std::to_string(i) : "Elders";
      const PERSOON_REC* person = reopened.Personen().FindPersoonInLijst(numbers[i]);
      ASSERT_NE(person, nullptr) << n << ": " << surname;
      EXPECT_EQ(reopened.GetTextPool(orvfAchternaam)->getText(person->Surname).ToUtf8(), surname) << n;
      GEBOORTE birth;
      ASSERT_TRUE(reopened.Personen().ReadBirthRecord(numbers[i], birth)) << n << ": " << surname;
      EXPECT_EQ(birth.BirthTime, 1200) << n << ": " << surname;
      std::vector<FEIT> facts;
      reopened.Feiten().GetFeiten(numbers[i], ObjectSoort::Persoon, facts, -1, true);
      ASSERT_EQ(facts.size(), 1u) << n << ": " << surname;
      EXPECT_EQ(reopened.GetTextPool(orvfPlaats)->getText(facts[0].Place).ToUtf8(), place) << n;
    }
    EXPECT_TRUE(reopened.CheckFormats().empty()) << n;
  }
  EXPECT_GT(filled, 40);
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
