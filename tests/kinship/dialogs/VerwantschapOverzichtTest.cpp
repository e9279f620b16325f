/*
 * Checks the HTML pages that describe a kinship by searching them for telling fragments. Each
 * relation test builds a family, computes the Relation and passes it to Totaal, or to Detail with
 * a code index and both lines of ancestors. The last test covers the phrase table, which needs no
 * relation, and the way a page reaches the viewer.
 */
#include "kinship/dialogs/VerwantschapOverzicht.h"

#include <gtest/gtest.h>

#include "reports/engine/RapportIntern.h"
#include "tests/kinship/KinshipFixture.h"

namespace {

class OverviewTest : public kinshiptest::KinshipTreeTest {
 protected:
  static bool Has(const UnicodeString& html, const char* part) { return html.ToUtf8().find(part) != std::string::npos; }
};

// Stored texts are escaped: a name cannot put markup into the page.
TEST_F(OverviewTest, FullSiblingsAreBothPrimaryAndNamesAreEscaped) {
  const uint32_t father = Person(u"<script>x</script>", u"Kin", Geslacht::Man);
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t a = Son(u"A", father, mother);
  const uint32_t b = Daughter(u"B", father, mother);
  const Relation siblings(tree.get(), a, b, 3, false);
  const UnicodeString html = VerwantschapOverzicht::Totaal(*tree, siblings);
  EXPECT_TRUE(Has(html, "(totaaloverzicht)"));
  EXPECT_TRUE(Has(html, "Verwante:"));
  // Siblings who share both parents have two equally near codes, 2.02 and 3.03, so neither may be
  // labelled secondary.
  EXPECT_TRUE(Has(html, "Primair"));
  EXPECT_FALSE(Has(html, "Secundair"));
  EXPECT_TRUE(Has(html, "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;3.03"));
  EXPECT_FALSE(Has(html, "<script>"));
  EXPECT_TRUE(Has(html, "&lt;script&gt;"));
  // The degree counts the steps up to the shared parent and down again, here one each.
  EXPECT_TRUE(Has(html, "Graad:</td><td valign=\"top\">2 (1 + 1)"));
  const AscentList left(tree.get(), a, 2), right(tree.get(), b, 2);
  const UnicodeString detail = VerwantschapOverzicht::Detail(*tree, siblings, 0, left, right);
  EXPECT_TRUE(Has(detail, "(detailoverzicht)"));
  EXPECT_TRUE(Has(detail, "% (totaal 50%)"));
}

// A single code: the detail page is titled as an overview; the direct line's degree has no sum;
// an uncertain link marks its number.
TEST_F(OverviewTest, DirectLineWithAnUncertainLink) {
  const uint32_t grandfather = Man(u"Opa");
  const uint32_t father = Man(u"Vader");
  Parent(father, grandfather, RelatieSoort::Biologisch, Betrouwbaarheid::Twijfelachtig);
  const uint32_t child = Son(u"Kind", father, 0);
  const Relation line(tree.get(), grandfather, child, 3, false);
  ASSERT_EQ(line.Count(), 1u);
  // The lines are as long as the code says: GetUp and GetDown of code 0 give the numbers up to
  // which each AscentList runs.
  const AscentList left(tree.get(), grandfather, line.GetUp(0)), right(tree.get(), child, line.GetDown(0));
  const UnicodeString detail = VerwantschapOverzicht::Detail(*tree, line, 0, left, right);
  EXPECT_TRUE(Has(detail, "(totaaloverzicht)"));
  // The closing tag directly after the 2 proves that no sum follows the degree.
  EXPECT_TRUE(Has(detail, "Graad:</td><td valign=\"top\">2</td>"));
  EXPECT_TRUE(Has(detail, "?&nbsp;"));
}

TEST_F(OverviewTest, ThePhraseTableAndItsPage) {
  const UnicodeString html = VerwantschapOverzicht::Beschrijvingen();
  EXPECT_TRUE(Has(html, "(M/V)"));
  EXPECT_TRUE(Has(html, "4.04&nbsp;&nbsp;5.05"));
  UnicodeString shown;
  RapportIntern::SetViewer([&](const UnicodeString& file, uint32_t, const UnicodeString&) { shown = file; });
  EXPECT_TRUE(VerwantschapOverzicht::Toon(html));
  // The viewer writes to a local variable by reference, so it is taken away before that variable
  // goes out of scope.
  RapportIntern::SetViewer(nullptr);
  EXPECT_FALSE(shown.IsEmpty());
}

}  // namespace
