// The tree's fact, source and material lists and the fact operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/tree/RecordTreeFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tests/support/TreeRepairFilesTestDoor.h"
#include "tree/objFeit.h"

namespace {

// The first of January in every case, so that two facts differ in date by their year alone.
uint32_t Date(int year) { return PackedDate(1, 1, year).GetValue(); }

// A fact without a number, which the adding gives it. Without a start it is undated.
FEIT Fact(int32_t kind, uint32_t start = 0) {
  FEIT feit;
  feit.Kind = kind;
  feit.StartDate = start;
  return feit;
}

std::vector<uint32_t> Numbers(const std::vector<FEIT>& feiten) {
  std::vector<uint32_t> numbers;
  for (const FEIT& feit : feiten) numbers.push_back(feit.Number);
  return numbers;
}

// The facts of the list in its order.
std::vector<uint32_t> ListNumbers(const GenericList<FEIT>& list) {
  std::vector<uint32_t> numbers;
  for (uint32_t i = 0; i < list.Count(); ++i) numbers.push_back(list[i]->Number);
  return numbers;
}

// Refuses every change of the record files while it lives, as the read-only mode does.
struct RefusedChanges {
  // The owner is cleared before the flag goes up, so the flag is never on beside an owner left
  // from earlier. The destructor lowers it again, also when a failed ASSERT leaves the test early.
  RefusedChanges() {
    ExclusiveOwnerThread = 0;
    ExclusiveAccess = true;
  }
  ~RefusedChanges() { ExclusiveAccess = false; }
};

class StamboomFeitenTest : public ::testing::Test {
 protected:
  // Takes the fact by value: the number that AddFeit writes into its argument stays in this copy,
  // so tests go by the returned number.
  uint32_t Add(uint32_t owner, FEIT feit) { return tree->Feiten().AddFeit(owner, ObjectSoort::Persoon, feit, true); }

  recordtest::TreeScope tree;
};

TEST_F(StamboomFeitenTest, NewFactsTakeTheNumberAfterTheHighest) {
  const uint32_t jan = tree.Persoon();
  FEIT first = Fact(FeitSoort::Beroep);
  EXPECT_EQ(tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, first, true), 1u);
  EXPECT_EQ(first.Number, 1u);
  // These get numbers 2 to 5. With 2, 3 and 4 deleted the highest is still 5, so the next fact is
  // 6 and the gap is not filled.
  for (int i = 0; i < 4; ++i) Add(jan, Fact(FeitSoort::Religie));
  for (uint32_t gone : {2u, 3u, 4u}) tree->Feiten().DeleteFeit(jan, ObjectSoort::Persoon, gone);
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{1, 5}));
  EXPECT_EQ(Add(jan, Fact(FeitSoort::Titel)), 6u);
  // The record carries its slot, which the file holds it in.
  const FEIT* stored = tree->Feiten().List().Get(6);
  ASSERT_NE(stored, nullptr);
  // Slots count from 0. Five facts were written before this one, so it lies in slot 5, and the
  // slots freed by the deletions are not used for it.
  EXPECT_EQ(stored->RecordNr, 5u);
  FEIT onDisk;
  EXPECT_EQ(tree->Feiten().FactRecords().Read(onDisk, 5), 1);
  EXPECT_TRUE(onDisk == *stored);
}

TEST_F(StamboomFeitenTest, ARunOfAddsAppendsAndSortsOnceAtItsOutermostEnd) {
  const uint32_t jan = tree.Persoon();
  const uint32_t before = Add(jan, Fact(FeitSoort::Adres, Date(1960)));
  // Two runs, one inside the other. The first end below only closes the inner one and leaves the
  // list as it was added; the second sorts it.
  tree->Feiten().BeginAddingFacts();
  tree->Feiten().BeginAddingFacts();
  const uint32_t late = Add(jan, Fact(FeitSoort::Adres, Date(1950)));
  const uint32_t middle = Add(jan, Fact(FeitSoort::Adres, Date(1920)));
  const uint32_t early = Add(jan, Fact(FeitSoort::Adres, Date(1900)));
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{before, late, middle, early}));
  ASSERT_NE(tree->Feiten().List().Get(middle), nullptr);  // found by number while the run lasts
  tree->Feiten().EndAddingFacts();
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{before, late, middle, early}));
  tree->Feiten().EndAddingFacts();
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{early, middle, late, before}));
  // Afterwards an add waits at the end until the order is asked for; an end without a run changes
  // nothing.
  tree->Feiten().EndAddingFacts();
  // 1930 belongs between middle (1920) and late (1950), but it stays last until SortFactList is
  // called.
  const uint32_t next = Add(jan, Fact(FeitSoort::Adres, Date(1930)));
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{early, middle, late, before, next}));
  tree->Feiten().SortFactList();
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{early, middle, next, late, before}));
}

