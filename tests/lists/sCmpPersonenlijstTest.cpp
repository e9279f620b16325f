/*
 * Exercises the list of persons: columns and sorting, the search fields above the sorted columns,
 * cell markup and pictures, selection, wheel scrolling and the overview. Grid row r shows view
 * item r - 1, as row 0 is the header, and an empty view still keeps one blank row. Layout, sort
 * keys and lock are global settings that lists share, so the fixture saves them, resets them and
 * puts them back. The frame is built at first use, which lets a test prepare settings and persons
 * before it. A second fixture fills in more fields of the same persons, so that sorting and
 * searching can be checked column by column.
 */
#include "lists/sCmpPersonenlijst.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <set>

#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/CompletionList.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/ToolBars.h"
#include "core/ExclusiveAccess.h"
#include "platform/runtime/FileSystem.h"
#include "reports/engine/RapportIntern.h"
#include "tests/support/TestSupport.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/ui/UiTreeFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

using persontest::Date;

// Holds four persons whose default order, surname and then first name, is Anna Bakker, Jan Jansen,
// Piet Jansen, Kees Visser. Two share a surname so that the second key matters, and Kees has no
// birth date.
class PersonListTest : public uitest::UiTreeTest {
 protected:
  // Saving comes before the reset, or the user's layout would be lost. The four show settings are
  // switched off so that the Symbolen cells hold placeholders only, until a test turns a setting
  // on. The view is sorted once all persons exist.
  void SetUp() override {
    UiTreeTest::SetUp();
    savedLayout_ = nsProgrammaSettings::PersonsList;
    savedScreen_ = nsOrvelinSettings::PreferencesScreen;
    nsProgrammaSettings::ResetPersonsListColumns();
    nsProgrammaSettings::PersonsList.LockSort = false;
    nsOrvelinSettings::PreferencesScreen.ShowListTodo = false;
    nsOrvelinSettings::PreferencesScreen.ShowListNote = false;
    nsOrvelinSettings::PreferencesScreen.ShowListFact = false;
    nsOrvelinSettings::PreferencesScreen.ShowListFile = false;
    jan = Person(u"Jan", u"Jansen", Geslacht::Man, Date(1, 2, 1900));
    piet = Person(u"Piet", u"Jansen", Geslacht::Man, Date(3, 4, 1880));
    anna = Person(u"Anna", u"Bakker", Geslacht::Vrouw, Date(5, 6, 1890));
    kees = Person(u"Kees", u"Visser", Geslacht::Man);
    tree->Personen().SortPersonenLijst();
  }
  // The frame reads the global settings and the tree, so it is destroyed before the settings go
  // back and the tree goes away.
  void TearDown() override {
    frame.reset();
    nsProgrammaSettings::PersonsList = savedLayout_;
    nsOrvelinSettings::PreferencesScreen = savedScreen_;
    UiTreeTest::TearDown();
  }

  // Later calls return the same frame without refreshing it, so a test that changes settings or
  // persons afterwards may have to call Refresh itself.
  TcmpPersonenlijst& Frame() {
    if (!frame) {
      frame.reset(new TcmpPersonenlijst(nullptr, tree.get(), false));
      frame->SetBounds(0, 0, 900, 400);
      frame->Refresh(nullptr);
    }
    return *frame;
  }
  // The display column of a kind.
  static int ColumnOf(int kind) {
    // Reads the order afresh, so the answer stays right after a column move. A kind that is not in
    // the order gives one past the last column.
    const auto& order = nsProgrammaSettings::PersonsList.ColumnOrder;
    return static_cast<int>(std::find(order.begin(), order.end(), kind) - order.begin());
  }
  std::string CellOf(int row, int kind) { return Frame().Grid->DisplayText(ColumnOf(kind), row).ToUtf8(); }
  std::string Colour(uint32_t person) { return tree->Teksten().GetPersoonKleurHtml(Rec(person)).ToUtf8(); }
  // Returns the first names in view order. They tell all four persons of the fixture apart, which
  // the surnames cannot do, as Jan and Piet are both Jansen.
  std::vector<std::string> Surnames() {
    std::vector<std::string> names;
    for (uint32_t n : View()) names.push_back(tree->Teksten().Text(orvfVoornaam, Rec(n).FirstNames).ToUtf8());
    return names;
  }
  // Setting the text must start the timer that delays the search; the handler is then called at
  // once, so the test does not wait. ASSERT_TRUE leaves only this helper when it fails, not the
  // test that called it. A field index that does not exist throws from at().
  void Search(int field, const UnicodeString& text) {
    TEdit* edit = Frame().SearchFields().at(field).edit;
    edit->SetText(text);
    ASSERT_TRUE(Frame().Timer->Enabled());
    Frame().TimerTimer(Frame().Timer);
  }
  // WritePersoon gets both the old and the new record, so the stored one is copied before the
  // edit. The person must be in the list, because the result of the search is dereferenced
  // unchecked. EXPECT is used since gtest's ASSERT macros cannot stand in a function that returns
  // a value.
  PERSOON_REC Change(uint32_t number, const std::function<void(PERSOON_REC&)>& edit) {
    const PERSOON_REC stored = *tree->Personen().FindPersoonInLijst(number);
    PERSOON_REC changed = stored;
    edit(changed);
    EXPECT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
    return changed;
  }

