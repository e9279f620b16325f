#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "recordfiles/GenericList.h"
#include "recordfiles/Records.h"

namespace {

// A cached record: its number first, then the field the list's order reads. Counts the live ones,
// so that the tests see what the list frees.
struct Item {
  uint32_t Number = 0;
  int Key = 0;

  Item() { ++alive; }
  Item(uint32_t number, int key) : Number(number), Key(key) { ++alive; }
  Item(const Item& other) : Number(other.Number), Key(other.Key) { ++alive; }
  ~Item() { --alive; }
  Item& operator=(const Item&) = default;

  static inline int alive = 0;
};

// The order: by key, ties by number, as the caches' orders end on a unique field.
bool ByKey(const Item* a, const Item* b) { return a->Key != b->Key ? a->Key < b->Key : a->Number < b->Number; }

std::vector<uint32_t> Numbers(const GenericList<Item>& list) {
  std::vector<uint32_t> numbers;
  for (uint32_t i = 0; i < list.Count(); ++i) numbers.push_back(list[i]->Number);
  return numbers;
}

class GenericListTest : public testing::Test {
 protected:
  void SetUp() override { Item::alive = 0; }
  void TearDown() override {
    list_.clear(true);
    EXPECT_EQ(Item::alive, 0) << "every record freed once";
  }

  // Inserts items {number, key} in this order.
  void Fill(std::initializer_list<Item> items) {
    for (const Item& item : items) ASSERT_GE(list_.insert(new Item(item), ByKey), 0);
  }

  GenericList<Item> list_;
};

}  // namespace

TEST_F(GenericListTest, InsertKeepsTheListsOrderAndFindsByNumber) {
  EXPECT_EQ(list_.NewId(), 1u);
  EXPECT_EQ(list_.insert(new Item(12, 5), ByKey), 0);
  EXPECT_EQ(list_.insert(new Item(3, 9), ByKey), 1);
  EXPECT_EQ(list_.insert(new Item(7, 5), ByKey), 0) << "equal keys: by number";
  EXPECT_EQ(Numbers(list_), (std::vector<uint32_t>{7, 12, 3}));
  EXPECT_EQ(list_.NewId(), 13u);
  EXPECT_EQ(list_.Count(), 3u);

  EXPECT_TRUE(list_.Contains(7));
  EXPECT_FALSE(list_.Contains(8));
  EXPECT_EQ(list_.Get(3), list_[2]);
  EXPECT_EQ(list_.Get(8), nullptr);
  EXPECT_EQ(list_.get(12).Key, 5);
  EXPECT_EQ(list_.get(8).Number, 0u) << "an absent number gives a default record";

  const Item key(12, 5);
  list_.remove(&key, ByKey, true);
  EXPECT_EQ(list_.NewId(), 8u) << "a removed number comes back only when it was the largest";
  EXPECT_EQ(list_.get(12).Number, 0u);
}

