// FAM records and the family links of the INDI records: how families are gathered from the
// relation links, and the couple's events as read from the relation record.
#include <gtest/gtest.h>

#include <utility>

#include "tests/gedcom/ExportTreeFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

using exporttest::Date;
using exporttest::ExportTest;

// Pointers carry the number in decimal, so person 7 is looked for as @I7@.
std::string N(uint32_t n) { return std::to_string(n); }

// Adds two helpers to the export fixture: one stores parent-child links one parent at a time, the
// other writes a single FAM record without the INDI records around it. Both work on the fixture's
// tree, so what one call stores is still there at the next.
class ExportFamilyTest : public ExportTest {
 protected:
  // Stores the link of one parent, so a child of a couple takes two calls, and the two may differ
  // in relation number, qualifier and reliability. A relation of 0 leaves the link without a
  // relation number. The result tells whether the tree took the link; callers assert it, because a
  // link that was not stored would make the later comparison meaningless.
  bool ChildLink(uint32_t parent, uint32_t child, uint32_t relation, int32_t qualifier = RelatieSoort::Biologisch,
                 uint32_t quay = Betrouwbaarheid::Zeker) {
    RELATIE_IDX link(parent);
    link.Verwant = child;
    link.Type = RelatieType::Kind;
    link.HuwelijkId = relation;
    link.Soort = qualifier;
    link.Betrouwbaarheid = quay;
    return tree->Relaties().AddRelatieKoppeling(&link, false);
  }

  // The FAM record of one relation record, written directly.
  std::string Family(const HUWELIJK& relation) {
    // EXPECT is used here because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_TRUE(tree->Relaties().AddHuwelijk(relation));
    GedcomExport& writer = Writer();
    EXPECT_TRUE(writer.FamilyWriter().WriteFamily(relation.Partner1, relation.Partner2, relation.RelationId, 0));
    const std::string text = Lines(writer.Buffer);
    // The record has to open with both partners. These lines are checked here and cut off, so
    // callers compare the event lines alone. The family number is 1 on every call, even though the
    // relation records of earlier calls are still in the tree: this helper stores no links between
    // persons, and those records push no number up.
    const std::string head = "0 @F1@ FAM\n1 HUSB @I" + N(relation.Partner1) +
                             "@\n1 WIFE @I" + N(relation.Partner2) + "@\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    return text.substr(head.size());
  }
};

