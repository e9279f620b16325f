#include <gtest/gtest.h>

#include <algorithm>

#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "tests/gedcom/GedcomPersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/objFeit.h"

namespace gedcomtest {
namespace {

using IndividualTest = PersonReaderTest;

TEST_F(IndividualTest, TheRecordFillsThePersonsOwnFields) {
  reader.UnknownToNote = true;
  ImportBody(
      "0 @I1@ INDI\n1 NAME Jan /Jansen/\n1 SEX MALE\n1 REFN A-12\n2 TYPE code\n1 _REFNAS A12\n"
      "1 _PATR Pieterszoon\n1 _PATR Klaaszoon\n1 _BOLD\n1 _INQUDEAT\n1 _INQUVAR2\n1 _OBJECTION\n1 _NOCHILD\n"
      "1 _SORTCHILD\n1 _PUBLISH\n1 _INQUVAR3CAT archief\n1 _COLOR 255\n1 CHAN\n2 DATE 2 FEB 2001\n2 TIME 10:11\n"
      "1 _NEW\n2 TYPE 5\n2 DATE 1 JAN 2000\n2 TIME 9:30:15\n1 NOTE Eerste\n2 CONT regel\n1 SOUR Doopboek\n"
      "1 RIN 17\n1 FAMS @F9@\n2 _XYZ weg\n1 _XYZ bewaard\n");
  const PERSOON_REC p = Person(1);
  ASSERT_EQ(p.Number, 1u);
  EXPECT_EQ(p.Sex, Geslacht::Man);
  EXPECT_EQ(Text(orvfCode, p.Code), "A-12");
  EXPECT_EQ(Linked(orvfCode, p.Code), "A12");
  EXPECT_EQ(Text(orvfVoornaam, p.FirstNames), "Jan Pieterszoon Klaaszoon");
  for (PersoonFlag flag : {PersoonFlag::Bold, PersoonFlag::ResearchDeath, PersoonFlag::Research2,
                           PersoonFlag::NotPublished, PersoonFlag::Childless, PersoonFlag::ChildrenOrdered,
                           PersoonFlag::PublishPermitted, PersoonFlag::OwnColour}) {
    EXPECT_TRUE(p.GetFlag(flag)) << static_cast<int>(flag);
  }
  EXPECT_FALSE(p.GetFlag(PersoonFlag::Italic));
  EXPECT_FALSE(p.GetFlag(PersoonFlag::PartnersOrdered));
  EXPECT_EQ(Text(orvfUitzoeken, p.ResearchCategory3), "archief");
  EXPECT_EQ(p.Colour, 255u);
  EXPECT_EQ(p.ChangedDate, DateOf(u"2 FEB 2001"));
  EXPECT_EQ(p.ChangedTime, objTime(u"10:11").GetValue());
  EXPECT_EQ(p.Origin, 5);
  EXPECT_EQ(p.CreatedDate, DateOf(u"1 JAN 2000"));
  EXPECT_EQ(p.CreatedTime, objTime(u"9:30:15").GetValue());
  // Notes and unknown lines in file order (TYPE under REFN is a line of its own); the ignored
  // structures leave nothing.
  EXPECT_EQ(Text(orvfNotitie, p.Note), "TYPE code\r\nEerste\r\nregel\r\nBron: Doopboek");
  // Another program's own tag is a fact of that kind, its value in the fact's note.
  const std::vector<FEIT> facts = Facts(p.Number);
  ASSERT_EQ(facts.size(), 1u);
  EXPECT_EQ(Text(orvfCategorie, facts[0].Value), "_XYZ");
  EXPECT_EQ(Text(orvfNotitie, facts[0].Note), "Waarde: bewaard");
  EXPECT_TRUE(Logged("8 GEDCOM-tag INDI::TYPE wordt niet ondersteund", 1));
}

// Each NOTE line adds to the record's note; the text is stored once, when the record is written,
// so that the pool grows with the text and not with the square of its lines.
TEST_F(IndividualTest, ANoteOfManyLinesIsStoredOnce) {
  constexpr int kLines = 2000;
  std::string body = "0 @I1@ INDI\n1 NAME Jan /Smit/\n1 OCCU bakker\n2 NOTE eerste\n2 NOTE tweede\n";
  std::string expected;
  for (int k = 0; k < kLines; ++k) {
    const std::string line = "regel " + std::to_string(k);
    body += "1 NOTE " + line + "\n";
    expected += (k == 0 ? "" : "\r\n") + line;
  }
  ImportBody(body + "1 NOTE    \n1 NOTE  slot  \n");
  EXPECT_EQ(Text(orvfNotitie, Person(1).Note), expected + "\r\nslot");
  const std::vector<FEIT> facts = Facts(1);
  ASSERT_EQ(facts.size(), 1u);
  EXPECT_EQ(Text(orvfNotitie, facts[0].Note), "eerste\r\ntweede");
  // Two bytes a unit, a header a text: the texts of every shorter note would be hundreds of MB.
  EXPECT_LT(tree->GetTextPool(orvfNotitie)->Size(), 4 * 2 * expected.size());
}

TEST_F(IndividualTest, WithoutEntryDataThePersonIsImportedNow) {
  ImportBody("0 @I1@ INDI\n1 NAME Jan /Jansen/\n");
  const PERSOON_REC p = Person(1);
  EXPECT_EQ(p.Origin, PersoonHerkomst::Gedcom);
  EXPECT_NE(p.CreatedDate, 0u);
}

TEST_F(IndividualTest, OnlyTheFirstCharacterOfSexCountsAsWritten) {
  const std::pair<const char*, uint8_t> cases[] = {{"1 SEX\n", Geslacht::Onbekend}, {"1 SEX M\n", Geslacht::Man},
                                                   {"1 SEX m\n", Geslacht::Onbekend}, {"1 SEX FEMALE\n", Geslacht::Vrouw},
                                                   {"1 SEX U\n", Geslacht::Onbekend}, {"1 SEX F\n1 SEX M\n", Geslacht::Man}};
  std::string body;
  for (size_t i = 0; i < std::size(cases); ++i) body += "0 @I" + std::to_string(i + 1) + "@ INDI\n" + cases[i].first;
  ImportBody(body);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Person(i + 1).Sex, cases[i].second) << cases[i].first;
}

TEST_F(IndividualTest, TheFirstMarkedPersonBecomesTheReferenceOfATreeWithoutOne) {
  ImportBody("0 @I1@ INDI\n0 @I2@ INDI\n1 _REFERENCE\n0 @I3@ INDI\n1 _REFERENCE\n");
  EXPECT_EQ(tree->GetSettings().Reference, 2u);
  ImportBody("0 @I1@ INDI\n1 _REFERENCE\n");  // into the same tree: it keeps its reference
  EXPECT_EQ(tree->GetSettings().Reference, 2u);
}

TEST_F(IndividualTest, NumbersThatAreNoneAreLoggedAndTheImportGoesOn) {
  ImportBody("0 @I1@ INDI\n1 _COLOR rood\n1 _NEW\n2 TYPE 3,5\n1 _COLOR\n0 @I2@ INDI\n1 SEX F\n");
  EXPECT_EQ(Person(1).Colour, 0u);
  EXPECT_FALSE(Person(1).GetFlag(PersoonFlag::OwnColour));
  EXPECT_EQ(Person(1).Origin, PersoonHerkomst::Gedcom);
  EXPECT_EQ(Person(2).Sex, Geslacht::Vrouw);
  EXPECT_EQ(CountLogged("Regel 5: _COLOR heeft geen geheel getal"), 1);
  EXPECT_EQ(CountLogged("Regel 7: TYPE heeft geen geheel getal"), 1);
  EXPECT_EQ(CountLogged("Regel 8"), 0);  // a colour without a value is no number to read
}

// Names that sort in the reverse of file order: the list must be sorted once the run is over,
// whether it ran to the end or was stopped.
std::string ReversedNames(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) {
    body += "0 @I" + std::to_string(i + 1) + "@ INDI\n1 NAME Jan /Naam" + std::to_string(1000 - i) + "/\n";
  }
  return body;
}

