// The canonical dump that the round-trip tests compare: equal for trees that hold the same data
// under other numbers, different as soon as one linked detail differs.
#include "tests/gedcom/TreeDump.h"
#include "tree/StamboomPersonen.h"

#include <gtest/gtest.h>

#include "tests/support/PersonFixture.h"

namespace {

using gedcomtest::DumpDifference;
using gedcomtest::DumpTree;
using persontest::Date;

class TreeDumpTest : public persontest::TreeTest {
 protected:
  // A couple and their child, added in the given order (so with other numbers), the child linked
  // to its mother with `motherKind`.
  std::string Family(bool childFirst, int32_t motherKind) {
    uint32_t child = 0;
    if (childFirst) child = Person(u"Kind", u"Berg", Geslacht::Man, Date(1, 1, 1930));
    const uint32_t father = Person(u"Jan", u"Berg", Geslacht::Man, Date(1, 1, 1900));
    const uint32_t mother = Person(u"Marie", u"Dam", Geslacht::Vrouw, Date(2, 2, 1902));
    if (!childFirst) child = Person(u"Kind", u"Berg", Geslacht::Man, Date(1, 1, 1930));
    const uint32_t relation = Couple(father, mother, HuwelijkType::Huwelijk, Date(3, 3, 1925));
    EXPECT_TRUE(Link(father, child, RelatieType::Kind, relation));
    EXPECT_TRUE(Link(mother, child, RelatieType::Kind, relation, motherKind));
    tree->GetTextPool(orvfPlaats)->SetLink(Text(orvfPlaats, u"Leiden"), Text(orvfPlaats, u"Leyden"), false);
    PERSOON_REC stored = Rec(child);
    PERSOON_REC changed = stored;
    changed.BirthPlace = Text(orvfPlaats, u"Leiden");
    EXPECT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
    return DumpTree(*tree);
  }

  void NewTree() {
    tree.reset();
    path_ = testsupport::ScratchFolder("dump") + "/Tweede.orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(persontest::U(path_), UnicodeString()));
    }
    tree = std::make_unique<Stamboom>(nullptr, true);
    ASSERT_TRUE(tree->Open(persontest::U(path_), false));
  }
};

TEST_F(TreeDumpTest, NumbersDoNotMatterButEveryLinkedDetailDoes) {
  const std::string first = Family(false, RelatieSoort::Biologisch);
  EXPECT_NE(first.find("place \"Leiden\" | alias \"Leyden\""), std::string::npos) << first;
  EXPECT_NE(first.find("RELATION {Berg,,Jan (1.1.1900 - - -) & Dam,,Marie (2.2.1902 - - -)}"), std::string::npos)
      << first;

  NewTree();
  EXPECT_EQ(DumpDifference(first, Family(true, RelatieSoort::Biologisch)), "");

  NewTree();
  const std::string adopted = Family(true, RelatieSoort::Adoptie);
  EXPECT_EQ(DumpDifference(first, adopted),
            "@ PERSON Berg,,Kind (1.1.1930 - - -)\n"
            "-  parent Dam,,Marie (2.2.1902 - - -) kind 0 quay 0\n"
            "+  parent Dam,,Marie (2.2.1902 - - -) kind 1 quay 0\n");
}

}  // namespace
