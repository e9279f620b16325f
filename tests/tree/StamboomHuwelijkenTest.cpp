/*
 * Checks how relation records are added, saved, deleted and repaired, looking at both the record
 * file and the index that leads from a relation id to a record. The two must stay in step, so
 * tests compare the index count with the live slots on disk, or read a record back by its id. For
 * the repair, the helpers build a state that AddHuwelijk refuses to make: two records under one
 * id. Deletions and repairs also have to leave their account in the log, which is captured and
 * searched for its Dutch texts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/core/LogCapture.h"
#include "tests/recordfiles/RawRecordFiles.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using persontest::Date;
using persontest::FilesOwnedElsewhere;
using persontest::TreeTest;

// Adds to TreeTest a look at the file on disk, a way to plant duplicate ids and a search through
// captured log lines.
class RelationRecords : public TreeTest {
 protected:
  // The live slots of the relation file on disk.
  size_t LiveRelations() {
    // The count below is made from the bytes on disk, so changes still held in memory must be
    // written first.
    tree->FlushAll();
    const raw::DataFileBytes file = raw::DecodeDataFile(
        testsupport::ReadBytes(TestRepairFiles(*tree).fileHuwelijk.FileName().ToUtf8()), sizeof(HUWELIJK));
    size_t live = 0;
    // Only slots with Info 0 hold a live record; deleted ones stay in the file and are skipped.
    for (const raw::DataSlot& slot : file.Slots) live += slot.Info == 0 ? 1 : 0;
    return live;
  }

  // A second index entry with the same relation id, for another record, as a damaged tree has.
  void AddDuplicate(const HUWELIJK& h) {
    HUWELIJK_IDX entry(h.RelationId);
    // Must be read before the append: the count is then the number of the slot that the new record
    // is about to take. Afterwards it would be one too high.
    entry.RecordNr = tree->Relaties().RelationRecords().Count();
    ASSERT_TRUE(TestRepairFiles(*tree).fileHuwelijk.Append(h, true));
    // Add answers the position of the entry, negative on failure. A failed ASSERT ends only this
    // helper and not the test, so the caller checks the index count itself.
    ASSERT_GE(TestRepairFiles(*tree).fileHuwelijkIdx.Add(entry), 0);
  }

  static bool Contains(const std::vector<UnicodeString>& lines, const UnicodeString& text) {
    for (const UnicodeString& line : lines) {
      // Pos counts from 1 and gives 0 when the text does not occur, so a match at the very start
      // of a line counts too.
      if (line.Pos(text) > 0) return true;
    }
    return false;
  }
};

TEST_F(RelationRecords, NewIdsAreUnused) {
  std::set<uint32_t> ids;
  for (int i = 0; i < 20; ++i) {
    HUWELIJK h(tree->Relaties().NewHuwelijkId());
    ASSERT_NE(h.RelationId, 0u);
    // insert reports false for an id that was handed out before. Each relation is added before the
    // next id is requested, so the new id has to avoid those in use.
    ASSERT_TRUE(ids.insert(h.RelationId).second);
    ASSERT_TRUE(tree->Relaties().AddHuwelijk(h));
  }
}

TEST_F(RelationRecords, AddedOnceSavedWhenChanged) {
  HUWELIJK h(tree->Relaties().NewHuwelijkId());
  h.Partner1 = 1;
  h.Partner2 = 2;
  ASSERT_TRUE(tree->Relaties().AddHuwelijk(h));
  HUWELIJK again = h;
  again.Note = Text(orvfNotitie, u"Getrouwd in het geheim");
  EXPECT_TRUE(tree->Relaties().AddHuwelijk(again));  // the id exists: success, nothing written
  EXPECT_EQ(LiveRelations(), 1u);
  HUWELIJK read;
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(h.RelationId, read));
  // The note of the second add is absent, which shows that the first record was kept as it was.
  EXPECT_EQ(read.Note, 0u);

  // Adding the relation marked the file as changed; without this reset the unchanged save could
  // not be told from one that writes.
  TestRepairFiles(*tree).fileHuwelijk.SetDirty(false);
  EXPECT_TRUE(tree->Relaties().SaveHuwelijk(h));  // unchanged: nothing written
  EXPECT_FALSE(TestRepairFiles(*tree).fileHuwelijk.IsDirty());
  EXPECT_TRUE(tree->Relaties().SaveHuwelijk(again));
  EXPECT_TRUE(TestRepairFiles(*tree).fileHuwelijk.IsDirty());
  SaveAndReopen();
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(h.RelationId, read));
  EXPECT_EQ(read.Note, again.Note);
  // An unknown id is added.
  HUWELIJK other(tree->Relaties().NewHuwelijkId());
  EXPECT_TRUE(tree->Relaties().SaveHuwelijk(other));
  EXPECT_EQ(LiveRelations(), 2u);
}

TEST_F(RelationRecords, AFailedAppendLeavesNoIndexEntry) {
  HUWELIJK h(tree->Relaties().NewHuwelijkId());
  {
    // Makes the append fail for as long as the braces last.
    FilesOwnedElsewhere owned;
    EXPECT_FALSE(tree->Relaties().AddHuwelijk(h));
  }
  EXPECT_EQ(tree->Relaties().RelationIndex().Count(), 0u);
  // The next relation takes the slot, and its id leads there.
  HUWELIJK next(tree->Relaties().NewHuwelijkId());
  // Just a recognisable number; it is compared as an id and never looked up as a text.
  next.Note = 4;
  ASSERT_TRUE(tree->Relaties().AddHuwelijk(next));
  HUWELIJK read;
  // A leftover entry for the failed id would find the record of the next relation here.
  EXPECT_FALSE(tree->Relaties().ReadRelationRecord(h.RelationId, read));
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(next.RelationId, read));
  EXPECT_EQ(read.Note, 4u);
}

TEST_F(RelationRecords, DeletingLogsWhatItRemoves) {
  HUWELIJK h(tree->Relaties().NewHuwelijkId());
  ASSERT_TRUE(tree->Relaties().AddHuwelijk(h));
  LogCapture log;
  tree->Relaties().DeleteHuwelijk(1, 2, h.RelationId);
  // The same relation again: the first call logs its id, and this one finds nothing and logs that
  // instead.
  tree->Relaties().DeleteHuwelijk(1, 2, h.RelationId);
  const std::vector<UnicodeString> lines = log.Lines();
  EXPECT_TRUE(Contains(lines, u"Verwijder huwelijk ID " + IntToStr(h.RelationId)));
  EXPECT_TRUE(Contains(lines, u"Niet gevonden"));
  EXPECT_EQ(LiveRelations(), 0u);
  EXPECT_EQ(tree->Relaties().RelationIndex().Count(), 0u);
}

// A record of a known form wins from one of unknown form, whatever else they hold: "samenwonen"
// without further fields beats an unknown form with five. Between two known forms the one with
// more filled fields stays. When that is equal too, the first in the index is removed.
TEST_F(RelationRecords, TheRepairRemovesTheWeakerOfTwoDuplicates) {
  struct Case {
    const char* what;
    uint16_t typeA;
    unsigned fieldsA;
    uint16_t typeB;
    unsigned fieldsB;
    bool removesA;
  };
  const Case cases[] = {
      {"equal", HuwelijkType::Huwelijk, 2, HuwelijkType::Huwelijk, 2, true},
      {"unknown form first", HuwelijkType::Onbekend, 5, HuwelijkType::Huwelijk, 0, true},
      {"unknown form second", HuwelijkType::Samenwonen, 0, HuwelijkType::Onbekend, 5, false},
      {"fewer fields first", HuwelijkType::Huwelijk, 1, HuwelijkType::Overig, 3, true},
      {"fewer fields second", HuwelijkType::Huwelijk, 3, HuwelijkType::Overig, 1, false},
      {"as many fields", HuwelijkType::Geregistreerd, 2, HuwelijkType::Huwelijk, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (tree->Relaties().RelationIndex().Count() > 0) tree->Relaties().VerwijderRelatieOpPositie(0);
    const uint32_t id = tree->Relaties().NewHuwelijkId();
    HUWELIJK a(id), b(id);
    a.RelationType = c.typeA;
    b.RelationType = c.typeB;
    // The two lists name different fields, so the records differ even with the same number filled,
    // and it is the count that decides, not which fields they are. Each list has five entries, so
    // a case can ask for five at most.
    uint32_t* wordsA[] = {&a.BannsDate, &a.StartPlace, &a.ChurchSource, &a.Note, &a.DivorceDate};
    uint32_t* wordsB[] = {&b.BannsPlace, &b.StartDate, &b.ChurchDate, &b.DivorceReason, &b.DivorceSource};
    for (unsigned i = 0; i < c.fieldsA; ++i) *wordsA[i] = 100 + i;
    for (unsigned i = 0; i < c.fieldsB; ++i) *wordsB[i] = 200 + i;
    if (std::string(c.what) == "equal") b = a;
    // An entry with an equal id goes in front of the others: b is added first to stand second.
    AddDuplicate(b);
    AddDuplicate(a);
    ASSERT_EQ(tree->Relaties().RelationIndex().Count(), 2u);
    HUWELIJK first;
    // Confirms the order the case relies on: position 0 must lead to a, or removesA would describe
    // the wrong record.
    ASSERT_EQ(tree->Relaties().RelationRecords().Read(first, tree->Relaties().RelationIndex()[0]->RecordNr), 1);
    ASSERT_TRUE(first == a);
    LogCapture log;
    ASSERT_TRUE(tree->Relaties().VergelijkDubbeleRelatie(0, 1));
    ASSERT_EQ(tree->Relaties().RelationIndex().Count(), 1u);
    HUWELIJK kept;
    ASSERT_TRUE(tree->Relaties().ReadRelationRecord(id, kept));
    // Reading by id also proves that the remaining index entry leads to the record that was kept.
    EXPECT_TRUE(kept == (c.removesA ? b : a));
    EXPECT_TRUE(Contains(log.Lines(), u"Het volgende relatierecord"));
  }
  // One entry is left, so position 5 does not exist and the comparison is refused.
  EXPECT_FALSE(tree->Relaties().VergelijkDubbeleRelatie(0, 5));
}

// The report names every field, also the empty ones, so that a removed relation can be entered
// again by hand. A relation with no form set is reported as "huwelijk".
TEST_F(RelationRecords, TheRemovalReport) {
  HUWELIJK empty(77);
  empty.Partner1 = 3;
  empty.Partner2 = 4;
  LogCapture log;
  tree->Relaties().MeldVerwijderdeRelatie(empty);
  const UnicodeString expected =
      u"Het volgende relatierecord is tijdens het bestandscontrole en -reparatie verwijderd:"
      u"\r\nrelatie id: 77\r\npersoon 1: 3\r\npersoon 2: 4\r\ntype: huwelijk\r\nkinderloos: nee"
      u"\r\ndatum: \r\nplaats: \r\nbron: \r\nondertrouw datum: \r\nondertrouw plaats: \r\nondertrouw bron: "
      u"\r\nkerkelijk huwelijk datum: \r\nkerkelijk huwelijk plaats: \r\nkerkelijk huwelijk bron: "
      u"\r\nscheiding datum: \r\nscheiding plaats: \r\nscheiding bron: \r\nscheiding reden: \r\nscheiding type: "
      u"\r\nnotitie: ";
  // One log entry; the capture gives its lines.
  UnicodeString all;
  // Puts back the line ends that the capture took off, so that the whole report can be searched
  // for as one text.
  for (const UnicodeString& line : log.Lines()) all += line + u"\r\n";
  EXPECT_GT(all.Pos(expected), 0) << all.ToUtf8();

  HUWELIJK full(78);
  full.RelationType = HuwelijkType::Samenwonen;
  full.SetChildless(true);
  full.SetDivorceKind(ScheidingSoort::Geregistreerd);
  full.StartDate = Date(2, 3, 1990);
  full.StartPlace = Text(orvfPlaats, u"Utrecht");
  full.DivorceReason = Text(orvfRedenScheiding, u"onenigheid");
  full.Note = Text(orvfNotitie, u"zie akte");
  tree->Relaties().MeldVerwijderdeRelatie(full);
  UnicodeString joined;
  // None of the parts sought below occurs in the report of the empty relation, so finding them can
  // only be due to this second one.
  for (const UnicodeString& line : log.Lines()) joined += line + u"\n";
  for (const char16_t* part :
       {u"type: samenleven", u"kinderloos: ja", u"plaats: Utrecht", u"scheiding reden: onenigheid",
        u"scheiding type: scheiding geregistreerd", u"notitie: zie akte"}) {
    EXPECT_GT(joined.Pos(part), 0) << UnicodeString(part).ToUtf8();
  }
  // The date is formatted by the same function as in the program, so the test does not fix how a
  // date is written.
  EXPECT_GT(joined.Pos(u"datum: " + PackedDate::Format(PackedDate(full.StartDate))), 0);
}

}  // namespace
