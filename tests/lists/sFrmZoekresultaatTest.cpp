/*
 * Checks the window that lists the persons found by a search: its rows and column width, the ways
 * to go from a row to a person, saving the result as a group, the printed overview and the summary
 * card shown under the pointer. The fixture makes three persons and one rule, and the window takes
 * both when it is first asked for. Callbacks are replaced by local recorders, and report pages are
 * read back from the list that the base fixture collects.
 */
#include "lists/sFrmZoekresultaat.h"

#include <gtest/gtest.h>

#include "core/StringTool.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/MessageBoxes.h"
#include "tests/lists/ListsFixture.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomTeksten.h"
#include "ui/sFrmSamenvatting.h"

namespace {

using persontest::Date;

// The order of `found` is also the order of the rows, and this grid has no header, so row 1 is
// found[1]. The ampersand in the first name is there to test the escaping.
class ZoekresultaatTest : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    for (const char16_t* name : {u"Jansen & Zn", u"Bakker", u"Visser"}) found.push_back(Rec(Person(u"Jan", name)));
    rule.SetRubriek(1);
    rule.SetToken(2);
    rule.SetWaardeTekst(u"Jan");
  }
  // Created on the first call with the persons present at that moment. A test that needs another
  // person adds it to `found` before calling this.
  TFrmZoekresultaat& Window() {
    if (!window) {
      window = CreateForm<TFrmZoekresultaat>(nullptr, UnicodeString(u"Voornaam is gelijk aan Jan"), tree.get());
      window->SetConditie(rule);
      window->SetPersonen(found);
    }
    return *window;
  }
  void TearDown() override {
    // Before the base fixture, since the window works on the tree it was given as a raw pointer.
    delete window;
    ListsTest::TearDown();
  }

  std::vector<PERSOON_REC> found;
  ConditieRegel rule;
  TFrmZoekresultaat* window = nullptr;
};

TEST_F(ZoekresultaatTest, ListsTheFoundPersonsWithTheirCount) {
  TFrmZoekresultaat& w = Window();
  w.Show();
  EXPECT_EQ(w.Caption().ToUtf8(), "Voornaam is gelijk aan Jan");
  EXPECT_EQ(w.GrdPersonen->RowCount(), 3);
  EXPECT_EQ(w.StatusBar->Panels(0).Text().ToUtf8(), "Aantal personen: 3");
  const std::string cell = w.GrdPersonen->DisplayText(0, 0).ToUtf8();
  // A cell is the colour markup, the escaped name, the icons and the closing tag, in that order.
  // Only the name is escaped; the markup around it has to stay markup.
  EXPECT_EQ(cell, tree->Teksten().GetPersoonKleurHtml(found[0]).ToUtf8() + "Jansen &amp; Zn, Jan" +
                      tree->Teksten().GetPersoonIconenHtml(found[0].Number, true).ToUtf8() + "</FONT>");
  EXPECT_EQ(registry.Names(), std::vector<std::string>{"Register 16"});
  w.Hide();
  // Hiding is enough to sign the window off; it does not have to be destroyed.
  EXPECT_EQ(registry.Names().back(), "Unregister");
}

// The window opens wide enough for every name; its only column follows the window's width, and a
// name cut in a window made narrower ends in an ellipsis with the whole name as its tip.
TEST_F(ZoekresultaatTest, NamesAreWholeAtTheFirstShowAndTheColumnFollowsTheWindow) {
  // Added before the first Window() call, because the opening width is worked out from the names
  // the window is given.
  found.push_back(Rec(Person(u"Louis Philippe Joseph Marie Antoine", u"Bourbon-Deux-Siciles d'Orl\u00e9ans")));
  TFrmZoekresultaat& w = Window();
  w.Show();
  Simulate::ProcessEvents();
  TAdvStringGrid& grid = *w.GrdPersonen;
  std::vector<std::string> tips;  // of the rows drawn cut short
  // Fills `tips` with the full text of each row that is drawn cut short and returns their number.
  // The grid is asked at a point two pixels inside the cell, and an empty answer means the name
  // fits.
  auto cutRows = [&] {
    tips.clear();
    for (int row = 0; row < grid.RowCount(); ++row) {
      const TRect cell = grid.CellRect(0, row);
      TRect area;
      const std::string tip = grid.CutTextAt({cell.Left + 2, cell.Top + 2}, area).ToUtf8();
      if (!tip.empty()) tips.push_back(tip);
    }
    return tips.size();
  };
  EXPECT_GT(w.Width(), 473) << "widened for the long name";
  EXPECT_EQ(grid.ColWidths(0), grid.ClientWidth());
  EXPECT_EQ(cutRows(), 0u) << "at the first show";
  w.SetWidth(w.Width() + 150);
  // The new width reaches the column while events are handled, so the measurements come after
  // this.
  Simulate::ProcessEvents();
  EXPECT_EQ(grid.ColWidths(0), grid.ClientWidth());
  EXPECT_EQ(cutRows(), 0u) << "wider";
  w.SetWidth(250);
  Simulate::ProcessEvents();
  EXPECT_EQ(grid.ColWidths(0), grid.ClientWidth());
  // This call also fills `tips` for the next line. At 250 pixels the three short names still fit
  // and only the fourth is cut.
  ASSERT_EQ(cutRows(), 1u) << "narrower";
  EXPECT_EQ(tips[0], tree->Teksten().GetPersoonTekst(found[3], true).ToUtf8());
}

