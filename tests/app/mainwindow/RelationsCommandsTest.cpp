// The main window's relations commands on the fixture family: linking through the relation
// dialog, the reference person, and the history of persons shown.
#include <gtest/gtest.h>

#include "core/ExclusiveAccess.h"
#include "kinship/ReferentiePersoon.h"
#include "kinship/dialogs/sDlgBladwijzer.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "kinship/dialogs/sFrmVerwantschap.h"
#include "lists/sCmpPersonenlijst.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "model/PersonComplete.h"
#include "platform/runtime/DialogService.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "treefiles/TreeFileCommands.h"
#include "app/mainwindow/PersoonBladwijzers.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "ui/sFrmVenster.h"

namespace {

using mainwindowtest::FixtureTree;
using mainwindowtest::U;

// Answers the boxes from a script (No when it runs out) and keeps what was asked.
class ScriptedUser : public DialogService {
 public:
  DialogAnswer Show(const DialogRequest& request) override {
    shown.push_back(request);
    DialogAnswer answer;
    answer.Result = request.BoxKind == DialogRequest::Question ? mrNo : mrOk;
    if (!answers.empty()) {
      answer.Result = answers.front();
      answers.erase(answers.begin());
    }
    return answer;
  }
  std::vector<int> answers;
  std::vector<DialogRequest> shown;
};

class RelationsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    nsProgrammaSettings::LoadSettings();
    nsOrvelin::ThreadPrivacy.Set(false);
    f = mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("relations") + "/Familie.orvf");
    CreateWindowRegistry(nullptr);
    window = CreateForm<TFrmPersoon>(nullptr);
    window->Show();
    ASSERT_TRUE(window->StartUp(U(f.path)));
    previous_ = InstalledDialogService();
    InstallDialogService(&user);
  }
  void TearDown() override {
    InstallDialogService(previous_);
    if (window->Tree()) {
      window->Tree()->SetModified(false);
      window->SetGeenStamboom(true);
    }
    window->Free();
    if (FrmVensters) FrmVensters->Free();
    TFrmPersoon::LayoutLock = true;
    ExclusiveAccess = false;
    WidgetTest::TearDown();
  }
  Stamboom& Tree() { return *window->Tree(); }
  uint32_t Current() const { return window->Person()->PersoonNr; }
  int64_t Number(uint32_t person) { return Tree().Personen().FindPersoonInLijst(person)->GetReferentieNummer(); }
  std::vector<uint32_t> MenuPersons() {
    window->Navigation().pupReferentiePopup(nullptr);
    std::vector<uint32_t> persons;
    TMenuItem* items = window->Comp<TPopupMenu>("pupReferentie")->Items();
    for (int i = 0; i < items->Count(); ++i) persons.push_back(static_cast<uint32_t>(items->Items(i)->Tag));
    return persons;
  }

  // Clicks a data row of one of the window's relatives grids, as the user selects it.
  void ClickRow(const char* grid, int row) {
    auto* g = window->Comp<TAdvStringGrid>(grid);
    ASSERT_TRUE(g && g->Visible());
    const TRect r = g->CellRect(1, row + g->FixedRows());
    Simulate::ClickAt(g, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    ASSERT_EQ(g->Row() - g->FixedRows(), row);
  }

  FixtureTree f;
  TFrmPersoon* window = nullptr;
  ScriptedUser user;

 private:
  DialogService* previous_ = nullptr;
};

TEST_F(RelationsTest, BackForwardAndTheHistoryMenu) {
  window->GotoPersoon(f.grandfather, true);
  const uint32_t start = window->historyBack.back();
  window->GotoPersoon(f.father, true);
  window->GotoPersoon(f.children[0], true);
  window->Navigation().StepHistory(true);
  window->Navigation().StepHistory(true);
  EXPECT_EQ(Current(), f.grandfather);
  EXPECT_EQ(window->historyForward, (std::vector<uint32_t>{f.children[0], f.father}));
  EXPECT_EQ(MenuPersons(), (std::vector<uint32_t>{f.father, f.children[0], start}));
  window->GotoPersoon(f.mother, true);
  EXPECT_TRUE(window->historyForward.empty());
  window->GotoPersoon(f.mother, true);
  EXPECT_EQ(window->historyBack, (std::vector<uint32_t>{start, f.grandfather, f.mother}));
}