// Sets up one couple with four children whose links differ in qualifier and relation number, and
// checks which links end up in the same FAM record. Links of both partners with the same qualifier
// join the couple's family; a link of one partner alone, or two links with different qualifiers,
// give a family per parent.
TEST_F(ExportFamilyTest, AChildAdoptedByACoupleIsInTheCouplesFamily) {
  const uint32_t father = Add(u"Jan", u"Berg");
  const uint32_t mother = Add(u"Eva", u"Dijk", Geslacht::Vrouw);
  const uint32_t relation = Couple(father, mother, HuwelijkType::Huwelijk, Date(1, 5, 1920));
  const uint32_t child = Add(u"Kees", u"Berg");
  // The parents get different reliabilities so that the export must keep them apart: the father's
  // comes back as _QUAYHUSB 2 and the mother's as _QUAYWIFE 3.
  ASSERT_TRUE(ChildLink(father, child, relation, RelatieSoort::Biologisch, Betrouwbaarheid::Twijfelachtig));
  ASSERT_TRUE(ChildLink(mother, child, relation, RelatieSoort::Biologisch, Betrouwbaarheid::Onbetrouwbaar));
  // Every non-biological link has a relation number of its own.
  const uint32_t adopted = Add(u"Ali", u"Berg");
  // No relation record exists under these two numbers, and they differ from each other and from
  // the couple's. What brings the child into @F1@ is that both partners hold a link to it with the
  // same qualifier.
  ASSERT_TRUE(ChildLink(father, adopted, relation + 1000, RelatieSoort::Adoptie));
  ASSERT_TRUE(ChildLink(mother, adopted, relation + 2000, RelatieSoort::Adoptie));
  // Taken in by the father alone, and by the couple in two different ways.
  const uint32_t fostered = Add(u"Ria", u"Berg", Geslacht::Vrouw);
  ASSERT_TRUE(ChildLink(father, fostered, relation + 3000, RelatieSoort::Pleeg));
  const uint32_t step = Add(u"Tom", u"Dijk");
  // Stief with the father and Pleeg with the mother: both partners are linked to this child, but
  // one CHIL line in a shared family could not carry two kinds of descent, so two families are
  // expected.
  ASSERT_TRUE(ChildLink(father, step, relation + 4000, RelatieSoort::Stief));
  ASSERT_TRUE(ChildLink(mother, step, relation + 5000, RelatieSoort::Pleeg));

  const std::string all = ExportAll();
  // Whole records are compared, so an extra line fails as well as a missing one. The adopted child
  // has no _QUAY lines, since its links were left at Zeker.
  EXPECT_EQ(Block(all, "0 @F1@ FAM"), "0 @F1@ FAM\n1 HUSB @I" + N(father) + "@\n1 WIFE @I" + N(mother) +
                                          "@\n1 MARR\n2 TYPE civil\n2 DATE 1 MAY 1920\n1 CHIL @I" + N(child) +
                                          "@\n2 _QUAYHUSB 2\n2 _QUAYWIFE 3\n1 CHIL @I" + N(adopted) + "@\n");
  EXPECT_EQ(Block(all, "0 @F2@ FAM"), "0 @F2@ FAM\n1 HUSB @I" + N(father) + "@\n1 CHIL @I" + N(fostered) + "@\n");
  EXPECT_EQ(Block(all, "0 @F3@ FAM"), "0 @F3@ FAM\n1 HUSB @I" + N(father) + "@\n1 CHIL @I" + N(step) + "@\n");
  EXPECT_EQ(Block(all, "0 @F4@ FAM"), "0 @F4@ FAM\n1 WIFE @I" + N(mother) + "@\n1 CHIL @I" + N(step) + "@\n");
  // Five link numbers besides the couple's were used, 1000 to 5000 above it, but the two of the
  // adoption were absorbed by @F1@. That leaves 3000, 4000 and 5000 for @F2@, @F3@ and @F4@.
  EXPECT_EQ(all.find("0 @F5@"), std::string::npos) << all;
  // Records in the order of their numbers.
  EXPECT_LT(all.find("0 @F1@"), all.find("0 @F2@"));
  EXPECT_LT(all.find("0 @F2@"), all.find("0 @F3@"));

  const std::string fatherRecord = Block(all, "0 @I" + N(father) + "@ INDI");
  EXPECT_TRUE(HasLine(fatherRecord, "1 FAMS @F2@"));
  EXPECT_EQ(fatherRecord.find("@F1@"), fatherRecord.rfind("@F1@")) << "one FAMS per family";
  // Both parents of one family give one FAMC.
  const std::string childRecord = Block(all, "0 @I" + N(child) + "@ INDI");
  // Equal first and last positions mean that the text occurs no more than once; the check after it
  // proves that it is there at all.
  EXPECT_EQ(childRecord.find("1 FAMC"), childRecord.rfind("1 FAMC")) << childRecord;
  EXPECT_TRUE(HasLine(childRecord, "1 FAMC @F1@"));
  const std::string adoptedRecord = Block(all, "0 @I" + N(adopted) + "@ INDI");
  EXPECT_EQ(adoptedRecord.find("1 FAMC"), adoptedRecord.rfind("1 FAMC")) << adoptedRecord;
  // The two lines are searched as one string because PEDI belongs to the FAMC line directly above
  // it. Separate line checks would accept it under another family.
  EXPECT_NE(adoptedRecord.find("1 FAMC @F1@\n2 PEDI adopted\n"), std::string::npos) << adoptedRecord;
  const std::string stepRecord = Block(all, "0 @I" + N(step) + "@ INDI");
  EXPECT_NE(stepRecord.find("1 FAMC @F3@\n2 PEDI step\n"), std::string::npos) << stepRecord;
  // The step child has two families, and each FAMC carries the qualifier of its own parent's link:
  // step with the father, foster with the mother.
  EXPECT_NE(stepRecord.find("1 FAMC @F4@\n2 PEDI foster\n"), std::string::npos);
}

