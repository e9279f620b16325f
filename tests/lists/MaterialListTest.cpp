/*
 * Checks the material list: its cell texts, the row its search boxes lead to, the report of
 * selected rows and the rule for what lies inside the material folder. Records come from the
 * fixture, which stores them through the tree with their person links. A search relies on the
 * order the list has at that moment, so tests choose the sort keys, sort again and only then ask
 * for a position. Positions count from 0, while the rows a report selects count from 1.
 */
#include "lists/MaterialList.h"

#include <gtest/gtest.h>

#include "platform/runtime/RegionalSettings.h"
#include "tests/lists/MaterialFixture.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/StamboomMateriaal.h"

namespace {

using namespace MaterialList;

class MaterialListTest : public liststest::MaterialTest {
 protected:
  // With false the number comes as plain digits; true gives it thousands separators.
  std::string Cell(uint32_t material, int kind) {
    return CellText(*tree, tree->Materiaal().List().get(material), kind, false).ToUtf8();
  }
  // SetMaterialSort only changes the settings; the list keeps its old order until this call.
  void Resort() { tree->Materiaal().SortList(); }
  // Drops the digitsRefused flag, so a 0 from here may be the first row or refused input. Tests of
  // number boxes call ZoekPositie themselves to tell the two apart.
  int Position(std::vector<SearchText> texts) { return ZoekPositie(*tree, texts).position; }
  // A number that is not in the list gives the list's size, one past the last position.
  int PositionOf(uint32_t material) {
    const std::vector<uint32_t> order = ListOrder();
    return static_cast<int>(std::find(order.begin(), order.end(), material) - order.begin());
  }
};

TEST_F(MaterialListTest, CellsShowEachKindOfAnItem) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t piet = Person(u"Piet", u"Jansen");
  // Only this file is written to disk, so the photo is the one record whose Bestaand cell has a
  // check mark.
  File("Reis/Parijs/IMG.JPG", Png(4, 4));
  // The name keeps its capitals while the type is shown in lower case: "IMG.JPG" gives ".jpg". The
  // folder part keeps its closing slash.
  const uint32_t photo = Material(u"Reis/Parijs/IMG.JPG", u"Eiffeltoren", true, {jan, piet});
  const uint32_t missing = Material(u"brief.pdf", nullptr, false, {jan});
  // Without persons the fixture links the record to a temporary owner and then removes that link,
  // leaving a record with 0 links.
  const uint32_t alone = Material(u"los.txt", u"Zonder personen", true, {});
  struct Row {
    uint32_t material;
    int kind;
    std::string expected;
  };
  const Row rows[] = {
      {photo, Kolom::Nummer, std::to_string(photo)},
      {photo, Kolom::Type, ".jpg"},
      {photo, Kolom::Pad, "Reis/Parijs/"},
      {photo, Kolom::Naam, "IMG.JPG"},
      {photo, Kolom::Omschrijving, "Eiffeltoren"},
      {photo, Kolom::Publiek, "\u2713"},
      {photo, Kolom::Bestaand, "\u2713"},
      {photo, Kolom::Koppelingen, "2"},
      {missing, Kolom::Pad, ""},
      {missing, Kolom::Publiek, "-"},
      {missing, Kolom::Bestaand, "-"},
      {alone, Kolom::Koppelingen, "0"},
      {alone, Kolom::Publiek, "\u2713"},  // no links: its own bit
  };
  for (const Row& row : rows) EXPECT_EQ(Cell(row.material, row.kind), row.expected) << "kind " << row.kind;
}

TEST_F(MaterialListTest, PublicationIsMixedWhenALinkDisagrees) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t piet = Person(u"Piet", u"Jansen");
  // The record's own bit is true as well, so the mixed state comes from the second link alone.
  const uint32_t shared = Material(u"a.jpg", nullptr, true, {jan, piet}, {true, false});
  EXPECT_EQ(PubliekState(*tree, tree->Materiaal().List().get(shared)), kGemengd);
  EXPECT_EQ(Cell(shared, Kolom::Publiek), "- / \u2713");
}

