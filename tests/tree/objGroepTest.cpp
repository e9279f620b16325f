/*
 * Checks three kinds of order: groups by CompareGroep, group links by CompareGroepKoppeling, and
 * persons by PersoonNaamLess and PersoonNummerLess. The first two answer -1, 0 or 1, the person
 * orders answer true or false. The fixture makes records whose names lie in its tree, and it
 * writes a group's members as links into that tree, so the tree must be the one given to the
 * comparer.
 */
#include "tree/StamboomGroepen.h"
#include "tests/support/TreeRepairFilesTestDoor.h"
#include "tree/objGroep.h"

#include <gtest/gtest.h>

#include "core/PackedDate.h"
#include "tests/tree/RecordTreeFixture.h"

namespace {

uint32_t Date(int day, int month, int year) { return PackedDate(day, month, year).GetValue(); }

class objGroepTest : public ::testing::Test {
 protected:
  GROEP Group(uint32_t number, const char16_t* name, int members) {
    GROEP groep;
    groep.Number = number;
    groep.NameId = tree.Text(orvfGroepNaam, name);
    for (int m = 1; m <= members; ++m) {
      GROEP_KOPPELING link;
      // Member numbers start at 1000 times the group number, so the groups here do not share
      // persons: group 1 with 3 members links 1001 to 1003. The member count is found only in
      // these links, as the record itself is given just a number and a name.
      link.Id1 = 1000 * number + m;
      link.ObjectSoort1 = ObjectSoort::Persoon;
      link.Id2 = number;
      link.ObjectSoort2 = ObjectSoort::Groep;
      EXPECT_TRUE(TestRepairFiles(*tree).fileGroepKoppeling.Add(link));
    }
    return groep;
  }

  PERSOON_REC Person(uint32_t number, const char16_t* surname, const char16_t* first = nullptr,
                     const char16_t* call = nullptr) {
    PERSOON_REC person(number);
    person.Surname = tree.Text(orvfAchternaam, surname);
    if (first) person.FirstNames = tree.Text(orvfVoornaam, first);
    if (call) person.CallName = tree.Text(orvfVoornaam, call);
    return person;
  }

  recordtest::TreeScope tree;
};

TEST_F(objGroepTest, GroupsByNameThenMembersThenNumber) {
  const CompareGroep order(tree.get());
  const GROEP familie = Group(1, u"Familie", 3);
  const GROEP familieKlein = Group(2, u"FAMILIE", 1);
  const GROEP anderen = Group(3, u"Anderen", 5);
  const GROEP familieOok = Group(4, u"familie", 1);
  // Five members against three does not matter here, because the name decides first.
  EXPECT_EQ(order(anderen, familie), -1);
  EXPECT_EQ(order(familieKlein, familie), -1);  // names equal but for case: fewer members first
  EXPECT_EQ(order(familie, familieKlein), 1);
  EXPECT_EQ(order(familieKlein, familieOok), -1);  // same name and members: the number
  EXPECT_EQ(order(familieOok, familieKlein), 1);
  EXPECT_EQ(order(familie, familie), 0);
}

TEST_F(objGroepTest, GroupLinkKeysCompareTheirFirstTwoWords) {
  // The value of rest fills both later words, so keys that differ only in it differ past the
  // compared pair.
  const auto key = [](uint32_t id, int32_t kind, uint32_t rest) {
    GROEP_KOPPELING link;
    link.Id1 = id;
    link.ObjectSoort1 = kind;
    link.Id2 = rest;
    link.ObjectSoort2 = static_cast<int32_t>(rest);
    return link;
  };
  EXPECT_EQ(CompareGroepKoppeling(key(1, 6, 9), key(2, 1, 0)), -1);
  EXPECT_EQ(CompareGroepKoppeling(key(0x80000000u, 1, 0), key(1, 1, 0)), 1);  // unsigned first word
  EXPECT_EQ(CompareGroepKoppeling(key(5, -1, 0), key(5, 1, 0)), -1);          // signed second word
  EXPECT_EQ(CompareGroepKoppeling(key(5, 6, 1), key(5, 6, 2)), 0);            // the rest takes no part
}

TEST_F(objGroepTest, PersonsByNameAndLifeDates) {
  const PersoonNaamLess less(tree.get());
  PERSOON_REC vanDijk = Person(1, u"Dijk");
  vanDijk.NamePrefix = tree.Text(orvfTussenvoegsel, u"van");
  PERSOON_REC dijkEerst = Person(9, u"Dijk");
  // Anna as call name equals Anna as first names, so the birth dates decide, 1900 before 1901.
  PERSOON_REC called = Person(5, u"Smit", nullptr, u"Anna");
  called.BirthDate = Date(1, 1, 1900);
  PERSOON_REC named = Person(4, u"Smit", u"Anna");
  named.BirthDate = Date(1, 1, 1901);
  PERSOON_REC baptised = Person(3, u"Visser");
  baptised.BaptismDate = Date(1, 1, 1850);
  PERSOON_REC born = Person(2, u"Visser");
  born.BirthDate = Date(1, 1, 1860);
  PERSOON_REC undated = Person(8, u"Visser");
  PERSOON_REC morning = Person(7, u"Bos");
  morning.BirthTime = 100;
  PERSOON_REC evening = Person(6, u"Bos");
  evening.BirthTime = 2000;
  PERSOON_REC diedEarly = Person(11, u"Bos");
  diedEarly.BirthTime = 2000;
  diedEarly.BurialDate = Date(1, 1, 1900);
  PERSOON_REC diedLate = Person(10, u"Bos");
  diedLate.BirthTime = 2000;
  diedLate.DeathDate = Date(1, 1, 1950);
  struct Case {
    const char* name;
    // The persons made inside the table are temporaries; binding them to these references in the
    // braces keeps them alive as long as the array.
    const PERSOON_REC& first;
    const PERSOON_REC& second;
  } const cases[] = {
      {"surname before particle", vanDijk, Person(0, u"Eck")},
      {"no particle first", dijkEerst, vanDijk},
      {"surname ignoring diacritics", Person(5, u"Éénhoorn"), Person(1, u"Eenhoornen")},
      {"a call name stands for missing first names", called, named},
      {"no date before a date", undated, baptised},
      {"a baptism stands for a missing birth", baptised, born},
      {"birth time", morning, evening},
      {"a burial stands for a missing death", diedEarly, diedLate},
      {"number last", Person(2, u"Kok"), Person(3, u"Kok")},
  };
  // In all pairs but the last the person expected first has the higher number, so a comparison
  // that fell through to the number would fail.
  for (const Case& c : cases) {
    EXPECT_TRUE(less(c.first, c.second)) << c.name;
    EXPECT_FALSE(less(c.second, c.first)) << c.name;
  }
  EXPECT_FALSE(less(named, named));
  // By number alone born (2) comes before baptised (3), the reverse of the name order above.
  EXPECT_TRUE(PersoonNummerLess()(born, baptised));
  EXPECT_FALSE(PersoonNummerLess()(born, born));
}

}  // namespace
