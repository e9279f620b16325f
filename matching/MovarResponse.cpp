/*
 * Turns an answer text into a MyHeritageMatchComplete. ProcessResult is the way in: it sends
 * enveloped answers through ParseMessage, which opens the XML and picks the token or the match
 * reader, and gives direct match answers straight to JsonParseResponse. Both JSON readers look for
 * an error first and then return a result with little more than the error in it. So a null result
 * means an unreadable answer, while a non-null one must still be checked for an error. The rate
 * limits are the one object outside the result that is written.
 */
#include "matching/MovarResponse.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/JsonValue.h"
#include "platform/runtime/XmlElements.h"

namespace movar {

namespace {

// The member `key` of `value`, or else the first member of that name anywhere below it, in
// document order; only keys count, never text inside values.
const JsonValue* FindKey(const JsonValue& value, std::string_view key) {
  // Own members are tested before going deeper, so for "count" the object
  // {"a":{"count":1},"count":2} gives 2.
  if (const JsonValue* own = value.Find(key)) return own;
  if (value.IsObject()) {
    for (const auto& [name, member] : value.Members()) {
      if (const JsonValue* found = FindKey(member, key)) return found;
    }
  } else if (value.IsArray()) {
    for (const JsonValue& item : value.Items()) {
      if (const JsonValue* found = FindKey(item, key)) return found;
    }
  }
  return nullptr;
}

// The first object of a value that is an object or an array of objects.
const JsonValue* FirstObject(const JsonValue* value) {
  // Accepts null, so that the outcome of a search can be passed in directly.
  if (!value) return nullptr;
  if (value->IsObject()) return value;
  if (value->IsArray()) {
    for (const JsonValue& item : value->Items()) {
      if (item.IsObject()) return &item;
    }
  }
  return nullptr;
}

bool ParseIntText(const std::string& text, int& value) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  size_t end = text.size();
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // At most nine digits, so stoi cannot go out of range: 999999999 fits in an int. There is no
  // place for a sign, so negative numbers fail, and `value` is left alone on failure.
  if (start == end || end - start > 9) return false;
  for (size_t i = start; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  value = std::stoi(text.substr(start, end - start));
  return true;
}

void StampDates(MyHeritageMatchComplete& result) {
  // Both dates come from one reading of the clock, which keeps them exactly 30 days apart.
  const objDatetime now;
  objDatetime next = now;
  next.AddDays(30);
  result.Match.SetDatumTijd1(now);
  result.Match.SetDatumTijd2(next);
}

objDatetime MinutesFromNow(int32_t minutes) {
  objDatetime moment;
  const int32_t m = std::max<int32_t>(0, minutes);
  // Split into days, hours and minutes so that the int16_t parts stay small: 1500 minutes become 1
  // day, 1 hour and 0 minutes. Negative input counts as 0.
  moment.AddDays(m / (24 * 60));
  moment.AddTime(static_cast<int16_t>((m % (24 * 60)) / 60), static_cast<int16_t>(m % 60), 0, 0);
  return moment;
}

bool ReadError(const JsonValue& json, MyHeritageMatchComplete& result) {
  // An integer "error" marks an error answer whatever its value, 0 included; an "error" of another
  // type does not.
  const std::optional<int32_t> error = json.Int("error");
  if (!error) return false;
  result.ErrorCode = *error;
  result.ErrorDescription = UnicodeString::FromUtf8(json.String("error_description").value_or(""));
  return true;
}

// Reads one group of matches from two places: the counts from the section named `key` anywhere in
// the answer, the score and factors from the aggregate's own member of that name. Missing counts
// become 0; without the aggregate part, the score keeps its initial value. `kind` chooses the
// target fields and is also stored as the MatchType of each factor.
void ReadSection(const JsonValue& root, const JsonValue* aggregate, const char* key, int kind,
                 MyHeritageMatchComplete& result) {
  const JsonValue* section = FirstObject(FindKey(root, key));
  const auto count = [&](const char* name) { return section ? section->Int(name).value_or(0) : 0; };
  int32_t* counts[3] = {};
  int32_t* score = nullptr;
  MyHeritageMatch& m = result.Match;
  switch (kind) {
    case 1: counts[0] = &m.RecordPending; counts[1] = &m.RecordConfirmed; counts[2] = &m.RecordRejected; score = &m.RecordScore; break;
    case 2: counts[0] = &m.SmartPending; counts[1] = &m.SmartConfirmed; counts[2] = &m.SmartRejected; score = &m.SmartScore; break;
    default: counts[0] = &m.AllPending; counts[1] = &m.AllConfirmed; counts[2] = &m.AllRejected; score = &m.AllScore; break;
  }
  *counts[0] = count("pending");
  *counts[1] = count("confirmed");
  *counts[2] = count("rejected");

  const JsonValue* adds = aggregate ? FirstObject(aggregate->Find(key)) : nullptr;
  if (!adds) return;
  *score = adds->Int("score").value_or(0);
  const JsonValue* factors = adds->Find("factors");
  if (!factors || !factors->IsArray()) return;
  for (const JsonValue& factor : factors->Items()) {
    if (!factor.IsObject()) continue;
    MyHeritageValueAdd valueAdd;
    valueAdd.MatchType = kind;
    if (const auto name = factor.String("name")) valueAdd.Factor = FactorCode(*name);
    // "adds" gives 0 and any other word 1; without a modifier the field keeps its default.
    if (const auto modifier = factor.String("modifier")) valueAdd.Modifier = *modifier == "adds" ? 0 : 1;
    result.ValueAdds.push_back(valueAdd);
  }
}

// Takes the number after the last dash, so "a-12-345" gives 345; without a dash the whole text
// must be a number. Anything else gives 0.
uint32_t PersonOfIndividualId(const std::string& id) {
  const size_t dash = id.rfind('-');
  int number = 0;
  return ParseIntText(dash == std::string::npos ? id : id.substr(dash + 1), number) ? static_cast<uint32_t>(number) : 0;
}

}  // namespace

// Clamps before narrowing: -5 gives 0 and 7200 gives 3600.
int32_t ClampWait(int64_t seconds) { return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, kMaxWaitSeconds)); }

