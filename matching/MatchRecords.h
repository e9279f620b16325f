#pragma once
// The small records that the parts of the online matching client hand to each other: the access
// token of the matching service, the rate limits it announces, the result of one answer, the data
// of one request and the status that the monitor window shows.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsMatch.h"

class Stamboom;

// The matching state (nsOrvelin::OnlineMatchingState) and the worker's status use these codes.
namespace MatchStatus {
inline constexpr int Online = 0;
inline constexpr int Wait = 1;
inline constexpr int Offline = 2;
inline constexpr int NotUsed = 3;
inline constexpr int BadToken = 4;
inline constexpr int BadRequest = 5;
inline constexpr int UnknownError = 6;
}  // namespace MatchStatus

// The bearer token of the direct path and the count of failed attempts to get one.
class MyHeritageAccessToken {
 public:
  // More failed attempts than this and no token is asked for again.
  static constexpr uint32_t kMaxAttempts = 5;

  MyHeritageAccessToken() = default;
  MyHeritageAccessToken(const MyHeritageAccessToken& other) { *this = other; }
  MyHeritageAccessToken& operator=(const MyHeritageAccessToken& other);

  void SetToken(const UnicodeString& token) { token_ = token; }
  // The token while the last validity test passed, else empty.
  UnicodeString GetToken() const { return valid_ ? token_ : UnicodeString(); }
  objDatetime GetExpiry() const { return expiry_; }
  // Stores the expiry and answers IsValid().
  bool SetExpiry(const objDatetime& expiry);
  // Valid while now lies more than 30 minutes before the expiry (date and time together).
  bool IsValid();
  bool GetValid() const { return valid_; }

  uint32_t GetAttempts() const { return attempts_; }
  void IncAttempts() { ++attempts_; }
  void ResetAttempts() { attempts_ = 0; }

 private:
  UnicodeString token_;
  objDatetime expiry_{PackedDate(0u), objTime(0u)};
  std::atomic<uint32_t> attempts_{0};
  bool valid_ = false;
};

// What the service announced of its rate limits; the worker writes it, the monitor reads it.
class MyHeritageRateLimiting {
 public:
  int32_t GetWindow() const { return window_; }
  int32_t GetMaxPerWindow() const { return maxPerWindow_; }
  int32_t GetLeftInWindow() const { return leftInWindow_; }
  int32_t GetWait() const { return wait_; }
  void SetWindow(int32_t v) { window_ = v; }
  void SetMaxPerWindow(int32_t v) { maxPerWindow_ = v; }
  void SetLeftInWindow(int32_t v) { leftInWindow_ = v; }
  void SetWait(int32_t v) { wait_ = v; }

 private:
  std::atomic<int32_t> window_{60};
  std::atomic<int32_t> maxPerWindow_{30};
  std::atomic<int32_t> leftInWindow_{30};
  std::atomic<int32_t> wait_{0};
};

// The result of one answer: a token answer fills the token, a match answer the rest.
struct MyHeritageMatchComplete {
  MyHeritageAccessToken Token;
  MyHeritageMatch Match;
  std::vector<MyHeritageValueAdd> ValueAdds;
  std::string Link;  // the result page's address, UTF-8
  int32_t ErrorCode = 0;
  UnicodeString ErrorDescription;
  int32_t RetryAfter = 0;

  MyHeritageMatchComplete();
};

// The data of one request, kept by the holder until the next start.
struct ThreadMovarData {
  std::string RequestKey;  // token request only: the queue entry's key and body, to send next
  std::string Json;
  Stamboom* Tree = nullptr;
  int32_t MessageType = -1;  // 4 a match request, 5 a token request
  MyHeritageAccessToken* AccessToken = nullptr;

  UnicodeString GetRequestKey() const { return UnicodeString::FromUtf8(RequestKey); }
  UnicodeString GetJson() const { return UnicodeString::FromUtf8(Json); }
};

// What the monitor window shows of the client.
struct MyHeritageMonitorStatus {
  const MyHeritageRateLimiting* RateLimiting = nullptr;
  int32_t State = 0;
  bool QueueOpen = false;
  objDatetime TokenExpiry{PackedDate(0u), objTime(0u)};
  int32_t QueueLength = 0;
};

// Totals of a stored match record's counters.
int32_t GetRecordTotal(const MyHeritageMatch& match);
int32_t GetSmartTotal(const MyHeritageMatch& match);
int32_t GetTotal(const MyHeritageMatch& match);
