#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/PersonFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/objPersonenLijst.h"

namespace {

using persontest::Date;
using persontest::SetSortKeys;
using persontest::TreeTest;

class PersonList : public TreeTest {
 protected:
  // Adds a person made by `fill`; its number.
  uint32_t Add(const std::function<void(PERSOON_REC&)>& fill) {
    PERSOON_REC p;
    fill(p);
    const uint32_t number = tree->Personen().AddPersoon(p, true);
    EXPECT_NE(number, 0u);
    return number;
  }

  // Sorts with these keys and answers the view; the list must then be in the order that the
  // one-pair comparison gives too.
  std::vector<uint32_t> SortedBy(std::initializer_list<int> keys) {
    SetSortKeys(keys);
    tree->Personen().SortPersonenLijst();
    EXPECT_TRUE(tree->Personen().List().IsConsistent());
    return View();
  }

  objPersonenLijst& list() { return tree->Personen().List(); }
};

TEST_F(PersonList, AnEmptyList) {
  EXPECT_EQ(list().GetNieuwNummer(), 1u);
  PERSOON_REC probe(5);
  EXPECT_EQ(list().GetPositie(&probe), -1);
  EXPECT_EQ(list().GetPersoon(5).Number, 0u);
  EXPECT_EQ(list().FindPersoon(5), nullptr);
  EXPECT_FALSE(list().IsInFilter(5));
  EXPECT_THROW(list().GetViewItem(0), Exception);
}

TEST_F(PersonList, NamesThenTheNumber) {
  const uint32_t a = Person(u"Jan", u"Smit");
  const uint32_t b = Person(u"Jan", u"smit");
  const uint32_t c = Person(u"Anna", u"Smit");
  const uint32_t d = Person(u"Émile", u"Aalbers");
  const uint32_t e = Person(u"emile", u"aalbers");
  const uint32_t f = Person(u"Jan", u"Smit 10");
  const uint32_t g = Person(u"Jan", u"Smit 9");
  const uint32_t h = Person(nullptr, nullptr);
  // Case and diacritics count for nothing, digits as numbers; no text comes first.
  EXPECT_EQ(SortedBy({2, 3}), (std::vector<uint32_t>{h, d, e, c, a, b, g, f}));
  EXPECT_EQ(SortedBy({3, 2}), (std::vector<uint32_t>{h, c, d, e, a, b, g, f}));
}

TEST_F(PersonList, KeysThatCompareNothingLeaveTheNumber) {
  const uint32_t b = Person(u"B", u"B");
  const uint32_t a = Person(u"A", u"A");
  for (auto keys : {std::initializer_list<int>{14, 17}, {0, 2}, {7, 10, 20, -1}, {}}) {
    EXPECT_EQ(SortedBy(keys), (std::vector<uint32_t>{b, a}));
  }
  EXPECT_EQ(SortedBy({14, 2}), (std::vector<uint32_t>{a, b}));
}

TEST_F(PersonList, TheCodeKeyDependsOnItsPosition) {
  const uint32_t noCode = Person(u"A", u"Smit");
  const uint32_t codeB = Add([&](PERSOON_REC& p) {
    p.Surname = Text(orvfAchternaam, u"Smit");
    p.Code = Text(orvfCode, u"B");
  });
  const uint32_t codeA = Add([&](PERSOON_REC& p) {
    p.Surname = Text(orvfAchternaam, u"Aalbers");
    p.Code = Text(orvfCode, u"a");
  });
  const uint32_t other = Person(u"A", u"Aalbers");
  // First key: the persons with a code first, by code.
  EXPECT_EQ(SortedBy({13}), (std::vector<uint32_t>{codeA, codeB, noCode, other}));
  // After the surname: within one surname the persons without a code first.
  EXPECT_EQ(SortedBy({2, 13}), (std::vector<uint32_t>{other, codeA, noCode, codeB}));
}

TEST_F(PersonList, DatesFlagsAndNumbers) {
  struct Fields {
    uint32_t birth, baptism, hiddenBirth, birthTime, death, burial;
    bool deceased, stillborn;
    uint8_t sex;
    uint32_t match;
  };
  const Fields f[] = {
      {0, 0, 0, 0, 0, 0, false, false, Geslacht::Onbekend, 0},                             // 1
      {Date(1, 1, 1900), 0, 0, 20, 0, 0, true, false, Geslacht::Man, 5},                   // 2
      {Date(1, 1, 1900), 0, 0, 10, Date(1, 1, 1950), 0, true, false, Geslacht::Vrouw, 9},  // 3
      {0, Date(1, 1, 1890), 0, 0, 0, Date(2, 2, 1940), false, false, Geslacht::Man, 9},    // 4
      {0, 0, Date(1, 1, 1800), 0, 0, 0, false, false, Geslacht::Vrouw, 0},                 // 5
      {0, 0, 0, 0, Date(3, 3, 1850), 0, false, true, Geslacht::Onbekend, uint32_t(-1)},    // 6
  };
  for (const Fields& x : f) {
    Add([&](PERSOON_REC& p) {
      p.BirthDate = x.birth;
      p.BaptismDate = x.baptism;
      p.HiddenBirthSortDate = x.hiddenBirth;
      p.BirthTime = x.birthTime;
      p.DeathDate = x.death;
      p.BurialDate = x.burial;
      p.SetFlag(PersoonFlag::Deceased, x.deceased);
      p.SetFlag(PersoonFlag::Stillborn, x.stillborn);
      p.Sex = x.sex;
      p.OnlineResultMark = x.match;
    });
  }
  // No date first; the same date by birth time; a stillborn person sorts by its death.
  EXPECT_EQ(SortedBy({5}), (std::vector<uint32_t>{1, 5, 6, 4, 3, 2}));
  // Death end; the same (no) date: without the deceased flag first.
  EXPECT_EQ(SortedBy({8}), (std::vector<uint32_t>{1, 5, 2, 6, 4, 3}));
  EXPECT_EQ(SortedBy({12}), (std::vector<uint32_t>{3, 5, 2, 4, 1, 6}));
  // The larger online-match value first, signed.
  EXPECT_EQ(SortedBy({19}), (std::vector<uint32_t>{3, 4, 2, 1, 5, 6}));
  EXPECT_EQ(SortedBy({19, 16}), (std::vector<uint32_t>{3, 4, 2, 1, 5, 6}));
}

TEST_F(PersonList, PlacesResearchFlagsAndChanges) {
  const uint32_t aPlace = Text(orvfPlaats, u"Amsterdam");
  const uint32_t zPlace = Text(orvfPlaats, u"Zwolle");
  const uint32_t p1 = Add([&](PERSOON_REC& p) {
    p.BaptismPlace = aPlace;  // used while there is no birth place
    p.DeathPlace = zPlace;
    p.SetFlag(PersoonFlag::ResearchDeath, true);
  });
  const uint32_t p2 = Add([&](PERSOON_REC& p) {
    p.BirthPlace = zPlace;
    p.BaptismPlace = aPlace;
    p.BurialPlace = aPlace;
    p.SetFlag(PersoonFlag::Deceased, true);
    p.SetFlag(PersoonFlag::Research1, true);
    p.CreatedDate = Date(1, 1, 2001);
  });
  const uint32_t p3 = Add([&](PERSOON_REC& p) {
    p.BurialPlace = aPlace;
    p.SetFlag(PersoonFlag::ResearchBirth, true);
    p.CreatedDate = Date(1, 1, 2000);
    p.ChangedDate = Date(1, 1, 2005);
  });
  EXPECT_EQ(SortedBy({6}), (std::vector<uint32_t>{p3, p1, p2}));
  // Same burial place: without the deceased flag first.
  EXPECT_EQ(SortedBy({9}), (std::vector<uint32_t>{p3, p2, p1}));
  // Item 1 before the birth, relations, children and death items.
  EXPECT_EQ(SortedBy({11}), (std::vector<uint32_t>{p2, p3, p1}));
  EXPECT_EQ(SortedBy({15}), (std::vector<uint32_t>{p2, p3, p1}));
}

TEST_F(PersonList, TheGenerationKey) {
  const uint32_t grand = Person(u"G", u"G");
  const uint32_t parent = Person(u"P", u"P");
  const uint32_t child = Person(u"C", u"C");
  const uint32_t alone = Person(u"A", u"A");
  const uint32_t witness = Person(u"W", u"W");
  ASSERT_TRUE(Link(parent, grand, RelatieType::Ouder));
  ASSERT_TRUE(Link(child, parent, RelatieType::Ouder));
  ASSERT_TRUE(Link(grand, witness, RelatieType::GetuigeGeboorte));
  // Without links first; then by ancestors, then by descendants.
  EXPECT_EQ(SortedBy({18}), (std::vector<uint32_t>{alone, witness, grand, parent, child}));
}

// The generation order does not hang on how the persons were numbered: with parents numbered
// before their children (every link one way) and after them (both ways) the same persons come
// first, also when the links lead to lower numbers for some and higher for others. The numbers to
// give: grand, parent, child, other child, alone.
class GenerationNumbering : public PersonList, public ::testing::WithParamInterface<std::vector<uint32_t>> {};

TEST_P(GenerationNumbering, GivesOneOrder) {
  const std::vector<uint32_t>& roles = GetParam();
  for (uint32_t number = 1; number <= roles.size(); ++number) {
    const auto role = std::find(roles.begin(), roles.end(), number) - roles.begin();
    Person(u"X", std::u16string(1, char16_t(u'A' + role)).c_str(), Geslacht::Onbekend, 0, number);
  }
  const auto [grand, parent, child, other, alone] = std::tuple(roles[0], roles[1], roles[2], roles[3], roles[4]);
  for (const auto& [from, to] : {std::pair{parent, grand}, std::pair{child, parent}, std::pair{other, parent}}) {
    ASSERT_TRUE(Link(from, to, RelatieType::Ouder));
  }
  // Without links first; then by ancestors, then by descendants, then by the names.
  EXPECT_EQ(SortedBy({18, 2}), (std::vector<uint32_t>{alone, grand, parent, child, other}));
}

INSTANTIATE_TEST_SUITE_P(PersonList, GenerationNumbering,
                         ::testing::Values(std::vector<uint32_t>{1, 2, 3, 4, 5}, std::vector<uint32_t>{5, 3, 1, 2, 4},
                                           std::vector<uint32_t>{1, 4, 2, 3, 5}));

// Persons added one at a time stand at their places at every read of the list, however many came
// since the last one, and are found by number before that.
TEST_F(PersonList, PersonsAddedOneAtATimeStandInOrderAtEveryRead) {
  SetSortKeys({2, 3});
  std::mt19937 random(3);
  std::vector<std::pair<std::u16string, uint32_t>> expected;
  // Reads after one add, after a few (each put at its place) and after many (one sort).
  for (const int run : {1, 1, 5, 40, 300, 2}) {
    for (int k = 0; k < run; ++k) {
      std::u16string surname(1, char16_t(u'a' + random() % 26));
      surname += char16_t(u'a' + random() % 26);
      const uint32_t number = Person(u"Jan", surname.c_str());
      ASSERT_NE(list().FindPersoon(number), nullptr);
      expected.emplace_back(surname, number);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<uint32_t> numbers;
    for (const auto& [surname, number] : expected) numbers.push_back(number);
    ASSERT_EQ(View(), numbers) << "after a run of " << run;
    ASSERT_TRUE(list().IsConsistent());
  }
  // A person removed before any read goes from both the list and the view.
  const uint32_t added = Person(u"Jan", u"zz");
  ASSERT_TRUE(tree->Personen().DeletePersoon(*list().FindPersoon(added)));
  EXPECT_EQ(list().FindPersoon(added), nullptr);
  EXPECT_EQ(list().CountView(), expected.size());
  EXPECT_TRUE(list().IsConsistent());
}

// Several readers at once meet persons still to be put in order: each reads the whole list in it.
TEST_F(PersonList, ReadersAtOnceSeeOneOrder) {
  SetSortKeys({2});
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 30; ++k) Person(u"Jan", std::u16string(1, char16_t(u'z' - (round * 30 + k) % 26)).c_str());
    std::vector<std::vector<uint32_t>> seen(4);
    std::vector<std::thread> readers;
    for (auto& view : seen) readers.emplace_back([&] { view = View(); });
    for (std::thread& reader : readers) reader.join();
    for (const auto& view : seen) ASSERT_EQ(view, seen[0]);
    ASSERT_TRUE(list().IsConsistent());
  }
}

