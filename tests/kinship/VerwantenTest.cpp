/*
 * Checks the list of relatives and the life course built from it. The worker first adds the blood
 * relatives, AddGezinsleden then joins close family without a kinship code, and after that the
 * list is either sorted and pruned by SortAndPrune or turned into dated events by BouwLevensloop.
 * The fixture holds the list that these steps hand on, and LifeCourseTest reuses its helpers.
 */
#include "kinship/Verwanten.h"

#include <gtest/gtest.h>

#include "core/PackedDate.h"
#include "kinship/thrReference.h"
#include "tests/kinship/KinshipFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

using persontest::Date;

class RelativesTest : public kinshiptest::KinshipTreeTest {
 protected:
  void SetUp() override {
    KinshipTreeTest::SetUp();
    MainThread::Init();
  }
  // The blood relatives by the worker, as the main window runs it.
  void RunWorker(uint32_t root, uint32_t generations = 3) {
    // Cleared first, so that a second run does not add to the result of an earlier one. The
    // assertion below leaves this helper but not the test; a worker that does not start then shows
    // up as missing persons.
    list.Clear();
    ThreadVerwanten holder;
    ASSERT_TRUE(holder.Start(tree.get(), Rec(root), &list, generations, nullptr, nullptr));
    holder.WaitForEnd();
  }
  // Writes the dates into an existing person and returns the same number, so it can wrap Man or
  // Son in one expression. A death of 0 leaves the Deceased flag alone, and a time of 0 is stored
  // as it is.
  uint32_t Dated(uint32_t person, uint32_t birth, uint32_t death = 0, uint32_t time = 0) {
    PERSOON_REC p = Rec(person);
    p.BirthDate = birth;
    p.DeathDate = death;
    p.BirthTime = time;
    if (death) p.SetFlag(PersoonFlag::Deceased, true);
    EXPECT_TRUE(tree->Personen().WritePersoon(*tree->Personen().FindPersoonInLijst(person), p, false));
    return person;
  }
  std::vector<uint32_t> Order() {
    std::vector<uint32_t> numbers;
    for (uint32_t i = 0; i < list.Count(); ++i) numbers.push_back(list.GetPersoon(i).Number);
    return numbers;
  }
  objVerwantenLijst list;
};

TEST_F(RelativesTest, TheRootFirstThenDescendantsThenParentsAndTwinsByBirthTime) {
  const uint32_t father = Man(u"Vader"), mother = Woman(u"Moeder");
  const uint32_t root = Dated(Son(u"Wortel", father, mother), Date(1, 1, 1950));
  // Entered before A though born later that day, so the order of entry cannot produce the expected
  // result by chance.
  const uint32_t twinB = Dated(Son(u"B", father, mother), Date(2, 2, 1952), 0, 1200);
  const uint32_t twinA = Dated(Son(u"A", father, mother), Date(2, 2, 1952), 0, 1100);
  const uint32_t elder = Dated(Daughter(u"Oud", father, mother), Date(3, 3, 1948));
  const uint32_t child = Son(u"Kind", root, 0);
  RunWorker(root);
  Verwanten::SortAndPrune(list);
  EXPECT_EQ(Order(), (std::vector<uint32_t>{root, child, father, mother, elder, twinA, twinB}));
}

