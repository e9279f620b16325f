// A container whose member breaks its format's promises although it is still well framed as a
// member: the opening names what is damaged, and the tree refuses every change (and so every save).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "tests/tree/DamagedTrees.h"

namespace {

namespace fs = std::filesystem;
using damagedtree::Damage;
using damagedtree::SavedTree;
using testcontainer::Decode;
using testsupport::ReadBytes;
using treetest::U;

TEST(StamboomFormatCheck, ADamagedMemberIsNamedAndTheTreeOpensRefusingChanges) {
  const std::string folder = testsupport::ScratchFolder("formatcheck");
  const std::string path = folder + "/Proef.orvf";
  const std::string saved = SavedTree(path);
  for (const Damage& d : damagedtree::AllDamages()) {
    SCOPED_TRACE(std::string(d.what) + ": " + d.named);
    ASSERT_TRUE(damagedtree::WriteDamaged(path, saved, d));
    {
      treetest::ExpectBoxes(1);
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path), false));
      const std::vector<std::string> shown = treetest::ShownTexts();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_NE(shown[0].find(d.named), std::string::npos) << shown[0];
      if (d.unreadable) {
        EXPECT_EQ(shown[0].rfind(damagedtree::kReadFailure, 0), 0u) << shown[0];
      } else {
        EXPECT_EQ(shown[0].rfind("Dit bestand is de vorige keer niet goed opgeslagen. Beschadigd: ", 0), 0u) << shown[0];
        EXPECT_NE(shown[0].find("Bestandscontrole en -reparatie"), std::string::npos);
        EXPECT_NE(shown[0].find("veiligheidskopie"), std::string::npos);
      }
      EXPECT_TRUE(ExclusiveAccess);
      EXPECT_EQ(tree.Personen().AddPersoon(PERSOON_REC(), true), 0u);
      EXPECT_FALSE(tree.IsModified());
    }
    EXPECT_FALSE(ExclusiveAccess);
    // Nothing was written back: the damage is still what the container holds.
    EXPECT_EQ(Decode(ReadBytes(path)).Find(d.member)->Bytes, [&] {
      std::string bytes = Decode(saved).Find(d.member)->Bytes;
      d.change(bytes);
      return bytes;
    }());
  }
}

TEST(StamboomFormatCheck, AWholeTreePassesEveryCheck) {
  const std::string path = testsupport::ScratchFolder("formatcheck") + "/Heel.orvf";
  SavedTree(path);
  treetest::ExpectBoxes(0);
  Stamboom tree(nullptr, true);
  ASSERT_TRUE(tree.Open(U(path), false));
  EXPECT_TRUE(tree.CheckFormats().empty());
  EXPECT_FALSE(ExclusiveAccess);
}

}  // namespace
