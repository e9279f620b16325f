// The witnesses part alone: its own grids and pop-up menus on a form of the test, a host that
// records what the part asks of the window, and a small tree with a witnessed birth and death.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/mainwindow/PersoonWitnesses.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/app/mainwindow/RecordingRelativesHost.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

using mainwindowtest::U;

class PersoonWitnessesTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    const std::string path = testsupport::ScratchFolder("witnesses") + "/Getuigen.orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(U(path), UnicodeString()));
    }
    tree = std::make_unique<Stamboom>(nullptr, true);
    ASSERT_TRUE(tree->Open(U(path), false));
    jan = AddPerson(u"Jan");
    otto = AddPerson(u"Otto");
    olga = AddPerson(u"Olga");
    Link(otto, RelatieType::GetuigeGeboorte, RelatieSoort::DoopOfBegrafenis);
    Link(olga, RelatieType::GetuigeOverlijden, RelatieSoort::Aangifte);
    person = std::make_unique<PersonComplete>(tree.get(), jan, true);
    BuildForm();
    previousBoxes_ = InstalledDialogService();
    InstallDialogService(&user);
  }
  void TearDown() override {
    InstallDialogService(previousBoxes_);
    form.reset();
    person.reset();
    tree.reset();
    PersonWindowTest::TearDown();
  }

  uint32_t AddPerson(const char16_t* first) {
    PERSOON_REC p(0);
    p.FirstNames = tree->Teksten().StoreText(orvfVoornaam, first, false);
    return tree->Personen().AddPersoon(p, true);
  }
  void Link(uint32_t witness, int16_t type, int32_t role) {
    RELATIE_IDX link(jan);
    link.Verwant = witness;
    link.Type = type;
    link.Soort = role;
    ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
  }
  TAdvStringGrid* Grid(int top) {
    auto* grid = new TAdvStringGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(10, top, 300, 60);
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetFixedRows(0);
    return grid;
  }
  TMenuItem* Item(TPopupMenu* menu, const char* name, int tag, void (PersoonWitnesses::*click)(TObject*)) {
    auto* item = new TMenuItem(form.get());
    item->SetName(UnicodeString(name));
    item->SetCaption(UnicodeString(name));
    item->Tag = tag;
    item->OnClick = [this, click](TObject* s) { ((*witnesses).*click)(s); };
    menu->Items()->Add(item);
    return item;
  }
  std::array<TMenuItem*, 4> Certainty(TPopupMenu* menu, const char* suffix, void (PersoonWitnesses::*click)(TObject*)) {
    std::array<TMenuItem*, 4> items{};
    const char* names[] = {"Zeker", "Waarschijnlijk", "Twijfelachtig", "Onbetrouwbaar"};
    for (int i = 0; i < 4; ++i) items[i] = Item(menu, (std::string(names[i]) + suffix).c_str(), i, click);
    return items;
  }
  void BuildForm() {
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 400, 320);
    witnesses = std::make_unique<PersoonWitnesses>(host, host, host, PointerView<Stamboom>(tree),
                                                   PointerView<PersonComplete>(person));
    c.birth = Grid(0);
    c.relation = Grid(70);
    c.death = Grid(140);
    c.witnessed = Grid(210);
    c.birthMenu = new TPopupMenu(form.get());
    c.relationMenu = new TPopupMenu(form.get());
    c.deathMenu = new TPopupMenu(form.get());
    c.birthAdd = Item(c.birthMenu, "GetuigeGNieuw", 0, &PersoonWitnesses::GetuigeGNieuwClick);
    c.birthUnlink = Item(c.birthMenu, "GetuigeGVerwijderen", 0, &PersoonWitnesses::GetuigeGVerwijderenClick);
    c.birthCertainty = Certainty(c.birthMenu, "7", &PersoonWitnesses::Primairebron7Click);
    c.birthRegistration = Item(c.birthMenu, "GetuigeGAangifte", 4, &PersoonWitnesses::Primairebron7Click);
    c.birthBaptism = Item(c.birthMenu, "GetuigeGDoop", 5, &PersoonWitnesses::Primairebron7Click);
    c.deathUnlink = Item(c.deathMenu, "OvlGVerwijderen", 0, &PersoonWitnesses::GetuigeOvlVerwijderenClick);
    c.deathCertainty = Certainty(c.deathMenu, "8", &PersoonWitnesses::Primairebron8Click);
    c.deathRegistration = Item(c.deathMenu, "OvlGAangifte", 4, &PersoonWitnesses::Primairebron8Click);
    c.deathBurial = Item(c.deathMenu, "OvlGBegrafenis", 5, &PersoonWitnesses::Primairebron8Click);
    c.birth->SetPopupMenu(c.birthMenu);
    c.death->SetPopupMenu(c.deathMenu);
    witnesses->Attach(c);
    form->Show();
    Simulate::ProcessEvents();
  }
  TPoint Middle(TAdvStringGrid* grid, int row) {
    const TRect r = grid->CellRect(1, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // A right click on a row: the row is selected and its pop-up opens.
  void RightClick(TAdvStringGrid* grid, int row) {
    Simulate::ClickAt(grid, Middle(grid, row));
    Simulate::ClickAt(grid, Middle(grid, row), mbRight);
    grid->PopupMenu()->CloseMenu();
  }
  RELATIE_IDX StoredLink(uint32_t witness, int16_t type) {
    person = std::make_unique<PersonComplete>(tree.get(), jan, true);
    const PERSOON_RELATIE& list = type == RelatieType::GetuigeGeboorte ? person->GetuigenGeboorte : person->GetuigenOverlijden;
    for (const PEREL& e : list)
      if (e.Relatie.Verwant == witness) return e.Relatie;
    ADD_FAILURE() << "no link to " << witness;
    return RELATIE_IDX(0);
  }

  std::unique_ptr<Stamboom> tree;
  std::unique_ptr<PersonComplete> person;
  mainwindowtest::RecordingRelativesHost host{tree, person};
  std::unique_ptr<PersoonWitnesses> witnesses;
  TOwnedPtr<TForm> form;
  WitnessControls c;
  uint32_t jan = 0, otto = 0, olga = 0;

 private:
  DialogService* previousBoxes_ = nullptr;
};

// The pop-up shows the selected witness's role and certainty; a certainty or role chosen there is
// stored on the link, and the window is asked to rebuild.
TEST_F(PersoonWitnessesTest, ThePopUpShowsTheWitnessAndItsItemsChangeTheLink) {
  RightClick(c.birth, 0);
  EXPECT_TRUE(c.birthUnlink->Enabled());
  EXPECT_TRUE(c.birthBaptism->Checked());
  EXPECT_FALSE(c.birthRegistration->Checked());
  EXPECT_TRUE(c.birthCertainty[0]->Checked());
  c.birthCertainty[2]->Click();
  EXPECT_EQ(StoredLink(otto, RelatieType::GetuigeGeboorte).Betrouwbaarheid, 2u);
  c.birthRegistration->Click();
  EXPECT_EQ(StoredLink(otto, RelatieType::GetuigeGeboorte).Soort, RelatieSoort::Aangifte);
  EXPECT_EQ(host.refreshes, 2);

  // A row without a witness leaves only adding a witness.
  RightClick(c.birth, 1);
  EXPECT_FALSE(c.birthUnlink->Enabled());
  EXPECT_TRUE(c.birthAdd->Enabled());
  for (TMenuItem* item : c.birthCertainty) EXPECT_FALSE(item->Checked());

  // The death pop-up goes through the window's command state, and with no row of its own shows
  // the first witness.
  c.death->SetRow(1);
  c.deathMenu->Popup(10, 10);
  c.deathMenu->CloseMenu();
  EXPECT_EQ(host.commands.size(), 7u);
  EXPECT_EQ(host.commands[0], (std::pair<std::string, bool>{"OvlGVerwijderen", true}));
  EXPECT_TRUE(c.deathRegistration->Checked());
}

// A double click goes to the witness and shows the events the witness saw there with this
// person's row selected; unlinking asks first and keeps the link on No.
TEST_F(PersoonWitnessesTest, GoingToAWitnessAndUnlinkingOne) {
  Simulate::DoubleClickAt(c.death, Middle(c.death, 0));
  EXPECT_EQ(host.gotos, (std::vector<uint32_t>{olga}));
  EXPECT_EQ(host.pages, (std::vector<int>{4}));
  EXPECT_EQ(person->PersoonNr, olga);
  EXPECT_EQ(c.witnessed->Row(), 0);

  host.GotoPersoon(jan, true);
  user.answers = {mrNo, mrYes};
  RightClick(c.birth, 0);
  c.birthUnlink->Click();
  EXPECT_EQ(person->GetuigenGeboorte.Count(), 1u);
  RightClick(c.birth, 0);
  c.birthUnlink->Click();
  EXPECT_EQ(user.Texts(DialogRequest::Question),
            (std::vector<std::string>{"Koppeling opheffen met getuige Otto ?", "Koppeling opheffen met getuige Otto ?"}));
  EXPECT_TRUE(person->GetuigenGeboorte.IsEmpty());
}

// A witness named in the relation dialog is linked with the role chosen there, after the field
// being edited is stored.
TEST_F(PersoonWitnessesTest, AddingAWitnessThroughTheDialog) {
  const uint32_t neighbour = AddPerson(u"Buurman");
  host.dialogPerson = neighbour;
  host.dialogRole = RelatieSoort::DoopOfBegrafenis;
  RightClick(c.birth, 0);
  c.birthAdd->Click();
  EXPECT_EQ(host.commits, 1);
  EXPECT_EQ(StoredLink(neighbour, RelatieType::GetuigeGeboorte).Soort, RelatieSoort::DoopOfBegrafenis);
  EXPECT_EQ(person->GetuigenGeboorte.Count(), 2u);
}

}  // namespace
