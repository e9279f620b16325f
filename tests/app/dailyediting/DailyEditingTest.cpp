// Everyday editing in the main window as a person does it: typing with completion, linking through
// the relation dialog, the notes window, moving to relatives, the read-only command, material of a
// new tree and the side windows' keys. Every step goes through the controls on screen.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>
#include <filesystem>
#include <string>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomImportRun.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "lists/sCmpPersonenlijst.h"
#include "lists/sFrmAantekening.h"
#include "lists/sFrmOnderhoud.h"
#include "lists/sFrmViewerFoto.h"
#include "model/PersonComplete.h"
#include "personeditor/sDlgFeit.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/CompletionList.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/model/ImageFixtures.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "treefiles/TreeFileCommands.h"
#include "app/mainwindow/PersoonMaterial.h"
#include "tree/StamboomTeksten.h"
#include "treefiles/dialogs/sDlgBestandNietInVoorkeur.h"
#include "treefiles/dialogs/sDlgRestore.h"

namespace {

using mainwindowtest::U;

// The person list the main window shows in its left panel.
TcmpPersonenlijst* WindowPersonList(const TFrmPersoon& window) {
  // Walks the panel's direct children and returns the first one that is a person list. A missing
  // panel ends the loop at once, so the caller gets null both for no panel and for no list in it.
  auto* panel = window.Comp<TPanel>("PnlLinks");
  for (int i = 0; panel && i < panel->ControlCount(); ++i)
    if (auto* list = dynamic_cast<TcmpPersonenlijst*>(panel->Controls(i))) return list;
  return nullptr;
}

// Every text typed in kCompletionCases is a beginning of this place, so each of them must bring it
// up as a match.
constexpr const char16_t* kWindsor = u"Windsor Castle,,,England";

// The fixture of these tests. SetUp writes a tree to disk, each test opens a tree file with Start,
// and the helpers then drive the window. A dialog that a menu command opens is handled by a
// function queued with Script().PushForm before the command is chosen, because Choose does not
// return until the dialog has ended.
class DailyEditingTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    // The folder holds the tree file and whatever a test puts beside it, such as material, an
    // import or a new tree.
    folder_ = testsupport::ScratchFolder("dagelijks");
    f = mainwindowtest::MakeFixtureTree(folder_ + "/Familie.orvf");
    // A tree object of its own, separate from the window's. It is local to SetUp, so it is gone
    // before a test has the window open the same file.
    Stamboom tree(nullptr, true);
    ASSERT_TRUE(tree.Open(U(f.path), false));
    // The place goes into the tree's place texts without any person using it. That is enough for
    // completion to propose it, and no birth place has to be set up for it.
    tree.Teksten().StoreText(orvfPlaats, kWindsor, false);
    // The birth years carry ImplausibleLinksAskFirst: Hendrik, of 1880, is picked there as a
    // parent that raises no question, and Teun, of 2020, as a witness born after the event.
    hendrik_ = AddPerson(tree, u"Hendrik", u"Smit", 1880);
    teun_ = AddPerson(tree, u"Teun", u"Jansen", 2020);
    // Fills the person list so that it can be scrolled. With extraPersons_ at 80 this adds the
    // surnames Zz100 to Zz179, born 1800 to 1879; starting at 100 keeps the numbers three digits
    // long, so text order and number order agree. At the default of 0 nobody is added.
    for (int i = 0; i < extraPersons_; ++i) AddPerson(tree, u"Lid", (u"Zz" + IntToStr(100 + i)).c_str(), 1800 + i);
    // The window reads the file, not this object, so what was added must be on disk before SetUp
    // ends.
    tree.Save();
  }
  // Adds a man born on 1 June of `year` and returns the number under which the tree knows him. The
  // record holds references into the tree's text tables rather than the names themselves, so both
  // names are stored first.
  static uint32_t AddPerson(Stamboom& tree, const char16_t* first, const char16_t* surname, int year) {
    PERSOON_REC p(0);
    p.FirstNames = tree.Teksten().StoreText(orvfVoornaam, first, false);
    p.Surname = tree.Teksten().StoreText(orvfAchternaam, surname, false);
    p.Sex = Geslacht::Man;
    p.BirthDate = PackedDate(1, 6, year).GetValue();
    return tree.Personen().AddPersoon(p, true);
  }

  // Reports a missing item with EXPECT, since ASSERT cannot be used in a function that returns a
  // value. The caller still gets the null and must cope with it.
  TMenuItem* Item(const char* name) {
    auto* item = window->Comp<TMenuItem>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  // The item is chosen from its menu: it must be there to be seen.
  void Choose(const char* name) {
    TMenuItem* item = Item(name);
    ASSERT_NE(item, nullptr);
    // Climbs from the item to the top of its menu, because a visible item under a hidden menu
    // cannot be reached either. Levels without a caption are passed over, as they have no text to
    // be seen.
    for (TMenuItem* i = item; i; i = i->Parent()) {
      if (!i->Caption().IsEmpty()) {
        ASSERT_TRUE(i->Visible()) << i->Caption().ToUtf8();
      }
    }
    // A failed ASSERT leaves Choose but not the test that called it. Tests that queue a dialog
    // therefore also look at the outcome, or at Script().Pending(), which stays above 0 when the
    // dialog never came.
    ASSERT_TRUE(item->Enabled()) << name;
    item->Click();
  }
  // The sub-item of a "Ga naar" list whose caption holds `first`.
  TMenuItem* Relative(const char* menu, const char16_t* first) {
    // Pos counts from 1 and gives 0 when the text is absent, hence the test for more than 0. The
    // first caption that holds the text wins, and null means there is none or the menu itself is
    // missing.
    TMenuItem* list = Item(menu);
    for (int i = 0; list && i < list->Count(); ++i)
      if (list->Items(i)->Caption().Pos(first) > 0) return list->Items(i);
    return nullptr;
  }
  // A press and release sent the way the desktop sends them: Qt itself moves the focus on the press.
  static void ClickWidget(QWidget* widget, QPoint at) {
    // `at` is in the widget's own coordinates, and the global point is worked out from it. The
    // last two arguments before the modifiers are the button that changed and the buttons then
    // held: on the press the left one is held, on the release none is.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    // sendEvent delivers the mouse events at once, but whatever their handlers queued is still
    // waiting. It is run here, so the caller sees the finished result.
    Simulate::ProcessEvents();
  }
  void ClickTab(const char16_t* caption) {
    // The tab bar is a Qt child of the page control's widget, so it is looked up there and clicked
    // like a person would, instead of setting the active page from code.
    auto* tabs = window->Comp<TPageControl>("PageMain")->Handle()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == QString::fromUtf16(caption)) return ClickWidget(tabs, tabs->tabRect(i).center());
    // Reached when no tab has exactly this caption; the matching tab returns from inside the loop.
    ADD_FAILURE() << "no tab";
  }
  // Clicks the middle of the row's first cell. Rows count from 0, and for GrdPartner row 0 is the
  // first partner.
  void ClickGridRow(const char* name, int row) {
    auto* grid = window->Comp<TAdvStringGrid>(name);
    ASSERT_NE(grid, nullptr);
    const TRect cell = grid->CellRect(0, row);
    Simulate::ClickAt(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  }
  // Reads the place through the person's record in the tree and not from the edit field, so a test
  // can tell what was stored from what is merely shown.
  std::string BirthPlace(uint32_t number) {
    Stamboom& tree = *window->Tree();
    return tree.Teksten().Text(orvfPlaats, tree.Personen().GetPersoonRec(number).BirthPlace)
        .ToUtf8();
  }
  // Replaces a field's text by typing, the focus left in it.
  static void Retype(TWinControl* field, const UnicodeString& text) {
    // Click, Ctrl+A and Backspace empty the field, then the text is typed. Nothing here leaves the
    // field, so the edit is still in progress on return; an empty `text` just clears it.
    Simulate::Click(field);
    Simulate::Key(field, 'A', TShiftState(ssCtrl));
    Simulate::Key(field, VK_BACK);
    Simulate::Type(field, text);
  }
  // The number of the person shown, or 0 when there is none.
  uint32_t Current() const { return window->Person() ? window->Person()->PersoonNr : 0; }
  // Asks the person object for the field's text. A person must be shown, since the pointer is not
  // tested.
  std::string Stored(const char16_t* tag) { return window->Person()->TekstVeld(false, tag, u"").ToUtf8(); }
  std::string FirstName(uint32_t number) {
    Stamboom& tree = *window->Tree();
    return tree.Teksten().Text(orvfVoornaam, tree.Personen().GetPersoonRec(number).FirstNames)
        .ToUtf8();
  }
  template <class T>
  T* Open(uint32_t kind) {
    // Gives null when no window of this kind is registered as open, and also when the one
    // registered is not a T. The tests assert on the result before using it.
    Form* entry = nsOrvelin::OpenWindows.Get(kind);
    return entry ? dynamic_cast<T*>(entry->Window) : nullptr;
  }
  // The desktop gives a dialog that opens the keyboard; offscreen it is asked for.
  static void Activate(TForm& form) {
    QApplication::setActiveWindow(form.Handle());
    Simulate::ProcessEvents();
    // Several tests check which control has the focus, and Qt gives the keyboard focus to a widget
    // in the active window. Without this check a failed activation would show up later as a
    // puzzling focus failure.
    ASSERT_EQ(QApplication::activeWindow(), form.Handle());
  }
  // The fact dialog on a new address fact, shown and active.
  TOwnedPtr<TDlgFeit> ShowNewAddressFact() {
    // Builds the dialog directly instead of through a menu command. The caller owns it and can
    // open a fresh one for each case.
    TOwnedPtr<TDlgFeit> dialog(CreateForm<TDlgFeit>(window));
    dialog->Tree = window->Tree();
    FeitInvoer record;
    record.Feit.Kind = FeitSoort::Adres;
    record.Nieuw = true;
    dialog->SetFeit(record, 1);
    // Show returns at once, unlike a modal run. The test can therefore work the dialog line by
    // line without a queued function and read ModalResult to see whether OK was accepted.
    dialog->Show();
    Activate(*dialog);
    return dialog;
  }
  // Types into a field the way a person does: a click in it, then the keys.
  static void TypeInto(TWinControl* field, const UnicodeString& text) {
    // Unlike Retype this does not clear the field first, so it suits fields that are still empty.
    Simulate::Click(field);
    Simulate::Type(field, text);
  }
  // The relation dialog's list row that shows `person`, clicked.
  void ClickRow(TDlgRelatie& d, uint32_t person) {
    TAdvStringGrid* grid = d.PersonList->Grid;
    Stamboom& tree = *window->Tree();
    // The person's position in the tree's list counts from 0, while row 0 of the grid is the
    // heading: position 0 stands in row 1.
    const int row = tree.Personen().List().GetPositie(tree.Personen().FindPersoonInLijst(person)) + 1;
    // Scrolls only when the row is out of view, as clicking a cell that is not on screen would hit
    // nothing. With TopRow 1 and 10 visible rows, rows 1 to 10 are left as they are and row 11 is
    // brought to the top.
    if (row < grid->TopRow() || row >= grid->TopRow() + grid->VisibleRowCount()) grid->SetTopRow(row);
    // Taken after the scrolling, because the cell's rectangle depends on the top row.
    const TRect cell = grid->CellRect(1, row);
    Simulate::ClickAt(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  }
  // The relation dialog picks `person` by a click on its row and "Kies uit lijst", then OK.
  void PickWithClick(uint32_t person) {
    // Queues the work, so it must be called before the command that opens the dialog. `person` is
    // captured by value because this method has returned by the time the function runs.
    Script().PushForm([this, person](TForm& form) {
      auto& d = static_cast<TDlgRelatie&>(form);
      ClickRow(d, person);
      Simulate::Click(d.ButKiesUItLijst);
      Simulate::Click(d.ButOK);
    });
  }

  std::string folder_;
  mainwindowtest::FixtureTree f;
  // Both numbers are 0 until SetUp has added the two persons.
  uint32_t hendrik_ = 0, teun_ = 0;
  // SetUp reads this, so a derived fixture has to set it in its constructor; in a test body it
  // would be too late.
  int extraPersons_ = 0;
};

// ---- Pending edits ------------------------------------------------------------------------------

// Whatever moves away from the field being edited stores what was typed in it first: the click
// or key acts on the stored text, never on a field refilled over it.
TEST_F(DailyEditingTest, AnEditInProgressIsStoredBeforeAnythingElseActs) {
  Start(f.path);
  // One way of leaving the place field. `person` is the one whose place is edited, and `act` is
  // the click or key that must store the text first.
  struct Case {
    const char* name;
    uint32_t person;
    std::function<void()> act;
  };
  // Fetched and checked before the cases are built, since one of them captures it by reference.
  QMenuBar* menuBar = window->Handle()->findChild<QMenuBar*>();
  ASSERT_NE(menuBar, nullptr);
  // The partner cases use the grandfather because his partner grid has a second row to click. The
  // captured locals outlive the array, so capturing by reference is fine here.
  const Case cases[] = {
      {"a click on another partner", f.grandfather, [&] { ClickGridRow("GrdPartner", 1); }},
      {"a click on the same partner", f.grandfather, [&] { ClickGridRow("GrdPartner", 0); }},
      {"a tab", f.grandfather, [&] { ClickTab(u"Geboorte"); }},
      {"F2", f.father, [&] { Simulate::Key(window->Comp<TEdit>("_BIRTPLAC"), VK_F2); }},
      {"the menu bar", f.father,
       [&] {
         // A click on the first menu title opens its popup. The popup is closed again, since it
         // would otherwise take the input meant for the next case.
         ClickWidget(menuBar, menuBar->actionGeometry(menuBar->actions().front()).center());
         if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
       }},
      {"the search field", f.father, [&] { Simulate::Click(WindowPersonList(*window)->SearchFields().front().edit); }},
  };
  // Gives each case its own text, Ede1 to Ede6. Three cases in a row edit the same person, so with
  // one fixed text a value left by the case before could pass for a stored one.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->GotoPersoon(c.person, false);
    auto* place = window->Comp<TEdit>("_BIRTPLAC");
    const UnicodeString typed = u"Ede" + IntToStr(++n);
    Retype(place, typed);
    c.act();
    // Looks up the person who was edited, not the one now shown, because F2 may have moved the
    // window on to a relative.
    EXPECT_EQ(BirthPlace(c.person), typed.ToUtf8());
    // The field can be compared only while it still belongs to the edited person. After a move it
    // shows somebody else's place.
    if (Current() == c.person) {
      EXPECT_EQ(place->Text(), typed);
    }
  }
}

