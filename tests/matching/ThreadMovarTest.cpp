// One exchange at a time against a loopback HTTPS stub that plays the relay and the matching
// service: statuses, rate limits, faults, stops, and no credential in the log.
#include "matching/ThreadMovar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "core/sFrmLog.h"
#include "matching/MovarMessage.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/Thread.h"
#include "settings/nsOrvelin.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

using testsupport::LoopbackHttpServer;
using testsupport::TestAuthority;

namespace {

constexpr char kToken[] = "SeCrEtToKeN42";

struct Exchange {
  int status = -1;
  std::unique_ptr<MyHeritageMatchComplete> result;
  bool ended = false;
};

// Keeps one holder, one token and the recorded waits for a whole test, so rate limits and failed
// attempts carry over from one Run to the next. The tests that stop an exchange halfway start the
// holder themselves, because Run returns only after the handler has run.
class ThreadMovarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Init();
    nsOrvelin::TestDiagnostics = true;  // every trace line is written, and must hide the token
    // Replaces the real waiting: the length is noted in whole seconds and the exchange goes on at
    // once. The answer tells whether to continue, so it has to turn false on a stop.
    holder.SetWaiter([this](WorkerContext& context, std::chrono::milliseconds d) {
      waits.push_back(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(d).count()));
      return !context.StopRequested();
    });
  }
  void TearDown() override { nsOrvelin::TestDiagnostics = false; }

  // Runs one exchange to its end and answers what the handler saw.
  Exchange Run(const std::string& url, int messageType, bool relay, const std::string& body = "{}") {
    Exchange exchange;
    MovarRequest request{url, body, messageType, relay};
    ThreadMovarData data;
    data.MessageType = messageType;
    // A pointer, not a copy: the exchange counts its failed attempts on the fixture's own token.
    data.AccessToken = &token;
    EXPECT_TRUE(holder.Start(request, data, [&](Movar& ended) {
      exchange.status = ended.GetStatus();
      exchange.result = ended.TakeResult();
      exchange.ended = true;
    }));
    while (!exchange.ended) {
      // The handler comes in as a pending call on this thread; without handing those out the loop
      // would never end.
      MainThread::ProcessPendingCalls();
      std::this_thread::yield();
    }
    EXPECT_TRUE(holder.IsStopped());
    return exchange;
  }

  static std::string LogText() {
    return testsupport::ReadBytes(StandardFolders::SettingsFolder().ToUtf8() + "/Orvelin.log");
  }

  // Declared first, so it is set up before the holder and taken down after it.
  const testsupport::TrustTestAuthority trust;
  ThreadMovar holder;
  MyHeritageAccessToken token;
  std::vector<int> waits;
};

std::string Envelope(int type, const std::string& json) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Message><MessageType>" + std::to_string(type) +
         "</MessageType>\n\r<JSON>" + json + "</JSON></Message>";
}

}  // namespace