// Parents, children and partners without a kinship code join with their role; the root's step
// parent brings its own children, a biological parent's adopted child comes as adopted brother.
TEST_F(RelativesTest, TheCloseFamilyWithoutCodesJoinsWithItsRole) {
  const uint32_t father = Man(u"Vader"), mother = Woman(u"Moeder");
  const uint32_t root = Son(u"Wortel", father, mother);
  const uint32_t step = Man(u"Stief");
  // The step father is no blood relative, so neither he nor his son gets a code from the worker.
  Parent(root, step, RelatieSoort::Stief);
  const uint32_t stepSon = Son(u"Stiefzoon", step, 0);
  const uint32_t adopted = Man(u"Adoptie");
  Parent(adopted, father, RelatieSoort::Adoptie);
  const uint32_t foster = Woman(u"Pleeg");
  // The first argument is the child: this is a foster child of the root, and the next person is a
  // foster grandchild.
  Parent(foster, root, RelatieSoort::Pleeg);
  const uint32_t fosterChild = Son(u"Pleegkleinkind", foster, 0);
  const uint32_t wife = Woman(u"Vrouw");
  Couple(root, wife);
  RunWorker(root);
  // Taken before the family joins, as the count to which pruning must return.
  const size_t blood = list.Count();
  Verwanten::AddGezinsleden(*tree, Rec(root), list, 3);
  const auto role = [&](uint32_t person) { return list.FindPersoon(person).GetVerwantschapTekst().ToUtf8(); };
  EXPECT_EQ(role(step), "[stief] vader");
  EXPECT_EQ(role(stepSon), "[stief] broer");
  EXPECT_EQ(role(adopted), "[adoptie] broer");
  EXPECT_EQ(list.FindPersoon(foster).Relatie.Soort, RelatieSoort::Pleeg);
  EXPECT_TRUE(list.Contains(fosterChild));
  EXPECT_TRUE(list.Contains(wife));
  EXPECT_EQ(list.FindPersoon(wife).GetRelatieSoort(), RelatieType::Partner);
  EXPECT_GT(list.Count(), blood);
  // Pruning takes out those who joined without a code, so roles have to be read before this call.
  Verwanten::SortAndPrune(list);
  EXPECT_EQ(list.Count(), blood);
  objVerwantenLijst shallow;
  // Starts from an empty list and goes one generation deep. The foster grandchild is two below the
  // root and stays out, while the depth of 3 above brought her parent's child in.
  Verwanten::AddGezinsleden(*tree, Rec(root), shallow, 1);
  EXPECT_FALSE(shallow.Contains(fosterChild));
}

class LifeCourseTest : public RelativesTest {
 protected:
  // Flattens each event to subject, object and event, so one comparison covers texts and order.
  // The family has to join before the life course is built; the list is not pruned in between,
  // which would drop relatives without a code.
  std::vector<std::string> Lines(uint32_t root) {
    RunWorker(root);
    Verwanten::AddGezinsleden(*tree, Rec(root), list, 3);
    std::vector<std::string> texts;
    for (const auto& l : Verwanten::BouwLevensloop(*tree, Rec(root), list, true))
      texts.push_back((l.Onderwerp + u"|" + l.Object + u"|" + l.Gebeurtenis).ToUtf8());
    return texts;
  }
};

// Births and deaths count on the bounds of the root's life; the parents' late marriage is one line.
TEST_F(LifeCourseTest, EventsWithinTheRootsLife) {
  const uint32_t father = Dated(Man(u"Vader"), Date(1, 1, 1920), Date(1, 1, 1990));
  const uint32_t mother = Dated(Woman(u"Moeder"), Date(1, 1, 1922));
  HUWELIJK marriage(tree->Relaties().NewHuwelijkId());
  marriage.Partner1 = father;
  marriage.Partner2 = mother;
  marriage.StartDate = Date(5, 5, 1960);
  ASSERT_TRUE(tree->Relaties().AddHuwelijk(marriage));
  // The link carries the id of the marriage record, which ties the two partners to its date.
  ASSERT_TRUE(Link(father, mother, RelatieType::Partner, marriage.RelationId));
  const uint32_t root = Dated(Son(u"Wortel", father, mother), Date(1, 1, 1950), Date(1, 1, 2000));
  // Born on the root's own first day, which still counts.
  Dated(Son(u"Broer", father, mother), Date(1, 1, 1950));
  // Born after the root's death, so this brother is absent from the expected lines.
  Dated(Son(u"Te laat", father, mother), Date(2, 1, 2000));
  // Born on the day the root died: the upper bound counts as well.
  Dated(Son(u"Laatste dag", father, mother), Date(1, 1, 2000));
  const std::vector<std::string> lines = Lines(root);
  // In order of date: 1950, 1960, 1990, 2000. The parents' births fall before the root's and are
  // left out, and the marriage names both partners in one line instead of appearing once for each.
  const std::vector<std::string> expected = {"broer|Broer|geboren", "vader Vader en|moeder Moeder|getrouwd",
                                             "vader|Vader|overleden", "broer|Laatste dag|geboren"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