// The relation's own fields: a note typed and a click on another partner, then back.
TEST_F(DailyEditingTest, ARelationNoteIsKeptAcrossAClickInThePartnerList) {
  Start(f.path);
  window->GotoPersoon(f.grandfather, false);
  // The note stands on this tab, and a hidden memo could not be clicked or typed into; the check
  // on isVisible below guards that.
  ClickTab(u"Huwelijk");
  auto* note = window->Comp<TMemo>("_RELANOTE");
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(note->Handle()->isVisible());
  Retype(note, u"Getrouwd te Ede");
  ClickGridRow("GrdPartner", 1);
  EXPECT_EQ(note->Text(), u"") << "the other relation's note";
  // Going back refills the memo from what was stored for the first relation. The text can only
  // return if the earlier click on row 1 had stored it there and not with the other relation.
  ClickGridRow("GrdPartner", 0);
  EXPECT_EQ(note->Text(), u"Getrouwd te Ede");
  EXPECT_EQ(Stored(u"_RELANOTE"), "Getrouwd te Ede");
}

// A date the tree cannot hold as typed is stored only when the person agrees; a No keeps the text
// in the field and the click that would have moved away does nothing.
TEST_F(DailyEditingTest, ARangeDateIsNotStoredAsOneYearUnasked) {
  Start(f.path);
  window->GotoPersoon(f.grandfather, false);
  auto* date = window->Comp<TEdit>("_BIRTDATE");
  auto* grid = window->Comp<TAdvStringGrid>("GrdPartner");
  // Kept to show that after the No the stored date is exactly what it was, whatever the fixture
  // put there.
  const unsigned before = window->Tree()->Personen().GetPersoonRec(f.grandfather).BirthDate;
  Retype(date, u"tussen 1820 en 1825");
  // Sets how the test's dialog service answers the next question. It must be in place before the
  // click, because the question comes up during that click.
  user.answers = {mrNo};
  ClickGridRow("GrdPartner", 1);
  ASSERT_EQ(user.Texts(DialogRequest::Question).size(), 1u);
  EXPECT_NE(user.Texts(DialogRequest::Question)[0].find("tussen 1820 en 1825"), std::string::npos);
  EXPECT_EQ(grid->Row(), 0) << "the click was dropped";
  EXPECT_EQ(date->Text(), u"tussen 1820 en 1825");
  EXPECT_TRUE(date->Focused());
  // Together with the text and focus checks this pins down that No changes nothing at all: the
  // record, the field and the selected partner are as before the click.
  EXPECT_EQ(window->Tree()->Personen().GetPersoonRec(f.grandfather).BirthDate, before);
  // The range is still in the field, so the same click asks a second time. The questions add up
  // over the test, which is why 2 are expected below.
  user.answers = {mrYes};
  ClickGridRow("GrdPartner", 1);
  EXPECT_EQ(user.Texts(DialogRequest::Question).size(), 2u);
  EXPECT_EQ(grid->Row(), 1);
  // Of "tussen 1820 en 1825" the later year is the one that is stored after a Yes.
  EXPECT_EQ(PackedDate(window->Tree()->Personen().GetPersoonRec(f.grandfather).BirthDate).GetYear(), 1825);
  // A date that holds as typed is not asked about.
  Retype(date, u"3 mei 1821");
  // The grid now stands on row 1, so row 0 is the click that moves away this time.
  ClickGridRow("GrdPartner", 0);
  // Still the two questions from before: this date was taken without a third.
  EXPECT_EQ(user.Texts(DialogRequest::Question).size(), 2u);
  EXPECT_EQ(PackedDate(window->Tree()->Personen().GetPersoonRec(f.grandfather).BirthDate).GetValue(),
            PackedDate(3, 5, 1821).GetValue());
}

