/*
 * Builds menus, items and actions on one form and compares them with the Qt objects that
 * MenuAccess hands out. Item adds to the tree and can log clicks, and Captions reads one level
 * back. A triggered click is delivered later, so a test triggers, runs Simulate::ProcessEvents and
 * only then looks at the result. Layout, popups and short-cuts are tested on a shown form.
 */
#include "platform/widgets/Menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/GridTestSupport.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// Each test starts with a new form that owns the menus, items and controls made in it, which is
// why the tests keep plain pointers.
class MenusTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(40, 40, 400, 300);
  }

  TMenuItem* Item(TMenuItem* parent, const char* caption, std::vector<std::string>* clicks = nullptr) {
    auto* item = new TMenuItem(form.get());
    item->SetCaption(caption);
    // The handler keeps both pointers and copies neither the log nor the text. The log must
    // therefore outlive the last click, and the caption must be a literal or live as long as the
    // item.
    if (clicks) item->OnClick = [clicks, caption](TObject*) { clicks->push_back(caption); };
    parent->Add(item);
    return item;
  }

  // Reads the direct items only; what hangs below them is left out.
  static std::vector<std::string> Captions(const TMenuItem* parent) {
    std::vector<std::string> captions;
    for (int i = 0; i < parent->Count(); ++i) captions.push_back(parent->Items(i)->Caption().ToUtf8());
    return captions;
  }

  TOwnedPtr<TForm> form;
};

TEST_F(MenusTest, ItemsAreAddedInsertedDeletedAndFreedWithTheirSubItems) {
  auto* menu = new TPopupMenu(form.get());
  TMenuItem* root = menu->Items();
  TMenuItem* a = Item(root, "A");
  TMenuItem* c = Item(root, "C");
  auto* b = new TMenuItem(form.get());
  b->SetCaption("B");
  root->Insert(1, b);
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(c->MenuIndex(), 2);
  EXPECT_EQ(b->Parent(), root);
  // Insert takes positions 0 up to the count: with three items 3 would still append, while 4
  // throws.
  EXPECT_THROW(root->Insert(4, new TMenuItem(form.get())), ERangeError);
  EXPECT_THROW(root->Items(3), ERangeError);
  // root is the parent of b, so adding it below b would close a loop in the tree.
  EXPECT_THROW(b->Add(root), Exception);

  // Qt shows the same order, separators and sub-menus.
  Item(a, "A1");
  Item(a, "-");
  EXPECT_EQ(MenuAccess::Menu(*menu)->actions().size(), 3);
  QMenu* sub = MenuAccess::Action(*a)->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->actions()[1]->isSeparator());
  // A separator with a text is a titled section in some styles: the "-" would show beside the line.
  EXPECT_TRUE(sub->actions()[1]->text().isEmpty());

  // Delete takes out without freeing; moving an item takes it from its old parent.
  root->Delete(1);
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(b->Parent(), nullptr);
  c->Add(b);
  root->Add(b);
  EXPECT_EQ(c->Count(), 0);
  EXPECT_EQ(MenuAccess::Action(*c)->menu(), nullptr) << "an emptied item is a plain item again";

  // Freeing an item frees its sub-items, which leave their owner; Clear frees all.
  const int owned = form->ComponentCount();
  a->Free();
  // Three components go: A, its sub-item A1 and the separator.
  EXPECT_EQ(form->ComponentCount(), owned - 3);
  // B comes last because the move back to root appended it.
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"C", "B"}));
  root->Clear();
  EXPECT_EQ(root->Count(), 0);
  EXPECT_TRUE(MenuAccess::Menu(*menu)->actions().isEmpty());
}

