#pragma once
// One exchange with the relay or the matching service: the rate-limit wait, one POST, the
// rate-limit headers of the answer, and the answer turned into a result with a status (the codes of
// MatchStatus). It runs on a worker of ThreadMovar; its log and monitor lines never show a
// credential.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "matching/MatchRecords.h"
#include "platform/runtime/Http.h"

struct MovarRequest {
  std::string Url;
  std::string Body;
  int MessageType = 4;  // 5 a token request
  bool Relay = true;    // the answer is an envelope
};

class Movar {
 public:
  struct Hooks {
    // Waits the time unless a stop is asked; false when stopped.
    std::function<bool(std::chrono::milliseconds)> Wait;
    std::function<bool()> StopRequested;
    // A line for the monitor window (the caller takes it to the user-interface thread).
    std::function<void(const UnicodeString&)> Monitor;
  };

  Movar(MovarRequest request, MyHeritageRateLimiting& limits, MyHeritageAccessToken* token, HttpSession& session,
        Hooks hooks);

  void Run();
  int GetStatus() const { return status_; }
  // The result, or null; the caller owns it.
  std::unique_ptr<MyHeritageMatchComplete> TakeResult() { return std::move(result_); }
  const MovarRequest& GetRequest() const { return request_; }

  // A non-empty run of the digits 0-9 only, saturated at the largest 32-bit value.
  static bool DigitsToInt(const std::string& text, int32_t& value);
  // The two waits before a request, in seconds: the announced wait, then the window's share.
  static std::pair<int32_t, int32_t> RateLimitWaits(const MyHeritageRateLimiting& limits);
  // The time-outs of every exchange: a hanging server never holds the client for long.
  static HttpOptions ExchangeOptions();

 private:
  bool WaitRateLimit();
  void ReadRateLimitHeaders(const HttpResponse& response);
  void HandleHttpError(const HttpResponse& response);
  void Fail(const UnicodeString& why);
  void Log(const UnicodeString& text) const;
  void MonitorLine(const UnicodeString& text) const;
  UnicodeString Redacted(const std::string& text) const;
  bool IsToken() const { return request_.MessageType == 5; }

  MovarRequest request_;
  MyHeritageRateLimiting& limits_;
  MyHeritageAccessToken* token_;
  HttpSession& session_;
  Hooks hooks_;
  int status_ = MatchStatus::Online;
  std::unique_ptr<MyHeritageMatchComplete> result_;
};