// The cached sort and the one-pair order agree for every configuration of keys.
TEST_F(PersonList, TheSortAndTheComparisonGiveOneOrder) {
  std::mt19937 random(7);
  const char16_t* names[] = {u"Jansen", u"jansen", u"Jänsen", u"de Vries", u"Smit 2", u"Smit 10", u"", u"Ö"};
  std::map<orvf, std::vector<uint32_t>> ids;
  for (orvf pool : {orvfAchternaam, orvfVoornaam, orvfTussenvoegsel, orvfPlaats, orvfCode}) {
    std::vector<uint32_t>& these = ids[pool];
    these.push_back(0);
    these.push_back(12345);  // an id the pool does not hold
    for (const char16_t* name : names) {
      if (*name) these.push_back(Text(pool, name));
    }
  }
  auto pick = [&](const std::vector<uint32_t>& from) { return from[random() % from.size()]; };
  // Dates with missing parts, qualifiers and the sign before the era.
  auto date = [&]() -> uint32_t {
    const unsigned kind = random() % 4;
    if (kind == 0) return 0;
    const unsigned day = random() % 3;
    const unsigned month = random() % 3;
    const unsigned year = 1900 + random() % 3;
    const unsigned qualifier = random() % 4;
    return PackedDate(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year)).GetValue() |
           (qualifier << 26) | (kind == 3 ? 1u : 0u);
  };
  for (int i = 0; i < 150; ++i) {
    Add([&](PERSOON_REC& p) {
      p.Surname = pick(ids[orvfAchternaam]);
      p.FirstNames = pick(ids[orvfVoornaam]);
      p.CallName = pick(ids[orvfVoornaam]);
      p.NamePrefix = pick(ids[orvfTussenvoegsel]);
      p.BirthPlace = pick(ids[orvfPlaats]);
      p.BaptismPlace = pick(ids[orvfPlaats]);
      p.DeathPlace = pick(ids[orvfPlaats]);
      p.BurialPlace = pick(ids[orvfPlaats]);
      p.Code = pick(ids[orvfCode]);
      p.BirthDate = date();
      p.BaptismDate = date();
      p.DeathDate = date();
      p.BurialDate = date();
      p.CreatedDate = date();
      p.ChangedDate = date();
      p.BirthTime = random() % 3 == 0 ? 0x80000000u : random() % 3;
      p.Sex = static_cast<uint8_t>(random() % 3);
      p.FlagsA = static_cast<uint8_t>(random());
      p.FlagsB = static_cast<uint8_t>(random());
      p.OnlineResultMark = random() % 3 == 0 ? uint32_t(-3) : random() % 3;
    });
  }
  for (uint32_t person = 2; person <= 150; person += 3) Link(person, person / 2, RelatieType::Ouder);
  // Damaged data too: persons who are their own ancestors, within the walk's reach and beyond it.
  Link(20, 20, RelatieType::Ouder);
  Link(5, 11, RelatieType::Ouder);
  Link(41, 122, RelatieType::Ouder);
  Link(122, 41, RelatieType::Kind);
  for (int round = 0; round < 60; ++round) {
    auto& columns = nsProgrammaSettings::PersonsList.ColumnSort;
    columns.fill(0);
    const size_t count = 1 + random() % 4;
    for (size_t k = 0; k < count; ++k) columns[k] = 1 + static_cast<int>(random() % 20);
    tree->Personen().SortPersonenLijst();
    ASSERT_TRUE(list().IsConsistent()) << columns[0] << " " << columns[1] << " " << columns[2] << " " << columns[3];
  }
}