TEST_F(MenusTest, OwnedWalksAndTextPropertiesReachItemsAndActions) {
  auto* menu = new TMainMenu(form.get());
  TMenuItem* file = Item(menu->Items(), "&Bestand");
  TMenuItem* open = Item(file, "&Open...");
  open->SetName("_MARR");
  open->SetHint("Openen|Een bestand openen");
  auto* list = new TActionList(form.get());
  auto* action = new TAction(form.get());
  action->SetActionList(list);
  action->SetCaption("Kopie");

  std::vector<std::string> kinds;
  for (int i = 0; i < form->ComponentCount(); ++i) kinds.push_back(form->Components(i)->ClassName().ToUtf8());
  // Components are listed in the order they were made. The root item that Items() returns is not
  // among them, so the two TMenuItem entries are file and open.
  EXPECT_EQ(kinds, (std::vector<std::string>{"TMainMenu", "TMenuItem", "TMenuItem", "TActionList", "TAction"}));
  // The name was set as "_MARR": the search ignores case.
  EXPECT_EQ(form->FindComponent("_marr"), open);

  UnicodeString text;
  ASSERT_TRUE(open->GetTextProperty("hint", text));
  EXPECT_EQ(text, "Openen|Een bestand openen");
  ASSERT_TRUE(action->SetTextProperty("Caption", "Copy"));
  EXPECT_EQ(action->Caption(), "Copy");
  // Property names ignore case too, and the new caption must reach the QAction at once.
  ASSERT_TRUE(open->SetTextProperty("CAPTION", "&Open file"));
  EXPECT_EQ(MenuAccess::Action(*open)->text(), QStringLiteral("&Open file"));
  // A property the item does not have gives false and no exception.
  EXPECT_FALSE(open->GetTextProperty("Filter", text));
}

TEST_F(MenusTest, SubMenuImagesServeTheItemsBelowInsteadOfTheMenus) {
  auto* bar = new TMainMenu(form.get());
  form->SetMenu(bar);
  TImageList* menuImages = gridtest::SquareImageList(form.get(), {Qt::red});
  TImageList* windowImages = gridtest::SquareImageList(form.get(), {Qt::blue});
  bar->SetImages(menuImages);
  TMenuItem* windows = Item(bar->Items(), "Venster");
  TMenuItem* first = Item(windows, "Hoofdvenster");
  first->SetImageIndex(0);
  const auto colour = [](TMenuItem* item) {
    // Pixel (8, 8) lies inside the picture whether the pixmap comes out at the list's 13 by 13 or
    // at the 16 by 16 asked for.
    return MenuAccess::Action(*item)->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
  };
  EXPECT_EQ(colour(first), QColor(Qt::red));

  // The items exist already, so their icons have to be looked up again: number 0 turns from red to
  // blue without a change to the item itself.
  windows->SetSubMenuImages(windowImages);
  EXPECT_EQ(colour(first), QColor(Qt::blue));
  // "Meer" has no images of its own, so the search from "Notities" passes it and stops at
  // "Venster".
  TMenuItem* nested = Item(Item(windows, "Meer"), "Notities");
  nested->SetImageIndex(0);
  EXPECT_EQ(colour(nested), QColor(Qt::blue)) << "the nearest parent with images decides";
  // Without sub-menu images the search runs on to the menu bar's list, for both depths.
  windows->SetSubMenuImages(nullptr);
  EXPECT_EQ(colour(first), QColor(Qt::red));
  EXPECT_EQ(colour(nested), QColor(Qt::red));
}