// A deleted person leaves the back history and the menu; stepping forward passes over it.
TEST_F(RelationsTest, ADeletedPersonDisappearsFromTheHistory) {
  window->GotoPersoon(f.father, true);
  window->GotoPersoon(f.children[2], true);
  window->GotoPersoon(f.children[1], true);
  window->Navigation().StepHistory(true);
  window->Navigation().StepHistory(true);
  ASSERT_EQ(Current(), f.father);
  window->GotoPersoon(f.mother, true);  // the forward history empties here; build it again
  window->Navigation().StepHistory(true);
  window->historyForward = {f.children[1], f.mother, f.children[2]};
  const PERSOON_REC gone = Tree().Personen().GetPersoonRec(f.children[2]);
  window->historyBack.push_back(f.children[2]);
  ASSERT_TRUE(Tree().Personen().DeletePersoon(gone));
  window->Navigation().ForgetPersoon(gone);
  EXPECT_EQ(std::count(window->historyBack.begin(), window->historyBack.end(), f.children[2]), 0);
  const auto menu = MenuPersons();
  EXPECT_EQ(std::count(menu.begin(), menu.end(), f.children[2]), 0);
  window->Navigation().StepHistory(false);
  EXPECT_EQ(Current(), f.mother);
}

TEST_F(RelationsTest, TheReferencePersonNumbersTheTreeAndIsListedFirst) {
  window->GotoPersoon(f.children[0], true);
  window->Comp<TAction>("ActPersoonReferentieSet")->Execute();
  EXPECT_EQ(ReferentiePersoon::Get(Tree()), f.children[0]);
  EXPECT_EQ(Number(f.children[0]), -1);
  EXPECT_EQ(Number(f.father), -2);
  EXPECT_EQ(Number(f.mother), -3);
  EXPECT_EQ(Number(f.grandfather), -4);
  EXPECT_EQ(Number(f.grandmother), -5);
  EXPECT_EQ(Number(f.secondWife), 0);
  window->GotoPersoon(f.mother, true);
  const auto menu = MenuPersons();
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[0], f.children[0]);
  EXPECT_EQ(menu[1], 0u);  // the separator
  EXPECT_EQ(std::count(menu.begin(), menu.end(), f.children[0]), 1);
  window->UpdateInterface();
  window->Comp<TAction>("ActGotoReferentie")->Execute();
  EXPECT_EQ(Current(), f.children[0]);
  window->Comp<TAction>("ActReferentieOpheffen")->Execute();
  EXPECT_EQ(ReferentiePersoon::Get(Tree()), 0u);
  EXPECT_EQ(Number(f.grandfather), 0);
}

// A new child made in the relation dialog from the children's menu, with the father's second
// wife selected in the partner grid: she is proposed as second parent, and the child lands in
// their marriage.
TEST_F(RelationsTest, LinkingAChildMadeInTheRelationDialog) {
  window->GotoPersoon(f.grandfather, true);
  const PERSOON_RELATIE& partners = window->Person()->Partners;
  ASSERT_EQ(partners.Count(), 2u);
  const uint32_t chosen = partners[1].Persoon.Number;
  ClickRow("GrdPartner", 1);
  ASSERT_EQ(window->Person()->Partners[static_cast<uint32_t>(window->Person()->CurrentRelatieIndex)].Persoon.Number,
            chosen);
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    d.EdtVoornaam->SetText(u"Trijntje");
    d.EdtNaam->SetText(u"Jansen");
    Simulate::Click(d.ButOK);
  });
  user.answers = {mrYes};
  window->Comp<TMenuItem>("Dochter1")->Click();
  EXPECT_EQ(Script().Pending(), 0);
  uint32_t child = 0;  // the newest person
  for (uint32_t i = 0; i < Tree().Personen().List().Count(); ++i)
    child = std::max(child, Tree().Personen().List().GetItem(i)->Number);
  EXPECT_EQ(Tree().Personen().GetPersoonRec(child).Sex, Geslacht::Vrouw);
  EXPECT_EQ(Tree().Relaties().GetVader(child), f.grandfather);
  EXPECT_EQ(Tree().Relaties().GetMoeder(child), chosen);
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].Text.ToUtf8(), "Ook koppelen aan Grietje Smit (de partner van Willem Jansen)?");
}

