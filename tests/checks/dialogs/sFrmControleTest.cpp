// The check result list: the cell text, the person under the pointer, the keys and the double
// click, the exclusion from checks, the overview, and the window's place.
#include "checks/dialogs/sFrmControle.h"

#include <gtest/gtest.h>

#include "core/StringTool.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "tests/lists/ListsFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/sFrmSamenvatting.h"

namespace {

using persontest::Date;

// Builds a result list with five known rows and replaces the services of the main window by
// counters, so a test can see which person was visited and how often the main window was shown or
// refreshed.
class ControleLijstTest : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // These differ from the bounds that Window sets, so the test of the window's place can tell
    // the settings from other values.
    nsProgrammaSettings::Check.ScreenTop = 40;
    nsProgrammaSettings::Check.ScreenLeft = 50;
    nsProgrammaSettings::Check.ScreenWidth = 600;
    nsProgrammaSettings::Check.ScreenHeight = 500;
    a = Person(u"Jan", u"Jansen", Geslacht::Man, Date(1, 1, 1900));
    // The angle brackets are in the name on purpose: unescaped, the cell would take it for a tag.
    b = Person(u"Piet", u"<Bakker>", Geslacht::Man, Date(1, 1, 1901));
    TfrmControle::InstallServices({
        [this](uint32_t n) { visited.push_back(n); },
        [this] { ++mainShown; },
        [this] { return current; },
        [this] { ++refreshed; },
    });
  }
  // The window goes first, while the tree and services it uses still exist. The services are then
  // emptied because their lambdas hold this fixture, which is about to disappear.
  void TearDown() override {
    delete window;
    TfrmControle::InstallServices({});
    ListsTest::TearDown();
  }
  // The plain text of a person, as the checker puts it in a row; Escaped gives the form in which
  // the cell and the overview show it.
  std::string Desc(uint32_t n) {
    return tree->Teksten().GetPersoonTekst(tree->Personen().GetPersoonRec(n), false).ToUtf8();
  }
  std::string Escaped(uint32_t n) { return HtmlEscapeLtGt(U8(Desc(n))).ToUtf8(); }
  UnicodeString U8(const std::string& s) { return UnicodeString::FromUtf8(s); }

  // Rows: a with one finding, a and b with the duplicate text, then three more one-person rows.
  TfrmControle& Window() {
    // The window is made at the first call and shared after that, so PointAt and the tests can
    // both ask for it.
    if (window) return *window;
    window = CreateForm<TfrmControle>(nullptr, tree.get());
    // The second number is 0 for a row about one person. In a row about two persons the text has
    // two person lines before the finding.
    window->Regels.push_back({a, 0, 0, U8(Desc(a) + "\r\nGeslacht niet bekend\r\n")});
    window->Regels.push_back({a, b, 0, U8(Desc(a) + "\r\n" + Desc(b) + "\r\nPersonen mogelijk gelijk.")});
    for (const char* text : {"Datum > vandaag", "Regel 4", "Regel 5"})
      window->Regels.push_back({b, 0, 0, U8(Desc(b) + "\r\n" + text + "\r\n")});
    // The rows were put in the vector directly, so the list has to be told before it can show
    // them.
    window->RowsAdded();
    window->SetBounds(100, 100, 600, 500);
    window->Show();
    Simulate::ProcessEvents();
    return *window;
  }
  // Puts the pointer `line` text lines below the top of a row.
  void PointAt(int row, int line) {
    TfrmControle& w = Window();
    const TRect cell = w.List->CellRect(0, row);
    Simulate::MoveCursorTo(w.List->ClientToScreen({20, cell.Top + line * 18 + 9}));
  }

  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t current = 0;
  std::vector<uint32_t> visited;
  int mainShown = 0;
  int refreshed = 0;
  TfrmControle* window = nullptr;
};

TEST_F(ControleLijstTest, PersonLinesInBoldAboveTheEscapedFindings) {
  TfrmControle& w = Window();
  EXPECT_EQ(w.List->RowCount(), 5);
  // A row is one line higher than its text: two lines make 3 and three lines make 4, whether or
  // not the text ends in a line break.
  EXPECT_EQ(w.List->RowHeights(0), 3 * 18);
  EXPECT_EQ(w.List->RowHeights(1), 4 * 18);
  // The line break at the end of the text does not turn into an extra break in the cell.
  EXPECT_EQ(w.List->DisplayText(0, 0).ToUtf8(), "<b>" + Desc(a) + "</b><br />Geslacht niet bekend");
  EXPECT_EQ(w.List->DisplayText(0, 1).ToUtf8(), "<b>" + Desc(a) + "</b><br /><b>" + Escaped(b) + "</b>"
                                                "<br />Personen mogelijk gelijk.");
  EXPECT_EQ(w.List->DisplayText(0, 2).ToUtf8().substr(0, 3), "<b>");
  EXPECT_NE(w.List->DisplayText(0, 2).ToUtf8().find("Datum &gt; vandaag"), std::string::npos);
  EXPECT_EQ(w.StatusBar1->Panels(0).Text().ToUtf8(), "5 bevindingen");
  EXPECT_EQ(registry.Names().front(), "Register 8");
}