// The dialogs' date fields follow the same rule: OK with a range asks, No keeps the dialog, the
// text and the focus.
TEST_F(DailyEditingTest, ARangeDateInTheDialogsIsNotStoredAsOneYearUnasked) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  // Runs while Choose("Vader1") below has the dialog open, which makes the new person the father
  // of the second wife.
  Script().PushForm([this](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    Activate(d);
    TypeInto(d.EdtVoornaam, u"Gerrit");
    TypeInto(d.EdtGeborenDatum, u"tussen 1820 en 1825");
    user.answers = {mrNo};
    Simulate::Click(d.ButOK);
    // An ASSERT that fails in here leaves this function only; the test itself goes on after
    // Choose.
    ASSERT_EQ(user.Texts(DialogRequest::Question).size(), 1u);
    EXPECT_NE(user.Texts(DialogRequest::Question)[0].find("tussen 1820 en 1825"), std::string::npos);
    EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog stays";
    EXPECT_TRUE(d.EdtGeborenDatum->Focused());
    EXPECT_EQ(d.EdtGeborenDatum->Text(), u"tussen 1820 en 1825");
    // The second OK meets the same range, and this time the agreement lets the dialog close and
    // the father be stored.
    user.answers = {mrYes};
    Simulate::Click(d.ButOK);
  });
  Choose("Vader1");
  // Zero pending means the dialog did open and its function ran. Otherwise none of the checks
  // inside it would have been made.
  ASSERT_EQ(Script().Pending(), 0);
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  const PERSOON_REC father = window->Tree()->Personen().GetPersoonRec(window->Person()->Ouders[0].Persoon.Number);
  EXPECT_EQ(PackedDate(father.BirthDate).GetYear(), 1825);

  TOwnedPtr<TDlgFeit> dialog = ShowNewAddressFact();
  TypeInto(dialog->EdtVan, u"tussen 1820 en 1825");
  user.answers = {mrNo};
  Simulate::Click(dialog->ButOK);
  // The relation dialog asked twice, for No and for Yes, so the first OK here makes it three.
  EXPECT_EQ(user.Texts(DialogRequest::Question).size(), 3u);
  EXPECT_EQ(dialog->ModalResult(), mrNone);
  EXPECT_TRUE(dialog->EdtVan->Focused());
  Retype(dialog->EdtVan, u"3 mei 1821");
  Simulate::Click(dialog->ButOK);
  EXPECT_EQ(user.Texts(DialogRequest::Question).size(), 3u) << "a date that holds is not asked about";
  EXPECT_EQ(dialog->ModalResult(), mrOk);
}

// ---- Completion -----------------------------------------------------------------------------------

