/*
 * Imports small GEDCOM texts whose families carry marriages, banns, divorces, church weddings and
 * cohabitation, and checks which fields, notes and log lines come out. A test builds its records
 * with Family and hands them to ImportFamilies, which adds a header and two persons, notes the
 * relation numbers during the import and reads the stored records back afterwards. Results come in
 * file order, so tests match them to their input by position. Records hold text as pool ids, which
 * Text turns back into strings for comparison.
 */
#include <gtest/gtest.h>

#include "tests/gedcom/GedcomFixture.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPublicatie.h"

namespace gedcomtest {
namespace {

class FamilyEventsTest : public ReaderTest {
 protected:
  // Imports the families of `body` (after a header naming `program`) and answers their relation
  // records in file order.
  std::vector<HUWELIJK> ImportFamilies(const std::string& body, const std::string& program = "Proef") {
    std::vector<uint32_t> ids;
    reader.ProcessMessages = [&] {  // runs before every record, while the lines are still there
      // Each call rebuilds the list, so repeated calls add no duplicates and the last call decides
      // what is kept.
      ids.clear();
      for (uint32_t index : reader.FamLines) ids.push_back(reader.Lines[index].Number);
    };
    // An ASSERT cannot be used in a function that returns a value, so a failed import is recorded
    // here and the helper runs on.
    EXPECT_TRUE(Import(U("0 HEAD\r\n1 SOUR " + program + "\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n0 @I2@ INDI\r\n" + body +
                         "0 TRLR\r\n")
                           .ToU16()));
    // The callback refers to the local ids, so it must be gone before this function returns.
    reader.ProcessMessages = nullptr;
    std::vector<HUWELIJK> relations;
    for (uint32_t id : ids) {
      HUWELIJK relation;
      tree->Publicatie().GetHuwelijk(id, 0, 0, relation, false);
      relations.push_back(relation);
    }
    return relations;
  }
  std::string Text(orvf pool, uint32_t id) const { return PoolString(pool, id); }
  // Each family gets the same couple, the two persons that ImportFamilies declares. Every line in
  // `lines` must end in CRLF, because the next record is appended directly behind it.
  static std::string Family(int n, const std::string& lines) {
    return "0 @F" + std::to_string(n) + "@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n" + lines;
  }
};

TEST_F(FamilyEventsTest, AMarriageIsCivilOrChurchByItsType) {
  const std::string lines = "1 MARR\r\n2 DATE 1 MAY 1900\r\n2 PLAC Leiden\r\n3 _PLACAS Leyden\r\n2 SOUR Akte\r\n"
                            "2 SOUR Register\r\n2 NOTE Bij regen\r\n2 _WITN Jan\r\n";
  const auto relations = ImportFamilies(Family(1, lines) + Family(2, lines + "2 TYPE Religious\r\n"));
  ASSERT_EQ(relations.size(), 2u);
  const HUWELIJK& civil = relations[0];
  EXPECT_NE(civil.StartDate, 0u);
  EXPECT_EQ(Text(orvfPlaats, civil.StartPlace), "Leiden");
  EXPECT_EQ(tree->GetTextPool(orvfPlaats)->GetLinkedText(civil.StartPlace).ToUtf8(), "Leyden");
  // The first source stands bare; a later one is added on a new line with its tag in front.
  EXPECT_EQ(Text(orvfBronTekst, civil.StartSource), "Akte\r\nSOUR: Register");
  EXPECT_EQ(civil.ChurchDate, 0u);
  EXPECT_EQ(Text(orvfNotitie, civil.Note), "Bij regen\r\nGetuige: Jan");

  const HUWELIJK& church = relations[1];  // TYPE after the other lines still decides
  EXPECT_EQ(church.ChurchDate, civil.StartDate);
  // These are pool ids, not texts, so the check also needs equal texts from two families to share
  // one id.
  EXPECT_EQ(church.ChurchPlace, civil.StartPlace);
  EXPECT_EQ(church.ChurchSource, civil.StartSource);
  EXPECT_EQ(church.StartDate, 0u);
  EXPECT_EQ(church.StartPlace, 0u);
  // A church wedding moves the date, place and source, but the kind of relation stays a marriage.
  EXPECT_EQ(church.RelationType, HuwelijkType::Huwelijk);
}

// In the last case the family's own TYPE says unknown, yet the marriage after it makes the
// relation a Huwelijk.
TEST_F(FamilyEventsTest, TheTypeOfAMarriageOrFamilyGivesTheRelationKind) {
  struct Case {
    const char* lines;
    uint16_t kind;
  } const cases[] = {
      {"1 MARR\r\n2 TYPE Registered\r\n", HuwelijkType::Geregistreerd},
      {"1 MARR\r\n2 TYPE partnership\r\n", HuwelijkType::Geregistreerd},
      {"1 MARR\r\n2 TYPE non-marrial\r\n", HuwelijkType::Samenwonen},
      {"1 MARR\r\n2 TYPE non-marital\r\n", HuwelijkType::Overig},
      {"1 MARR\r\n2 TYPE none\r\n", HuwelijkType::GeenRelatie},
      {"1 MARR\r\n2 TYPE Not Given\r\n", HuwelijkType::Onbekend},
      {"1 MARR\r\n2 TYPE civil\r\n", HuwelijkType::Huwelijk},
      {"1 TYPE partners\r\n", HuwelijkType::Samenwonen},
      {"1 TYPE unknown\r\n1 MARR\r\n2 TYPE licence\r\n", HuwelijkType::Huwelijk},
  };
  std::string body;
  int n = 0;
  // Case i becomes family i + 1, which lets the loop below pair results with cases by index.
  for (const Case& c : cases) body += Family(++n, c.lines);
  const auto relations = ImportFamilies(body);
  ASSERT_EQ(relations.size(), std::size(cases));
  for (size_t i = 0; i < relations.size(); ++i) {
    SCOPED_TRACE(cases[i].lines);
    EXPECT_EQ(relations[i].RelationType, cases[i].kind);
  }
  EXPECT_EQ(CountLogged("GEDCOM-tag FAM::TYPE"), 0);
}

TEST_F(FamilyEventsTest, BannsAndDivorce) {
  const auto relations = ImportFamilies(Family(
      1, "1 MARB\r\n2 DATE 1 APR 1900\r\n2 DATE 8 APR 1900\r\n2 PLAC Delft\r\n2 SOUR Ondertrouwregister\r\n"
         "2 NOTE Eerste\r\n1 MARL\r\n2 NOTE Tweede\r\n2 SOUR Akte\r\n"
         "1 DIV\r\n2 TYPE Uitgesproken\r\n2 DATE 1920\r\n2 PLAC Haarlem\r\n3 _PLACAS Harlem\r\n2 CAUS Onenigheid\r\n"
         "3 _CAUSAS Ruzie\r\n2 SOUR Vonnis\r\n1 _DIV\r\n2 TYPE geregistreerd\r\n2 NOTE Later\r\n"));
  ASSERT_EQ(relations.size(), 1u);
  const HUWELIJK& r = relations[0];
  EXPECT_EQ(r.BannsDate, PackedDate(1, 4, 1900).GetValue());  // the first DATE wins
  EXPECT_EQ(Text(orvfPlaats, r.BannsPlace), "Delft");
  EXPECT_EQ(Text(orvfBronTekst, r.BannsSource), "Ondertrouwregister");
  EXPECT_EQ(Text(orvfPlaats, r.DivorcePlace), "Haarlem");
  EXPECT_EQ(tree->GetTextPool(orvfPlaats)->GetLinkedText(r.DivorcePlace).ToUtf8(), "Harlem");
  EXPECT_EQ(Text(orvfRedenScheiding, r.DivorceReason), "Onenigheid");
  EXPECT_EQ(tree->GetTextPool(orvfRedenScheiding)->GetLinkedText(r.DivorceReason).ToUtf8(), "Ruzie");
  EXPECT_EQ(Text(orvfBronTekst, r.DivorceSource), "Vonnis");
  EXPECT_NE(r.DivorceDate, 0u);
  // The kind comes from the DIV; the later _DIV with another TYPE does not replace it.
  EXPECT_EQ(r.GetDivorceKind(), ScheidingSoort::Uitgesproken);
  // The licence after the banns and the second divorce are repeats: kept whole as the family's
  // lines. The first says that the banns were a MARB.
  EXPECT_EQ(Text(orvfNotitie, r.Note),
            "Eerste\r\nFAM: 1 MARB\r\nFAM: 1 MARL\r\nFAM: 2 NOTE Tweede\r\nFAM: 2 SOUR Akte\r\nFAM: 1 _DIV\r\n"
            "FAM: 2 TYPE geregistreerd\r\nFAM: 2 NOTE Later");
}

TEST_F(FamilyEventsTest, ProGenFilesWriteChurchMarriageAndCohabitation) {
  const std::string lines = "1 ORDI\r\n2 DATE 2 MAY 1900\r\n2 PLAC Leiden\r\n2 SOUR Trouwboek\r\n2 _WITN Jan\r\n"
                            "2 _CHUR Pieterskerk\r\n2 NOTE Met zang\r\n"
                            "1 _LIV\r\n2 DATE 1 JAN 1899\r\n2 PLAC Delft\r\n2 NOTE Samen\r\n2 SOUR Bevolkingsregister\r\n";
  const auto relations = ImportFamilies(Family(1, lines) + Family(2, "1 _LIV\r\n2 PLAC Gouda\r\n"), "Pro-Gen");
  ASSERT_EQ(relations.size(), 2u);
  const HUWELIJK& r = relations[0];
  EXPECT_NE(r.ChurchDate, 0u);
  EXPECT_EQ(Text(orvfPlaats, r.ChurchPlace), "Leiden");
  EXPECT_EQ(Text(orvfBronTekst, r.ChurchSource), "Trouwboek");
  // Witness and church get a label because the record has no field of its own for them here. The
  // cohabitation date is expected as PackedDate::Format writes it, not as spelled in the file.
  EXPECT_EQ(Text(orvfNotitie, r.Note),
            "Kerkelijk huwelijk (getuige): Jan\r\nKerkelijk huwelijk (kerk): Pieterskerk\r\n Met zang\r\n"
            "Samenleven (datum): " +
                PackedDate::Format(PackedDate(1, 1, 1899)).ToUtf8() +
                "\r\nSamenleven (plaats): Delft\r\nSamenleven (notitie): Samen\r\n"
                "Samenleven (bron): Bevolkingsregister");
  EXPECT_EQ(Text(orvfNotitie, relations[1].Note), "Samenleven (plaats): Gouda");
  // Both families have a _LIV, but the message appears once for the whole import.
  EXPECT_EQ(CountLogged("Er zijn gegevens over samenleven"), 1);

  // Without this the message of the first import would still be counted in the last check.
  log.clear();
  const auto other = ImportFamilies(Family(1, lines));  // from any other program these are unknown
  EXPECT_EQ(other[0].ChurchDate, 0u);
  EXPECT_EQ(Text(orvfNotitie, other[0].Note).find("Samenleven"), std::string::npos);
  EXPECT_EQ(CountLogged("Er zijn gegevens over samenleven"), 0);
}

// A person's structure under a family would give its handler a relation record of another layout.
TEST_F(FamilyEventsTest, PersonStructuresUnderAFamilyAreUnknownData) {
  reader.UnknownToNote = true;
  const auto relations =
      ImportFamilies(Family(1, "1 BIRT\r\n2 NOTE Geboren\r\n1 OBJE\r\n2 FILE gezin.jpg\r\n1 MARR\r\n2 FAMC @F1@\r\n"));
  ASSERT_EQ(relations.size(), 1u);
  // The 9 is the file line: three header lines, two persons, then FAM, HUSB and WIFE come before
  // BIRT.
  EXPECT_TRUE(Logged("9 GEDCOM-tag FAM::BIRT wordt niet ondersteund", 1));
  // An object of the family is no person's material: the relation's note keeps it.
  EXPECT_EQ(tree->Materiaal().List().Count(), 0u);
  // Position 0 means that the note starts with this text, not merely that it contains it.
  EXPECT_EQ(Text(orvfNotitie, relations[0].Note).find("OBJE FILE: gezin.jpg"), 0u);
  // The FAMC under the marriage names this very family, and both partner fields must come through
  // unchanged.
  EXPECT_EQ(relations[0].Partner1, 1u);
  EXPECT_EQ(relations[0].Partner2, 2u);
}

}  // namespace
}  // namespace gedcomtest