// Facts added one at a time wait at the end of the list: a few are put in place one by one, many by
// one sort, and a change or removal of a fact first puts the waiting ones in place.
TEST_F(StamboomFeitenTest, FactsAddedOneAtATimeComeInOrderWhenTheOrderIsAskedFor) {
  const uint32_t jan = tree.Persoon();
  // The order that SortFactList should give, used here only to look at the list and not to change
  // it.
  const CompareFeit order(&*tree, true);
  const auto sorted = [&] {
    const std::vector<FEIT*> facts = tree->Feiten().List().Records();
    return std::is_sorted(facts.begin(), facts.end(), order);
  };
  for (int count : {3, 200}) {
    // The years run backwards from 1990, so each batch is out of order until it is sorted. The 3
    // and the 200 cover the two ways of putting waiting facts in place.
    for (int i = 0; i < count; ++i) Add(jan, Fact(FeitSoort::Adres, Date(1990 - i)));
    EXPECT_FALSE(sorted()) << count;
    tree->Feiten().SortFactList();
    EXPECT_TRUE(sorted()) << count;
  }
  const uint32_t late = Add(jan, Fact(FeitSoort::Adres, Date(1700)));
  const uint32_t gone = Add(jan, Fact(FeitSoort::Adres, Date(1600)));
  // A copy: the record in the list must not be altered directly, as UpdateFeit compares, writes
  // and moves it.
  FEIT changed = *tree->Feiten().List().Get(late);
  changed.StartDate = Date(1995);
  EXPECT_TRUE(tree->Feiten().UpdateFeit(changed));
  tree->Feiten().DeleteFeit(jan, ObjectSoort::Persoon, gone);
  EXPECT_TRUE(sorted());
  // 3 + 200 + 2 added and one deleted leaves 204. The changed fact went from 1700 to 1995, later
  // than all the others, so it is at the last index, 203.
  EXPECT_EQ(tree->Feiten().List().Count(), 204u);
  EXPECT_EQ(tree->Feiten().List()[203]->Number, late);
}

TEST_F(StamboomFeitenTest, ASharedFactGoesWithItsLastLink) {
  const uint32_t jan = tree.Persoon(u"Jansen", u"Jan");
  const uint32_t piet = tree.Persoon(u"Jansen", u"Piet");
  const uint32_t fact = Add(jan, Fact(FeitSoort::Adres, Date(1900)));
  FEIT_KOPPELING link;
  // The second link is written straight into the link file, so that both persons share one fact
  // instead of each having a copy.
  link.Id1 = piet;
  link.ObjectSoort1 = ObjectSoort::Persoon;
  link.Id2 = fact;
  link.ObjectSoort2 = ObjectSoort::Feit;
  ASSERT_TRUE(TestRepairFiles(*tree).fileFeitKoppeling.Add(link));
  // Kept now, because the fact is gone from the list after its last link and could no longer tell
  // its slot.
  const uint32_t slot = tree->Feiten().List().Get(fact)->RecordNr;

  // Takes away only Jan's link. The fact itself has to stay, since Piet still refers to it.
  tree->Feiten().DeleteFeit(jan, ObjectSoort::Persoon, fact);
  std::vector<FEIT> feiten;
  tree->Feiten().GetFeiten(jan, ObjectSoort::Persoon, feiten, -1, true);
  EXPECT_TRUE(feiten.empty());
  tree->Feiten().GetFeiten(piet, ObjectSoort::Persoon, feiten, -1, true);
  EXPECT_EQ(Numbers(feiten), (std::vector<uint32_t>{fact}));

  tree->Feiten().DeleteFeit(piet, ObjectSoort::Persoon, fact);
  EXPECT_FALSE(tree->Feiten().List().Contains(fact));
  FEIT onDisk;
  // A read of a freed slot gives 0, where a live one gives 1.
  EXPECT_EQ(tree->Feiten().FactRecords().Read(onDisk, slot), 0);
}

