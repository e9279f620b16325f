// The online result view of the person window: the result button's faces by queue and stored
// count, its blinking question mark, the result tree, the hidden mode's tab values, and the
// buttons that queue the person.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "matching/MatchService.h"
#include "matching/MatchRecords.h"
#include "matching/dialogs/sFrmMyHeritageMonitor.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "model/PersonComplete.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/TestSupport.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "ui/sFrmHint.h"
#include "app/mainwindow/PersoonMatching.h"
#include "app/mainwindow/OnlineResultView.h"

namespace {

// Drives the online result view inside a person window opened on a small scratch tree and reads
// the outcome back from its widgets. SetUp switches the online services on in process-wide
// settings, opens the tree, and leaves the request queue empty. Most tests then change the loaded
// person's stored match, the queue or the matching state, call ShowMatchResult and check the
// button, timer, tree or tab. Argument 0 there means "show what is stored", while a MatchReden
// also asks for the person to be queued. TearDown resets the shared settings, since they outlive
// the window.
class OnlineResultViewTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    // The base fixture comes first. The settings and the matching state are then set before Start,
    // so the window opens with the online services already in use.
    PersonWindowTest::SetUp();
    auto& online = nsOrvelinSettings::PreferencesOnlineServices;
    online.UseOnlineServices = true;
    online.UseMyHeritage = true;
    online.PrivacyFilter = false;
    nsOrvelin::OnlineMatchingState = MatchStatus::Online;
    // The queue takes persons, but nothing is ever sent.
    InstallMatchService([] {}, [] {});
    f = mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("onlineview") + "/Familie.orvf");
    Start(f.path);
    window->Matching().SetOnlineMatchingState();
    // Several tests check for an empty queue or an exact size, so whatever opening the window may
    // have queued is dropped here.
    window->Tree()->Matches().GetMatchWachtrij().clear();
    nr = window->Person()->PersoonNr;
    // Person number 0 would mean that the window shows nobody. A fatal failure in SetUp makes
    // googletest skip the test body but still run TearDown.
    ASSERT_NE(nr, 0u);
  }
  void TearDown() override {
    // These values belong to the process and not to the window, so the next test would inherit
    // them. The preferences go back to their default-constructed values, not to what they held
    // before SetUp.
    StamboomMatches::SetMatchService({});
    nsOrvelin::HiddenSwitchActive = false;
    nsOrvelin::OnlineMatchingState = 0;
    nsOrvelinSettings::PreferencesOnlineServices = {};
    PersonWindowTest::TearDown();
  }

  TPanel* Button() { return window->Comp<TPanel>("ButOnlineResult"); }
  TTreeView* Tree() { return window->Comp<TTreeView>("ListResult"); }

  // A stored answer of three matches: two confirmed and one pending record matches, one value add.
  void StoreThreeMatches() {
    // A reference into the window's loaded person: the values are changed in memory and nothing is
    // written to the tree file. The next ShowMatchResult(0) reads them from there.
    MyHeritageMatch& m = window->Person()->Match;
    m.Persoon = nr;
    m.Count = 3;
    m.MatchConfidence = 10;
    m.RecordConfirmed = 2;
    m.RecordPending = 1;
    // The two scores differ on purpose, 4 for the record matches and 6 for all, so the expected
    // lines show which counter each section reads. The confirmed and pending counts are the same
    // in both.
    m.RecordScore = 4;
    m.AllConfirmed = 2;
    m.AllPending = 1;
    m.AllScore = 6;
    MyHeritageValueAdd add;
    // Type 1 is listed as "nieuw" in the expected tree, and type 2 as "aanvulling".
    add.MatchType = 1;
    add.Factor = 1;
    add.Modifier = 0;
    window->Person()->ValueAddsRecord = {add};
  }

  void SetPersonFlag(PersoonFlag flag) {
    // WritePersoon takes both the old and the new record, so the flag is set on a copy and the
    // record as read stays unchanged.
    const PERSOON_REC stored = window->Tree()->Personen().GetPersoonRec(nr);
    PERSOON_REC changed = stored;
    changed.SetFlag(flag, true);
    // A failed ASSERT leaves this helper but not the test that called it; the test is still marked
    // as failed.
    ASSERT_TRUE(window->Tree()->Personen().WritePersoon(stored, changed, false));
  }

  // The tree's lines depth first, each indented by two blanks per level.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    // A lambda cannot name itself, so it receives itself as its first argument. A node is added
    // before its children: the root at depth 0 gets no blanks, and "Confirmed: 2" at depth 2 gets
    // four.
    const auto walk = [&](auto&& self, TTreeNode* node, int depth) -> void {
      lines.push_back(std::string(2 * depth, ' ') + node->Text().ToUtf8());
      for (int i = 0; i < node->Count(); ++i) self(self, node->Item(i), depth + 1);
    };
    TTreeNodes& items = Tree()->Items();
    // Items holds the nodes of every level in one list. Those with a parent are skipped, because
    // the walk from their root already reaches them and they would be listed twice.
    for (int i = 0; i < items.Count(); ++i)
      if (!items.Item(i)->Parent()) walk(walk, items.Item(i), 0);
    return lines;
  }

  mainwindowtest::FixtureTree f;
  uint32_t nr = 0;
};