// The partner grid's pop-up, opened by a right click on a row, shows the commands that fit the
// row: the order moves only once the order is manual, the moves up only below the first row; the
// move chosen there changes the order.
TEST_F(RelationsTest, ThePartnerPopUpFitsTheRowAndMovesThePartner) {
  window->GotoPersoon(f.grandfather, true);
  const uint32_t second = window->Person()->Partners[1].Persoon.Number;
  auto item = [&](const char* name) { return window->Comp<TMenuItem>(name); };
  auto* menu = window->Comp<TPopupMenu>("PupPartner");
  const auto rightClick = [&] {
    ClickRow("GrdPartner", 1);
    auto* grid = window->Comp<TAdvStringGrid>("GrdPartner");
    const TRect r = grid->CellRect(1, 1 + grid->FixedRows());
    Simulate::ClickAt(grid, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, mbRight);
    EXPECT_EQ(grid->PopupMenu(), menu);
    menu->CloseMenu();
  };
  rightClick();
  EXPECT_TRUE(item("RelatieVerwijderen")->Visible());
  EXPECT_TRUE(item("PartnerZeker")->Checked());
  EXPECT_FALSE(item("PartnerWaarschijnlijk")->Checked());
  EXPECT_TRUE(item("MitPartnerAutomatisch")->Checked());
  EXPECT_FALSE(item("MitPartnerBovenaan")->Visible());
  EXPECT_FALSE(item("_RELALESS")->Visible());

  item("MitPartnerHandmatig")->Click();
  rightClick();
  EXPECT_TRUE(item("MitPartnerHandmatig")->Checked());
  EXPECT_TRUE(item("MitPartnerBovenaan")->Visible());
  EXPECT_TRUE(item("MitPartnerBovenaan")->Enabled());
  EXPECT_FALSE(item("MitPartnerOnderaan")->Enabled());
  item("MitPartnerBovenaan")->Click();
  EXPECT_EQ(window->Person()->Partners[0].Persoon.Number, second);
}

// A parent picked from the list in the parent mode through the parents' menu, and unlinked again
// through the same menu with its partner kept.
TEST_F(RelationsTest, LinkingAndUnlinkingAParentPickedFromTheList) {
  window->GotoPersoon(f.secondWife, true);
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    const int row = Tree().Personen().List().GetPositie(Tree().Personen().FindPersoonInLijst(f.children[1])) + 1;
    d.PersonList->Grid->SetRow(row);
    Simulate::Click(d.ButKiesUItLijst);
    Simulate::Click(d.ButOK);
  });
  user.answers = {mrYes};  // the parent is younger than the rules allow
  window->Comp<TMenuItem>("MenuItem10")->Click();
  EXPECT_EQ(Script().Pending(), 0);
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].Text.ToUtf8(), "De ouder was bij de geboorte van het kind jonger dan 12 jaar. Toch koppelen?");
  EXPECT_EQ(Tree().Relaties().GetMoeder(f.secondWife), f.children[1]);
  ASSERT_EQ(window->Person()->Ouders.Count(), 1u);
  ClickRow("GrdOuder", 0);
  user.answers = {mrYes};
  window->Comp<TMenuItem>("Ouderverwijderen1")->Click();
  EXPECT_EQ(Tree().Relaties().GetMoeder(f.secondWife), 0u);
  EXPECT_TRUE(Tree().Personen().FindPersoonInLijst(f.children[1]));
}

}  // namespace