// Family numbers come from the tree: the families of relation records in the order of their ids,
// with no number for a relation the export does not write, then those of links without one.
TEST_F(ExportFamilyTest, FamilyNumbersFollowTheRelationsWithoutGaps) {
  const uint32_t jan = Add(u"Jan", u"Berg");
  const uint32_t eva = Add(u"Eva", u"Dijk", Geslacht::Vrouw);
  const uint32_t piet = Add(u"Piet", u"Smit");
  const uint32_t ria = Add(u"Ria", u"Vos", Geslacht::Vrouw);
  const uint32_t wim = Add(u"Wim", u"Bos");
  const uint32_t ans = Add(u"Ans", u"Bos", Geslacht::Vrouw);
  // This couple is linked first but without a relation number, so it has to come after the
  // families of relation records and ends up as @F3@.
  ASSERT_TRUE(Link(wim, ans, RelatieType::Partner, 0));
  Couple(jan, eva);
  // A relation record without partners: it uses up an id between those of two real couples but
  // must not use up a family number.
  HUWELIJK unlinked(tree->Relaties().NewHuwelijkId());
  ASSERT_TRUE(tree->Relaties().AddHuwelijk(unlinked));
  const uint32_t hidden = Add(u"Tom", u"Vos");
  Couple(hidden, ans);
  Couple(piet, ria);
  // The couple is stored before one partner leaves the view. Ans is still exported, but this
  // relation has neither a second exported partner nor children, so it gets no number and Piet and
  // Ria follow directly as @F2@.
  tree->Personen().List().RemoveFromView(tree->Personen().FindPersoonInLijst(hidden));

  const std::string all = ExportAll();
  EXPECT_TRUE(HasLine(Block(all, "0 @F1@ FAM"), "1 HUSB @I" + N(jan) + "@")) << all;
  EXPECT_TRUE(HasLine(Block(all, "0 @F2@ FAM"), "1 HUSB @I" + N(piet) + "@"));
  EXPECT_TRUE(HasLine(Block(all, "0 @F3@ FAM"), "1 HUSB @I" + N(wim) + "@"));
  // The search is for the pointer and not for a FAM record, so it also catches an INDI record that
  // refers to a family that was never written.
  EXPECT_EQ(all.find("@F4@"), std::string::npos);
  EXPECT_TRUE(HasLine(Block(all, "0 @I" + N(ria) + "@ INDI"), "1 FAMS @F2@"));
  EXPECT_TRUE(HasLine(Block(all, "0 @I" + N(ans) + "@ INDI"), "1 FAMS @F3@"));
  // Numbering has to depend on the tree alone. A count carried over from the first export, or an
  // unstable order, would change the text.
  EXPECT_EQ(ExportAll(), all) << "a second export";
}

// The export finds each person's birth and death records and relatives through tables of its own,
// filled in number order beside the list, which is in name order; numbers far apart are kept
// another way than numbers close together.
class ExportNumbersTest : public ExportFamilyTest {
 protected:
  // A couple and their child with the numbers given (0: the tree's next), each with life records of
  // their own.
  void ExportsOwnRecordsAndFamily(uint32_t fatherNumber, uint32_t motherNumber, uint32_t childNumber) {
    // A number of 0 leaves the choice to the tree, so the caller works with the number that Add
    // returns and not with the one it passed in.
    auto person = [&](uint32_t number, const char16_t* first, const char16_t* surname, uint8_t sex) {
      PERSOON_REC p = NewPerson(first, surname, sex);
      p.Number = number;
      return Add(p);
    };
    // The surnames put the list in the order mother, child, father (Appel, Maas, Zwart). With the
    // numbers 7, 20000000 and 3 the order by number is child, father, mother, so a table that
    // mixes up list position and number order gives somebody the wrong records.
    const uint32_t father = person(fatherNumber, u"Zeger", u"Zwart", Geslacht::Man);
    const uint32_t mother = person(motherNumber, u"Anna", u"Appel", Geslacht::Vrouw);
    const uint32_t child = person(childNumber, u"Mies", u"Maas", Geslacht::Vrouw);
    Edit(mother, [](PERSOON_REC& p) { p.SetFlag(PersoonFlag::Deceased, true); });
    // The father and the child get different birth weights and no death record, the mother a death
    // record and no birth record. Any exchange between two persons therefore shows up as a wrong
    // weight or as a BIRT or DEAT that should not be there.
    for (const auto& [who, weight] : {std::pair{father, 3100u}, std::pair{child, 3300u}}) {
      GEBOORTE birth(who);
      birth.Weight = weight;
      ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
    }
    OVERLIJDEN death(mother);
    death.CauseOfDeath = Text(orvfOorzaakOverlijden, u"Griep");
    ASSERT_TRUE(tree->Personen().AddOverlijden(death));
    const uint32_t relation = Couple(father, mother, HuwelijkType::Huwelijk, Date(1, 5, 1920));
    ASSERT_TRUE(ChildLink(father, child, relation));
    ASSERT_TRUE(ChildLink(mother, child, relation));

    // The four records are compared from first to last line, so data that leaks in from another
    // person fails the test, not just data that is lost.
    const std::string all = ExportAll();
    const std::string F = "1";
    EXPECT_EQ(Block(all, "0 @I" + N(father) + "@ INDI"), "0 @I" + N(father) + "@ INDI\n1 RIN " + N(father) +
                                                             "\n1 NAME Zeger /Zwart/\n1 SEX M\n1 BIRT\n2 _WEIGHT 3100\n"
                                                             "1 FAMS @F" + F + "@\n1 CHAN\n2 _NEW\n3 TYPE 3\n");
    EXPECT_EQ(Block(all, "0 @I" + N(mother) + "@ INDI"), "0 @I" + N(mother) + "@ INDI\n1 RIN " + N(mother) +
                                                             "\n1 NAME Anna /Appel/\n1 SEX F\n1 DEAT\n2 CAUS Griep\n"
                                                             "1 FAMS @F" + F + "@\n1 CHAN\n2 _NEW\n3 TYPE 3\n");
    EXPECT_EQ(Block(all, "0 @I" + N(child) + "@ INDI"), "0 @I" + N(child) + "@ INDI\n1 RIN " + N(child) +
                                                            "\n1 NAME Mies /Maas/\n1 SEX F\n1 BIRT\n2 _WEIGHT 3300\n"
                                                            "1 FAMC @F" + F + "@\n1 CHAN\n2 _NEW\n3 TYPE 3\n");
    EXPECT_EQ(Block(all, "0 @F" + F + "@ FAM"), "0 @F" + F + "@ FAM\n1 HUSB @I" + N(father) + "@\n1 WIFE @I" +
                                                    N(mother) + "@\n1 MARR\n2 TYPE civil\n2 DATE 1 MAY 1920\n1 CHIL @I" +
                                                    N(child) + "@\n");
  }
};