TEST_F(OnlineResultViewTest, AQueuedPersonShowsABlinkingQuestionMark) {
  ASSERT_TRUE(window->Tree()->Matches().AddMatchWachtrij(nr, MatchReden::Geforceerd, 0, true));
  // Reason 0 adds nothing to the queue, so the question mark comes from the entry made just
  // before.
  window->OnlineResult().ShowMatchResult(0);
  TPanel* b = Button();
  ASSERT_TRUE(b->Visible());
  EXPECT_EQ(b->Caption(), u"?");
  EXPECT_EQ(b->Color(), RGB(192, 220, 192));
  EXPECT_EQ(b->Font().Color(), RGB(153, 153, 153));
  EXPECT_EQ(b->Font().Style(), static_cast<TFontStyles>(fsBold));
  EXPECT_EQ(b->Cursor(), crDefault);
  EXPECT_TRUE(window->Comp<TTimer>("TimerMovar")->Enabled());
  EXPECT_EQ(window->Comp<TTimer>("TimerMovar")->Interval(), 1000u);

  // The tick handler is called by hand instead of waiting a second for the timer. Each call swaps
  // the caption between "?" and empty.
  window->OnlineResult().TimerMovarTimer(nullptr);
  EXPECT_EQ(b->Caption(), u"");
  window->OnlineResult().TimerMovarTimer(nullptr);
  EXPECT_EQ(b->Caption(), u"?");

  // Out of the queue again the timer stops.
  window->Tree()->Matches().GetMatchWachtrij().clear();
  // A zero call date stands for no answer yet, and with an empty queue that hides the button. An
  // answer that has a call moment but no matches shows a grey "0" instead.
  window->Person()->Match.CallDate = 0;
  window->OnlineResult().ShowMatchResult(0);
  EXPECT_FALSE(window->Comp<TTimer>("TimerMovar")->Enabled());
  EXPECT_FALSE(Button()->Visible());
}

TEST_F(OnlineResultViewTest, AStoredResultShowsTheCountAndTheResultTree) {
  StoreThreeMatches();
  window->OnlineResult().ShowMatchResult(0);
  TPanel* b = Button();
  ASSERT_TRUE(b->Visible());
  EXPECT_EQ(b->Caption(), u"3");
  EXPECT_EQ(b->Tag, 3);
  EXPECT_EQ(b->Color(), RGB(0, 207, 0));
  EXPECT_EQ(b->Font().Color(), clBlack);
  EXPECT_EQ(b->Font().Style(), static_cast<TFontStyles>(fsBold | fsUnderline));
  EXPECT_EQ(b->Cursor(), crHandPoint);
  EXPECT_FALSE(window->Comp<TTimer>("TimerMovar")->Enabled());
  // The button is as wide as its text in the window's font plus 10, and its right edge stays level
  // with that of the name prefix field. A longer count therefore makes it grow to the left.
  EXPECT_EQ(b->Width(), TextWidth(window->Font(), u"3") + 10);
  const TEdit* prefix = window->Comp<TEdit>("_NAMEPREF");
  EXPECT_EQ(b->Left() + b->Width(), prefix->Left() + prefix->Width());

  // Counters of zero get no line, so "Rejected" is absent and there is no section for smart
  // matches. The value add appears under "Details" of the record matches, not under "All".
  const std::vector<std::string> expected = {
      "Matches (minimal confidence: 10)",
      "  All (score: 6)",
      "    Confirmed: 2",
      "    Pending: 1",
      "  Record matches (score: 4)",
      "    Confirmed: 2",
      "    Pending: 1",
      "    Details",
      "      nieuw " + StamboomMatches::GetValueAddFactorNaam(1).ToUtf8(),
  };
  EXPECT_EQ(Lines(), expected);
  // The menu item opens the result page; it is a command of the window.
  EXPECT_TRUE(window->IsCommandAvailable(u"MenuPersoonOnlineZoekresultaat"));
  TTreeNode* root = Tree()->Items().Item(0);
  EXPECT_EQ(root->ImageIndex, 0);
  EXPECT_EQ(root->SelectedIndex, 1);
}