int FactorCode(const std::string& name) {
  static const char* const kNames[] = {"father",     "mother",        "birthdate",       "birthplace", "deathdate",
                                       "deathplace", "burialplace",   "story",           "personalphoto",
                                       "additionalphoto", "middlename", "occupation",    "residence",  "education",
                                       "sibling",    "spouse",        "child"};
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The code is the position plus one, so "birthplace" gives 4. New names belong at the end, since
  // an insertion would shift the codes behind it.
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (lower == kNames[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::unique_ptr<MyHeritageMatchComplete> JsonAccessToken(const std::string& text) {
  const std::optional<JsonValue> json = JsonValue::Parse(text);
  if (!json || !json->IsObject()) return nullptr;
  auto result = std::make_unique<MyHeritageMatchComplete>();
  if (ReadError(*json, *result)) return result;
  MyHeritageAccessToken token;
  token.SetToken(UnicodeString::FromUtf8(json->String("bearer_token").value_or("")));
  // The lifetime is in minutes. SetExpiry also runs the validity test with its margin of half an
  // hour, so a lifetime of 30 or less, or a missing one, leaves the token invalid and GetToken()
  // empty.
  token.SetExpiry(MinutesFromNow(json->Int("life_time").value_or(0)));
  result->Token = token;
  result->Match.Soort = 1;
  return result;
}

std::unique_ptr<MyHeritageMatchComplete> JsonParseResponse(const std::string& text, MyHeritageRateLimiting* limits) {
  const std::optional<JsonValue> json = JsonValue::Parse(text);
  if (!json || !json->IsObject()) return nullptr;
  auto result = std::make_unique<MyHeritageMatchComplete>();
  if (ReadError(*json, *result)) {
    result->RetryAfter = ClampWait(json->Int("retry_after").value_or(0));
    // Just these two codes change the shared wait, and `limits` may be null; for other errors the
    // wait stands in RetryAfter alone.
    if ((result->ErrorCode == 429 || result->ErrorCode == 503) && limits) limits->SetWait(result->RetryAfter);
    return result;
  }
  result->Link = json->String("link").value_or("");
  std::string requestId = json->String("request_id").value_or("");
  // The limit counts UTF-8 bytes, before the conversion.
  if (requestId.size() > 32) requestId.resize(32);
  result->Match.SetRequestId(UnicodeString::FromUtf8(requestId));
  result->Match.MatchConfidence = json->Int("match_confidence").value_or(0);
  result->Match.Count = json->Int("count").value_or(0);
  const JsonValue* aggregate = FirstObject(FindKey(*json, "aggregate_value_add"));
  // The order of these calls is the order of the entries in ValueAdds: record, smart, then all.
  ReadSection(*json, aggregate, "record_matches", 1, *result);
  ReadSection(*json, aggregate, "smart_matches", 2, *result);
  ReadSection(*json, aggregate, "all", 0, *result);
  if (const JsonValue* external = FirstObject(FindKey(*json, "external_matches"))) {
    if (const auto id = external->String("individual_id")) result->Match.Persoon = PersonOfIndividualId(*id);
  }
  result->Match.Soort = 1;
  return result;
}

std::optional<Envelope> ReadEnvelope(const std::string& text) {
  const auto children = ReadChildTexts(text, "Message");
  if (!children) return std::nullopt;
  const auto type = children->find("MessageType");
  const auto json = children->find("JSON");
  Envelope envelope;
  // The two end tests must come first, as type->second may be read only when the element was
  // found.
  if (type == children->end() || json == children->end() || !ParseIntText(type->second, envelope.MessageType)) {
    return std::nullopt;
  }
  envelope.Json = json->second;
  return envelope;
}

std::unique_ptr<MyHeritageMatchComplete> ParseMessage(const std::string& text, MyHeritageRateLimiting* limits) {
  const std::optional<Envelope> envelope = ReadEnvelope(text);
  if (!envelope) return nullptr;
  if (envelope->MessageType == 5) return JsonAccessToken(envelope->Json);
  if (envelope->MessageType != 4) return nullptr;
  auto result = JsonParseResponse(envelope->Json, limits);
  // JsonParseResponse sets no dates, so they are added here, on error results too. Token answers
  // get none.
  if (result) StampDates(*result);
  return result;
}

std::unique_ptr<MyHeritageMatchComplete> ProcessResult(const std::string& text, int messageType, bool relay,
                                                       MyHeritageRateLimiting* limits) {
  // A token answer is read as an envelope even when `relay` is false.
  if (relay || messageType == 5) return ParseMessage(text, limits);
  auto result = JsonParseResponse(text, limits);
  if (result) StampDates(*result);
  return result;
}

}  // namespace movar
