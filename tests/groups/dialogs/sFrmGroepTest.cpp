/*
 * Drives the group window through its own handlers for clicks, ticks and keys, on a form built
 * over the fixture's tree, and checks the grids, buttons, status bar and stored groups that
 * result. The form is made on the first call of Window(), so groups set up before it are there
 * when it loads, and later ones need a refresh. Results come from a worker, so the helpers wait
 * for it before a test reads anything. Dialogs are answered from a script that must be filled
 * before the handler runs.
 */
#include "groups/dialogs/sFrmGroep.h"

#include <gtest/gtest.h>

#include "groups/dialogs/sCmpSelectie.h"
#include "groups/dialogs/sDlgSelectie.h"
#include "groups/dialogs/sDlgWijzigGroepnaam.h"
#include "settings/nsOrvelin.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ToolBars.h"
#include "tests/groups/dialogs/GroepenVensterFixture.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Simulate.h"
#include "ui/sDlgProgressBar.h"

#include <functional>

namespace groepenvenstertest {
namespace {

class GroepVensterTest : public GroepenVensterTest {
 protected:
  // The window was built on tree.get(), so it goes before the base class takes the fixture down. A
  // window that was never opened is null, and the delete does nothing.
  void TearDown() override {
    delete window;
    GroepenVensterTest::TearDown();
  }
  TFrmGroep& Window() {
    if (!window) {
      window = CreateForm<TFrmGroep>(nullptr, tree.get());
      window->Show();
      Settle();
    }
    return *window;
  }
  // The worker's sort has ended and the result is shown.
  void Settle() {
    WaitUntil([this] { return !window->WorkerRunning(); });
  }
  // Acts out a click on a checkbox in three steps: the new state, the click, then the mouse up,
  // which alone carries the shift keys. Row 0 is the header, so a group that is shown has row 1 or
  // higher. A failing ASSERT leaves this helper only, not the calling test.
  void Tick(uint32_t groep, bool on, TShiftState shift = {}) {
    const int row = window->RowOf(groep);
    ASSERT_GE(row, 1);
    window->GrdGroep->SetCheckBoxState(0, row, on);
    window->GrdGroepCheckBoxClick(window->GrdGroep, 0, row, on);
    window->GrdGroepCheckBoxMouseUp(window->GrdGroep, 0, row, mbLeft, shift);
    Settle();
  }
  void Press(void (TFrmGroep::*click)(TObject*)) {
    (window->*click)(nullptr);
    Settle();
  }
  // Sorts by person number, so expected lists are written in number order (jan, anna, kees, piet)
  // and the order on screen plays no part.
  std::vector<uint32_t> Result() const {
    std::vector<uint32_t> out;
    for (const PERSOON_REC& p : window->Resultaat()) out.push_back(p.Number);
    std::sort(out.begin(), out.end());
    return out;
  }

  // Group `g` takes the persons named Pieterse by rule, and is out of date until it is run.
  void RuleOfPieterses(uint32_t g) {
    Conditie<char16_t> regel(g, 0);
    regel.SetRegel(Regel(81, 3, RegelOperator::Gelijk, u"Pieterse"));
    ASSERT_TRUE(tree->Groepen().AddConditie(regel));
    GROEP oud = tree->Groepen().GetGroep(g);
    oud.SetOutdated(true);
    ASSERT_TRUE(tree->Groepen().WriteGroep(oud));
  }

