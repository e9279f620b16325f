#pragma once
// HTTP and HTTPS requests. Calls block until the answer is in or a time-out ends them, so the
// program makes them on worker threads, except where a short wait on the user-interface thread is
// accepted. Certificates and host names are always verified; only http and https are spoken, also
// when a server redirects; answers come fresh (no-cache), never from a cache on the way.
#include <cstddef>
#include <string>

#include "platform/runtime/UnicodeString.h"

struct HttpOptions {
  int ConnectTimeoutMs = 10000;
  int TotalTimeoutMs = 30000;
  int MaxRedirects = 5;
  // A longer body ends the transfer with an error: a server cannot make the program hold more.
  size_t MaxBodyBytes = 16 * 1024 * 1024;
};

struct HttpResponse {
  // The status of the last answer (after redirects); 0 when the transfer failed.
  long Status = 0;
  // The body's bytes as they came; empty when the transfer failed.
  std::string Body;
  // Why the transfer failed (no connection, time-out, certificate, too many redirects, body too
  // long); empty when an answer came, whatever its status.
  UnicodeString Error;

  bool IsSuccess() const { return Error.IsEmpty() && Status >= 200 && Status < 300; }
};

// One connection cache: requests through the same session may reuse a connection. A session is
// used by one thread at a time; each thread that makes requests keeps its own.
class HttpSession {
 public:
  HttpSession();
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  // False when the library could not give a handle; every request then fails with an error.
  bool IsOpen() const { return handle_ != nullptr; }

  HttpResponse Get(const UnicodeString& url, const HttpOptions& options = {});

 private:
  void* handle_ = nullptr;
};
