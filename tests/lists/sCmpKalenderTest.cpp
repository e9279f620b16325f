/*
 * Checks the calendar of birth and death anniversaries, its second page with feast days per year,
 * and the overview made from either page. The clock stands at 15 June 2024 and three persons give
 * four anniversaries, which fill grid rows 1 to 4 in order of month and day, whatever the year.
 * The calendar is built at first use, so a test can first change the clock or the view. After
 * that, changes in the tree reach the grid through Refresh, and the grid's handlers are called
 * directly with their results read from cells, callbacks and captured pages.
 */
#include "lists/sCmpKalender.h"

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "tests/lists/ListsFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/WindowRegistration.h"

namespace {

using persontest::Date;

class KalenderTest : public liststest::ListsTest {
 protected:
  // The rows become 1: Jan's birth on 10 January, 2: Anna's on 1 March, 3: Jan's death on 15 June,
  // which is today, 4: Piet's birth on 20 August. Anna's surname holds markup so that the tests
  // can see whether names are escaped.
  void SetUp() override {
    ListsTest::SetUp();
    // Today is 15 June 2024 (the fixture's clock).
    jan = Lived(u"Jan", u"Jansen", Date(10, 1, 1900), Date(15, 6, 1950));
    piet = Lived(u"Piet", u"Pieters", Date(20, 8, 1500));
    anna = Lived(u"Anna", u"<b>Bakker</b>", Date(1, 3, 1890));
    tree->Personen().SortPersonenLijst();
  }
  // The calendar holds a pointer to the tree and must be gone before the base class takes the tree
  // down.
  void TearDown() override {
    calendar.reset();
    ListsTest::TearDown();
  }
  TcmpKalender& Calendar() {
    if (!calendar) {
      calendar.reset(new TcmpKalender(nullptr, tree.get()));
      calendar->SetBounds(0, 0, 640, 400);
    }
    return *calendar;
  }
  std::string Cell(int col, int row) { return Calendar().GrdKalender->DisplayText(col, row).ToUtf8(); }
  std::string Colour(uint32_t n) { return tree->Teksten().GetPersoonKleurHtml(Rec(n)).ToUtf8(); }