// Zeros let the tree number the three persons itself.
TEST_F(ExportNumbersTest, NumbersCloseTogether) { ExportsOwnRecordsAndFamily(0, 0, 0); }
// The gap between 7 and 20000000 calls for the storage used for scattered numbers, and the child,
// added last, has the lowest number.
TEST_F(ExportNumbersTest, NumbersFarApartAndOutOfNameOrder) { ExportsOwnRecordsAndFamily(7, 20000000, 3); }

// The tables by list position are taken when the writer decides; a list that changes afterwards
// must not give a person another's birth or links.
TEST_F(ExportNumbersTest, AListChangedAfterTheDecisionKeepsEachPersonsOwnRecords) {
  const uint32_t first = Add(u"Anna", u"Appel", Geslacht::Vrouw);
  const uint32_t second = Add(u"Bram", u"Berg");
  const uint32_t third = Add(u"Dina", u"Dijk", Geslacht::Vrouw);
  // Anna and Bram get different weights and Dina gets no birth record, so a shift by one list
  // position is visible for both persons written after the change.
  for (const auto& [who, weight] : {std::pair{first, 3100u}, std::pair{second, 3300u}}) {
    GEBOORTE birth(who);
    birth.Weight = weight;
    ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
  }
  Couple(second, third);
  // The rest of the test relies on Anna being at position 0, so that taking her out moves the
  // other two up by one.
  ASSERT_EQ(tree->Personen().List().GetViewItem(0)->Number, first);

  GedcomExport& writer = Writer();
  // This first write makes the writer take its tables, with Anna at 0, Bram at 1 and Dina at 2. It
  // has to come before the removal, or the tables would already match the shorter list.
  writer.WritePerson(0);
  tree->Personen().List().RemoveFromView(tree->Personen().FindPersoonInLijst(first));
  // Position 0 is now Bram and position 1 is Dina. Reading the old tables by position would give
  // Bram the 3100 of Anna and Dina the 3300 of Bram.
  writer.WritePerson(0);
  writer.WritePerson(1);
  const std::string all = Lines(writer.Buffer);
  const std::string F = "1";
  EXPECT_TRUE(HasLine(Block(all, "0 @I" + N(first) + "@ INDI"), "2 _WEIGHT 3100"));
  const std::string secondIndi = Block(all, "0 @I" + N(second) + "@ INDI");
  EXPECT_TRUE(HasLine(secondIndi, "2 _WEIGHT 3300")) << secondIndi;
  EXPECT_TRUE(HasLine(secondIndi, "1 FAMS @F" + F + "@")) << secondIndi;
  const std::string thirdIndi = Block(all, "0 @I" + N(third) + "@ INDI");
  // Dina has no birth record, so any BIRT here was taken from someone else.
  EXPECT_EQ(thirdIndi.find("BIRT"), std::string::npos) << thirdIndi;
  EXPECT_TRUE(HasLine(thirdIndi, "1 FAMS @F" + F + "@")) << thirdIndi;
}