// Keys as the desktop delivers them: to the list of matches while it is open (it passes on what it
// does not use), else to the field.
static void DesktopKey(TWinControl* field, uint16_t key, char16_t typed = 0) {
  // Looked up for each key, because a key can open or close the list and the next one then has
  // another receiver. With no list open the key goes straight to the field.
  QWidget* list = CompletionList::Shown(*field);
  if (!list) return Simulate::Key(field, key, {}, typed);
  // The text that Qt carries beside the key code: the typed character, a carriage return for Enter
  // and nothing for keys such as Tab or Down.
  const QString text = typed ? QString(QChar(typed)) : key == VK_RETURN ? QStringLiteral("\r") : QString();
  // Turns the key code into Qt's. Letters lie in the same order in both, so 'W' becomes Qt::Key_A
  // + 22. Characters without a key of their own stay Key_unknown and travel by their text alone.
  int qtKey = Qt::Key_unknown;
  if (key >= 'A' && key <= 'Z') qtKey = Qt::Key_A + (key - 'A');
  if (key == VK_SPACE) qtKey = Qt::Key_Space;
  if (key == VK_RETURN) qtKey = Qt::Key_Return;
  if (key == VK_TAB) qtKey = Qt::Key_Tab;
  if (key == VK_DOWN) qtKey = Qt::Key_Down;
  if (key == VK_UP) qtKey = Qt::Key_Up;
  if (key == VK_ESCAPE) qtKey = Qt::Key_Escape;
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
  QApplication::sendEvent(list, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
  // The press may have closed the list, as Tab or Enter can. The list is asked for again, and if
  // it is gone the release goes to the field, as it would on a desktop.
  QApplication::sendEvent(CompletionList::Shown(*field) ? list : field->Handle(), &release);
  Simulate::ProcessEvents();
}
static void DesktopType(TWinControl* field, const UnicodeString& text) {
  // UnicodeString counts its characters from 1, so the last one is at Length().
  for (int i = 1; i <= text.Length(); ++i) {
    const char16_t c = text[i];
    // A key code names the key, not the character: 'i' is sent as key 'I' with the text "i".
    // Capitals already equal their key code.
    uint16_t key = c >= u'a' && c <= u'z' ? static_cast<uint16_t>(c - u'a' + 'A') : static_cast<uint16_t>(c);
    if (c == u' ') key = VK_SPACE;
    // The first character usually reaches the field itself. Once it has opened the list, the
    // following ones go through the list, which is the route these tests are after.
    DesktopKey(field, key, c);
  }
}
static QStringList Proposed(TWinControl* field) {
  QStringList texts;
  // A closed list and a list without matches both give an empty result.
  if (QAbstractItemView* list = CompletionList::Shown(*field))
    for (int row = 0; row < list->model()->rowCount(); ++row) texts.push_back(list->model()->index(row, 0).data().toString());
  return texts;
}
// A click on `target` while the field's list is open: the list has the mouse, closes and passes
// the press on; the release then reaches the target itself.
static void ClickThroughList(TWinControl* field, TControl* target) {
  QWidget* list = CompletionList::Shown(*field);
  // Without an open list nothing is in the way and the click is an ordinary one. The cases can
  // therefore call this without knowing whether their last key closed the list.
  if (!list) return Simulate::Click(target);
  QWidget* widget = target->Handle();
  // The spot on screen is the middle of the target. The list receives the press in its own
  // coordinates, which may lie far outside it; that is how it can tell that the click was
  // elsewhere.
  const QPoint global = widget->mapToGlobal(widget->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(list->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(widget->rect().center()), QPointF(global), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
  Simulate::ProcessEvents();
  // Applies just to targets that can take the focus and are still on screen. A click on OK, for
  // one, may have hidden its dialog, and then there is no focus left to check.
  if (auto* other = dynamic_cast<TWinControl*>(target); other && other->TabStop() && widget->isVisible()) {
    EXPECT_TRUE(other->Focused()) << "the click moved the focus";
  }
}
static void ClickMatch(TWinControl* field, int row) {
  // The caller expects an open list here; with none there is no row to click.
  QAbstractItemView* list = CompletionList::Shown(*field);
  ASSERT_NE(list, nullptr);
  // visualRect is in the coordinates of the viewport, and an item view gets its mouse events
  // there. That is why both events below go to the viewport and not to the list.
  const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &release);
  Simulate::ProcessEvents();
}

// The ways a field is left or a match taken, each with what the field then holds.
struct CompletionCase {
  // Shown by SCOPED_TRACE, so a failure inside a loop names its case.
  const char* name;
  // The untaken texts grow from "Wind" to "Winds" to "Windso", and each gets stored. A stored
  // "Wind" does not begin with "Winds", so it is no match for the next case; in the reverse order
  // a stored "Windso" would be proposed beside the castle when "Wind" is typed.
  const char16_t* typed;
  // Takes the match or not and then leaves the field. `elsewhere` is another control of the same
  // window to click on; the Tab case has no need of it.
  std::function<void(TWinControl* field, TControl* elsewhere)> finish;
  // True when the field must end up holding the whole proposed place, false when it must keep just
  // the typed letters.
  bool taken;
};
// The cases that take the match come first: each case stores its text, which the next cases'
// lists then hold too.
const CompletionCase kCompletionCases[] = {
    {"Down and Enter", u"Wi",
     [](TWinControl* f, TControl* e) {
       // Down puts the choice on the match, and Enter then takes it. Without the Down, Enter
       // leaves the typed text alone, which a later case covers.
       DesktopKey(f, VK_DOWN);
       DesktopKey(f, VK_RETURN);
       ClickThroughList(f, e);
     },
     true},
    {"a click on the match", u"W", [](TWinControl* f, TControl* e) { ClickMatch(f, 0); ClickThroughList(f, e); }, true},
    {"Tab", u"Wind", [](TWinControl* f, TControl*) { DesktopKey(f, VK_TAB); }, false},
    {"Enter without a choice", u"Winds", [](TWinControl* f, TControl* e) { DesktopKey(f, VK_RETURN); ClickThroughList(f, e); }, false},
    {"a click elsewhere", u"Windso", [](TWinControl* f, TControl* e) { ClickThroughList(f, e); }, false},
};

// The matches are proposed in a list below the field and the field shows only what was typed; a
// match goes in only when chosen, and what the field shows is what is stored.
TEST_F(DailyEditingTest, CompletionInTheMainWindowStoresWhatTheFieldShows) {
  Start(f.path);
  window->GotoPersoon(f.father, false);
  auto* place = window->Comp<TEdit>("_BIRTPLAC");
  auto* date = window->Comp<TEdit>("_BIRTDATE");
  // All cases edit the same person, so each one starts by emptying the field of what the case
  // before stored.
  for (const CompletionCase& c : kCompletionCases) {
    SCOPED_TRACE(c.name);
    Retype(place, u"");
    DesktopType(place, c.typed);
    EXPECT_EQ(place->Text(), c.typed) << "the field shows only what was typed";
    // Compares the whole list, so an extra match fails as well as a missing one.
    EXPECT_EQ(Proposed(place), QStringList{QString::fromUtf16(kWindsor)});
    c.finish(place, date);
    // Checked after the field was left: a list still open would take the next case's keys.
    EXPECT_EQ(CompletionList::Shown(*place), nullptr);
    const UnicodeString expected = c.taken ? UnicodeString(kWindsor) : UnicodeString(c.typed);
    EXPECT_EQ(place->Text(), expected);
    // The field and the tree are held against the same text, so showing one place and storing
    // another cannot pass.
    EXPECT_EQ(BirthPlace(f.father), expected.ToUtf8());
  }
}

// The relation dialog (Ouder, Partner, Kind and Getuige koppelen, and a new person) the same way,
// ended by OK: the new person's place is the text its field showed.
TEST_F(DailyEditingTest, CompletionInTheRelationDialogStoresWhatTheFieldShows) {
  Start(f.path);
  // Each case links a new father to a person who has none yet.
  const uint32_t children[] = {f.secondWife, f.grandmother, f.mother, hendrik_, teun_};
  const char16_t* names[] = {u"Gerrit", u"Bart", u"Cornelis", u"Dirk", u"Evert"};
  // One index runs over cases and children alike. A case added without another child would go
  // untested, and this stops the build instead.
  static_assert(std::size(kCompletionCases) == std::size(children));
  for (size_t i = 0; i < std::size(children); ++i) {
    const CompletionCase& c = kCompletionCases[i];
    SCOPED_TRACE(c.name);
    window->GotoPersoon(children[i], false);
    UnicodeString shown;
    // Capturing the loop's variables by reference works because the function runs inside the
    // Choose of the same round.
    Script().PushForm([&](TForm& form) {
      auto& d = static_cast<TDlgRelatie&>(form);
      Activate(d);
      TypeInto(d.EdtVoornaam, names[i]);
      Simulate::Click(d.EdtGeborenPlaats);
      DesktopType(d.EdtGeborenPlaats, c.typed);
      EXPECT_EQ(d.EdtGeborenPlaats->Text(), c.typed);
      EXPECT_EQ(Proposed(d.EdtGeborenPlaats), QStringList{QString::fromUtf16(kWindsor)});
      c.finish(d.EdtGeborenPlaats, d.EdtOverlijdenPlaats);
      // Copied just before OK, while the dialog and its field are there to be read. It is compared
      // with the stored place afterwards.
      shown = d.EdtGeborenPlaats->Text();
      Simulate::Click(d.ButOK);
    });
    Choose("Vader1");
    ASSERT_EQ(Script().Pending(), 0);
    EXPECT_EQ(shown, c.taken ? UnicodeString(kWindsor) : UnicodeString(c.typed));
    // These persons start without parents, so exactly one parent means the new father was linked
    // and index 0 is him.
    ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
    const PERSOON_REC father = window->Tree()->Personen().GetPersoonRec(window->Person()->Ouders[0].Persoon.Number);
    EXPECT_EQ(window->Tree()->Teksten().Text(orvfPlaats, father.BirthPlace), shown);
  }
}

// The fact dialog's address place the same way: what the field shows when the fact is taken is
// what the fact holds.
TEST_F(DailyEditingTest, CompletionInTheFactDialogStoresWhatTheFieldShows) {
  Start(f.path);
  for (const CompletionCase& c : kCompletionCases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new dialog with an empty place, so no clearing is needed.
    TOwnedPtr<TDlgFeit> dialog = ShowNewAddressFact();
    FeitInvoer record;
    record.Nieuw = true;
    Simulate::Click(dialog->EdtPlaats);
    DesktopType(dialog->EdtPlaats, c.typed);
    EXPECT_EQ(dialog->EdtPlaats->Text(), c.typed);
    // Asks only that the castle is among the matches, where the two tests above want it to be the
    // sole one.
    EXPECT_TRUE(Proposed(dialog->EdtPlaats).contains(QString::fromUtf16(kWindsor)));
    c.finish(dialog->EdtPlaats, dialog->EdtLand);
    const UnicodeString expected = c.taken ? UnicodeString(kWindsor) : UnicodeString(c.typed);
    EXPECT_EQ(dialog->EdtPlaats->Text(), expected);
    // Fills the record from the fields directly, so the dialog need not be closed with OK.
    dialog->GetFeit(record);
    // The record holds a reference to a place text, which is looked up in the tree to compare it.
    EXPECT_EQ(window->Tree()->Teksten().Text(orvfPlaats, record.Feit.Place), expected);
  }
}

// OK while the list is open takes the typed text too.
TEST_F(DailyEditingTest, OkInTheRelationDialogKeepsTheTypedPlace) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    Activate(d);
    TypeInto(d.EdtVoornaam, u"Gerrit");
    Simulate::Click(d.EdtGeborenPlaats);
    DesktopType(d.EdtGeborenPlaats, u"Wind");
    EXPECT_EQ(d.EdtGeborenPlaats->Text(), u"Wind");
    // The list is still open over the field at this point, so the press on OK has to pass through
    // it. The typed "Wind" must survive, and neither the castle nor an empty place may be linked.
    ClickThroughList(d.EdtGeborenPlaats, d.ButOK);
  });
  Choose("Vader1");
  EXPECT_EQ(Script().Pending(), 0);
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  const PERSOON_REC father = window->Tree()->Personen().GetPersoonRec(window->Person()->Ouders[0].Persoon.Number);
  EXPECT_EQ(window->Tree()->Teksten().Text(orvfPlaats, father.BirthPlace).ToUtf8(), "Wind");
}

