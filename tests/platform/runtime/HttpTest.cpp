/*
 * Sends real requests from an HttpSession to servers on the loopback address and checks both ends:
 * the HttpResponse that the caller gets and the raw requests that the server recorded. A server's
 * handler receives the request text and returns the complete response text, or no value to leave
 * the client waiting. Transport failures are reported in the response through Outcome and Error,
 * while an HTTP error status counts as an answer with its own body. Cancellation is state of the
 * session and carries over to later requests, whereas limits and extra headers travel with a
 * single call in HttpOptions.
 */
#include "platform/runtime/Http.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <future>
#include <optional>
#include <string>
#include <thread>

#include "platform/runtime/Environment.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

using testsupport::LoopbackHttpServer;
using testsupport::TestAuthority;

namespace {

std::string Target(const std::string& request) { return LoopbackHttpServer::Target(request); }

UnicodeString U(const std::string& text) { return UnicodeString::FromUtf8(text); }

// Answers /hop/N with a redirect to /hop/N-1 and /hop/0 with "end".
std::optional<std::string> Hops(const std::string& request) {
  const std::string target = Target(request);
  if (target.rfind("/hop/", 0) != 0) return LoopbackHttpServer::Response(404, "weg");
  // The text after the five characters of "/hop/" has to start with a number, since stoi throws
  // otherwise. "/hop/3" gives n = 3 and a redirect to /hop/2, so the number in the path equals the
  // count of redirects before "end".
  const int n = std::stoi(target.substr(5));
  if (n == 0) return LoopbackHttpServer::Response(200, "end");
  return LoopbackHttpServer::Response(302, "", "Location: /hop/" + std::to_string(n - 1) + "\r\n");
}

}  // namespace

TEST(Http, GetAnswersStatusAndBodyAndAsksForAFreshCopy) {
  LoopbackHttpServer server([](const std::string& request) -> std::optional<std::string> {
    // A lone \xE9 is not valid UTF-8, so the body comes back unchanged just when the session
    // treats it as bytes and does not decode it as UTF-8.
    if (Target(request) == "/page") return LoopbackHttpServer::Response(200, "currentversion=7.1.0.0\r\n\xE9");
    return LoopbackHttpServer::Response(404, "niet gevonden");
  });
  HttpSession session;
  ASSERT_TRUE(session.IsOpen());

  const HttpResponse page = session.Get(UnicodeString::FromUtf8(server.Url("/page")));
  EXPECT_TRUE(page.IsSuccess()) << page.Error;
  EXPECT_EQ(page.Status, 200);
  EXPECT_EQ(page.Body, "currentversion=7.1.0.0\r\n\xE9");  // bytes as sent

  // A status that is not success is an answer, not a transfer error.
  const HttpResponse missing = session.Get(UnicodeString::FromUtf8(server.Url("/elders")));
  EXPECT_TRUE(missing.Error.IsEmpty());
  EXPECT_FALSE(missing.IsSuccess());
  EXPECT_EQ(missing.Status, 404);
  EXPECT_EQ(missing.Body, "niet gevonden");

  // The requests are kept in order of arrival, so index 0 is the one for /page. The \r\n in front
  // of the header names below ties a match to the start of a line.
  const std::string head = server.Requests().at(0);
  EXPECT_NE(head.find("GET /page HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nCache-Control: no-cache\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nPragma: no-cache\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nUser-Agent: InetURL/1.0\r\n"), std::string::npos);
}

TEST(Http, RedirectsAreFollowedUpToTheLimit) {
  LoopbackHttpServer server(Hops);
  HttpSession session;
  HttpOptions options;
  // The limit counts redirects and not requests: /hop/3 takes three redirects and four requests
  // and still succeeds, while /hop/4 needs a fourth redirect and ends with an error text and an
  // empty body.
  options.MaxRedirects = 3;
  struct Case {
    const char* path;
    bool success;
  };
  for (const Case& c : {Case{"/hop/0", true}, Case{"/hop/3", true}, Case{"/hop/4", false}}) {
    SCOPED_TRACE(c.path);
    const HttpResponse r = session.Get(UnicodeString::FromUtf8(server.Url(c.path)), options);
    EXPECT_EQ(r.IsSuccess(), c.success);
    EXPECT_EQ(r.Error.IsEmpty(), c.success);
    EXPECT_EQ(r.Body, c.success ? "end" : "");
  }
  // With a limit of 0 the redirect is not followed and the 302 itself reaches the caller.
  options.MaxRedirects = 0;
  const HttpResponse unfollowed = session.Get(UnicodeString::FromUtf8(server.Url("/hop/1")), options);
  EXPECT_EQ(unfollowed.Status, 302);
}