TEST_F(ThreadMovarTest, TokenThenMatchAgainstTheStub) {
  LoopbackHttpServer server(
      [](const std::string& request) -> std::optional<std::string> {
        // One stub plays both parts: the path of the relay gets a token in an envelope, any other
        // path bare JSON with rate-limit headers.
        const std::string target = LoopbackHttpServer::Target(request);
        if (target == "/Movarserver.ashx") {
          return LoopbackHttpServer::Response(
              200, Envelope(5, std::string("{\"bearer_token\":\"") + kToken + "\",\"life_time\":120}"));
        }
        return LoopbackHttpServer::Response(200, R"({"request_id":"k1","count":2,"record_matches":{"pending":2}})",
                                            "X-Rate-Limit-Window: 60\r\nX-Rate-Limit-Limit: 100\r\nX-Rate-Limit-Remaining: 5\r\n");
      },
      TestAuthority::TrustedServer());

  const Exchange tokenAnswer = Run(server.Url("/Movarserver.ashx"), 5, false, movar::BuildEnvelope(5, "G", 12, ""));
  EXPECT_EQ(tokenAnswer.status, MatchStatus::Online);
  ASSERT_TRUE(tokenAnswer.result);
  token = tokenAnswer.result->Token;
  EXPECT_TRUE(token.IsValid());
  EXPECT_EQ(waits, (std::vector<int>{0, 2}));  // start values: 60 s over 30 requests

  const std::string url = movar::DirectMatchUrl(server.Url(""), "k1", token.GetToken().ToUtf8());
  const Exchange match = Run(url, 4, false, "{\"first_name\":\"Ren\xC3\xA9\"}");
  EXPECT_EQ(match.status, MatchStatus::Online);
  ASSERT_TRUE(match.result);
  EXPECT_EQ(match.result->Match.Count, 2);
  EXPECT_EQ(holder.GetRateLimiting().GetLeftInWindow(), 5);
  EXPECT_EQ(holder.GetRateLimiting().GetMaxPerWindow(), 100);

  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[0].find("Content-Type: text/xml; charset=utf-8"), std::string::npos);
  EXPECT_NE(requests[1].find("Content-Type: application/json; charset=utf-8"), std::string::npos);
  EXPECT_EQ(LoopbackHttpServer::Body(requests[1]), "{\"first_name\":\"Ren\xC3\xA9\"}");
  // The token does go over the line in the address, which is what makes its absence from the log
  // below mean something.
  EXPECT_NE(requests[1].find(std::string("bearer_token=") + kToken), std::string::npos);

  // The next exchange waits the window's share of what is left: 60 s over 5.
  waits.clear();
  // The headers of the previous answer left 5 requests in the window; the limit of 100 plays no
  // part, as 60 over 100 would give less than a second.
  Run(url, 4, false);
  EXPECT_EQ(waits, (std::vector<int>{0, 12}));

  const std::string log = LogText();
  EXPECT_NE(log.find('S'), std::string::npos);  // the log was written
  // Finds the token only in single-byte text, as two-byte text has a zero between the letters; the
  // converted search below covers that.
  EXPECT_EQ(log.find(kToken), std::string::npos);
  const std::u16string wide(reinterpret_cast<const char16_t*>(log.data()), log.size() / 2);
  EXPECT_EQ(UnicodeString(wide).ToUtf8().find(kToken), std::string::npos);
  EXPECT_NE(UnicodeString(wide).ToUtf8().find("\"bearer_token\":\"********\""), std::string::npos);
}

TEST_F(ThreadMovarTest, ATokenInAnyEscapedFormNeverReachesTheLog) {
  const std::string t = kToken;
  // Every form in which the relay and the service can send a new token.
  const std::vector<std::string> answers = {
      Envelope(5, "{&quot;bearer_token&quot;:&quot;" + t + "&quot;,&quot;life_time&quot;:120}"),
      Envelope(5, "{&#34;bearer_token&#34;:&#x22;" + t + "&#x22;,&#34;life_time&#34;:120}"),
      Envelope(5, "<![CDATA[{\"bearer_token\":\"" + t + "\",\"life_time\":120}]]>"),
      Envelope(5, "{\"bearer_token\":\"" + t + "\",\"life_time\":120}"),
      Envelope(5, "{\"error\":401,\"error_description\":\"{\\\"bearer_token\\\":\\\"" + t + "\\\"}\"}"),
      "{\"bearer_token\" : \"" + t + "\"}",
  };
  // The stub holds this by reference and sends whatever was put in last. It is declared before the
  // server, so it is still there while the server shuts down.
  std::string answer;
  LoopbackHttpServer server([&](const std::string&) -> std::optional<std::string> { return LoopbackHttpServer::Response(200, answer); },
                            TestAuthority::TrustedServer());
  for (const std::string& form : answers) {
    answer = form;
    Run(server.Url("/Movarserver.ashx"), 5, true, movar::BuildEnvelope(5, "G", 12, ""));
  }
  const std::string log = LogText();
  const std::string text = UnicodeString(std::u16string(reinterpret_cast<const char16_t*>(log.data()), log.size() / 2)).ToUtf8();
  // Shows that the answers did reach the log, or the absence of the token would prove nothing.
  EXPECT_NE(text.find("Server result"), std::string::npos);
  EXPECT_EQ(text.find(kToken), std::string::npos) << text;
  EXPECT_EQ(log.find(kToken), std::string::npos);
}