// ---- The relation dialog ----------------------------------------------------------------------------

TEST_F(DailyEditingTest, KiesUitLijstTakesTheClickedRow) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  Script().PushForm([this](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    ClickRow(d, hendrik_);
    // Remembered before the button is pressed, to see that taking the person over does not move
    // the selection.
    const int row = d.PersonList->Grid->Row();
    Simulate::Click(d.ButKiesUItLijst);
    EXPECT_EQ(d.EdtVoornaam->Text(), u"Hendrik");
    EXPECT_EQ(d.PersonList->Grid->Row(), row) << "the highlight stays on the chosen person";
    EXPECT_EQ(d.PersonList->GetCurrentPersonNumber(), hendrik_);
    Simulate::Click(d.ButOK);
  });
  Choose("Vader1");
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  EXPECT_EQ(FirstName(window->Person()->Ouders[0].Persoon.Number), "Hendrik");
  // A click on a row and OK, without "Kies uit lijst": the clicked row.
  window->GotoPersoon(f.mother, false);
  Script().PushForm([this](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    ClickRow(d, hendrik_);
    Simulate::Click(d.ButOK);
  });
  Choose("Vader1");
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(user.Refusals().empty()) << user.Refusals().front();
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  // Compares the number and not just the name: Hendrik himself must be linked, not a new person
  // who is also called Hendrik.
  EXPECT_EQ(window->Person()->Ouders[0].Persoon.Number, hendrik_);
  // Also after a name was typed: the click still picks the row clicked, not the row found.
  window->GotoPersoon(f.grandmother, false);
  Script().PushForm([this](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    Activate(d);
    // Typing a name makes the dialog look for it in the list and may select another row. The click
    // that follows has to win over that.
    TypeInto(d.EdtVoornaam, u"Aal");
    ClickRow(d, hendrik_);
    EXPECT_NE(d.ActiveControl(), d.EdtVoornaam) << "the field was left";
    Simulate::Click(d.ButKiesUItLijst);
    EXPECT_EQ(d.EdtVoornaam->Text(), u"Hendrik");
    Simulate::Click(d.ButOK);
  });
  Choose("Vader1");
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  EXPECT_EQ(FirstName(window->Person()->Ouders[0].Persoon.Number), "Hendrik");
}

class RelationListTest : public DailyEditingTest {
 protected:
  // Set in the constructor because the inherited SetUp reads it when it fills the tree. Eighty
  // persons make the list long enough to have row 40 at the top.
  RelationListTest() { extraPersons_ = 80; }
};

// Clearing the input must leave the scroll position, the selected row and the selected person
// alone.
TEST_F(RelationListTest, WisInvoerKeepsTheListWhereItWas) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    TAdvStringGrid* grid = d.PersonList->Grid;
    grid->SetTopRow(40);  // the person scrolled down the list
    // A few rows below the top one, so the click lands on a visible row and a list that jumps to
    // the selection would show a different TopRow.
    const TRect cell = grid->CellRect(1, 43);
    Simulate::ClickAt(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    ASSERT_EQ(grid->Row(), 43);
    // The row number alone would not notice a list that was sorted again under the selection, so
    // the person is compared too.
    const uint32_t clicked = d.PersonList->GetCurrentPersonNumber();
    Simulate::Click(d.ButWisInvoer);
    EXPECT_EQ(grid->TopRow(), 40);
    EXPECT_EQ(grid->Row(), 43);
    EXPECT_EQ(d.PersonList->GetCurrentPersonNumber(), clicked);
    // Ends the dialog without linking anybody, which lets Choose return.
    Simulate::Click(d.CancelBtn);
  });
  Choose("Vader1");
  EXPECT_EQ(Script().Pending(), 0);
}

