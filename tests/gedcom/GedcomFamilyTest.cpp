#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "tests/gedcom/GedcomFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace gedcomtest {
namespace {

// One link as (person, related person, kind, reliability, order key).
using Link = std::tuple<uint32_t, uint32_t, int, uint32_t, uint32_t>;

class FamilyTest : public ReaderTest {
 protected:
  // The links of the relation with id `relationId`, in tuple order.
  std::vector<Link> LinksOf(uint32_t relationId) const {
    std::vector<Link> links;
    for (uint32_t i = 0; i < tree->Relaties().Links().Count(); ++i) {
      const RELATIE_IDX& e = *tree->Relaties().Links()[i];
      if (e.HuwelijkId == relationId) links.emplace_back(e.Persoon, e.Verwant, e.Type, e.Betrouwbaarheid, e.Volgorde);
    }
    std::sort(links.begin(), links.end());
    return links;
  }
  HUWELIJK Relation(uint32_t relationId) const {
    HUWELIJK out;
    tree->Publicatie().GetHuwelijk(relationId, 0, 0, out, false);
    return out;
  }
  std::string Note(const HUWELIJK& relation) const {
    return tree->GetTextPool(orvfNotitie)->getText(relation.Note).ToUtf8();
  }
  // Imports `body` and answers the relation id of the file's first family.
  uint32_t ImportFamily(const std::string& body) {
    std::vector<uint32_t> ids;
    // Called before every record of the process pass, while the reader still holds its lines.
    reader.ProcessMessages = [&] {
      ids.clear();
      for (uint32_t index : reader.FamLines) ids.push_back(reader.Lines[index].Number);
    };
    EXPECT_TRUE(Import(File(body)));
    reader.ProcessMessages = nullptr;
    return ids.empty() ? 0 : ids.front();
  }
};

const char* const kPersons = "0 @I1@ INDI\r\n0 @I2@ INDI\r\n0 @I3@ INDI\r\n0 @I4@ INDI\r\n";

TEST_F(FamilyTest, ACoupleWithTwoChildrenGivesTenLinksAndARelationWithItsNotes) {
  const uint32_t before = tree->Relaties().Links().Count();
  const uint32_t id = ImportFamily(std::string(kPersons) +
                                   "0 @F1@ FAM\r\n1 HUSB @I1@\r\n2 _QUAY 2\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"
                                   "2 _QUAYHUSB 1\r\n2 _QUAYWIFE 3\r\n1 CHIL @I4@\r\n1 NOTE Eerste\r\n2 CONT regel\r\n"
                                   "1 WITN Piet\r\n1 CHAN\r\n2 DATE 1 JAN 2000\r\n1 _ORVELIN_NOREL\r\n");
  ASSERT_NE(id, 0u);
  EXPECT_EQ(tree->Relaties().Links().Count(), before + 10);
  const std::vector<Link> links = LinksOf(id);
  const std::vector<Link> expected = {
      {1, 2, RelatieType::Partner, 2, before}, {1, 3, RelatieType::Kind, 1, 3}, {1, 4, RelatieType::Kind, 0, 4},
      {2, 1, RelatieType::Partner, 2, before}, {2, 3, RelatieType::Kind, 3, 3}, {2, 4, RelatieType::Kind, 0, 4},
      {3, 1, RelatieType::Ouder, 1, 3},        {3, 2, RelatieType::Ouder, 3, 3}, {4, 1, RelatieType::Ouder, 0, 4},
      {4, 2, RelatieType::Ouder, 0, 4}};
  EXPECT_EQ(links, expected);  // sorted by person
  const HUWELIJK relation = Relation(id);
  EXPECT_EQ(relation.Partner1, 1u);
  EXPECT_EQ(relation.Partner2, 2u);
  EXPECT_EQ(Note(relation), "Eerste\r\nregel\r\nGetuige: Piet");  // CHAN and the own tag leave no trace
  EXPECT_EQ(CountLogged("Regel "), 0);
  EXPECT_EQ(CountLogged("GEDCOM-tag"), 0);
}

TEST_F(FamilyTest, WithOnePartnerOnlyParentLinksAreWrittenAndTheRestGoesToTheParent) {
  reader.UnknownToNote = true;
  const uint32_t before = tree->Relaties().Links().Count();
  const uint32_t id = ImportFamily(std::string(kPersons) +
                                   "0 @F1@ FAM\r\n1 HUSB @I8@\r\n1 WIFE @I2@\r\n1 NOTE Weg\r\n2 CONT ermee\r\n1 WITN Piet\r\n"
                                   "1 CHIL @I3@\r\n1 CHIL @I9@\r\n1 _ZELF x\r\n");
  EXPECT_EQ(LinksOf(id), (std::vector<Link>{{2, 3, RelatieType::Kind, 0, 3}, {3, 2, RelatieType::Ouder, 0, 3}}));
  EXPECT_EQ(tree->Relaties().Links().Count(), before + 2);  // the missing child leaves no empty entries behind
  EXPECT_TRUE(Logged("Regel 15: kind @I9@ van het gezin bestaat niet; de koppeling wordt overgeslagen", 1));
  const HUWELIJK relation = Relation(id);
  EXPECT_EQ(relation.RelationId, id);  // stored, and not as a couple
  EXPECT_EQ(relation.Partner1, 0u);
  EXPECT_EQ(relation.Partner2, 2u);  // kept, though no partner link was made
  // What the family holds goes to the note of the one parent: its own lines labelled with the
  // family, after the rest.
  EXPECT_EQ(Note(relation), "");
  const std::string label = "FAMS " + std::to_string(id) + ": ";
  EXPECT_EQ(PoolString(orvfNotitie, tree->Personen().FindPersoonInLijst(2)->Note),
            "Getuige: Piet\r\n_ZELF x\r\n" + label + "1 NOTE Weg\r\n" + label + "2 CONT ermee");
  EXPECT_TRUE(Logged("Regel 8: gezin @F1@ heeft één ouder; wat het gezin verder bevat staat in de notitie van die ouder", 0));
  EXPECT_TRUE(Logged("Regel 9: partner @I8@ van het gezin bestaat niet; de koppeling wordt overgeslagen", 1));
  EXPECT_TRUE(Logged("16 GEDCOM-tag FAM::_ZELF wordt niet ondersteund", 1));
}

TEST_F(FamilyTest, TwoHusbandsBecomeTheCoupleWithoutStoppingTheImport) {
  const uint32_t id = ImportFamily(std::string(kPersons) +
                                   "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 HUSB @I3@\r\n1 CHIL @I4@\r\n0 @F2@ FAM\r\n1 WIFE @I2@\r\n"
                                   "1 WIFE @I1@\r\n");
  EXPECT_EQ(LinksOf(id).size(), 6u);
  EXPECT_EQ(Relation(id).Partner1, 1u);
  EXPECT_EQ(Relation(id).Partner2, 3u);
  EXPECT_TRUE(Logged("GEDCOM-bestand verwerken gereed", 0));
}

TEST_F(FamilyTest, AChildGivenTwiceIsLinkedOnceToEachParent) {
  const uint32_t before = tree->Relaties().Links().Count();
  const uint32_t id = ImportFamily(std::string(kPersons) +
                                   "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n2 _QUAYHUSB 1\r\n"
                                   "1 CHIL @I4@\r\n1 CHIL @I3@\r\n2 _QUAYHUSB 2\r\n0 @F2@ FAM\r\n1 WIFE @I2@\r\n"
                                   "1 CHIL @I3@\r\n");
  const std::vector<Link> expected = {
      {1, 2, RelatieType::Partner, 0, before}, {1, 3, RelatieType::Kind, 1, 3}, {1, 4, RelatieType::Kind, 0, 4},
      {2, 1, RelatieType::Partner, 0, before}, {2, 3, RelatieType::Kind, 0, 3}, {2, 4, RelatieType::Kind, 0, 4},
      {3, 1, RelatieType::Ouder, 1, 3},        {3, 2, RelatieType::Ouder, 0, 3}, {4, 1, RelatieType::Ouder, 0, 4},
      {4, 2, RelatieType::Ouder, 0, 4}};
  EXPECT_EQ(LinksOf(id), expected);  // the second line's qualifier is read past, not used
  // Another family of the same mother links the child again: the check is per family.
  EXPECT_EQ(tree->Relaties().Links().Count(), before + 12);
  EXPECT_EQ(CountLogged("GEDCOM-tag"), 0);
}

TEST_F(FamilyTest, ChildReliabilityComesFromItsOwnTagsOrTheBitMask) {
  struct Case {
    const char* lines;
    uint32_t father, mother;
  } const cases[] = {
      {"2 _QUAY 16\r\n", 0, 0},   {"2 _QUAY 33\r\n", 1, 0},  {"2 _QUAY 96\r\n", 1, 0},
      {"2 _QUAY 130\r\n", 3, 1},  {"2 _QUAY 4\r\n", 0, 2},   {"2 _QUAY 8\r\n", 0, 3},
      {"2 _QUAYHUSB 2\r\n2 _QUAY 4\r\n", 2, 2},              {"2 _QUAY 3,5\r\n2 _QUAYWIFE 1\r\n", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TestRepairFiles(*tree).RelatieIdx.Resize(0);
    const uint32_t id = ImportFamily(std::string(kPersons) + "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n" +
                                     c.lines);
    const std::vector<Link> links = LinksOf(id);
    ASSERT_EQ(links.size(), 6u);
    EXPECT_EQ(std::get<3>(links[1]), c.father);  // father to child
    EXPECT_EQ(std::get<3>(links[3]), c.mother);  // mother to child
  }
  EXPECT_EQ(CountLogged("Regel 12: _QUAY heeft geen geheel getal (3,5)"), 1);
}

TEST_F(FamilyTest, TheHeaderLogsProgramAndVersions) {
  ASSERT_TRUE(Import(U("0 HEAD\r\n1 SOUR Stamboomprogramma\r\n2 VERS 4.1\r\n2 NAME Iets\r\n1 GEDC\r\n2 VERS 5.5\r\n"
                       "2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n0 TRLR\r\n")
                         .ToU16()));
  EXPECT_TRUE(Logged("GEDCOM gemaakt met Stamboomprogramma 4.1", 0));
  EXPECT_TRUE(Logged("GEDCOM-versie 5.5", 0));

  log.clear();
  ASSERT_TRUE(Import(U("0 HEAD\r\n1 SOUR\r\n1 CHAR UTF-8\r\n0 TRLR\r\n").ToU16()));
  EXPECT_TRUE(Logged("GEDCOM gemaakt met onbekend programma", 0));

  log.clear();
  ASSERT_TRUE(Import(U("0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n").ToU16()));
  EXPECT_EQ(CountLogged("GEDCOM gemaakt met"), 0);
}

TEST_F(FamilyTest, AFileWithoutHeaderIsStillProcessed) {
  GedcomTags::Load();
  reader.NextPersonNo = 1;
  Load(U("0 @I1@ INDI\r\n0 @I2@ INDI\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n").ToU16());
  reader.AtEof = reader.AtEol = false;  // the character-set check, which needs a header, is left out
  reader.CheckFile();
  reader.ProcessFile();
  EXPECT_TRUE(Logged("GEDCOM-bestand heeft geen HEADER record", 1));
  EXPECT_TRUE(Logged("GEDCOM-bestand verwerken gereed", 0));
  EXPECT_EQ(reader.RelationPos, 2u);
}

TEST_F(FamilyTest, AStopDuringTheFamiliesLeavesTheIndexUnwritten) {
  const uint32_t before = tree->Relaties().Links().Count();
  std::string body = kPersons;
  for (int i = 0; i < 3; ++i) body += "0 @F" + std::to_string(i) + "@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n";
  reader.NextPersonNo = 1;
  Check(File(body));
  int families = 0;
  reader.ProcessMessages = [&] {
    if (++families == 2) reader.SetState(2);
  };
  reader.SetState(1);
  reader.ProcessFile();
  EXPECT_FALSE(Logged("GEDCOM-bestand verwerken gereed", 0));
  EXPECT_EQ(reader.RelationPos, before + 2);  // the stop came before the second family
  EXPECT_EQ(tree->Relaties().Links()[before]->Persoon, 2u);  // left as written: the second partner's link first
  EXPECT_EQ(tree->Relaties().Links()[before + 1]->Persoon, 1u);
}

}  // namespace
}  // namespace gedcomtest

