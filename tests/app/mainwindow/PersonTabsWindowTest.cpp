// The person window's material panel, relatives grids, witnesses and tabs, on the fixture family.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ExclusiveAccess.h"
#include "model/PersonComplete.h"
#include "platform/runtime/DialogService.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonTabGeboorte.h"
#include "app/mainwindow/PersoonTabRelatie.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonMaterial.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonWitnesses.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"
#include "tree/StamboomTeksten.h"
#include "ui/sFrmVenster.h"

namespace {

using mainwindowtest::U;

// Drives the real person window on a fixture family written to a scratch folder, with a scripted
// user answering its boxes. A test goes to a person, calls the window's helper objects for
// material, grids, link commands, witnesses or the birth tab, often through their click and key
// handlers, and then compares three views of the result: the person's own lists, the tree's tables
// and the widgets. Selected rows, the current material and the global settings carry over from one
// step to the next, so the order of the calls matters.
class PersonTabsWindowTest : public personwindowtest::PersonWindowTest {
 protected:
  // The tree file must exist before Start opens it, and the files path can only be set after
  // Start, because it is reached through the window's tree.
  void SetUp() override {
    PersonWindowTest::SetUp();
    folder_ = testsupport::ScratchFolder("tabswindow");
    f = mainwindowtest::MakeFixtureTree(folder_ + "/Familie.orvf");
    Start(f.path);
    // The trailing slash is needed: the tests append file names directly to this string.
    material_ = folder_ + "/materiaal/";
    std::filesystem::create_directories(material_);
    std::filesystem::create_directories(folder_ + "/elders");
    // Material names are stored relative to this path, so a linked materiaal/a.jpg reads back as
    // a.jpg.
    window->Tree()->GetSettings().SetFilesPath(U(material_));
  }
  Stamboom& Tree() { return *window->Tree(); }
  // Fetched from the window at each call, so after GotoPersoon it gives the person then shown.
  // Keep a number, not a reference, across a navigation.
  PersonComplete& P() { return *window->Person(); }
  // Writes the file and returns its full name in the form LinkFiles takes. The default content is
  // one byte and no real picture, which is enough for tests that look at links and names.
  UnicodeString File(const std::string& name, const std::string& bytes = "x") {
    testsupport::WriteBytes(name, bytes);
    return U(name);
  }
  // Lists the orders as the person holds them, so a comparison with 0, 1, 2 proves at once that
  // there are no gaps or duplicates and that the list itself is sorted.
  std::vector<uint32_t> Orders() {
    std::vector<uint32_t> orders;
    for (const ARCHIVE& m : P().Materiaal) orders.push_back(m.Volgorde);
    return orders;
  }
  // A material holds the id of its name, not the name, so the text table has to resolve it.
  std::string StoredName(int i) {
    return Tree().Teksten().Text(orvfMateriaalTekst, P().GetMateriaal(i).Path).ToUtf8();
  }
  bool Enabled(const char* name) { return window->Comp<TControl>(name)->Enabled(); }