TEST_F(MenusTest, ItemStateReachesTheMenuAndRadioItemsExcludeEachOther) {
  auto* menu = new TPopupMenu(form.get());
  auto* images = new TImageList(form.get());
  QImage square(16, 16, QImage::Format_ARGB32);
  square.fill(Qt::red);
  TPicture picture;
  PictureAccess::SetImage(picture, square);
  images->Add(picture);
  menu->SetImages(images);

  TMenuItem* copy = Item(menu->Items(), "&Kopie");
  copy->SetShortCut(ShortCut('C', ssCtrl));
  copy->SetImageIndex(0);
  QAction* action = MenuAccess::Action(*copy);
  // The short-cut is part of the text, after a tab, where a Qt menu shows it in a column of its
  // own. A change of short-cut must therefore rebuild the text.
  EXPECT_EQ(action->text(), QStringLiteral("&Kopie\tCtrl+C"));
  EXPECT_FALSE(action->icon().isNull());
  copy->SetShortCut(scNone);
  EXPECT_EQ(action->text(), QStringLiteral("&Kopie"));
  copy->SetImageIndex(5);  // a number the list lacks shows nothing
  EXPECT_TRUE(action->icon().isNull());
  copy->SetEnabled(false);
  copy->SetVisible(false);
  EXPECT_FALSE(action->isEnabled());
  EXPECT_FALSE(action->isVisible());

  std::vector<TMenuItem*> radios;
  for (const char* caption : {"Man", "Vrouw", "Onbekend"}) {
    TMenuItem* item = Item(menu->Items(), caption);
    item->RadioItem = true;
    item->GroupIndex = 1;
    radios.push_back(item);
  }
  // Takes the third item out of group 1 before anything is checked.
  radios[2]->GroupIndex = 2;
  radios[0]->SetChecked(true);
  radios[2]->SetChecked(true);
  // Checking this one clears radios[0], the other member of group 1, in the item and in its
  // QAction alike.
  radios[1]->SetChecked(true);
  EXPECT_FALSE(radios[0]->Checked());
  EXPECT_TRUE(radios[1]->Checked());
  EXPECT_TRUE(radios[2]->Checked()) << "another group keeps its check";
  EXPECT_FALSE(MenuAccess::Action(*radios[0])->isChecked());
  EXPECT_TRUE(MenuAccess::Action(*radios[1])->isChecked());
}

TEST_F(MenusTest, ClicksRunAfterTheMenuAndMayFreeTheItem) {
  auto* menu = new TPopupMenu(form.get());
  std::vector<std::string> clicks;
  TMenuItem* check = Item(menu->Items(), "Vast", &clicks);
  check->AutoCheck = true;
  TMenuItem* gone = Item(menu->Items(), "Weg");
  gone->OnClick = [&](TObject* sender) {
    // Logged before the Free below, since freeing the item may destroy this handler together with
    // what it captured.
    clicks.push_back("Weg");
    static_cast<TMenuItem*>(sender)->Free();  // a menu rebuilt from its own click
  };
  TMenuItem* off = Item(menu->Items(), "Uit", &clicks);
  off->SetEnabled(false);

  MenuAccess::Action(*check)->trigger();
  EXPECT_TRUE(clicks.empty()) << "the click waits until Qt is done with the menu";
  Simulate::ProcessEvents();
  EXPECT_TRUE(check->Checked());
  EXPECT_TRUE(MenuAccess::Action(*check)->isChecked());
  MenuAccess::Action(*check)->trigger();  // Qt's own toggle gives way to the item's state
  Simulate::ProcessEvents();
  EXPECT_FALSE(check->Checked());
  EXPECT_FALSE(MenuAccess::Action(*check)->isChecked());

  MenuAccess::Action(*gone)->trigger();
  Simulate::ProcessEvents();
  // Called directly, past Qt's own check of the action: a disabled item must ignore this as well,
  // so "Uit" stays out of the log.
  off->Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Vast", "Vast", "Weg"}));
  EXPECT_EQ(Captions(menu->Items()), (std::vector<std::string>{"Vast", "Uit"}));
}

TEST_F(MenusTest, OpeningASubMenuLetsItsItemRebuildIt) {
  auto* menu = new TPopupMenu(form.get());
  TMenuItem* windows = Item(menu->Items(), "Venster");
  Item(windows, "oud");
  int rebuilds = 0;
  windows->OnClick = [&](TObject*) {
    ++rebuilds;
    windows->Clear();
    Item(windows, "Personen");
    Item(windows, "Bronnen");
  };
  // This pointer is used again after the rebuild. The handler empties the item while its menu is
  // opening, so the same QMenu must survive Clear and then hold the two new items.
  QMenu* sub = MenuAccess::Action(*windows)->menu();
  // popup returns at once, where exec would wait for the user to close the menu.
  sub->popup(QPoint(50, 50));
  Simulate::ProcessEvents();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(Captions(windows), (std::vector<std::string>{"Personen", "Bronnen"}));
  EXPECT_EQ(sub->actions().size(), 2);
  sub->hide();
}

