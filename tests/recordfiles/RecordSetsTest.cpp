/*
 * Exercises the record sets: texts (SSet), dated texts (ESet), dialog lists (DSet), persons (USet)
 * and a subclass with very large records, all resting on BSet. A typical test fills a set, chooses
 * sort keys and directions, calls Sort, and compares the order read back by position through
 * Texts, Numbers or PersonOrder. Setting a key does not reorder by itself in these tests; Sort
 * follows it. Later tests cover assignment, taking over, lending and reuse of records, and the
 * last two the table of named sets and the process-wide variable table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/PackedDate.h"
#include "recordfiles/RecordSets.h"

namespace {

// Builds a string from each text pointer, so it may only be used on sets without null texts; a
// u16string cannot be made from a null pointer.
std::vector<std::u16string> Texts(const SSet& set) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < static_cast<int>(set.Count()); ++i) texts.emplace_back(set.GetText(i));
  return texts;
}

// Gives the insertion numbers in the set's current order. Compared with the texts, they show
// whether each number stayed with its record.
std::vector<uint32_t> Numbers(const BSet& set) {
  std::vector<uint32_t> numbers;
  for (int i = 0; i < static_cast<int>(set.Count()); ++i) numbers.push_back(set.GetNumberAt(i));
  return numbers;
}

// A failed ASSERT_TRUE leaves only this helper; the calling test goes on with a set that is partly
// filled.
void AddAll(SSet& set, std::initializer_list<const char16_t*> texts) {
  for (const char16_t* text : texts) ASSERT_TRUE(set.Add(text));
}

TEST(RecordSets, NewSetIsEmptyInInsertionOrder) {
  SSet set(false);
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_EQ(set.Capacity(), 100u);
  EXPECT_EQ(set.GetType(), BSet::TypeSSet);
  // Each lookup has its own answer for "not there": a null pointer for a record or text, 0 for a
  // number or position, which count from 1, and -1 for IndexOf, which counts from 0.
  EXPECT_EQ(set.Get(0), nullptr);
  EXPECT_EQ(set.GetText(-1), nullptr);
  EXPECT_EQ(set.GetNumberAt(0), 0u);
  EXPECT_EQ(set.IndexOf(u"x"), -1);
  EXPECT_EQ(set.GetPosition(u"x"), 0u);
  EXPECT_EQ(USet(false).GetType(), BSet::TypeUSet);
  EXPECT_EQ(ESet(false).GetType(), BSet::TypeESet);
  EXPECT_EQ(DSet(u"", 0, u"", 0).GetType(), BSet::TypeDSet);
}

TEST(RecordSets, NumbersGrowByDoublingThenBySteps) {
  SSet set(true);
  // Doubling runs from 100 through ten steps to 102400; from there each growth adds 100000, giving
  // 202400 and 302400. Every pair names a count and the capacity expected right when that count is
  // reached, so 101 is the first to see 200.
  const std::vector<std::pair<uint32_t, uint32_t>> growth = {
      {100, 100}, {101, 200}, {100000, 102400}, {102401, 202400}, {202401, 302400}};
  // Null texts keep this cheap, and insertion mode accepts them again and again; in sorted mode
  // the second would be a duplicate.
  for (const auto& [count, capacity] : growth) {
    while (set.Count() < count) ASSERT_TRUE(set.Add(nullptr));
    EXPECT_EQ(set.Capacity(), capacity) << count;
  }
  EXPECT_EQ(set.GetNumberAt(static_cast<int>(set.Count()) - 1), set.Count());
  EXPECT_EQ(set.GetText(0), nullptr);
}

TEST(RecordSets, SortedModeRefusesDuplicatesInsertionModeKeepsThem) {
  SSet sorted(false);
  AddAll(sorted, {u"peer", u"appel", u"kers"});
  EXPECT_FALSE(sorted.Add(u"appel"));
  EXPECT_EQ(Texts(sorted), (std::vector<std::u16string>{u"appel", u"kers", u"peer"}));
  // The numbers tell the order of arrival, not the place: peer came first, appel second and kers
  // third, so the sorted order appel, kers, peer reads 2, 3, 1.
  EXPECT_EQ(Numbers(sorted), (std::vector<uint32_t>{2, 3, 1}));
  EXPECT_EQ(sorted.CurrentKey(), SetKey::Identity);

  SSet arrival(true);
  AddAll(arrival, {u"peer", u"appel", u"peer"});
  EXPECT_EQ(arrival.CurrentKey(), SetKey::Unsorted);
  EXPECT_EQ(Texts(arrival), (std::vector<std::u16string>{u"peer", u"appel", u"peer"}));
  // Without a sort key, Sort must leave the arrival order alone, including the two equal texts.
  arrival.Sort();
  EXPECT_EQ(Numbers(arrival), (std::vector<uint32_t>{1, 2, 3}));
}

TEST(RecordSets, TextKeysWithDirectionAndFallback) {
  struct Case {
    uint32_t key;
    uint16_t descending;
    std::vector<std::u16string> expected;
  };
  // The texts are chosen so that each key gives a different order. By code unit the space comes
  // before the digits, those before "B", and that before "a". By number " -3x" reads as -3 and 9
  // comes before 10, while as text "10" comes before "9".
  const std::vector<Case> cases = {
      {SetKey::SortOrde, 0, {u"b", u"10", u"B", u" -3x", u"a", u"9"}},
      {SetKey::SortCase, 0, {u" -3x", u"10", u"9", u"B", u"a", u"b"}},
      {SetKey::SortCase, 1, {u"b", u"a", u"B", u"9", u"10", u" -3x"}},
      // Equal without case: the ordinal order breaks the tie, whatever the direction.
      {SetKey::SortNoCase, 0, {u" -3x", u"10", u"9", u"a", u"B", u"b"}},
      {SetKey::SortNoCase, 1, {u"B", u"b", u"a", u"9", u"10", u" -3x"}},
      // a, B and b read as 0.
      {SetKey::SortNum, 0, {u" -3x", u"B", u"a", u"b", u"9", u"10"}},
  };
  for (const Case& c : cases) {
    SSet set(true);
    AddAll(set, {u"b", u"10", u"B", u" -3x", u"a", u"9"});
    set.SetSortKey(c.key);
    // The value is a set of bits, one per key level; bit 0 reverses the first key.
    set.SetDescending(c.descending);
    set.Sort();
    EXPECT_EQ(Texts(set), c.expected) << c.key << " " << c.descending;
    EXPECT_EQ(set.CurrentKey(), c.key);
  }
}

TEST(RecordSets, NumbersTravelWithTheirRecords) {
  SSet set(true);
  AddAll(set, {u"c", u"a", u"b"});
  set.SetSortKey(SetKey::SortCase);
  set.Sort();
  // c, a and b came as 1, 2 and 3, so in the order a, b, c the numbers read 2, 3, 1. GetPosition
  // counts places from 1 and finds b at 2.
  EXPECT_EQ(Numbers(set), (std::vector<uint32_t>{2, 3, 1}));
  EXPECT_EQ(set.GetPosition(u"b"), 2u);
  EXPECT_EQ(set.GetPosition(u"z"), 0u);
  set.SetSortKey(SetKey::SortOrde);
  set.Sort();
  EXPECT_EQ(Texts(set), (std::vector<std::u16string>{u"c", u"a", u"b"}));
  // In insertion order the position is the insertion number.
  EXPECT_EQ(set.GetPosition(u"a"), 2u);
  EXPECT_EQ(set.GetNumber(u"b"), 3u);
  // IndexOf answers for the identity order a, b, c, which makes c 2, although the last Sort put c
  // at the front.
  EXPECT_EQ(set.IndexOf(u"c"), 2);
}

TEST(RecordSets, DeletingKeepsNumbersInStep) {
  SSet set(false);
  AddAll(set, {u"d", u"b", u"a", u"c"});
  EXPECT_TRUE(set.Delete(u"b"));
  EXPECT_FALSE(set.Delete(u"b"));
  EXPECT_EQ(Texts(set), (std::vector<std::u16string>{u"a", u"c", u"d"}));
  // Removal leaves a gap in the numbers: d, b, a, c came as 1 to 4, and without b the rest keep 3,
  // 4 and 1.
  EXPECT_EQ(Numbers(set), (std::vector<uint32_t>{3, 4, 1}));
  // Positions run from 0 to Count() - 1, so with three records left 3 is already outside; both bad
  // positions are refused and change nothing.
  EXPECT_FALSE(set.DeleteAt(3));
  EXPECT_FALSE(set.DeleteAt(-1));
  EXPECT_TRUE(set.DeleteAt(0));
  EXPECT_EQ(Numbers(set), (std::vector<uint32_t>{4, 1}));
  // Clear also gives the capacity back to its starting 100 and restarts the numbering, so the next
  // text gets number 1 again.
  set.Clear();
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_EQ(set.Capacity(), 100u);
  EXPECT_TRUE(set.Add(u"x"));
  EXPECT_EQ(set.GetNumber(u"x"), 1u);
}

TEST(RecordSets, DeleteBeforeAndAfter) {
  struct Case {
    uint32_t currentKey;
    bool after;
    const char16_t* key;
    int removed;
    std::vector<std::u16string> left;
  };
  // The records arrive as c, a, d, b. In insertion order the key has to be met: for the absent
  // "z", deleting before it takes all four records and deleting after it none. In a key order the
  // key need not exist: after "bb" go c and d. The record equal to the key stays in each case.
  const std::vector<Case> cases = {
      // In insertion order the walk stops at the very record.
      {SetKey::SortOrde, true, u"a", 2, {u"c", u"a"}},
      {SetKey::SortOrde, false, u"a", 1, {u"a", u"d", u"b"}},
      {SetKey::SortOrde, true, u"z", 0, {u"c", u"a", u"d", u"b"}},
      {SetKey::SortOrde, false, u"z", 4, {}},
      // In a key order by comparison: after removes what is greater, before what is less.
      {SetKey::SortCase, true, u"b", 2, {u"a", u"b"}},
      {SetKey::SortCase, false, u"b", 1, {u"b", u"c", u"d"}},
      {SetKey::SortCase, true, u"bb", 2, {u"a", u"b"}},
  };
  for (const Case& c : cases) {
    SSet set(true);
    AddAll(set, {u"c", u"a", u"d", u"b"});
    set.SetSortKey(c.currentKey);
    set.Sort();
    EXPECT_EQ(c.after ? set.DeleteAfter(c.key) : set.DeleteBefore(c.key), c.removed) << UnicodeString(c.key).ToUtf8();
    EXPECT_EQ(Texts(set), c.left) << UnicodeString(c.key).ToUtf8();
  }
}

TEST(RecordSets, DatedTextsCompareCopiesOfTheirDates) {
  // A date with a year field of 0 is one that the date comparison rewrites.
  const uint32_t yearless = PackedDate(5, 3, 0).GetValue();
  const uint32_t early = PackedDate(1, 1, 1900).GetValue();
  const uint32_t late = PackedDate(1, 1, 2000).GetValue();
  // The two late events share a date, so the SortDate row below lists only the first two places
  // and leaves the order of the tie open.
  const std::vector<OrvEvent> events = {{late, u"12"}, {yearless, u"x"}, {early, u"3"}, {late, u"-1"}};
  struct Case {
    uint32_t key;
    std::vector<std::u16string> expected;
  };
  const std::vector<Case> cases = {
      {SetKey::SortDate, {u"x", u"3"}},
      {SetKey::SortCase, {u"-1", u"12", u"3", u"x"}},
      {SetKey::SortNoCase, {u"-1", u"12", u"3", u"x"}},
      {SetKey::SortNum, {u"-1", u"x", u"3", u"12"}},
  };
  for (const Case& c : cases) {
    ESet set(true);
    for (const OrvEvent& e : events) ASSERT_TRUE(set.Add(e));
    set.SetSortKey(c.key);
    set.Sort();
    std::vector<std::u16string> got;
    // Only as many places are read as the row expects; the rows that order by text or number list
    // all four.
    for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(set.Get(static_cast<int>(i))->Text.ToU16());
    EXPECT_EQ(got, c.expected) << c.key;
    // Sorting must not write back into the records. Wherever "x" ended up, its date must still be
    // the yearless value it was added with.
    for (int i = 0; i < 4; ++i) {
      if (set.Get(i)->Text == UnicodeString(u"x")) {
        EXPECT_EQ(set.Get(i)->Date, yearless);
      }
    }
  }

  // Identity in an ESet is date and text together: the same date with another text is a new
  // record, and only the exact pair is refused.
  ESet unique(false);
  EXPECT_TRUE(unique.Add({early, u"x"}));
  EXPECT_TRUE(unique.Add({early, u"y"}));
  EXPECT_FALSE(unique.Add({early, u"x"}));
  EXPECT_EQ(unique.IndexOf({early, u"y"}), 1);
}

TEST(RecordSets, ListsKeepEveryEntryInArrivalOrder) {
  DSet list(u"titel", 7, u"kop", 9);
  // InsertionMode is false here, yet the list neither sorts nor refuses: the repeated "a" stays,
  // and "0" keeps the last place although it would sort first.
  EXPECT_FALSE(list.InsertionMode());
  EXPECT_FALSE(list.Flag);
  EXPECT_EQ(list.Value1, 7u);
  EXPECT_EQ(list.Text2, UnicodeString(u"kop"));
  for (const SjabDialog& e : {SjabDialog{u"a", u"1", 1}, SjabDialog{u"a", u"1", 1}, SjabDialog{u"0", u"", 0}})
    ASSERT_TRUE(list.Add(e));
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.Get(2)->Text1, UnicodeString(u"0"));
  EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{1, 2, 3}));
}

// The pools of one small tree.
class FakeTree : public SetTextSource {
 public:
  std::map<std::pair<SetTextPool, uint32_t>, UnicodeString> texts;
  // Texts answered when the caller asks to follow a link. The two tables are separate, so a sort
  // order shows which of them its key reads.
  std::map<std::pair<SetTextPool, uint32_t>, UnicodeString> linked;

  // An id that is absent from the chosen table gives an empty text; there is no fallback from the
  // linked table to the plain one.
  UnicodeString GetSetText(SetTextPool pool, uint32_t id, bool follow) const override {
    const auto& table = follow ? linked : texts;
    const auto it = table.find({pool, id});
    return it == table.end() ? UnicodeString() : it->second;
  }
};

// The entry only points at the tree, so the tree has to outlive each set the person is put in. The
// tests declare it before their sets for that reason.
PersoonData Person(const FakeTree& tree, uint32_t number, uint32_t surname, uint32_t code = 0) {
  PersoonData p;
  p.Persoon.Number = number;
  p.Persoon.Surname = surname;
  p.Persoon.Code = code;
  p.Tree = &tree;
  return p;
}

// Reads the person numbers by position. These belong to the records themselves and are not the
// insertion numbers that Numbers returns.
std::vector<uint32_t> PersonOrder(const USet& set) {
  std::vector<uint32_t> order;
  for (int i = 0; i < static_cast<int>(set.Count()); ++i) order.push_back(set.Get(i)->Persoon.Number);
  return order;
}

TEST(RecordSets, PersonKeysReadTheTreesPools) {
  FakeTree tree;
  tree.texts[{SetTextPool::Surname, 1}] = u"Visser";
  tree.texts[{SetTextPool::Surname, 2}] = u"de Boer";
  tree.texts[{SetTextPool::Surname, 3}] = u"Évers";  // diacritics and case do not count
  tree.linked[{SetTextPool::Surname, 1}] = u"A";
  tree.linked[{SetTextPool::Code, 11}] = u"B7";
  tree.linked[{SetTextPool::Code, 12}] = u"A1";

  struct Case {
    uint32_t key;
    uint16_t descending;
    std::vector<uint32_t> expected;
  };
  // Persons arrive as 30, 10, 50, 40, 20. By surname de Boer (20, 40) precedes Évers (30, 50) and
  // Visser (10). NameSort and Code read the linked texts: only 10 has a linked surname, "A", and
  // so comes after the empty ones, while code A1 puts 30 before 10 with B7. CodeInternal follows
  // the person number, and SortOrde restores the arrival order.
  const std::vector<Case> cases = {
      // Equal surnames tie on the person number, ascending in both directions.
      {SetKey::Surname, 0, {20, 40, 30, 50, 10}},
      {SetKey::Surname, 1, {10, 30, 50, 20, 40}},
      // Only Visser has a linked text; an empty text sorts first.
      {SetKey::NameSort, 0, {20, 30, 40, 50, 10}},
      // Persons without a code come last in both directions.
      {SetKey::Code, 0, {30, 10, 20, 40, 50}},
      {SetKey::Code, 1, {10, 30, 20, 40, 50}},
      {SetKey::CodeInternal, 1, {50, 40, 30, 20, 10}},
      {SetKey::SortOrde, 0, {30, 10, 50, 40, 20}},
  };
  for (const Case& c : cases) {
    USet set(true);
    for (const PersoonData& p : {Person(tree, 30, 3, 12), Person(tree, 10, 1, 11), Person(tree, 50, 3),
                                 Person(tree, 40, 2), Person(tree, 20, 2)})
      ASSERT_TRUE(set.Add(p));
    set.SetSortKey(c.key);
    set.SetDescending(c.descending);
    set.Sort();
    EXPECT_EQ(PersonOrder(set), c.expected) << c.key << " " << c.descending;
  }
}

TEST(RecordSets, PersonIdentityIsTheNumber) {
  FakeTree tree;
  USet set(false);
  EXPECT_TRUE(set.Add(Person(tree, 7, 1)));
  // The second person 7 differs in surname and is still refused. For the same reason the lookups
  // and the removal below can pass a person with surname 0.
  EXPECT_FALSE(set.Add(Person(tree, 7, 2)));
  EXPECT_TRUE(set.Add(Person(tree, 3, 2)));
  EXPECT_EQ(PersonOrder(set), (std::vector<uint32_t>{3, 7}));
  EXPECT_EQ(set.GetNumber(Person(tree, 7, 0)), 1u);
  EXPECT_TRUE(set.Delete(Person(tree, 3, 0)));
  EXPECT_EQ(set.Count(), 1u);
  PersoonData noTree = Person(tree, 8, 1);
  noTree.Tree = nullptr;
  set.SetSortKey(SetKey::Surname);
  // A person without a tree must be sortable by a text key. The tree here holds no surnames, so
  // person 7 has an empty text too and the order falls to the person numbers.
  EXPECT_TRUE(set.Add(noTree));
  set.Sort();
  EXPECT_EQ(PersonOrder(set), (std::vector<uint32_t>{7, 8}));
}

// An entry given up by its caller moves into the set whole; one the set refuses stays the caller's.
TEST(RecordSets, PersonEntriesMoveInAndARefusedOneStaysWithItsCaller) {
  FakeTree tree;
  for (const bool insertionMode : {false, true}) {
    USet set(insertionMode);
    PersoonData first = Person(tree, 5, 1);
    first.Text1 = u"eerste";
    first.Branch[0] = 3;
    first.Persoon.SetVerwantschapTekst(u"oom");
    ASSERT_TRUE(set.Add(std::move(first)));
    const PersoonData* kept = set.Get(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Text1, u"eerste");
    EXPECT_EQ(kept->Branch[0], 3);
    EXPECT_EQ(kept->Persoon.GetVerwantschapTekst(), u"oom");
    EXPECT_EQ(kept->Tree, &tree);
    // Has the same person number as the first entry, so insertion mode accepts it and sorted mode
    // refuses it; the result of Add must equal the mode.
    PersoonData again = Person(tree, 5, 2);
    again.Text1 = u"tweede";
    EXPECT_EQ(set.Add(std::move(again)), insertionMode);
    EXPECT_EQ(set.Count(), insertionMode ? 2u : 1u);
    // Only after a refusal may the entry be read again, since an accepted one has been moved from.
    if (!insertionMode) {
      EXPECT_EQ(again.Text1, u"tweede");
    }
    // A refused entry must not overwrite the record already held under that number.
    EXPECT_EQ(set.Get(0)->Text1, u"eerste");
  }
}

// A lent set is one of its own at each level of nesting, and comes back for its next use as a new
// set would be: empty, in insertion order, numbered from 1, with none of the old records' values.
TEST(RecordSets, LentSetsComeBackAsNewOnesOnePerLevel) {
  FakeTree tree;
  // Runs the same steps on a fresh set and on lent ones, so that the results can be compared.
  // Person 7 is added twice because only insertion mode takes both; a leftover sort key or
  // direction would show up in the order 7, 2, 7.
  const auto use = [&](USet& set) {
    EXPECT_EQ(set.Count(), 0u);
    EXPECT_TRUE(set.InsertionMode());
    EXPECT_TRUE(set.Add(Person(tree, 7, 1)));
    EXPECT_TRUE(set.Add(Person(tree, 2, 1)));
    EXPECT_TRUE(set.Add(Person(tree, 7, 1)));
    set.Sort();
    return std::make_pair(PersonOrder(set), Numbers(set));
  };
  USet fresh(true);
  const auto expected = use(fresh);
  LentUSets sets;
  const USet* first = nullptr;
  {
    // The set is lent until the Lease goes out of scope, so the inner braces decide when it comes
    // back.
    const LentUSets::Lease outer(sets);
    first = &outer.Set();
    PersoonData old = Person(tree, 9, 1);
    old.Text1 = u"oud";
    ASSERT_TRUE(outer.Set().Add(std::move(old)));
    ASSERT_TRUE(outer.Set().Add(Person(tree, 4, 1)));
    // Leaves as many traces as possible in the lent set: a key, a direction, a changed order and,
    // above, a record with its own text. None of them may be seen at the next lending.
    outer.Set().SetSortKey(SetKey::CodeInternal);
    outer.Set().SetDescending(1);
    outer.Set().Sort();
    {
      const LentUSets::Lease inner(sets);
      EXPECT_NE(&inner.Set(), first);
      EXPECT_EQ(use(inner.Set()), expected);
    }
    // Using the inner set must not have touched the outer one, which still holds 9 and 4 in
    // descending order.
    EXPECT_EQ(PersonOrder(outer.Set()), (std::vector<uint32_t>{9, 4}));
  }
  const LentUSets::Lease again(sets);
  // With both leases ended the first level hands out the same set object again, so the checks that
  // follow really test a reused set.
  EXPECT_EQ(&again.Set(), first);
  EXPECT_EQ(use(again.Set()), expected);
  // The new records may occupy places where "oud" was stored, so each must have been given its own
  // empty text.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(again.Set().Get(i)->Text1.IsEmpty()) << i;
}

// Walks over a set go on in their snapshot unless the set changed; sorting and lookups in another
// order are no change, every add, removal and key is.
TEST(RecordSets, ChangesCountRecordsAndKeysNotOrders) {
  FakeTree tree;
  USet set(false);
  uint32_t changes = set.Changes();
  // Reports whether the counter moved since the previous call and takes the new value as the
  // starting point, so each expectation covers only the steps between two calls.
  const auto changed = [&] {
    const bool moved = set.Changes() != changes;
    changes = set.Changes();
    return moved;
  };
  ASSERT_TRUE(set.Add(Person(tree, 7, 1)));
  ASSERT_TRUE(set.Add(Person(tree, 3, 2)));
  EXPECT_TRUE(changed());
  EXPECT_FALSE(set.Add(Person(tree, 7, 2)));  // refused: already there
  EXPECT_FALSE(changed());
  // Setting the key counts at once, before any Sort has applied it.
  set.SetSortKey(SetKey::Surname);
  EXPECT_TRUE(changed());
  set.Sort();
  // The set stands in surname order while these lookups go by person number; whatever order they
  // need for that must not count as a change.
  EXPECT_GE(set.IndexOf(Person(tree, 3, 0)), 0);
  EXPECT_EQ(set.GetNumber(Person(tree, 7, 0)), 1u);
  set.Sort();
  EXPECT_FALSE(changed());
  EXPECT_TRUE(set.Delete(Person(tree, 3, 0)));
  EXPECT_TRUE(changed());
  set.Clear();
  EXPECT_TRUE(changed());
}

TEST(RecordSets, PersonDateKeys) {
  FakeTree tree;
  const uint32_t y1900 = PackedDate(1, 1, 1900).GetValue();
  const uint32_t y1950 = PackedDate(1, 1, 1950).GetValue();
  std::vector<PersoonData> people;
  // Person n sits at index n - 1, so people[3] below is person 4.
  for (uint32_t n = 1; n <= 5; ++n) people.push_back(Person(tree, n, 0));
  people[0].Persoon.BirthDate = y1950;
  people[1].Persoon.BaptismDate = y1900;  // birth end falls back to baptism
  people[2].Persoon.BirthDate = y1950;
  people[2].Persoon.BirthTime = static_cast<uint32_t>(-5);  // signed: before person 1's time 0
  people[3].Persoon.DeathDate = y1900;                      // counts only for a stillborn person
  people[3].Persoon.SetFlag(PersoonFlag::Stillborn, true);
  people[4].Persoon.BirthDate = y1900;
  people[4].Persoon.BaptismDate = y1950;
  people[4].Persoon.DeathDate = y1950;
  people[1].Persoon.BurialDate = y1900;
  people[0].RelationStart = y1950;
  people[1].RelationStart = y1900;

  struct Case {
    uint32_t key;
    std::vector<uint32_t> expected;
  };
  // Without a date a person comes first, and equal dates tie on the person number. BirthDate: 2, 4
  // and 5 all count as 1900, then 3 precedes 1 by birth time. BaptDate: a missing baptism falls
  // back on the birth side, so 4 stays at 1900 and 1 and 3 join 5 at 1950, without regard to time.
  // DeathDate: 2 counts with its burial. RelationStart: 3, 4 and 5 have none.
  const std::vector<Case> cases = {
      {SetKey::BirthDate, {2, 4, 5, 3, 1}},
      {SetKey::BaptDate, {2, 4, 1, 3, 5}},
      {SetKey::DeathDate, {1, 3, 2, 4, 5}},
      {SetKey::RelationStart, {3, 4, 5, 2, 1}},
  };
  for (const Case& c : cases) {
    USet set(true);
    for (const PersoonData& p : people) ASSERT_TRUE(set.Add(p));
    set.SetSortKey(c.key);
    set.Sort();
    EXPECT_EQ(PersonOrder(set), c.expected) << c.key;
  }
}

TEST(RecordSets, SecondAndThirdKeys) {
  FakeTree tree;
  tree.texts[{SetTextPool::Surname, 1}] = u"Bos";
  tree.texts[{SetTextPool::FirstName, 1}] = u"Jan";
  tree.texts[{SetTextPool::FirstName, 2}] = u"Piet";
  tree.texts[{SetTextPool::Place, 1}] = u"Delft";
  tree.texts[{SetTextPool::Place, 2}] = u"Aalst";
  std::vector<PersoonData> people;
  for (uint32_t n = 1; n <= 4; ++n) people.push_back(Person(tree, n, 1));
  people[0].Persoon.FirstNames = 2;
  people[1].Persoon.FirstNames = 1;
  people[1].Persoon.BirthPlace = 1;
  people[2].Persoon.FirstNames = 1;
  people[2].Persoon.BirthPlace = 2;
  people[3].Persoon.FirstNames = 2;
  people[3].Persoon.BirthPlace = 2;
  USet set(true);
  for (const PersoonData& p : people) ASSERT_TRUE(set.Add(p));
  set.SetSortKey(SetKey::Surname);
  set.SetSecondKey(SetKey::FirstNames);
  set.SetThirdKey(SetKey::BirthPlace);
  // Bit 2 reverses the third key only. All share a surname; Jan (2, 3) precedes Piet (4, 1), and
  // within each name the places run backwards: Delft before Aalst, and Aalst before the empty
  // place of person 1.
  set.SetDescending(0b100);
  set.Sort();
  EXPECT_EQ(PersonOrder(set), (std::vector<uint32_t>{2, 3, 4, 1}));
  // A third key without a second one is not used.
  set.SetSecondKey(0);
  set.Sort();
  // The surnames are all equal and no other key is in use, so the person number decides.
  EXPECT_EQ(PersonOrder(set), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST(RecordSets, DescendantSortTexts) {
  struct Case {
    uint32_t generation;
    std::vector<uint16_t> branch;
    const char16_t* sortText;
    std::u16string descendant;
    std::u16string branchText;
  };
  // The text is the generation in three digits, then a dot and at least two digits per branch
  // step, so 100 keeps its three. The first 0 ends the path: in 2, 11, 0, 5 the 5 is not read. A
  // SortText replaces all of this and is padded with spaces on the left, to 40 characters for the
  // descendant text and 36 for the branch text.
  const std::vector<Case> cases = {
      {3, {2, 11, 0, 5}, u"", u"003.02.11", u"02.11"},
      {12, {}, u"", u"012", u""},
      {1, {100}, u"", u"001.100", u"100"},
      {3, {2}, u"ABC", std::u16string(37, u' ') + u"ABC", std::u16string(33, u' ') + u"ABC"},
  };
  for (const Case& c : cases) {
    PersoonData p;
    p.Generation = c.generation;
    for (size_t i = 0; i < c.branch.size(); ++i) p.Branch[i] = c.branch[i];
    p.SortText = c.sortText;
    EXPECT_EQ(DescendantSortText(p).ToU16(), c.descendant);
    EXPECT_EQ(BranchSortText(p).ToU16(), c.branchText);
  }
  // A path that fills the whole array has no 0 to end it, so the walk must stop at the array's
  // end. A hundred steps of ".01" after three digits of generation make 303 characters.
  PersoonData full;
  for (uint16_t& step : full.Branch) step = 1;
  EXPECT_EQ(DescendantSortText(full).Length(), 3 + 100 * 3);
}

TEST(RecordSets, DescendantKeysOrderByPath) {
  FakeTree tree;
  USet set(true);
  // The sort texts are 002.01.02, 002.01 and 001.03, so by generation the order is 3, 2, 1.
  // Without the generation they are 01.02, 01 and 03, which puts person 3 last. A path sorts right
  // before its own continuations.
  const std::vector<std::pair<uint32_t, std::vector<uint16_t>>> paths = {{2, {1, 2}}, {2, {1}}, {1, {3}}};
  uint32_t number = 1;
  for (const auto& [generation, branch] : paths) {
    PersoonData p = Person(tree, number++, 0);
    p.Generation = generation;
    for (size_t i = 0; i < branch.size(); ++i) p.Branch[i] = branch[i];
    ASSERT_TRUE(set.Add(p));
  }
  set.SetSortKey(SetKey::DescGeneration);
  set.Sort();
  EXPECT_EQ(PersonOrder(set), (std::vector<uint32_t>{3, 2, 1}));
  set.SetSortKey(SetKey::DescBranch);
  set.Sort();
  EXPECT_EQ(PersonOrder(set), (std::vector<uint32_t>{2, 1, 3}));
}

TEST(RecordSets, AssignmentReplacesAndSizesTheCopy) {
  FakeTree tree;
  tree.texts[{SetTextPool::Surname, 1}] = u"Bos";
  USet source(true);
  for (uint32_t n = 1; n <= 150; ++n) {
    PersoonData p = Person(tree, n, 1);
    p.SortText = UnicodeString(u"tekst ") + UnicodeString(std::to_string(n).c_str());
    ASSERT_TRUE(source.Add(p));
  }
  source.SetSortKey(SetKey::CodeInternal);
  source.SetDescending(1);
  source.Sort();

  USet target(false);
  ASSERT_TRUE(target.Add(Person(tree, 999, 1)));
  // Assignment drops person 999 and takes over the records, their numbers, the sort key and the
  // order, but not the mode: the target stays in sorted mode although the source is in insertion
  // mode.
  target = source;
  EXPECT_EQ(target.Count(), 150u);
  // 150 records need the first doubling, from 100 to 200.
  EXPECT_EQ(target.Capacity(), 200u);
  EXPECT_FALSE(target.InsertionMode());
  EXPECT_EQ(target.CurrentKey(), SetKey::CodeInternal);
  EXPECT_EQ(Numbers(target), Numbers(source));
  EXPECT_EQ(target.Get(0)->SortText, UnicodeString(u"tekst 150"));
  EXPECT_EQ(target.Get(0)->Tree, &tree);
  // The copies are the target's own.
  source.Clear();
  EXPECT_EQ(target.Get(149)->SortText, UnicodeString(u"tekst 1"));
  EXPECT_TRUE(target.Add(Person(tree, 500, 1)));
  // Numbering goes on after the numbers that were copied: the highest was 150, so the new person
  // gets 151.
  EXPECT_EQ(target.GetNumber(Person(tree, 500, 0)), 151u);

  ESet other(false);
  other.Add({1, u"x"});
  USet& same = target;
  target = same;  // assigned to itself
  BSet& base = target;
  // Through a BSet reference the compiler accepts any pair of sets, so it is up to the assignment
  // itself to tell that an ESet does not fit a USet.
  base = other;  // another type: nothing changes
  EXPECT_EQ(target.Count(), 151u);
}

TEST(RecordSets, TakingOverMovesTheRecordsAndEmptiesTheSource) {
  FakeTree tree;
  tree.texts[{SetTextPool::Surname, 1}] = u"Bos";
  USet source(true);
  for (uint32_t n = 1; n <= 150; ++n) ASSERT_TRUE(source.Add(Person(tree, n, 1)));
  source.SetSortKey(SetKey::CodeInternal);
  source.SetDescending(1);
  source.Sort();
  // Numbers and first record are noted beforehand, because the source no longer has them after the
  // move.
  const std::vector<uint32_t> numbers = Numbers(source);
  const PersoonData* first = source.Get(0);

  USet target(false);
  ASSERT_TRUE(target.Add(Person(tree, 999, 1)));
  target.TakeFrom(source);
  EXPECT_EQ(target.Get(0), first);  // the same record, not a copy
  EXPECT_EQ(Numbers(target), numbers);
  EXPECT_EQ(target.CurrentKey(), SetKey::CodeInternal);
  // As with assignment, the receiving set keeps its own mode while it takes the key and order of
  // the source.
  EXPECT_FALSE(target.InsertionMode());
  EXPECT_EQ(target.GetNumber(Person(tree, 999, 0)), 0u);  // its own records are gone
  // The source is empty and still usable.
  EXPECT_EQ(source.Count(), 0u);
  EXPECT_TRUE(source.Add(Person(tree, 7, 1)));
  EXPECT_EQ(source.Count(), 1u);
  EXPECT_EQ(target.Count(), 150u);

  ESet other(false);
  other.Add({1, u"x"});
  BSet& base = target;
  // The refusal must leave both sides as they were: the target keeps its 150 records, and the
  // other set its one.
  base.TakeFrom(other);  // another type: nothing changes
  EXPECT_EQ(target.Count(), 150u);
  EXPECT_EQ(other.Count(), 1u);
}

// A set that never held a record has made no room for numbers yet: every operation on it, and
// the first records after it, must behave as on a set that did.
TEST(RecordSets, ASetThatNeverHeldARecordWorksLikeAnyOther) {
  FakeTree tree;
  tree.texts[{SetTextPool::Surname, 1}] = u"Bos";
  // Each step does one thing to a set that has held no record yet. In "given over" the tested set
  // is the source, so the other one does the taking.
  const std::vector<std::pair<const char*, std::function<void(USet&, USet&)>>> steps = {
      {"cleared", [](USet& set, USet&) { set.Clear(); }},
      {"assigned an empty set", [](USet& set, USet& empty) { set = empty; }},
      {"took over an empty set", [](USet& set, USet& empty) { set.TakeFrom(empty); }},
      {"given over", [](USet& set, USet& empty) { empty.TakeFrom(set); }},
      {"deleted from", [&](USet& set, USet&) { EXPECT_FALSE(set.Delete(Person(tree, 3, 0))); }},
  };
  for (const auto& [name, step] : steps) {
    USet set(false);
    USet empty(true);
    step(set, empty);
    EXPECT_EQ(set.Count(), 0u) << name;
    EXPECT_EQ(set.Capacity(), 100u) << name;
    EXPECT_EQ(set.GetNumberAt(0), 0u) << name;
    // Persons come in from 120 down to 1, which makes number and place run opposite ways: person 1
    // sorts first but has number 120, and person 120 has number 1. Passing 100 records also makes
    // the capacity grow once.
    for (uint32_t n = 120; n >= 1; --n) ASSERT_TRUE(set.Add(Person(tree, n, 1))) << name;
    EXPECT_EQ(set.Capacity(), 200u) << name;
    EXPECT_EQ(set.GetNumberAt(0), 120u) << name;  // person 1, the last one added
    EXPECT_EQ(set.GetNumber(Person(tree, 120, 0)), 1u) << name;
    USet copy(true);
    // An empty source must leave the copy ready for use, with its numbering starting at 1.
    copy = empty;
    EXPECT_TRUE(copy.Add(Person(tree, 5, 1))) << name;
    EXPECT_EQ(copy.GetNumberAt(0), 1u) << name;
  }
}

// Records given back by removals are reused: the records that stay, and the ones added in their
// place, keep their own texts across many blocks of records.
TEST(RecordSets, RemovedRecordsMakeRoomForNewOnesWithoutTouchingTheOthers) {
  SSet set(true);
  std::vector<std::u16string> expected;
  for (int n = 0; n < 3000; ++n) {
    // The texts differ in length and in last digit, so a record that took over another's text
    // would most likely show in the comparison.
    expected.push_back(u"t" + std::u16string(static_cast<size_t>(n % 7 + 1), u'x') + u"#" + std::u16string(1, char16_t(u'0' + n % 10)));
    ASSERT_TRUE(set.Add(expected.back().c_str()));
  }
  // Walks from the back, so a removal does not shift the positions still to come. Every third
  // record goes, 997 in all, from the set and from the expected vector alike.
  for (int position = 2990; position >= 0; position -= 3) {
    ASSERT_TRUE(set.DeleteAt(position));
    expected.erase(expected.begin() + position);
  }
  // The 1500 new texts outnumber the 997 removed ones, so they need more room than the removals
  // gave back.
  for (int n = 0; n < 1500; ++n) {
    expected.push_back(u"new" + std::u16string(static_cast<size_t>(n % 5 + 1), u'y'));
    ASSERT_TRUE(set.Add(expected.back().c_str()));
  }
  EXPECT_EQ(Texts(set), expected);
  set.Clear();
  EXPECT_EQ(set.Count(), 0u);
  ASSERT_TRUE(set.Add(u"again"));
  EXPECT_EQ(Texts(set), std::vector<std::u16string>{u"again"});
}

// A set of records far bigger than any buffer a swap might use, marked so that records and their
// numbers can be seen to travel together.
class WideSet final : public BSet {
 public:
  struct Record {
    uint32_t key;
    char fill[3000];
  };
  WideSet() : BSet(sizeof(Record), 9, true) {}
  // Clears here, while the overrides of this class are still in force; a virtual call made from
  // the base destructor would no longer reach them.
  ~WideSet() override { Clear(); }
  // Fills the record with a byte made from its key, so a record that was moved only in part can be
  // noticed. The mask keeps the byte at 127 or below, which a char holds whether or not it is
  // signed; key 200, for example, gives 72.
  bool Add(uint32_t key) {
    Record r{key, {}};
    std::memset(r.fill, static_cast<int>(key & 0x7F), sizeof r.fill);
    return BSet::Add(&r);
  }
  const Record* At(int i) const { return static_cast<const Record*>(Get(i)); }

 protected:
  // Ignores the level it is asked about, so any sort key orders by the record's key. The values
  // are compared and not subtracted, because an unsigned difference would wrap for x below y.
  int16_t Compare(const void* a, const void* b) const override {
    const uint32_t x = static_cast<const Record*>(a)->key;
    const uint32_t y = static_cast<const Record*>(b)->key;
    return CompareLevels([&](uint32_t, bool&) -> int16_t { return x < y ? -1 : (x > y ? 1 : 0); });
  }
  // A byte copy is enough since the record holds plain values and no pointers; for the same reason
  // there is nothing to release when one is destroyed.
  void CopyElement(const void* source, void* target) const override { std::memcpy(target, source, sizeof(Record)); }
  void DestroyElement(void*) const override {}
};

TEST(RecordSets, LargeRecordsMoveWithTheirNumbers) {
  WideSet set;
  for (uint32_t key : {5u, 1u, 4u, 2u, 3u}) ASSERT_TRUE(set.Add(key));
  set.SetSortKey(SetKey::SortCase);
  set.Sort();
  // Insertion numbers in key order: key 1 came second, 2 fourth, 3 fifth, 4 third and 5 first.
  const std::vector<uint32_t> arrival = {2, 4, 5, 3, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(set.At(i)->key, static_cast<uint32_t>(i + 1));
    // The last byte is checked because a move that stopped short of the whole record would leave
    // it wrong.
    EXPECT_EQ(set.At(i)->fill[2999], static_cast<char>(i + 1));
    EXPECT_EQ(set.GetNumberAt(i), arrival[static_cast<size_t>(i)]);
  }
}

// Enough large records that the set's blocks reach the size the kernel backs with huge pages: each
// record keeps its bytes and its number in every block, also where removed ones are taken again.
TEST(RecordSets, AFillOfManyLargeRecordsKeepsEachOne) {
  WideSet set;
  std::map<uint32_t, uint32_t> numberOf;  // by key, as the set gave it when the record came
  // In insertion mode a new record lands at the end, so its number can be read from the last
  // position.
  const auto add = [&](uint32_t key) {
    ASSERT_TRUE(set.Add(key));
    numberOf[key] = set.GetNumberAt(static_cast<int>(set.Count()) - 1);
  };
  for (uint32_t key = 20000; key >= 1; --key) add(key);  // some 60 MB
  // Each removal shifts the rest down by one while the position goes up by one, so this takes
  // every other record: those first at 0, 2, 4 and so on up to 198. The map entry goes first, as
  // the key can no longer be read from the set afterwards.
  for (int position = 0; position < 100; ++position) {
    numberOf.erase(set.At(position)->key);
    ASSERT_TRUE(set.DeleteAt(position));
  }
  for (uint32_t key = 20001; key <= 20100; ++key) add(key);
  set.SetSortKey(SetKey::SortCase);
  set.Sort();
  ASSERT_EQ(set.Count(), numberOf.size());
  // Mismatches are counted, so that a fault in many of the 20000 records gives one failure and not
  // thousands of messages.
  size_t wrong = 0;
  int i = 0;
  // The map runs in ascending key order, which is also the order after the sort, so position i and
  // the map entry move along together.
  for (const auto& [key, number] : numberOf) {
    const WideSet::Record* record = set.At(i);
    wrong += record->key != key || record->fill[0] != static_cast<char>(key & 0x7F) ||
             record->fill[2999] != static_cast<char>(key & 0x7F) || set.GetNumberAt(i) != number;
    ++i;
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(RecordSets, SetTableOwnsNamesAndSets) {
  SetSymbol table;
  EXPECT_TRUE(table.AddUSet(u"personen", true));
  EXPECT_TRUE(table.AddSSet(u"teksten", false));
  EXPECT_TRUE(table.AddESet(u"data", false));
  EXPECT_TRUE(table.AddDSet(u"lijst", 4, u"een", u"twee", 5));
  BSet* persons = table.GetSet(u"personen");
  ASSERT_NE(persons, nullptr);
  // A name is unique across the kinds of set: a text set cannot take the name of a person set, and
  // the set already there stays the same object.
  EXPECT_FALSE(table.AddSSet(u"personen", false));
  EXPECT_EQ(table.GetSet(u"personen"), persons);
  EXPECT_EQ(persons->GetType(), BSet::TypeUSet);
  auto* list = dynamic_cast<DSet*>(table.GetSet(u"lijst"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Value1, 4u);
  EXPECT_EQ(list->Text1, UnicodeString(u"een"));
  EXPECT_EQ(list->Value2, 5u);
  // Puts a record in a set that is still in the table when it is cleared, so clearing has to deal
  // with a set that is not empty.
  static_cast<SSet*>(table.GetSet(u"teksten"))->Add(u"blijft tot het einde");
  EXPECT_EQ(table.GetSet(u"onbekend"), nullptr);
  EXPECT_TRUE(table.DeleteSet(u"data"));
  EXPECT_FALSE(table.DeleteSet(u"data"));
  // Four sets were added and one deleted; the refused second "personen" does not count.
  EXPECT_EQ(table.Count(), 3u);
  table.Clear();
  EXPECT_EQ(table.Count(), 0u);
  // After Clear the name is free again. The pointers fetched earlier are not used past that point.
  EXPECT_TRUE(table.AddUSet(u"personen", false));
}

TEST(RecordSets, VariableTableIsProcessWide) {
  // The table is shared by the whole process, so the test starts by dropping whatever earlier code
  // left in it.
  AllVariables::Release();
  EXPECT_EQ(AllVariables::Find(u"a"), nullptr);
  AllVariables& table = AllVariables::Instance();
  EXPECT_EQ(&AllVariables::Instance(), &table);
  EXPECT_TRUE(table.Add(u"naam"));
  EXPECT_FALSE(table.Add(u"naam"));
  SymbolEntry* entry = AllVariables::Find(u"naam");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(UnicodeString(entry->Name), UnicodeString(u"naam"));
  EXPECT_EQ(entry->Word[0], 0);
  // Find returns the stored entry itself, so a value written through the pointer is there at the
  // next Find.
  entry->Word[0] = 7;
  EXPECT_EQ(AllVariables::Find(u"naam")->Word[0], 7);
  EXPECT_EQ(AllVariables::Find(u"ander"), nullptr);
  AllVariables::Release();
  // Instance makes a usable table again after Release, and it starts empty. The table reference
  // and the entry pointer from before belong to the old one and are not used any more.
  EXPECT_EQ(AllVariables::Instance().Count(), 0u);
  EXPECT_EQ(AllVariables::Find(u"naam"), nullptr);
  // Leaves nothing behind for tests that run later in the same process.
  AllVariables::Release();
}

}  // namespace
