#pragma once
// A tiny HTTP or HTTPS server on 127.0.0.1 for tests: a thread that answers each request through a
// handler, one connection at a time, on a port the system picks. Nothing leaves the machine.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestCertificates.h"

namespace testsupport {

class LoopbackHttpServer {
 public:
  // The bytes to answer a request with (its head and body, as received); nothing holds the
  // connection open without an answer until the server stops.
  using Handler = std::function<std::optional<std::string>(const std::string& request)>;

  explicit LoopbackHttpServer(Handler handler);
  // Speaks HTTPS with `identity`'s certificate (TestAuthority::TrustedServer() or UntrustedServer()).
  LoopbackHttpServer(Handler handler, const TestIdentity& identity);
  // Stops the thread and waits for it.
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  // After each answer the connection stays open, silent, until the client gives up: a server that
  // sends the start of a body and then stalls.
  void HoldAfterAnswer(bool hold) { hold_ = hold; }
  // "http://127.0.0.1:<port>" (https for a TLS server) followed by `path`.
  std::string Url(const std::string& path) const;
  // Every request received so far, in order.
  std::vector<std::string> Requests() const;

  // A complete answer with a status line, the length and "Connection: close".
  static std::string Response(int status, const std::string& body, const std::string& extraHeaders = "");
  // The body of a request as received (after the head).
  static std::string Body(const std::string& request);
  // The request line's target ("/path?query").
  static std::string Target(const std::string& request);

 private:
  class Connection;
  struct Tls;

  void Start();
  void Run();
  void Serve(Connection& connection);
  // Waits until `fd` can be read (or written); false when the server is stopping.
  bool WaitReady(int fd, bool write = false) const;

  Handler handler_;
  std::unique_ptr<Tls> tls_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> hold_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace testsupport