// The add command's fact goes to the person and, as copies of their own, to the relatives named;
// the input is read inside the write, so that its texts and the records are one change.
TEST_F(StamboomFeitenTest, AFactForSeveralPersonsIsOneChangeWithItsTexts) {
  const uint32_t jan = tree.Persoon(u"Jansen", u"Jan");
  const uint32_t piet = tree.Persoon(u"Jansen", u"Piet");
  const uint32_t kees = tree.Persoon(u"Jansen", u"Kees");
  bool readInsideTheWrite = false;
  // The function passed in is called by AddFactToPersons after it has taken the write lock, which
  // the flag records. The text stored in it therefore falls under the same write as the facts.
  const uint32_t first = tree->Feiten().AddFactToPersons([&] {
    readInsideTheWrite = tree->GetLock().IsWriting();
    FEIT fact = Fact(FeitSoort::Beroep, Date(1900));
    fact.Value = tree->Teksten().StoreText(orvfCategorie, u"Bakker");
    return StamboomFeiten::FactForPersons{fact, {jan, piet, kees}};
  });
  EXPECT_TRUE(readInsideTheWrite);
  EXPECT_FALSE(tree->GetLock().IsWriting());
  ASSERT_NE(first, 0u);
  std::vector<uint32_t> numbers;
  for (const uint32_t person : {jan, piet, kees}) {
    std::vector<FEIT> facts;
    tree->Feiten().GetFactsUnfiltered(person, ObjectSoort::Persoon, facts, -1, true);
    ASSERT_EQ(facts.size(), 1u) << person;
    EXPECT_EQ(tree->Teksten().Text(orvfCategorie, facts[0].Value), u"Bakker");
    EXPECT_EQ(facts[0].StartDate, Date(1900));
    numbers.push_back(facts[0].Number);
  }
  // The returned number is that of the fact of the first person in the list, Jan.
  EXPECT_EQ(numbers[0], first);
  EXPECT_NE(numbers[1], numbers[0]) << "each relative has a fact of its own";
  EXPECT_NE(numbers[2], numbers[1]);

  // A change read the same way: the new value's text and the fact in one write.
  bool changeInsideTheWrite = false;
  EXPECT_TRUE(tree->Feiten().UpdateFactFrom([&] {
    changeInsideTheWrite = tree->GetLock().IsWriting();
    // Works on a copy and hands it back, so that UpdateFactFrom can still compare it with the
    // record in the list.
    FEIT fact = *tree->Feiten().List().Get(first);
    fact.Value = tree->Teksten().StoreText(orvfCategorie, u"Molenaar");
    return fact;
  }));
  EXPECT_TRUE(changeInsideTheWrite);
  EXPECT_EQ(tree->Teksten().Text(orvfCategorie, tree->Feiten().List().Get(first)->Value), u"Molenaar");
  // Piet's fact has only its first text in common with Jan's. Changing one leaves the other at
  // Bakker.
  EXPECT_EQ(tree->Teksten().Text(orvfCategorie, tree->Feiten().List().Get(numbers[1])->Value), u"Bakker");
}

TEST_F(StamboomFeitenTest, GetFeitenFiltersByKindAndSortsAsAsked) {
  const uint32_t jan = tree.Persoon();
  FEIT late = Fact(FeitSoort::Adres, Date(1950));
  const uint32_t a = Add(jan, late);
  const uint32_t b = Add(jan, Fact(FeitSoort::Beroep, Date(1900)));
  const uint32_t c = Add(jan, Fact(FeitSoort::Adres, Date(1920)));
  // A fact of somebody else, which may not turn up in any of the lists or in the count of 3 below.
  Add(tree.Persoon(u"Ander"), Fact(FeitSoort::Adres));
  std::vector<FEIT> feiten;
  tree->Feiten().GetFeiten(jan, ObjectSoort::Persoon, feiten, -1, true);
  EXPECT_EQ(Numbers(feiten), (std::vector<uint32_t>{c, a, b}));  // kind first
  tree->Feiten().GetFeiten(jan, ObjectSoort::Persoon, feiten, -1, false);
  EXPECT_EQ(Numbers(feiten), (std::vector<uint32_t>{b, c, a}));  // dates only
  tree->Feiten().GetFeiten(jan, ObjectSoort::Persoon, feiten, FeitSoort::Adres, false);
  EXPECT_EQ(Numbers(feiten), (std::vector<uint32_t>{c, a}));
  // The same vector is used again, so a kind without facts must also clear the two left from the
  // call before.
  tree->Feiten().GetFeiten(jan, ObjectSoort::Persoon, feiten, FeitSoort::Titel, false);
  EXPECT_TRUE(feiten.empty());
  EXPECT_EQ(tree->Feiten().CountFeiten(jan), 3u);
}