TEST_F(ControleLijstTest, ThePointerPicksTheLineOfARowsPerson) {
  TfrmControle& w = Window();
  struct Case {
    int row, line;
    uint32_t expected;
    uint32_t chosen;
  };
  // Pointing at the second person line chooses b and sets Persoon2Gekozen to 1. The finding below
  // it falls back to the first person, and the third case shows that the choice of the second case
  // is undone.
  for (const Case& c : {Case{1, 0, a, 0}, Case{1, 1, b, 1}, Case{1, 2, a, 0}, Case{0, 1, a, 0}, Case{2, 0, b, 0}}) {
    PointAt(c.row, c.line);
    EXPECT_EQ(w.PersoonOnderMuis(), c.expected) << c.row << "/" << c.line;
    EXPECT_EQ(w.Regels[static_cast<size_t>(c.row)].Persoon2Gekozen, c.chosen) << c.row << "/" << c.line;
  }
  // Left of the list there is no row, and 0 means nobody.
  Simulate::MoveCursorTo(w.List->ClientToScreen({-30, 5}));
  EXPECT_EQ(w.PersoonOnderMuis(), 0u);
}

TEST_F(ControleLijstTest, KeysGoToTheFirstPersonDoubleClickToThePersonPointedAt) {
  TfrmControle& w = Window();
  w.List->SetRow(1);
  // Moving down visits the first person of row 1, though that row names two. The left key does not
  // change the row and adds no visit, and neither key brings the main window forward.
  uint16_t key = VK_DOWN;
  w.ListKeyUp(w.List, key, {});
  key = VK_LEFT;
  w.ListKeyUp(w.List, key, {});
  EXPECT_EQ(visited, std::vector<uint32_t>{a});
  EXPECT_EQ(mainShown, 0);
  // A double click does look at the pointer, so here the second person is visited and the main
  // window is shown.
  PointAt(1, 1);
  w.ListClickCell(w.List);
  EXPECT_EQ(visited.back(), b);
  EXPECT_EQ(mainShown, 1);
}

TEST_F(ControleLijstTest, ExcludingAPersonWritesTheStoredRecordOnce) {
  TfrmControle& w = Window();
  // The main window is said to show b, so excluding b has to refresh it. Excluding a later on
  // leaves the count at 1.
  current = b;
  PointAt(1, 1);
  // The menu has to open before its item is clicked, as that is when the item is enabled or
  // disabled for the person pointed at.
  w.popActiePopup(w.popActie);
  EXPECT_TRUE(w.mitUitsluiten->Enabled());
  w.mitUitsluitenClick(w.mitUitsluiten);
  const PERSOON_REC* stored = tree->Personen().FindPersoonInLijst(b);
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->GetFlag(PersoonFlag::ExcludedFromChecks));
  // The surname is still there, so setting the flag has kept the rest of the record.
  EXPECT_EQ(tree->Teksten().Text(orvfAchternaam, stored->Surname).ToUtf8(), "<Bakker>");
  EXPECT_EQ(refreshed, 1);  // the main window shows that person
  EXPECT_EQ(w.Regels.size(), 5u);
  // Once excluded, the same person can't be excluded again: the item is disabled the next time the
  // menu opens.
  w.popActiePopup(w.popActie);
  EXPECT_FALSE(w.mitUitsluiten->Enabled());
  // Another person: no refresh of the main window.
  PointAt(0, 0);
  w.popActiePopup(w.popActie);
  EXPECT_TRUE(w.mitUitsluiten->Enabled());
  w.mitUitsluitenClick(w.mitUitsluiten);
  EXPECT_TRUE(tree->Personen().FindPersoonInLijst(a)->GetFlag(PersoonFlag::ExcludedFromChecks));
  EXPECT_EQ(refreshed, 1);
}