namespace {

class BookmarksTest : public RelationsTest {
 protected:
  // Adds a bookmark for the current person through its dialog, with `caption` typed when given.
  void AddBookmark(const char16_t* caption = nullptr, bool lock = false) {
    Script().PushForm([=](TForm& form) {
      auto& d = static_cast<TDlgBladwijzer&>(form);
      if (caption) d.EdtBeschrijving->SetText(caption);
      d.ChkNietVerwijderen->SetChecked(lock);
      d.SetModalResult(mrOk);
    });
    window->Comp<TMenuItem>("MenuPersoonMaakTab")->Click();
  }
  std::vector<uint32_t> Tabs() const {
    std::vector<uint32_t> tags;
    for (int i = 0; i < window->Comp<TPageControl>("pagTabPersoon")->PageCount(); ++i)
      tags.push_back(static_cast<uint32_t>(window->Comp<TPageControl>("pagTabPersoon")->Pages(i)->Tag));
    return tags;
  }
  std::vector<uint32_t> Marks() {
    std::vector<uint32_t> persons;
    for (const Bladwijzer& b : Tree().GetSettings().Bladwijzers) persons.push_back(b.GetPersoonNr());
    return persons;
  }
  void Item(const char* name) {
    window->UpdateInterface();
    window->Comp<TMenuItem>(name)->Click();
  }
};

TEST_F(BookmarksTest, AddingTwiceOnlyActivatesTheTab) {
  window->GotoPersoon(f.father, true);
  AddBookmark();
  ASSERT_EQ(Tabs(), std::vector<uint32_t>{f.father});
  EXPECT_TRUE(window->Comp<TPageControl>("pagTabPersoon")->Visible());
  EXPECT_TRUE(Tree().GetSettings().Bladwijzers[0].GetIsNaamregel());
  window->GotoPersoon(f.mother, true);
  AddBookmark(u"Moeder");
  EXPECT_FALSE(Tree().GetSettings().Bladwijzers[1].GetIsNaamregel());
  window->GotoPersoon(f.father, true);
  window->UpdateInterface();
  window->Bladwijzers().MenuPersoonMaakTabClick(nullptr);  // no dialog: the script would fail the test
  EXPECT_EQ(window->Comp<TPageControl>("pagTabPersoon")->ActivePageIndex(), 0);
  EXPECT_EQ(Tabs(), Marks());
}

// Two locked and three unlocked bookmarks: removing all keeps the locked two in their order.
TEST_F(BookmarksTest, RemoveAllKeepsTheLockedOnes) {
  const uint32_t persons[] = {f.children[0], f.father, f.children[1], f.mother, f.children[2]};
  for (int i = 0; i < 5; ++i) {
    window->GotoPersoon(persons[i], true);
    AddBookmark(nullptr, i == 1 || i == 3);
  }
  Item("Alletabsverwijderen1");
  EXPECT_EQ(Tabs(), (std::vector<uint32_t>{f.father, f.mother}));
  EXPECT_EQ(Marks(), Tabs());
  window->Bladwijzers().pupTabPersonPopup(nullptr);
  TMenuItem* items = window->Comp<TPopupMenu>("pupTabPerson")->Items();
  EXPECT_FALSE(items->Items(items->Count() - 1)->Enabled());
}

// A deleted person's tab goes with the bookmark; the rest stays one for one, also after reopening.
TEST_F(BookmarksTest, ADeletedPersonLosesItsTabAndTheRestSurvivesReopening) {
  for (const uint32_t person : {f.children[0], f.children[1], f.father}) {
    window->GotoPersoon(person, true);
    AddBookmark();
  }
  const PERSOON_REC gone = Tree().Personen().GetPersoonRec(f.children[1]);
  ASSERT_TRUE(Tree().Personen().DeletePersoon(gone));
  window->Navigation().ForgetPersoon(gone);
  EXPECT_EQ(Tabs(), (std::vector<uint32_t>{f.children[0], f.father}));
  EXPECT_EQ(Marks(), Tabs());
  ASSERT_TRUE(Tree().Save());
  window->SetGeenStamboom(true);
  window->TreeCommands().OpenBestand(U(f.path), false);
  ASSERT_NE(window->Tree(), nullptr);
  EXPECT_EQ(Tabs(), (std::vector<uint32_t>{f.children[0], f.father}));
}

// Closing the active tab from the tab menu leaves no tab active; closing another keeps it.
TEST_F(BookmarksTest, ClosingFromTheTabMenu) {
  for (const uint32_t person : {f.children[0], f.children[1], f.father}) {
    window->GotoPersoon(person, true);
    AddBookmark();
  }
  window->Comp<TPageControl>("pagTabPersoon")->SetActivePageIndex(2);
  window->Bladwijzers().tabUnderPointer = 0;
  window->Bladwijzers().pupTabPersonPopup(nullptr);
  TMenuItem* items = window->Comp<TPopupMenu>("pupTabPerson")->Items();
  TMenuItem* close = nullptr;
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Tag == -1) close = items->Items(i);
  ASSERT_NE(close, nullptr);
  close->Click();
  EXPECT_EQ(Tabs(), (std::vector<uint32_t>{f.children[1], f.father}));
  EXPECT_EQ(window->Comp<TPageControl>("pagTabPersoon")->ActivePageIndex(), 1);
  window->Bladwijzers().tabUnderPointer = 1;
  window->Bladwijzers().MitTabPersoon1Click(close);
  EXPECT_EQ(Tabs(), std::vector<uint32_t>{f.children[1]});
  EXPECT_EQ(window->Comp<TPageControl>("pagTabPersoon")->ActivePage(), nullptr);
}

}  // namespace