// The order in which a key finds its command, also for keys that two commands carry.
TEST_F(MenusTest, ShortCutsFollowAFixedOrderAndPassWhenDisabled) {
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 300, 200);
  auto* edit = new TEdit(form.get());
  edit->SetParent(panel);
  std::vector<std::string> clicks;
  auto* main = new TMainMenu(form.get());
  form->SetMenu(main);
  TMenuItem* show = Item(main->Items(), "Tonen", &clicks);
  TMenuItem* kinship = Item(show, "Verwantschap", &clicks);
  TMenuItem* windows = Item(show, "Vensters", &clicks);
  auto* list = new TActionList(form.get());
  auto* import = new TAction(form.get());
  auto* exportAction = new TAction(form.get());
  // Both actions get the same key. They join the list in this order, which is what decides between
  // them later.
  for (TAction* action : {import, exportAction}) {
    action->SetActionList(list);
    action->SetShortCut(ShortCut('I', ssCtrl | ssShift));
    // The action is captured by value, because the loop variable is gone by the time a key runs
    // the handler.
    action->OnExecute = [&clicks, action, import](TObject*) { clicks.push_back(action == import ? "import" : "export"); };
  }
  auto* popup = new TPopupMenu(form.get());
  TMenuItem* paste = Item(popup->Items(), "Plakken", &clicks);
  paste->SetShortCut(ShortCut('V', ssCtrl));
  // The menu belongs to the panel, not to the edit that has the focus, so the search for a key has
  // to climb from the edit to its parent.
  panel->SetPopupMenu(popup);
  TMenuItem* menuPaste = Item(show, "Plakken (menu)", &clicks);
  menuPaste->SetShortCut(ShortCut('V', ssCtrl));
  for (TMenuItem* item : {kinship, windows}) item->SetShortCut(ShortCut('V', ssCtrl | ssShift));
  std::vector<uint16_t> keysDown;
  // With KeyPreview the form receives keys typed in the edit, which lets keysDown record those
  // that no command took.
  form->KeyPreview = true;
  form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keysDown.push_back(key); };
  form->Show();
  edit->SetFocus();
  Simulate::ProcessEvents();

  struct Case {
    uint16_t key;
    TShiftState shift;
    std::vector<std::string> clicked;
  };
  // A command in the main menu first clicks the item above it, so "Tonen" precedes "Verwantschap"
  // in the log.
  const std::vector<Case> cases = {
      {'V', ssCtrl | ssShift, {"Tonen", "Verwantschap"}},  // the first item in menu order
      {'I', ssCtrl | ssShift, {"import"}},                 // the first action in list order
      {'V', ssCtrl, {"Plakken"}},                          // the focused control's popup menu first
  };
  for (const Case& c : cases) {
    clicks.clear();
    Simulate::Key(edit, c.key, c.shift);
    EXPECT_EQ(clicks, c.clicked) << c.key;
  }
  EXPECT_TRUE(keysDown.empty()) << "a key taken by a command reaches no OnKeyDown";

  // A disabled first command lets the key pass on, to the next place and to OnKeyDown.
  paste->SetEnabled(false);
  clicks.clear();
  Simulate::Key(edit, 'V', ssCtrl);
  // The popup's item is disabled, so the same key goes on to the main menu, again by way of
  // "Tonen".
  EXPECT_EQ(clicks, (std::vector<std::string>{"Tonen", "Plakken (menu)"}));
  kinship->SetEnabled(false);
  import->SetEnabled(false);
  clicks.clear();
  Simulate::Key(edit, 'V', ssCtrl | ssShift);
  Simulate::Key(edit, 'I', ssCtrl | ssShift);
  // "Tonen" is clicked before "Verwantschap" turns out to be disabled. The search then stops:
  // "Vensters" and the export action carry the same keys and are enabled, yet neither runs.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Tonen"}));
  EXPECT_EQ(keysDown, (std::vector<uint16_t>{'V', 'I'}));

  // A hidden item keeps its short-cut; one whose parent is disabled does not fire.
  kinship->SetEnabled(true);
  kinship->SetVisible(false);
  clicks.clear();
  Simulate::Key(edit, 'V', ssCtrl | ssShift);
  // The press before this one ran the hidden item. The next one finds its parent disabled and adds
  // nothing, so the log holds a single pair.
  show->SetEnabled(false);
  Simulate::Key(edit, 'V', ssCtrl | ssShift);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Tonen", "Verwantschap"}));
}