TEST_F(OnlineResultViewTest, TheAllSectionShowsSumsUnderTheConditionsOfItsOwnCounters) {
  StoreThreeMatches();
  MyHeritageMatch& m = window->Person()->Match;
  m.SmartRejected = 4;
  m.SmartScore = 2;
  m.AllRejected = 0;  // the "all" counter says none: no line, though the sum is 4
  MyHeritageValueAdd add;
  add.MatchType = 2;
  add.Factor = 1;
  // The modifier leaves no trace in the expected line, which holds just the word for the type and
  // the name of the factor.
  add.Modifier = 3;
  window->Person()->ValueAddsSmart = {add};
  window->OnlineResult().ShowMatchResult(0);
  const std::vector<std::string> lines = Lines();
  const std::string factor = StamboomMatches::GetValueAddFactorNaam(1).ToUtf8();
  const std::vector<std::string> tail = {"  Smart matches (score: 2)", "    Rejected: 4", "    Details",
                                         "      aanvulling " + factor};
  // Checked first because the next line steps back tail.size() places from the end, which would
  // run past the beginning of a shorter list.
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - tail.size(), lines.end()), tail);
  // Both sections sit at the same depth, so a "Rejected: 4" under "All" would be the identical
  // string and the count would be 2.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "    Rejected: 4"), 1);
}

TEST_F(OnlineResultViewTest, NoMatchesGivesAGreyZeroAndAnEmptyTree) {
  // The tree is filled first, so that its being empty at the end proves it was cleared and not
  // merely never built.
  StoreThreeMatches();
  window->OnlineResult().ShowMatchResult(0);
  ASSERT_GT(Tree()->Items().Count(), 0);
  window->Person()->Match = MyHeritageMatch();  // an answer without matches, call moment now
  window->OnlineResult().ShowMatchResult(0);
  TPanel* b = Button();
  ASSERT_TRUE(b->Visible());
  EXPECT_EQ(b->Caption(), u"0");
  EXPECT_EQ(b->Color(), RGB(192, 220, 192));
  EXPECT_EQ(b->Font().Color(), RGB(153, 153, 153));
  EXPECT_EQ(b->Font().Style(), 0u);
  EXPECT_EQ(Tree()->Items().Count(), 0);
}

TEST_F(OnlineResultViewTest, OfflineAndNotUsedLeaveTheTreeAndTheQueueAlone) {
  StoreThreeMatches();
  window->OnlineResult().ShowMatchResult(0);
  const size_t built = Lines().size();
  // With the count changed to 0, a refresh can be told from no refresh: offline, the button's
  // caption follows to "0" while the tree keeps the lines built for three matches.
  window->Person()->Match.Count = 0;

  nsOrvelin::OnlineMatchingState = MatchStatus::Offline;
  // Online, this same reason queues the person, so the empty queue below is due to the offline
  // state.
  window->OnlineResult().ShowMatchResult(MatchReden::Geforceerd);
  EXPECT_TRUE(Button()->Visible());
  EXPECT_EQ(Button()->Caption(), u"0");
  EXPECT_EQ(Lines().size(), built);
  EXPECT_TRUE(window->Tree()->Matches().GetMatchWachtrij().empty());

  nsOrvelin::OnlineMatchingState = MatchStatus::NotUsed;
  window->OnlineResult().ShowMatchResult(MatchReden::Geforceerd);
  EXPECT_FALSE(Button()->Visible());
  EXPECT_EQ(Lines().size(), built);
  EXPECT_TRUE(window->Tree()->Matches().GetMatchWachtrij().empty());
}

TEST_F(OnlineResultViewTest, AReasonQueuesThePersonWithItsRelatives) {
  window->Person()->Match.CallDate = 0;
  window->OnlineResult().ShowMatchResult(MatchReden::Geforceerd);
  // A position above 0 means the person is in the queue. The size check leaves open how many
  // relatives come along.
  EXPECT_GT(window->Tree()->Matches().GetMatchWachtrijPositie(nr), 0);
  EXPECT_GT(window->Tree()->Matches().GetMatchWachtrij().size(), 1u);
}

