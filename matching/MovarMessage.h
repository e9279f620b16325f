#pragma once
// What the matching client sends: the relay envelope with its settings element, and the address of
// a direct match request. Every value put into the envelope is XML-escaped and every query value
// percent-encoded; the JSON body goes out as the UTF-8 of the queue entry.
#include <cstdint>
#include <string>

#include "platform/runtime/UnicodeString.h"
#include "tree/StamboomRecord.h"

namespace movar {

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", upper-case hexadecimal, without braces.
std::string GuidText(const TreeGuid& guid);
// The settings element from the preferences (offline, error, minimal confidence, match type).
std::string GetMovarSettings();
// The envelope of a token request (5, no JSON) or a match request (3, with `json`).
std::string BuildEnvelope(int messageType, const std::string& userId, uint32_t reference, const std::string& json);
// The address of a direct match request for the request key; the token goes as the query key the
// service asks for.
std::string DirectMatchUrl(const std::string& endpoint, const std::string& requestKey, const std::string& token);
std::string XmlEscape(const std::string& text);
std::string PercentEncode(const std::string& text);
UnicodeString StripLineBreaks(const UnicodeString& text);
// Whether a configured endpoint may be used: https with a host, nothing else.
bool IsAllowedEndpoint(const std::string& url);

}  // namespace movar