// A family stays in the export as long as one parent and a child are in it. The missing partner
// must leave no pointer behind, since there is no INDI record for it to point at.
TEST_F(ExportFamilyTest, APartnerOutsideTheExportStillLeavesTheFamilyOfTheChildren) {
  const uint32_t father = Add(u"Jan", u"Berg");
  const uint32_t mother = Add(u"Eva", u"Dijk", Geslacht::Vrouw);
  const uint32_t relation = Couple(father, mother);
  const uint32_t child = Add(u"Kees", u"Berg");
  ASSERT_TRUE(ChildLink(father, child, relation));
  ASSERT_TRUE(ChildLink(mother, child, relation));
  tree->Personen().List().RemoveFromView(tree->Personen().FindPersoonInLijst(mother));

  const std::string all = ExportAll();
  const std::string F = "1";
  EXPECT_TRUE(HasLine(Block(all, "0 @I" + N(father) + "@ INDI"), "1 FAMS @F" + F + "@"));
  // The record keeps its number and its child but has no WIFE line. It has no MARR either,
  // although the relation record is still that of a couple.
  EXPECT_EQ(Block(all, "0 @F" + F + "@ FAM"),
            "0 @F" + F + "@ FAM\n1 HUSB @I" + N(father) + "@\n1 CHIL @I" + N(child) + "@\n");
  EXPECT_EQ(all.find("@I" + N(mother) + "@"), std::string::npos);

  // Neither parent exported: no FAMC.
  tree->Personen().List().RemoveFromView(tree->Personen().FindPersoonInLijst(father));
  // With both parents out of view there is no family left to write, so a FAMC would point at
  // nothing.
  EXPECT_EQ(Indi(child).find("FAMC"), std::string::npos);
}

// A family with one known partner lives in that partner's note as labelled lines: written as the
// partner's family with its events, never as note text, and not at all for a person shown reduced.
TEST_F(ExportFamilyTest, AFamilyKeptInThePartnersNoteIsWrittenWithThatPartner) {
  PERSOON_REC p = NewPerson(u"Eva", u"Berg", Geslacht::Vrouw);
  p.BirthDate = Date(1, 1, 1900);
  // The number after FAMS groups the lines of one family, and what follows the colon is a GEDCOM
  // line with its level. Family 77 has an event and a note; family 78 has just its 0 FAM line,
  // which shows that a family without events is kept too. The first line has no label and remains
  // the person's own note.
  p.Note = Text(orvfNotitie,
                u"Eigen tekst\r\nFAMS 77: 1 MARR\r\nFAMS 77: 2 DATE 1920\r\nFAMS 77: 1 NOTE Vader onbekend\r\n"
                u"FAMS 78: 0 FAM");
  const uint32_t eva = Add(p);

  const std::string all = ExportAll();
  const std::string indi = Block(all, "0 @I" + N(eva) + "@ INDI");
  EXPECT_TRUE(HasLine(indi, "1 NOTE Eigen tekst")) << indi;
  EXPECT_TRUE(HasLine(indi, "1 FAMS @F1@")) << indi;
  EXPECT_TRUE(HasLine(indi, "1 FAMS @F2@")) << indi;
  // Exported pointers read FAMS @F1@, so the text "FAMS 7" can only come from a label that was
  // copied out as note text.
  EXPECT_EQ(all.find("FAMS 7"), std::string::npos) << all;
  // The labels 77 and 78 are not used as family numbers: they become @F1@ and @F2@. Eva takes the
  // WIFE line because of her sex, and the labelled lines follow unchanged.
  EXPECT_EQ(Block(all, "0 @F1@ FAM"),
            "0 @F1@ FAM\n1 WIFE @I" + N(eva) + "@\n1 MARR\n2 DATE 1920\n1 NOTE Vader onbekend\n");
  EXPECT_EQ(Block(all, "0 @F2@ FAM"), "0 @F2@ FAM\n1 WIFE @I" + N(eva) + "@\n");

  // The family's own note follows the relation notes' setting.
  settings.ExportNoteRelation = false;
  EXPECT_EQ(ExportAll().find("Vader onbekend"), std::string::npos);

  // Reduced to the name, the person keeps no family of this kind.
  settings.ExportNoteRelation = true;
  auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  // Starts from cleared preferences so that just the choices made here count. With a period of 200
  // years after birth, a person born in 1900 still falls under the reduction.
  privacy = {};
  privacy.Active = true;
  privacy.YearsAfterBirth = 200;
  privacy.PublishName = true;
  nsOrvelin::ThreadPrivacy.Set(true);
  const std::string reduced = ExportAll();
  EXPECT_TRUE(HasLine(reduced, "1 NAME Eva /Berg/")) << reduced;
  // With the space in front, the search finds a FAM record as well as FAMS and FAMC lines. The
  // year is checked separately because the event could also leak out as plain text.
  EXPECT_EQ(reduced.find(" FAM"), std::string::npos) << reduced;
  EXPECT_EQ(reduced.find("1920"), std::string::npos) << reduced;
}