TEST_F(OnlineResultViewTest, TheHiddenModeTabShowsTheRawValues) {
  nsOrvelin::HiddenSwitchActive = true;
  StoreThreeMatches();
  window->Person()->Match.SetRequestId(u"0123456789abcdef0123456789abcdef");
  SetPersonFlag(PersoonFlag::OnlineFlag3);
  // The expression picks a parent other than the person shown, so somebody is waiting but not this
  // person.
  ASSERT_TRUE(window->Tree()->Matches().AddMatchWachtrij(f.mother == nr ? f.father : f.mother, MatchReden::Geforceerd,
                                                         0, true));
  window->OnlineResult().ShowMatchResult(0);
  EXPECT_EQ(window->Comp<TLabel>("LblWaitValue")->Caption(), u"true");
  EXPECT_EQ(window->Comp<TLabel>("LblErrorValue")->Caption(), u"false");
  EXPECT_EQ(window->Comp<TEdit>("EdtRequestId")->Text(), u"0123456789abcdef0123456789abcdef");
  EXPECT_EQ(window->Comp<TEdit>("EdtCall")->Text(),
            objDatetime(PackedDate(window->Person()->Match.CallDate), objTime(window->Person()->Match.CallTime)).Format());
  auto* tab = window->Comp<TTabSheet>("TabOnlineInformatie");
  EXPECT_TRUE(tab->TabVisible());
  // The tab's image follows the whole queue: 21 while the other parent waits in it, 22 once it is
  // empty.
  EXPECT_EQ(tab->ImageIndex(), 21);
  window->Tree()->Matches().GetMatchWachtrij().clear();
  window->OnlineResult().ShowMatchResult(0);
  EXPECT_EQ(tab->ImageIndex(), 22);
}

TEST_F(OnlineResultViewTest, TheButtonsQueueThePerson) {
  auto* match = window->Comp<TSpeedButton>("ButMovarMatch");
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->Hint(), u"Get matches");
  ASSERT_TRUE(match->OnClick);
  match->OnClick(match);
  // Exactly one entry: this button queues the person alone, whereas the result button further on
  // brings the relatives too.
  ASSERT_EQ(window->Tree()->Matches().GetMatchWachtrij().size(), 1u);
  EXPECT_EQ(window->Tree()->Matches().GetMatchWachtrij().front().Persoon, nr);
  EXPECT_EQ(window->Tree()->Matches().GetMatchWachtrij().front().Koppeling, 4);

  // After a failed request the match button leaves the person, the result button asks again, for
  // the person and its relatives.
  window->Tree()->Matches().GetMatchWachtrij().clear();
  window->Person()->Match.CallDate = 0;
  SetPersonFlag(PersoonFlag::OnlineRequestFailed);
  match->OnClick(match);
  EXPECT_TRUE(window->Tree()->Matches().GetMatchWachtrij().empty());
  window->OnlineResult().ButOnlineResultClick(nullptr);
  EXPECT_GT(window->Tree()->Matches().GetMatchWachtrijPositie(nr), 0);
  EXPECT_GT(window->Tree()->Matches().GetMatchWachtrij().size(), 1u);
}

TEST_F(OnlineResultViewTest, TheMonitorMenuShowsTheMonitorListedAsKind18) {
  nsOrvelin::ShowMatchMonitor = true;
  window->Matching().MitMyHeritageMonitorClick(nullptr);
  // Switched off again before the first assertion that could end the test, so the flag cannot leak
  // into later tests.
  nsOrvelin::ShowMatchMonitor = false;
  ASSERT_NE(FrmMyHeritageMonitor, nullptr);
  EXPECT_TRUE(FrmMyHeritageMonitor->Visible());
  const int at = FrmVensters->IndexOf(FrmMyHeritageMonitor);
  ASSERT_GE(at, 0);
  EXPECT_EQ(FrmVensters->Kind(at), 18u);
}

TEST_F(OnlineResultViewTest, TheHintWaitsForTheActiveWindowAndGoesWithThePointer) {
  TOwnedPtr<TFrmHint> hint(CreateForm<TFrmHint>(nullptr));
  // The global borrows the form while the local pointer keeps ownership. The last line clears it
  // before the form is destroyed at the end of the scope.
  FrmHint = hint.get();
  window->OnlineResult().ButOnlineResultMouseEnter(nullptr);  // no result: no hint
  EXPECT_FALSE(hint->Visible());
  StoreThreeMatches();
  if (!window->Active() && Screen->ActiveForm() != window) {
    // The offscreen window is never the active one: a result alone shows nothing.
    window->OnlineResult().ButOnlineResultMouseEnter(nullptr);
    EXPECT_FALSE(hint->Visible());
  }
  // The hint is shown directly, because the offscreen window does not bring it up itself and the
  // mouse-leave check needs a visible one.
  hint->ShowHintLines(10, 10, TIdleEvent(), u"Online zoekresultaat");
  ASSERT_TRUE(hint->Visible());
  window->OnlineResult().ButOnlineResultMouseLeave(nullptr);
  EXPECT_FALSE(hint->Visible());
  FrmHint = nullptr;
}

}  // namespace