  TFrmGroep* window = nullptr;
};

TEST_F(GroepVensterTest, WithoutGroupsOnlyANewGroupCanBeMade) {
  TFrmGroep& w = Window();
  EXPECT_TRUE(w.GrdGroep->DisplayText(1, 0).IsEmpty());
  // An empty grid still has the header and one blank row, so the row count can't tell it from a
  // grid with one group; the missing checkbox does.
  EXPECT_EQ(w.GrdGroep->RowCount(), 2);
  EXPECT_FALSE(w.GrdGroep->HasCheckBox(0, 1));
  EXPECT_EQ(w.GrdPersonen->RowCount(), 2);
  EXPECT_EQ(w.StatusBar->Panels(0).Text().ToUtf8(), "Groepen: 0");
  EXPECT_EQ(w.StatusBar->Panels(1).Text().ToUtf8(), "Personen: 0");
  EXPECT_TRUE(w.ButNieuw->Enabled());
  for (TToolButton* b : {w.ButWijzig, w.ButKopieer, w.ButVerwijder, w.ButLijstGroep, w.ButLijstPersonen, w.ButRefresh,
                         w.ButVereniging, w.ButDoorsnede, w.ButComplement})
    EXPECT_FALSE(b->Enabled()) << b->Name().ToUtf8();
  EXPECT_EQ(registry.Names().front(), "Register 14");
}

TEST_F(GroepVensterTest, TheSelectedGroupIsShownAndANameIsShownAsTyped) {
  const uint32_t g = Group(u"A & <b>B</b>", GroepSoort::Regels, {jan, kees});
  TFrmGroep& w = Window();
  // The grid draws markup, so the typed ampersand and angle brackets must come out escaped. The
  // number in parentheses is the count of members, here jan and kees.
  EXPECT_EQ(w.GrdGroep->DisplayText(1, 1).ToUtf8(),
            "<FONT><IMG src=\"idx:1\">A &amp; &lt;b&gt;B&lt;/b&gt; (2)</FONT>");
  EXPECT_EQ(Result(), (std::vector<uint32_t>{jan, kees}));
  EXPECT_EQ(w.GrdPersonen->RowCount(), 3);
  EXPECT_TRUE(w.GrdPersonen->DisplayText(0, 0).IsEmpty()) << "no box ticked: no operation";
  EXPECT_EQ(w.StatusBar->Panels(1).Text().ToUtf8(), "Personen: 2");
  EXPECT_TRUE(w.ButWijzig->Enabled());
  (void)g;
}

TEST_F(GroepVensterTest, TicksChooseTheGroupsAndTheOperationsCombineThem) {
  // A holds jan, anna and kees, B holds kees and piet. The union is all four, the intersection
  // kees, and the symmetric difference jan, anna and piet.
  const uint32_t a = Group(u"A", GroepSoort::Regels, {jan, anna, kees});
  const uint32_t b = Group(u"B", GroepSoort::Regels, {kees, piet});
  TFrmGroep& w = Window();
  Tick(a, true);
  EXPECT_TRUE(w.ButVereniging->Down());
  EXPECT_FALSE(w.ButDoorsnede->Enabled());
  Tick(b, true);
  EXPECT_TRUE(w.ButDoorsnede->Enabled());
  EXPECT_TRUE(w.ButSymmetrischVerschil->Enabled());
  Press(&TFrmGroep::ButVerenigingClick);
  EXPECT_EQ(Result(), (std::vector<uint32_t>{jan, anna, kees, piet}));
  Press(&TFrmGroep::ButDoorsnedeClick);
  EXPECT_EQ(Result(), (std::vector<uint32_t>{kees}));
  EXPECT_EQ(w.GrdPersonen->DisplayText(0, 0).ToUtf8(), "Personen in ELK van de geselecteerde groepen");
  Press(&TFrmGroep::ButSymmetrischVerschilClick);
  EXPECT_EQ(Result(), (std::vector<uint32_t>{jan, anna, piet}));
  Tick(b, false);
  EXPECT_TRUE(w.ButVereniging->Down()) << "one box left: back to the union";
  // With only A ticked, the complement is everyone in the tree outside A, which leaves piet.
  Press(&TFrmGroep::ButComplementClick);
  EXPECT_EQ(Result(), (std::vector<uint32_t>{piet}));
  Tick(a, false);
  for (TToolButton* op : {w.ButVereniging, w.ButDoorsnede, w.ButSymmetrischVerschil, w.ButComplement}) {
    EXPECT_FALSE(op->Down());
    EXPECT_FALSE(op->Enabled());
  }
}

TEST_F(GroepVensterTest, ShiftClickTicksEveryBoxAndRecomputes) {
  const uint32_t a = Group(u"A", GroepSoort::Regels, {jan});
  Group(u"B", GroepSoort::Regels, {piet});
  TFrmGroep& w = Window();
  // Only A's box is clicked; the shift key passed to the mouse-up handler is what ticks B too.
  Tick(a, true, ssShift);
  EXPECT_EQ(w.CheckedCount(), 2);
  EXPECT_EQ(Result(), (std::vector<uint32_t>{jan, piet}));
}

// Ticks belong to groups: a group added elsewhere that sorts first leaves them on their groups.
TEST_F(GroepVensterTest, TicksStayOnTheirGroupsWhenOthersAreAdded) {
  Group(u"B", GroepSoort::Regels, {jan});
  const uint32_t c = Group(u"C", GroepSoort::Regels, {piet});
  TFrmGroep& w = Window();
  Tick(c, true);
  // In name order C moves from row 2 to row 3 and B takes row 2, so ticks kept by row would end up
  // on B.
  Group(u"A", GroepSoort::Regels, {anna});
  w.Refresh();
  Settle();
  EXPECT_EQ(w.ChosenGroups(), std::vector<uint32_t>{c});
  bool state = false;
  ASSERT_TRUE(w.GrdGroep->GetCheckBoxState(0, w.RowOf(c), state));
  EXPECT_TRUE(state);
  ASSERT_TRUE(w.GrdGroep->GetCheckBoxState(0, 2, state));
  EXPECT_FALSE(state);
}

TEST_F(GroepVensterTest, DeletingWithTicksDeletesExactlyTheTickedGroups) {
  const uint32_t a = Group(u"A", GroepSoort::Regels, {jan});
  const uint32_t b = Group(u"B", GroepSoort::Regels, {piet});
  const uint32_t c = Group(u"C", GroepSoort::Regels, {kees});
  TFrmGroep& w = Window();
  Tick(b, true);
  Tick(c, true);
  // The selected row is A while B and C are ticked, so the test shows that ticks take precedence
  // over the selection.
  w.GrdGroep->SetRow(w.RowOf(a));
  Script().PushResult(mrYes);
  w.ButVerwijderClick(nullptr);
  Settle();
  EXPECT_TRUE(tree->Groepen().GroepBestaat(a));
  EXPECT_FALSE(tree->Groepen().GroepBestaat(b));
  EXPECT_FALSE(tree->Groepen().GroepBestaat(c));
  EXPECT_EQ(w.Groepen().size(), 1u);
}

TEST_F(GroepVensterTest, ACopyOfAComposedGroupKeepsItsRulesInOrderAndIsRecomputed) {
  // The group starts without members, so what the copy holds at the end must come from evaluating
  // its rules. Kees is named in neither rule and comes in as a parent of piet.
  const uint32_t g = Group(u"Familie", GroepSoort::Samenstelling);
  GroepSamenstelling ouders;
  ouders.SetOption(GroepSamenstelling::Parent, true);
  ASSERT_TRUE(tree->Groepen().NewConditie(g, piet, ouders));
  ASSERT_TRUE(tree->Groepen().NewConditie(g, anna, GroepSamenstelling()));
  TFrmGroep& w = Window();
  Script().PushResult(mrYes);
  w.ButKopieerClick(nullptr);
  Settle();
  ASSERT_EQ(w.Groepen().size(), 2u);
  const uint32_t kopie = w.Groepen()[0].GetNummer() == g ? w.Groepen()[1].GetNummer() : w.Groepen()[0].GetNummer();
  EXPECT_EQ(GroupName(kopie).ToUtf8(), "Kopie van Familie");
  EXPECT_EQ(tree->Groepen().GetGroep(kopie).GetKind(), GroepSoort::Samenstelling);
  std::vector<Conditie<char16_t>> regels;
  tree->Groepen().GetCondities(kopie, regels);
  ASSERT_EQ(regels.size(), 2u);
  EXPECT_EQ(regels[0].GetPersoonNr(), piet);
  EXPECT_EQ(regels[1].GetPersoonNr(), anna);
  EXPECT_EQ(Members(kopie), (std::vector<uint32_t>{anna, kees, piet}));
  EXPECT_FALSE(tree->Groepen().GetGroep(kopie).IsOutOfDate());
}

// A filtered main list must not cost the group the members it hides.
TEST_F(GroepVensterTest, RecomputingARulesGroupJudgesEveryPersonOfTheTree) {
  const uint32_t g = Group(u"Pieterses", GroepSoort::Regels);
  ASSERT_NO_FATAL_FAILURE(RuleOfPieterses(g));
  tree->Personen().List().ClearView();
  // The view now shows only anna, who isn't a Pieterse. A run over the view instead of the whole
  // tree would leave the group empty.
  tree->Personen().List().AddToView(tree->Personen().FindPersoonInLijst(anna));
  TFrmGroep& w = Window();
  EXPECT_TRUE(w.ButRefresh->Enabled());
  w.ButRefreshClick(nullptr);
  Settle();
  EXPECT_EQ(Members(g), (std::vector<uint32_t>{jan, kees, piet}));
  EXPECT_FALSE(tree->Groepen().GetGroep(g).IsOutOfDate());
  EXPECT_FALSE(w.ButRefresh->Enabled());
}

// The run over every person shows a stop button in the progress window; pressed, the run ends at
// its next step and the group keeps its members, marked out of date. The next run completes.
TEST_F(GroepVensterTest, ARulesGroupRunCanBeStoppedAndKeepsItsMembers) {
  auto* progress = CreateForm<TfrmProgressbar>(nullptr);
  // Anna does not match the rule, so a stopped run, which leaves her as the only member, can be
  // told from a finished one, which gives jan, kees and piet.
  const uint32_t g = Group(u"Pieterses", GroepSoort::Regels, {anna});
  ASSERT_NO_FATAL_FAILURE(RuleOfPieterses(g));
  TFrmGroep& w = Window();
  // The person presses the button once it is there (the window shows first, then its button).
  bool stopShown = false;
  // A std::function, so that the lambda can queue itself again. It retries while the progress
  // window is visible without a usable button, and ends once the button is clicked or the window
  // is gone.
  std::function<void()> pressStop = [&] {
    stopShown = progress->butStop && progress->butStop->Visible() && progress->butStop->Enabled();
    if (stopShown) {
      Simulate::Click(progress->butStop);
    } else if (progress->Visible()) {
      QueueOnMainThread(pressStop);
    }
  };
  QueueOnMainThread(pressStop);
  w.ButRefreshClick(nullptr);
  Settle();
  EXPECT_TRUE(stopShown);
  EXPECT_EQ(Members(g), std::vector<uint32_t>{anna});
  EXPECT_TRUE(tree->Groepen().GetGroep(g).IsOutOfDate());
  EXPECT_FALSE(progress->Visible());

  w.ButRefreshClick(nullptr);
  Settle();
  EXPECT_EQ(Members(g), (std::vector<uint32_t>{jan, kees, piet}));
  EXPECT_FALSE(tree->Groepen().GetGroep(g).IsOutOfDate());
  progress->Free();
}

TEST_F(GroepVensterTest, ANewGroupFromThePropertiesDialogIsSelectedAndFilled) {
  TFrmGroep& w = Window();
  // The scripts nest: this one runs when the properties dialog opens, and it must queue the answer
  // for the rule dialog before ButToevoegenClick opens that. The reference casts throw if another
  // dialog turns up.
  Script().PushForm([](TForm& form) {
    auto& d = dynamic_cast<TDlgWijzigGroepnaam&>(form);
    // The rule dialog: first names equal to Kees.
    Script().PushForm([](TForm& rule) {
      auto& r = dynamic_cast<TDlgSelectie&>(rule);
      r.cmpSelectie->SetConditie(Regel(81, 105, RegelOperator::Gelijk, u"Kees"));
      r.ButOK->Click();
    });
    d.ButToevoegenClick(nullptr);
    d.ButOK->Click();
  });
  w.ButNieuwClick(nullptr);
  Settle();
  ASSERT_EQ(w.Groepen().size(), 1u);
  const uint32_t g = w.Groepen()[0].GetNummer();
  EXPECT_EQ(Members(g), std::vector<uint32_t>{kees});
  EXPECT_EQ(Result(), std::vector<uint32_t>{kees});
}

TEST_F(GroepVensterTest, ThePersonGridGoesToItsPersonOnlyOnceTheSortHasEnded) {
  Group(u"A", GroepSoort::Regels, {jan, kees});
  TFrmGroep& w = Window();
  std::vector<uint32_t> visited;
  int shown = 0;
  w.OnGotoPersoon = [&](uint32_t n) { visited.push_back(n); };
  w.OnShowMain = [&] { ++shown; };
  w.GrdPersonen->SetRow(1);
  uint16_t key = VK_RETURN;
  w.GrdPersonenKeyDown(w.GrdPersonen, key, {});
  ASSERT_EQ(visited.size(), 1u);
  // Row 1 is the first person in the shown order, so it is compared with Resultaat() and not with
  // Result(), which sorts by number.
  EXPECT_EQ(visited[0], w.Resultaat()[0].Number);
  EXPECT_EQ(shown, 1);
}

TEST_F(GroepVensterTest, TheTreeRefreshesTheOpenWindowAfterAMembershipChange) {
  InstallGroupWindows();
  const uint32_t g = Group(u"Pieterses", GroepSoort::Regels);
  Conditie<char16_t> regel(g, 0);
  regel.SetRegel(Regel(81, 3, RegelOperator::Gelijk, u"Pieterse"));
  ASSERT_TRUE(tree->Groepen().AddConditie(regel));
  TFrmGroep& w = Window();
  nsOrvelin::OpenWindows.Add(new Form(14, &w));
  const PERSOON_REC stored = Rec(anna);
  PERSOON_REC changed = stored;
  changed.Surname = Text(orvfAchternaam, u"Pieterse");
  ASSERT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
  Settle();
  // Jan, kees and piet match the rule as well, yet the count is 1: saving anna judges only anna
  // and doesn't run the rule over the tree.
  EXPECT_EQ(w.GrdGroep->DisplayText(1, 1).ToUtf8(), "<FONT><IMG src=\"idx:1\">Pieterses (1)</FONT>");
  // The list of open windows and the refresh hook aren't owned by this test, so both are restored
  // before TearDown deletes the window they would lead to.
  nsOrvelin::OpenWindows.removeAndFree(14);
  StamboomGroepen::SetGroupWindowRefresh(nullptr);
}

}  // namespace
}  // namespace groepenvenstertest
