// The file repair of a tree opened read-only for format damage: what the files hold suffices to
// mend, the tree becomes writable and saves a container that opens whole; what they do not, keeps
// it read-only with the message again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checks/repair/thrBestandreparatie.h"
#include "core/ExclusiveAccess.h"
#include "platform/runtime/Thread.h"
#include "tests/tree/DamagedTrees.h"
#include "tree/StamboomPersonen.h"

namespace {

using damagedtree::Damage;
using treetest::U;

// Runs the repair as the dialog does: exclusive access for its thread, then for nobody.
void Repair(Stamboom& tree) {
  ExclusiveAccess = true;
  auto worker = std::make_unique<Bestandreparatie>(&tree, nullptr);
  worker->Start();
  worker->WaitFor();
  ASSERT_EQ(worker->GetOutcome(), objHerstelWerker::Outcome::Done);
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = false;
}

class RepairFormatDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::Init(); }
  void TearDown() override {
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
  }
};

TEST_F(RepairFormatDamageTest, WhatTheFilesHoldSufficesForIsMendedAndTheTreeSavesWhole) {
  const std::string path = testsupport::ScratchFolder("formatherstel") + "/Proef.orvf";
  const std::string saved = damagedtree::SavedTree(path);
  for (const Damage& d : damagedtree::AllDamages()) {
    SCOPED_TRACE(std::string(d.what) + ": " + d.named);
    if (d.unreadable) continue;
    ASSERT_TRUE(damagedtree::WriteDamaged(path, saved, d));
    const std::string damaged = testsupport::ReadBytes(path);
    {
      treetest::ExpectBoxes(d.mendable ? 1 : 2);
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path), false));
      ASSERT_TRUE(tree.IsOpenedDamaged());
      Repair(tree);
      if (!d.mendable) {
        EXPECT_FALSE(tree.LeaveDamagedReadOnly());
        const std::vector<std::string> shown = treetest::ShownTexts();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].rfind("De bestandscontrole en -reparatie heeft niet alles kunnen herstellen. Dit bestand is "
                                 "de vorige keer niet goed opgeslagen. Beschadigd: ",
                                 0),
                  0u)
            << shown[1];
        EXPECT_NE(shown[1].find(d.named), std::string::npos) << shown[1];
        EXPECT_TRUE(tree.IsOpenedDamaged());
        EXPECT_EQ(tree.Personen().AddPersoon(PERSOON_REC(), true), 0u);
        continue;
      }
      if (!tree.LeaveDamagedReadOnly()) {
        ADD_FAILURE() << treetest::ShownTexts().back();
        continue;
      }
      EXPECT_FALSE(tree.IsOpenedDamaged());
      EXPECT_NE(tree.Personen().AddPersoon(PERSOON_REC(), true), 0u);
      EXPECT_TRUE(tree.Save());
    }
    if (!d.mendable) {
      EXPECT_EQ(testsupport::ReadBytes(path), damaged) << "nothing written back";
      continue;
    }
    // Reopened from the saved container: whole, and writable.
    treetest::ExpectBoxes(0);
    Stamboom tree(nullptr, true);
    ASSERT_TRUE(tree.Open(U(path), false));
    EXPECT_FALSE(tree.IsOpenedDamaged());
    EXPECT_TRUE(tree.CheckFormats().empty());
    EXPECT_EQ(tree.Personen().List().Count(), d.persons + 1);
  }
}

}  // namespace