TEST(Http, TransportFailuresGiveAnErrorTextAndNoBody) {
  HttpOptions quick;
  quick.ConnectTimeoutMs = 2000;
  // The total limit is the shorter of the two, so a server that accepts the connection and stays
  // silent costs the test about 300 ms.
  quick.TotalTimeoutMs = 300;
  HttpSession session;

  // A server that takes the request and never answers: the total time-out ends the wait.
  {
    LoopbackHttpServer silent([](const std::string&) { return std::optional<std::string>(); });
    const HttpResponse r = session.Get(UnicodeString::FromUtf8(silent.Url("/stil")), quick);
    EXPECT_FALSE(r.Error.IsEmpty());
    EXPECT_EQ(r.Status, 0);
  }

  // A body above the limit is refused, whether its length is announced or not.
  LoopbackHttpServer big([](const std::string& request) -> std::optional<std::string> {
    const std::string body(5000, 'x');
    if (Target(request) == "/announced") return LoopbackHttpServer::Response(200, body);
    // Without a Content-Length the end of the body is marked by closing the connection, so the
    // session can find the excess only by counting bytes as they come in. The announced variant
    // can be refused on its header.
    return "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n" + body;
  });
  // This limit stays in quick for the requests further down as well.
  quick.MaxBodyBytes = 4096;
  for (const char* path : {"/announced", "/unannounced"}) {
    SCOPED_TRACE(path);
    const HttpResponse r = session.Get(UnicodeString::FromUtf8(big.Url(path)), quick);
    EXPECT_EQ(r.Error, u"The answer is longer than 4096 bytes");
    EXPECT_TRUE(r.Body.empty());
  }

  // No server behind the port, a scheme other than http(s), and TLS spoken to a plain server.
  int closedPort = 0;
  { closedPort = LoopbackHttpServer(Hops).Port(); }
  // The port belongs to big, which speaks plain HTTP and is still running, so the connection
  // succeeds and the TLS handshake is what fails.
  const std::string https = "https://127.0.0.1:" + std::to_string(big.Port()) + "/announced";
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/", std::string("file:///etc/passwd"),
                                 https}) {
    SCOPED_TRACE(url);
    const HttpResponse r = session.Get(UnicodeString::FromUtf8(url), quick);
    EXPECT_FALSE(r.Error.IsEmpty());
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_TRUE(r.Body.empty());
  }
}

