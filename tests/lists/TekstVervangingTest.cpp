#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"
#include "tests/lists/ValueListFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using valuelisttest::StoredTexts;
using valuelisttest::ValueListTest;

// A progress that fails at its n-th step, as a record write that raises would.
class FailingProgress final : public IProgress {
 public:
  explicit FailingProgress(int failAt) : failAt_(failAt) {}
  void Show() override {}
  void Hide() override {}
  void SetCaption(const UnicodeString&) override {}
  void SetText(const UnicodeString&) override {}
  void SetRange(int, int) override {}
  void StepIt() override {
    if (++steps_ == failAt_) throw Exception(u"schrijffout");
  }

 private:
  int failAt_;
  int steps_ = 0;
};

// Merging the misspelt place into the existing one: the stored files, read with their own
// decoding, hold no record that names the old text, the old text is gone from the stored pool, and
// the text that sorted as it sorts as the new one.
TEST_F(ValueListTest, AMergeRewritesEveryStoredRecordAndRemovesTheOldText) {
  ASSERT_TRUE(tree->Teksten().SetSortAs(orvfPlaats, zwolle, amsterdm));
  const size_t usesBefore = StoredPlaceIds().count(amsterdm);
  ASSERT_EQ(usesBefore, 4u);
  const size_t amsterdamBefore = StoredPlaceIds().count(amsterdam);

  const TextReplaceResult result = tree->Teksten().ReplaceTextId(orvfPlaats, amsterdm, amsterdam, nullptr);
  EXPECT_EQ(result.Records, 4u);
  EXPECT_TRUE(result.PersonenGewijzigd);
  EXPECT_TRUE(tree->IsDirect());

  const std::multiset<uint32_t> stored = StoredPlaceIds();
  EXPECT_EQ(stored.count(amsterdm), 0u);
  EXPECT_EQ(stored.count(amsterdam), amsterdamBefore + usesBefore);
  const std::map<uint32_t, uint32_t> texts = StoredTexts(WorkFile(u"_pl"));
  EXPECT_FALSE(texts.contains(amsterdm));
  for (uint32_t id : stored) EXPECT_TRUE(texts.contains(id)) << "dangling place " << id;
  EXPECT_EQ(texts.at(zwolle), amsterdam);
  EXPECT_EQ(texts.at(leiden), haarlem);
  // The caches follow the files.
  EXPECT_EQ(Rec(jan).BirthPlace, amsterdam);
  EXPECT_EQ(Rec(piet).DeathPlace, amsterdam);
  EXPECT_EQ(tree->Feiten().List().Get(adresFeit)->Place, amsterdam);
  EXPECT_TRUE(tree->Teksten().Text(orvfPlaats, amsterdm).IsEmpty());
}

// The registrations' places and the place of a fact of any kind are rewritten too, although the
// users list does not show them: the text can go without leaving them behind.
TEST_F(ValueListTest, ARenameReachesTheFieldsTheUsersListLeavesOut) {
  const uint32_t plaats = Text(orvfPlaats, u"Goude");
  for (uint32_t old : {gouda, breda, delft}) tree->Teksten().ReplaceTextId(orvfPlaats, old, plaats, nullptr);
  const std::multiset<uint32_t> stored = StoredPlaceIds();
  EXPECT_EQ(stored.count(plaats), 3u);
  for (uint32_t old : {gouda, breda, delft}) EXPECT_EQ(stored.count(old), 0u);
}

// A note text that a source names is rewritten in the source, file and cache alike.
TEST_F(ValueListTest, ANoteTextUsedByASourceIsRewrittenThere) {
  const uint32_t oud = Text(orvfNotitie, u"Gemeentearchief");
  const uint32_t nieuw = Text(orvfNotitie, u"Gemeentearchief Leiden");
  BRON bron(1);
  bron.Kind = 0;
  bron.Archive = oud;
  bron.RecordNr = tree->Feiten().SourceRecords().Count();
  ASSERT_TRUE(TestRepairFiles(*tree).fileBron.Append(bron, true));
  ASSERT_TRUE(tree->Feiten().LoadBronnen());
  tree->Teksten().ReplaceTextId(orvfNotitie, oud, nieuw, nullptr);
  const auto live = valuelisttest::LiveSlots(WorkFile(u"_bn"), 24);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(valuelisttest::WordAt(live[0], 8), nieuw);
  EXPECT_EQ(tree->Feiten().Sources().Get(1)->Archive, nieuw);
  EXPECT_FALSE(StoredTexts(WorkFile(u"_nt")).contains(oud));
}

