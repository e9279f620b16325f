/*
 * Checks the catalogue of value lists and the index that tells which persons use a text, and in
 * which field. Build goes through the tree once for one pool, and Users then answers for a single
 * text. The index is a snapshot: it keeps the tree's change counter from the time of building, and
 * it must be built again before it shows later edits.
 */
#include "lists/TekstGebruik.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"

#include <gtest/gtest.h>

#include "tests/lists/ValueListFixture.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using valuelisttest::ValueListTest;

// Reduces the users to pairs of person and field that gtest can compare and print. The order is
// kept, so the tests also fix the order of the lines.
std::vector<std::pair<uint32_t, uint32_t>> Lines(std::span<const TekstGebruiker> users) {
  std::vector<std::pair<uint32_t, uint32_t>> lines;
  for (const TekstGebruiker& user : users) lines.emplace_back(user.Persoon, user.Veld);
  return lines;
}

TEST(ValueListCatalogue, TwentyFourListsWithTheirCommands) {
  ASSERT_EQ(ValueListCatalogue().size(), 24u);
  EXPECT_EQ(ValueListAt(6).Pool, orvfPlaats);
  EXPECT_TRUE(ValueListAt(6).Header);
  EXPECT_FALSE(ValueListAt(23).Header);
  EXPECT_FALSE(ValueListAt(23).SortAs);
  EXPECT_TRUE(ValueListAt(23).Edit);
  EXPECT_FALSE(ValueListAt(22).Edit);
  int caseBoxes = 0;
  for (const ValueListInfo& info : ValueListCatalogue()) caseBoxes += info.CaseBox;
  EXPECT_EQ(caseBoxes, 3);
  // An index past the end gives the last list. Comparing addresses shows that it is the
  // catalogue's own entry and not a copy.
  EXPECT_EQ(&ValueListAt(99), &ValueListAt(23));
  EXPECT_EQ(std::u16string_view(VeldCaption(132)), u"Plaats kerkelijk huwelijk");
  EXPECT_EQ(std::u16string_view(VeldCaption(0)), u"");
  EXPECT_TRUE(IsPersoonVeld(38));
  EXPECT_FALSE(IsPersoonVeld(93));
}

// A place used as a person's, a relation's and an address's place: one line per field, the
// relation's for its first partner; the place field of an occupation fact is not listed.
TEST_F(ValueListTest, OnePassListsEveryUseOfEveryText) {
  TekstGebruikIndex index;
  int total = 0;
  int steps = 0;
  // The first callback receives the number of steps before the work and the second runs once per
  // step, so a progress bar ends exactly full.
  index.Build(*tree, orvfPlaats, [&](int t) { total = t; }, [&] { ++steps; });
  EXPECT_EQ(steps, total);
  EXPECT_EQ(Lines(index.Users(amsterdm)),
            (std::vector<std::pair<uint32_t, uint32_t>>{{jan, 38}, {piet, 77}, {jan, 132}, {piet, 147}}));
  EXPECT_EQ(Lines(index.Users(amsterdam)), (std::vector<std::pair<uint32_t, uint32_t>>{{jan, 18}}));
  EXPECT_TRUE(index.Users(delft).empty());
  EXPECT_TRUE(index.Users(zwolle).empty());
  // Text number 0 means that no text was filled in; empty fields must not be listed as its users.
  EXPECT_TRUE(index.Users(0).empty());
}

TEST_F(ValueListTest, ADeathSlotMarkedDeletedIsNoUser) {
  const uint32_t source = Text(orvfBronTekst, u"Akte 12");
  OVERLIJDEN o(anna);
  o.DeathSource = source;
  ASSERT_TRUE(tree->Personen().AddOverlijden(o));
  TekstGebruikIndex index;
  index.Build(*tree, orvfBronTekst);
  EXPECT_EQ(Lines(index.Users(source)), (std::vector<std::pair<uint32_t, uint32_t>>{{anna, 74}}));
  // The death record just added is the last slot, hence Count() - 1. Deleting marks the slot in
  // the file, and Build has to skip it.
  ASSERT_TRUE(TestRepairFiles(*tree).fileOverlijden.Delete(tree->Personen().DeathRecords().Count() - 1, true));
  // Building again on the same object replaces the earlier lines; otherwise anna would still be
  // listed.
  index.Build(*tree, orvfBronTekst);
  EXPECT_TRUE(index.Users(source).empty());
}

TEST_F(ValueListTest, AGroupNameListsTheMembersOfItsGroup) {
  GROEP group;
  group.SetNaamId(Text(orvfGroepNaam, u"Familie"));
  ASSERT_TRUE(tree->Groepen().AddGroep(group));
  ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(piet, ObjectSoort::Persoon, group.GetNummer()));
  ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(anna, ObjectSoort::Persoon, group.GetNummer()));
  GROEP empty;
  empty.SetNaamId(Text(orvfGroepNaam, u"Leeg"));
  ASSERT_TRUE(tree->Groepen().AddGroep(empty));
  TekstGebruikIndex index;
  index.Build(*tree, orvfGroepNaam);
  // Members come in the order they were linked, with field 0 because no field of the person holds
  // the group's name.
  EXPECT_EQ(Lines(index.Users(group.GetNaamId())),
            (std::vector<std::pair<uint32_t, uint32_t>>{{piet, 0}, {anna, 0}}));
  EXPECT_TRUE(index.Users(empty.GetNaamId()).empty());
}

TEST_F(ValueListTest, TheIndexKnowsTheTreeItWasBuiltFor) {
  TekstGebruikIndex index;
  EXPECT_FALSE(index.IsBuilt());
  index.Build(*tree, orvfPlaats);
  EXPECT_TRUE(index.IsBuilt());
  EXPECT_EQ(index.Teller(), tree->GetChangeCounter());
  // The edit moves the tree's counter while the index keeps the old value; that difference shows
  // that the index is out of date.
  Edit(anna, [&](PERSOON_REC& p) { p.DeathPlace = zwolle; });
  EXPECT_NE(index.Teller(), tree->GetChangeCounter());
}

}  // namespace