// A stored name that climbs out of the material folder, or a link that points out of it, names
// no file of the tree's.
TEST_F(MaterialListTest, ANameOutsideTheMaterialFolderDoesNotExist) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const std::string outside = testsupport::ScratchFolder("buiten") + "/geheim.txt";
  // The file really exists, so a check that merely followed the link would find it. The "-" must
  // come from the place it lies in.
  testsupport::WriteBytes(outside, "x");
  std::filesystem::create_symlink(outside, folder + "link.txt");
  const uint32_t climbing = Material(u"../buiten/geheim.txt", nullptr, true, {jan});
  const uint32_t linked = Material(u"link.txt", nullptr, true, {jan});
  EXPECT_EQ(Cell(climbing, Kolom::Bestaand), "-");
  EXPECT_EQ(Cell(linked, Kolom::Bestaand), "-");
}

TEST_F(MaterialListTest, TheTypeBoxComparesTheExtensionWithItsDot) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  Material(u"a.bmp", nullptr, true, {jan});
  const uint32_t jpg = Material(u"b.jpg", nullptr, true, {jan});
  Material(u"c.png", nullptr, true, {jan});
  // The types then run .bmp, .jpg, .png. ".jp" sorts after ".bmp" and before ".jpg", which leads
  // to position 1.
  SetMaterialSort({2});
  Resort();
  EXPECT_EQ(Position({{Kolom::Type, u".jp"}}), PositionOf(jpg));
  // Neither matches an extension as stored in lower case: the box adds nothing to the key.
  EXPECT_EQ(Position({{Kolom::Type, u"jp"}}), 0);
  EXPECT_EQ(Position({{Kolom::Type, u".JP"}}), 0);
}

TEST_F(MaterialListTest, NameAndTypeBoxesNarrowEachOther) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  Material(u"reis.bmp", nullptr, true, {jan});
  const uint32_t png = Material(u"reis.png", nullptr, true, {jan});
  Material(u"zee.png", nullptr, true, {jan});
  // The name comes first and the type decides between equal names: reis.bmp, reis.png, zee.png.
  // The name box alone would stop at position 0; ".p" moves it on to reis.png at 1.
  SetMaterialSort({4, 2});
  Resort();
  EXPECT_EQ(Position({{Kolom::Naam, u"reis"}, {Kolom::Type, u".p"}}), PositionOf(png));
}

TEST_F(MaterialListTest, PublishedItemsFollowTheUnpublishedOnes) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  Material(u"a.jpg", nullptr, false, {jan});
  const uint32_t published = Material(u"b.jpg", nullptr, true, {jan});
  Material(u"c.jpg", nullptr, false, {jan});
  // Puts a.jpg and c.jpg before b.jpg, so the published item stands at position 2 despite its
  // name. In the box "v" stands for published and "-" for unpublished.
  SetMaterialSort({6});
  Resort();
  EXPECT_EQ(Position({{Kolom::Publiek, u"v"}}), PositionOf(published));
  EXPECT_EQ(Position({{Kolom::Publiek, u"-"}}), 0);
}

TEST_F(MaterialListTest, NumberBoxesTakeDigitsOnly) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t piet = Person(u"Piet", u"Jansen");
  Material(u"a.jpg", nullptr, true, {jan});
  const uint32_t two = Material(u"b.jpg", nullptr, true, {jan, piet});
  // Sorted by the number of links, a.jpg has 1 and b.jpg 2, so "2" leads to position 1.
  SetMaterialSort({8});
  Resort();
  EXPECT_EQ(Position({{Kolom::Koppelingen, u"2"}}), PositionOf(two));
  const SearchPosition refused = ZoekPositie(*tree, {{Kolom::Koppelingen, u"abc"}});
  EXPECT_TRUE(refused.digitsRefused);
  EXPECT_EQ(refused.position, 0);
  // A minus sign is refused like a letter, so a negative number never reaches the search.
  EXPECT_TRUE(ZoekPositie(*tree, {{Kolom::Nummer, u"-1"}}).digitsRefused);
}

// -1 keeps "no rows" apart from 0, which is a real row.
TEST_F(MaterialListTest, AnEmptyListHasNoPosition) { EXPECT_EQ(Position({{Kolom::Naam, u"a"}}), -1); }