  // Answers the next `count` message boxes with OK and keeps their texts in `boxTexts`.
  void ExpectBoxes(int count) {
    // Call this before the action that raises the boxes, since a modal box needs its answer
    // waiting. The cast is to a reference, so a form other than a message box throws instead of
    // being answered.
    for (int i = 0; i < count; ++i) {
      Script().PushForm([this](TForm& form) {
        auto& box = dynamic_cast<TMessageBox&>(form);
        boxTexts.push_back(box.Message->Text().Trim().ToUtf8());
        form.SetModalResult(mrOk);
      });
    }
  }

  std::vector<std::string> boxTexts;
  std::unique_ptr<TcmpPersonenlijst> frame;
  uint32_t jan = 0, piet = 0, anna = 0, kees = 0;

 private:
  nsProgrammaSettings::PersonsListSettings savedLayout_;
  nsOrvelinSettings::PreferencesScreenSection savedScreen_;
};

// Five rows are the header and four persons. The number behind a header caption is the rank of
// that sort key, and only key columns are bold. Tussenvoegsel has width 0, which is how a hidden
// column shows.
TEST_F(PersonListTest, ListsTheViewWithTheDefaultColumnsAndCount) {
  TcmpPersonenlijst& f = Frame();
  EXPECT_EQ(f.Grid->RowCount(), 5);
  EXPECT_EQ(f.Grid->ColCount(), 19);
  EXPECT_EQ(f.StatusBar->Panels(0).Text().ToUtf8(), "Personen: 4");
  EXPECT_EQ(CellOf(0, PersonKolom::Achternaam), "<b>Achternaam (1)</b>");
  EXPECT_EQ(CellOf(0, PersonKolom::Voornaam), "<b>Voornaam (2)</b>");
  EXPECT_EQ(CellOf(0, PersonKolom::Geboren), "Geboren/gedoopt");
  EXPECT_EQ(CellOf(1, PersonKolom::Achternaam), Colour(anna) + "Bakker</FONT>");
  EXPECT_EQ(f.Grid->ColWidths(ColumnOf(PersonKolom::Tussenvoegsel)), 0);
  EXPECT_EQ(f.Grid->ColWidths(ColumnOf(PersonKolom::Achternaam)), 125);
}

// The view is emptied before the frame exists, so this covers the first fill. The blank row counts
// as a row but stands for nobody, hence person number 0.
TEST_F(PersonListTest, AnEmptyTreeShowsOneEmptyRow) {
  tree->Personen().List().ClearView();
  TcmpPersonenlijst& f = Frame();
  EXPECT_EQ(f.Grid->RowCount(), 2);
  EXPECT_EQ(CellOf(1, PersonKolom::Achternaam), "");
  EXPECT_EQ(f.GetCurrentPersonNumber(), 0u);
  EXPECT_EQ(CellOf(0, PersonKolom::Achternaam), "<b>Achternaam (1)</b>");
}