TEST(Http, PostSendsTheBodyTypeAndHeadersAndReadsStatusReasonAndHeaders) {
  LoopbackHttpServer server([](const std::string& request) -> std::optional<std::string> {
    if (Target(request) == "/weiger") {
      // Written out in full to control the reason phrase and to repeat one header in another case,
      // with spaces around the second value.
      return std::string("HTTP/1.1 429 Too Many Requests\r\nContent-Length: 4\r\nRetry-After: 3\r\n"
                         "X-Rate-Limit-Window: 60\r\nx-rate-limit-window:  120 \r\nConnection: close\r\n\r\nwach");
    }
    return LoopbackHttpServer::Response(201, "{\"ok\":1}", "X-Rate-Limit-Remaining: 5\r\n");
  });
  HttpSession session;
  HttpOptions options;
  options.Headers = {{"Authorization", "Bearer abc"}, {"X-Extra", "een"}};
  // Bytes above 127 and a NUL go out as they are; a body this long must not wait for a 100 first.
  const std::string body = std::string("{\"naam\":\"Ren\xC3\xA9\"}") + std::string(1, '\0') + std::string(3000, 'x');
  const HttpResponse created = session.Post(U(server.Url("/zoek")), body, "application/json; charset=utf-8", options);
  EXPECT_TRUE(created.IsSuccess()) << created.Error;
  EXPECT_EQ(created.Status, 201);
  // The reason is what the server put on its status line, not a name looked up for the number,
  // which would be "Created" for 201.
  EXPECT_EQ(created.Reason, "X");
  // Header names are matched without regard to case, and a header that is absent reads as an empty
  // text.
  EXPECT_EQ(created.Header("x-rate-limit-remaining"), "5");
  EXPECT_EQ(created.Header("Retry-After"), "");

  const std::string request = server.Requests().at(0);
  // rfind with start position 0 can match at the very beginning only, which makes it a prefix
  // test.
  EXPECT_EQ(request.rfind("POST /zoek HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(request.find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\nAuthorization: Bearer abc\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\nX-Extra: een\r\n"), std::string::npos);
  // A client that sends "Expect: 100-continue" may hold its body back until an interim answer or a
  // time-out, so the absence of this header shows that the body follows at once.
  EXPECT_EQ(request.find("Expect:"), std::string::npos);
  EXPECT_EQ(LoopbackHttpServer::Body(request), body);

  // An error status is an answer with its body, reason and every value of a repeated header.
  const HttpResponse refused = session.Post(U(server.Url("/weiger")), "", "text/xml; charset=utf-8");
  EXPECT_TRUE(refused.IsHttpError());
  EXPECT_TRUE(refused.IsAnswered());
  EXPECT_EQ(refused.Outcome, HttpOutcome::Answered);
  EXPECT_EQ(refused.Status, 429);
  EXPECT_EQ(refused.Reason, "Too Many Requests");
  EXPECT_EQ(refused.Body, "wach");
  EXPECT_EQ(refused.Header("retry-after"), "3");
  // Both spellings of the name are gathered under one lookup, in the order received, and the
  // spaces around "  120 " are trimmed.
  EXPECT_EQ(refused.HeaderValues("X-Rate-Limit-Window"), (std::vector<std::string>{"60", "120"}));
}

TEST(Http, AHeaderWithALineBreakIsRefusedUnsent) {
  LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(200, "ja"); });
  HttpSession session;
  // These are a line break in the value, a line break in the name, a colon in the name and an
  // empty name. Sent as it stands, the first would arrive as two headers, X-A and X-Injected.
  for (const HttpHeader& header : {HttpHeader{"X-A", "b\r\nX-Injected: 1"}, HttpHeader{"X-A\nB", "c"},
                                   HttpHeader{"X:A", "c"}, HttpHeader{"", "c"}}) {
    HttpOptions options;
    options.Headers = {header};
    const HttpResponse r = session.Get(U(server.Url("/")), options);
    EXPECT_EQ(r.Outcome, HttpOutcome::Failed);
    EXPECT_FALSE(r.Error.IsEmpty());
  }
  // The content type becomes a header line too, so it is held to the same rule although it comes
  // in as a separate argument.
  const HttpResponse typed = session.Post(U(server.Url("/")), "x", "text/plain\r\nX-Injected: 1");
  EXPECT_EQ(typed.Outcome, HttpOutcome::Failed);
  // The refusal comes before anything is sent: the server has not recorded a single request from
  // the five calls.
  EXPECT_TRUE(server.Requests().empty());
}

TEST(Http, HttpsIsVerifiedAgainstTheTrustedAuthorities) {
  const auto answer = [](const std::string&) { return LoopbackHttpServer::Response(200, "veilig"); };
  LoopbackHttpServer trusted(answer, TestAuthority::TrustedServer());
  LoopbackHttpServer untrusted(answer, TestAuthority::UntrustedServer());
  // This certificate comes from the trusted authority but is issued for another name, so its chain
  // is in order and the host name check is what must refuse it.
  LoopbackHttpServer wrongName(answer, TestAuthority::Trusted().Issue({"DNS:elders.invalid"}));
  HttpSession session;
  {
    // The test authority is trusted for as long as this object lives, so the requests that rely on
    // it have to stay inside the block.
    const testsupport::TrustTestAuthority trust;
    const HttpResponse ok = session.Get(U(trusted.Url("/")));
    EXPECT_TRUE(ok.IsSuccess()) << ok.Error;
    EXPECT_EQ(ok.Body, "veilig");
    for (const LoopbackHttpServer* server : {&untrusted, &wrongName}) {
      const HttpResponse refused = session.Get(U(server->Url("/")));
      EXPECT_EQ(refused.Outcome, HttpOutcome::Untrusted) << refused.Error;
      EXPECT_TRUE(refused.Body.empty());
    }
  }
  // Without the test authority the system's authorities decide, and they know none of these.
  HttpSession fresh;
  EXPECT_EQ(fresh.Get(U(trusted.Url("/"))).Outcome, HttpOutcome::Untrusted);
  // Verification fails during the handshake, before the request is written, so neither server gets
  // to see a path or a header.
  EXPECT_TRUE(untrusted.Requests().empty());
  EXPECT_TRUE(wrongName.Requests().empty());
}