// Sex decides who is husband and who is wife when it can, and otherwise the order of writing
// decides. Two men and a woman with a person of unknown sex cover both ways in which sex alone is
// not enough.
TEST_F(ExportFamilyTest, SlotsBySexInTheOrderWritten) {
  const uint32_t first = Add(u"Jan", u"Berg");
  const uint32_t second = Add(u"Piet", u"Dijk");
  const uint32_t relation = Couple(first, second);
  const uint32_t unknown = Add(u"Sam", u"Smit", Geslacht::Onbekend);
  const uint32_t woman = Add(u"Eva", u"Smit", Geslacht::Vrouw);
  const uint32_t other = Couple(woman, unknown);
  settings.ExportNonStandardTags = false;

  GedcomExport& writer = Writer();
  // Piet is written before Jan, the reverse of how the couple was stored, to show that the order
  // of writing counts and not the order in the relation record.
  for (uint32_t number : {second, first, woman, unknown}) {
    for (uint32_t i = 0; i < tree->Personen().List().CountView(); ++i) {
      // WritePerson takes a position in the list, which is not in the order of the person numbers,
      // so the position is looked up first.
      if (tree->Personen().List().GetViewItem(i)->Number == number) writer.WritePerson(i);
    }
  }
  // Both are men: Piet comes first and takes the husband's slot, and Jan gets the one that is
  // left.
  EXPECT_EQ(writer.Families[relation].Husband, second);
  EXPECT_EQ(writer.Families[relation].Wife, first);
  // Eva is written first and goes to the wife's slot by her sex, which leaves the husband's slot
  // for the person of unknown sex.
  EXPECT_EQ(writer.Families[other].Husband, unknown);
  EXPECT_EQ(writer.Families[other].Wife, woman);
  // Drops the INDI lines, so the last check sees the FAM records alone. The gathered families are
  // kept apart from the buffer and survive this.
  writer.Buffer.clear();
  writer.FamilyWriter().WriteFamilies();
  // Writing the families also uses them up, so a second call would have nothing left to write.
  EXPECT_TRUE(writer.Families.empty());
  EXPECT_NE(Lines(writer.Buffer).find("1 HUSB @I" + N(second) + "@\n1 WIFE @I" + N(first) + "@\n"), std::string::npos);
}