TEST_F(PersonListTest, HeaderClicksSortByTheColumnAndShiftAddsAKey) {
  TcmpPersonenlijst& f = Frame();
  f.GridClickCell(f.Grid, 0, ColumnOf(PersonKolom::Voornaam));
  EXPECT_EQ(Surnames(), (std::vector<std::string>{"Anna", "Jan", "Kees", "Piet"}));
  EXPECT_EQ(CellOf(0, PersonKolom::Voornaam), "<b>Voornaam (1)</b>");
  f.GridClickCell(f.Grid, 0, ColumnOf(PersonKolom::Geboren));
  // Without a birth date first, then by date.
  EXPECT_EQ(Surnames(), (std::vector<std::string>{"Kees", "Piet", "Anna", "Jan"}));
  // With Shift the surname joins as key 2 behind Geboren instead of replacing it. The modifier is
  // shared state and is cleared straight after the click.
  KeyState::TestHooks::SetModifiers(ssShift);
  f.GridClickCell(f.Grid, 0, ColumnOf(PersonKolom::Achternaam));
  KeyState::TestHooks::ClearModifiers();
  EXPECT_EQ(CellOf(0, PersonKolom::Achternaam), "<b>Achternaam (2)</b>");
  // The search fields follow the keys.
  ASSERT_EQ(f.SearchFields().size(), 2u);
  EXPECT_EQ(f.SearchFields()[0].kind, PersonKolom::Geboren);
}

// In a pane narrower than the sorted column the field ends at the pane's edge, and follows the
// pane as it widens past the column and narrows again.
TEST_F(PersonListTest, TheSearchFieldEndsAtTheEdgeOfANarrowPane) {
  TcmpPersonenlijst& f = Frame();
  ASSERT_FALSE(f.SearchFields().empty());
  const TEdit& field = *f.SearchFields()[0].edit;
  // The end is measured in the 900 wide frame and is the reference for the loop. For a field from
  // 100 to 225 the panes are 112, 425 and 195 wide, and with a top panel as wide as the pane the
  // field ends at 112, 225 and 195.
  const int columnEnd = field.Left() + field.Width();
  const auto fieldEnd = [&] { return field.Left() + field.Width(); };
  for (const int width : {columnEnd / 2, columnEnd + 200, columnEnd - 30}) {
    f.SetWidth(width);
    // Lets the pending resize events run, so that the field has its new place before it is
    // measured.
    Simulate::ProcessEvents();
    // A field whose column starts past the pane's edge keeps no width at all.
    EXPECT_EQ(fieldEnd(), std::max(field.Left(), std::min(columnEnd, f.PnlTop->ClientWidth()))) << "pane " << width;
  }
}

// The two clicks give two different messages, in this order: first a column that cannot be sorted,
// then a sortable one under the lock. The lock is set while the frame exists, so it has to be read
// at the click. The first sort key is the same after both refusals.
TEST_F(PersonListTest, LockedOrUnsortableColumnsRefuseToSort) {
  TcmpPersonenlijst& f = Frame();
  ExpectBoxes(2);
  f.GridClickCell(f.Grid, 0, ColumnOf(PersonKolom::Symbolen));
  nsProgrammaSettings::PersonsList.LockSort = true;
  f.GridClickCell(f.Grid, 0, ColumnOf(PersonKolom::Voornaam));
  EXPECT_EQ(boxTexts,
            (std::vector<std::string>{"Deze kolom kan niet gesorteerd worden.", "De sortering is vastgezet."}));
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ColumnSort[0], 2);
}

// The second field shows only once the first has found a name. "Jans" lands on Jan, the first of
// two Jansens, and "P" then searches among the persons with that surname and reaches Piet. "Zz"
// lies beyond Visser, so the last person is taken, and the new surname search empties the second
// field.
TEST_F(PersonListTest, TypingAboveTheSurnameGoesToItAndCountsTheEqualNames) {
  TcmpPersonenlijst& f = Frame();
  ASSERT_FALSE(f.SearchFields().empty());
  EXPECT_FALSE(f.SearchFields()[1].edit->Visible());
  Search(0, u"Jans");
  EXPECT_EQ(f.GetCurrentPersonNumber(), jan);
  EXPECT_EQ(f.StatusBar->Panels(3).Text().ToUtf8(), "Aantal met naam Jansen: 2");
  EXPECT_TRUE(f.SearchFields()[1].edit->Visible());
  Search(1, u"P");
  EXPECT_EQ(f.GetCurrentPersonNumber(), piet);
  Search(0, u"Zz");  // after every surname: the last person
  EXPECT_EQ(f.GetCurrentPersonNumber(), kees);
  EXPECT_TRUE(f.SearchFields()[1].edit->Text().IsEmpty());
}

// The number column gets a width and becomes the only key before the frame is built, so that its
// search field is the first one. A number goes to that person, while "12a" brings up one message
// box.
TEST_F(PersonListTest, TheNumberColumnTakesDigitsOnly) {
  nsProgrammaSettings::PersonsList.ColumnVWidth[PersonKolom::Nummer] = 70;
  persontest::SetSortKeys({16});
  tree->Personen().SortPersonenLijst();
  TcmpPersonenlijst& f = Frame();
  Search(0, UnicodeString::FromUtf8(std::to_string(anna)));
  EXPECT_EQ(f.GetCurrentPersonNumber(), anna);
  ExpectBoxes(1);
  Search(0, u"12a");
  EXPECT_EQ(boxTexts, std::vector<std::string>{"Alleen cijfers zijn toegestaan."});
}

