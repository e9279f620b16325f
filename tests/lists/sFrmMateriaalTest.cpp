/*
 * Runs the material window on a small tree of two persons and three items, and checks the grid,
 * the detail pane, the stored records and what reaches the desktop. SetUp swaps the desktop
 * launcher for one that only records, and W() builds the window with callbacks that log into
 * `visited`, `commits` and `mainBox`. Rows and columns are looked up by item and by kind, because
 * sorting and column order can move them. Stored, LinkBits and Pool read the tree's data again, so
 * saved values are checked apart from what the window displays.
 */
#include "lists/sFrmMateriaal.h"

#include <gtest/gtest.h>

#include "core/ExclusiveAccess.h"
#include "lists/MaterialList.h"
#include "lists/sFrmViewerFoto.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/ToolBars.h"
#include "tests/lists/MaterialFixture.h"
#include "tests/lists/ScriptedBoxes.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/StamboomMateriaal.h"

namespace {

using namespace MaterialList;

// The launcher hook is given a plain function, which cannot capture the fixture, so the log lives
// at namespace scope and SetUp clears it.
std::vector<std::vector<std::string>> launched;
bool RecordLaunch(const std::vector<std::string>& argv) {
  launched.push_back(argv);
  // Reports success without starting a program.
  return true;
}

class MateriaalWindowTest : public liststest::MaterialTest {
 protected:
  void SetUp() override {
    MaterialTest::SetUp();
    launched.clear();
    Shell::TestHooks::SetLauncher(&RecordLaunch);
    jan = Person(u"Jan", u"Jansen");
    piet = Person(u"Piet", u"Pieters");
    File("foto.png", Png(8, 6));
    File("brief.txt", "brief");
    // The first link is published and the second is not, which gives the grayed check box. The
    // item shares its description text with `brief`.
    foto = Material(u"foto.png", u"Gedeeld", true, {jan, piet}, {true, false});
    brief = Material(u"brief.txt", u"Gedeeld", true, {jan});
    // No file of this name is written, so this item stands for missing material.
    weg = Material(u"weg.pdf", u"Ontbreekt", false, {piet});
  }
  void TearDown() override {
    delete window;
    Shell::TestHooks::SetLauncher(nullptr);
    ExclusiveAccess = false;
    MaterialTest::TearDown();
  }
  TFrmMateriaal& W() {
    if (!window) {
      window = CreateForm<TFrmMateriaal>(nullptr, tree.get());
      // The callbacks are attached before Show, so calls made while the window opens are logged
      // too. `currentPerson` is read at the time of the call, so a test can set it at any point.
      window->CurrentPersoon = [this] { return currentPerson; };
      window->OnGotoPersoonMateriaal = [this](uint32_t p, uint32_t m) { visited.emplace_back(p, m); };
      window->OnCommitAndRefresh = [this] { ++commits; };
      window->OnSetMateriaalPubliek = [this](bool publish) { mainBox.push_back(publish); };
      window->SetBounds(0, 0, 1000, 700);
      window->Show();
    }
    return *window;
  }
  // The display column of a kind.
  static int ColumnOf(int kind) {
    const auto& order = nsProgrammaSettings::MaterialList.ColumnOrder;
    // A kind that is not in the order yields its size, a column past the last one.
    return static_cast<int>(std::find(order.begin(), order.end(), kind) - order.begin());
  }
  std::string Header(int kind) { return W().GridMateriaal->DisplayText(ColumnOf(kind), 0).ToUtf8(); }
  int RowOf(uint32_t material) {
    const std::vector<uint32_t> order = ListOrder();
    // Row 0 is the header, hence the + 1: with three items, the last in the order has index 2 and
    // sits in row 3. An unknown item gives a row past the end.
    return static_cast<int>(std::find(order.begin(), order.end(), material) - order.begin()) + 1;
  }
  // Moving the grid row is what loads the item into the detail pane.
  void Select(uint32_t material) { W().GridMateriaal->SetRow(RowOf(material)); }
  ARCHIVE Stored(uint32_t material) { return tree->Materiaal().List().get(material); }
  std::vector<bool> LinkBits(uint32_t material) {
    std::vector<bool> bits;
    for (const ARCHIVE_KOPPELING& link : PersonLinks(*tree, material)) bits.push_back(link.GetVlag());
    return bits;
  }
  void HeaderClick(int kind, bool shift) {
    if (shift) KeyState::TestHooks::SetModifiers(ssShift);
    // Row 0 makes this a click on the header. Clearing the modifiers afterwards keeps Shift from
    // leaking into later steps.
    W().cmpMateriaal->GridClickCell(W().GridMateriaal, 0, ColumnOf(kind));
    KeyState::TestHooks::ClearModifiers();
  }
  TMenuItem* PopupItem(const std::string& caption) {
    // Finds an item by caption in the menu as last built, so HeaderPopup has to run first; null
    // when there is no such caption.
    TMenuItem* root = W().GridMateriaalPopupMenu->Items();
    for (int i = 0; i < root->Count(); ++i)
      if (root->Items(i)->Caption().ToUtf8() == caption) return root->Items(i);
    return nullptr;
  }
  void HeaderPopup() { W().BuildPopupMenu(0); }

