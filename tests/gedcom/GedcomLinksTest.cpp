#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "tests/gedcom/GedcomFixture.h"
#include "tests/gedcom/GedcomPersonFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace gedcomtest {
namespace {

class LinksTest : public ReaderTest {
 protected:
  // The check pass and the families of `body`, whose relation index is then sorted and stored: the
  // state in which the person records are read.
  // The process pass reads the families, then the persons with their FAMC and ASSO links.
  void ReadFamilies(const std::string& body) {
    reader.NextPersonNo = 1;
    Check(File(body));
    reader.ProcessFile();
  }
  uint32_t FamilyId(const std::u16string& xref) const { return reader.Xrefs.at(xref).Number; }
  std::vector<RELATIE_IDX> Links(uint32_t person) const { return tree->Relaties().LinksOfPerson(person); }
};

TEST_F(LinksTest, APedigreeGivesEachLinkToTheFamilyARelationOfItsOwn) {
  struct Case {
    const char* pedigree;
    int32_t adoption;
  } const cases[] = {{"adopted", RelatieSoort::Adoptie}, {"Adoptie", RelatieSoort::Adoptie},
                     {"foster", RelatieSoort::Pleeg},    {"pleeg", RelatieSoort::Pleeg},
                     {"stief", RelatieSoort::Stief},     {"STEPH", RelatieSoort::Stief},
                     {"sealing", RelatieSoort::Wettig},  {"legal", RelatieSoort::Wettig},
                     {"wettig", RelatieSoort::Wettig},   {"birth", RelatieSoort::Biologisch}};
  // One family per case, with its own child.
  std::string body = "0 @I1@ INDI\r\n0 @I2@ INDI\r\n";
  int n = 0;
  for (const Case& c : cases) {
    const std::string family = "@F" + std::to_string(++n) + "@";
    body += "0 " + family + " FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I" + std::to_string(10 + n) + "@\r\n";
    body += "0 @I" + std::to_string(10 + n) + "@ INDI\r\n1 FAMC " + family + "\r\n2 PEDI " + c.pedigree + "\r\n";
  }
  // Without a pointer, to a family not in the file, or to a person, nothing moves.
  body += "0 @F90@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I90@\r\n0 @I90@ INDI\r\n1 FAMC\r\n2 PEDI adopted\r\n"
          "1 FAMC @F99@\r\n2 PEDI adopted\r\n1 FAMC @I1@\r\n2 PEDI adopted\r\n";
  ReadFamilies(body);
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pedigree);
    const std::u16string xref = u"@I" + U(std::to_string(10 + ++n)).ToU16() + u"@";
    const uint32_t child = reader.Xrefs.at(xref).Number;
    const uint32_t family = FamilyId(u"@F" + U(std::to_string(n)).ToU16() + u"@");
    const std::vector<RELATIE_IDX> links = Links(child);
    ASSERT_EQ(links.size(), 2u);
    std::set<uint32_t> relations;
    for (const RELATIE_IDX& link : links) {
      EXPECT_EQ(link.Type, RelatieType::Ouder);
      EXPECT_EQ(link.Soort, c.adoption);
      relations.insert(link.HuwelijkId);
      const std::vector<RELATIE_IDX> parent = Links(link.Verwant);  // the parent's side moved along
      EXPECT_TRUE(std::any_of(parent.begin(), parent.end(), [&](const RELATIE_IDX& p) {
        return p.Verwant == child && p.Type == RelatieType::Kind && p.HuwelijkId == link.HuwelijkId &&
               p.Soort == c.adoption;
      }));
    }
    if (c.adoption == RelatieSoort::Biologisch) {
      EXPECT_EQ(relations, std::set<uint32_t>{family});
    } else {
      EXPECT_EQ(relations.size(), 2u);  // one per adoptive parent
      EXPECT_EQ(relations.count(family), 0u);
    }
  }
  const std::vector<RELATIE_IDX> unmoved = Links(reader.Xrefs.at(u"@I90@").Number);
  ASSERT_EQ(unmoved.size(), 2u);
  for (const RELATIE_IDX& link : unmoved) EXPECT_EQ(link.HuwelijkId, FamilyId(u"@F90@"));
}

// The notes and citations of a FAMS or FAMC link name the family the writer finds the link in: the
// family's relation, or with PEDI the link's own relation when the child has one parent there.
TEST_F(PersonReaderTest, ALinksNoteNamesItsFamily) {
  ImportBody(
      "0 @I1@ INDI\n1 FAMS @F2@\n1 FAMS @F1@\n2 NOTE een\n"
      "0 @I2@ INDI\n0 @I3@ INDI\n1 FAMC @F1@\n2 SOUR bron\n3 PAGE 4\n1 FAMC @F2@\n2 NOTE twee\n3 CONT regels\n"
      "2 PEDI adopted\n2 NOTE en meer\n"
      "1 FAMC @F9@\n2 NOTE drie\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n");
  uint32_t first = 0;
  for (const RELATIE_IDX& link : tree->Relaties().LinksOfPerson(1)) {
    if (link.Type == RelatieType::Partner) first = link.HuwelijkId;
  }
  uint32_t adopted = 0;
  for (const RELATIE_IDX& link : tree->Relaties().LinksOfPerson(3)) {
    if (link.Soort == RelatieSoort::Adoptie) adopted = link.HuwelijkId;
  }
  ASSERT_NE(first, 0u);
  ASSERT_NE(adopted, 0u);
  EXPECT_EQ(Text(orvfNotitie, Person(1).Note), "FAMS " + std::to_string(first) + " NOTE: een");
  // A family not in the file names none.
  // The notes before a PEDI name the link's own relation too, and keep their order.
  const std::string own = "FAMC " + std::to_string(adopted) + " NOTE: ";
  EXPECT_EQ(Text(orvfNotitie, Person(3).Note), "FAMC " + std::to_string(first) + " SOUR: bron\r\nPAGE: 4\r\n" + own +
                                                   "twee\r\nregels\r\n" + own + "en meer\r\nFAMC NOTE: drie");
  EXPECT_EQ(CountLogged("GEDCOM-tag"), 0);
}