// With nobody to find, the selection must stay on the blank row 1 and not slip to row 0, the
// header.
TEST_F(PersonListTest, AnEmptyViewSearchLeavesTheHeaderAlone) {
  tree->Personen().List().ClearView();
  TcmpPersonenlijst& f = Frame();
  f.LayoutSearchEdits(true);
  Search(0, u"Jans");
  EXPECT_EQ(f.Grid->Row(), 1);
}

// The surname and place hold &, < and > to show that stored text is escaped while the cell's own
// tags are not. Bold goes outermost, then underline, then the colour tag. The prefix "d'" is
// joined to the surname without a space.
TEST_F(PersonListTest, CellMarkupOfTheColumns) {
  const uint32_t zn = Person(u"Kees", u"Jansen & Zn <b>");
  Change(zn, [&](PERSOON_REC& p) {
    p.NamePrefix = Text(orvfTussenvoegsel, u"d'");
    p.SetFlag(PersoonFlag::Bold, true);
    p.SetFlag(PersoonFlag::Underline, true);
    p.SetFlag(PersoonFlag::ResearchBirth, true);
    p.SetFlag(PersoonFlag::Research2, true);
    p.BirthPlace = Text(orvfPlaats, u"<Leiden>");
  });
  TcmpPersonenlijst& f = Frame();
  // Row 0 is the header and matches no person, so 0 can stand for not found and is ruled out
  // before the row is used.
  int row = 0;
  for (int r = 1; r < f.Grid->RowCount(); ++r)
    if (tree->Personen().List().GetViewItem(r - 1)->Number == zn) row = r;
  ASSERT_NE(row, 0);
  const std::string c = Colour(zn);
  EXPECT_EQ(CellOf(row, PersonKolom::Code), "<b><u>" + c + "</FONT></u></b>");
  EXPECT_EQ(CellOf(row, PersonKolom::Achternaam), "<b><u>" + c + "d'Jansen &amp; Zn &lt;b&gt;</FONT></u></b>");
  EXPECT_EQ(CellOf(row, PersonKolom::PlaatsGeboren), "<b><u>" + c + "&lt;Leiden&gt;</FONT></u></b>");
  // Each research letter is drawn in black when its flag is set and in grey when not.
  // ResearchBirth and Research2 are set here, so G and ! are black and R, K and O are grey.
  EXPECT_EQ(CellOf(row, PersonKolom::Uitzoeken),
            "<b><u>" + c +
                "<FONT color=\"#000000\">G</FONT><FONT color=\"#808080\">R</FONT><FONT color=\"#808080\">K</FONT>"
                "<FONT color=\"#808080\">O</FONT><FONT color=\"#000000\">!</FONT></FONT></u></b>");
  // All four show settings off: two placeholders.
  EXPECT_EQ(CellOf(1, PersonKolom::Symbolen), Colour(anna) + "<IMG src=\"idx:4\"><IMG src=\"idx:4\"></FONT>");
  // With the particle column shown the surname stands alone.
  nsProgrammaSettings::PersonsList.ColumnVWidth[PersonKolom::Tussenvoegsel] = 55;
  EXPECT_EQ(CellOf(row, PersonKolom::Achternaam), "<b><u>" + c + "Jansen &amp; Zn &lt;b&gt;</FONT></u></b>");
}