TEST_F(StamboomFeitenTest, APersonThatMayNotBePublishedHasNoFacts) {
  PERSOON_REC hidden;
  hidden.SetFlag(PersoonFlag::NotPublished, true);
  const uint32_t number = tree->Personen().AddPersoon(hidden, false);
  Add(number, Fact(FeitSoort::Beroep));
  // The filter needs both this setting and the flag of the thread. Here both are on; further down
  // the setting stays on and only the flag goes off.
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  std::vector<FEIT> feiten;
  {
    const nsOrvelin::ThreadPrivacyScope filter(true);
    tree->Feiten().GetFeiten(number, ObjectSoort::Persoon, feiten, -1, true);
    EXPECT_TRUE(feiten.empty());
    EXPECT_EQ(tree->Feiten().CountFeiten(number), 0u);
    // Skips the privacy check, which shows that the fact does exist and was only held back above.
    tree->Feiten().GetFactsUnfiltered(number, ObjectSoort::Persoon, feiten, -1, true);
    EXPECT_EQ(feiten.size(), 1u);
  }
  // A thread whose flag is off publishes everyone.
  const nsOrvelin::ThreadPrivacyScope everyone(false);
  tree->Feiten().GetFeiten(number, ObjectSoort::Persoon, feiten, -1, true);
  EXPECT_EQ(feiten.size(), 1u);
  // The setting is shared by the whole program, so it is put back for the tests that follow.
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
}

TEST_F(StamboomFeitenTest, UpdateFeitWritesOnlyAChangeAndKeepsTheSlot) {
  const uint32_t jan = tree.Persoon();
  const uint32_t a = Add(jan, Fact(FeitSoort::Beroep, Date(1900)));
  const uint32_t b = Add(jan, Fact(FeitSoort::Beroep, Date(1950)));
  const std::string file = TestRepairFiles(*tree).fileFeit.FileName().ToUtf8();
  const std::string before = testsupport::ReadBytes(file);
  FEIT same = *tree->Feiten().List().Get(b);
  // An unchanged fact counts as a success, though nothing is written: the bytes of the file stay
  // the same.
  EXPECT_TRUE(tree->Feiten().UpdateFeit(same));
  EXPECT_EQ(testsupport::ReadBytes(file), before);

  FEIT earlier = same;
  earlier.StartDate = Date(1800);
  earlier.RecordNr = 0;  // the caller's copy may carry anything: the fact keeps its own slot
  EXPECT_TRUE(tree->Feiten().UpdateFeit(earlier));
  // The list moves b (1800) before a (1900), while in the file both keep their slots. Position in
  // the list and slot number are separate things.
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{b, a}));
  FEIT onDisk;
  ASSERT_EQ(tree->Feiten().FactRecords().Read(onDisk, 1), 1);
  EXPECT_EQ(onDisk.Number, b);
  EXPECT_EQ(onDisk.StartDate, Date(1800));
  EXPECT_EQ(onDisk.RecordNr, 1u);
  // Slot 0 is the one the caller's copy named. Had that been followed, b would have been written
  // over a.
  ASSERT_EQ(tree->Feiten().FactRecords().Read(onDisk, 0), 1);
  EXPECT_EQ(onDisk.Number, a);

  FEIT unknown = Fact(FeitSoort::Beroep);
  unknown.Number = 77;
  // An unknown number is refused and not added as a new fact; the count below stays at 2.
  EXPECT_FALSE(tree->Feiten().UpdateFeit(unknown));
  EXPECT_EQ(tree->Feiten().List().Count(), 2u);
}