namespace gedcomtest {
namespace {

class LooseFamilyTest : public ReaderTest {
 protected:
  std::string PersonNote(uint32_t number) const {
    const PERSOON_REC* p = tree->Personen().FindPersoonInLijst(number);
    return p ? PoolString(orvfNotitie, p->Note) : "(none)";
  }
  std::vector<HUWELIJK> Relations() {
    std::vector<HUWELIJK> out;
    for (uint32_t i = 0; i < tree->Relaties().RelationIndex().Count(); ++i) {
      HUWELIJK h;
      if (tree->Relaties().ReadRelationRecord(tree->Relaties().RelationIndex()[i]->HuwelijkId, h)) out.push_back(h);
    }
    return out;
  }
};

// A family read without a marriage has no known form of relation (and is written without MARR);
// one with a marriage, banns or a divorce keeps the form of a marriage.
TEST_F(LooseFamilyTest, AFamilyWithoutAMarriageHasNoKnownForm) {
  ASSERT_TRUE(Import(File("0 @I1@ INDI\r\n0 @I2@ INDI\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n"
                          "0 @F2@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 1900\r\n"
                          "0 @F3@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 DIV\r\n2 DATE 1910\r\n")));
  const std::vector<HUWELIJK> relations = Relations();
  ASSERT_EQ(relations.size(), 3u);
  EXPECT_EQ(relations[0].RelationType, HuwelijkType::Onbekend);
  EXPECT_EQ(relations[1].RelationType, HuwelijkType::Huwelijk);
  EXPECT_EQ(relations[2].RelationType, HuwelijkType::Huwelijk);
}

// A family without parents: its children are linked to each other as members of one family
// through the family's relation record, and each keeps what the family holds; a family of nothing
// is logged.
TEST_F(LooseFamilyTest, AFamilyWithoutParentsKeepsItsChildrenTogether) {
  ASSERT_TRUE(Import(File("0 @I1@ INDI\r\n1 NAME Jan /Berg/\r\n0 @I2@ INDI\r\n1 NAME Piet /Berg/\r\n"
                          "0 @I3@ INDI\r\n1 NAME Ria /Berg/\r\n"
                          "0 @F1@ FAM\r\n1 CHIL @I1@\r\n1 CHIL @I2@\r\n1 CHIL @I3@\r\n1 MARR\r\n2 DATE 1850\r\n"
                          "2 PLAC Ede\r\n1 NOTE Uit het doopboek\r\n0 @F2@ FAM\r\n1 HUSB @I9@\r\n")));
  for (uint32_t person : {1u, 2u, 3u}) {
    EXPECT_EQ(PersonNote(person), "MARR\r\n  DATE 1850\r\n  PLAC Ede\r\nUit het doopboek") << person;
  }
  const std::vector<HUWELIJK> relations = Relations();
  ASSERT_FALSE(relations.empty());
  const uint32_t family = relations.front().RelationId;
  auto members = [&](uint32_t person) {
    std::set<uint32_t> out;
    for (const RELATIE_IDX& link : tree->Relaties().LinksOfPerson(person)) {
      if (link.Type == RelatieType::Gezin && link.HuwelijkId == family) out.insert(link.Verwant);
    }
    return out;
  };
  EXPECT_EQ(members(1), (std::set<uint32_t>{2, 3}));
  EXPECT_EQ(members(2), (std::set<uint32_t>{1}));
  EXPECT_EQ(members(3), (std::set<uint32_t>{1}));
  EXPECT_TRUE(Logged("Regel 10: gezin @F1@ heeft geen ouders; de kinderen zijn als broers en zussen gekoppeld en wat "
                     "het gezin bevat staat in hun notities",
                     0));
  EXPECT_TRUE(Logged("Regel 18: gezin @F2@ heeft geen ouders en geen kinderen en wordt overgeslagen", 1));
}

// The first of two marriages of a couple, and of two deaths of a person, is taken whole; the
// second is kept as its lines in the note of the family or the person, with a log line, and the
// export writes it back as a second event.
TEST_F(LooseFamilyTest, ARepeatedEventIsKeptWholeInTheNote) {
  ASSERT_TRUE(Import(File("0 @I1@ INDI\r\n1 DEAT\r\n2 DATE 1 MAR 1890\r\n2 PLAC Ede\r\n1 DEAT\r\n2 DATE 1891\r\n"
                          "2 PLAC Delft\r\n0 @I2@ INDI\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n"
                          "1 MARR\r\n2 DATE 17 MAY 1827\r\n2 PLAC Warrensburg\r\n1 MARR\r\n2 DATE 1826\r\n")));
  const PERSOON_REC* p = tree->Personen().FindPersoonInLijst(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->DeathDate, PackedDate(1, 3, 1890).GetValue());
  EXPECT_EQ(PoolString(orvfPlaats, p->DeathPlace), "Ede");
  EXPECT_EQ(p->DeathNote, 0u);
  EXPECT_EQ(PoolString(orvfNotitie, p->Note), "INDI: 1 DEAT\r\nINDI: 2 DATE 1891\r\nINDI: 2 PLAC Delft");
  const std::vector<HUWELIJK> relations = Relations();
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].StartDate, PackedDate(17, 5, 1827).GetValue());
  EXPECT_EQ(PoolString(orvfPlaats, relations[0].StartPlace), "Warrensburg");
  EXPECT_EQ(PoolString(orvfNotitie, relations[0].Note), "FAM: 1 MARR\r\nFAM: 2 DATE 1826");
  EXPECT_TRUE(Logged("Regel 8: DEAT komt een tweede keer voor; het staat zoals geschreven in de notitie", 1));
  EXPECT_TRUE(Logged("Regel 18: MARR komt een tweede keer voor; het staat zoals geschreven in de notitie", 1));
}

}  // namespace
}  // namespace gedcomtest
