// The person window sends the match queue through a loopback HTTPS stub that plays the relay and
// the matching service: a token first, then every queued person, the answers stored in the tree.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/sFrmLog.h"
#include "matching/MatchService.h"
#include "matching/MatchRecords.h"
#include "matching/ThreadMovar.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/Thread.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "app/mainwindow/PersoonMatching.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"

using testsupport::LoopbackHttpServer;

namespace {

constexpr char kToken[] = "Tok3nOfTheRelay";

class MatchingWindowTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    MainThread::Init();
    auto& online = nsOrvelinSettings::PreferencesOnlineServices;
    online.UseOnlineServices = true;
    online.UseMyHeritage = true;
    online.PrivacyFilter = false;
    auto& mh = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
    mh = {};
    mh.CallMyHeritageFromOrvelin = true;
    mh.MatchesPending = true;
    mh.MinimalConfidence = 10;
    nsOrvelin::OnlineMatchingState = 0;
    nsOrvelin::TestDiagnostics = true;
    f = mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("matching") + "/Familie.orvf");
    InstallMatchService([this] { window->Matching().NextMatchRequestDirect(); }, [this] { window->Matching().NextMatchRequestViaMovar(); });
  }
  void TearDown() override {
    StamboomMatches::SetMatchService({});
    nsOrvelin::TestDiagnostics = false;
    nsOrvelin::OnlineMatchingState = 0;
    nsOrvelinSettings::PreferencesOnlineServices = {};
    nsOrvelinSettings::PreferencesOnlineServicesMyHeritage = {};
    PersonWindowTest::TearDown();
  }

  void StartOn(LoopbackHttpServer& server) {
    const std::string origin = server.Url("");
    nsOrvelin::RelayServer = UnicodeString::FromUtf8(origin);
    nsOrvelin::MatchingApiServer = UnicodeString::FromUtf8(origin + "/");
    Start(f.path);
    window->Matching().MovarHolder().SetWaiter([](WorkerContext& context, std::chrono::milliseconds) { return !context.StopRequested(); });
    window->Matching().SetOnlineMatchingState();
  }

  // Idle steps until the queue is empty or nothing moves any more.
  void RunQueue() {
    std::vector<MatchVerzoek>& queue = window->Tree()->Matches().GetMatchWachtrij();
    for (int step = 0; step < 200 && !queue.empty(); ++step) {
      window->Tree()->Matches().ProcessMatchWachtrij();
      if (window->Matching().MovarHolder().IsStopped() && nsOrvelin::OnlineMatchingState == MatchStatus::Offline) return;
      while (!window->Matching().MovarHolder().IsStopped()) {
        MainThread::ProcessPendingCalls();
        std::this_thread::yield();
      }
    }
  }

  static std::string LogText() {
    const std::string bytes = testsupport::ReadBytes(StandardFolders::SettingsFolder().ToUtf8() + "/Orvelin.log");
    return UnicodeString(std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2)).ToUtf8();
  }

  mainwindowtest::FixtureTree f;
  const testsupport::TrustTestAuthority trust;
};

std::string TokenAnswer() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Message><MessageType>5</MessageType>\n\r<JSON>{\"bearer_token\":\"" +
         std::string(kToken) + "\",\"life_time\":120}</JSON></Message>";
}

}  // namespace

TEST_F(MatchingWindowTest, ATokenIsObtainedAndTheQueueIsMatchedAndStored) {
  LoopbackHttpServer server(
      [](const std::string& request) -> std::optional<std::string> {
        if (LoopbackHttpServer::Target(request) == "/Movarserver.ashx") return LoopbackHttpServer::Response(200, TokenAnswer());
        return LoopbackHttpServer::Response(
            200, R"({"request_id":"r1","count":3,"link":"https://results.test/r1","record_matches":{"pending":2,"confirmed":1},
                    "all":{"pending":2,"confirmed":1},
                    "aggregate_value_add":{"record_matches":{"score":4,"factors":[{"name":"birthplace","modifier":"adds"}]},
                                           "all":{"score":6}}})");
      },
      testsupport::TestAuthority::TrustedServer());
  StartOn(server);
  Stamboom& tree = *window->Tree();
  tree.Matches().MarkeerVoorMatch(f.father, MatchReden::Geforceerd, true);
  const size_t queued = tree.Matches().GetMatchWachtrij().size();
  ASSERT_GE(queued, 3u);  // the father with his parents, wife and children
  RunQueue();
  EXPECT_TRUE(tree.Matches().GetMatchWachtrij().empty());
  EXPECT_EQ(nsOrvelin::OnlineMatchingState, MatchStatus::Online);

  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), queued + 1);  // one token, then one request per person
  EXPECT_EQ(requests[0].rfind("POST /Movarserver.ashx HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(requests[0].find("<MessageType>5</MessageType>\x0A\x0D<ServiceProvider>1</ServiceProvider><UserId>"),
            std::string::npos);
  for (size_t i = 1; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].rfind("POST /matchingrequest-", 0), 0u);
    EXPECT_NE(requests[i].find(std::string("?bearer_token=") + kToken + "&match_status=pending&minimal_match_confidence=10&list_matches=1"),
              std::string::npos);
    EXPECT_NE(LoopbackHttpServer::Body(requests[i]).find("\"individual_id\""), std::string::npos);
  }
  const MyHeritageMatch stored = tree.Matches().GetMatches(f.father, 1);
  EXPECT_EQ(stored.Count, 3);
  EXPECT_EQ(stored.RecordPending, 2);
  EXPECT_EQ(tree.Matches().GetValueAdds(stored, 1).size(), 1u);
  const PERSOON_REC father = tree.Personen().GetPersoonRec(f.father);
  EXPECT_TRUE(father.GetFlag(PersoonFlag::OnlineMatching));
  EXPECT_FALSE(father.GetFlag(PersoonFlag::OnlineRequestFailed));
  EXPECT_EQ(father.OnlineResultMark, 3u);
  EXPECT_EQ(father.OnlineValue, 6);
  EXPECT_EQ(LogText().find(kToken), std::string::npos);
}

