#pragma once
// HTTP and HTTPS requests. Calls block until the answer is in, a time-out ends them or another thread
// cancels them, so the program makes them on worker threads, except where a short wait on the
// user-interface thread is accepted. Certificates and host names are always verified; only http and
// https are spoken, also when a server redirects, and a request begun as https never continues in
// plain http; answers come fresh (no-cache), never from a cache on the way. Proxies come from the environment (http_proxy, https_proxy, no_proxy).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"

struct HttpHeader {
  std::string Name;
  std::string Value;
};

struct HttpOptions {
  int ConnectTimeoutMs = 10000;
  // The whole request, answer included; 0 for no limit.
  int TotalTimeoutMs = 30000;
  // The longest time without a byte going either way, counted from the start; 0 for no limit. A
  // server that takes the request and then says nothing is given up on after this.
  int ReadTimeoutMs = 0;
  int MaxRedirects = 5;
  // A request begun as https follows redirects to https only: no one on the way can turn it into
  // plain text. On for every request.
  bool RefuseDowngrade = true;
  // A longer body ends the transfer with an error: a server cannot make the program hold more.
  size_t MaxBodyBytes = 16 * 1024 * 1024;
  // Sent besides the program's own; a name or value with a line break fails the request unsent.
  std::vector<HttpHeader> Headers;
  // Called on the requesting thread while the body comes in: the bytes so far and the announced
  // total, or -1 while none is known.
  std::function<void(int64_t received, int64_t total)> Progress;
};

// How a request ended. Everything but Answered is a transport failure: no (complete) answer came.
enum class HttpOutcome { Answered, Failed, TimedOut, Cancelled, Untrusted, TooLong };

struct HttpResponse {
  HttpOutcome Outcome = HttpOutcome::Failed;
  // The status of the last answer (after redirects); 0 when the transfer failed.
  long Status = 0;
  // The status line's reason text ("Not Found"); empty when the server sent none.
  std::string Reason;
  // The address the last answer came from, after redirects; empty when the transfer failed.
  std::string FinalUrl;
  // The last answer's headers in the order they came (names as sent).
  std::vector<HttpHeader> Headers;
  // The body's bytes as they came, also for an error status; empty when the transfer failed. A
  // download keeps here only the body of an error status.
  std::string Body;
  // Why the transfer failed (no connection, time-out, certificate, too many redirects, body too
  // long, cancelled); empty when an answer came, whatever its status.
  UnicodeString Error;

  // An answer came, whatever its status.
  bool IsAnswered() const { return Outcome == HttpOutcome::Answered; }
  bool IsSuccess() const { return IsAnswered() && Status >= 200 && Status < 300; }
  // An answer came with a status other than success: the server said no, the line was fine.
  bool IsHttpError() const { return IsAnswered() && !IsSuccess(); }
  // Every value of the header `name` (compared without case), in order.
  std::vector<std::string> HeaderValues(const std::string& name) const;
  // The first value of the header `name`, or "" when there is none.
  std::string Header(const std::string& name) const;
};

// One connection cache: requests through the same session may reuse a connection. A session is
// used by one thread at a time; each thread that makes requests keeps its own. Only Cancel,
// ClearCancel and IsCancelled may be called from other threads.
class HttpSession {
 public:
  HttpSession();
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  // False when the library could not give a handle; every request then fails with an error.
  bool IsOpen() const { return handle_ != nullptr && multi_ != nullptr; }

  HttpResponse Get(const UnicodeString& url, const HttpOptions& options = {});
  // Sends `body` as it is, announced as `contentType` ("application/json; charset=utf-8").
  HttpResponse Post(const UnicodeString& url, const std::string& body, const std::string& contentType,
                    const HttpOptions& options = {});
  // Fetches `url` into `file`. The file is written only for a successful, complete answer: the body
  // goes to a temporary file beside it, which replaces `file` at the end; an error status leaves
  // `file` as it was and puts the answer's body in the response.
  HttpResponse Download(const UnicodeString& url, const UnicodeString& file, const HttpOptions& options = {});

  // Ends the request under way and every later one as Cancelled, until ClearCancel. Sticky, so that a
  // request that starts just after the call does not run.
  void Cancel();
  void ClearCancel() { cancelled_ = false; }
  bool IsCancelled() const { return cancelled_; }

  // The certificate authorities (PEM) that every session trusts in place of the system's; empty
  // brings the system's back. For test servers with an authority of their own.
  static void SetTrustedAuthorities(const std::string& pem);

 private:
  struct Request;
  HttpResponse Perform(const Request& request, const HttpOptions& options);

  void* handle_ = nullptr;
  void* multi_ = nullptr;
  std::atomic<bool> cancelled_{false};
};