// Measures the dialog as it opens, without resizing it, since a button beyond the edge could not
// be clicked.
TEST_F(DailyEditingTest, EveryButtonOfTheRelationDialogIsOnScreenAtItsDefaultSize) {
  Start(f.path);
  window->GotoPersoon(f.secondWife, false);
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    const QRect client = d.Handle()->rect();
    for (TButton* button : {d.ButWisInvoer, d.ButKiesUItLijst, d.ButVolgende, d.ButOK, d.CancelBtn}) {
      SCOPED_TRACE(button->Caption().ToUtf8());
      EXPECT_TRUE(button->Handle()->isVisible());
      // A button may sit inside a panel, so its corner is mapped to the dialog before comparing.
      // In a client area 560 wide, a 75 wide button at x 500 would run on to 574 and fail.
      const QRect shown(button->Handle()->mapTo(d.Handle(), QPoint(0, 0)), button->Handle()->size());
      EXPECT_TRUE(client.contains(shown)) << "button at " << shown.x() << "," << shown.y() << " in "
                                          << client.width() << "x" << client.height();
    }
    Simulate::Click(d.CancelBtn);
  });
  Choose("Vader1");
}

// A witness born after the event and a parent under twelve at the child's birth are linked only
// when the person says yes.
TEST_F(DailyEditingTest, ImplausibleLinksAskFirst) {
  Start(f.path);
  // `command` decides which list is counted, and `asks` whether a question must come up before the
  // link is made.
  struct Case {
    const char* name;
    uint32_t person;
    const char* command;
    uint32_t picked;
    bool asks;
  };
  const Case cases[] = {
      {"witness born after the birth", f.children[0], "GetuigeGNieuw", teun_, true},
      {"witness born before", f.children[0], "GetuigeGNieuw", f.grandfather, false},
      {"parent born after the child", f.secondWife, "Vader1", f.children[2], true},
      {"parent twenty years older", f.grandfather, "Vader1", hendrik_, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No comes first, since it leaves the person as he was and the same link can then be tried
    // again with Yes.
    for (const int answer : {mrNo, mrYes}) {
      // Where no question is expected the No round has nothing to answer, and its check that
      // nothing was linked would fail.
      if (!c.asks && answer == mrNo) continue;
      window->GotoPersoon(c.person, false);
      // Counted anew each round because the links add up: the witness accepted in the first case
      // is already in the count when the second case starts. The std::string makes this a
      // comparison of text and not of pointers.
      const size_t before = std::string(c.command) == "Vader1" ? window->Person()->Ouders.Count()
                                                               : window->Person()->GetuigenGeboorte.Count();
      // Without this the questions of earlier rounds would be counted again.
      user.shown.clear();
      user.answers = {answer};
      PickWithClick(c.picked);
      Choose(c.command);
      EXPECT_EQ(user.Texts(DialogRequest::Question).size(), c.asks ? 1u : 0u);
      const size_t after = std::string(c.command) == "Vader1" ? window->Person()->Ouders.Count()
                                                              : window->Person()->GetuigenGeboorte.Count();
      // Refused, the count stays the same; accepted, or linked without a question, it is one
      // higher.
      EXPECT_EQ(after, before + (answer == mrYes ? 1u : 0u));
    }
  }
}

// ---- Notes --------------------------------------------------------------------------------------

TEST_F(DailyEditingTest, EachNotesCategoryKeepsItsOwnText) {
  Start(f.path);
  // Selects a category by clicking its node, wherever it lies in the tree of categories.
  const auto clickNode = [](TFrmAantekening& notes, const char16_t* title) {
    auto* tree = static_cast<QTreeWidget*>(notes.tlList->Handle());
    const QList<QTreeWidgetItem*> found =
        tree->findItems(QString::fromUtf16(title), Qt::MatchExactly | Qt::MatchRecursive);
    // Exactly one node may carry the title, otherwise the click could land on another category.
    ASSERT_EQ(found.size(), 1);
    // visualItemRect is in viewport coordinates, while the click is given to the whole control.
    // mapTo adds whatever frame or header lies between the two.
    const QPoint at = tree->viewport()->mapTo(tree, tree->visualItemRect(found.front()).center());
    Simulate::ClickAt(notes.tlList, {at.x(), at.y()});
  };
  Choose("MenuExtraNotities");
  TFrmAantekening* notes = Open<TFrmAantekening>(10);
  ASSERT_NE(notes, nullptr);
  clickNode(*notes, u"Aantekeningen");
  TypeInto(notes->Memo1, u"Archief Leiden");
  // Leaving the first category has to store its text, and the memo must then be refilled for this
  // one.
  clickNode(*notes, u"Bronnen");
  EXPECT_EQ(notes->Memo1->Text(), u"") << "a category of its own";
  TypeInto(notes->Memo1, u"Kerkboek Ede");
  clickNode(*notes, u"Aantekeningen");
  EXPECT_EQ(notes->Memo1->Text(), u"Archief Leiden");
  Simulate::CloseBox(notes);
  ASSERT_TRUE(window->TreeCommands().CloseStamboom(true));  // Ja: save
  window->TreeCommands().OpenBestand(U(f.path), false);
  ASSERT_NE(window->Tree(), nullptr);
  Choose("MenuExtraNotities");
  // The earlier window was closed, so the old pointer must not be used any more and the new window
  // is looked up.
  notes = Open<TFrmAantekening>(10);
  ASSERT_NE(notes, nullptr);
  // Visited in the other order than when typing, so a text that simply stays in the memo cannot
  // pass for the right one.
  clickNode(*notes, u"Bronnen");
  EXPECT_EQ(notes->Memo1->Text(), u"Kerkboek Ede");
  clickNode(*notes, u"Aantekeningen");
  EXPECT_EQ(notes->Memo1->Text(), u"Archief Leiden");
  // A category nobody typed into must still be empty after saving and reopening.
  clickNode(*notes, u"Te doen");
  EXPECT_EQ(notes->Memo1->Text(), u"");
}

// ---- Navigation ---------------------------------------------------------------------------------

// A tree without a reference person opens again on the person it showed when it was closed, each
// time it is reopened.
TEST_F(DailyEditingTest, AReopenedTreeShowsThePersonLastViewed) {
  Start(f.path);
  window->GotoPersoon(f.children[0], false);
  Simulate::Key(window, VK_F2);
  ASSERT_EQ(Current(), f.father);
  // The first person in the list's view, the one a reopened tree could also land on if it had
  // forgotten the last person viewed.
  const auto firstOfView = [this] { return window->Tree()->Personen().List().GetViewItem(0)->Number; };
  // If the father stood first, the test would pass even when nothing was remembered.
  ASSERT_NE(firstOfView(), f.father) << "the fixture must tell the two apart";
  // The second round closes a tree that was opened and left alone, which must not lose the person
  // either.
  for (int reopen = 0; reopen < 2; ++reopen) {
    SCOPED_TRACE(reopen);
    Choose("menuBestandSluiten");
    ASSERT_EQ(window->Tree(), nullptr);
    window->TreeCommands().OpenBestand(U(f.path), false);
    ASSERT_NE(window->Tree(), nullptr);
    EXPECT_EQ(Current(), f.father);
  }
}

// Each step first goes back to its starting person, because the step before has moved the window.
TEST_F(DailyEditingTest, F2F3AndGaNaarGoWhereTheySayWhenTheRelativeExists) {
  Start(f.path);
  window->GotoPersoon(f.children[0], false);
  Simulate::Key(window, VK_F2);
  EXPECT_EQ(Current(), f.father);
  window->GotoPersoon(f.children[0], false);
  Simulate::Key(window, VK_F3);
  EXPECT_EQ(Current(), f.mother);

  window->GotoPersoon(f.children[0], false);
  Choose("MenuVensterGanaarVader");
  EXPECT_EQ(Current(), f.father);
  window->GotoPersoon(f.children[0], false);
  Choose("MenuVensterGanaarMoeder");
  EXPECT_EQ(Current(), f.mother);

  window->GotoPersoon(f.children[0], false);
  ASSERT_TRUE(Item("PupGotoGezin2")->Enabled());
  // The menu's sub-items depend on the person shown, so they are looked up after GotoPersoon and
  // chosen by first name instead of by position.
  TMenuItem* anna = Relative("PupGotoGezin2", u"Anna");
  ASSERT_NE(anna, nullptr);
  anna->Click();
  EXPECT_EQ(Current(), f.children[1]);

  window->GotoPersoon(f.father, false);
  ASSERT_TRUE(Item("PupGotoPartner2")->Enabled());
  TMenuItem* maria = Relative("PupGotoPartner2", u"Maria");
  ASSERT_NE(maria, nullptr);
  maria->Click();
  EXPECT_EQ(Current(), f.mother);

  window->GotoPersoon(f.father, false);
  ASSERT_TRUE(Item("PupGotoKind2")->Enabled());
  TMenuItem* klaas = Relative("PupGotoKind2", u"Klaas");
  ASSERT_NE(klaas, nullptr);
  klaas->Click();
  EXPECT_EQ(Current(), f.children[2]);

  // A person without parents or children: those items are off and the keys stay put.
  window->GotoPersoon(f.secondWife, false);
  for (const char* name : {"MenuVensterGanaarVader", "MenuVensterGanaarMoeder", "PupGotoKind2", "PupGotoGezin2"})
    EXPECT_FALSE(Item(name)->Enabled()) << name;
  // The second wife does have a partner, so this item shows that the others are off for want of
  // relatives and not because the whole menu is.
  EXPECT_TRUE(Item("PupGotoPartner2")->Enabled());
  Simulate::Key(window, VK_F2);
  Simulate::Key(window, VK_F3);
  EXPECT_EQ(Current(), f.secondWife);
}

// ---- Read-only mode -----------------------------------------------------------------------------

TEST_F(DailyEditingTest, TheReadOnlyCommandStandsInExtraAndIsCheckedWhileOn) {
  Start(f.path);
  Choose("mitReadOnly");
  // The mode shows in two program-wide variables: exclusive access is on, and no thread is
  // recorded as its owner.
  EXPECT_TRUE(ExclusiveAccess && ExclusiveOwnerThread == 0);
  EXPECT_TRUE(Item("mitReadOnly")->Checked());
  EXPECT_EQ(Item("mitReadOnly")->Parent(), Item("MenuExtra"));
  // The same command switches the mode off again, which also keeps the program-wide flag from
  // staying set after the test.
  Choose("mitReadOnly");
  EXPECT_FALSE(ExclusiveAccess);
  EXPECT_FALSE(Item("mitReadOnly")->Checked());
}

// While it is on, the mode shows in the title and the status bar, and a text typed into a field
// is refused with the reason and put back.
TEST_F(DailyEditingTest, TheReadOnlyModeShowsAndSaysWhyAnEditIsRefused) {
  Start(f.path);
  window->GotoPersoon(f.father, false);
  const std::string mode = "Alleen-lezen-modus";
  // Reads the panel at every call, since the text changes as the mode goes on and off.
  const auto statusText = [&] { return window->Comp<THTMLStatusBar>("StatusBar")->Panels(0).Text().ToUtf8(); };
  // Must be absent beforehand, or finding it after the switch would prove nothing.
  EXPECT_EQ(window->Caption().ToUtf8().find(mode), std::string::npos);
  Choose("mitReadOnly");
  EXPECT_NE(window->Caption().ToUtf8().find(mode), std::string::npos);
  EXPECT_NE(statusText().find(mode), std::string::npos);
  auto* place = window->Comp<TEdit>("_BIRTPLAC");
  TypeInto(place, u"Ede");
  ASSERT_EQ(user.Refusals().size(), 1u) << "told once, at the first key";
  EXPECT_NE(user.Refusals()[0].find("alleen-lezen-modus"), std::string::npos);
  EXPECT_EQ(place->Text(), u"");
  // Going to another field and back makes the next key a first key again, which brings the second
  // refusal.
  Simulate::Click(window->Comp<TEdit>("_BIRTDATE"));
  TypeInto(place, u"E");
  EXPECT_EQ(user.Refusals().size(), 2u) << "and again in a field entered anew";
  EXPECT_EQ(BirthPlace(f.father), "");
  Choose("mitReadOnly");
  EXPECT_EQ(window->Caption().ToUtf8().find(mode), std::string::npos);
  EXPECT_EQ(statusText().find(mode), std::string::npos);
}

// ---- Material of new trees ----------------------------------------------------------------------

TEST_F(DailyEditingTest, AnImportedTreeTakesAPhotoAtOnce) {
  const std::string gedcom = folder_ + "/Familie.ged";
  // The smallest import this test needs: a header with the character set, one person named Jan
  // Visser and the trailer.
  testsupport::WriteBytes(gedcom, "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan /Visser/\r\n0 TRLR\r\n");
  const std::string target = folder_ + "/Import/Visser.orvf";
  // Makes the folder for the tree but not the Materiaal folder in it, so finding that one later
  // shows that the import made it.
  std::filesystem::create_directories(folder_ + "/Import");
  {
    // The window is not started yet, so the test's dialog service is put in by hand to catch what
    // the import has to say.
    DialogService* previous = InstalledDialogService();
    InstallDialogService(&user);
    Gedcom reader;
    GedcomImportRun run(reader);
    const auto result = run.IntoNewTree(U(target), U(gedcom));
    // Put back before anything is asserted: a failing ASSERT leaves the test at once, and `user`
    // must not stay installed then.
    InstallDialogService(previous);
    for (const std::string& t : user.Refusals()) ADD_FAILURE() << t;
    ASSERT_EQ(result, GedcomImportRun::Result::Imported);
    ASSERT_NE(run.NewTree, nullptr);
    run.NewTree->SetModified(true);
    ASSERT_TRUE(run.NewTree->Save());
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/Import/Materiaal"));
  // The block above has ended, so the reader and the import run are gone before the window opens
  // the same file.
  Start(target);
  EXPECT_EQ(window->Tree()->GetSettings().GetFilesPath().ToUtf8(), folder_ + "/Import/Materiaal/");
  const std::string photo = folder_ + "/Import/Materiaal/jan.png";
  // The photo already lies in the tree's own material folder, so adding it raises no question
  // about where it should go.
  testsupport::WriteBytes(photo, imagefixture::Png(imagefixture::Sample(6, 4)));
  ASSERT_EQ(window->Tree()->Personen().List().Count(), 1u);
  window->GotoPersoon(window->Tree()->Personen().List().GetItem(0)->Number, false);
  FileDialogAnswer answer;
  answer.Accepted = true;
  answer.Files = {U(photo)};
  // Answers the file dialog that the menu command opens, so it has to be queued before Choose.
  Script().PushFile(answer);
  Choose("MitMatToevoegen");
  EXPECT_TRUE(user.Refusals().empty()) << user.Refusals().front();
  EXPECT_EQ(window->Person()->GetAantalMateriaal(), 1u);
}

TEST_F(DailyEditingTest, ANewTreeGetsAMaterialFolderBesideIt) {
  Start(f.path);
  // The test does not create the folder Nieuw; it and the Materiaal folder have to come from
  // making the tree.
  const std::string target = folder_ + "/Nieuw/Boom.orvf";
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgRestore&>(form);
    EXPECT_EQ(d.Caption(), u"Nieuw Orvelin-bestand");
    Activate(d);
    Simulate::Click(d.edtStamboom);
    d.edtStamboom->SelectAll();
    Simulate::Key(d.edtStamboom, VK_BACK);
    // Sends each character with key code 0, as a path holds signs such as / that have no letter
    // key. The text alone is what enters the field.
    for (const char16_t c : U(target).ToU16()) Simulate::Key(d.edtStamboom, 0, {}, c);
    EXPECT_EQ(d.edtStamboom->Text(), U(target));
    // The folder shown is the folder the tree then uses.
    EXPECT_FALSE(d.edtMateriaal->Enabled());
    // The dialog shows the folder without the closing slash, and the tree's settings give the same
    // folder with one.
    EXPECT_EQ(d.edtMateriaal->Text().ToUtf8(), folder_ + "/Nieuw/Materiaal");
    Simulate::Click(d.Button1);
  });
  Choose("MitBestandNieuw");
  ASSERT_NE(window->Tree(), nullptr);
  EXPECT_EQ(window->Tree()->GetContainerPath().ToUtf8(), target);
  EXPECT_EQ(window->Tree()->GetSettings().GetFilesPath().ToUtf8(), folder_ + "/Nieuw/Materiaal/");
  EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/Nieuw/Materiaal"));
}