TEST_F(ValueListTest, AGroupTakesTheNewName) {
  GROEP group;
  group.SetNaamId(Text(orvfGroepNaam, u"Famlie"));
  ASSERT_TRUE(tree->Groepen().AddGroep(group));
  const uint32_t nieuw = Text(orvfGroepNaam, u"Familie");
  tree->Teksten().ReplaceTextId(orvfGroepNaam, group.GetNaamId(), nieuw, nullptr);
  EXPECT_EQ(tree->Groepen().GetGroep(group.GetNummer()).GetNaamId(), nieuw);
}

// A failure half-way leaves the tree as it was: the stored records, the caches, the links, the old
// text and the mode.
TEST_F(ValueListTest, AFailureHalfWayPutsEverythingBack) {
  ASSERT_TRUE(tree->Teksten().SetSortAs(orvfPlaats, zwolle, amsterdm));
  const std::multiset<uint32_t> before = StoredPlaceIds();
  const std::string poolBefore = testsupport::ReadBytes(WorkFile(u"_pl"));
  const uint32_t steps = tree->Personen().PersonRecords().Count() + tree->Personen().BirthRecords().Count() +
                         tree->Relaties().RelationRecords().Count() + tree->Personen().DeathRecords().Count() + 1;
  for (int failAt : {2, static_cast<int>(steps)}) {
    FailingProgress progress(failAt);
    EXPECT_THROW(tree->Teksten().ReplaceTextId(orvfPlaats, amsterdm, amsterdam, &progress), Exception);
    EXPECT_TRUE(tree->IsDirect());
    EXPECT_EQ(StoredPlaceIds(), before);
    EXPECT_EQ(testsupport::ReadBytes(WorkFile(u"_pl")), poolBefore);
    EXPECT_EQ(Rec(jan).BirthPlace, amsterdm);
    EXPECT_EQ(Rec(piet).DeathPlace, amsterdm);
    EXPECT_EQ(tree->Feiten().List().Get(adresFeit)->Place, amsterdm);
    EXPECT_EQ(tree->Teksten().Text(orvfPlaats, amsterdm), u"Amsterdm");
  }
}

// A tree that was in memory mode stays in it, with its records given back one by one.
TEST_F(ValueListTest, AFailureInMemoryModeGivesTheRecordsBack) {
  tree->SetDirecteModus(false, true);
  FailingProgress progress(tree->Personen().PersonRecords().Count() + tree->Personen().BirthRecords().Count() +
                           tree->Relaties().RelationRecords().Count() + tree->Personen().DeathRecords().Count() + 1);
  EXPECT_THROW(tree->Teksten().ReplaceTextId(orvfPlaats, amsterdm, amsterdam, &progress), Exception);
  EXPECT_FALSE(tree->IsDirect());
  HUWELIJK h;
  ASSERT_EQ(tree->Relaties().RelationRecords().Read(h, 0), 1);
  EXPECT_EQ(h.ChurchPlace, amsterdm);
  PERSOON p;
  ASSERT_EQ(tree->Personen().PersonRecords().Read(p, Rec(jan).RecordNr), 1);
  EXPECT_EQ(p.BirthPlace, amsterdm);
  EXPECT_EQ(Rec(jan).BirthPlace, amsterdm);
  tree->SetDirecteModus(true, true);
}

TEST_F(ValueListTest, RefusedWithoutAnythingWritten) {
  const std::multiset<uint32_t> before = StoredPlaceIds();
  {
    const persontest::FilesOwnedElsewhere owned;
    EXPECT_THROW(tree->Teksten().ReplaceTextId(orvfPlaats, amsterdm, amsterdam, nullptr), Exception);
  }
  EXPECT_THROW(tree->Teksten().ReplaceTextId(orvfPlaats, 0, amsterdam, nullptr), Exception);
  EXPECT_THROW(tree->Teksten().ReplaceTextId(orvfPlaats, amsterdam, amsterdam, nullptr), Exception);
  EXPECT_THROW(tree->Teksten().ReplaceTextId(orvfAantekening, 1, 2, nullptr), Exception);
  EXPECT_EQ(StoredPlaceIds(), before);
  EXPECT_EQ(tree->Teksten().Text(orvfPlaats, amsterdm), u"Amsterdm");
}

}  // namespace