TEST_F(ControleLijstTest, TheOverviewHoldsTheSelectedRowsOrAll) {
  TfrmControle& w = Window();
  // Nothing is selected yet, so the overview takes all rows.
  w.ButInstellingClick(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = LastBody();
  const std::string linkA = "<a href=\"[JUMP]" + std::to_string(a) + "\"><b>" + Desc(a) + "</b></a><br>";
  const std::string linkB = "<a href=\"[JUMP]" + std::to_string(b) + "\"><b>" + Escaped(b) + "</b></a><br>";
  // Position 0 means that the page starts with this text. It covers the first three rows,
  // including the one with two linked persons.
  EXPECT_EQ(all.find("<p><b>Controlelijst " + tree->GetBestandsnaam().ToUtf8() + "</b></p>" + linkA +
                     "Geslacht niet bekend<br /><br />" + linkA + linkB + "Personen mogelijk gelijk.<br /><br />" +
                     linkB + "Datum &gt; vandaag<br /><br />"),
            0u)
      << all;
  EXPECT_NE(all.find("Regel 5"), std::string::npos);

  // This selects the three rows from index 2 on, "Datum > vandaag" up to "Regel 5". The first
  // row's finding must be gone from the new page.
  w.List->SelectRows(2, 3);
  w.ButInstellingClick(nullptr);
  const std::string selected = LastBody();
  EXPECT_EQ(selected.find("Geslacht niet bekend"), std::string::npos);
  for (const char* text : {"Datum &gt; vandaag", "Regel 4", "Regel 5"}) EXPECT_NE(selected.find(text), std::string::npos);

  // The privacy question cancelled: no overview.
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  // The answer is queued before the click, because the question is modal and the click does not
  // return until it is closed. Afterwards there are still two pages and the privacy setting of the
  // thread is off.
  Script().PushForm([](TForm& form) { form.SetModalResult(mrCancel); });
  w.ButInstellingClick(nullptr);
  EXPECT_EQ(pages.size(), 2u);
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get());
}

TEST_F(ControleLijstTest, ThePlaceComesFromTheSettingsAndGoesBackOnClose) {
  // This window is not kept in the fixture's member, so the test deletes it itself. Close hides it
  // and leaves it alive, and its fields can still be read.
  TfrmControle* fresh = CreateForm<TfrmControle>(nullptr, tree.get());
  fresh->Regels.push_back({a, 0, 0, U8(Desc(a) + "\r\nx\r\n")});
  fresh->RowsAdded();
  fresh->Show();
  Simulate::ProcessEvents();
  EXPECT_EQ(fresh->Left(), 50);
  EXPECT_EQ(fresh->Top(), 40);
  fresh->SetBounds(70, 80, 640, 480);
  fresh->Close();
  EXPECT_FALSE(fresh->Visible());
  EXPECT_EQ(nsProgrammaSettings::Check.ScreenLeft, 70);
  EXPECT_EQ(nsProgrammaSettings::Check.ScreenTop, 80);
  EXPECT_EQ(nsProgrammaSettings::Check.ScreenWidth, 640);
  EXPECT_EQ(nsProgrammaSettings::Check.ScreenHeight, 480);
  EXPECT_EQ(registry.Names().back(), "Unregister");
  delete fresh;
}

TEST_F(ControleLijstTest, CtrlShowsTheCardOfTheLinePointedAtUntilItIsReleased) {
  // The card is a global shared with other code, so the test puts in its own and gives the old one
  // back at the end.
  TFrmSamenvatting* saved = FrmSamenvatting;
  FrmSamenvatting = CreateForm<TFrmSamenvatting>(nullptr);
  TFrmSamenvatting::InstallServices({});
  TfrmControle& w = Window();
  // One step is one idle pass: pointer first, then the keys, then the handler that looks at both.
  const auto step = [&](int row, int line, TShiftState held) {
    PointAt(row, line);
    KeyState::TestHooks::SetModifiers(held);
    bool done = false;
    w.IdleHandler(&w, done);
  };
  // The person the shared card is about: that of its first person line.
  const auto cardPerson = [] {
    for (const Regel& line : FrmSamenvatting->Regels)
      if (line.PersoonNr != 0) return static_cast<uint32_t>(line.PersoonNr);
    return 0u;
  };
  step(1, 1, ssCtrl);
  ASSERT_TRUE(FrmSamenvatting->Visible());
  EXPECT_EQ(cardPerson(), b);
  step(1, 0, ssCtrl);  // the card stays while Ctrl is held
  EXPECT_TRUE(FrmSamenvatting->Visible());
  EXPECT_EQ(cardPerson(), b);
  step(1, 0, {});
  EXPECT_FALSE(FrmSamenvatting->Visible());
  step(0, 1, ssCtrl);  // the second line of a one-person row names nobody
  EXPECT_FALSE(FrmSamenvatting->Visible());
  // Letting go in between makes the next step a new press.
  step(0, 0, {});
  step(0, 0, ssCtrl);
  EXPECT_TRUE(FrmSamenvatting->Visible());
  EXPECT_EQ(cardPerson(), a);
  // Ctrl+Shift: one card of its own per press.
  step(2, 0, {});
  // A card made with Ctrl+Shift belongs to the window and so raises its component count. The
  // second step points at another row with the keys still down, which is the same press, so the
  // count goes up by one and not by two.
  const int before = w.ComponentCount();
  step(2, 0, TShiftState(ssCtrl) | ssShift);
  step(3, 0, TShiftState(ssCtrl) | ssShift);
  EXPECT_EQ(w.ComponentCount(), before + 1);
  // The simulated keys are global too and would stay down for the tests that follow.
  KeyState::TestHooks::ClearModifiers();
  delete FrmSamenvatting;
  FrmSamenvatting = saved;
}

}  // namespace