TEST_F(IndividualTest, ThePersonListIsSortedAndCompleteAfterTheRun) {
  ImportBody(ReversedNames(40));
  EXPECT_EQ(tree->Personen().List().Count(), 40u);
  EXPECT_EQ(tree->Personen().List().CountView(), 40u);
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
}

TEST_F(IndividualTest, AStoppedRunLeavesTheAddedPersonsSorted) {
  reader.ProcessMessages = [&] {
    if (tree->Personen().List().Count() == 19) reader.SetState(2);
  };
  reader.SetState(1);
  EXPECT_FALSE(Import(File(CrLf(ReversedNames(40)))));
  EXPECT_EQ(tree->Personen().List().Count(), 19u);
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
  // Later adds keep the list sorted one by one again.
  PERSOON_REC extra;
  ASSERT_NE(tree->Personen().AddPersoon(extra, true), 0u);
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
}

// Occupations whose dates run backwards through the file: the fact list must be sorted once the run
// is over, whether it ran to the end or was stopped.
std::string BackwardOccupations(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) {
    body += "0 @I" + std::to_string(i + 1) + "@ INDI\n1 OCCU Bakker\n2 DATE " + std::to_string(1900 - i) + "\n";
  }
  return body;
}

bool FactListSorted(Stamboom& tree) {
  const std::vector<FEIT*>& facts = tree.Feiten().List().Records();
  return std::is_sorted(facts.begin(), facts.end(), CompareFeit(&tree, true));
}

TEST_F(IndividualTest, TheFactListIsSortedAndCompleteAfterTheRun) {
  ImportBody(BackwardOccupations(30));
  EXPECT_EQ(tree->Feiten().List().Count(), 30u);
  EXPECT_TRUE(FactListSorted(*tree));
}

TEST_F(IndividualTest, AStoppedRunLeavesTheAddedFactsSorted) {
  reader.ProcessMessages = [&] {
    if (tree->Feiten().List().Count() == 12) reader.SetState(2);
  };
  reader.SetState(1);
  EXPECT_FALSE(Import(File(CrLf(BackwardOccupations(30)))));
  EXPECT_EQ(tree->Feiten().List().Count(), 12u);
  EXPECT_TRUE(FactListSorted(*tree));
  // Later adds wait at the end, one by one again, until the list's order is asked for.
  FEIT extra;
  extra.Kind = FeitSoort::Beroep;
  extra.StartDate = PackedDate(1, 1, 1885).GetValue();
  ASSERT_NE(tree->Feiten().AddFeit(1, ObjectSoort::Persoon, extra, false), 0u);
  tree->Feiten().SortFactList();
  EXPECT_TRUE(FactListSorted(*tree));
}

}  // namespace
}  // namespace gedcomtest