  TFrmMateriaal* window = nullptr;
  uint32_t jan = 0, piet = 0, foto = 0, brief = 0, weg = 0, currentPerson = 0;
  std::vector<std::pair<uint32_t, uint32_t>> visited;
  std::vector<bool> mainBox;
  int commits = 0;
  liststest::ScriptedBoxes boxes;
};

TEST_F(MateriaalWindowTest, ShowsEveryItemSortedByName) {
  TFrmMateriaal& w = W();
  EXPECT_EQ(registry.Names().front(), "Register 19");
  // The header row plus three items.
  EXPECT_EQ(w.GridMateriaal->RowCount(), 4);
  EXPECT_EQ(w.StatusBar->Panels(0).Text().ToUtf8(), "Bestanden: 3");
  // A sort key's header is bold and carries its rank, so (1) is the first key.
  EXPECT_EQ(Header(Kolom::Naam), "<b>Naam (1)</b>");
  EXPECT_EQ(Header(Kolom::Type), "Type");
  EXPECT_EQ(w.GridMateriaal->ColWidths(ColumnOf(Kolom::Nummer)), 0) << "Materiaal# starts hidden";
  EXPECT_EQ(w.GridMateriaal->DisplayText(ColumnOf(Kolom::Naam), 1).ToUtf8(), "brief.txt");
  EXPECT_EQ(w.GridMateriaal->DisplayText(ColumnOf(Kolom::Bestaand), RowOf(weg)).ToUtf8(), "-");
}

TEST_F(MateriaalWindowTest, HeaderClicksChooseTheSortKeys) {
  W();
  HeaderClick(Kolom::Naam, true);
  EXPECT_EQ(Header(Kolom::Naam), "<b>Naam (1)</b>") << "the only key stays";
  // With Shift a column joins the existing keys, so Type becomes the second one after Naam.
  HeaderClick(Kolom::Type, true);
  EXPECT_EQ(Header(Kolom::Type), "<b>Type (2)</b>");
  // Without Shift the clicked column replaces the keys, and Naam loses its mark.
  HeaderClick(Kolom::Omschrijving, false);
  EXPECT_EQ(Header(Kolom::Omschrijving), "<b>Omschrijving (1)</b>");
  EXPECT_EQ(Header(Kolom::Naam), "Naam");
  // The other two items have the same description, so only the last place follows from this key.
  EXPECT_EQ(ListOrder().back(), weg) << "Ontbreekt sorts after Gedeeld";
}

TEST_F(MateriaalWindowTest, ALockedSortOnlySaysSo) {
  W();
  W().ButLockClick(nullptr);
  ASSERT_TRUE(nsProgrammaSettings::MaterialList.SortLock);
  boxes.Expect(1);
  HeaderClick(Kolom::Type, false);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"De sortering is vastgezet."});
  EXPECT_EQ(Header(Kolom::Naam), "<b>Naam (1)</b>");
}