TEST_F(DailyEditingTest, TheNotInThePreferredFolderQuestionShowsItsWholeText) {
  Start(f.path);
  TOwnedPtr<TBestandNietInVoorkeur> question(CreateForm<TBestandNietInVoorkeur>(window));
  question->Show();
  auto* label = static_cast<QLabel*>(question->Label1->Handle());
  // Works out the room the text takes when wrapped at the label's real width. The height of 1000
  // is merely a generous limit, so a text that is too long gives its true height: three lines of
  // 15 need 45 and would not fit a label of 40.
  const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap,
                                                                label->text());
  // Wrapping breaks between words, so a single word wider than the label would still stick out.
  EXPECT_LE(needed.width(), label->width());
  EXPECT_LE(needed.height(), label->height());
  EXPECT_LE(question->Label1->Left() + question->Label1->Width(), question->ClientWidth());
  // The label must also end above the button, which would otherwise cover its last line.
  EXPECT_LE(question->Label1->Top() + question->Label1->Height(), question->ButKopie->Top());
}

// ---- Side windows -------------------------------------------------------------------------------

TEST_F(DailyEditingTest, EscapeClosesThePhotoViewer) {
  Start(f.path);
  // Ends in a slash because the file name is simply put behind it.
  const std::string material = folder_ + "/materiaal/";
  std::filesystem::create_directories(material);
  window->Tree()->GetSettings().SetFilesPath(U(material));
  testsupport::WriteBytes(material + "a.png", imagefixture::Png(imagefixture::Sample(6, 4)));
  window->GotoPersoon(f.father, false);
  // Links the photo from code, since this test is about the viewer and not about adding material.
  window->Material().LinkFiles({U(material + "a.png")}, U(material), 1);
  auto* photo = window->Comp<TControl>("Foto");
  ASSERT_NE(photo, nullptr);
  Simulate::DoubleClickAt(photo, {photo->Width() / 2, photo->Height() / 2});
  TFrmFotoViewer* viewer = nullptr;
  // The viewer is found among the components that belong to the window, as the double-click itself
  // returns nothing.
  for (int i = 0; i < window->ComponentCount(); ++i)
    if (auto* v = dynamic_cast<TFrmFotoViewer*>(window->Components(i))) viewer = v;
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->Visible());
  Simulate::Key(viewer, VK_ESCAPE);
  // Searches again instead of using `viewer`, which may no longer exist once it has closed. No
  // viewer left at all is as good as a hidden one.
  for (int i = 0; i < window->ComponentCount(); ++i) {
    if (auto* v = dynamic_cast<TFrmFotoViewer*>(window->Components(i))) {
      EXPECT_FALSE(v->Visible());
    }
  }
}