  std::unique_ptr<TcmpKalender> calendar;
  uint32_t jan = 0, piet = 0, anna = 0;
};

// Five rows are the header and four anniversaries. Comparing rfind(text, 0) with 0 tests whether
// the name cell starts with the person's colour tag. The markup in the surname must appear as
// escaped text, not as a tag.
TEST_F(KalenderTest, ShowsTheAnniversariesWithTodayInBoldAndSelected) {
  TcmpKalender& k = Calendar();
  ASSERT_EQ(k.Count(), 4u);
  EXPECT_EQ(k.GrdKalender->RowCount(), 5);
  EXPECT_EQ(Cell(0, 0), "Datum");
  EXPECT_EQ(Cell(2, 0), "Naam");
  // 10 January, 1 March, 15 June (today: the death of Jan), 20 August.
  EXPECT_EQ(k.GrdKalender->Row(), 3);
  const std::string date = PackedDate::FormatHtml(PackedDate(Date(15, 6, 1950))).ToUtf8();
  EXPECT_EQ(Cell(0, 3), "<b>" + date + "</FONT></b>");
  EXPECT_EQ(Cell(1, 3), "<b>Overlijden</FONT></b>");
  EXPECT_EQ(Cell(1, 1), "Geboorte</FONT>");
  const std::string name = Cell(2, 2);
  EXPECT_EQ(name.rfind(Colour(anna), 0), 0u) << name;
  EXPECT_NE(name.find("&lt;b&gt;Bakker&lt;/b&gt;"), std::string::npos) << name;
  EXPECT_EQ(name.find("<b>Bakker"), std::string::npos);
  EXPECT_EQ(k.PageControl1->ActivePage(), k.TabPersonen);
}

// Every date and kind fits its column whole, today's bold one included, also at a larger font.
TEST_F(KalenderTest, TheDatesAndKindsFitTheirColumns) {
  for (const int size : {9, 14}) {
    calendar.reset();
    TcmpKalender& k = Calendar();
    // The font is set after the calendar was built, so SetStamboom is called again to fill the
    // grid with the new size in force. The reset above gives both sizes a fresh calendar.
    k.GrdKalender->Font().SetSize(size);
    k.SetStamboom(tree.get());
    for (int row = 0; row < k.GrdKalender->RowCount(); ++row)
      for (int col : {0, 1})
        EXPECT_LE(k.GrdKalender->CellTextWidth(col, row), k.GrdKalender->ColWidths(col))
            << size << " " << Cell(col, row);
  }
}

// The clock is moved before the first Calendar() call, which is when the row is chosen. On 31
// December nothing follows 20 August any more, so the selection wraps to row 1.
TEST_F(KalenderTest, AfterTheLastAnniversaryOfTheYearTheFirstRowIsSelected) {
  Clock::SetFixedNow({2024, 12, 31, 12, 0, 0, 0});
  EXPECT_EQ(Calendar().GrdKalender->Row(), 1);
}

// The grid keeps a blank row 1 below the header although Count is 0. That row can be selected, so
// double click and arrow keys have to cope with a row that has no entry behind it and must not
// report a person.
TEST_F(KalenderTest, AnEmptyTreeShowsOneEmptyRow) {
  tree->Personen().List().ClearView();
  TcmpKalender& k = Calendar();
  EXPECT_EQ(k.Count(), 0u);
  EXPECT_EQ(k.GrdKalender->RowCount(), 2);
  EXPECT_EQ(Cell(0, 1), "");
  int gone = 0;
  k.OnGotoPersoon = [&](uint32_t) { ++gone; };
  k.GrdKalenderDblClick(k.GrdKalender);
  uint16_t key = VK_DOWN;
  k.GrdKalenderKeyUp(k.GrdKalender, key, {});
  EXPECT_EQ(gone, 0);
}

// The feast day grid runs backwards in time: a year stands at row 4099 minus the year, so 1500 is
// at 2599. After the birth moves to the year 326 the anniversary is still in row 4, but a click on
// it leaves the feast day selection at row 5.
TEST_F(KalenderTest, ClickingAPersonSelectsTheYearAmongTheFeastDays) {
  TcmpKalender& k = Calendar();
  k.GrdKalender->SetRow(4);  // Piet, born 1500
  k.GrdKalenderClick(k.GrdKalender);
  EXPECT_EQ(k.GrdFeestdagen->Row(), 2599);
  EXPECT_EQ(k.GrdFeestdagen->DisplayText(0, 2599).ToUtf8(), "1500");
  EXPECT_EQ(k.GrdFeestdagen->DisplayText(3, 0).ToUtf8(), "Pasen");
  Edit(piet, [](PERSOON_REC& p) { p.BirthDate = Date(20, 8, 326); });
  k.Refresh();
  k.GrdFeestdagen->SetRow(5);
  k.GrdKalender->SetRow(4);
  k.GrdKalenderClick(k.GrdKalender);
  EXPECT_EQ(k.GrdFeestdagen->Row(), 5);
}

// Kees on 1 February pushes the later entries down, so row 4 changes from Piet's birth to Jan's
// death while the row number stays. Deleting the other three leaves Jan's two anniversaries, and
// the selection drops from row 4 to row 2.
TEST_F(KalenderTest, ARefreshRefillsOnlyAfterAChangeAndKeepsTheRowNumber) {
  TcmpKalender& k = Calendar();
  k.GrdKalender->SetRow(4);
  k.Refresh();  // nothing changed: the row stays as the user left it
  EXPECT_EQ(k.GrdKalender->Row(), 4);
  const uint32_t extra = Lived(u"Kees", u"Visser", Date(1, 2, 1930));
  k.Refresh();
  EXPECT_EQ(k.Count(), 5u);
  EXPECT_EQ(k.GrdKalender->Row(), 4);
  EXPECT_EQ(k.SelectedEntry()->Persoon, jan);  // the same row number, now another entry
  for (uint32_t n : {extra, piet, anna}) ASSERT_TRUE(tree->Personen().DeletePersoon(Rec(n)));
  k.Refresh();
  EXPECT_EQ(k.Count(), 2u);
  EXPECT_EQ(k.GrdKalender->Row(), 2);  // the last row
}

// The callback calls Refresh while the calendar is still reporting the person. That must neither
// refill the grid nor report again, hence exactly one visit for Anna in row 2. A double click
// shows the main window only while the persons page is active.
TEST_F(KalenderTest, KeysFollowThePersonDoubleClickShowsTheMainWindow) {
  TcmpKalender& k = Calendar();
  std::vector<uint32_t> visited;
  int shown = 0;
  k.OnGotoPersoon = [&](uint32_t n) {
    visited.push_back(n);
    k.Refresh();  // the main window's rebuild: it leaves the calendar alone meanwhile
  };
  k.OnShowMain = [&] { ++shown; };
  k.GrdKalender->SetRow(2);
  uint16_t key = VK_DOWN;
  k.GrdKalenderKeyUp(k.GrdKalender, key, {});
  EXPECT_EQ(visited, std::vector<uint32_t>{anna});
  EXPECT_EQ(shown, 0);
  k.GrdKalenderDblClick(k.GrdKalender);
  EXPECT_EQ(shown, 1);
  k.PageControl1->SetActivePage(k.TabFeestdagen);
  k.GrdKalenderDblClick(k.GrdKalender);
  EXPECT_EQ(shown, 1);
}

// With a single row selected the overview takes the whole list. SelectRows takes a first row and a
// count, so (2, 2) covers Anna's birth and Jan's death and leaves out 10 January. On the feast day
// page 4099 - 2001 is row 2098, and twelve rows from there run from 2001 down to 1990, which
// leaves 1989 out.
TEST_F(KalenderTest, TheOverviewListsAllOrTheSelectedRows) {
  TcmpKalender& k = Calendar();
  k.butUitvoerClick(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pageKinds[0], static_cast<uint32_t>(VensterSoort::Rapport));  // a preview, closed with its window
  const std::string all = LastBody();
  EXPECT_EQ(all.rfind("<p><b>Kalender</b></p><table><tr><td><i>Datum</i></td><td><i>Soort</i></td><td><i>Persoon</i>"
                      "</td></tr><tr><td><nobr>",
                      0),
            0u)
      << all;
  EXPECT_NE(all.find("&lt;b&gt;Bakker"), std::string::npos);
  EXPECT_EQ(all.find("<b>Bakker"), std::string::npos);
  size_t rows = 0;
  for (size_t at = all.find("<tr>"); at != std::string::npos; at = all.find("<tr>", at + 1)) ++rows;
  EXPECT_EQ(rows, 5u);  // the head and four anniversaries

  k.GrdKalender->SelectRows(2, 2);
  k.butUitvoerClick(nullptr);
  const std::string two = LastBody();
  EXPECT_NE(two.find("Overlijden"), std::string::npos);
  EXPECT_EQ(two.find(PackedDate::FormatHtml(PackedDate(Date(10, 1, 1900))).ToUtf8()), std::string::npos);

  k.PageControl1->SetActivePage(k.TabFeestdagen);
  k.GrdFeestdagen->SelectRows(4099 - 2001, 12);
  k.butUitvoerClick(nullptr);
  const std::string feasts = LastBody();
  EXPECT_EQ(feasts.rfind("<p><b>Feestdagen</b></p><table><tr><td><i>Jaar</i></td><td><i>Nieuwjaar</i>", 0), 0u);
  EXPECT_NE(feasts.find("<tr><td>2001</td><td>maandag</td><td>13 april</td><td>15 april</td>"), std::string::npos)
      << feasts;
  EXPECT_NE(feasts.find("<td>1990</td>"), std::string::npos);
  EXPECT_EQ(feasts.find("<td>1989</td>"), std::string::npos);
  EXPECT_LT(feasts.find("<td>2001</td>"), feasts.find("<td>1990</td>"));
}

// The question is modal, so its answer is queued before the click. Cancel stops the overview
// altogether, while No still makes the page and leaves ThreadPrivacy off.
TEST_F(KalenderTest, CancelInThePrivacyQuestionMakesNoOverview) {
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  Script().PushForm([](TForm& form) { form.SetModalResult(mrCancel); });
  Calendar().butUitvoerClick(nullptr);
  EXPECT_TRUE(pages.empty());
  Script().PushForm([](TForm& form) { form.SetModalResult(mrNo); });
  Calendar().butUitvoerClick(nullptr);
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get());
}

}  // namespace