TEST_F(MateriaalWindowTest, ASortKeyCannotBeHiddenAndAHiddenColumnComesBackAtItsWidth) {
  W();
  HeaderPopup();
  ASSERT_NE(PopupItem("Naam"), nullptr);
  EXPECT_FALSE(PopupItem("Naam")->Enabled());
  TMenuItem* type = PopupItem("Type");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->Checked());
  // Taken before hiding, because a hidden column has width 0 and the old width must come back
  // later.
  const int width = W().GridMateriaal->ColWidths(ColumnOf(Kolom::Type));
  W().ColumnMenuItemClick(type);
  EXPECT_EQ(W().GridMateriaal->ColWidths(ColumnOf(Kolom::Type)), 0);
  // The menu is built again and the item looked up afresh, rather than reusing the `type` pointer
  // from the earlier build.
  HeaderPopup();
  W().ColumnMenuItemClick(PopupItem("Type"));
  EXPECT_EQ(W().GridMateriaal->ColWidths(ColumnOf(Kolom::Type)), width);
  // Makes Type the sort key, so that the default setting has something to undo.
  HeaderClick(Kolom::Type, false);
  HeaderPopup();
  W().ColumnMenuItemClick(PopupItem("Standaardinstelling"));
  EXPECT_EQ(nsProgrammaSettings::MaterialList.ColumnSort[0], 4);
  EXPECT_EQ(Header(Kolom::Naam), "<b>Naam (1)</b>");
}

TEST_F(MateriaalWindowTest, SelectingARowShowsTheItemWithItsPersons) {
  currentPerson = piet;
  TFrmMateriaal& w = W();
  Select(foto);
  EXPECT_EQ(w.Current().Number, foto);
  EXPECT_EQ(w.LblFotonaam->Caption().ToUtf8(), "foto.png");
  // The test picture was made 8 wide, so this width shows that foto.png itself was loaded.
  EXPECT_EQ(w.Foto->Picture().Width(), 8) << "the picture is shown";
  EXPECT_EQ(w.Omschrijving->Text().ToUtf8(), "Gedeeld");
  EXPECT_EQ(w._MATPRIV->State(), cbGrayed) << "one link does not publish it";
  ASSERT_EQ(w.LinkedPersons().size(), 2u);
  // The links are listed as jan, then piet, below the header row, so piet is in row 2.
  EXPECT_EQ(w.GridPersonen->Row(), 2) << "the main window's person is selected";
  EXPECT_EQ(w.GridPersonen->DisplayText(1, 0).ToUtf8(), "<b>Gekoppelde personen</b>");
  // The tick marks a published link: jan's row has one and piet's is empty.
  EXPECT_NE(w.GridPersonen->DisplayText(0, 1).ToUtf8().find("\u2713"), std::string::npos);
  EXPECT_EQ(w.GridPersonen->DisplayText(0, 2).ToUtf8(), "");
  // The jump uses the selected person row and the current item, here piet with foto.
  w.GridPersonenDblClick(nullptr);
  EXPECT_EQ(visited, (std::vector<std::pair<uint32_t, uint32_t>>{{piet, foto}}));
}

// A stored name comes from the tree's data: a picture it names outside the material folder, or in
// a hidden folder of a home folder that is the material folder, is never read for the preview.
TEST_F(MateriaalWindowTest, APictureOutsideTheFolderOrInAHiddenFolderOfItIsNotShown) {
  const std::string home = testsupport::HomeFolder();
  File("../buiten.png", Png(8, 6));
  std::filesystem::create_directories(home + "/.ssh");
  testsupport::WriteBytes(home + "/.ssh/sleutel.png", Png(8, 6));
  const uint32_t outside = Material(u"../buiten.png", u"Buiten", true, {jan});
  const uint32_t hidden = Material(u".ssh/sleutel.png", u"Verborgen", true, {jan});
  TFrmMateriaal& w = W();
  struct Case {
    uint32_t Material;
    std::string Folder;
  };
  // Each case needs its own folder: the hidden name leads to the written file only when the home
  // folder is the material folder.
  for (const Case& c : {Case{outside, folder}, Case{hidden, home + "/"}}) {
    SCOPED_TRACE(c.Folder);
    tree->GetSettings().SetFilesPath(persontest::U(c.Folder));
    // In the first case foto.png is in the folder, so a picture is up before the refused item is
    // selected and has to be taken down again.
    Select(foto);
    Select(c.Material);
    // The item is still selected as usual; only its picture is withheld.
    EXPECT_EQ(w.Current().Number, c.Material);
    EXPECT_TRUE(w.Foto->Picture().Empty());
  }
}