// The Symbolen column draws its marks on screen: a person with a mark and a note shows pictures in
// the cell, one without shows the blank placeholders only.
TEST_F(PersonListTest, TheSymbolsColumnDrawsItsMarks) {
  // The settings decide which marks the column may show, so both are on before the frame is built.
  // Jan gets a research flag and a note, Kees gets neither.
  nsOrvelinSettings::PreferencesScreen.ShowListTodo = true;
  nsOrvelinSettings::PreferencesScreen.ShowListNote = true;
  Change(jan, [&](PERSOON_REC& p) {
    p.SetFlag(PersoonFlag::ResearchBirth, true);
    p.Note = Text(orvfNotitie, u"Smid");
  });
  TcmpPersonenlijst& f = Frame();
  f.Refresh(nullptr);
  // The pixels come from a picture of the widget itself, so this checks what is painted and not
  // only the cell's markup. Cell rectangles serve as pixel positions, which needs one image pixel
  // per widget unit.
  const QImage shot = f.Grid->Handle()->grab().toImage();
  const auto colours = [&](uint32_t person) {
    int row = 0;
    for (int r = 1; r < f.Grid->RowCount(); ++r)
      if (tree->Personen().List().GetViewItem(r - 1)->Number == person) row = r;
    EXPECT_NE(row, 0);
    const TRect cell = f.Grid->CellRect(ColumnOf(PersonKolom::Symbolen), row);
    // Counts the different colours inside the cell, two pixels in from its edges to keep grid
    // lines out. Kees's blank cell has one colour, the background; Jan's marks must give more than
    // three.
    std::set<QRgb> seen;
    for (int y = cell.Top + 2; y < cell.Bottom - 2; ++y)
      for (int x = cell.Left + 2; x < cell.Right - 2; ++x) seen.insert(shot.pixel(x, y));
    return seen.size();
  };
  EXPECT_GT(colours(jan), 3u);
  EXPECT_EQ(colours(kees), 1u);
}

// Eva Aarts sorts before Bakker and so stands in row 1. Her tie with Cor has the type GeenRelatie
// and is left out of the cell, which leaves Bram on a single line.
TEST_F(PersonListTest, RelationCellListsPartnersAndSetsTheRowHeight) {
  const uint32_t a = Person(u"Eva", u"Aarts");
  const uint32_t b = Person(u"Bram", u"Boer");
  const uint32_t c = Person(u"Cor", u"Claes");
  Couple(a, b);
  Couple(a, c, HuwelijkType::GeenRelatie);
  TcmpPersonenlijst& f = Frame();
  ASSERT_EQ(tree->Personen().List().GetViewItem(0)->Number, a);
  const std::string cell = CellOf(1, PersonKolom::Relatie);
  EXPECT_EQ(cell, Colour(b) + tree->Teksten().GetPersoonTekst(Rec(b), false).ToUtf8() + "</FONT>");
  // The height is read after CellOf because producing the cell's text also sets the row height: 18
  // for one partner, 36 for two.
  EXPECT_EQ(f.Grid->RowHeights(1), 18);
  const uint32_t d = Person(u"Dirk", u"Dekker");
  Couple(a, d);
  // The tree changed: the cached partner lines go.
  const std::string two = CellOf(1, PersonKolom::Relatie);
  EXPECT_NE(two.find("<br>"), std::string::npos);
  EXPECT_EQ(f.Grid->RowHeights(1), 36);
  // The flag outranks the stored relations: the cell shows the fixed text Ongehuwd although Eva
  // still has relation records with Bram and Dirk.
  Change(a, [](PERSOON_REC& p) { p.SetFlag(PersoonFlag::WithoutRelation, true); });
  f.Refresh(nullptr);
  EXPECT_EQ(CellOf(1, PersonKolom::Relatie), "<FONT color=\"#000000\">Ongehuwd</FONT>");
}

// The second list is never told of the move by the test and gets no second Refresh. That its
// column 0 becomes the surname, 125 wide and with its key number, shows that a move in one list is
// passed on to the other through the shared layout.
TEST_F(PersonListTest, AColumnMoveInOneListRearrangesTheOther) {
  TcmpPersonenlijst& f = Frame();
  TcmpPersonenlijst other(nullptr, tree.get(), false);
  other.Refresh(nullptr);
  const int from = ColumnOf(PersonKolom::Achternaam);
  f.GridColumnMoved(f.Grid, from, 0);
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ColumnOrder[0], PersonKolom::Achternaam);
  EXPECT_EQ(other.Grid->ColWidths(0), 125);
  EXPECT_EQ(other.Grid->DisplayText(0, 0).ToUtf8(), "<b>Achternaam (1)</b>");
}

// Row 2 is view item 1. Enter goes to the person and shows the main window; releasing the down
// arrow goes to the person only. That makes two visits and one showing.
TEST_F(PersonListTest, EnterAndKeysGoToThePerson) {
  TcmpPersonenlijst& f = Frame();
  std::vector<uint32_t> visited;
  int shown = 0;
  f.OnGotoPersoon = [&](uint32_t n) { visited.push_back(n); };
  f.OnShowMain = [&] { ++shown; };
  f.Grid->SetRow(2);
  uint16_t key = VK_RETURN;
  f.GridKeyDown(f.Grid, key, {});
  key = VK_DOWN;
  f.GridKeyUp(f.Grid, key, {});
  EXPECT_EQ(visited, (std::vector<uint32_t>{View()[1], View()[1]}));
  EXPECT_EQ(shown, 1);
}