namespace {

// Going to a person computes its relatives; their end fills the grid and the kinship line.
TEST_F(RelationsTest, TheRelativesTabShowsTheRelativesAndTheirLine) {
  window->GotoPersoon(f.children[0], true);
  window->Kinship().Worker().WaitForEnd();
  window->Kinship().FillVerwanten();
  auto* grid = window->Comp<TAdvStringGrid>("GrdVerwanten");
  ASSERT_NE(grid, nullptr);
  const uint32_t count = window->Kinship().Lijst().Count();
  EXPECT_GE(count, 6u);  // the person, parents, brother, sister, grandparents
  EXPECT_EQ(grid->RowCount(), static_cast<int>(count) + 1);
  // The counts and the kinship show in the panels' caption bars.
  EXPECT_EQ(window->Comp<TAdvPanel>("PnlVerwantschap")->Caption().Text(), u"Verwanten (" + IntToStr(count) + u")");
  EXPECT_EQ(window->Kinship().Lijst().GetPersoon(0).Number, f.children[0]);
  grid->SetRow(4);
  window->Kinship().ToonVerwantschapslijn();
  const PERSOON_REC& selected = window->Kinship().Lijst().GetPersoon(3);
  EXPECT_TRUE(window->Comp<TAdvPanel>("PnlVerwantschapslijn")->Caption().Text().StartsWith(u"Verwantschapslijn: "))
      << window->Comp<TAdvPanel>("PnlVerwantschapslijn")->Caption().Text().ToUtf8();
  EXPECT_EQ(window->Kinship().RightPath().GetPersoonNr(0), selected.Number);
  uint32_t before = window->Person()->PersoonNr;
  window->Kinship().GrdVerwantenDblClick(grid);
  EXPECT_EQ(window->Person()->PersoonNr, selected.Number);
  EXPECT_EQ(window->historyBack.back(), before);
}

}  // namespace

namespace {

// The kinship action: the reference person as proband and the current person as relative, or, on
// the relatives tab, the current person and the selected relative.
TEST_F(RelationsTest, TheKinshipWindowOpensOnTheSuggestedPersons) {
  window->GotoPersoon(f.grandfather, true);
  window->Navigation().MaakReferentiePersoon(Tree().Personen().GetPersoonRec(f.grandfather));
  window->GotoPersoon(f.children[2], true);
  window->UpdateInterface();
  window->Comp<TAction>("ActVensterVerwantschap")->Execute();
  auto* kinship = dynamic_cast<TfrmVerwantschap*>(nsOrvelin::OpenWindows.Get(13)->Window);
  ASSERT_NE(kinship, nullptr);
  EXPECT_EQ(kinship->lstLeft->GetCurrentPersonNumber(), f.grandfather);
  EXPECT_EQ(kinship->lstRight->GetCurrentPersonNumber(), f.children[2]);
  kinship->Bereken();
  ASSERT_TRUE(kinship->GetRelation() && kinship->GetRelation()->HasKinCodes());
  EXPECT_EQ(kinship->GetRelation()->GetUp(0), 1u);

  window->Kinship().Worker().WaitForEnd();
  window->Kinship().FillVerwanten();
  window->Comp<TPageControl>("PageMain")->SetActivePage(window->Comp<TTabSheet>("TabSheet1"));
  window->Comp<TAdvStringGrid>("GrdVerwanten")->SetRow(3);
  const uint32_t selected = window->Kinship().Lijst().GetPersoon(2).Number;
  window->Kinship().MitVerwantschapClick(nullptr);
  EXPECT_EQ(dynamic_cast<TfrmVerwantschap*>(nsOrvelin::OpenWindows.Get(13)->Window), kinship);
  EXPECT_EQ(kinship->lstLeft->GetCurrentPersonNumber(), f.children[2]);
  EXPECT_EQ(kinship->lstRight->GetCurrentPersonNumber(), selected);
  kinship->Hide();
}

}  // namespace

namespace {

// The rows of the person grids give their persons; rows outside a grid's range give none.
TEST_F(RelationsTest, PersonGridRowsGiveTheirPersons) {
  window->GotoPersoon(f.father, true);
  window->Kinship().Worker().WaitForEnd();
  window->Kinship().FillVerwanten();
  uint32_t person = 0;
  EXPECT_FALSE(window->RelativeGrids().HoverPerson(u"GrdVerwanten", 0, person));
  ASSERT_TRUE(window->RelativeGrids().HoverPerson(u"GrdVerwanten", 1, person));
  EXPECT_EQ(person, f.father);
  window->Comp<TAdvStringGrid>("GrdVerwanten")->SetRow(2);
  window->Kinship().ToonVerwantschapslijn();
  const uint32_t count = window->Kinship().LeftPath().Count();
  ASSERT_TRUE(window->RelativeGrids().HoverPerson(u"GrdVerwantenLeft", static_cast<int>(count), person));
  EXPECT_EQ(person, f.father);  // the bottom row is the path's own person
  EXPECT_FALSE(window->RelativeGrids().HoverPerson(u"GrdVerwantenLeft", static_cast<int>(count) + 1, person));
  EXPECT_FALSE(window->RelativeGrids().HoverPerson(u"GrdNoSuchGrid", 1, person));
  // No key held and no grid under the cursor: the idle call ends with every card hidden.
  bool done = true;
  window->RelativeGrids().AppIdle(window, done);
}

}  // namespace