// One witness entry as (person, related person, relation id, kind, sub-kind, reliability).
using Witness = std::tuple<uint32_t, uint32_t, uint32_t, int, int, uint32_t>;

TEST_F(LinksTest, AssociationsBecomeWitnessLinksOfTheWitnessedEvent) {
  ReadFamilies("0 @I1@ INDI\r\n0 @I2@ INDI\r\n0 @I3@ INDI\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n"
               "1 CHIL @I3@\r\n0 @I6@ INDI\r\n"
               "1 ASSO @I3@\r\n2 TYPE INDI\r\n2 RELA Baptize\r\n2 _QUAY 2\r\n"
               "1 ASSO @I1@\r\n2 TYPE indi\r\n2 RELA birth registration\r\n"
               "1 ASSO @I2@\r\n2 TYPE INDI\r\n2 RELA Death Registration\r\n2 _QUAY x\r\n"
               "1 ASSO @I3@\r\n2 RELA burial\r\n2 TYPE INDI\r\n"
               "1 ASSO @F1@\r\n2 TYPE FAM\r\n2 RELA civil\r\n"
               "1 ASSO @F1@\r\n2 TYPE FAM\r\n2 RELA religious\r\n2 _QUAY 1\r\n"
               "1 ASSO @F1@\r\n2 TYPE FAM\r\n2 RELA licence\r\n"
               "1 ASSO @F1@\r\n2 TYPE FAM\r\n2 RELA registered\r\n"
               // No witness: no TYPE, a relation no table row names, a target not of the event's kind
               // (kept as the person's lines, or as note text for a family), no pointer (nothing).
               "1 ASSO @I1@\r\n2 RELA baptize\r\n1 ASSO @I1@\r\n2 TYPE INDI\r\n2 RELA godfather\r\n"
               "1 ASSO\r\n2 TYPE INDI\r\n2 RELA baptize\r\n"
               "1 ASSO @I1@\r\n2 TYPE INDI\r\n2 RELA civil\r\n1 ASSO @F1@\r\n2 TYPE FAM\r\n2 RELA baptize\r\n"
               // Logged: a witnessed person not in the file.
               "1 ASSO @I9@\r\n2 TYPE INDI\r\n2 RELA burial\r\n");
  const uint32_t family = FamilyId(u"@F1@");
  const uint32_t w = reader.Xrefs.at(u"@I6@").Number;
  std::vector<Witness> entries;
  for (uint32_t i = 0; i < tree->Relaties().Links().Count(); ++i) {
    const RELATIE_IDX& e = *tree->Relaties().Links()[i];
    if (e.Type >= RelatieType::GetuigeHuwelijk && e.Type <= RelatieType::GetuigeBegrafenis)
      entries.emplace_back(e.Persoon, e.Verwant, e.HuwelijkId, e.Type, e.Soort, e.Betrouwbaarheid);
  }
  std::sort(entries.begin(), entries.end());
  // A marriage is witnessed under a partner with the relation's id, as the tree reads witnesses.
  const std::vector<Witness> expected = {
      {1, w, 0, RelatieType::GetuigeGeboorte, RelatieSoort::Aangifte, 0},
      {1, w, family, RelatieType::GetuigeHuwelijk, RelatieSoort::Burgerlijk, 0},
      {1, w, family, RelatieType::GetuigeHuwelijk, RelatieSoort::Kerkelijk, 1},
      {1, w, family, RelatieType::GetuigeHuwelijk, RelatieSoort::Ondertrouw, 0},
      {1, w, family, RelatieType::GetuigeRegistratie, 0, 0},
      {2, w, 0, RelatieType::GetuigeOverlijden, RelatieSoort::Aangifte, 0},
      {3, w, 0, RelatieType::GetuigeGeboorte, RelatieSoort::DoopOfBegrafenis, 2},
      {3, w, 0, RelatieType::GetuigeOverlijden, RelatieSoort::DoopOfBegrafenis, 0},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(Links(w).size(), expected.size());  // each with its mirror under the witness
  EXPECT_EQ(CountLogged("Regel "), 2);  // the _QUAY that is no number and the skipped link
  const std::string kept = "INDI: 1 ASSO @#P1@\r\nINDI: 2 ";
  EXPECT_EQ(PoolText(tree.get(), orvfNotitie, tree->Personen().GetPersoonRec(w).Note).ToUtf8(),
            "ASSO @F1@\r\n  TYPE FAM\r\n  RELA baptize\r\n" + kept + "RELA baptize\r\n" + kept +
                "TYPE INDI\r\nINDI: 2 RELA godfather\r\n" + kept + "TYPE INDI\r\nINDI: 2 RELA civil");
  uint32_t missing = 0;
  while (missing < reader.Lines.size() && reader.Lines[missing].Pointer != u"@I9@") ++missing;
  EXPECT_TRUE(Logged("Regel " + std::to_string(missing + 1) +
                         ": getuige bij @I9@ wordt overgeslagen",
                     1));
}

}  // namespace
}  // namespace gedcomtest