TEST(Http, ARequestBegunAsHttpsNeverContinuesInPlainHttp) {
  LoopbackHttpServer plain([](const std::string&) { return LoopbackHttpServer::Response(200, "onbeveiligd"); });
  LoopbackHttpServer secureEnd([](const std::string&) { return LoopbackHttpServer::Response(200, "veilig"); },
                               TestAuthority::TrustedServer());
  // The handler uses plain and secureEnd by reference. They are declared first and therefore
  // outlive this server, whose handler may still need their addresses.
  LoopbackHttpServer redirector(
      [&](const std::string& request) -> std::optional<std::string> {
        const std::string to = Target(request) == "/naar-http" ? plain.Url("/doel") : secureEnd.Url("/doel");
        return LoopbackHttpServer::Response(302, "", "Location: " + to + "\r\n");
      },
      TestAuthority::TrustedServer());
  const testsupport::TrustTestAuthority trust;
  HttpSession session;

  const HttpResponse downgraded = session.Get(U(redirector.Url("/naar-http")));
  // The 302 is not handed over as an answer either: a refused downgrade is a failed transfer,
  // without a body or a final address.
  EXPECT_FALSE(downgraded.IsAnswered());
  EXPECT_TRUE(downgraded.Body.empty());
  EXPECT_TRUE(downgraded.FinalUrl.empty());
  // The plain server has no request on record, which shows that the session stops before
  // contacting it and does not merely discard what it answers.
  EXPECT_TRUE(plain.Requests().empty());

  // https to https is followed, and the answer names where it came from.
  const HttpResponse followed = session.Get(U(redirector.Url("/naar-https")));
  EXPECT_TRUE(followed.IsSuccess()) << followed.Error;
  EXPECT_EQ(followed.Body, "veilig");
  EXPECT_EQ(followed.FinalUrl, secureEnd.Url("/doel"));
  // A download is held to the same rule.
  const UnicodeString file = U(testsupport::ScratchFolder("downgrade") + "/pakket.zip");
  EXPECT_FALSE(session.Download(U(redirector.Url("/naar-http")), file).IsAnswered());
  EXPECT_TRUE(plain.Requests().empty());
}

TEST(Http, CancelFromAnotherThreadEndsTheRequestAndStaysUntilCleared) {
  // The handler fulfils this promise once the request has arrived, so that Cancel hits a transfer
  // that is under way and not one that has yet to start.
  std::promise<void> arrived;
  // A promise can be fulfilled once and a second set_value throws, so later requests have to take
  // the other branch.
  bool first = true;
  LoopbackHttpServer server([&](const std::string&) -> std::optional<std::string> {
    if (!first) return LoopbackHttpServer::Response(200, "weer");
    first = false;
    arrived.set_value();
    return std::nullopt;  // hangs
  });
  HttpSession session;
  HttpOptions patient;
  // 0 switches the total time-out off, so it cannot end the request before Cancel does.
  patient.TotalTimeoutMs = 0;
  std::thread canceller([&] {
    arrived.get_future().wait();
    session.Cancel();
  });
  const HttpResponse hung = session.Get(U(server.Url("/hangt")), patient);
  // The thread must be joined before its object is destroyed, since destroying a joinable
  // std::thread ends the program.
  canceller.join();
  EXPECT_EQ(hung.Outcome, HttpOutcome::Cancelled);
  EXPECT_FALSE(hung.Error.IsEmpty());
  EXPECT_EQ(hung.Status, 0);

  EXPECT_TRUE(session.IsCancelled());
  // The mark outlives the request it ended: this Get fails without contacting the server, whose
  // count stays at 1, until ClearCancel lifts it.
  EXPECT_EQ(session.Get(U(server.Url("/nog"))).Outcome, HttpOutcome::Cancelled);
  EXPECT_EQ(server.Requests().size(), 1u);
  session.ClearCancel();
  EXPECT_EQ(session.Get(U(server.Url("/nog"))).Body, "weer");
}