TEST_F(MateriaalWindowTest, ClickingTheBoxSetsTheItemAndEveryLink) {
  TFrmMateriaal& w = W();
  Select(foto);
  w._MATPRIV->SetChecked(false);  // as the user's click
  EXPECT_FALSE(Stored(foto).IsPublish());
  EXPECT_EQ(LinkBits(foto), (std::vector<bool>{false, false}));
  // Checking the box again publishes both links, including the one that was unpublished at the
  // start. The earlier mix is not restored.
  w._MATPRIV->SetChecked(true);
  EXPECT_TRUE(Stored(foto).IsPublish());
  EXPECT_EQ(LinkBits(foto), (std::vector<bool>{true, true}));
  EXPECT_EQ(w._MATPRIV->State(), cbChecked);
  // The main window is told once for each change, with the new state.
  EXPECT_EQ(mainBox, (std::vector<bool>{false, true}));
}

// Two items share one description text: changing one gives it a text of its own, and the other
// keeps the shared one.
TEST_F(MateriaalWindowTest, ANewDescriptionLeavesASharedTextAlone) {
  TFrmMateriaal& w = W();
  const uint32_t shared = Stored(foto).Description;
  // Precondition of the test: both items hold the same text id, not just equal words.
  ASSERT_EQ(Stored(brief).Description, shared);
  Select(brief);
  w.Omschrijving->SetText(u"Brief van oom & tante");
  // The memo's text is stored when the field is left, so the exit handler is called after setting
  // it.
  w.OmschrijvingExit(w.Omschrijving);
  EXPECT_NE(Stored(brief).Description, shared);
  EXPECT_EQ(Pool(Stored(brief).Description), "Brief van oom & tante");
  EXPECT_EQ(Pool(shared), "Gedeeld");
  EXPECT_EQ(Stored(foto).Description, shared);
  // The only link of the item takes the description as well.
  EXPECT_EQ(PersonLinks(*tree, brief).front().OmschrijvingId, Stored(brief).Description);
  // The item and its link change together under a single commit.
  EXPECT_EQ(commits, 1);
  // The grid cell holds markup, so the ampersand is escaped there, while the pool keeps the plain
  // text.
  EXPECT_EQ(w.GridMateriaal->DisplayText(ColumnOf(Kolom::Omschrijving), RowOf(brief)).ToUtf8(),
            "Brief van oom &amp; tante");
  // Clearing it points the item at no text; the text stays in the pool.
  const uint32_t own = Stored(brief).Description;
  w.Omschrijving->SetText(UnicodeString());
  w.OmschrijvingExit(w.Omschrijving);
  // Id 0 means the item has no description.
  EXPECT_EQ(Stored(brief).Description, 0u);
  EXPECT_EQ(Pool(own), "Brief van oom & tante");
  // A shared item's links keep their own descriptions.
  Select(foto);
  w.Omschrijving->SetText(u"Nieuw");
  w.OmschrijvingExit(w.Omschrijving);
  // With two links the new text goes to the item alone; `brief` passed it on because it had just
  // one.
  for (const ARCHIVE_KOPPELING& link : PersonLinks(*tree, foto)) EXPECT_EQ(link.OmschrijvingId, shared);
}

