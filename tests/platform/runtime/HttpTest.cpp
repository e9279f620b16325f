#include "platform/runtime/Http.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/LoopbackHttpServer.h"

using testsupport::LoopbackHttpServer;

namespace {

// The request line's target of a request head.
std::string Target(const std::string& request) {
  const size_t start = request.find(' ') + 1;
  return request.substr(start, request.find(' ', start) - start);
}

// Answers /hop/N with a redirect to /hop/N-1 and /hop/0 with "end".
std::optional<std::string> Hops(const std::string& request) {
  const std::string target = Target(request);
  if (target.rfind("/hop/", 0) != 0) return LoopbackHttpServer::Response(404, "weg");
  const int n = std::stoi(target.substr(5));
  if (n == 0) return LoopbackHttpServer::Response(200, "end");
  return LoopbackHttpServer::Response(302, "", "Location: /hop/" + std::to_string(n - 1) + "\r\n");
}

}  // namespace

TEST(Http, GetAnswersStatusAndBodyAndAsksForAFreshCopy) {
  LoopbackHttpServer server([](const std::string& request) -> std::optional<std::string> {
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
  options.MaxRedirects = 0;
  const HttpResponse unfollowed = session.Get(UnicodeString::FromUtf8(server.Url("/hop/1")), options);
  EXPECT_EQ(unfollowed.Status, 302);
}

TEST(Http, TransportFailuresGiveAnErrorTextAndNoBody) {
  HttpOptions quick;
  quick.ConnectTimeoutMs = 2000;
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
    return "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n" + body;
  });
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
