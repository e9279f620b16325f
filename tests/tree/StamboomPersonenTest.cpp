#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/core/LogCapture.h"
#include "tests/recordfiles/RawRecordFiles.h"
#include "tests/tree/PersonFixture.h"

namespace {

using persontest::Date;
using persontest::ExpectBoxes;
using persontest::FilesOwnedElsewhere;
using persontest::ShownTexts;
using persontest::TreeTest;

class PersonRecords : public TreeTest {
 protected:
  // The live person records in the person file on disk, by number, with their slots.
  std::map<uint32_t, uint32_t> StoredPersons() {
    tree->FlushAll();
    const raw::DataFileBytes file =
        raw::DecodeDataFile(testsupport::ReadBytes(tree->filePersoon.FileName().ToUtf8()), sizeof(PERSOON));
    std::map<uint32_t, uint32_t> persons;
    for (uint32_t slot = 0; slot < file.Slots.size(); ++slot) {
      if (file.Slots[slot].Info == 0) persons[raw::U32At(file.Slots[slot].Record, 0)] = slot;
    }
    return persons;
  }
};

TEST_F(PersonRecords, NewNumbersFollowTheHighest) {
  EXPECT_EQ(Person(u"Jan", u"Smit"), 1u);
  EXPECT_EQ(Person(u"Piet", u"Smit", Geslacht::Man, 0, 57), 57u);
  EXPECT_EQ(Person(u"Klaas", u"Smit"), 58u);
  EXPECT_EQ(tree->PersonenLijst.Count(), 3u);
  // Each in the slot it was appended to, and the record knows its slot.
  const std::map<uint32_t, uint32_t> stored = StoredPersons();
  EXPECT_EQ(stored, (std::map<uint32_t, uint32_t>{{1, 0}, {57, 1}, {58, 2}}));
  for (const auto& [number, slot] : stored) EXPECT_EQ(Rec(number).RecordNr, slot);
}

TEST_F(PersonRecords, ADuplicateNumberIsRefusedAndChangesNothing) {
  ASSERT_EQ(Person(u"Jan", u"Smit", Geslacht::Man, 0, 7), 7u);
  ExpectBoxes(1);
  LogCapture log;
  PERSOON_REC twin(7);
  EXPECT_EQ(tree->AddPersoon(twin, false), 0u);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Intern nummer is niet uniek."});
  EXPECT_EQ(log.Lines().front(), u"Persoon toevoegen (7): [FOUT] intern nummer is niet uniek.");
  EXPECT_EQ(tree->PersonenLijst.Count(), 1u);
  EXPECT_EQ(StoredPersons().size(), 1u);
  // Quiet: logged, not shown.
  HeadlessDialogs::Reset();
  EXPECT_EQ(tree->AddPersoon(twin, true), 0u);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(PersonRecords, CreationStampAndOrigin) {
  struct Case {
    uint8_t origin;
    uint32_t created;
    uint8_t origin_after;
    uint32_t created_after;
  };
  const uint32_t today = Date(15, 6, 2024);
  const Case cases[] = {
      {PersoonHerkomst::NietGezet, 0, PersoonHerkomst::Ingevoerd, today},
      {PersoonHerkomst::Gedcom, 0, PersoonHerkomst::Gedcom, today},
      {PersoonHerkomst::ZonderStempel, 0, PersoonHerkomst::ZonderStempel, 0},
      {PersoonHerkomst::Ingevoerd, Date(1, 1, 2000), PersoonHerkomst::Ingevoerd, Date(1, 1, 2000)},
  };
  for (const Case& c : cases) {
    PERSOON_REC p;
    p.Origin = c.origin;
    p.CreatedDate = c.created;
    const uint32_t number = tree->AddPersoon(p, true);
    ASSERT_NE(number, 0u);
    EXPECT_EQ(Rec(number).Origin, c.origin_after);
    EXPECT_EQ(Rec(number).CreatedDate, c.created_after);
    EXPECT_EQ(Rec(number).CreatedTime != 0, c.created == 0 && c.created_after != 0);
  }
}

TEST_F(PersonRecords, AFailedAppendLeavesNoPersonBehind) {
  Person(u"Jan", u"Smit");
  HeadlessDialogs::Reset();
  {
    FilesOwnedElsewhere owned;
    EXPECT_EQ(Person(u"Piet", u"Smit"), 0u);
  }
  EXPECT_EQ(tree->PersonenLijst.Count(), 1u);
  EXPECT_EQ(tree->PersonenLijst.CountView(), 1u);
  // The number and slot of the refused person go to the next one, whose record is its own.
  const uint32_t next = Person(u"Klaas", u"Smit");
  EXPECT_EQ(next, 2u);
  EXPECT_EQ(StoredPersons(), (std::map<uint32_t, uint32_t>{{1, 0}, {2, 1}}));
  EXPECT_TRUE(tree->PersonenLijst.IsConsistent());
}

TEST_F(PersonRecords, AStampedWriteReplacesTheCachedRecordAndItsSlot) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  Person(u"Piet", u"Smit");
  const PERSOON_REC stored = Rec(jan);
  PERSOON_REC changed = stored;
  changed.Surname = Text(orvfAchternaam, u"Aalbers");
  changed.RecordNr = 99;  // never taken over: the person keeps its slot
  ASSERT_TRUE(tree->WritePersoon(stored, changed, true));
  EXPECT_EQ(Rec(jan).RecordNr, stored.RecordNr);
  EXPECT_EQ(Rec(jan).ChangedDate, Date(15, 6, 2024));
  EXPECT_EQ(Rec(jan).Surname, changed.Surname);
  // Its new place in the order: Aalbers before Smit.
  EXPECT_EQ(View(), (std::vector<uint32_t>{jan, 2}));
  SaveAndReopen();
  EXPECT_EQ(Rec(jan).Surname, changed.Surname);
  EXPECT_EQ(Rec(jan).RecordNr, 0u);
}

TEST_F(PersonRecords, WritesOfAnotherFormThanTheCachedOneAreRefused) {
  const uint32_t jan = Person(u"Jan", u"Smit", Geslacht::Man, Date(1, 2, 1990));
  const PERSOON_REC stored = Rec(jan);
  // A copy masked for publication: its dates gone, no record number.
  PERSOON_REC masked(jan);
  masked.FirstNames = stored.FirstNames;
  PERSOON_REC changed = masked;
  changed.Note = 5;
  EXPECT_FALSE(tree->WritePersoon(masked, changed, false));
  PERSOON_REC renumbered = stored;
  renumbered.Number = 77;
  EXPECT_FALSE(tree->WritePersoon(stored, renumbered, true));
  EXPECT_FALSE(tree->WritePersoon(PERSOON_REC(), changed, true));
  EXPECT_EQ(Rec(jan).BirthDate, Date(1, 2, 1990));
  EXPECT_EQ(tree->PersonenLijst.Count(), 1u);
}

TEST_F(PersonRecords, AFailedWritePutsTheStoredPersonBack) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t piet = Person(u"Piet", u"Aalbers");
  tree->PersonenLijst.ClearView();  // a filtered view without Jan
  tree->PersonenLijst.AddToView(tree->FindPersoonInLijst(piet));
  const PERSOON_REC stored = Rec(jan);
  PERSOON_REC changed = stored;
  changed.Surname = Text(orvfAchternaam, u"Aa");
  ExpectBoxes(1);
  {
    FilesOwnedElsewhere owned;
    EXPECT_FALSE(tree->WritePersoon(stored, changed, true));
  }
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Orvelin kan het record niet schrijven."});
  EXPECT_EQ(Rec(jan).Surname, stored.Surname);
  EXPECT_EQ(Rec(jan).ChangedDate, 0u);
  EXPECT_FALSE(tree->PersonenLijst.IsInFilter(jan));
  EXPECT_TRUE(tree->PersonenLijst.IsConsistent());
}