TEST_F(MatchingWindowTest, AServerFailureKeepsTheQueueAndTheStoredAnswers) {
  bool broken = false;
  LoopbackHttpServer server(
      [&](const std::string& request) -> std::optional<std::string> {
        if (LoopbackHttpServer::Target(request) == "/Movarserver.ashx") return LoopbackHttpServer::Response(200, TokenAnswer());
        if (broken) return LoopbackHttpServer::Response(503, "");
        return LoopbackHttpServer::Response(200, R"({"request_id":"r1","count":2})");
      },
      testsupport::TestAuthority::TrustedServer());
  StartOn(server);
  Stamboom& tree = *window->Tree();
  tree.Matches().AddMatchWachtrij(f.father, MatchReden::Geforceerd, 0, true);
  RunQueue();
  ASSERT_EQ(tree.Matches().GetMatches(f.father, 1).Count, 2);

  broken = true;
  tree.Matches().AddMatchWachtrij(f.father, MatchReden::Geforceerd, 0, true);
  tree.Matches().AddMatchWachtrij(f.mother, MatchReden::Geforceerd, 0, true);
  RunQueue();
  EXPECT_EQ(nsOrvelin::OnlineMatchingState, MatchStatus::Offline);
  ASSERT_EQ(tree.Matches().GetMatchWachtrij().size(), 2u);  // nothing lost
  EXPECT_FALSE(tree.Matches().GetMatchWachtrij().front().InBehandeling);
  EXPECT_EQ(tree.Matches().GetMatches(f.father, 1).Count, 2);

  // Matching switched on again goes on with the same queue.
  broken = false;
  window->Matching().SetOnlineMatchingState();
  RunQueue();
  EXPECT_TRUE(tree.Matches().GetMatchWachtrij().empty());
  EXPECT_EQ(tree.Matches().GetMatches(f.mother, 1).Count, 2);
}

TEST_F(MatchingWindowTest, SwitchingMatchingOffEmptiesTheQueueAndNamesTheCodes) {
  LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(200, "{}"); },
                            testsupport::TestAuthority::TrustedServer());
  StartOn(server);
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ColumnVWidth[18], 50);
  Stamboom& tree = *window->Tree();
  tree.Matches().AddMatchWachtrij(f.father, MatchReden::Geforceerd, 0, true);
  ASSERT_FALSE(tree.Matches().GetMatchWachtrij().empty());
  nsOrvelinSettings::PreferencesOnlineServices.UseMyHeritage = false;
  window->Matching().SetOnlineMatchingState();
  EXPECT_EQ(nsOrvelin::OnlineMatchingState, MatchStatus::NotUsed);
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ColumnWidth[18], 0);
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ColumnVWidth[18], 0);
  EXPECT_TRUE(tree.Matches().GetMatchWachtrij().empty());
  EXPECT_FALSE(tree.Matches().AddMatchWachtrij(f.father, MatchReden::Geforceerd, 0, true));
  EXPECT_TRUE(server.Requests().empty());

  EXPECT_EQ(PersoonMatching::GetMatchReasonText(5), u"changed settings");
  EXPECT_EQ(PersoonMatching::GetMatchReasonText(1), u"unknown");
  EXPECT_EQ(PersoonMatching::GetMatchRelationText(6), u"sibling");
  EXPECT_EQ(PersoonMatching::GetMatchRelationText(4), u"unknown");
}
