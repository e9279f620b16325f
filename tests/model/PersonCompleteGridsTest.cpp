/*
 * Checks the text that PersonComplete writes into the grids of a person's screen: relatives,
 * witnesses, facts and groups. A test builds a PersonComplete on the fixture's family, has VulGrid
 * fill a MemoryGridSink for one tag, and compares the cells as exact markup. The hidden third
 * column of the family grids carries the record number behind each row. Records that a test adds
 * or changes are stored before it builds the PersonComplete meant to show them.
 */
#include <gtest/gtest.h>

#include "model/PersonComplete.h"
#include "platform/runtime/GridSink.h"
#include "model/fields/TagTable.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/model/PersonFamilyFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"

namespace {

using persontest::Date;

class PersonGridsTest : public persontest::PersonFamilyTest {
 protected:
  // The preferences are shared by all tests and one test switches them on, so both are put back to
  // false here. The base class sets up before BuildFamily() adds the family.
  void SetUp() override {
    PersonFamilyTest::SetUp();
    nsOrvelinSettings::PreferencesScreenMain.ShowReliability = false;
    nsOrvelinSettings::PreferencesScreenMain.ShowGender = false;
    BuildFamily();
  }

  // The cells of one column, row by row.
  static std::vector<std::string> Column(const MemoryGridSink& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 0; row < grid.RowCount(); ++row) cells.push_back(grid.Cells(col, row).ToUtf8());
    return cells;
  }
  // Column 2 holds integers instead of text: the number of the person shown in that row, or 0 in a
  // cleared row.
  static std::vector<int> Hidden(const MemoryGridSink& grid) {
    std::vector<int> numbers;
    for (int row = 0; row < grid.RowCount(); ++row) numbers.push_back(grid.Ints(2, row));
    return numbers;
  }

  // The starting size is only a beginning: VulGrid fits the row count to its data, so the parents'
  // grid goes from four rows to two. The fact grid needs five columns.
  MemoryGridSink Fill(PersonComplete& pc, const char16_t* tag, int cols = 3, int rows = 4) {
    MemoryGridSink grid(cols, rows);
    pc.VulGrid(static_cast<uint32_t>(LookupTagCode(tag)), grid);
    EXPECT_TRUE(grid.SelectEvents().empty()) << "the select event stays detached while filling";
    return grid;
  }
};

// Ages of the living are counted to a day in 2024, so Piet, born in 1920, is 104. Kees, born in
// 1976, is still 47 because his birthday comes later in that year. Jan's 70 is his age at death,
// from 1950 to 2020.
TEST_F(PersonGridsTest, TheFamilyGridsOfTheFixture) {
  PersonComplete pc(tree.get(), jan, true);

  MemoryGridSink parents = Fill(pc, u"_FATH");
  EXPECT_EQ(Column(parents, 1), (std::vector<std::string>{
                                    R"(<FONT color="#000000">Piet Jansen, 104, geb. 1920 (2k) </font>)",
                                    R"(<FONT color="#000000">Marie de Boer, 102, geb. 1922 (2k) </font>)",
                                }));
  // The numbers must stand in the same order as the names, since they are what ties a row to its
  // person.
  EXPECT_EQ(Hidden(parents), (std::vector<int>{int(vader), int(moeder)}));

  MemoryGridSink partners = Fill(pc, u"_RELA");
  // Two partners and children: the partners are numbered for the children grid.
  EXPECT_EQ(Column(partners, 1),
            (std::vector<std::string>{
                R"(<FONT color="#000000"></font>(1) <FONT color="#000000">Anna Visser, 72, geb. 1952 (x1975, 1k) </font>)",
                R"(<FONT color="#000000"></font>(2) <FONT color="#000000">Bea Bakker, 64, geb. 1960 (g1990, 1k) </font>)",
            }));
  EXPECT_EQ(Hidden(partners), (std::vector<int>{int(anna), int(bea)}));
  EXPECT_EQ(partners.Row(), 0);

  // The number in parentheses is that of the partner in the grid above: Kees belongs to Anna (1),
  // Dora to Bea (2). The word in brackets appears for the adopted child and is left out for the
  // other.
  MemoryGridSink children = Fill(pc, u"_CHIL");
  EXPECT_EQ(Column(children, 1), (std::vector<std::string>{
                                     R"(<FONT color="#000000">(1) Kees Jansen, 47, geb. 1976</font>)",
                                     R"(<FONT color="#000000">[adoptie] (2) Dora Bakker, 38, geb. 1985</font>)",
                                 }));
  EXPECT_EQ(children.Row(), 0);  // the first child of the current relation
  EXPECT_EQ(Hidden(children), (std::vector<int>{int(kees), int(dora)}));

  MemoryGridSink siblings = Fill(pc, u"_FAMI");
  // The person himself stands among his brothers and sisters, in italics.
  EXPECT_EQ(Column(siblings, 1),
            (std::vector<std::string>{
                R"(<FONT color="#000000"></font><FONT color="#000000">Klaas Jansen, 76, geb. 1948</font>)",
                R"(<FONT color="#000000"><i>Jan Jansen, 70, 1950-2020 (x1975, g1990, 2k) </i></font>)",
            }));
  EXPECT_EQ(Hidden(siblings), (std::vector<int>{int(broer), int(jan)}));
}