TEST_F(ZoekresultaatTest, KeysGoToThePersonEnterAndDoubleClickBringTheMainWindow) {
  TFrmZoekresultaat& w = Window();
  std::vector<uint32_t> visited;
  int shown = 0;
  w.OnGotoPersoon = [&](uint32_t n) { visited.push_back(n); };
  w.OnShowMain = [&] { ++shown; };
  w.GrdPersonen->SetRow(1);
  uint16_t key = VK_DOWN;
  // Moving with the arrows goes to the person but leaves the main window where it is.
  w.GrdPersonenKeyUp(w.GrdPersonen, key, {});
  EXPECT_EQ(shown, 0);
  key = VK_RETURN;
  w.GrdPersonenKeyDown(w.GrdPersonen, key, {});
  w.GrdPersonenDblClick(w.GrdPersonen);
  // Three visits, from the arrow key, Enter and the double click, all to the person in row 1. Only
  // the last two also bring up the main window.
  EXPECT_EQ(visited, (std::vector<uint32_t>(3, found[1].Number)));
  EXPECT_EQ(shown, 2);
}

TEST_F(ZoekresultaatTest, SavesTheResultAsANewRulesGroupAndCloses) {
  TFrmZoekresultaat& w = Window();
  w.Show();
  uint32_t opened = 0;
  int refreshed = 0;
  w.OnOpenGroepVenster = [&](uint32_t group) { opened = group; };
  w.OnCommitAndRefresh = [&] { ++refreshed; };
  w.ButGroepClick(nullptr);
  // The number arrives through the callback that opens the group window; zero means that no group
  // was made.
  ASSERT_NE(opened, 0u);
  EXPECT_EQ(refreshed, 1);
  // Closing hides the window but does not free it, which is why it can still be asked here and is
  // deleted in TearDown.
  EXPECT_FALSE(w.Visible());
  const GROEP group = tree->Groepen().GetGroep(opened);
  EXPECT_EQ(group.GetKind(), GroepSoort::Regels);
  // The caption of the window becomes the name of the group.
  EXPECT_EQ(tree->Teksten().Text(orvfGroepNaam, group.GetNaamId()).ToUtf8(), "Voornaam is gelijk aan Jan");
  std::vector<Conditie<char16_t>> conditions;
  tree->Groepen().GetCondities(opened, conditions);
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].GetSoort(), ConditieSoort::Regel);
  EXPECT_EQ(conditions[0].GetRegel().GetWaardeTekst().ToUtf8(), "Jan");
  // The group keeps the rule, and the persons found must be members of it straight away.
  for (const PERSOON_REC& p : found) EXPECT_TRUE(tree->Groepen().IsGroepLid(p.Number, opened)) << p.Number;
}

