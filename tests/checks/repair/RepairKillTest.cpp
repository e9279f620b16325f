// A child process runs the clean-up or the check and repair on a damaged tree and is killed just
// before one of the file changes of the run and the save after it; the next opening of the tree must find it as it was before the
// run or as the run leaves it, never a mix. A sample of the changes is killed (every few, and the
// first), so that the sweep stays short.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>

#include "checks/repair/thrBestandherstel.h"
#include "checks/repair/thrBestandreparatie.h"
#include "core/ExclusiveAccess.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileChanges.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kStride = 29;
#else
constexpr uint64_t kStride = 7;
#endif

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

template <class T>
void DumpLive(DataFile<T>& file, const char* label, std::string& out) {
  out += std::string(label) + ":";
  T record;
  for (uint32_t slot = 0; slot < file.Count(); ++slot) {
    out += std::to_string(file.LeesRecordUitDataBestand(record, slot));
    out.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  out += "\n";
}

// The slots of the files the runs change, the indexes and links, and the texts of the pools.
std::string Dump(Stamboom& tree) {
  std::string out;
  DumpLive(TestRepairFiles(tree).filePersoon, "persons", out);
  DumpLive(TestRepairFiles(tree).fileGeboorte, "births", out);
  DumpLive(TestRepairFiles(tree).fileFeit, "facts", out);
  for (uint32_t i = 0; i < tree.Personen().BirthIndex().Count(); ++i) {
    out.append(reinterpret_cast<const char*>(tree.Personen().BirthIndex()[i]), sizeof(GEBOORTE_IDX));
  }
  for (uint32_t i = 0; i < tree.Feiten().Links().Count(); ++i) {
    out.append(reinterpret_cast<const char*>(tree.Feiten().Links()[i]), sizeof(FEIT_KOPPELING));
  }
  for (int kind = kFirstTextPool; kind < kFirstTextPool + kTextPoolCount; ++kind) {
    const TxtFile<char16_t>* pool = tree.GetTextPool(static_cast<orvf>(kind));
    out += "pool:";
    for (uint32_t position = 0; pool && position < pool->getCount(); ++position) {
      uint32_t id = 0, link = 0;
      out += std::to_string(id) + pool->getTextByIdPos(static_cast<int>(position), id, link).ToUtf8() + ";";
    }
  }
  return out;
}

class RepairKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::SetFixedNow({2024, 6, 15, 12, 30, 0, 0});
    FileChanges::SetSyncsToDisk(false);
    nsProgrammaSettings::Main.PackFactor = 10;
    folder_ = testsupport::ScratchFolder("repairkill");
    path_ = folder_ + "/Proef.orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(U(path_), UnicodeString()));
    }
    {
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path_), false));
      Damage(tree);
      ASSERT_TRUE(tree.Save());
    }
    container_ = ReadBytes(path_);
    old_ = DumpOfNextOpening();
  }
  void TearDown() override {
    FileChanges::SetSyncsToDisk(true);
    Clock::ClearFixedNow();
  }

  // Deleted person and birth slots, a person without a number, an orphan fact and an unused text.
  static void Damage(Stamboom& tree) {
    for (const char16_t* name : {u"Jan", u"Piet", u"Klaas", u"Weg"}) {
      PERSOON_REC p;
      p.FirstNames = tree.GetTextPool(orvfVoornaam)->WriteString(name, false);
      const uint32_t n = tree.Personen().AddPersoon(p, true);
      tree.Personen().AddGeboorte(GEBOORTE(n));
      FEIT f;
      tree.Feiten().AddFeit(n, ObjectSoort::Persoon, f, false);
    }
    tree.Personen().DeletePersoon(*tree.Personen().FindPersoonInLijst(4));
    PERSOON nobody;
    TestRepairFiles(tree).filePersoon.Append(nobody, true);
    FEIT orphan;
    orphan.Number = 99;
    TestRepairFiles(tree).fileFeit.Append(orphan, true);
    tree.GetTextPool(orvfPlaats)->WriteString(u"Nergensdorp", true);
  }

  void Restore() {
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename() != "Proef.log") fs::remove_all(entry.path());
    }
    WriteBytes(path_, container_);
  }

  std::string DumpOfNextOpening() {
    HeadlessDialogs::Reset();
    for (int i = 0; i < 4; ++i) HeadlessDialogs::PushAnswer(mrOk);
    Stamboom tree(nullptr, true);
    EXPECT_TRUE(tree.Open(U(path_), false));
    EXPECT_TRUE(tree.CheckBestandsGrootte());
    return Dump(tree);
  }

  // The run in a child process, killed before its n-th file change when n is not 0; its exit code.
  template <class W>
  int RunChild(uint64_t n) {
    return testsupport::RunInChildProcess([&] {
      MainThread::Init();
      Stamboom tree(nullptr, true);
      if (!tree.Open(U(path_), false)) return 1;
      ExclusiveAccess = true;
      W worker(&tree, nullptr);
      if (n != 0) FileChanges::KillBefore(n);
      worker.Start();
      worker.WaitFor();
      ExclusiveAccess = false;
      ExclusiveOwnerThread = 0;
      // As the main window ends a run: the tree is saved.
      if (worker.GetOutcome() != objHerstelWerker::Outcome::Done || !tree.Save()) return 2;
      FileChanges::KillBefore(0);
      return 0;
    });
  }

  template <class W>
  void Sweep() {
    Restore();
    ASSERT_EQ(RunChild<W>(0), 0);
    const std::string fresh = DumpOfNextOpening();
    ASSERT_NE(fresh, old_) << "the run changed nothing";
    uint64_t kills = 0;
    for (uint64_t n = 1;; n += (n == 1 ? kStride - 1 : kStride)) {
      Restore();
      const int code = RunChild<W>(n);
      if (code == 0) break;
      ASSERT_EQ(code, 128 + SIGKILL) << "run " << n;
      ++kills;
      const std::string found = DumpOfNextOpening();
      ASSERT_TRUE(found == old_ || found == fresh) << "killed before change " << n;
    }
    EXPECT_GT(kills, 3u);
  }

  std::string folder_;
  std::string path_;
  std::string container_;
  std::string old_;
};

TEST_F(RepairKillTest, AKilledCleanUpLeavesTheTreeBeforeOrAfterIt) { Sweep<Bestandherstel>(); }

TEST_F(RepairKillTest, AKilledCheckAndRepairLeavesTheTreeBeforeOrAfterIt) { Sweep<Bestandreparatie>(); }

}  // namespace
