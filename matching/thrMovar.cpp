/*
 * Carries one request from the rate-limit wait to a parsed result. Run waits, checks the address,
 * posts, and then either reads the headers and the body or hands an error status to
 * HandleHttpError. The outcome is the pair of status_ and result_, which the caller fetches after
 * Run. The limits are a reference to the caller's object, so what one answer announces sets the
 * waits before a later request. The token pointer may be null; it serves to mask the token in
 * logged text and to count refusals.
 */
#include "matching/thrMovar.h"

#include <algorithm>
#include <limits>

#include "core/sFrmLog.h"
#include "matching/MovarMessage.h"
#include "matching/MovarResponse.h"
#include "matching/Redaction.h"
#include "settings/nsOrvelin.h"

namespace {

constexpr char16_t kMaxAttemptsText[] = u"[FOUT] Maximum aantal pogingen voor het verkrijgen van een access token bereikt";

bool ExtraTracing() { return nsOrvelin::TestDiagnostics; }

}  // namespace

Movar::Movar(MovarRequest request, MyHeritageRateLimiting& limits, MyHeritageAccessToken* token, HttpSession& session,
             Hooks hooks)
    : request_(std::move(request)), limits_(limits), token_(token), session_(session), hooks_(std::move(hooks)) {}

// On an empty text or any other character, a sign or space included, it returns false and leaves
// value untouched. Saturating at each digit keeps the 64-bit product from overflowing: "007" gives
// 7 and "99999999999" gives 2147483647.
bool Movar::DigitsToInt(const std::string& text, int32_t& value) {
  if (text.empty()) return false;
  int64_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    number = std::min<int64_t>(number * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
  }
  value = static_cast<int32_t>(number);
  return true;
}

std::pair<int32_t, int32_t> Movar::RateLimitWaits(const MyHeritageRateLimiting& limits) {
  const int32_t window = std::max<int32_t>(0, limits.GetWindow());
  const int32_t left = limits.GetLeftInWindow();
  // Spreads the remaining requests over the window: 60 seconds with 7 left gives 60 / 7 = 8
  // seconds each. With none left the whole window is waited, which also avoids dividing by zero.
  return {movar::ClampWait(limits.GetWait()), movar::ClampWait(left >= 1 ? window / left : window)};
}

HttpOptions Movar::ExchangeOptions() {
  HttpOptions options;
  options.ConnectTimeoutMs = 15000;
  options.ReadTimeoutMs = 60000;
  options.TotalTimeoutMs = 120000;
  options.MaxRedirects = 0;  // a POST is answered where it was sent
  options.MaxBodyBytes = 4 * 1024 * 1024;
  return options;
}

// The token is read at each call, so the masking follows the token's current text. Without a token
// object RedactSecrets still runs, with an empty list of secrets.
UnicodeString Movar::Redacted(const std::string& text) const {
  std::vector<std::string> secrets;
  if (token_) secrets.push_back(token_->GetToken().ToUtf8());
  return UnicodeString::FromUtf8(RedactSecrets(text, secrets));
}

// Writes only when test diagnostics are on; messages that must reach the log regardless call
// FrmLog directly.
void Movar::Log(const UnicodeString& text) const {
  if (ExtraTracing()) FrmLog->Write(text);
}

void Movar::MonitorLine(const UnicodeString& text) const {
  if (nsOrvelin::ShowMatchMonitor && hooks_.Monitor) hooks_.Monitor(text);
}

bool Movar::WaitRateLimit() {
  // Both waits are copied out before the first one starts, so a change to the limits in the
  // meantime does not alter the second.
  const auto [wait, share] = RateLimitWaits(limits_);
  using std::chrono::seconds;
  if (!hooks_.Wait(seconds(wait))) return false;
  if (hooks_.StopRequested()) return false;
  return hooks_.Wait(seconds(share));
}

// Only reports; status_ is left alone, so each caller sets it separately.
void Movar::Fail(const UnicodeString& why) {
  const UnicodeString line = u"[FOUT] " + why + u" - URL " + Redacted(request_.Url);
  MonitorLine(line);
  Log(line);
}