TEST_F(ZoekresultaatTest, TheOverviewCountsEveryHitAndListsThePublishable) {
  TFrmZoekresultaat& w = Window();
  w.ButLijstClick(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  std::string expected = "<table><tr><td><b>Groep</b></td></tr><tr><td  bgcolor=\"#F0F0F0\">Zoekresultaat (3)</td></tr>"
                         "<tr><td>Selectie: Voornaam is gelijk aan Jan</td></tr><tr><td>&nbsp;</td></tr>"
                         "<tr><td>&nbsp;</td></tr><tr><td><i>Personen:</i></td></tr>";
  for (const PERSOON_REC& p : found)
    expected += "<tr><td>" + HtmlEscape(tree->Teksten().GetPersoonTekst(p, true)).ToUtf8() + "</td></tr>";
  EXPECT_EQ(LastBody(), expected + "</table>");

  // With the filter on and answered Yes, a person marked not to be published is left out, while
  // the count stays.
  Edit(found[1].Number, [](PERSOON_REC& p) { p.SetFlag(PersoonFlag::NotPublished, true); });
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  Script().PushForm([](TForm& form) { form.SetModalResult(mrYes); });
  w.ButLijstClick(nullptr);
  const std::string filtered = LastBody();
  EXPECT_NE(filtered.find("Zoekresultaat (3)"), std::string::npos);
  EXPECT_EQ(filtered.find("Bakker"), std::string::npos) << filtered;
  EXPECT_NE(filtered.find("Visser"), std::string::npos);
  // The filter applies to the report only and is off again afterwards.
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get());
}

}  // namespace

namespace {

// Adds the shared summary card, which is a global form, and puts the earlier one back afterwards.
// The pressed keys are simulated globally too, so they are cleared before the next test.
class ZoekresultaatHoverTest : public ZoekresultaatTest {
 protected:
  void SetUp() override {
    ZoekresultaatTest::SetUp();
    saved_ = FrmSamenvatting;
    FrmSamenvatting = CreateForm<TFrmSamenvatting>(nullptr);
    TFrmSamenvatting::InstallServices({});
  }
  void TearDown() override {
    KeyState::TestHooks::ClearModifiers();
    delete FrmSamenvatting;
    FrmSamenvatting = saved_;
    ZoekresultaatTest::TearDown();
  }
  // One idle step with the pointer over the middle of a row (or beside the grid) and `held` keys.
  void Step(int row, TShiftState held, bool beside = false) {
    TFrmZoekresultaat& w = Window();
    const TRect cell = w.GrdPersonen->CellRect(0, row);
    // Local to the grid: the middle of the row's cell, or 20 pixels to the left of the grid.
    const TPoint local = beside ? TPoint{-20, 5} : TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    Simulate::MoveCursorTo(w.GrdPersonen->ClientToScreen(local));
    KeyState::TestHooks::SetModifiers(held);
    bool done = false;
    // Called directly, so that a test controls each step and does not depend on when the program
    // is idle.
    w.IdleHover(&w, done);
  }

 private:
  TFrmSamenvatting* saved_ = nullptr;
};

TEST_F(ZoekresultaatHoverTest, CtrlOverARowShowsTheCardCtrlShiftPinsOne) {
  TFrmZoekresultaat& w = Window();
  // A fixed place at 100 pixels from the edge keeps the point beside the grid at a positive screen
  // position.
  w.SetBounds(100, 100, 473, 400);
  w.Show();
  Simulate::ProcessEvents();
  Step(1, ssCtrl);
  ASSERT_TRUE(FrmSamenvatting->Visible());
  // Taken with the shared card visible, so that a later difference can only come from a pinned
  // card.
  const auto cardsBefore = w.ComponentCount();
  // Same row, keys released: the card depends on Ctrl and not on the pointer alone.
  Step(1, {});
  EXPECT_FALSE(FrmSamenvatting->Visible());
  Step(2, TShiftState(ssCtrl) | ssShift);
  EXPECT_EQ(w.ComponentCount(), cardsBefore + 1);  // a card of its own, owned by the window
  EXPECT_FALSE(FrmSamenvatting->Visible());
  // The keys were not released between these two steps, so moving to another row must not pin a
  // second card.
  Step(0, TShiftState(ssCtrl) | ssShift);
  EXPECT_EQ(w.ComponentCount(), cardsBefore + 1);  // one per press
  // Releasing the keys ends the press, after which Ctrl alone shows the shared card again.
  Step(0, {});
  Step(0, ssCtrl);
  EXPECT_TRUE(FrmSamenvatting->Visible());
  Step(0, ssCtrl, true);  // beside the grid: this window hides the card
  EXPECT_FALSE(FrmSamenvatting->Visible());
}

}  // namespace