// Person numbers far apart (a part of a larger tree) take the look-ups that do not index by
// number: the list still finds, inserts and sorts every person, and the generation key reads
// their links.
TEST_F(PersonList, NumbersFarApartSortAndFindAsCloseOnes) {
  const uint32_t numbers[] = {3000000000u, 7, 2000000, 4000000000u, 90000, 1};
  const char16_t* names[] = {u"Bakker", u"Aa", u"Bakker", u"Zee", u"Aa", u"Mol"};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    PERSOON_REC p(numbers[i]);
    p.Surname = Text(orvfAchternaam, names[i]);
    ASSERT_EQ(tree->Personen().AddPersoon(p, true), numbers[i]);
  }
  EXPECT_EQ(list().GetNieuwNummer(), 4000000001u);
  for (uint32_t number : numbers) EXPECT_EQ(list().FindPersoon(number)->Number, number);
  EXPECT_EQ(list().FindPersoon(8), nullptr);
  EXPECT_EQ(SortedBy({2}), (std::vector<uint32_t>{7, 90000, 2000000, 3000000000u, 1, 4000000000u}));
  Link(4000000000u, 3000000000u, RelatieType::Ouder);
  Link(3000000000u, 4000000000u, RelatieType::Kind);
  Link(3000000000u, 90000, RelatieType::Ouder);
  Link(90000, 3000000000u, RelatieType::Kind);
  EXPECT_EQ(SortedBy({18, 2}), (std::vector<uint32_t>{7, 2000000, 1, 90000, 3000000000u, 4000000000u}));
  tree->Personen().DeletePersoon(*list().FindPersoon(4000000000u));
  EXPECT_EQ(list().GetNieuwNummer(), 3000000001u) << "the largest number went";
}