TEST_F(ThreadMovarTest, ScriptedFaultsEndAsStatuses) {
  std::string answer;
  LoopbackHttpServer server([&](const std::string&) -> std::optional<std::string> { return answer; },
                            TestAuthority::TrustedServer());
  struct Case {
    const char* name;
    std::string response;
    int status;
    int32_t wait;  // the rate-limit wait afterwards
    int errorCode;  // of the result; -1 for none
  };
  const std::string tooMany = R"({"error":429,"retry_after":20})";
  // The Retry-After header gives the wait, and without it retry_after in the body does: 20. A
  // number beyond 32 bits ends at 3600. A 500 counts as Online and carries its code in the result,
  // even with a body that is not JSON.
  const Case cases[] = {
      {"400", LoopbackHttpServer::Response(400, "nee"), MatchStatus::BadRequest, 0, -1},
      {"404", LoopbackHttpServer::Response(404, ""), MatchStatus::Offline, 0, -1},
      {"429 Retry-After", LoopbackHttpServer::Response(429, "", "Retry-After: 30\r\n"), MatchStatus::Wait, 30, -1},
      {"429 body", LoopbackHttpServer::Response(429, tooMany), MatchStatus::Wait, 20, -1},
      {"429 huge", LoopbackHttpServer::Response(429, "", "Retry-After: 99999999999999\r\n"), MatchStatus::Wait, 3600, -1},
      {"500", LoopbackHttpServer::Response(500, "kapot"), MatchStatus::Online, 0, 500},
      {"503", LoopbackHttpServer::Response(503, "", "Retry-After: 7\r\n"), MatchStatus::Offline, 7, -1},
      {"418", LoopbackHttpServer::Response(418, ""), MatchStatus::UnknownError, 0, -1},
      {"malformed", LoopbackHttpServer::Response(200, "<Message><MessageType>4"), MatchStatus::Offline, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The holder keeps its limits between exchanges; the 7 of the 503 case would otherwise turn up
    // in the 418 case.
    holder.GetRateLimiting().SetWait(0);
    answer = c.response;
    const Exchange e = Run(server.Url("/Movarserver.ashx"), 4, true);
    EXPECT_EQ(e.status, c.status);
    EXPECT_EQ(holder.GetRateLimiting().GetWait(), c.wait);
    EXPECT_EQ(e.result ? e.result->ErrorCode : -1, c.errorCode);
  }
}

TEST_F(ThreadMovarTest, SixRefusedTokensGoOffline) {
  LoopbackHttpServer server(
      [](const std::string&) { return LoopbackHttpServer::Response(401, R"({"error":401,"error_description":"nee"})"); },
      TestAuthority::TrustedServer());
  for (int attempt = 1; attempt <= 6; ++attempt) {
    const Exchange e = Run(server.Url("/x"), 4, false);
    // BadToken up to the fifth refusal, Offline at the sixth; the result with its 401 comes along
    // each time.
    EXPECT_EQ(e.status, attempt <= 5 ? MatchStatus::BadToken : MatchStatus::Offline) << attempt;
    ASSERT_TRUE(e.result);
    EXPECT_EQ(e.result->ErrorCode, 401);
  }
  EXPECT_EQ(token.GetAttempts(), 6u);
  // Searches for Maximum in two-byte characters. The length 14 has to be passed, as the search
  // text would otherwise end at its first zero; the last of the 14 bytes is the literal's own
  // terminating zero.
  EXPECT_NE(LogText().find("M\0a\0x\0i\0m\0u\0m", 0, 14), std::string::npos);
}

TEST_F(ThreadMovarTest, TransportFailuresAndRefusedEndpointsGoOffline) {
  LoopbackHttpServer untrusted([](const std::string&) { return LoopbackHttpServer::Response(200, "{}"); },
                               TestAuthority::UntrustedServer());
  LoopbackHttpServer plain([](const std::string&) { return LoopbackHttpServer::Response(200, "{}"); });
  for (const std::string& url : {untrusted.Url("/Movarserver.ashx"), plain.Url("/Movarserver.ashx")}) {
    SCOPED_TRACE(url);
    const Exchange e = Run(url, 4, true);
    EXPECT_EQ(e.status, MatchStatus::Offline);
    EXPECT_FALSE(e.result);
  }
  // The certificate is refused before the request goes out, so the stub never receives the body.
  EXPECT_TRUE(untrusted.Requests().empty());
  EXPECT_TRUE(plain.Requests().empty());  // names of relatives never go over plain http
}

TEST_F(ThreadMovarTest, AHangingServerIsCutOffByAForcedStopAndNoHandlerRuns) {
  std::promise<void> arrived;
  LoopbackHttpServer hanging(
      [&](const std::string&) -> std::optional<std::string> {
        // A promise can be set only once, so a second request would throw here.
        arrived.set_value();
        return std::nullopt;
      },
      TestAuthority::TrustedServer());
  bool handled = false;
  ThreadMovarData data;
  data.AccessToken = &token;
  ASSERT_TRUE(holder.Start({hanging.Url("/Movarserver.ashx"), "{}", 4, true}, data, [&](Movar&) { handled = true; }));
  EXPECT_FALSE(holder.Start({hanging.Url("/"), "{}", 4, true}, data, [&](Movar&) {}));  // one at a time
  arrived.get_future().wait();
  const auto before = std::chrono::steady_clock::now();
  holder.Abort();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_TRUE(holder.IsStopped());
  EXPECT_TRUE(holder.IsAborting());
  // Hands out any call still queued, so a handler that was only delayed would show.
  MainThread::ProcessPendingCalls();
  EXPECT_FALSE(handled);
  holder.Abort();  // nothing runs: nothing happens
  // The mark outlives the stopped exchange until it is cleared by hand.
  holder.SetStopping(false);
  EXPECT_FALSE(holder.IsAborting());
}

TEST_F(ThreadMovarTest, AStopDuringTheWaitSendsNothing) {
  LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(200, "{}"); },
                            TestAuthority::TrustedServer());
  std::promise<void> waiting;
  // Signals that the wait has begun and then waits up to an hour, which only a stop cuts short. A
  // second call would throw on the promise, so a stopped wait has to end the exchange at once.
  holder.SetWaiter([&](WorkerContext& context, std::chrono::milliseconds) {
    waiting.set_value();
    return context.Wait(std::chrono::hours(1));
  });
  ThreadMovarData data;
  ASSERT_TRUE(holder.Start({server.Url("/"), "{}", 4, true}, data, [](Movar&) {}));
  waiting.get_future().wait();
  holder.Stop(false);
  EXPECT_TRUE(holder.IsStopped());
  EXPECT_TRUE(server.Requests().empty());
}

TEST(Movar, DigitsToInt) {
  for (const auto& [text, ok, value] : {std::tuple{"0", true, 0}, std::tuple{"007", true, 7},
                                        std::tuple{"99999999999", true, 2147483647}, std::tuple{"", false, -5},
                                        std::tuple{"-1", false, -5}, std::tuple{" 1", false, -5},
                                        std::tuple{"12s", false, -5}}) {
    // A value no digits can give, so it shows that a refused text leaves the output alone. Too
    // large a number ends at 2147483647 instead.
    int32_t v = -5;
    EXPECT_EQ(Movar::DigitsToInt(text, v), ok) << text;
    EXPECT_EQ(v, value) << text;
  }
  MyHeritageRateLimiting limits;
  limits.SetLeftInWindow(0);
  // With nothing left there is no share to divide by, so the whole window of 60 seconds is waited.
  EXPECT_EQ(Movar::RateLimitWaits(limits), std::make_pair(0, 60));
}