TEST_F(MateriaalWindowTest, NothingIsWrittenWhileTheTreeTakesNoWrites) {
  TFrmMateriaal& w = W();
  Select(foto);
  const ARCHIVE before = Stored(foto);
  // Switched on while the window is already open and an item is loaded, so the handlers have to
  // check it at the moment of writing.
  ExclusiveAccess = true;
  w.Omschrijving->SetText(u"Niet bewaard");
  w.OmschrijvingExit(w.Omschrijving);
  w._MATPRIV->SetChecked(false);
  ExclusiveAccess = false;
  EXPECT_EQ(Stored(foto).Description, before.Description);
  EXPECT_TRUE(Stored(foto).IsPublish());
  // The mix of one published and one unpublished link shows that neither was touched.
  EXPECT_EQ(LinkBits(foto), (std::vector<bool>{true, false}));
  EXPECT_EQ(w.Omschrijving->Text().ToUtf8(), "Gedeeld") << "the stored text is shown again";
  EXPECT_EQ(commits, 0);
}

TEST_F(MateriaalWindowTest, ADoubleClickOpensAPhotoInTheViewerAndOtherFilesOnTheDesktop) {
  TFrmMateriaal& w = W();
  Select(foto);
  w.FotoDblClick(w.Foto);
  // The viewer is not returned by the double click, so it is looked up among the window's
  // components and is not deleted here.
  TFrmFotoViewer* viewer = nullptr;
  for (int i = 0; i < w.ComponentCount(); ++i)
    if (auto* v = dynamic_cast<TFrmFotoViewer*>(w.Components(i))) viewer = v;
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Caption().ToUtf8(), folder + "foto.png");
  EXPECT_TRUE(launched.empty());
  Select(brief);
  w.FotoDblClick(w.Foto);
  ASSERT_EQ(launched.size(), 1u);
  // Only the last argument is compared, which leaves open which program is launched.
  EXPECT_EQ(launched.back().back(), "file://" + folder + "brief.txt");
  Select(weg);
  w.FotoDblClick(w.Foto);
  EXPECT_EQ(launched.size(), 1u) << "a missing file opens nothing";
}

TEST_F(MateriaalWindowTest, AFileOutsideTheMaterialFolderIsNotHandedToTheDesktop) {
  const std::string outside = testsupport::ScratchFolder("buiten") + "/run.txt";
  // The file has to exist: a missing one opens nothing either, and the test would then pass for
  // the wrong reason.
  testsupport::WriteBytes(outside, "x");
  const uint32_t escape = Material(u"../buiten/run.txt", nullptr, true, {jan});
  TFrmMateriaal& w = W();
  Select(escape);
  boxes.Expect(1);
  // Ctrl with a single click is a second way to open a file, next to the double click, and must
  // follow the folder rule as well.
  KeyState::TestHooks::SetModifiers(ssCtrl);
  w.FotoClick(w.Foto);
  KeyState::TestHooks::ClearModifiers();
  EXPECT_TRUE(launched.empty());
  // The refusal is announced in exactly one box, unlike a missing file, which is passed over
  // silently on a double click.
  ASSERT_EQ(boxes.texts.size(), 1u);
}