TEST_F(MaterialListTest, TheOverviewHasTheSelectedRowsInListOrderAndTheShownColumns) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  Material(u"c.jpg", u"<script>alert(1)</script> & zo", true, {jan});
  Material(u"a.jpg", u"Eerste", true, {jan});
  Material(u"b.jpg", u"Tweede", true, {jan});
  // c.jpg was added first but becomes row 3 after sorting, so the check on order below cannot pass
  // on the order of adding.
  Resort();
  nsProgrammaSettings::MaterialList.ColumnVWidth[Kolom::Pad] = 0;
  // Rows 3 and 1 are selected; the rows come in the list's order.
  const std::string body =
      MateriaalBody(*tree, Tables(), [](int row) { return row == 3 || row == 1; }, nullptr).ToUtf8();
  EXPECT_EQ(body.find("<td><i>Pad</i></td>"), std::string::npos);
  EXPECT_NE(body.find("<td><i>Naam</i></td><td><i>Omschrijving</i></td><td><i>Type</i></td>"), std::string::npos);
  const size_t first = body.find("<td>a.jpg</td>");
  const size_t third = body.find("<td>c.jpg</td>");
  ASSERT_NE(first, std::string::npos);
  // A missing cell gives npos, the largest size_t, and the comparison below would then pass
  // without c.jpg. The test has to stop here instead.
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, third);
  EXPECT_EQ(body.find("b.jpg"), std::string::npos);
  EXPECT_EQ(body.find("<script"), std::string::npos);
  EXPECT_NE(body.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; zo"), std::string::npos);
}

TEST_F(MaterialListTest, TheOverviewWritesTheNumberWithThousandsSeparators) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t item = Material(u"a.jpg", nullptr, true, {jan});
  // A column needs a width above 0 to appear in the report.
  nsProgrammaSettings::MaterialList.ColumnVWidth[Kolom::Nummer] = 85;
  const std::string body = MateriaalBody(*tree, Tables(), [](int) { return true; }, nullptr).ToUtf8();
  // The expected text comes from the same formatter, so the test does not depend on the separator
  // of the regional settings.
  EXPECT_NE(body.find("<td>" + RegionalSettings::FormatThousands(item).ToUtf8() + "</td>"), std::string::npos);
  EXPECT_EQ(CellText(*tree, tree->Materiaal().List().get(item), Kolom::Nummer, true),
            RegionalSettings::FormatThousands(item));
}

TEST_F(MaterialListTest, TheReportIsPreviewed) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  Material(u"a.jpg", u"Eerste", true, {jan});
  // The fixture's viewer reads the report file back into pages, so one entry means that one page
  // was handed to the preview.
  MateriaalRapport(*tree, Tables(), [](int) { return true; });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(LastBody().find("<td>a.jpg</td>"), std::string::npos);
}

}  // namespace

namespace {

// A folder written in another letter case is the material folder only when the file system says
// it is the same folder (as one that ignores case does; a link stands in for that here).
TEST(MaterialFolderTest, AnotherLetterCaseIsTheFolderOnlyWhenItIsTheSameFolder) {
  const std::string base = testsupport::ScratchFolder("hoofdletters");
  std::filesystem::create_directories(base + "/map");
  std::filesystem::create_directories(base + "/ander");
  // MAP leads to the same folder as map, while ANDER is a separate folder from ander. This needs a
  // file system that tells letter case apart; elsewhere MAP would already exist and making the
  // link would throw.
  std::filesystem::create_directory_symlink(base + "/map", base + "/MAP");
  std::filesystem::create_directories(base + "/ANDER");
  const UnicodeString folder = UnicodeString::FromUtf8(base + "/map");
  EXPECT_TRUE(IsInsideFolder(folder, UnicodeString::FromUtf8(base + "/map/a.jpg")));
  EXPECT_TRUE(IsInsideFolder(folder, UnicodeString::FromUtf8(base + "/MAP/a.jpg")));
  EXPECT_FALSE(IsInsideFolder(UnicodeString::FromUtf8(base + "/ander"), UnicodeString::FromUtf8(base + "/ANDER/a.jpg")));
  // "mapje" begins with "map", so a comparison of leading characters must also see a separator
  // after the folder name.
  EXPECT_FALSE(IsInsideFolder(folder, UnicodeString::FromUtf8(base + "/mapje/a.jpg")));
  // The folder itself is not inside itself, even when written with a closing slash.
  EXPECT_FALSE(IsInsideFolder(folder, folder + u"/"));
}

}  // namespace