  std::string folder_, material_;
  mainwindowtest::FixtureTree f;
};

// Several files after the second of three take consecutive places; the later ones move up by as
// many; the order stays 0 .. count - 1.
TEST_F(PersonTabsWindowTest, SeveralFilesTakeConsecutivePlaces) {
  window->GotoPersoon(f.father, false);
  std::vector<UnicodeString> first;
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"}) first.push_back(File(material_ + n));
  window->Material().LinkFiles(first, U(material_), 1);
  ASSERT_EQ(P().GetAantalMateriaal(), 3u);
  EXPECT_EQ(Orders(), (std::vector<uint32_t>{0, 1, 2}));
  // Makes b.jpg current, the material after which new files go in. d.png and e.png then take
  // places 2 and 3, and c.jpg moves from 2 to 4.
  P().SetCurrentMateriaalIndex(1);
  window->Material().LinkFiles({File(material_ + "d.png"), File(material_ + "e.png")}, U(material_), 1);
  EXPECT_EQ(Orders(), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) names.push_back(StoredName(i));
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "b.jpg", "d.png", "e.png", "c.jpg"}));
  EXPECT_EQ(P().GetMateriaalIndex(), 2) << "the first new file is shown";
  // Linked again: nothing is added and nothing moves.
  window->Material().LinkFiles({U(material_ + "a.jpg")}, U(material_), 1);
  // The count and the orders are both checked: a duplicate would show in the first, a needless
  // move in the second.
  EXPECT_EQ(P().GetAantalMateriaal(), 5u);
  EXPECT_EQ(Orders(), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

// Four files from outside the material folder go in one call, and three are held back for
// different reasons. The good one comes last, so its link also proves that an earlier refusal or
// failure does not end the loop.
TEST_F(PersonTabsWindowTest, FilesThatAreNotLinked) {
  window->GotoPersoon(f.father, false);
  const std::string outside = folder_ + "/elders/";
  // An animated GIF.
  const UnicodeString gif = File(outside + "anim.gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00!\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00;", 34));
  // A file whose copy would overwrite one of the same name, refused.
  File(material_ + "dubbel.jpg", "old");
  // The two contents differ, so reading the target back afterwards tells whether it was
  // overwritten.
  const UnicodeString twin = File(outside + "dubbel.jpg", "new");
  // A copy that fails: the target is a folder.
  std::filesystem::create_directories(material_ + "map.jpg");
  const UnicodeString blocked = File(outside + "map.jpg");
  // One answer for the one question expected, about dubbel.jpg. Any further question would get
  // Yes, which is why the number of questions is checked below.
  user.answers = {mrNo};
  window->Material().LinkFiles({gif, twin, blocked, File(outside + "goed.jpg")}, U(material_), 4);
  ASSERT_EQ(P().GetAantalMateriaal(), 1u) << "only the good file is linked";
  EXPECT_EQ(StoredName(0), "goed.jpg");
  EXPECT_FALSE(std::filesystem::exists(outside + "goed.jpg")) << "moved";
  EXPECT_TRUE(std::filesystem::exists(outside + "map.jpg")) << "a failed copy deletes nothing";
  EXPECT_EQ(testsupport::ReadBytes(material_ + "dubbel.jpg"), "old");
  // The errors come in the order of the files: first the GIF, then the failed copy. Refusing to
  // overwrite adds no error, since the person chose it.
  const auto errors = user.Texts(DialogRequest::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Orvelin ondersteunt geen animatie in een gif-bestand.");
  // Only the path is looked for, so the wording around it is left open.
  EXPECT_NE(errors[1].find(material_ + "map.jpg"), std::string::npos);
  const auto questions = user.Texts(DialogRequest::Question);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Bestand " + material_ + "dubbel.jpg overschrijven?");
}

// Unlinking the material nobody else links removes it from the material file and from the list;
// a material another person links stays, its publish bit following the remaining links.
TEST_F(PersonTabsWindowTest, UnlinkingSweepsTheFileAndTheList) {
  window->GotoPersoon(f.mother, false);
  window->Material().LinkFiles({File(material_ + "samen.jpg")}, U(material_), 1);
  window->GotoPersoon(f.father, false);
  window->Material().LinkFiles({U(material_ + "samen.jpg"), File(material_ + "eigen.jpg")}, U(material_), 1);
  // Three links but two materials: samen.jpg is one entry in the tree's list, shared by both
  // parents.
  ASSERT_EQ(Tree().Materiaal().List().Count(), 2u);
  // The mother does not publish the shared photo.
  window->GotoPersoon(f.mother, false);
  window->Material().SetPhotPrivStil(false);
  window->Material()._PHOTPRIVClick(window->Comp<TCheckBox>("_PHOTPRIV"));
  // The flag in the tree's list is common to all links of the material, so one link that does not
  // publish is enough to clear it.
  EXPECT_FALSE(Tree().Materiaal().List().get(P().GetCurrentMateriaalId()).IsPublish());
  window->GotoPersoon(f.father, false);
  P().SetCurrentMateriaalIndex(0);
  // The id is kept now, because after the unlinking the current material is another one.
  const uint32_t shared = P().GetCurrentMateriaalId();
  window->Material().MitMatVerwijderenClick(nullptr);
  // Still two: the father's link is gone, but the mother's keeps samen.jpg in the list.
  EXPECT_EQ(Tree().Materiaal().List().Count(), 2u);
  EXPECT_FALSE(Tree().Materiaal().List().get(shared).IsPublish()) << "the mother's link still hides it";
  // No index is set here: eigen.jpg has become the current material, and this call removes the
  // father's last link.
  window->Material().MitMatVerwijderenClick(nullptr);
  EXPECT_EQ(P().GetAantalMateriaal(), 0u);
  EXPECT_EQ(Tree().Materiaal().List().Count(), 1u);
  // The record count includes deleted slots, so these are subtracted before comparing with the one
  // entry left in the list.
  EXPECT_EQ(Tree().Materiaal().MaterialRecords().Count() - TestRepairFiles(Tree()).fileMateriaal.GetDeletedCount(), 1u)
      << "file and list agree";
  EXPECT_FALSE(Enabled("ButMediaPlay"));
  EXPECT_FALSE(window->Comp<TMemo>("_PHOTTITL")->Enabled());
}

TEST_F(PersonTabsWindowTest, TheButtonsFollowTheMaterialAndAMissingFileShowsTheNote) {
  window->GotoPersoon(f.father, false);
  for (const char* name : {"ButFotoStart", "ButFotoNext", "ButMediaPlay", "TrackBarFoto"}) EXPECT_FALSE(Enabled(name)) << name;
  window->Material().LinkFiles({File(material_ + "een.jpg")}, U(material_), 1);
  // With a single file there is nothing to browse to or to change places with, so the navigation
  // and the move items stay off while playing is possible.
  for (const char* name : {"ButFotoStart", "ButFotoPrev", "ButFotoNext", "ButFotoEnd", "TrackBarFoto"})
    EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_TRUE(Enabled("ButMediaPlay"));
  for (const char* item : {"MitMatVooraan", "MitMatNaarvoren", "MitMatNaarachteren", "MitMatAchteraan"})
    EXPECT_FALSE(window->Comp<TMenuItem>(item)->Enabled()) << item;
  EXPECT_EQ(window->Comp<TLabel>("LblMateriaal")->Caption(), u"1:1");
  // The file disappears outside the window while its link stays. The window notices only when it
  // shows the material again, hence the refresh that follows.
  std::filesystem::remove(material_ + "een.jpg");
  window->CommitAndRefresh(false, false, 1);
  auto* note = window->Comp<TStaticText>("StaticTextMelding");
  EXPECT_TRUE(note->Visible());
  EXPECT_EQ(note->Caption(), u"Kan bestand niet tonen:\r\n" + U(material_ + "een.jpg"));
  EXPECT_TRUE(user.Texts(DialogRequest::Error).empty()) << "a note, never an error box";
}

TEST_F(PersonTabsWindowTest, ThePublishBoxWithShiftSetsEveryMaterial) {
  window->GotoPersoon(f.father, false);
  window->Material().LinkFiles({File(material_ + "1.jpg"), File(material_ + "2.jpg")}, U(material_), 1);
  // The handler is called directly, without a real key event, so the Shift it looks for must be
  // put in the simulated keyboard state first.
  KeyState::TestHooks::SetModifiers(ssShift);
  window->Material().SetPhotPrivStil(false);
  window->Material()._PHOTPRIVClick(window->Comp<TCheckBox>("_PHOTPRIV"));
  KeyState::TestHooks::ClearModifiers();
  // Both places are checked for each material: the person's own link and the entry in the tree's
  // list with the same number.
  for (const ARCHIVE& m : P().Materiaal) {
    EXPECT_FALSE(m.IsPublish());
    EXPECT_FALSE(Tree().Materiaal().List().get(m.Number).IsPublish());
  }
}

TEST_F(PersonTabsWindowTest, TheRelativesGridsShowTheFamilyAndOfferItsCommands) {
  window->GotoPersoon(f.father, false);
  auto* children = window->Comp<TAdvStringGrid>("GrdKind");
  ASSERT_EQ(children->RowCount(), 3);
  // Column 2 holds the person number, and grid row 1 matches Kinderen[1]: rows count from 0
  // without a header row.
  EXPECT_EQ(static_cast<uint32_t>(children->Ints(2, 1)), P().Kinderen[1].Persoon.Number);
  auto* parents = window->Comp<TAdvStringGrid>("GrdOuder");
  window->RelativeGrids().GrdOuderRightClickCell(parents, 0, 1);
  EXPECT_EQ(parents->PopupMenu(), window->Comp<TPopupMenu>("pupOuder"));
  // The caption is filled in by the right click itself, from the relative in the clicked row.
  EXPECT_EQ(window->Comp<TMenuItem>("Ouderverwijderen1")->Caption(), u"Vader Willem Jansen ontkoppelen...");
  window->RelativeGrids().GrdOuderRightClickCell(parents, -1, -1);
  EXPECT_EQ(parents->PopupMenu(), nullptr) << "outside the rows the panel's own menu shows";
  // The handler reads this global at each click, so no refresh is needed. It must be off again
  // before the steps below, which change the order of the children.
  ExclusiveAccess = true;
  window->RelativeGrids().GrdOuderRightClickCell(parents, 0, 1);
  EXPECT_EQ(parents->PopupMenu(), nullptr) << "read-only: nothing changes";
  ExclusiveAccess = false;
  // The children menu with automatic order hides the move items; manual order shows them.
  window->LinkCommands().PupKindPopup(nullptr);
  EXPECT_TRUE(window->Comp<TMenuItem>("MitKindAutomatisch")->Checked());
  EXPECT_FALSE(window->Comp<TMenuItem>("MitKindBovenaan")->Visible());
  window->LinkCommands().MitKindHandmatigClick(nullptr);
  // The items are shown or hidden when the menu pops up, so the popup handler has to run again
  // after the switch to manual order.
  window->LinkCommands().PupKindPopup(nullptr);
  EXPECT_TRUE(window->Comp<TMenuItem>("MitKindBovenaan")->Visible());
  // Shift+Down on the last child changes nothing; on the first it moves it down.
  const uint32_t first = P().Kinderen[0].Persoon.Number;
  // The key handler moves the selected row, so the first child is selected before the key is sent.
  window->RelativeGrids().SelectGridRow("GrdKind", 0);
  uint16_t key = VK_DOWN;
  window->RelativeGrids().GrdKindKeyDown(children, key, ssShift);
  EXPECT_EQ(P().Kinderen[1].Persoon.Number, first);
  // A double click goes to the child.
  window->RelativeGrids().SelectGridRow("GrdKind", 2);
  // Read before the double click, because afterwards P() is the child and no longer the father.
  const uint32_t last = P().Kinderen[2].Persoon.Number;
  window->RelativeGrids().GrdPersonenDblClick(children);
  EXPECT_EQ(P().PersoonNr, last);
}

TEST_F(PersonTabsWindowTest, PartnersInManualOrderAndTheRelationTab) {
  window->GotoPersoon(f.grandfather, false);
  ASSERT_EQ(P().Partners.Count(), 2u);
  // Kept by number, since the position in Partners is just what the key changes.
  const uint32_t second = P().Partners[1].Persoon.Number;
  // Shift+Up on the second partner switches to manual order and moves her up.
  window->RelativeGrids().SelectGridRow("GrdPartner", 1);
  uint16_t key = VK_UP;
  window->RelativeGrids().GrdPartnerKeyDown(window->Comp<TAdvStringGrid>("GrdPartner"), key, ssShift);
  // This field records the manual order. Without it set, the new order would not be the person's
  // own choice but the automatic one.
  EXPECT_TRUE(P().GetFieldValueByTag(u"_RELASORT", false));
  EXPECT_EQ(P().Partners[0].Persoon.Number, second);
  // The relation tab shows for a marriage, with the marriage's sub-tabs.
  auto* tab = window->Comp<TTabSheet>("TabPersHuwelijk");
  EXPECT_TRUE(tab->TabVisible());
  EXPECT_TRUE(window->Comp<TTabSheet>("TabTHHKHuwelijk")->TabVisible());
  EXPECT_EQ(window->Comp<TTabSheet>("TabTHHOndertrouw")->Caption(), u"Ondertrouw");
  // Shown, then a person without partners: the person tab comes forward, and the relation tab
  // again with the next person who has one.
  window->Comp<TPageControl>("PageMain")->SetActivePageIndex(2);
  window->GotoPersoon(f.children[0], true);
  EXPECT_FALSE(tab->TabVisible());
  EXPECT_EQ(window->Comp<TPageControl>("PageMain")->ActivePageIndex(), 0);
  window->GotoPersoon(f.father, true);
  // Nothing selects the page here: the window itself returns to the relation tab it had to leave,
  // once a person has a relation again.
  EXPECT_EQ(window->Comp<TPageControl>("PageMain")->ActivePageIndex(), 2);
}

// A partner with children of the relation cannot be unlinked; without, the relation goes with its
// witnesses.
TEST_F(PersonTabsWindowTest, UnlinkingAPartner) {
  window->GotoPersoon(f.father, false);
  window->RelativeGrids().SelectGridRow("GrdPartner", 0);
  window->LinkCommands().RelatieVerwijderenClick(nullptr);
  // The refusal is a notice, not a question, and it comes before anything is changed: the partner
  // is still there below.
  ASSERT_EQ(user.Texts(DialogRequest::Information).size(), 1u);
  EXPECT_EQ(user.Texts(DialogRequest::Information)[0], "Er zijn kinderen aan deze relatie gekoppeld.\r\nVerwijderen is niet mogelijk.");
  EXPECT_EQ(P().Partners.Count(), 1u);
  window->GotoPersoon(f.grandfather, false);
  const uint32_t relations = Tree().Relaties().RelationIndex().Count();
  window->RelativeGrids().SelectGridRow("GrdPartner", 1);  // the second wife, no children
  // Covers the first attempt only. The script is then empty, so the second attempt is answered
  // with Yes.
  user.answers = {mrNo};
  window->LinkCommands().RelatieVerwijderenClick(nullptr);
  EXPECT_EQ(P().Partners.Count(), 2u) << "No keeps it";
  // Selected again so that the second attempt does not depend on where the first one left the
  // selection.
  window->RelativeGrids().SelectGridRow("GrdPartner", 1);
  window->LinkCommands().RelatieVerwijderenClick(nullptr);
  EXPECT_EQ(P().Partners.Count(), 1u);
  // The relation itself leaves the tree's index, and exactly one does: the first marriage is
  // untouched.
  EXPECT_EQ(Tree().Relaties().RelationIndex().Count(), relations - 1);
  // The last question is taken because the attempt answered with No asked one too.
  EXPECT_EQ(user.Texts(DialogRequest::Question).back(), "Koppeling opheffen met partner Grietje Smit ?");
}

// From a witness to the witnessed birth and back.
TEST_F(PersonTabsWindowTest, FromAWitnessToTheEventAndBack) {
  RELATIE_IDX link(f.children[0]);
  link.Verwant = f.grandmother;
  link.Type = RelatieType::GetuigeGeboorte;
  link.Soort = 1;
  // The link is written straight into the tree before the window goes to the child, so the person
  // loaded there already has the witness.
  ASSERT_TRUE(Tree().Relaties().AddRelatieKoppeling(&link, false));
  window->GotoPersoon(f.children[0], false);
  ASSERT_EQ(P().GetuigenGeboorte.Count(), 1u);
  window->Witnesses().PupGebGetuigenPopup(nullptr);
  EXPECT_TRUE(window->Comp<TMenuItem>("GetuigeGDoop")->Checked());
  EXPECT_TRUE(window->Comp<TMenuItem>("Primairebron7")->Checked());
  // The handler gets no sender and works from the selected row of the witness grid.
  window->Witnesses().GrdGetuigenDblClick(nullptr);
  EXPECT_EQ(P().PersoonNr, f.grandmother);
  EXPECT_EQ(window->Comp<TPageControl>("PageMain")->ActivePageIndex(), 4);
  // The jump has also selected the row of the event it came from. This is asserted because the way
  // back starts from that row.
  ASSERT_EQ(window->RelativeGrids().GridRow("GrdWasGetuige"), 0);
  window->Witnesses().GrdWasGetuigeDblClick(nullptr);
  EXPECT_EQ(P().PersoonNr, f.children[0]);
  EXPECT_EQ(window->Comp<TPageControl>("PageMain")->ActivePageIndex(), 1);
  // The way back selects the same witness again, and the unlinking below relies on that row.
  EXPECT_EQ(window->RelativeGrids().GridRow("GrdGetuigen"), 0);
  // Unlinked after the question.
  window->Witnesses().GetuigeGVerwijderenClick(nullptr);
  EXPECT_EQ(user.Texts(DialogRequest::Question).back(), "Koppeling opheffen met getuige Aaltje Bakker ?");
  EXPECT_EQ(P().GetuigenGeboorte.Count(), 0u);
  window->Witnesses().PupGebGetuigenPopup(nullptr);
  // With no witness left there is nothing to unlink, but a new one can still be added.
  EXPECT_FALSE(window->Comp<TMenuItem>("GetuigeGVerwijderen")->Enabled());
  EXPECT_TRUE(window->Comp<TMenuItem>("GetuigeGNieuw")->Enabled());
}

TEST_F(PersonTabsWindowTest, TheNotePanelFollowsTheSettingAndTheGroupsTabItsGroups) {
  window->GotoPersoon(f.father, false);
  auto& main = nsOrvelinSettings::PreferencesScreenMain;
  // The settings are global and outlive the test, so the value is kept and put back below.
  const bool saved = main.ShowNote;
  main.ShowNote = false;
  window->TabGeboorte().FillTabGeboorte();
  EXPECT_FALSE(window->Comp<TControl>("pnlGeboorteNotitie")->Visible());
  EXPECT_FALSE(window->Comp<TControl>("splitGeboorteBottom")->Visible());
  main.ShowNote = true;
  // The setting is read while the tab is filled, so each change needs a new fill before the panels
  // follow.
  window->TabGeboorte().FillTabGeboorte();
  EXPECT_TRUE(window->Comp<TControl>("pnlGeboorteNotitie")->Visible());
  // Multiplied before dividing: a whole-number height of 100 gives 200 / 3 = 66, while 2 / 3 taken
  // first would give 0.
  EXPECT_EQ(window->Comp<TControl>("pnlGeboorteTop")->Height(), nsProgrammaSettings::MainScreen.PanelLeftHeight * 2 / 3);
  main.ShowNote = saved;
  // A note of blanks still marks the tab.
  nsOrvelinSettings::PreferencesScreen.ShowTabNote = true;
  // Three blanks are not an empty text, so a test that trimmed the note would lose the mark.
  window->Comp<TMemo>("_BIRTNOTE")->SetText(u"   ");
  window->TabGeboorte().FillTabGeboorte();
  EXPECT_EQ(window->Comp<TTabSheet>("TabGeboorte")->ImageIndex(), 1);

  GROEP group;
  // The group record holds only the id of its name, so the text is stored first.
  group.NameId = Tree().Teksten().StoreText(orvfGroepNaam, u"Familie", false);
  // Adding the group also fills in its Number, which the two links below need.
  ASSERT_TRUE(Tree().Groepen().AddGroep(group));
  ASSERT_TRUE(Tree().Groepen().AddGroepKoppeling(f.father, ObjectSoort::Persoon, group.Number));
  ASSERT_TRUE(Tree().Groepen().AddGroepKoppeling(f.mother, ObjectSoort::Persoon, group.Number));
  // The group and its links went straight into the tree, so the window shows them only after a
  // refresh.
  window->CommitAndRefresh(false, false, 1);
  EXPECT_EQ(window->Comp<TTabSheet>("TabGroep")->Caption(), u"Groepen 1");
  // The tab counts the father's groups, one, while the list and the grid hold the members, both
  // parents.
  EXPECT_EQ(P().GroepPersonen.size(), 2u);
  EXPECT_EQ(window->Comp<TAdvStringGrid>("GrdGroepPersonen")->RowCount(), 2);
}

}  // namespace