// Runs a table of relation records through WriteFamily and compares the event lines. The cases
// that do not set RelationType show what a new record stands for: without any data it gives a MARR
// of type civil.
TEST_F(ExportFamilyTest, CoupleEventsFromTheRelationRecord) {
  const uint32_t husband = Add(u"Jan", u"Berg");
  const uint32_t wife = Add(u"Eva", u"Dijk", Geslacht::Vrouw);
  const uint32_t place = Text(orvfPlaats, u"Leiden");
  // The brackets with asterisks mark protected text, which must not reach the export.
  const uint32_t secret = Text(orvfPlaats, u"[*Geheim*]");
  const uint32_t cause = Text(orvfRedenScheiding, u"Overspel");
  const uint32_t note = Text(orvfNotitie, u"Samen naar Amerika");
  const uint32_t source = Text(orvfBronTekst, u"Trouwakte 7");
  struct Case {
    const char* name;
    std::function<void(HUWELIJK&)> fill;
    std::string lines;
  } cases[] = {
      {"registered partnership without data", [](HUWELIJK& h) { h.RelationType = HuwelijkType::Geregistreerd; },
       "1 MARR\n2 TYPE registered\n"},
      {"unknown form without data", [](HUWELIJK& h) { h.RelationType = HuwelijkType::Onbekend; }, ""},
      {"unknown form with a marriage date",
       [](HUWELIJK& h) {
         // With a form that is not known, a start date is enough to write a MARR, but its type is
         // then given as not given and not as civil.
         h.RelationType = HuwelijkType::Onbekend;
         h.StartDate = Date(1, 5, 1920);
       },
       "1 MARR\n2 TYPE not given\n2 DATE 1 MAY 1920\n"},
      {"unknown form, banns", [](HUWELIJK& h) {
         h.RelationType = HuwelijkType::Onbekend;
         h.BannsDate = Date(1, 4, 1920);
       },
       "1 MARL\n2 DATE 1 APR 1920\n"},
      {"marriage with date, place and source",
       [&](HUWELIJK& h) {
         // Place and source are numbers in the tree's text pools. The place is written as its
         // text, the source as a pointer built from its number.
         h.StartDate = Date(1, 5, 1920);
         h.StartPlace = place;
         h.StartSource = source;
       },
       "1 MARR\n2 TYPE civil\n2 DATE 1 MAY 1920\n2 PLAC Leiden\n2 SOUR @S" + N(source) + "@\n"},
      // A divorce, banns or church marriage alone claims no civil marriage.
      {"divorce date only", [](HUWELIJK& h) { h.DivorceDate = Date(2, 2, 1930); }, "1 DIV\n2 DATE 2 FEB 1930\n"},
      {"unknown form, divorce only",
       [](HUWELIJK& h) {
         h.RelationType = HuwelijkType::Onbekend;
         h.DivorceDate = Date(2, 2, 1930);
       },
       "1 DIV\n2 DATE 2 FEB 1930\n"},
      {"registered divorce, cause only",
       [&](HUWELIJK& h) {
         // A cause or a kind is enough for a DIV; no date is needed. The form of the relation is
         // left alone, and no MARR appears beside it.
         h.SetDivorceKind(ScheidingSoort::Geregistreerd);
         h.DivorceReason = cause;
       },
       "1 DIV\n2 TYPE geregistreerd\n2 CAUS Overspel\n"},
      {"banns only for a marriage",
       [](HUWELIJK& h) {
         // Banns belong to a marriage, so for this form the date is dropped, and the MARR that
         // remains is that of the partnership.
         h.RelationType = HuwelijkType::Samenwonen;
         h.BannsDate = Date(1, 4, 1920);
       },
       "1 MARR\n2 TYPE partners\n"},
      {"banns, note and church marriage",
       [&](HUWELIJK& h) {
         // There is no start date, so the church marriage is the one MARR and no civil one is
         // added. The expected text also fixes the order: banns, note, church marriage.
         h.BannsDate = Date(1, 4, 1920);
         h.ChurchDate = Date(2, 5, 1920);
         h.Note = note;
       },
       "1 MARL\n2 DATE 1 APR 1920\n1 NOTE @N" + N(note) + "@\n1 MARR\n2 TYPE religious\n2 DATE 2 MAY 1920\n"},
      // A relation of no known form claims no marriage; its note is the family's.
      {"church place of protected text only",
       [&](HUWELIJK& h) {
         // The place would normally be a reason to write a church marriage. Since its text is
         // protected there is nothing left to show, and an empty MARR would still give away that
         // there was something.
         h.RelationType = HuwelijkType::Onbekend;
         h.ChurchPlace = secret;
       },
       ""},
      {"no known form, a note", [&](HUWELIJK& h) {
         h.RelationType = HuwelijkType::Onbekend;
         h.Note = note;
       },
       "1 NOTE @N" + N(note) + "@\n"},
  };
  for (const Case& c : cases) {
    // Every case takes a new id, so a field filled in by one case cannot reach the next. The
    // partners are set before fill, which changes just the fields it is about.
    HUWELIJK relation(tree->Relaties().NewHuwelijkId());
    relation.Partner1 = husband;
    relation.Partner2 = wife;
    c.fill(relation);
    EXPECT_EQ(Family(relation), c.lines) << c.name;
  }

  // The note and the reliability follow their settings; a family without partners writes nothing.
  settings.ExportNoteRelation = false;
  HUWELIJK noted(tree->Relaties().NewHuwelijkId());
  noted.Partner1 = husband;
  noted.Partner2 = wife;
  noted.Note = note;
  // Without the setting the note is gone while the marriage itself stays.
  EXPECT_EQ(Family(noted), "1 MARR\n2 TYPE civil\n");
  GedcomExport& writer = Writer();
  // The same record gave a MARR with two partners. With 0 for the second partner the events of the
  // couple are left out, and the reliability passed in is written under the partner who remains.
  EXPECT_TRUE(writer.FamilyWriter().WriteFamily(husband, 0, noted.RelationId, Betrouwbaarheid::Waarschijnlijk));
  EXPECT_EQ(Lines(writer.Buffer), "0 @F1@ FAM\n1 HUSB @I" + N(husband) + "@\n2 _QUAY 1\n");
  writer.Buffer.clear();
  // The buffer is emptied first, so its being empty afterwards proves that not even the 0 FAM line
  // was written.
  EXPECT_FALSE(writer.FamilyWriter().WriteFamily(0, 0, noted.RelationId, 0));
  EXPECT_TRUE(writer.Buffer.empty());
}

