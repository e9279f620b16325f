// The file repair of a tree opened read-only for format damage: what the files hold suffices to
// mend, the tree becomes writable and saves a container that opens whole; what they do not, keeps
// it read-only with the message again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "checks/repair/thrBestandreparatie.h"
#include "core/ExclusiveAccess.h"
#include "platform/runtime/Thread.h"
#include "tests/tree/DamagedTrees.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using damagedtree::Damage;
using treetest::U;

// Runs the repair as the dialog does: exclusive access for its thread, then for nobody. Answers
// the run's findings.
std::vector<std::string> Repair(Stamboom& tree) {
  ExclusiveAccess = true;
  auto worker = std::make_unique<Bestandreparatie>(&tree, nullptr);
  worker->Start();
  worker->WaitFor();
  EXPECT_EQ(worker->GetOutcome(), objHerstelWerker::Outcome::Done);
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = false;
  std::vector<std::string> findings;
  for (const UnicodeString& finding : worker->GetFindings()) findings.push_back(finding.ToUtf8());
  return findings;
}

bool AnyHolds(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

using Ends = std::set<std::pair<uint32_t, uint32_t>>;

// The persons and relatives of every link in the relation index.
Ends LinkEnds(Stamboom& tree) {
  Ends ends;
  IndexFile<RELATIE_IDX>& index = TestRepairFiles(tree).RelatieIdx;
  for (uint32_t i = 0; i < index.Count(); ++i) ends.insert({index[i]->Persoon, index[i]->Verwant});
  return ends;
}

// Persons 1 to 4, couples 1 and 2 and couples 3 and 4, each with its relation record and the
// partner links under it.
std::string TwoCouples(const std::string& path) {
  Stamboom maker(nullptr, true);
  EXPECT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  Stamboom tree(nullptr, true);
  EXPECT_TRUE(tree.Open(U(path), false));
  uint32_t numbers[4] = {};
  for (uint32_t& number : numbers) number = tree.Personen().AddPersoon(PERSOON_REC(), true);
  EXPECT_EQ(numbers[3], 4u);
  for (int couple = 0; couple < 2; ++couple) {
    HUWELIJK relation(tree.Relaties().NewHuwelijkId());
    relation.Partner1 = numbers[2 * couple];
    relation.Partner2 = numbers[2 * couple + 1];
    EXPECT_TRUE(tree.Relaties().AddHuwelijk(relation));
    RELATIE_IDX link(relation.Partner1);
    link.Verwant = relation.Partner2;
    link.HuwelijkId = relation.RelationId;
    link.Type = RelatieType::Partner;
    EXPECT_TRUE(tree.Relaties().AddRelatieKoppeling(&link, false));
  }
  EXPECT_TRUE(tree.Save());
  return testsupport::ReadBytes(path);
}

// The relation index's entry from `person` to `relative` given another end by a stray write.
void ChangeEnd(std::string& kp, uint32_t person, uint32_t relative, size_t field, uint32_t to) {
  for (size_t at = 20; at + 32 <= kp.size(); at += 32) {
    if (damagedtree::WordAt(kp, at) == person && damagedtree::WordAt(kp, at + 4) == relative) {
      damagedtree::PutWord(kp, at + field, to);
      return;
    }
  }
  ADD_FAILURE() << "no link " << person << " - " << relative;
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

namespace {

// Person 4's link to his wife 3 written over with person 1: the mirrors that the index lacks are
// 1 -> 4, which would make 1 a partner of 4 under the relation of 3 and 4, and 4 -> 3. The record
// of that relation names 3 and 4: the link gets its end back, and nobody a new partner.
TEST_F(RepairFormatDamageTest, AFlippedPartnerLinkGetsItsEndBackAndNobodyANewPartner) {
  const std::string path = testsupport::ScratchFolder("formatherstel") + "/Omgezet.orvf";
  const std::string saved = TwoCouples(path);
  const Ends whole = {{1, 2}, {2, 1}, {3, 4}, {4, 3}};
  for (const size_t field : {size_t{4}, size_t{0}}) {
    SCOPED_TRACE(field == 4 ? "the relative written over" : "the person written over");
    const uint32_t person = field == 4 ? 4 : 3;
    const uint32_t relative = field == 4 ? 3 : 4;
    ASSERT_TRUE(damagedtree::WriteDamaged(path, saved,
                                          {"a flipped partner link", u"file_kp.qvf",
                                           [&](std::string& b) { ChangeEnd(b, person, relative, field, 1); },
                                           "", true}));
    treetest::ExpectBoxes(1);
    Stamboom tree(nullptr, true);
    ASSERT_TRUE(tree.Open(U(path), false));
    ASSERT_TRUE(tree.IsOpenedDamaged());
    const std::vector<std::string> findings = Repair(tree);
    EXPECT_FALSE(AnyHolds(findings, "ontbrekende tegenhangers toegevoegd"));
    EXPECT_TRUE(AnyHolds(findings, "Koppelingen index: 1 koppelingen hersteld uit hun tegenhanger en hun relatie"));
    EXPECT_EQ(LinkEnds(tree), whole);
    ASSERT_TRUE(tree.LeaveDamagedReadOnly());
    EXPECT_TRUE(tree.CheckFormats().empty());
  }
}

// A partner link of person 1 to person 3 under the relation of 1 and 2, without its mirror: nothing
// stored says that 3 is a partner of 1, so the repair adds no link and says so, and the tree stays
// read-only. A mirror that nothing contradicts (2 -> 1 removed) is still put back.
TEST_F(RepairFormatDamageTest, AMirrorThatTheRelationContradictsIsReportedNotAdded) {
  const std::string path = testsupport::ScratchFolder("formatherstel") + "/Vreemd.orvf";
  const std::string saved = TwoCouples(path);
  ASSERT_TRUE(damagedtree::WriteDamaged(path, saved,
                                        {"a stray partner link", u"file_kp.qvf",
                                         [](std::string& b) {
                                           ChangeEnd(b, 2, 1, 0, 1);
                                           ChangeEnd(b, 1, 1, 4, 3);
                                         },
                                         "", false}));
  treetest::ExpectBoxes(2);
  Stamboom tree(nullptr, true);
  ASSERT_TRUE(tree.Open(U(path), false));
  ASSERT_TRUE(tree.IsOpenedDamaged());
  const std::vector<std::string> findings = Repair(tree);
  EXPECT_TRUE(AnyHolds(findings, "Koppelingen index: 1 ontbrekende tegenhangers toegevoegd"));
  EXPECT_TRUE(AnyHolds(findings, "Koppelingen index: 1 koppelingen zonder tegenhanger niet hersteld"));
  EXPECT_EQ(LinkEnds(tree), (Ends{{1, 2}, {1, 3}, {2, 1}, {3, 4}, {4, 3}}));
  EXPECT_FALSE(tree.LeaveDamagedReadOnly());
  EXPECT_TRUE(tree.IsOpenedDamaged());
}

}  // namespace
