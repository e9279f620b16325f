#pragma once
// Trees for the tests of the file clean-up and the file check and repair: the small trees of the
// person tests, bent by writing the record files directly as a damaged tree would have them, a
// dialog stand-in that records what the workers show, and a reader of the tree's log.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checks/repair/objHerstelWerker.h"
#include "checks/repair/thrBestandherstel.h"
#include "checks/repair/thrBestandreparatie.h"
#include "core/ExclusiveAccess.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Thread.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace repairtest {

using persontest::Date;
using persontest::U;

class FakeVenster final : public RepairWindow {
 public:
  void ShowFile(const UnicodeString& text) override { Files.push_back(text.ToUtf8()); }
  void ShowProgress(uint32_t maximum, uint32_t position) override {
    FileMax = maximum;
    FilePos = position;
  }
  void ShowTotal(uint32_t maximum, uint32_t position) override {
    TotalMax = maximum;
    TotalPos = position;
    Totals.push_back(position);
  }
  void SetStopEnabled(bool enabled) override { StopToggles.push_back(enabled); }
  void Finish(bool succeeded) override {
    ++GereedCount;
    Geslaagd = succeeded;
  }

  std::vector<std::string> Files;
  std::vector<uint32_t> Totals;
  std::vector<bool> StopToggles;
  uint32_t FileMax = 0, FilePos = 0, TotalMax = 0, TotalPos = 0;
  int GereedCount = 0;
  bool Geslaagd = false;
};

class RepairTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    // This thread serves the workers' synchronous calls.
    MainThread::Init();
    persontest::TreeTest::SetUp();
    nsProgrammaSettings::Main.PackFactor = 10;
  }
  void TearDown() override {
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
    persontest::TreeTest::TearDown();
  }

  // A worker made as the dialog makes it: with exclusive access taken first.
  template <class W>
  std::unique_ptr<W> Make(RepairWindow* window = nullptr) {
    ExclusiveAccess = true;
    return std::make_unique<W>(tree.get(), window);
  }
  // A worker whose steps the test calls itself, on this thread, with the files open to it.
  template <class W>
  std::unique_ptr<W> Alone() {
    auto worker = Make<W>();
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
    return worker;
  }
  // A step as a run calls it: in memory mode, written when it is done.
  void InMemory(const std::function<void()>& step) {
    tree->SetDirecteModus(false, true);
    step();
    tree->SetDirecteModus(true, true);
  }
  // Runs the worker to its end on its own thread; this thread serves its synchronous calls.
  template <class W>
  void Run(W& worker) {
    worker.Start();
    worker.WaitFor();
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
  }
  template <class W>
  objHerstelWerker::Outcome RunNew(RepairWindow* window = nullptr) {
    auto worker = Make<W>(window);
    Run(*worker);
    return worker->GetOutcome();
  }

  // The tree's log as text.
  std::string LogText() const {
    const std::string bytes = testsupport::ReadBytes(path_.substr(0, path_.size() - 5) + ".log");
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return UnicodeString(units).ToUtf8();
  }
  bool Logged(const std::string& line) const { return LogText().find(line) != std::string::npos; }

  std::string WorkFile(const char* suffix) const {
    return tree->GetBasePath().ToUtf8() + suffix;
  }

  template <class T>
  static uint32_t Live(DataFile<T>& file) {
    uint32_t live = 0;
    T record;
    for (uint32_t i = 0; i < file.Count(); ++i) live += file.LeesRecordUitDataBestand(record, i) == 1;
    return live;
  }
  // The size of a packed data file: the header and its live slots.
  template <class T>
  static bool IsPacked(DataFile<T>& file) {
    return file.Size() == DataFileBase::kHeaderSize + Live(file) * DataFile<T>::SlotSize() &&
           file.GetDeletedCount() == 0;
  }

  uint32_t Fact(uint32_t owner, int32_t kind = FeitSoort::Beroep) {
    FEIT f;
    f.Kind = kind;
    return tree->Feiten().AddFeit(owner, ObjectSoort::Persoon, f, false);
  }
  // A fact record that no link names, appended as a damaged tree holds it.
  uint32_t OrphanFact() {
    FEIT f;
    f.Number = tree->Feiten().List().NewId() + 50;
    f.RecordNr = tree->Feiten().FactRecords().Count();
    EXPECT_TRUE(TestRepairFiles(*tree).fileFeit.Append(f, true));
    return f.Number;
  }
  // Slots of persons that were removed, as deletions leave them.
  void DeletedPersonSlots(int n) {
    for (int i = 0; i < n; ++i) {
      PERSOON p;
      p.Number = 900 + static_cast<uint32_t>(i);
      ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(p, true));
      ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Delete(tree->Personen().PersonRecords().Count() - 1, true));
    }
  }
};

}  // namespace repairtest
