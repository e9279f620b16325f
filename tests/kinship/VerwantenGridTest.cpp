/*
 * Checks the cell texts of the relatives grid and of the two paths that lead to a common ancestor.
 * SetUp builds a small family, lets the worker fill the list and sorts it once the worker has
 * ended; the tests then ask VerwantenGrid's functions for texts by column and row, without a
 * window.
 */
#include "kinship/VerwantenGrid.h"

#include <gtest/gtest.h>

#include "kinship/thrReference.h"
#include "tests/kinship/KinshipFixture.h"

namespace {

class RelativesGridTest : public kinshiptest::KinshipTreeTest {
 protected:
  void SetUp() override {
    KinshipTreeTest::SetUp();
    MainThread::Init();
    father = Man(u"Vader");
    mother = Woman(u"Moeder");
    root = Son(u"Wortel", father, mother);
    brother = Son(u"Broer", father, mother);
    half = Son(u"Half", Man(u"Ander"), mother);
    ThreadVerwanten holder;
    // The worker writes into list, so nothing may read it before WaitForEnd returns. A failed
    // assertion in SetUp keeps gtest from running the test body.
    ASSERT_TRUE(holder.Start(tree.get(), Rec(root), &list, 3, nullptr, nullptr));
    holder.WaitForEnd();
    list.Sort();
  }
  // Grid rows count from 1 because row 0 is the header. A person who is not in the list gives -1.
  int RowOf(uint32_t person) {
    for (uint32_t i = 0; i < list.Count(); ++i)
      if (list.GetPersoon(i).Number == person) return static_cast<int>(i) + 1;
    return -1;
  }
  std::string Cell(int col, uint32_t person, bool reliability = true) {
    return VerwantenGrid::VerwantText(*tree, list, col, RowOf(person), reliability, false, u"").ToUtf8();
  }
  uint32_t father = 0, mother = 0, root = 0, brother = 0, half = 0;
  objVerwantenLijst list;
};

TEST_F(RelativesGridTest, CodesWithTheirCertaintyAndThePhraseBeforeTheName) {
  EXPECT_EQ(VerwantenGrid::VerwantText(*tree, list, 0, 0, true, false, u"").ToUtf8(), "<FONT>Primaire KinCode</FONT>");
  EXPECT_EQ(Cell(0, brother), "<IMG src=\"idx:0\"><FONT>2.02  3.03</FONT>");
  // The separator stays when there is no second code, hence the two trailing spaces. With
  // reliability off the image is left out.
  EXPECT_EQ(Cell(0, half, false), "<FONT>3.03  </FONT>");
  const std::string name = Cell(1, brother);
  EXPECT_NE(name.find("broer Broer Kin"), std::string::npos) << name;
  objVerwantenLijst empty;
  // Without a person for the row, the text that was passed in comes back unchanged.
  EXPECT_EQ(VerwantenGrid::VerwantText(*tree, empty, 1, 1, true, false, u"kept").ToUtf8(), "kept");
}

// Brothers meet in the father, who stands in bold at the top of both paths; a parent's path is the
// parent alone, with the fixed image of the path's own person.
TEST_F(RelativesGridTest, TheKinshipLineRunsUpToTheCommonAncestor) {
  const PERSOON_REC& b = list.FindPersoon(brother);
  const AscentList left(tree.get(), root, b.Kinship.Up);
  const AscentList right(tree.get(), brother, b.Kinship.Down);
  ASSERT_EQ(left.Count(), 2u);
  // Rows run from the top of the path down, against the order of AscentList: row 1 is its last
  // entry, row 2 the person it starts from, and a row past the end gives 0.
  EXPECT_EQ(VerwantenGrid::PathRowPerson(left, 1), father);
  EXPECT_EQ(VerwantenGrid::PathRowPerson(right, 1), father);
  EXPECT_EQ(VerwantenGrid::PathRowPerson(right, 2), brother);
  EXPECT_EQ(VerwantenGrid::PathRowPerson(right, 3), 0u);
  EXPECT_EQ(VerwantenGrid::PathCellText(*tree, left, 0, 1, true, u"").ToUtf8(), "<b><IMG src=\"idx:0\"><FONT>2</b></FONT>");
  EXPECT_EQ(VerwantenGrid::PathCellText(*tree, left, 0, 2, true, u"").ToUtf8(), "<IMG src=\"idx:13\"><FONT>1</FONT>");
  // Number 1 has no steps to follow. Its one row is both top and start, and is set in bold as a
  // top.
  const AscentList self(tree.get(), mother, 1);
  EXPECT_EQ(self.Count(), 1u);
  EXPECT_EQ(VerwantenGrid::PathCellText(*tree, self, 0, 1, false, u"").ToUtf8(), "<b><FONT>1</b></FONT>");
  const AscentList none(nullptr, 0, 0);
  EXPECT_EQ(VerwantenGrid::PathCellText(*tree, none, 1, 1, true, u"x").ToUtf8(), "x");
}

}  // namespace