// A text id far past the pool's (a damaged record) ranks as an empty text, as the comparison
// gives it, beside ids close together.
TEST_F(PersonList, TextIdsFarApartSortAsTheComparisonDoes) {
  const uint32_t bakker = Text(orvfAchternaam, u"Bakker");
  const uint32_t aa = Text(orvfAchternaam, u"Aa");
  for (uint32_t surname : {bakker, 4000000000u, aa, 0u, bakker, 12345u}) {
    Add([&](PERSOON_REC& p) { p.Surname = surname; });
  }
  for (const std::vector<int>& keys : {std::vector<int>{2}, std::vector<int>{2, 3}}) {
    auto& columns = nsProgrammaSettings::PersonsList.ColumnSort;
    columns.fill(0);
    std::copy(keys.begin(), keys.end(), columns.begin());
    tree->Personen().SortPersonenLijst();
    EXPECT_TRUE(list().IsConsistent()) << keys.size();
  }
}

TEST_F(PersonList, TheViewFollowsTheList) {
  const uint32_t c = Person(u"C", u"C");
  const uint32_t a = Person(u"A", u"A");
  const uint32_t b = Person(u"B", u"B");
  // A filtered view is sorted with the list and stays filtered.
  list().RemoveFromView(list().FindPersoon(b));
  EXPECT_EQ(SortedBy({3}), (std::vector<uint32_t>{a, c}));
  EXPECT_EQ(SortedBy({16}), (std::vector<uint32_t>{c, a}));
  // Emptied (a group without members), the next sort gives the whole list again.
  list().ClearView();
  EXPECT_EQ(SortedBy({3}), (std::vector<uint32_t>{a, b, c}));
  EXPECT_EQ(list().Count(), 3u);

  // A new person comes into a filtered view too.
  list().RemoveFromView(list().FindPersoon(c));
  const uint32_t d = Person(u"D", u"D");
  EXPECT_EQ(View(), (std::vector<uint32_t>{a, b, d}));
  EXPECT_TRUE(list().IsInFilter(d));
  EXPECT_FALSE(list().IsInFilter(c));
  // The place where a person would stand; the last position for one after every other.
  EXPECT_EQ(list().GetPositie(list().FindPersoon(c)), 2);
  PERSOON_REC last(99);
  last.FirstNames = Text(orvfVoornaam, u"Z");
  EXPECT_EQ(list().GetPositie(&last), 2);
  list().AddToView(list().FindPersoon(c));
  list().AddToView(list().FindPersoon(c));
  EXPECT_EQ(View(), (std::vector<uint32_t>{a, b, c, d}));
  list().ResetFilter();
  EXPECT_EQ(list().CountView(), 4u);
  EXPECT_TRUE(list().IsConsistent());
  // A whole view is sorted with the list and still finds every record by number.
  EXPECT_EQ(SortedBy({16}), (std::vector<uint32_t>{c, a, b, d}));
  for (uint32_t number : {a, b, c, d}) EXPECT_TRUE(list().IsInFilter(number));
  list().RemoveFromView(list().FindPersoon(b));
  EXPECT_EQ(View(), (std::vector<uint32_t>{c, a, d}));
}

// When the order moved under the list (the sort columns changed, no sort yet), changes still find
// their records: nothing is freed that the list or the view still holds.
TEST_F(PersonList, ChangesAfterTheOrderMovedFindTheirRecords) {
  const uint32_t a = Person(u"Anna", u"Zwart");
  const uint32_t b = Person(u"Bep", u"Mulder");
  const uint32_t c = Person(u"Cor", u"Aalbers");
  SortedBy({2});
  SetSortKeys({3});  // the list is now out of this order
  const PERSOON_REC stored = Rec(b);
  PERSOON_REC changed = stored;
  changed.Note = 4;
  ASSERT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
  ASSERT_TRUE(tree->Personen().DeletePersoon(Rec(c)));
  EXPECT_EQ(list().Count(), 2u);
  EXPECT_EQ(list().CountView(), 2u);
  EXPECT_EQ(Rec(b).Note, 4u);
  EXPECT_EQ(SortedBy({3}), (std::vector<uint32_t>{a, b}));
  // Membership of the view is by number, whatever the order.
  SetSortKeys({2});
  EXPECT_TRUE(list().IsInFilter(a));
}

}  // namespace