// Choosing no filter clears what select all marked: the selection count falls from 4 to 0. The
// handlers are called directly, without a key press.
TEST_F(PersonListTest, EscClearsTheSelectionAndSelectAllCountsTheView) {
  TcmpPersonenlijst& f = Frame();
  f.MitSelectAllClick(nullptr);
  EXPECT_EQ(f.StatusBar->Panels(1).Text().ToUtf8(), "Groep: 4");
  EXPECT_EQ(f.StatusBar->Panels(2).Text().ToUtf8(), "Selectie: 4");
  f.MitFilterGeenClick(nullptr);
  EXPECT_EQ(f.StatusBar->Panels(2).Text().ToUtf8(), "Selectie: 0");
}

TEST_F(PersonListTest, ReadOnlyRefusesShiftDelete) {
  TcmpPersonenlijst& f = Frame();
  // With the whole view selected, a delete that went through would empty the list, so a count of 4
  // shows that nothing was removed.
  f.MitSelectAllClick(nullptr);
  {
    ExclusiveAccess = true;
    f.DeleteSelectedPersons();
    ExclusiveAccess = false;
  }
  EXPECT_EQ(tree->Personen().List().Count(), 4u);
}

}  // namespace

namespace {

// Every field the sort and the search read, distinct for the four persons of the fixture.
class PersonListColumnsTest : public PersonListTest {
 protected:
  // The births set here replace those of the base fixture, and Kees now has one too. The values
  // are spread so that the first row differs between columns, which exposes a column that sorts by
  // another one's field. For example, Jan has the lowest code, A1, and Piet the first place of
  // death, Assen.
  void SetUp() override {
    PersonListTest::SetUp();
    struct Values {
      uint32_t person;
      const char16_t *prefix, *call, *birthPlace, *deathPlace, *code;
      uint32_t birth, death, mark;
    };
    const Values values[] = {
        {anna, u"van", u"Ans", u"Utrecht", u"Zwolle", u"C3", Date(5, 6, 1890), Date(1, 1, 1950), 3},
        {jan, u"de", u"Jantje", u"Amsterdam", u"Breda", u"A1", Date(1, 2, 1900), Date(2, 2, 1960), 5},
        {piet, u"ten", u"Pietje", u"Delft", u"Assen", u"B2", Date(3, 4, 1880), Date(3, 3, 1940), 0},
        {kees, u"zur", u"Kee", u"Zeist", u"Zaandam", u"D4", Date(1, 1, 1870), Date(4, 4, 1930), 1},
    };
    for (const Values& v : values) {
      Change(v.person, [&](PERSOON_REC& p) {
        p.NamePrefix = Text(orvfTussenvoegsel, v.prefix);
        p.CallName = Text(orvfVoornaam, v.call);
        p.BirthPlace = Text(orvfPlaats, v.birthPlace);
        p.DeathPlace = Text(orvfPlaats, v.deathPlace);
        p.Code = Text(orvfCode, v.code);
        p.BirthDate = v.birth;
        p.DeathDate = v.death;
        p.SetFlag(PersoonFlag::Deceased, true);
        p.OnlineResultMark = v.mark;
      });
    }
  }
  // Makes `kind` the only sort key, with its column shown.
  void SortOnly(int kind) {
    auto& layout = nsProgrammaSettings::PersonsList;
    // A hidden column has width 0. It gets 60 and the frame is refreshed before the click, so that
    // the column is on show and gets a search field. Clicking without Shift drops the earlier
    // keys.
    if (layout.ColumnVWidth[kind] == 0) layout.ColumnVWidth[kind] = 60;
    TcmpPersonenlijst& f = Frame();
    f.Refresh(nullptr);
    f.GridClickCell(f.Grid, 0, ColumnOf(kind));
  }
};

// Most of these columns go from low to high: prefixes start with "de" and dates with Kees in 1870
// and 1930. Match is the other way round, as Jan comes first with the highest mark, 5. The rows
// hold pointers to the fixture's members, which SetUp has filled by then.
TEST_F(PersonListColumnsTest, SortingByEveryColumnGivesTheFirstRowItsOrderDefines) {
  const struct {
    int kind;
    const uint32_t* first;
  } cases[] = {
      {PersonKolom::Tussenvoegsel, &jan}, {PersonKolom::Achternaam, &anna},
      {PersonKolom::Voornaam, &anna},     {PersonKolom::Roepnaam, &anna},
      {PersonKolom::Geboren, &kees},      {PersonKolom::PlaatsGeboren, &jan},
      {PersonKolom::Overleden, &kees},    {PersonKolom::PlaatsOverleden, &piet},
      {PersonKolom::Geslacht, &anna},     {PersonKolom::Code, &jan},
      {PersonKolom::Nummer, &jan},        {PersonKolom::Match, &jan},
  };
  for (const auto& c : cases) {
    SortOnly(c.kind);
    EXPECT_EQ(View().front(), *c.first) << "kind " << c.kind;
    EXPECT_EQ(Frame().GetCurrentPersonNumber() != 0, true);
  }
}

// The list is sorted by the column before typing, because field 0 belongs to the first key. Text
// may be the start of a value, such as "te" for "ten", while dates are typed in full in Dutch. For
// Match no mark equals 4, and Jan, with mark 5, is expected.
TEST_F(PersonListColumnsTest, SearchingByEveryKindFindsThePerson) {
  const struct {
    int kind;
    const char16_t* typed;
    const uint32_t* expected;
  } cases[] = {
      {PersonKolom::Tussenvoegsel, u"te", &piet},
      {PersonKolom::Achternaam, u"Vis", &kees},
      {PersonKolom::Voornaam, u"Pi", &piet},
      {PersonKolom::Roepnaam, u"Kee", &kees},
      {PersonKolom::Geboren, u"3 april 1880", &piet},
      {PersonKolom::PlaatsGeboren, u"Del", &piet},
      {PersonKolom::Overleden, u"1 januari 1950", &anna},
      {PersonKolom::PlaatsOverleden, u"Bre", &jan},
      {PersonKolom::Code, u"C", &anna},
      {PersonKolom::Match, u"4", &jan},
  };
  for (const auto& c : cases) {
    SortOnly(c.kind);
    Search(0, c.typed);
    EXPECT_EQ(Frame().GetCurrentPersonNumber(), *c.expected) << "kind " << c.kind;
  }
  // Person numbers are known only at run time, so this kind cannot stand in the table of fixed
  // texts above.
  SortOnly(PersonKolom::Nummer);
  Search(0, UnicodeString::FromUtf8(std::to_string(kees)));
  EXPECT_EQ(Frame().GetCurrentPersonNumber(), kees);
}

// The column's stored values that begin with the typed text are proposed below the field, which
// keeps what was typed.
TEST_F(PersonListColumnsTest, ASearchFieldProposesFromTheColumnsValueList) {
  // The proposals need a field that really has the focus, so the window is shown and activated and
  // the events are processed first. The assertion on hasFocus stops the test early if that did not
  // work.
  TcmpPersonenlijst& f = Frame();
  QWidget* window = f.Handle()->window();
  window->show();
  QApplication::setActiveWindow(window);
  f.Activate();
  TEdit* field = f.SearchFields().at(0).edit;
  field->Handle()->setFocus();
  Simulate::ProcessEvents();
  ASSERT_TRUE(field->Handle()->hasFocus());
  field->SetText(u"Bak");
  // Moves the caret behind the typed text, where it would be after real typing, since SetText and
  // the direct call of the key handler replace the keystrokes.
  field->SetSelStart(3);
  uint16_t key = 'K';
  f.ZoekKeyUp(field, key, {});
  EXPECT_EQ(field->Text().ToUtf8(), "Bak");
  QAbstractItemView* list = CompletionList::Shown(*field);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Bakker"));
  // Backspace is tried apart because a field that completes its text could put the removed letter
  // back; "Ba" must stay "Ba".
  field->SetText(u"Ba");
  field->SetSelStart(2);
  key = VK_BACK;
  f.ZoekKeyUp(field, key, {});
  EXPECT_EQ(field->Text().ToUtf8(), "Ba");
}

// With 44 persons the rows do not fit in the 400 high frame, so there is something to scroll. A
// delta of 120 is one notch of the wheel, and a negative one scrolls down.
TEST_F(PersonListTest, TheWheelScrollsOneRowOnlyOverTheGrid) {
  for (int i = 0; i < 40; ++i) Person(u"Extra", u"Zwart");
  tree->Personen().SortPersonenLijst();
  TcmpPersonenlijst& f = Frame();
  f.Show();
  const int top = f.Grid->TopRow();
  bool handled = false;
  f.FrameMouseWheel(f.Grid, {}, -120, f.Grid->ClientToScreen({20, 60}), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(f.Grid->TopRow(), top + 1);
  f.FrameMouseWheel(f.Grid, {}, 120, f.Grid->ClientToScreen({20, 60}), handled);
  EXPECT_EQ(f.Grid->TopRow(), top);
  f.FrameMouseWheel(f.Grid, {}, 120, f.Grid->ClientToScreen({20, 60}), handled);
  EXPECT_EQ(f.Grid->TopRow(), top);  // already at the first row
  // The earlier calls left this true, so it is reset to make the check mean something. The point
  // at -5 lies just left of the grid, and there the wheel must be left unhandled.
  handled = false;
  f.FrameMouseWheel(f.Grid, {}, -120, f.Grid->ClientToScreen({-5, 60}), handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(f.Grid->TopRow(), top);
}

// Four persons fit, so there is nowhere to scroll. The event still counts as handled, and TopRow
// stays 1, the first row below the header.
TEST_F(PersonListTest, AWheelOverAGridThatShowsEveryRowIsTakenAndScrollsNothing) {
  TcmpPersonenlijst& f = Frame();
  f.Show();
  bool handled = false;
  f.FrameMouseWheel(f.Grid, {}, -120, f.Grid->ClientToScreen({20, 30}), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(f.Grid->TopRow(), 1);
}

// Both buttons are hidden and are enabled by hand here, so that the handler has something to
// switch off.
TEST_F(PersonListTest, EscDisablesTheGroupSaveButtons) {
  TcmpPersonenlijst& f = Frame();
  EXPECT_FALSE(f.ButSaveAs->Visible());
  EXPECT_FALSE(f.ButGedcom->Visible());
  f.ButSaveAs->SetEnabled(true);
  f.ButGedcom->SetEnabled(true);
  f.MitFilterGeenClick(nullptr);
  EXPECT_FALSE(f.ButSaveAs->Enabled());
  EXPECT_FALSE(f.ButGedcom->Enabled());
  EXPECT_EQ(f.ButFilter->DropdownMenu(), f.PopFilter);
}

}  // namespace

namespace {

TEST_F(PersonListTest, TheOverviewListsTheCurrentRowOrAfterSelectAllTheWholeView) {
  std::vector<std::string> pages;
  nsOrvelinSettings::PreferencesReportPath.Report = UnicodeString::FromUtf8(testsupport::ScratchFolder("overzicht"));
  // The viewer is replaced by one that reads the finished file and keeps its bytes, so no window
  // opens and the page can be searched afterwards.
  RapportIntern::SetViewer([&](const UnicodeString& file, uint32_t, const UnicodeString&) { pages.push_back(FileSystem::ReadFileBytes(file)); });
  TcmpPersonenlijst& f = Frame();
  f.Grid->SetRow(2);
  // One selected row gives the page for the current person, and only its existence is checked. The
  // second page, made after select all, is the one whose rows are compared.
  f.Grid->SelectRows(2, 1);
  f.ButLijstClick(nullptr);
  f.MitSelectAllClick(nullptr);
  f.ButLijstClick(nullptr);
  // The viewer refers to the local pages vector, so it is taken out before the assertions: a
  // failing ASSERT_EQ returns at once, and the viewer would then outlive the vector.
  RapportIntern::SetViewer(nullptr);
  ASSERT_EQ(pages.size(), 2u);
  // The surname cell of every person row, in page order.
  const auto rows = [](const std::string& page) {
    std::vector<std::string> names;
    // Searches name by name, so the hits first come grouped by name. Each is stored with its
    // position in front, such as "340 Jansen", to restore the page order afterwards.
    for (const char* name : {"Bakker", "Jansen", "Visser"}) {
      for (size_t at = page.find(std::string("<td>") + name + "</td>"); at != std::string::npos;
           at = page.find(std::string("<td>") + name + "</td>", at + 1))
        names.push_back(std::to_string(at) + " " + name);
    }
    // Compares the positions as numbers, for as text "1000 Visser" would come before "900 Jansen".
    // The conversion stops at the space, and the loop below then cuts the position off.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      return std::stoul(a) < std::stoul(b);
    });
    for (std::string& n : names) n = n.substr(n.find(' ') + 1);
    return names;
  };
  EXPECT_EQ(rows(pages[1]), (std::vector<std::string>{"Bakker", "Jansen", "Jansen", "Visser"}));
}

}  // namespace