// The viewer's Bewerken hands a photo to the desktop by the same rule as the material window: any
// folder the tree may use, outside the home folder too, but never a file in a protected place.
TEST_F(MateriaalWindowTest, TheViewerOpensForEditingWhatTheMaterialFolderRuleAllows) {
  std::string removable = (std::filesystem::temp_directory_path() / "orvelin-media-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so `removable` holds the real path from here
  // on.
  ASSERT_NE(mkdtemp(removable.data()), nullptr);
  // Removes the folder on every way out, including the early return of a failed ASSERT. It is set
  // up after mkdtemp, so it copies the final path, and the error_code overload keeps the
  // destructor from throwing.
  struct Removed {
    std::string path;
    ~Removed() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } removed{removable};
  testsupport::WriteBytes(removable + "/foto.png", Png(4, 4));
  const std::string home = testsupport::HomeFolder();
  std::filesystem::create_directories(home + "/.ssh");
  testsupport::WriteBytes(home + "/.ssh/foto.png", Png(4, 4));
  struct Case {
    std::string file, folder;
    bool opens;
  };
  for (const Case& c : {Case{removable + "/foto.png", removable, true}, Case{home + "/.ssh/foto.png", home, false}}) {
    SCOPED_TRACE(c.file);
    // Launches of the previous case must not count for this one.
    launched.clear();
    // Created without an owner, so the loop deletes it at the end of each round.
    auto* viewer = CreateForm<TFrmFotoViewer>(nullptr, persontest::U(c.file), persontest::U(c.folder));
    viewer->Show();
    // Runs events still queued after Show, so the picture is judged once they are done.
    Simulate::ProcessEvents();
    EXPECT_EQ(viewer->Foto->Picture().Empty(), !c.opens) << "shown only what the rule allows";
    // Only the refused case raises a box; in the allowed case none is expected.
    if (!c.opens) boxes.Expect(1);
    Simulate::Click(viewer->ButEdit);
    const std::vector<std::vector<std::string>> opened = {{"xdg-open", "file://" + c.file}};
    // Allowed means exactly one command with this file; refused means an empty log.
    EXPECT_EQ(launched, c.opens ? opened : std::vector<std::vector<std::string>>{});
    delete viewer;
  }
}

TEST_F(MateriaalWindowTest, TheSearchBoxMovesToTheFirstMatch) {
  TFrmMateriaal& w = W();
  // Calling front() on an empty list is undefined, so this has to be an ASSERT.
  ASSERT_FALSE(w.cmpMateriaal->SearchFields().empty());
  TEdit* box = w.cmpMateriaal->SearchFields().front().edit;
  box->SetText(u"we");
  ASSERT_TRUE(w.cmpMateriaal->Timer->Enabled());
  // Typing only starts the timer. Calling its handler directly runs the search without waiting,
  // and "we" leads to weg.pdf.
  w.cmpMateriaal->TimerTimer(w.cmpMateriaal->Timer);
  EXPECT_EQ(w.GridMateriaal->Row(), RowOf(weg));
}

TEST_F(MateriaalWindowTest, TheOverviewListsTheCurrentRow) {
  TFrmMateriaal& w = W();
  Select(brief);
  // With one row selected the page holds that row alone; after SelectAllClick the same button
  // lists the others as well.
  w.ButLijstClick(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::string body = LastBody();
  EXPECT_NE(body.find("brief.txt"), std::string::npos);
  EXPECT_EQ(body.find("foto.png"), std::string::npos);
  w.SelectAllClick(nullptr);
  w.ButLijstClick(nullptr);
  EXPECT_NE(LastBody().find("foto.png"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(MateriaalWindowTest, TheDescriptionMenuFollowsTheMemo) {
  TFrmMateriaal& w = W();
  Select(brief);
  // The cast on the last return gives both returns the type TMenuItem*, which the lambda needs to
  // deduce its result. Null means the caption is not in the menu.
  const auto item = [&w](const char* caption) {
    TMenuItem* root = w.OmschrijvingMenu->Items();
    for (int i = 0; i < root->Count(); ++i)
      if (root->Items(i)->Caption().ToUtf8() == caption) return root->Items(i);
    return static_cast<TMenuItem*>(nullptr);
  };
  // Nothing is selected in the memo yet, so Knippen is off, while its text "Gedeeld" can still be
  // selected as a whole.
  w.OmschrijvingMenuPopup(nullptr);
  ASSERT_NE(item("Knippen"), nullptr);
  EXPECT_FALSE(item("Knippen")->Enabled());
  EXPECT_TRUE(item("Alles selecteren")->Enabled());
  w.Omschrijving->SelectAll();
  // The enabled states are set when the menu pops up, so the handler has to run again after the
  // selection changes.
  w.OmschrijvingMenuPopup(nullptr);
  EXPECT_TRUE(item("Knippen")->Enabled());
  EXPECT_TRUE(item("Verwijderen")->Enabled());
}

}  // namespace
