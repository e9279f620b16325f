// A tree fresh from the import of a sample GEDCOM file is whole: the file clean-up and the file
// check and repair find nothing to mend in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "checks/repair/thrBestandreparatie.h"
#include "core/ExclusiveAccess.h"
#include "core/Memory.h"
#include "core/libTextFile.h"
#include "gedcom/Gedcom.h"
#include "platform/runtime/Thread.h"
#include "tests/support/TestSupport.h"
#include "tests/tree/TreeFixture.h"
#include "tree/Stamboom.h"

namespace {

using treetest::U;

// What a run of the worker found, one line each.
template <class Worker>
std::string Findings(Stamboom& tree) {
  ExclusiveAccess = true;
  auto worker = std::make_unique<Worker>(&tree, nullptr);
  worker->Start();
  worker->WaitFor();
  EXPECT_EQ(worker->GetOutcome(), objHerstelWerker::Outcome::Done);
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = false;
  std::string found;
  for (const UnicodeString& line : worker->GetFindings()) found += line.ToUtf8() + "\n";
  return found;
}

TEST(RepairAfterImport, ATreeFreshFromTheImportOfEverySampleHasNothingToMend) {
  MainThread::Init();
  const std::filesystem::path samples = std::filesystem::path(ORVELIN_GEDCOM_SAMPLES) / "samples";
  if (!std::filesystem::exists(samples)) GTEST_SKIP() << "no samples";
  const std::string folder = testsupport::ScratchFolder("importherstel");
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".ged" && ext != ".GED") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string path = folder + "/" + entry.path().stem().string() + ".orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(U(path), UnicodeString()));
    }
    // In memory mode: the outcome is the same, without a write for every record.
    Stamboom tree(nullptr, false);
    ASSERT_TRUE(tree.Open(U(path), false));
    uint32_t count = 0;
    int encoding = -1;
    std::unique_ptr<char16_t, void (*)(void*)> text(ReadTextFileInBuffer(U(entry.path().string()), count, encoding),
                                                    MemFree);
    ASSERT_TRUE(text);
    Gedcom reader;
    reader.SetText(text.get(), count, encoding);
    ASSERT_TRUE(reader.Import(&tree, nullptr, nullptr, nullptr, 1));
    EXPECT_TRUE(tree.CheckFormats().empty());
    EXPECT_EQ(Findings<Bestandreparatie>(tree), "");
  }
}

}  // namespace