// Relation number 0 means that there is none, so it cannot serve as a key: all such links would
// fall into one family. Two unrelated couples, a child with one known parent and a witness are all
// linked with 0 here.
TEST_F(ExportFamilyTest, LinksWithoutARelationNumberKeepTheirFamiliesApart) {
  const uint32_t jan = Add(u"Jan", u"Berg");
  const uint32_t eva = Add(u"Eva", u"Dijk", Geslacht::Vrouw);
  const uint32_t piet = Add(u"Piet", u"Smit");
  const uint32_t ria = Add(u"Ria", u"Vos", Geslacht::Vrouw);
  ASSERT_TRUE(Link(jan, eva, RelatieType::Partner, 0));
  ASSERT_TRUE(Link(piet, ria, RelatieType::Partner, 0));
  const uint32_t kees = Add(u"Kees", u"Berg");
  // Kees is linked to Jan alone. Nothing says that Eva is his mother, so he must not end up in the
  // family of Jan and Eva.
  ASSERT_TRUE(ChildLink(jan, kees, 0));
  const uint32_t witness = Add(u"Wim", u"Smit");
  ASSERT_TRUE(Link(witness, eva, RelatieType::AlsGetuigeHuwelijk, 0, RelatieSoort::Burgerlijk));

  const std::string all = ExportAll();
  EXPECT_EQ(all.find("@F0@"), std::string::npos) << all;
  // Gives the family pointers of a person in the order written. Both prefixes are seven characters
  // long, so substr(7) turns "1 FAMS @F1@" into "@F1@". Comparing pointers with each other keeps
  // the test free of fixed family numbers.
  auto fams = [&](uint32_t person) {
    std::vector<std::string> keys;
    std::istringstream in(Block(all, "0 @I" + N(person) + "@ INDI"));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("1 FAMS ", 0) == 0 || line.rfind("1 FAMC ", 0) == 0) keys.push_back(line.substr(7));
    }
    return keys;
  };
  ASSERT_EQ(fams(eva).size(), 1u);
  ASSERT_EQ(fams(ria).size(), 1u);
  // Jan has the family with Eva and the one with Kees. The sizes are asserted because the checks
  // below index into these lists.
  ASSERT_EQ(fams(jan).size(), 2u);
  EXPECT_NE(fams(eva), fams(ria));
  EXPECT_EQ(fams(jan)[0], fams(eva)[0]) << "the couple shares its family";
  EXPECT_EQ(fams(kees), std::vector<std::string>{fams(jan)[1]}) << "the child points at its parent's family";
  EXPECT_NE(fams(jan)[1], fams(jan)[0]);
  // The witness of a couple without a relation record points at both partners.
  const std::string witnessed = Block(all, "0 @I" + N(witness) + "@ INDI");
  // The witness is linked to Eva alone, so Jan can only be found through her partner link.
  EXPECT_TRUE(HasLine(witnessed, "1 ASSO @I" + N(eva) + "@")) << all;
  EXPECT_TRUE(HasLine(witnessed, "1 ASSO @I" + N(jan) + "@"));
  EXPECT_TRUE(HasLine(witnessed, "2 RELA witness of civil marriage"));
}

}  // namespace
