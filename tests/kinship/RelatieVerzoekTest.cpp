/*
 * Tests the request for a new relative, from the typed input to the stored person. The tables
 * check the translation between list positions and kind codes, and when input is complete. The
 * tree tests follow the order the code needs: FillPerson turns the input into a person record, and
 * AddNewPerson then stores it with its birth and death records. FindPerson uses the same input for
 * a search without storing anything.
 */
#include "kinship/RelatieVerzoek.h"
#include "tree/StamboomPersonen.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileChanges.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomTeksten.h"

namespace {

using persontest::Date;

TEST(RelatieVerzoekTest, KindCodesOfThePositions) {
  struct Case {
    int16_t mode;
    int position;
    int32_t code;
  };
  // Modes without a list of kinds, positions past the end of a list and negative positions give
  // code 0 instead of an error.
  const Case cases[] = {
      {RelatieModus::Partner, 0, HuwelijkType::Huwelijk},   {RelatieModus::Partner, 3, HuwelijkType::Overig},
      {RelatieModus::Partner, 4, HuwelijkType::Onbekend},   {RelatieModus::Partner, 5, HuwelijkType::GeenRelatie},
      {RelatieModus::Kind, 3, RelatieSoort::Stief},         {RelatieModus::Ouder, 4, RelatieSoort::Wettig},
      {9, 1, RelatieSoort::DoopOfBegrafenis},                          {8, 0, 0},
      {14, 2, 0},                                           {RelatieModus::Persoon, 3, 0},
      {RelatieModus::Kind, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetSoortCode(c.mode, c.position), c.code) << c.mode << " " << c.position;
    // Code 0 can come from several positions, such as 2 in mode 14 and -1 for a child, so it
    // cannot be turned back into the position. The way back is checked for other codes and for
    // position 0.
    if (c.code != 0 || c.position == 0) {
      EXPECT_EQ(GetSoortPosition(c.mode, c.code), c.position);
    }
  }
  EXPECT_EQ(GetRelationModeInfo(RelatieModus::Partner).Soorten.size(), 6u);
  // An unknown mode still returns an info object, but without a title, so callers must allow for a
  // null title.
  EXPECT_EQ(GetRelationModeInfo(5).TitelToevoegen, nullptr);
}

TEST(RelatieVerzoekTest, ANewPersonNeedsASexAndAName) {
  struct Case {
    uint8_t sex;
    const char16_t* surname;
    const char16_t* call;
    const char16_t* first;
    bool complete;
  };
  // One of the three names is enough, and a name of spaces does not count. Unknown sex is a valid
  // choice; a sex that was not chosen yet is not, even with all names filled in.
  const Case cases[] = {
      {Geslacht::Man, nullptr, u"Jan", nullptr, true},  {Geslacht::Onbekend, u"Smit", nullptr, nullptr, true},
      {Geslacht::Vrouw, nullptr, nullptr, u"Ans", true}, {kGeslachtNietGekozen, u"Smit", u"Jan", u"Jan", false},
      {Geslacht::Man, u"  ", u" ", nullptr, false},      {Geslacht::Man, nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    RelatieInvoer in;
    in.Geslacht = c.sex;
    // A null in the table leaves the field as RelatieInvoer creates it, which is not the same as
    // assigning blanks.
    if (c.surname) in.Achternaam = c.surname;
    if (c.call) in.Roepnaam = c.call;
    if (c.first) in.Voornamen = c.first;
    EXPECT_EQ(IsInvoerComplete(in), c.complete);
  }
}

class NewPersonTest : public persontest::TreeTest {};

TEST_F(NewPersonTest, TheInputBecomesAPersonWithItsRecords) {
  RelatieInvoer in;
  in.Geslacht = Geslacht::Vrouw;
  in.Achternaam = u" Berg ";
  in.Tussenvoegsel = u"van den";
  in.Voornamen = u"Anna Maria";
  in.GeborenDatum = u"3-4-1901";
  in.DoopDatum = u"5-4-1901";
  in.DoopPlaats = u"Utrecht";
  in.Levenloos = false;
  NieuwPersoon request;
  request.Modus = RelatieModus::Kind;
  FillPerson(*tree, in, request.Persoon);
  // The number is already given by FillPerson, before the person is stored, so the request can
  // refer to it.
  EXPECT_EQ(request.Persoon.Number, 1u);
  ASSERT_TRUE(AddNewPerson(*tree, request));
  const PERSOON_REC stored = Rec(request.Persoon.Number);
  // The spaces around the typed surname are removed before the text is stored.
  EXPECT_EQ(tree->Teksten().Text(orvfAchternaam, stored.Surname), u"Berg");
  EXPECT_EQ(tree->Teksten().Text(orvfTussenvoegsel, stored.NamePrefix), u"van den");
  EXPECT_EQ(stored.BirthDate, Date(3, 4, 1901));
  EXPECT_EQ(stored.Sex, Geslacht::Vrouw);
  EXPECT_EQ(stored.Colour, 0xFF000008u);
  EXPECT_EQ(stored.BurialKind, BegrafenisSoort::Begrafenis);
  EXPECT_FALSE(stored.GetFlag(PersoonFlag::Deceased));
  GEBOORTE birth;
  // Baptism is kept in the birth record, while the birth date is in the person record itself. A
  // lookup by person number must find both parts.
  ASSERT_TRUE(tree->Personen().ReadBirthRecord(stored.Number, birth));
  EXPECT_EQ(birth.BaptismDate, Date(5, 4, 1901));
  EXPECT_EQ(tree->Teksten().Text(orvfPlaats, birth.BaptismPlace), u"Utrecht");
  OVERLIJDEN death;
  // A death record exists for a living person too, and its burial kind agrees with the one in the
  // person record.
  ASSERT_TRUE(tree->Personen().ReadDeathRecord(stored.Number, death));
  EXPECT_EQ(death.BurialKind, BegrafenisSoort::Begrafenis);
}

// The person dialog's add on a full disk: the person is kept whole in memory, said once, and in the
// tree once a save has space.
TEST_F(NewPersonTest, APersonAddedOnAFullDiskIsKeptUntilTheSave) {
  // The failing write must happen during AddNewPerson, which requires a tree that writes its
  // changes directly.
  ASSERT_TRUE(tree->IsDirect());
  HeadlessDialogs::Reset();
  // More answers than needed, so that repeated messages would show up in the count of boxes below
  // rather than run out of answers.
  for (int i = 0; i < 8; ++i) HeadlessDialogs::PushAnswer(mrOk);
  FileChanges::FailWritesFrom(1, ENOSPC);
  RelatieInvoer in;
  in.Geslacht = Geslacht::Man;
  in.Achternaam = u"Vermeulen";
  in.GeborenDatum = u"3-4-1850";
  in.GeborenPlaats = u"Zwolle";
  in.DoopPlaats = u"Kampen";
  NieuwPersoon request;
  FillPerson(*tree, in, request.Persoon);
  const bool added = AddNewPerson(*tree, request);
  // Switched off before the first assertion, which may leave the test, so that the failure cannot
  // reach later tests; the save below also has to succeed.
  FileChanges::FailBefore(0, 0);
  ASSERT_TRUE(added);
  const std::vector<std::string> shown = testsupport::ShownTexts();
  ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
  EXPECT_NE(shown[0].find("in het geheugen bewaard"), std::string::npos) << shown[0];
  // Reading back from the reopened tree shows that the person, the texts and the birth record were
  // all saved, not just still in memory.
  SaveAndReopen();
  const PERSOON_REC stored = Rec(request.Persoon.Number);
  EXPECT_EQ(tree->Teksten().Text(orvfAchternaam, stored.Surname), u"Vermeulen");
  EXPECT_EQ(tree->Teksten().Text(orvfPlaats, stored.BirthPlace), u"Zwolle");
  GEBOORTE birth;
  ASSERT_TRUE(tree->Personen().ReadBirthRecord(stored.Number, birth));
  EXPECT_EQ(tree->Teksten().Text(orvfPlaats, birth.BaptismPlace), u"Kampen");
}

// Any sign of death marks the person deceased; stillborn does too.
TEST_F(NewPersonTest, ASignOfDeathMarksThePersonDeceased) {
  // The setter changes one field of an otherwise complete living person, so the flag can be traced
  // to that field. The lambdas capture nothing and therefore convert to a plain function pointer.
  const auto deceased = [&](void (*set)(RelatieInvoer&)) {
    RelatieInvoer in;
    in.Geslacht = Geslacht::Man;
    in.Roepnaam = u"Piet";
    set(in);
    PERSOON_REC p(0);
    FillPerson(*tree, in, p);
    return p.GetFlag(PersoonFlag::Deceased);
  };
  // The base case: without it the checks below would also pass if everyone were marked deceased.
  EXPECT_FALSE(deceased([](RelatieInvoer&) {}));
  EXPECT_TRUE(deceased([](RelatieInvoer& in) { in.OverlijdenPlaats = u"Gouda"; }));
  EXPECT_TRUE(deceased([](RelatieInvoer& in) { in.BegravenDatum = u"1950"; }));
  EXPECT_TRUE(deceased([](RelatieInvoer& in) { in.Overleden = true; }));
  EXPECT_TRUE(deceased([](RelatieInvoer& in) { in.Levenloos = true; }));
}

TEST_F(NewPersonTest, TheSearchPersonStoresNothing) {
  Person(u"Jan", u"Smit");
  const uint32_t before = tree->Teksten().Count(orvfAchternaam);
  RelatieInvoer in;
  in.Achternaam = u"Sm";
  in.Voornamen = u"Onbekend";
  // The typed start "Sm" finds the stored surname Smit. The number of surnames must stay equal, as
  // a search that added its own text would fill the list with fragments, and number 0 marks a
  // record that is not a person in the tree.
  const PERSOON_REC search = FindPerson(*tree, in);
  EXPECT_EQ(tree->Teksten().Text(orvfAchternaam, search.Surname), u"Smit");
  EXPECT_EQ(tree->Teksten().Count(orvfAchternaam), before);
  EXPECT_EQ(search.Number, 0u);
}

}  // namespace