TEST_F(StamboomFeitenTest, RefusedWritesLeaveListAndFileAsTheyWere) {
  const uint32_t jan = tree.Persoon();
  const uint32_t a = Add(jan, Fact(FeitSoort::Beroep, Date(1900)));
  FEIT changed = *tree->Feiten().List().Get(a);
  changed.StartDate = Date(2000);
  {
    const RefusedChanges refused;
    // Announces the two message boxes in advance: one for the refused add, one for the refused
    // change. Their texts are compared in that order.
    recordtest::ExpectBoxes(2);
    EXPECT_EQ(Add(jan, Fact(FeitSoort::Titel)), 0u);
    EXPECT_FALSE(tree->Feiten().UpdateFeit(changed));
    EXPECT_EQ(recordtest::ShownTexts(),
              (std::vector<std::string>{"Orvelin kan record niet schrijven", "Orvelin kan het record niet schrijven."}));
  }
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{a}));
  EXPECT_EQ(tree->Feiten().List().Get(a)->StartDate, Date(1900));
  // Still one slot: the refused add has left neither a record in the file nor, as the last check
  // shows, a link to the person.
  EXPECT_EQ(tree->Feiten().FactRecords().Count(), 1u);
  std::vector<FEIT> feiten;
  tree->Feiten().GetFeiten(jan, ObjectSoort::Persoon, feiten, -1, true);
  EXPECT_EQ(Numbers(feiten), (std::vector<uint32_t>{a}));
}

// What is in memory could hide a fault in the loading, so everything is checked after Reopen, when
// the lists can only come from the files.
TEST_F(StamboomFeitenTest, OpeningFillsTheListsFromTheLiveSlots) {
  const uint32_t jan = tree.Persoon();
  const uint32_t a = Add(jan, Fact(FeitSoort::Religie, Date(1900)));
  const uint32_t b = Add(jan, Fact(FeitSoort::Beroep, Date(1900)));
  const uint32_t c = Add(jan, Fact(FeitSoort::Adres, Date(1900)));
  tree->Feiten().DeleteFeit(jan, ObjectSoort::Persoon, b);
  // Written in the order 3, 1, 2, so these sources lie in slots 0, 1 and 2. The number and the
  // slot differ for each, and a mix-up of the two would show.
  for (uint32_t number : {3u, 1u, 2u}) {
    BRON bron(number);
    bron.DeedNumber = 10 * number;
    ASSERT_TRUE(TestRepairFiles(*tree).fileBron.Append(bron, true));
  }
  ASSERT_TRUE(TestRepairFiles(*tree).fileBron.Delete(2, true));  // source 2
  ARCHIVE_KOPPELING link;
  // Here too the higher number goes in first: material 8 gets slot 0, yet the list has to start
  // with 4.
  for (uint32_t number : {8u, 4u})
    ASSERT_TRUE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, ARCHIVE(number), link));
  tree.Reopen();

  // Both dates are equal, so the kind decides: c (Adres) comes before a (Religie), although a was
  // added first. The slot freed by b is passed over, and c keeps slot 2.
  EXPECT_EQ(ListNumbers(tree->Feiten().List()), (std::vector<uint32_t>{c, a}));
  EXPECT_EQ(tree->Feiten().List().Get(c)->RecordNr, 2u);
  EXPECT_EQ(tree->Feiten().List().Get(a)->RecordNr, 0u);
  ASSERT_EQ(tree->Feiten().Sources().Count(), 2u);
  EXPECT_EQ(tree->Feiten().Sources()[0]->Number, 1u);  // no sort keys: by number
  EXPECT_EQ(tree->Feiten().Sources()[0]->RecordNr, 1u);
  EXPECT_EQ(tree->Feiten().Sources()[1]->Number, 3u);
  EXPECT_EQ(tree->Feiten().Sources().Get(3)->DeedNumber, 30u);
  ASSERT_EQ(tree->Materiaal().List().Count(), 2u);
  EXPECT_EQ(tree->Materiaal().List()[0]->Number, 4u);
  EXPECT_EQ(tree->Materiaal().List().Get(8)->RecordNr, 0u);
}

}  // namespace