TEST(Http, TimeOutsEndAServerThatSaysNothing) {
  LoopbackHttpServer silent([](const std::string&) { return std::optional<std::string>(); });
  HttpSession session;
  HttpOptions idle;
  idle.TotalTimeoutMs = 0;
  // With the total limit off, it is the 200 ms without incoming data that ends this request. The
  // second request below sets the total limit instead, and both report the same outcome.
  idle.ReadTimeoutMs = 200;
  const HttpResponse read = session.Post(U(silent.Url("/")), "x", "text/plain", idle);
  EXPECT_EQ(read.Outcome, HttpOutcome::TimedOut);
  HttpOptions total;
  total.TotalTimeoutMs = 200;
  EXPECT_EQ(session.Get(U(silent.Url("/")), total).Outcome, HttpOutcome::TimedOut);
}

TEST(Http, ProxyComesFromTheEnvironment) {
  LoopbackHttpServer proxy([](const std::string&) { return LoopbackHttpServer::Response(200, "via proxy"); });
  // The environment belongs to the whole process, so the old value is put back right after the
  // request and before the checks, where a failing ASSERT would leave the function early.
  const UnicodeString before = Environment::GetVariable(u"http_proxy");
  Environment::SetVariable(u"http_proxy", U("http://127.0.0.1:" + std::to_string(proxy.Port())));
  HttpSession session;
  // Names under .invalid are reserved and do not resolve, so the answer can have come through the
  // proxy alone.
  const HttpResponse r = session.Get(u"http://orvelin-test.invalid/versie.txt");
  Environment::SetVariable(u"http_proxy", before);
  EXPECT_EQ(r.Body, "via proxy") << r.Error;
  ASSERT_EQ(proxy.Requests().size(), 1u);
  // A proxy gets the full address on the request line, where an ordinary server gets just the
  // path.
  EXPECT_EQ(proxy.Requests()[0].rfind("GET http://orvelin-test.invalid/versie.txt HTTP/1.1\r\n", 0), 0u);
}

TEST(Http, DownloadWritesTheFileOnlyForACompleteSuccess) {
  const std::string payload(200000, 'p');
  LoopbackHttpServer server([&](const std::string& request) -> std::optional<std::string> {
    if (Target(request) == "/pakket.zip") return LoopbackHttpServer::Response(200, payload);
    return LoopbackHttpServer::Response(404, "niet hier");
  });
  const std::string folder = testsupport::ScratchFolder("download");
  const std::string file = folder + "/pakket.zip";
  HttpSession session;

  std::vector<std::pair<int64_t, int64_t>> progress;
  HttpOptions options;
  options.Progress = [&](int64_t received, int64_t total) { progress.emplace_back(received, total); };
  const HttpResponse done = session.Download(U(server.Url("/pakket.zip")), U(file), options);
  ASSERT_TRUE(done.IsSuccess()) << done.Error;
  // The bytes of a successful download go to the file and not into Body. For an error status it is
  // the other way round: the text is in Body and the file stays untouched.
  EXPECT_TRUE(done.Body.empty());
  EXPECT_EQ(testsupport::ReadBytes(file), payload);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), (std::pair<int64_t, int64_t>(200000, 200000)));
  // The received count may repeat between two calls but must not go down.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1].first, progress[i].first);

  // An error status and a body over the limit leave the earlier file and no partial file behind.
  const HttpResponse missing = session.Download(U(server.Url("/weg.zip")), U(file));
  EXPECT_TRUE(missing.IsHttpError());
  EXPECT_EQ(missing.Body, "niet hier");
  HttpOptions small;
  small.MaxBodyBytes = 1000;
  EXPECT_EQ(session.Download(U(server.Url("/pakket.zip")), U(file), small).Outcome, HttpOutcome::TooLong);
  EXPECT_EQ(testsupport::ReadBytes(file), payload);
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  while (dirent* entry = ::readdir(dir)) {
    // Skipping names with a leading dot drops the folder's own . and .. entries, which readdir
    // also returns.
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  }
  ::closedir(dir);
  EXPECT_EQ(names, std::vector<std::string>{"pakket.zip"});
}
