/*
 * Checks the text of the person list's report cells and the HTML table built from them. Tests
 * store edited persons through the tree, read the record back and compare a cell's UTF-8 text with
 * literal markup. The column layout lives in process-wide settings that both the tests and the
 * report body read, so the fixture keeps it, starts each test from the reset layout and puts the
 * kept one back.
 */
#include "lists/ListReports.h"

#include <gtest/gtest.h>

#include "core/TimeOfDay.h"
#include "lists/PersonCellText.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/PersonFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

using persontest::Date;

class PersonenlijstReportTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // Kept before the reset; the other way round, TearDown would put back the reset layout and
    // lose what was there before the test.
    saved_ = nsProgrammaSettings::PersonsList;
    nsProgrammaSettings::ResetPersonsListColumns();
  }
  void TearDown() override {
    nsProgrammaSettings::PersonsList = saved_;
    TreeTest::TearDown();
  }
  // WritePersoon takes the record as it was and as it should become, so the stored one is copied
  // and only the second copy is edited. The number must already be in the list, because the
  // lookup's result is dereferenced. The return value is read again after the write and so shows
  // what the tree kept.
  PERSOON_REC Changed(uint32_t number, const std::function<void(PERSOON_REC&)>& edit) {
    const PERSOON_REC stored = *tree->Personen().FindPersoonInLijst(number);
    PERSOON_REC changed = stored;
    edit(changed);
    EXPECT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
    return Rec(number);
  }
  std::string CellOf(const PERSOON_REC& p, int kind, bool particleShown = false) {
    return PersonenlijstCell(*tree, p, kind, particleShown).ToUtf8();
  }
  // The pointers lead into the settings arrays themselves, so a width a test sets there is what
  // the report reads.
  GridColumnTables Tables() {
    auto& s = nsProgrammaSettings::PersonsList;
    return {PersonKolom::Count, s.ColumnOrder.data(), s.ColumnVWidth.data(), s.ColumnWidth.data(), s.ColumnSort.data(),
            nsProgrammaSettings::PersonsListUnsortableColumns.data()};
  }

 private:
  nsProgrammaSettings::PersonsListSettings saved_;
};

TEST_F(PersonenlijstReportTest, ThePrefixJoinsTheSurnameWhenItsColumnIsHidden) {
  const struct {
    const char16_t *prefix, *surname;
    const char* expected;
  } cases[] = {{u"van", u"Dijk", "van Dijk"}, {u"d'", u"Ancona", "d'Ancona"}, {u"'t", u"Hart", "'t Hart"},
               {u"dell'", u"Orto", "dell' Orto"}};
  for (const auto& c : cases) {
    // The prefix's form decides the space: "d'" is joined directly to "Ancona", while "'t" and
    // "dell'" keep a space. Ending in an apostrophe is therefore not enough to drop it.
    const PERSOON_REC p = Changed(Person(u"X", c.surname), [&](PERSOON_REC& r) {
      r.NamePrefix = Text(orvfTussenvoegsel, c.prefix);
    });
    EXPECT_EQ(CellOf(p, PersonKolom::Achternaam), c.expected);
    // With the prefix shown in its own column, the surname cell must leave it out, or the report
    // would print it twice.
    EXPECT_EQ(CellOf(p, PersonKolom::Achternaam, true), UnicodeString(c.surname).ToUtf8());
  }
}

TEST_F(PersonenlijstReportTest, DatesPlacesMarksAndTheChangeMoment) {
  const uint32_t n = Person(u"Jan", u"<Jansen>", Geslacht::Man);
  // There is no birth or death date, so the birth and death columns fall back on baptism and
  // burial and mark that with "~" and "[]". No burial place is given, which is why the place of
  // death stays empty. Four research flags are set, yet the cell has three characters.
  const PERSOON_REC baptised = Changed(n, [&](PERSOON_REC& r) {
    r.BaptismDate = Date(2, 3, 1900);
    r.BaptismPlace = Text(orvfPlaats, u"Delft");
    r.BurialDate = Date(5, 6, 1970);
    r.SetFlag(PersoonFlag::ResearchRelations, true);
    r.SetFlag(PersoonFlag::ResearchDeath, true);
    r.SetFlag(PersoonFlag::Research2, true);
    r.SetFlag(PersoonFlag::Research3, true);
  });
  // Formatted by the same function as the cell, so the test fixes the mark and the nobr wrapping,
  // not the way a date is written.
  const std::string baptism = PackedDate::FormatHtml(PackedDate(Date(2, 3, 1900))).ToUtf8();
  EXPECT_EQ(CellOf(baptised, PersonKolom::Geboren), "<nobr>&tilde;" + baptism + "</nobr>");
  EXPECT_EQ(CellOf(baptised, PersonKolom::PlaatsGeboren), "&tilde;Delft");
  EXPECT_EQ(CellOf(baptised, PersonKolom::Overleden).rfind("<nobr>[]", 0), 0u);
  EXPECT_EQ(CellOf(baptised, PersonKolom::PlaatsOverleden), "");
  EXPECT_EQ(CellOf(baptised, PersonKolom::Uitzoeken), "RO!");
  EXPECT_EQ(CellOf(baptised, PersonKolom::Achternaam), "&lt;Jansen&gt;");
  EXPECT_EQ(CellOf(baptised, PersonKolom::Geslacht), "Man");
  // The baptism is still in the record; the "*" shows that a birth date takes precedence over it.
  const PERSOON_REC born = Changed(n, [&](PERSOON_REC& r) { r.BirthDate = Date(1, 3, 1900); });
  EXPECT_EQ(CellOf(born, PersonKolom::Geboren).rfind("<nobr>*", 0), 0u);

  // This copy is never written to the tree; the cell is made from the record passed in. With
  // ChangedDate 0 the moment of creation is shown instead, and the origin picks the suffix: "[NA]"
  // for Ingevoerd, "[NG]" for Gedcom.
  PERSOON_REC fresh = born;
  fresh.ChangedDate = 0;
  fresh.CreatedDate = Date(4, 5, 2020);
  fresh.CreatedTime = objTime::Pack(13, 14, 15, 0);
  fresh.Origin = PersoonHerkomst::Ingevoerd;
  const std::string created = PackedDate::FormatHtml(PackedDate(fresh.CreatedDate)).ToUtf8() + " 13:14:15";
  EXPECT_EQ(CellOf(fresh, PersonKolom::Gewijzigd), "<nobr>" + created + "[NA]</nobr>");
  fresh.Origin = PersoonHerkomst::Gedcom;
  EXPECT_EQ(CellOf(fresh, PersonKolom::Gewijzigd), "<nobr>" + created + "[NG]</nobr>");
}