void Movar::Run() {
  // A stopped exchange ends here with nothing sent, the initial status Online and no result, so a
  // caller cannot take Online alone as proof of an answer.
  if (!WaitRateLimit() || hooks_.StopRequested()) return;
  status_ = MatchStatus::Online;
  MonitorLine(IsToken() ? u"Orvelin to Movar: request access token" : u"Orvelin to MyHeritage: request for matches");
  Log(u"Server request: " + Redacted(request_.Body));
  if (!movar::IsAllowedEndpoint(request_.Url)) {
    // Names and dates of relatives go only to a verified https endpoint.
    status_ = MatchStatus::Offline;
    FrmLog->Write(u"Movar [FOUT]: adres is geen https-adres: " + Redacted(request_.Url));
    return;
  }
  const char* type = request_.Relay || IsToken() ? "text/xml; charset=utf-8" : "application/json; charset=utf-8";
  const HttpResponse response = session_.Post(UnicodeString::FromUtf8(request_.Url), request_.Body, type, ExchangeOptions());
  if (!response.IsAnswered()) {
    status_ = MatchStatus::Offline;
    Fail(Redacted(response.Error.ToUtf8()));
    return;
  }
  if (!movar::IsAllowedEndpoint(response.FinalUrl)) {
    // A redirect must not take the answer (and the token in it) off the verified endpoint.
    status_ = MatchStatus::Offline;
    Fail(u"antwoord van een adres dat geen https-adres is: " + Redacted(response.FinalUrl));
    return;
  }
  const UnicodeString statusLine = IntToStr(static_cast<int64_t>(response.Status)) + u" " +
                                   UnicodeString::FromUtf8(response.Reason);
  // Error answers do not reach ReadRateLimitHeaders; what they change in the limits is up to
  // HandleHttpError.
  if (response.Status >= 400) {
    HandleHttpError(response);
    Fail(statusLine);
    return;
  }
  MonitorLine((IsToken() ? u"Movar response: " : u"MyHeritage response: ") + statusLine);
  Log(u"Server response: " + statusLine);
  ReadRateLimitHeaders(response);
  MonitorLine((IsToken() ? u"Movar sent " : u"MyHeritage sent ") +
              IntToStr(static_cast<int64_t>(response.Body.size())) + u" bytes");
  // An envelope is logged as what it carries, its entities undone, so that masking sees the text
  // itself; anything else as it came (masking knows the escaped forms too).
  const bool envelope = request_.Relay || IsToken();
  // The opened envelope is used for the log line only; ProcessResult gets the body as it was
  // received.
  const std::optional<movar::Envelope> carried = envelope ? movar::ReadEnvelope(response.Body) : std::nullopt;
  Log(u"Server result: " + Redacted(carried ? carried->Json : response.Body));
  result_ = movar::ProcessResult(response.Body, request_.MessageType, request_.Relay, &limits_);
  if (!result_) {
    // An answer that cannot be read changes nothing stored; matching pauses as for a failure.
    status_ = MatchStatus::Offline;
    Fail(u"onleesbaar antwoord");
  }
}

void Movar::ReadRateLimitHeaders(const HttpResponse& response) {
  // An answer below 400 ends an earlier announced wait. The other numbers change only when their
  // header holds plain digits; a missing or malformed header keeps the last known value. This runs
  // before ProcessResult, which also receives the limits, so a wait set there is not wiped here.
  limits_.SetWait(0);
  int32_t value = 0;
  if (DigitsToInt(response.Header("X-Rate-Limit-Window"), value)) limits_.SetWindow(value);
  if (DigitsToInt(response.Header("X-Rate-Limit-Limit"), value)) limits_.SetMaxPerWindow(value);
  if (DigitsToInt(response.Header("X-Rate-Limit-Remaining"), value)) limits_.SetLeftInWindow(value);
}

void Movar::HandleHttpError(const HttpResponse& response) {
  int32_t retry = 0;
  switch (response.Status) {
    case 401:
      // The refusal is counted before the test below, so the current one is included. BadToken
      // holds until the count exceeds kMaxAttempts, and then the status becomes Offline. Without a
      // token object it stays BadToken.
      if (token_) token_->IncAttempts();
      result_ = movar::ProcessResult(response.Body, request_.MessageType, request_.Relay, &limits_);
      status_ = MatchStatus::BadToken;
      if (token_ && token_->GetAttempts() > MyHeritageAccessToken::kMaxAttempts) {
        FrmLog->Write(kMaxAttemptsText);
        MonitorLine(u"[ERROR] Maximum number of attempts to obtain access token is reached");
        status_ = MatchStatus::Offline;
      }
      break;
    case 404: status_ = MatchStatus::Offline; break;
    case 429: {
      status_ = MatchStatus::Wait;
      // The header goes first: "120" is taken as 120 seconds, subject to ClampWait. HTTP also
      // allows a date here, which is not all digits, so the body is tried next, and only if it
      // reports 429 itself. If neither gives a time, the earlier wait stays.
      if (DigitsToInt(response.Header("Retry-After"), retry)) {
        limits_.SetWait(movar::ClampWait(retry));
      } else if (auto answer = movar::JsonParseResponse(response.Body, nullptr); answer && answer->ErrorCode == 429) {
        limits_.SetWait(answer->RetryAfter);
      }
      break;
    }
    // VerwerkResultaat recognises error code 500 and moves only the next request time of the
    // stored answer. The status remains Online, unlike for 404 and 503.
    case 500: {
      // The stored answer stays; the person is asked again after twelve hours.
      result_ = std::make_unique<MyHeritageMatchComplete>();
      result_->ErrorCode = 500;
      result_->Match.Soort = 1;
      const objDatetime now;
      // Both times come from one clock reading, so they lie exactly twelve hours apart: 14:00
      // gives 02:00 the next day.
      objDatetime next = now;
      next.AddTime(12, 0, 0, 0);
      result_->Match.SetDatumTijd1(now);
      result_->Match.SetDatumTijd2(next);
      status_ = MatchStatus::Online;
      break;
    }
    case 503:
      if (DigitsToInt(response.Header("Retry-After"), retry)) limits_.SetWait(movar::ClampWait(retry));
      status_ = MatchStatus::Offline;
      break;
    case 400: status_ = MatchStatus::BadRequest; break;
    default: status_ = MatchStatus::UnknownError; break;
  }
}
