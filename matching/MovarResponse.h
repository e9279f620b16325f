#pragma once
// Reading the answers of the relay and of the matching service into a result record. A relay answer
// is an XML envelope whose JSON element carries the service's answer; a direct answer is the JSON
// itself. Nothing here stores anything or fails loudly: an answer that cannot be read gives no
// result.
#include <memory>
#include <optional>
#include <string>

#include "matching/MatchRecords.h"

namespace movar {

// The value-add factor code of a factor name (compared in lower case): 1 father ... 17 child, 0
// for any other name.
int FactorCode(const std::string& name);

// The answer of one exchange. `messageType` 5 is a token request; `relay` tells that the answer is
// an envelope also for a match request. `limits` receives a retry wait that an error answer gives.
std::unique_ptr<MyHeritageMatchComplete> ProcessResult(const std::string& text, int messageType, bool relay,
                                                       MyHeritageRateLimiting* limits);
// What a relay envelope carries: its message type and its JSON element's text, entities undone.
struct Envelope {
  int MessageType = 0;
  std::string Json;
};
// Nothing when the text is no well-formed envelope with both elements.
std::optional<Envelope> ReadEnvelope(const std::string& text);
// A relay envelope: MessageType 5 carries a token answer, 4 a match answer; anything else gives none.
std::unique_ptr<MyHeritageMatchComplete> ParseMessage(const std::string& text, MyHeritageRateLimiting* limits);
std::unique_ptr<MyHeritageMatchComplete> JsonAccessToken(const std::string& json);
// Null when the text is not a JSON object.
std::unique_ptr<MyHeritageMatchComplete> JsonParseResponse(const std::string& json, MyHeritageRateLimiting* limits);

// The longest wait that an answer can ask for, in seconds: a server cannot park the client.
inline constexpr int32_t kMaxWaitSeconds = 3600;
int32_t ClampWait(int64_t seconds);

}  // namespace movar