// These grids have their text in column 0, not in column 1 as the family grids do. The word in
// brackets comes from the qualifier of the witness link.
TEST_F(PersonGridsTest, TheWitnessGridsOfTheFixture) {
  PersonComplete pc(tree.get(), jan, true);
  EXPECT_EQ(Column(Fill(pc, u"_BIRW"), 0),
            (std::vector<std::string>{R"(<FONT color="#000000"></font>[doop] <FONT color="#000000"> Otto Bos</font>)"}));
  EXPECT_EQ(Column(Fill(pc, u"_DERW"), 0),
            (std::vector<std::string>{R"(<FONT color="#000000"></font>[aangifte] <FONT color="#000000"> Olga Bos</font>)"}));
  EXPECT_EQ(Column(Fill(pc, u"_MARW"), 0),
            (std::vector<std::string>{R"(<FONT color="#000000"></font>[kerkelijk] <FONT color="#000000"> Wim Mulder</font>)"}));
  // The witness of the registered partnership, qualifier 0: no word.
  ASSERT_TRUE(pc.SetCurrentRelatie(TagCode(u"_RELA"), 0, 1));
  // This grid follows the current relation: the same object and tag now give Wanda where they gave
  // Wim before the switch.
  EXPECT_EQ(Column(Fill(pc, u"_MARW"), 0),
            (std::vector<std::string>{R"(<FONT color="#000000"></font><FONT color="#000000">Wanda Mulder</font>)"}));
  EXPECT_EQ(Column(Fill(pc, u"_WITN"), 0),
            (std::vector<std::string>{R"([geboorte-aangifte] <FONT color="#000000">Bart Smit</FONT>)"}));
}

TEST_F(PersonGridsTest, TheFactAndGroupGridsOfTheFixture) {
  PersonComplete pc(tree.get(), jan, true);
  MemoryGridSink facts = Fill(pc, u"_FACT", 5, 1);
  // An ASSERT, because the cell checks below make sense only with a heading row and two facts.
  ASSERT_EQ(facts.RowCount(), 3);
  // Each line is one column from top to bottom, heading first, so a fact is read downwards: Adres,
  // vanaf 1980, no source, Amersfoort, then its note.
  const std::vector<std::string> expected[] = {
      {"<FONT>Feit</FONT>", "<FONT><b>Adres</b></FONT>", "<FONT><b>Beroep</b></FONT>"},
      {"<FONT>Periode</FONT>", "<FONT>vanaf 1980", "<FONT>vanaf 1970"},
      {"<FONT>Bron</FONT>", "<FONT>", "<FONT>"},
      {"<FONT>Inhoud</FONT>", "<FONT>Amersfoort", "<FONT>timmerman"},
      {"<FONT>Notitie</FONT>", "<FONT>huis &amp; &lt;tuin&gt;", "<FONT>"},
  };
  for (int col = 0; col < 5; ++col) EXPECT_EQ(Column(facts, col), expected[col]) << col;
  // Only the fact rows are sized to their contents; heading row 0 is not among them.
  EXPECT_EQ(facts.AutoSizedRows(), (std::map<int, int>{{1, 100}, {2, 100}}));
  EXPECT_TRUE(facts.HasScrollBar(4, 1));

  EXPECT_EQ(Column(Fill(pc, u"_GROU", 1, 1), 0), (std::vector<std::string>{"<FONT>Familie &lt;Jansen&gt; (2)</FONT>"}));
  // Works on a copy of the group record, so the flag reaches the tree only through WriteGroep.
  GROEP groupRecord = tree->Groepen().GetGroep(groep);
  groupRecord.SetOutdated(true);
  ASSERT_TRUE(tree->Groepen().WriteGroep(groupRecord));
  // Built after the write, so that it reads the changed group; the icon then stands before the
  // name.
  PersonComplete reloaded(tree.get(), jan, true);
  EXPECT_EQ(Column(Fill(reloaded, u"_GROU", 1, 1), 0),
            (std::vector<std::string>{R"(<FONT><IMG src="idx:18">Familie &lt;Jansen&gt; (2)</FONT>)"}));
}

TEST_F(PersonGridsTest, OneFamilyIsNotNumberedAndChildrenOfOtherCouplesAre) {
  PersonComplete anne(tree.get(), anna, true);
  // Anna has a single partner, so neither he nor her child gets a number, unlike in Jan's grids,
  // where the same child is "(1) Kees Jansen".
  EXPECT_EQ(Column(Fill(anne, u"_RELA"), 1),
            (std::vector<std::string>{R"(<FONT color="#000000"></font><FONT color="#000000">Jan Jansen, 70, 1950-2020 (x1975, g1990, 2k) </font>)"}));
  EXPECT_EQ(Column(Fill(anne, u"_CHIL"), 1),
            (std::vector<std::string>{R"(<FONT color="#000000">Kees Jansen, 47, geb. 1976</font>)"}));

  // A child that Jan adopted outside any relation of his, the partner's own child: its number and
  // the partner's role; a child of no partner "(0)".
  const uint32_t eli = Person(u"Eli", u"Bakker", Geslacht::Man, Date(1, 1, 1995));
  // Relation number 0 ties the child to Jan alone. The separate link to Bea is what lets the grid
  // find her as a parent.
  ASSERT_TRUE(Link(jan, eli, RelatieType::Kind, 0, RelatieSoort::Adoptie));
  ASSERT_TRUE(Link(bea, eli, RelatieType::Kind, 0, RelatieSoort::Biologisch));
  const uint32_t vondeling = Person(u"Vera", u"Vondel", Geslacht::Vrouw, Date(1, 1, 2000));
  ASSERT_TRUE(Link(jan, vondeling, RelatieType::Kind, 0, RelatieSoort::Pleeg));
  PersonComplete pc(tree.get(), jan, true);
  const std::vector<std::string> cells = Column(Fill(pc, u"_CHIL"), 1);
  // Kees and Dora from the fixture come first, so the added children are rows 2 and 3; the ASSERT
  // protects those indexes.
  ASSERT_EQ(cells.size(), 4u);
  // Two roles in one cell: Jan adopted Eli, and partner 2, Bea, is the biological parent.
  EXPECT_EQ(cells[2], R"(<FONT color="#000000">[adoptie] (2 biologisch) Eli Bakker, 29, geb. 1995</font>)");
  EXPECT_EQ(cells[3], R"(<FONT color="#000000">[pleeg] (0) Vera Vondel, 24, geb. 2000</font>)");
}

TEST_F(PersonGridsTest, TreeTextsAreEscapedOnceAndTheProgramsMarkupStays) {
  // A first name with a tag, quotes and an ampersand, the characters that would change the markup
  // if they reached the cell unescaped.
  const uint32_t vreemd = Person(u"<a href=\"x\">Ab</a> & Co", u"Smit", Geslacht::Man);
  ASSERT_TRUE(Link(jan, vreemd, RelatieType::Ouder, 0, RelatieSoort::Stief));
  PersonComplete pc(tree.get(), jan, true);
  const std::vector<std::string> cells = Column(Fill(pc, u"_FATH"), 1);
  ASSERT_EQ(cells.size(), 3u);
  // Escaping twice would turn &amp; into &amp;amp;. The FONT tags around the name must stay real
  // markup. Without a birth date there is no age or year, but the child count remains.
  EXPECT_EQ(cells[2], R"(<FONT color="#000000">[stief] &lt;a href=&quot;x&quot;&gt;Ab&lt;/a&gt; &amp; Co Smit (1k) </font>)");
}

TEST_F(PersonGridsTest, IconsFollowThePreferences) {
  nsOrvelinSettings::PreferencesScreenMain.ShowReliability = true;
  nsOrvelinSettings::PreferencesScreenMain.ShowGender = true;
  PersonComplete pc(tree.get(), jan, true);
  // The reliability icon comes first, then that of the sex: 5 for the father here, 4 for the
  // mother below.
  EXPECT_EQ(pc.GetPerelIconen(pc.Ouders[0].Persoon, pc.Ouders[0]), R"(<IMG src="idx:0"><IMG src="idx:5"> )");
  EXPECT_EQ(pc.GetPerelIconen(pc.Ouders[1].Persoon, pc.Ouders[1]), R"(<IMG src="idx:0"><IMG src="idx:4"> )");
  // A copy, so that the changes below leave the person's own parent list alone.
  PEREL entry = pc.Ouders[0];
  entry.Persoon.Sex = 3;
  entry.Relatie.Betrouwbaarheid = Betrouwbaarheid::Twijfelachtig;
  // Sex 3 has no image and is shown as a character, still followed by the space that closes the
  // sex part.
  EXPECT_EQ(pc.GetPerelIconen(entry.Persoon, entry), u"<IMG src=\"idx:2\">\u26A5 ");
  // No sex icon for the marriage and partnership witnessed.
  for (int16_t kind : {RelatieType::AlsGetuigeHuwelijk, RelatieType::AlsGetuigeRegistratie}) {
    entry.Relatie.Type = kind;
    // The closing space goes together with the sex icon; only the reliability image is left.
    EXPECT_EQ(pc.GetPerelIconen(entry.Persoon, entry), u"<IMG src=\"idx:2\">");
  }
  nsOrvelinSettings::PreferencesScreenMain.ShowReliability = false;
  entry.Relatie.Type = RelatieType::AlsGetuigeGeboorte;
  entry.Persoon.Sex = Geslacht::Onbekend;
  // The birth witness does get a sex icon, and an unknown sex has an image of its own, 6. With
  // reliability switched off nothing stands before it.
  EXPECT_EQ(pc.GetPerelIconen(entry.Persoon, entry), u"<IMG src=\"idx:6\"> ");
}

// Uses the father, who has no parents, witnesses or facts of his own in the family.
TEST_F(PersonGridsTest, EmptyListsLeaveOneClearedRow) {
  PersonComplete pc(tree.get(), vader, true);
  MemoryGridSink grid(3, 3);
  for (int row = 0; row < 3; ++row) {
    // Old text and an old number in all three rows show whether filling clears what an earlier
    // person left behind.
    grid.SetCells(1, row, u"oud");
    grid.SetInts(2, row, 99);
  }
  pc.VulGrid(static_cast<uint32_t>(TagCode(u"_FATH")), grid);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{""}));
  // The hidden number must go back to 0 as well; with 99 left there, the empty row would still
  // point at a person.
  EXPECT_EQ(Hidden(grid), (std::vector<int>{0}));
  EXPECT_EQ(Column(Fill(pc, u"_MARW"), 0), (std::vector<std::string>{""}));
  EXPECT_EQ(Column(Fill(pc, u"_WITN"), 0), (std::vector<std::string>{""}));
  MemoryGridSink facts = Fill(pc, u"_FACT", 5, 1);
  // The heading row and one empty row below it.
  EXPECT_EQ(facts.RowCount(), 2);
  EXPECT_EQ(facts.Cells(0, 1), u"");

  // Another tag code only clears the first cell.
  grid.SetCells(0, 0, u"x");
  grid.SetCells(1, 0, u"y");
  pc.VulGrid(static_cast<uint32_t>(TagCode(u"_SURN")), grid);
  EXPECT_EQ(grid.Cells(0, 0), u"");
  // The neighbouring cell keeps its text, so a tag without a grid does not wipe the row.
  EXPECT_EQ(grid.Cells(1, 0), u"y");
}

// With the fixture's own Beroep there are three facts of that kind. The first names it and the
// other two leave the cell empty, giving five rows: the heading, Adres and three times Beroep.
TEST_F(PersonGridsTest, FactsOfOneKindNameTheKindOnce) {
  for (int year : {1990, 2000}) {
    FEIT feit(0);
    feit.Kind = FeitSoort::Beroep;
    feit.StartDate = Date(1, 1, year);
    tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, feit, true);
  }
  PersonComplete pc(tree.get(), jan, true);
  MemoryGridSink facts = Fill(pc, u"_FACT", 5, 1);
  EXPECT_EQ(Column(facts, 0), (std::vector<std::string>{"<FONT>Feit</FONT>", "<FONT><b>Adres</b></FONT>",
                                                        "<FONT><b>Beroep</b></FONT>", "", ""}));
  // The rows with an empty kind cell are sized too, so all four fact rows count.
  EXPECT_EQ(facts.AutoSizedRows().size(), 4u);
}

}  // namespace