TEST_F(PersonenlijstReportTest, PartnersEachEndInALineBreakAndMatchNeedsTheService) {
  const uint32_t a = Person(u"Eva", u"Aarts");
  const uint32_t b = Person(u"Bram", u"Boer");
  const uint32_t c = Person(u"Cor", u"Claes");
  Couple(a, b, HuwelijkType::Huwelijk, Date(1, 5, 1920));
  Couple(a, c);
  const std::string cell = CellOf(Rec(a), PersonKolom::Relatie);
  // Each partner may add one tag, its closing line break, so two partners give exactly two "<"
  // characters.
  EXPECT_EQ(std::count(cell.begin(), cell.end(), '<'), 2) << cell;
  EXPECT_NE(cell.find(" " + tree->Teksten().GetPersoonTekst(Rec(c), false).ToUtf8() + "<br />"), std::string::npos)
      << cell;

  const PERSOON_REC matched = Changed(a, [](PERSOON_REC& r) {
    r.SetFlag(PersoonFlag::OnlineMatching, true);
    r.OnlineResultMark = 4;
  });
  // The state is global, so it is put back at the end. The checks between are EXPECTs, which let
  // the test run on to that line after a failure.
  const int state = nsOrvelin::OnlineMatchingState;
  nsOrvelin::OnlineMatchingState = 0;
  EXPECT_EQ(CellOf(matched, PersonKolom::Match), "4");
  nsOrvelin::OnlineMatchingState = nsOrvelin::kMatchingNotInUse;
  EXPECT_EQ(CellOf(matched, PersonKolom::Match), "");
  nsOrvelin::OnlineMatchingState = state;
}

TEST_F(PersonenlijstReportTest, TheBodyListsTheSelectedRowsInTheShownColumns) {
  const uint32_t a = Person(u"Anna", u"Bakker");
  const uint32_t b = Person(u"Bert", u"Claes");
  // Sorting fixes the row numbers the selection refers to: Bakker is row 1 and Claes row 2. Rows
  // passed to the selection count from 1.
  tree->Personen().SortPersonenLijst();
  auto& layout = nsProgrammaSettings::PersonsList;
  // Width 0 hides a column, so only the four columns given a width below can take part.
  layout.ColumnVWidth.fill(0);
  layout.ColumnVWidth[PersonKolom::Voornaam] = 80;
  layout.ColumnVWidth[PersonKolom::Achternaam] = 80;
  layout.ColumnVWidth[PersonKolom::Symbolen] = 80;  // never in the report
  layout.ColumnVWidth[9] = 40;                      // an empty title and empty cells
  int steps = 0;
  const UnicodeString body =
      PersonenlijstBody(*tree, Tables(), [](int row) { return row == 2; }, [&] { ++steps; });
  // The step callback runs for each person passed over, selected or not: two persons and one
  // selected row make two steps.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(body.ToUtf8(), "<p><b>Personenlijst " + tree->GetBestandsnaam().ToUtf8() +
                               "</b></p><table><tr><td><i>Achternaam</i></td><td><i>Voornaam</i></td><td><i></i></td>"
                               "</tr><tr><td>Claes</td><td>Bert</td><td></td></tr></table>");
  (void)a;
  (void)b;
  // The step callback may be null. An empty selection still gives a complete table with its head
  // row.
  const UnicodeString none = PersonenlijstBody(*tree, Tables(), [](int) { return false; }, nullptr);
  // The heading and the table head only.
  EXPECT_EQ(none.ToUtf8(), "<p><b>Personenlijst " + tree->GetBestandsnaam().ToUtf8() +
                               "</b></p><table><tr><td><i>Achternaam</i></td><td><i>Voornaam</i></td><td><i></i></td>"
                               "</tr></table>");
}

}  // namespace