TEST_F(GenericListTest, APositionAtOrBeyondTheCountIsAnError) {
  EXPECT_THROW(list_[0], Exception);
  Fill({{1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(list_[2]->Number, 3u);
  try {
    list_[3];
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"Onjuiste positie in GenericList[]");
  }
}

TEST_F(GenericListTest, RemoveAnswersThePositionAndFreesOnlyWhenAsked) {
  Fill({{1, 10}, {2, 20}, {3, 30}});
  const Item middle(2, 20);
  EXPECT_EQ(list_.remove(&middle, ByKey, true), 1u);
  EXPECT_EQ(list_[1]->Number, 3u) << "the record that followed takes the place";
  EXPECT_EQ(Item::alive, 3) << "two in the list and the key";

  const Item absent(9, 15);
  EXPECT_EQ(list_.remove(&absent, ByKey, true), 2u) << "an absent number answers the count";
  EXPECT_EQ(Numbers(list_), (std::vector<uint32_t>{1, 3}));

  const Item first(1, 10);
  Item* kept = list_.Get(1);
  EXPECT_EQ(list_.remove(&first, ByKey, false), 0u);
  EXPECT_FALSE(list_.Contains(1));
  EXPECT_EQ(kept->Number, 1u) << "not freed";
  delete kept;
}

// Once the order has moved under the list (a text it reads was edited), the record is found
// wherever it stands, so that no pointer to a freed record stays in the sequence.
TEST_F(GenericListTest, RemoveFindsARecordWhoseOrderHasMoved) {
  Fill({{1, 10}, {2, 20}, {3, 30}, {4, 40}});
  list_.Get(2)->Key = 35;  // the sequence is now out of order
  const Item key(2, 35);
  EXPECT_EQ(list_.remove(&key, ByKey, true), 1u);
  EXPECT_EQ(Numbers(list_), (std::vector<uint32_t>{1, 3, 4}));
  EXPECT_FALSE(list_.Contains(2));

  const Item staleKey(4, 5);  // a key whose order fields do not match the cached record
  EXPECT_EQ(list_.remove(&staleKey, ByKey, true), 2u);
  EXPECT_EQ(Numbers(list_), (std::vector<uint32_t>{1, 3}));
}

TEST_F(GenericListTest, ANumberIsHeldOnce) {
  Fill({{1, 10}, {2, 20}});
  Item duplicate(2, 5);
  EXPECT_EQ(list_.insert(&duplicate, ByKey), -1);
  EXPECT_EQ(list_.Add(&duplicate), nullptr);
  EXPECT_EQ(Numbers(list_), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(list_.Get(2)->Key, 20);
}

TEST_F(GenericListTest, AddAppendsForASortAfterFilling) {
  list_.Reserve(3);
  for (const Item& item : {Item(5, 30), Item(6, 10), Item(7, 20)}) ASSERT_NE(list_.Add(new Item(item)), nullptr);
  EXPECT_EQ(Numbers(list_), (std::vector<uint32_t>{5, 6, 7}));
  // Numbers below the largest go in too, and are held once as well.
  {
    Item middle(6, 99);
    Item last(7, 99);
    EXPECT_EQ(list_.Add(&middle), nullptr);
    EXPECT_EQ(list_.Add(&last), nullptr);
  }
  ASSERT_NE(list_.Add(new Item(2, 40)), nullptr);
  EXPECT_EQ(list_.Get(2)->Key, 40);
  EXPECT_EQ(list_.Get(6)->Key, 10);
  EXPECT_EQ(list_.NewId(), 8u);
  list_.removeAndFree(2);
  list_.Sort(ByKey);
  EXPECT_EQ(Numbers(list_), (std::vector<uint32_t>{6, 7, 5}));
  list_.Sort([](const Item* a, const Item* b) { return a->Number > b->Number; });
  list_.removeAndFree(6);
  EXPECT_EQ(Numbers(list_), (std::vector<uint32_t>{7, 5}));
  EXPECT_EQ(Item::alive, 2);
}

TEST_F(GenericListTest, PositionAndFindFollowTheOrder) {
  const Item probe(9, 25);
  EXPECT_EQ(list_.pos(&probe, ByKey), -1);
  EXPECT_FALSE(list_.findSorted(&probe, ByKey));
  Fill({{1, 10}, {2, 20}, {3, 30}});
  EXPECT_EQ(list_.pos(&probe, ByKey), 2) << "where it would stand";
  const Item last(9, 99);
  EXPECT_EQ(list_.pos(&last, ByKey), 2) << "after every record: the last position";
  const Item second(2, 20);
  EXPECT_EQ(list_.pos(&second, ByKey), 1);
  EXPECT_TRUE(list_.findSorted(&second, ByKey));
  const Item sameKeyOtherNumber(4, 20);
  EXPECT_FALSE(list_.findSorted(&sameKeyOtherNumber, ByKey));
}

// A list of thousands, inserted in order, removed from and appended to: the sequence stays the order
// of what the list holds, positions answer where each record stands, and numbers find them.
TEST_F(GenericListTest, ALargeListKeepsItsOrderThroughChangesEverywhere) {
  std::mt19937 random(11);
  std::vector<Item> expected;
  for (uint32_t number = 1; number <= 6000; ++number) {
    const Item item(number, static_cast<int>(random() % 500));
    ASSERT_GE(list_.insert(new Item(item), ByKey), 0);
    expected.push_back(item);
  }
  for (uint32_t number = 2; number <= 6000; number += 3) {
    const Item key = *list_.Get(number);
    ASSERT_LT(list_.remove(&key, ByKey, true), list_.Count() + 1);
    std::erase_if(expected, [number](const Item& item) { return item.Number == number; });
  }
  std::sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return ByKey(&a, &b); });
  ASSERT_EQ(list_.Count(), expected.size());
  for (uint32_t i = 0; i < expected.size(); i += 7) {
    ASSERT_EQ(list_[i]->Number, expected[i].Number);
    ASSERT_EQ(list_.pos(&expected[i], ByKey), static_cast<int>(i));
    ASSERT_EQ(list_.Get(expected[i].Number), list_[i]);
  }
  EXPECT_EQ(list_.NewId(), 6001u);
  EXPECT_EQ(list_.Records().size(), expected.size());
  EXPECT_EQ(Item::alive, static_cast<int>(expected.size() * 2)) << "the list's records and the copies";
}

// A view borrows the full list's records: removing from the view first and from the full list last
// frees a record once, also one that the view does not hold.
TEST_F(GenericListTest, AViewSharesTheRecordsOfItsList) {
  Fill({{1, 10}, {2, 20}, {3, 30}});
  GenericList<Item> view = list_;
  const Item hidden(3, 30);
  view.remove(&hidden, ByKey, false);

  for (const Item& key : {Item(3, 30), Item(1, 10)}) {
    view.remove(&key, ByKey, false);
    list_.remove(&key, ByKey, true);
  }
  EXPECT_EQ(Numbers(view), std::vector<uint32_t>{2});
  EXPECT_EQ(Numbers(list_), std::vector<uint32_t>{2});
  EXPECT_EQ(view[0], list_[0]);
  view.clear(false);
  EXPECT_EQ(list_.Get(2)->Key, 20) << "clearing a view frees nothing";
}

// A cached record that extends a stored one (as the cached person does) is numbered by the stored
// record's first word.
TEST(GenericListOfDerived, NumbersComeFromTheStoredPart) {
  struct Stored {
    uint32_t Number;
    uint32_t Other;
  };
  struct Cached : Stored {
    std::string Text;
  };
  GenericList<Cached> list;
  Cached a{{41, 7}, "a"};
  Cached b{{42, 8}, "b"};
  list.Add(&a);
  list.Add(&b);
  EXPECT_EQ(list.Get(42), &b);
  EXPECT_EQ(list.NewId(), 43u);
  list.clear(false);
}

// The caches of the tree's own records.
TEST(GenericListOfRecords, FactsAndPersonsAreNumberedByTheirFirstWord) {
  GenericList<FEIT> facts;
  EXPECT_EQ(facts.NewId(), 1u);
  auto* fact = new FEIT(7);
  ASSERT_EQ(facts.insert(fact, [](const FEIT* a, const FEIT* b) { return a->Number < b->Number; }), 0);
  EXPECT_EQ(facts.NewId(), 8u);
  EXPECT_EQ(facts.get(7).Number, 7u);
  EXPECT_EQ(facts.get(3).Number, 0u);
  facts.clear(true);

  GenericList<PERSOON_REC> persons;
  auto* person = new PERSOON_REC(12);
  person->SetVerwantschapTekst(u"neef");
  ASSERT_NE(persons.Add(person), nullptr);
  EXPECT_EQ(persons.Get(12), person);
  EXPECT_EQ(persons.get(12).GetVerwantschapTekst(), u"neef");
  persons.removeAndFree(12);
  EXPECT_EQ(persons.Count(), 0u);
}