// Choosing a second list must bring back the window already open for the first. The checks use the
// pointer taken before the second choice, so they look at that same window.
TEST_F(DailyEditingTest, ChoosingAValueListRestoresItsMinimisedWindow) {
  Start(f.path);
  Choose("OnderhoudPlaats");
  auto* lists = Open<TFrmString>(5);
  ASSERT_NE(lists, nullptr);
  lists->SetWindowState(wsMinimized);
  Choose("OnderhoudLand");
  EXPECT_NE(lists->WindowState(), wsMinimized);
  EXPECT_TRUE(lists->Visible());
}

// A run of "Persoon toevoegen" through "Volgende toevoegen": the place and the name typed for the
// first person are offered while the next one is typed. The dialog is shown again at once, and a
// window manager hands the activation back to the main window and on to the dialog: the dialog
// takes the keys while the application has no active window.
TEST_F(DailyEditingTest, AnAddPersonRunOffersWhatItsFirstPersonHad) {
  Start(f.path);
  window->GotoPersoon(f.father, false);
  // Filled inside the dialog and compared after it has closed.
  QStringList places, names;
  // The functions run in the order they are queued: this one for the first person, the next for
  // the dialog that "Volgende toevoegen" brings up.
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    Activate(d);
    Simulate::Click(d.RadGeslachtMan);
    TypeInto(d.EdtVoornaam, u"Quirijn");
    Simulate::Click(d.EdtGeborenPlaats);
    DesktopType(d.EdtGeborenPlaats, u"Ootmarsum");
    Simulate::Click(d.ButVolgende);
  });
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    // Leaves the application without an active window, where the first dialog was activated
    // explicitly. The completion must work all the same.
    QApplication::setActiveWindow(nullptr);
    Simulate::Click(d.RadGeslachtMan);
    Simulate::Click(d.EdtVoornaam);
    DesktopType(d.EdtVoornaam, u"Qui");
    names = Proposed(d.EdtVoornaam);
    // Closes the list, so that the click on the next field is not spent on closing it.
    DesktopKey(d.EdtVoornaam, VK_ESCAPE);
    Simulate::Click(d.EdtGeborenPlaats);
    DesktopType(d.EdtGeborenPlaats, u"Oot");
    places = Proposed(d.EdtGeborenPlaats);
    DesktopKey(d.EdtGeborenPlaats, VK_ESCAPE);
    Simulate::Click(d.ButOK);
  });
  Choose("MitPersoonNieuw");
  // Both dialogs must have come up; otherwise the two lists would be empty for another reason than
  // a missing match.
  ASSERT_EQ(Script().Pending(), 0);
  // One exact match, so the name came from the person just added and nobody else's name fits
  // "Qui".
  EXPECT_EQ(names, QStringList{"Quirijn"});
  EXPECT_EQ(places, QStringList{"Ootmarsum"});
}

TEST_F(DailyEditingTest, SaveAsHasItsOwnTitle) {
  Start(f.path);
  UnicodeString caption;
  Script().PushForm([&](TForm& form) {
    // Copied while the form is open and compared once the command has returned.
    caption = form.Caption();
    Simulate::Click(static_cast<TDlgRestore&>(form).Button2);
  });
  Choose("MitOpslaanAls");
  EXPECT_EQ(caption, u"Opslaan als");
}

}  // namespace
