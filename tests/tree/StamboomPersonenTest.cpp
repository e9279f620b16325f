/*
 * Drives the tree's person store through adding, writing, deleting, filtering, sorting and
 * reopening, and checks the list in memory against the bytes of the record files. Records go in
 * through the fixture's helpers, or straight into the files where the store's own calls would
 * refuse them. Failures are provoked by letting another owner hold the files for a while, after
 * which list, view and file must still agree. The removal tests fill the files around one person,
 * take a snapshot before and after the deletion, and work out from the raw bytes which entries had
 * to go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/core/LogCapture.h"
#include "tests/recordfiles/RawRecordFiles.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using persontest::Date;
using persontest::ExpectBoxes;
using persontest::FilesOwnedElsewhere;
using persontest::ShownTexts;
using persontest::TreeTest;

// Adds the disk side to the tree fixture, so a test can compare the list in memory with what the
// person file really holds.
class PersonRecords : public TreeTest {
 protected:
  // The live person records in the person file on disk, by number, with their slots.
  std::map<uint32_t, uint32_t> StoredPersons() {
    // The file is read past the tree, so whatever is still buffered has to be on disk first.
    tree->FlushAll();
    const raw::DataFileBytes file = raw::DecodeDataFile(
        testsupport::ReadBytes(TestRepairFiles(*tree).filePersoon.FileName().ToUtf8()), sizeof(PERSOON));
    std::map<uint32_t, uint32_t> persons;
    for (uint32_t slot = 0; slot < file.Slots.size(); ++slot) {
      // Info 0 marks a live slot, and the person's number is the first word of the record. If a
      // number were stored twice, the later slot would win here, so compare the size as well when
      // looking for doubles.
      if (file.Slots[slot].Info == 0) persons[raw::U32At(file.Slots[slot].Record, 0)] = slot;
    }
    return persons;
  }
};

TEST_F(PersonRecords, NewNumbersFollowTheHighest) {
  EXPECT_EQ(Person(u"Jan", u"Smit"), 1u);
  // Asks for number 57 itself. The next person without a number gets 58, one above the highest,
  // and the gap from 2 to 56 is not filled.
  EXPECT_EQ(Person(u"Piet", u"Smit", Geslacht::Man, 0, 57), 57u);
  EXPECT_EQ(Person(u"Klaas", u"Smit"), 58u);
  EXPECT_EQ(tree->Personen().List().Count(), 3u);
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
  // An add answers the new number, or 0 when it was refused. The refusal must leave both the list
  // and the file with the one person they had.
  EXPECT_EQ(tree->Personen().AddPersoon(twin, false), 0u);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Intern nummer is niet uniek."});
  EXPECT_EQ(log.Lines().front(), u"Persoon toevoegen (7): [FOUT] intern nummer is niet uniek.");
  EXPECT_EQ(tree->Personen().List().Count(), 1u);
  EXPECT_EQ(StoredPersons().size(), 1u);
  // Quiet: logged, not shown.
  HeadlessDialogs::Reset();
  EXPECT_EQ(tree->Personen().AddPersoon(twin, true), 0u);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(PersonRecords, CreationStampAndOrigin) {
  struct Case {
    uint8_t origin;
    uint32_t created;
    uint8_t origin_after;
    uint32_t created_after;
  };
  // The stamps are compared with a fixed day, so this test needs the fixture's clock to stand at
  // 15 June 2024.
  const uint32_t today = Date(15, 6, 2024);
  // A missing date gets today's, except for ZonderStempel, which stays without one. An origin that
  // was not set becomes Ingevoerd, while Gedcom is kept. A date that is already there is left
  // alone.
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
    const uint32_t number = tree->Personen().AddPersoon(p, true);
    ASSERT_NE(number, 0u);
    EXPECT_EQ(Rec(number).Origin, c.origin_after);
    EXPECT_EQ(Rec(number).CreatedDate, c.created_after);
    // The time is set together with the date, and only when this add made the stamp. The record of
    // 1 January 2000 therefore keeps a time of 0.
    EXPECT_EQ(Rec(number).CreatedTime != 0, c.created == 0 && c.created_after != 0);
  }
}

TEST_F(PersonRecords, AFailedAppendLeavesNoPersonBehind) {
  Person(u"Jan", u"Smit");
  HeadlessDialogs::Reset();
  {
    // Until this scope closes the files belong to someone else and the append fails, so the add
    // answers 0.
    FilesOwnedElsewhere owned;
    EXPECT_EQ(Person(u"Piet", u"Smit"), 0u);
  }
  // Count covers the whole list and CountView the filtered rows; the refused person may be in
  // neither.
  EXPECT_EQ(tree->Personen().List().Count(), 1u);
  EXPECT_EQ(tree->Personen().List().CountView(), 1u);
  // The number and slot of the refused person go to the next one, whose record is its own.
  const uint32_t next = Person(u"Klaas", u"Smit");
  EXPECT_EQ(next, 2u);
  EXPECT_EQ(StoredPersons(), (std::map<uint32_t, uint32_t>{{1, 0}, {2, 1}}));
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
}

TEST_F(PersonRecords, ARunOfAddsAppendsAndSortsOnceAtItsOutermostEnd) {
  const uint32_t hidden = Person(u"Jan", u"Aalbers");
  // Aalbers would sort first of the four. Keeping him out of the view shows later that the closing
  // sort does not bring filtered-out persons back.
  tree->Personen().FilterPersonenLijst({hidden}, {});
  tree->Personen().BeginAddingPersons();
  tree->Personen().BeginAddingPersons();
  // Added in the order Zwart, Mulder, Bakker, the reverse of the sorted order, so that appending
  // and sorting give different views.
  const uint32_t last = Person(u"Jan", u"Zwart");
  const uint32_t middle = Person(u"Jan", u"Mulder");
  const uint32_t first = Person(u"Jan", u"Bakker");
  EXPECT_EQ(View(), (std::vector<uint32_t>{last, middle, first}));  // appended, in the order of adding
  // Looking up a person by number has to work during the run as well, while the rows are not in
  // sorted order.
  EXPECT_NE(tree->Personen().FindPersoonInLijst(middle), nullptr);
  tree->Personen().EndAddingPersons();
  EXPECT_FALSE(tree->Personen().List().IsConsistent());  // the inner end leaves the sorting to the outer
  tree->Personen().EndAddingPersons();
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
  // The three from the run and the one the filter hides: the list keeps persons that the view
  // leaves out.
  EXPECT_EQ(tree->Personen().List().Count(), 4u);
  EXPECT_EQ(View(), (std::vector<uint32_t>{first, middle, last}));  // the filtered-out person stays out
  // Afterwards an add goes to its sorted place again; an end without a run changes nothing.
  tree->Personen().EndAddingPersons();
  const uint32_t next = Person(u"Jan", u"Kok");
  EXPECT_EQ(View(), (std::vector<uint32_t>{first, next, middle, last}));
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
}

TEST_F(PersonRecords, AStampedWriteReplacesTheCachedRecordAndItsSlot) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  Person(u"Piet", u"Smit");
  const PERSOON_REC stored = Rec(jan);
  PERSOON_REC changed = stored;
  changed.Surname = Text(orvfAchternaam, u"Aalbers");
  changed.RecordNr = 99;  // never taken over: the person keeps its slot
  // The write takes the record as it was and as it should become. It sets ChangedDate itself; the
  // changed copy carries no date of its own.
  ASSERT_TRUE(tree->Personen().WritePersoon(stored, changed, true));
  EXPECT_EQ(Rec(jan).RecordNr, stored.RecordNr);
  EXPECT_EQ(Rec(jan).ChangedDate, Date(15, 6, 2024));
  EXPECT_EQ(Rec(jan).Surname, changed.Surname);
  // Its new place in the order: Aalbers before Smit.
  EXPECT_EQ(View(), (std::vector<uint32_t>{jan, 2}));
  // Reading from the file again shows that the change reached the disk, and that it was written to
  // slot 0 and not to the 99 given above.
  SaveAndReopen();
  EXPECT_EQ(Rec(jan).Surname, changed.Surname);
  EXPECT_EQ(Rec(jan).RecordNr, 0u);
}

// The records a fill makes share one block; replacing, removing and clearing them goes as for
// records added one at a time (a sanitizer build sees a wrong free or a leaked part).
TEST_F(PersonRecords, FilledRecordsAreReplacedRemovedAndClearedLikeAddedOnes) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t piet = Person(u"Piet", u"Smit");
  const uint32_t klaas = Person(u"Klaas", u"Smit");
  // Needed for this test: after reopening, the three records come from a fill instead of from
  // separate adds.
  SaveAndReopen();
  // This text is kept in the listed record and not in the file. Finding it again further on shows
  // that Klaas's record was not rebuilt by the write, the deletion and the add in between.
  tree->Personen().List().FindPersoon(klaas)->SetVerwantschapTekst(u"neef");
  PERSOON_REC changed = Rec(jan);
  changed.Surname = Text(orvfAchternaam, u"Aalbers");
  ASSERT_TRUE(tree->Personen().WritePersoon(Rec(jan), changed, true));
  ASSERT_TRUE(tree->Personen().DeletePersoon(Rec(piet)));
  const uint32_t kees = Person(u"Kees", u"Mulder");
  EXPECT_EQ(View(), (std::vector<uint32_t>{jan, kees, klaas}));
  EXPECT_EQ(tree->Personen().List().FindPersoon(klaas)->GetVerwantschapTekst(), u"neef");
  // Clears a list that by now mixes filled records with ones added or replaced separately, and
  // fills it again from the file.
  ASSERT_TRUE(tree->Personen().LoadPersonenLijst());
  EXPECT_EQ(View(), (std::vector<uint32_t>{jan, kees, klaas}));
  EXPECT_EQ(Rec(jan).Surname, changed.Surname);
}

TEST_F(PersonRecords, WritesOfAnotherFormThanTheCachedOneAreRefused) {
  const uint32_t jan = Person(u"Jan", u"Smit", Geslacht::Man, Date(1, 2, 1990));
  const PERSOON_REC stored = Rec(jan);
  // A copy masked for publication: its dates gone, no record number.
  PERSOON_REC masked(jan);
  // The copy has the right number and first names but no birth date. Had it been accepted as the
  // stored form, the write would have replaced the date of 1 February 1990 with an empty one.
  masked.FirstNames = stored.FirstNames;
  PERSOON_REC changed = masked;
  changed.Note = 5;
  EXPECT_FALSE(tree->Personen().WritePersoon(masked, changed, false));
  // Links and indexes name a person by number, so a write that changed the number would leave them
  // pointing at the old one.
  PERSOON_REC renumbered = stored;
  renumbered.Number = 77;
  EXPECT_FALSE(tree->Personen().WritePersoon(stored, renumbered, true));
  EXPECT_FALSE(tree->Personen().WritePersoon(PERSOON_REC(), changed, true));
  EXPECT_EQ(Rec(jan).BirthDate, Date(1, 2, 1990));
  EXPECT_EQ(tree->Personen().List().Count(), 1u);
}

TEST_F(PersonRecords, AFailedWritePutsTheStoredPersonBack) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t piet = Person(u"Piet", u"Aalbers");
  tree->Personen().List().ClearView();  // a filtered view without Jan
  tree->Personen().List().AddToView(tree->Personen().FindPersoonInLijst(piet));
  const PERSOON_REC stored = Rec(jan);
  PERSOON_REC changed = stored;
  // The text goes into the pool before the files are taken away, so that what fails below is the
  // write of the person. "Aa" would also sort before Aalbers, so a place in the order that was not
  // put back would show.
  changed.Surname = Text(orvfAchternaam, u"Aa");
  ExpectBoxes(1);
  {
    FilesOwnedElsewhere owned;
    EXPECT_FALSE(tree->Personen().WritePersoon(stored, changed, true));
  }
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Orvelin kan het record niet schrijven."});
  EXPECT_EQ(Rec(jan).Surname, stored.Surname);
  EXPECT_EQ(Rec(jan).ChangedDate, 0u);
  // Jan was outside the view before the write, so putting the stored person back must not add him
  // to it.
  EXPECT_FALSE(tree->Personen().List().IsInFilter(jan));
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
}

TEST_F(PersonRecords, SaveIfChangedWritesOnlyChanges) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const PERSOON_REC stored = Rec(jan);
  PERSOON_REC same = stored;
  same.SetVerwantschapTekst(u"oom");  // not part of the stored record
  // Answers true although nothing is written, since there was nothing to save. The empty
  // ChangedDate below is the proof that no write took place.
  ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(stored, same));
  EXPECT_EQ(Rec(jan).ChangedDate, 0u);
  PERSOON_REC changed = stored;
  changed.Sex = Geslacht::Vrouw;
  ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(stored, changed));
  EXPECT_EQ(Rec(jan).Sex, Geslacht::Vrouw);
  EXPECT_EQ(Rec(jan).ChangedDate, Date(15, 6, 2024));
}

// The tree is made but not opened. The two records differ in sex, so it is not their being equal
// that prevents a write; the call still answers true and the list stays empty.
TEST_F(PersonRecords, BeforeTheTreeIsOpenNothingIsWritten) {
  Stamboom closed(nullptr, true);
  PERSOON_REC a(3), b(3);
  b.Sex = Geslacht::Man;
  EXPECT_TRUE(closed.Personen().SavePersoonIfChanged(a, b));
  EXPECT_EQ(closed.Personen().List().Count(), 0u);
}

TEST_F(PersonRecords, ReopeningFillsTheListFromTheFile) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t piet = Person(u"Piet", u"Aalbers");
  const uint32_t klaas = Person(u"Klaas", u"Mulder");
  // Piet has the middle number, 2, in slot 1. The deletion leaves that slot empty instead of
  // moving Klaas up from slot 2, and the next new number is 4 because 3 is still in use.
  ASSERT_TRUE(tree->Personen().DeletePersoon(Rec(piet)));
  SaveAndReopen();
  EXPECT_EQ(tree->Personen().List().Count(), 2u);
  EXPECT_EQ(View(), (std::vector<uint32_t>{klaas, jan}));
  EXPECT_EQ(Rec(klaas).RecordNr, 2u);
  EXPECT_EQ(tree->Personen().GetRoepnaam(Rec(klaas)), u"Klaas");
  // The number of a deleted person comes back only when it was the highest.
  EXPECT_EQ(Person(u"Kees", u"Mulder"), 4u);
}

// A person file long enough to be read in several runs side by side, with numbers stored twice
// within a run and across runs, and deleted slots: the list is what a walk in slot order makes.
TEST_F(PersonRecords, ALongPersonFileKeepsTheFirstSlotOfANumberAndLogsTheOthersInSlotOrder) {
  constexpr uint32_t kSlots = 50000;
  // slot -> the number stored there, where it is not slot + 1.
  const std::map<uint32_t, uint32_t> twins = {{5, 3}, {6, 3}, {20000, 45001}, {40000, 2}, {45000, 45001}, {49999, 1}};
  const std::set<uint32_t> deleted = {4, 16383, 16384, 33000};
  // Written straight to the person file, because AddPersoon refuses a number that is already
  // there. Without an entry in twins, a slot holds its own index plus one.
  for (uint32_t slot = 0; slot < kSlots; ++slot) {
    const auto twin = twins.find(slot);
    ASSERT_TRUE(
        TestRepairFiles(*tree).filePersoon.Append(PERSOON(twin != twins.end() ? twin->second : slot + 1), true));
  }
  for (uint32_t slot : deleted) ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Delete(slot, true));
  LogCapture log;
  // The fill should keep 49991 persons: 50000 slots less 6 twins and 4 deleted ones, plus 1 for
  // slot 20000, which is listed as a twin but is the first to hold 45001.
  ASSERT_TRUE(tree->Personen().LoadPersonenLijst());

  std::vector<UnicodeString> doubles;
  for (const UnicodeString& line : log.Lines()) {
    if (line.Pos(u"staat dubbel") > 0) doubles.push_back(line);
  }
  // Five lines for six twins: slot 20000 is the first with 45001 and is kept, so the line for that
  // number names slot 45000. The lines follow the slots and not the person numbers.
  EXPECT_EQ(doubles, (std::vector<UnicodeString>{u"Persoon 3 staat dubbel in het personenbestand (record 5)",
                                                 u"Persoon 3 staat dubbel in het personenbestand (record 6)",
                                                 u"Persoon 2 staat dubbel in het personenbestand (record 40000)",
                                                 u"Persoon 45001 staat dubbel in het personenbestand (record 45000)",
                                                 u"Persoon 1 staat dubbel in het personenbestand (record 49999)"}));
  // Slot 20000 comes first for 45001; the numbers its twins stood for are nobody's.
  EXPECT_EQ(tree->Personen().List().Count(), kSlots - twins.size() - deleted.size() + 1);
  for (const auto& [number, slot] : std::map<uint32_t, uint32_t>{{1, 0}, {2, 1}, {3, 2}, {45001, 20000}, {49999, 49998}}) {
    ASSERT_NE(tree->Personen().List().FindPersoon(number), nullptr) << number;
    EXPECT_EQ(tree->Personen().List().FindPersoon(number)->RecordNr, slot) << number;
  }
  // The first four numbers stood in deleted slots, such as 5 in slot 4. The other five would have
  // been in slots that hold a twin instead, such as 6 in slot 5.
  for (uint32_t number : {5u, 16384u, 16385u, 33001u, 6u, 7u, 20001u, 40001u, 50000u}) {
    EXPECT_EQ(tree->Personen().List().FindPersoon(number), nullptr) << number;
  }
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
}

TEST_F(PersonRecords, ChoosingAPersonLeavesOutTheLinkedOnes) {
  const uint32_t a = Person(u"A", u"A");
  const uint32_t b = Person(u"B", u"B");
  const uint32_t c = Person(u"C", u"C");
  const uint32_t d = Person(u"D", u"D");
  // Persons in either list are left out. Number 99 belongs to nobody and has no effect.
  tree->Personen().FilterPersonenLijst({a}, {c, 99});
  EXPECT_EQ(View(), (std::vector<uint32_t>{b, d}));
  EXPECT_EQ(tree->Personen().List().Count(), 4u);
  // Two empty lists leave nobody out, so this also undoes the earlier filter.
  tree->Personen().FilterPersonenLijst({}, {});
  EXPECT_EQ(View().size(), 4u);
}

TEST_F(PersonRecords, TheGenerationKeyResortsAfterChanges) {
  persontest::SetSortKeys({18});
  const uint32_t parent = Person(u"A", u"A");
  const uint32_t child = Person(u"B", u"B");
  const uint32_t single = Person(u"C", u"C");
  ASSERT_TRUE(tree->Personen().SortPersonenLijst());
  RELATIE_IDX link(child);
  // Read from the child's side: the parent is the child's Ouder.
  link.Verwant = parent;
  link.Type = RelatieType::Ouder;
  // Adding the link changes the generations, and the view must follow without another call to
  // SortPersonenLijst.
  ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, true));
  // Unlinked first, then by generations of ancestors.
  EXPECT_EQ(View(), (std::vector<uint32_t>{single, parent, child}));
  // The link goes with the parent. The child then has no ancestor left and ranks equal to the
  // single person, so the order between them is B before C again.
  ASSERT_TRUE(tree->Personen().DeletePersoon(Rec(parent)));
  EXPECT_EQ(View(), (std::vector<uint32_t>{child, single}));
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
}

}  // namespace

namespace {

// The entries of an index or link file, read from its bytes: a 20-byte header, then entries.
std::vector<std::string> EntriesOnDisk(const std::string& path, size_t size) {
  const std::string bytes = testsupport::ReadBytes(path);
  std::vector<std::string> entries;
  // A piece at the end that is shorter than one entry is left out.
  for (size_t at = 20; at + size <= bytes.size(); at += size) entries.push_back(bytes.substr(at, size));
  return entries;
}

// The live records of a data file, read from its bytes.
std::vector<std::string> LiveRecordsOnDisk(const std::string& path, size_t size) {
  std::vector<std::string> records;
  // Deleted slots are skipped and the rest stay in slot order, so two readings of a file differ by
  // the records that went and not by the gaps they left.
  for (const raw::DataSlot& slot : raw::DecodeDataFile(testsupport::ReadBytes(path), size).Slots) {
    if (slot.Info == 0) records.push_back(slot.Record);
  }
  return records;
}

// The index counts words of four bytes, so word 3 starts at byte 12.
uint32_t Word(const std::string& entry, size_t index) { return raw::U32At(entry, 4 * index); }

// Every record file of the tree as its entries or live records, by suffix.
struct TreeContents {
  // Keyed by file suffix. Records are kept as raw bytes, so comparing two maps finds a change in
  // any field of them.
  std::map<std::string, std::vector<std::string>> Files;
};

// Size is the length in bytes of one record or entry, and Data chooses between reading slots with
// deletion marks and reading plain entries after a header.
struct FileShape {
  const char* Suffix;
  size_t Size;
  bool Data;
};

// The sizes are those on disk. When a record layout changes, its size here has to change too, or
// the bytes are cut at the wrong places and the words read from them mean nothing.
constexpr FileShape kShapes[] = {
    {"_sp", 144, true},   {"_sr", 40, true},   {"_so", 40, true},   {"_sh", 72, true},    {"_sf", 64, true},
    {"_ma", 28, true},    {"_gr", 20, true},   {"_ci", 172, true},  {"_mm", 124, true},   {"_mv", 28, true},
    {"_kp", 32, false},   {"_xpi", 8, false},  {"_xoi", 8, false},  {"_xhi", 20, false},  {"_gri", 8, false},
    {"_cii", 8, false},   {"_mmi", 12, false}, {"_mvi", 16, false}, {"_sfkp", 16, false}, {"_makp", 28, false},
    {"_grkp", 16, false},
};

TreeContents ReadContents(Stamboom& tree) {
  // The files are read directly, so pending writes have to be on disk before the snapshot.
  tree.FlushAll();
  TreeContents contents;
  for (const FileShape& shape : kShapes) {
    const std::string path = tree.GetBasePath().ToUtf8() + shape.Suffix + ".qvf";
    contents.Files[shape.Suffix] = shape.Data ? LiveRecordsOnDisk(path, shape.Size) : EntriesOnDisk(path, shape.Size);
  }
  return contents;
}

// `before` without the entries that `goes` picks, in their order.
std::vector<std::string> Without(const std::vector<std::string>& before,
                                 const std::function<bool(const std::string&)>& goes) {
  // Keeping the order makes the comparison notice entries that were shuffled as well as entries
  // that were lost.
  std::vector<std::string> kept;
  for (const std::string& entry : before) {
    if (!goes(entry)) kept.push_back(entry);
  }
  return kept;
}

}  // namespace

// Writes facts, links, conditions and matches straight to their files, so one person can hang in
// many of them at once. Where a record has an index entry, the helper must write both, as the tree
// would.
class PersonRemoval : public PersonRecords {
 protected:
  template <class T>
  void AddData(DataFile<T>& file, const T& record) {
    // A failed assertion here ends the helper and not the test that called it.
    ASSERT_TRUE(file.Append(record, true));
  }
  template <class T>
  void AddLink(JoinFile<T>& file, uint32_t id1, int32_t kind1, uint32_t id2, int32_t kind2) {
    // The empty braces clear the fields that are not set below, so the bytes of an entry do not
    // depend on what was in memory.
    T link{};
    link.Id1 = id1;
    link.ObjectSoort1 = kind1;
    link.Id2 = id2;
    link.ObjectSoort2 = kind2;
    ASSERT_TRUE(file.Add(link));
  }
  void AddCondition(uint32_t group, uint32_t person, uint8_t kind) {
    Conditie<char16_t> condition(group, person);
    condition.Soort = kind;
    // The count before the append is the slot that the new record will get. The index entry is
    // written first with that number, so nothing may be appended to this file in between.
    condition.RecordNr = tree->Groepen().ConditionRecords().Count();
    CONDITIE_IDX entry;
    entry.Groep = group;
    entry.RecordNr = condition.RecordNr;
    ASSERT_GE(TestRepairFiles(*tree).fileConditieIdx.Add(entry), 0);
    AddData(TestRepairFiles(*tree).fileConditie, condition);
  }
  void AddMatch(uint32_t person, uint32_t kind, int valueAdds) {
    MyHeritageMatch match;
    match.Persoon = person;
    match.Soort = kind;
    MyHeritageMatchIndex entry;
    entry.Persoon = person;
    entry.Soort = static_cast<int32_t>(kind);
    // Uses the current count as the coming slot, as for conditions, and the values below do the
    // same in their own file.
    entry.RecordNr = tree->Matches().MatchRecords().Count();
    ASSERT_GE(TestRepairFiles(*tree).fileMatchIdx.Add(entry), 0);
    AddData(TestRepairFiles(*tree).fileMatch, match);
    for (int i = 0; i < valueAdds; ++i) {
      MyHeritageValueAdd value;
      value.Persoon = person;
      value.Soort = kind;
      // Alternates between 1 and 2. Three values get 1, 2, 1, so the first and third have index
      // entries that differ in their slot alone.
      value.MatchType = 1 + i % 2;
      MyHeritageValueAddIndex valueEntry;
      valueEntry.Persoon = person;
      valueEntry.Soort = static_cast<int32_t>(kind);
      valueEntry.MatchType = value.MatchType;
      valueEntry.RecordNr = tree->Matches().ValueRecords().Count();
      ASSERT_GE(TestRepairFiles(*tree).fileMatchValueIdx.Add(valueEntry), 0);
      AddData(TestRepairFiles(*tree).fileMatchValue, value);
    }
  }
};

// Deleting a person removes every record and link that hangs on it and nothing else; the fact and
// material records it shared stay.
TEST_F(PersonRemoval, EverythingThatHangsOnThePersonAndNothingElse) {
  const uint32_t x = Person(u"Xander", u"Smit", Geslacht::Man, Date(1, 1, 1950));
  const uint32_t partner = Person(u"Petra", u"Smit", Geslacht::Vrouw);
  const uint32_t child = Person(u"Carla", u"Smit", Geslacht::Vrouw);
  const uint32_t father = Person(u"Frans", u"Smit", Geslacht::Man);
  const uint32_t witness = Person(u"Wim", u"Mulder", Geslacht::Man);
  const uint32_t partnersWitness = Person(u"Wanda", u"Mulder", Geslacht::Vrouw);
  const uint32_t second = Person(u"Quinten", u"Bos", Geslacht::Man);
  const uint32_t otherWitness = Person(u"Otto", u"Bos", Geslacht::Man);
  // Couple also links the two partners. With the child, the father, the witness and the baptism of
  // the child, x then stands in five links, and the mirrors double that to ten entries.
  const uint32_t marriage = Couple(x, partner);
  const uint32_t otherMarriage = Couple(partner, second);
  ASSERT_TRUE(Link(x, child, RelatieType::Kind, marriage));
  ASSERT_TRUE(Link(partner, child, RelatieType::Kind, marriage));
  ASSERT_TRUE(Link(x, father, RelatieType::Ouder));
  ASSERT_TRUE(Link(x, witness, RelatieType::GetuigeHuwelijk, marriage));
  // This link runs from the partner to her witness and does not name x. It still has to go,
  // because it belongs to the marriage of x; the witness of her other marriage stays.
  ASSERT_TRUE(Link(partner, partnersWitness, RelatieType::GetuigeRegistratie, marriage));
  ASSERT_TRUE(Link(partner, otherWitness, RelatieType::GetuigeHuwelijk, otherMarriage));
  ASSERT_TRUE(Link(child, x, RelatieType::GetuigeDoop));
  ASSERT_TRUE(tree->Personen().AddGeboorte(GEBOORTE(x)));
  ASSERT_TRUE(tree->Personen().AddOverlijden(OVERLIJDEN(x)));
  ASSERT_TRUE(tree->Personen().AddGeboorte(GEBOORTE(child)));
  // Fact 1 is linked to x alone, fact 2 to x and the child, and fact 3 to the partner. The links
  // of x go, but the three fact records stay.
  for (uint32_t fact = 1; fact <= 3; ++fact) AddData(TestRepairFiles(*tree).fileFeit, FEIT(fact));
  AddLink(TestRepairFiles(*tree).fileFeitKoppeling, x, ObjectSoort::Persoon, 1, ObjectSoort::Feit);
  AddLink(TestRepairFiles(*tree).fileFeitKoppeling, x, ObjectSoort::Persoon, 2, ObjectSoort::Feit);
  AddLink(TestRepairFiles(*tree).fileFeitKoppeling, child, ObjectSoort::Persoon, 2, ObjectSoort::Feit);
  AddLink(TestRepairFiles(*tree).fileFeitKoppeling, partner, ObjectSoort::Persoon, 3, ObjectSoort::Feit);
  AddLink(TestRepairFiles(*tree).fileMateriaalKoppeling, x, ObjectSoort::Persoon, 1, ObjectSoort::Materiaal);
  AddLink(TestRepairFiles(*tree).fileMateriaalKoppeling, partner, ObjectSoort::Persoon, 1, ObjectSoort::Materiaal);
  AddLink(TestRepairFiles(*tree).fileGroepKoppeling, x, ObjectSoort::Persoon, 1, ObjectSoort::Groep);
  AddLink(TestRepairFiles(*tree).fileGroepKoppeling, partner, ObjectSoort::Persoon, 1, ObjectSoort::Groep);
  // Of these four, the two of kind Samenstelling on x go. The partner's condition stays, and so
  // does the one of kind Regel, even though it names x.
  AddCondition(1, partner, ConditieSoort::Samenstelling);
  AddCondition(1, x, ConditieSoort::Samenstelling);
  AddCondition(2, x, ConditieSoort::Regel);
  AddCondition(2, x, ConditieSoort::Samenstelling);
  // Person x has two matches with four values between them. The partner's match and its two values
  // must stay, although it shares its kind with the first match of x.
  AddMatch(x, 1, 3);
  AddMatch(x, 2, 1);
  AddMatch(partner, 1, 2);

  const TreeContents before = ReadContents(*tree);
  ASSERT_TRUE(tree->Personen().DeletePersoon(Rec(x)));
  // The flag for a deletion in progress must be off again once the call returns.
  EXPECT_FALSE(BezigMetVerwijderen);
  const TreeContents after = ReadContents(*tree);

  // What goes, decided from the bytes: x's own words, and the witnesses of x's relation.
  // A side of a link naming x as a person: (x, 1).
  auto personSide = [x](const std::string& e) {
    return (Word(e, 0) == x && Word(e, 1) == 1) || (Word(e, 2) == x && Word(e, 3) == 1);
  };
  auto link = [&](const std::string& e) {
    // The type is in the low half of word 3, and the mask drops the rest. The four witness types
    // are also tested on the relation number in word 2, since such an entry can belong to the
    // marriage without naming x.
    const uint32_t type = Word(e, 3) & 0xFFFF;
    const bool relationWitness = type == 7 || type == 8 || type == 13 || type == 14;
    return Word(e, 0) == x || Word(e, 1) == x || (relationWitness && Word(e, 2) == marriage);
  };
  auto composedFromX = [x](const std::string& e) { return Word(e, 1) == x && static_cast<uint8_t>(e[12]) == 2; };
  // An index entry of a condition holds its group and slot but no person. The slots that go are
  // therefore collected from the condition records first and looked up in the index rule below.
  std::set<uint32_t> goneConditions;
  for (const std::string& e : before.Files.at("_ci")) {
    if (composedFromX(e)) goneConditions.insert(Word(e, 2));
  }
  ASSERT_EQ(goneConditions.size(), 2u);
  // One rule per file that should lose something, given as a test on the raw entry. A file without
  // a rule, such as the fact or group records, must come out unchanged.
  const std::map<std::string, std::function<bool(const std::string&)>> goes = {
      {"_sp", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_sr", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_so", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_sh", [marriage](const std::string& e) { return Word(e, 2) == marriage; }},
      {"_ci", composedFromX},
      {"_mm", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_mv", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_kp", link},
      {"_xpi", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_xoi", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_xhi", [marriage](const std::string& e) { return Word(e, 3) == marriage; }},
      {"_cii", [&](const std::string& e) { return goneConditions.count(Word(e, 1)) != 0; }},
      {"_mmi", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_mvi", [x](const std::string& e) { return Word(e, 0) == x; }},
      {"_sfkp", personSide},
      {"_makp", personSide},
      {"_grkp", personSide},
  };
  for (const FileShape& shape : kShapes) {
    const auto rule = goes.find(shape.Suffix);
    const std::vector<std::string>& was = before.Files.at(shape.Suffix);
    const std::vector<std::string> expected = rule == goes.end() ? was : Without(was, rule->second);
    EXPECT_EQ(after.Files.at(shape.Suffix), expected) << shape.Suffix;
    // Every file this tree fills lost something, or was meant to keep everything.
    if (rule != goes.end()) {
      // Guards the test itself: a rule that picked nothing would make the comparison above pass
      // without showing that anything was removed.
      EXPECT_LT(expected.size(), was.size()) << shape.Suffix;
    }
  }
  EXPECT_EQ(after.Files.at("_sf").size(), 3u);
  // Five links of x and the registration witness of its marriage, each with its mirror.
  EXPECT_EQ(after.Files.at("_kp").size(), before.Files.at("_kp").size() - 12);

  // The list no longer holds the person; the tree reopens with the same contents.
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(x), nullptr);
  // Eight persons were added and one is gone. The next line asks for a number nobody has, which
  // must be refused.
  EXPECT_EQ(tree->Personen().List().Count(), 7u);
  EXPECT_FALSE(tree->Personen().DeletePersoon(Rec(partner + 100)));
  SaveAndReopen();
  const TreeContents reopened = ReadContents(*tree);
  // Saving and opening again may not bring back an entry that was deleted, nor drop one that was
  // kept.
  EXPECT_EQ(reopened.Files, after.Files);
  EXPECT_EQ(tree->Personen().List().Count(), 7u);
}

TEST_F(PersonRemoval, RefusedWholeWhileAnotherThreadOwnsTheFiles) {
  const uint32_t x = Person(u"X", u"X");
  const uint32_t y = Person(u"Y", u"Y");
  ASSERT_TRUE(Link(x, y, RelatieType::Ouder));
  const TreeContents before = ReadContents(*tree);
  {
    FilesOwnedElsewhere owned;
    EXPECT_FALSE(tree->Personen().DeletePersoon(Rec(x)));
  }
  // The refusal has to come before the first write. A deletion that stopped halfway would leave
  // links to a person who is gone, or a person without its links.
  EXPECT_EQ(ReadContents(*tree).Files, before.Files);
  EXPECT_NE(tree->Personen().FindPersoonInLijst(x), nullptr);
}