TEST_F(MenusTest, PopupRaisesOnPopupFirstAndRightClicksFindTheNearestMenu) {
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetAlign(alClient);
  auto* grid = new TAdvStringGrid(form.get());
  grid->SetParent(panel);
  grid->SetBounds(10, 10, 200, 120);
  grid->SetRowCount(5);
  auto* panelMenu = new TPopupMenu(form.get());
  auto* rowMenu = new TPopupMenu(form.get());
  std::vector<std::string> shown;
  for (TPopupMenu* menu : {panelMenu, rowMenu}) {
    Item(menu->Items(), menu == panelMenu ? "Ouder" : "Rij");
    // menu and panelMenu are captured by value, as menu changes with each turn of the loop; shown
    // is shared by both handlers and outlives the clicks.
    menu->OnPopup = [&shown, menu, panelMenu](TObject*) {
      shown.push_back(menu == panelMenu ? "panel" : "row");
      EXPECT_FALSE(MenuAccess::Menu(*menu)->isVisible()) << "OnPopup comes before the menu shows";
    };
  }
  panel->SetPopupMenu(panelMenu);
  // The grid switches its menu per row: rows 1 and 2 have one, the others leave the click to the
  // panel.
  grid->OnRightClickCell = [&](TObject*, int row, int) { grid->SetPopupMenu(row == 1 || row == 2 ? rowMenu : nullptr); };
  form->Show();
  Simulate::ProcessEvents();

  // Taken after the form is shown and its events have run, when the grid has its place. The column
  // comes first, so this is row 2.
  const TRect row2 = grid->CellRect(1, 2);
  const TRect row4 = grid->CellRect(1, 4);
  // The cell handler must run before a menu is looked for, since it is what gives the grid rowMenu
  // for this row.
  Simulate::ClickAt(grid, {row2.Left + 3, row2.Top + 3}, mbRight);
  EXPECT_TRUE(MenuAccess::Menu(*rowMenu)->isVisible());
  EXPECT_EQ(rowMenu->PopupComponent(), grid);
  rowMenu->CloseMenu();
  // Row 4 sets the grid's menu to null, so the search goes on to the panel, and PopupComponent
  // names the panel and not the grid that was clicked.
  Simulate::ClickAt(grid, {row4.Left + 3, row4.Top + 3}, mbRight);
  EXPECT_TRUE(MenuAccess::Menu(*panelMenu)->isVisible());
  EXPECT_EQ(panelMenu->PopupComponent(), panel);
  panelMenu->CloseMenu();
  EXPECT_EQ(shown, (std::vector<std::string>{"row", "panel"}));

  // Popup by code at a screen position; a freed menu leaves no dangling reference.
  panelMenu->Popup(100, 120);
  EXPECT_EQ(MenuAccess::Menu(*panelMenu)->pos(), QPoint(100, 120));
  panelMenu->CloseMenu();
  panelMenu->Free();
  EXPECT_EQ(panel->PopupMenu(), nullptr);
}

TEST_F(MenusTest, TheMenuBarLiesAboveTheClientArea) {
  auto* top = new TPanel(form.get());
  top->SetParent(form.get());
  top->SetAlign(alTop);
  top->SetHeight(30);
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 40, 100, 22);
  // Measured before the form has a menu, as the height to compare with while the bar is there and
  // after it is gone.
  const int clientHeight = form->ClientHeight();
  auto* main = new TMainMenu(form.get());
  Item(main->Items(), "&Bestand");
  form->SetMenu(main);
  form->Show();
  Simulate::ProcessEvents();

  const int bar = MenuAccess::Bar(*main)->height();
  ASSERT_GT(bar, 0);
  EXPECT_EQ(form->ClientHeight(), clientHeight - bar);
  EXPECT_EQ(top->Top(), 0);
  // Top() counts from the client area below the bar, the widget's y from the top of the window.
  // With a bar of 22 pixels, for example, the edit's Top of 40 is y 62.
  EXPECT_EQ(top->Handle()->y(), bar);
  EXPECT_EQ(edit->Top(), 40);
  EXPECT_EQ(edit->Handle()->y(), 40 + bar);
  // A move made while the bar is shown must add the bar's height as well, not only the move that
  // placed it.
  edit->SetTop(50);
  EXPECT_EQ(edit->Handle()->y(), 50 + bar);

  form->SetMenu(nullptr);
  EXPECT_EQ(form->ClientHeight(), clientHeight);
  EXPECT_EQ(edit->Handle()->y(), 50);
  form->SetMenu(main);
  // The form must drop its pointer to the freed menu and also give the bar's room back, or the
  // edit would stay too low.
  main->Free();  // the form loses its menu with it
  EXPECT_EQ(form->Menu(), nullptr);
  EXPECT_EQ(edit->Handle()->y(), 50);
}