TEST_F(PersonRecords, SaveIfChangedWritesOnlyChanges) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const PERSOON_REC stored = Rec(jan);
  PERSOON_REC same = stored;
  same.KinshipText = u"oom";  // not part of the stored record
  ASSERT_TRUE(tree->SavePersoonIfChanged(stored, same));
  EXPECT_EQ(Rec(jan).ChangedDate, 0u);
  PERSOON_REC changed = stored;
  changed.Sex = Geslacht::Vrouw;
  ASSERT_TRUE(tree->SavePersoonIfChanged(stored, changed));
  EXPECT_EQ(Rec(jan).Sex, Geslacht::Vrouw);
  EXPECT_EQ(Rec(jan).ChangedDate, Date(15, 6, 2024));
}

TEST_F(PersonRecords, BeforeTheTreeIsOpenNothingIsWritten) {
  Stamboom closed(nullptr, true);
  PERSOON_REC a(3), b(3);
  b.Sex = Geslacht::Man;
  EXPECT_TRUE(closed.SavePersoonIfChanged(a, b));
  EXPECT_EQ(closed.PersonenLijst.Count(), 0u);
}

TEST_F(PersonRecords, ReopeningFillsTheListFromTheFile) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t piet = Person(u"Piet", u"Aalbers");
  const uint32_t klaas = Person(u"Klaas", u"Mulder");
  ASSERT_TRUE(tree->DeletePersoon(Rec(piet)));
  SaveAndReopen();
  EXPECT_EQ(tree->PersonenLijst.Count(), 2u);
  EXPECT_EQ(View(), (std::vector<uint32_t>{klaas, jan}));
  EXPECT_EQ(Rec(klaas).RecordNr, 2u);
  EXPECT_EQ(tree->GetRoepnaam(Rec(klaas)), u"Klaas");
  // The number of a deleted person comes back only when it was the highest.
  EXPECT_EQ(Person(u"Kees", u"Mulder"), 4u);
}

TEST_F(PersonRecords, ChoosingAPersonLeavesOutTheLinkedOnes) {
  const uint32_t a = Person(u"A", u"A");
  const uint32_t b = Person(u"B", u"B");
  const uint32_t c = Person(u"C", u"C");
  const uint32_t d = Person(u"D", u"D");
  tree->FilterPersonenLijst({a}, {c, 99});
  EXPECT_EQ(View(), (std::vector<uint32_t>{b, d}));
  EXPECT_EQ(tree->PersonenLijst.Count(), 4u);
  tree->FilterPersonenLijst({}, {});
  EXPECT_EQ(View().size(), 4u);
}

TEST_F(PersonRecords, TheGenerationKeyResortsAfterChanges) {
  persontest::SetSortKeys({18});
  const uint32_t parent = Person(u"A", u"A");
  const uint32_t child = Person(u"B", u"B");
  const uint32_t single = Person(u"C", u"C");
  ASSERT_TRUE(tree->SortPersonenLijst());
  RELATIE_IDX link(child);
  link.Verwant = parent;
  link.Type = RelatieType::Ouder;
  ASSERT_TRUE(tree->AddRelatieKoppeling(&link, true));
  // Unlinked first, then by generations of ancestors.
  EXPECT_EQ(View(), (std::vector<uint32_t>{single, parent, child}));
  ASSERT_TRUE(tree->DeletePersoon(Rec(parent)));
  EXPECT_EQ(View(), (std::vector<uint32_t>{child, single}));
  EXPECT_TRUE(tree->PersonenLijst.IsConsistent());
}

}  // namespace