// The window's font (or the desktop's menu font) may change after the bar was placed: the bar
// then takes the height its items need, every item stays on it (none goes behind the extension
// button), and the window's content moves below it.
TEST_F(MenusTest, ALargerMenuFontGivesTheBarTheHeightOfItsItems) {
  auto* main = new TMainMenu(form.get());
  TMenuItem* first = Item(main->Items(), "&Bestand");
  TMenuItem* last = Item(main->Items(), "&Help");
  auto* top = new TPanel(form.get());
  top->SetParent(form.get());
  top->SetAlign(alTop);
  form->SetMenu(main);
  form->Show();
  Simulate::ProcessEvents();
  QMenuBar* bar = MenuAccess::Bar(*main);
  const int before = bar->height();
  // A negative value is a character height, so the letters alone become twice as high as the
  // present bar, which then has to grow.
  form->Font().SetHeight(-2 * before);
  Simulate::ProcessEvents();
  EXPECT_GT(bar->height(), before);
  for (const TMenuItem* item : {first, last}) {
    const TBounds place = MenuAccess::BarItemBounds(*item);
    // A width above 0 stands for an item that still has its place on the bar.
    EXPECT_GT(place.Width, 0) << item->Caption().ToUtf8();
    EXPECT_LE(place.Top + place.Height, bar->height()) << item->Caption().ToUtf8();
  }
  EXPECT_EQ(top->Handle()->y(), bar->height());
}

TEST_F(MenusTest, MenuBarItemsWithADrawingHandlerAreDrawnByIt) {
  auto* main = new TMainMenu(form.get());
  Item(main->Items(), "&Bestand");
  TMenuItem* donate = Item(main->Items(), "Doneer!");
  form->SetMenu(main);
  form->Show();
  Simulate::ProcessEvents();
  // The width without a handler, needed both to measure the gain and to check that it disappears
  // again.
  const int plainWidth = MenuAccess::BarItemBounds(*donate).Width;

  bool reminder = true;
  // reminder is captured by reference, so each drawing uses its value of that moment.
  donate->SetOnDrawItem([&](TObject*, TMenuItemLook& look, bool) {
    look.Background = reminder ? clMoneyGreen : clWhite;
    look.TextColor = clBlack;
    look.Style = reminder ? TFontStyles{fsBold} : TFontStyles{0};
    look.ExtraWidth = 9;
  });
  Simulate::ProcessEvents();
  const TBounds place = MenuAccess::BarItemBounds(*donate);
  EXPECT_GT(place.Width, plainWidth + 9) << "the extra width, and room for the bold text";
  const auto pixel = [&] {
    const QImage shot = MenuAccess::Bar(*main)->grab().toImage();
    // Two pixels in from the item's corner, to meet its background and not its text.
    return shot.pixelColor(place.Left + 2, place.Top + 2);
  };
  EXPECT_EQ(pixel(), QColor(0xC0, 0xDC, 0xC0));
  // No repaint is asked for: grab draws the bar anew, which calls the handler again with the new
  // value.
  reminder = false;
  EXPECT_EQ(pixel(), QColor(Qt::white));
  // Without a handler the item returns to the usual drawing, and both its extra width and its own
  // background must go.
  donate->SetOnDrawItem(nullptr);
  Simulate::ProcessEvents();
  EXPECT_EQ(MenuAccess::BarItemBounds(*donate).Width, plainWidth);
  EXPECT_NE(pixel(), QColor(Qt::white));
}

}  // namespace
