/*
 * Builds the texts that go out: an XML envelope for the relay, or a URL for a direct match
 * request. Both draw on the same MyHeritage preferences, read anew at each call, so a changed
 * setting shows in the next message. Escaping happens while the pieces are joined, so callers pass
 * plain text; a value escaped beforehand would be escaped twice.
 */
#include "matching/MovarMessage.h"

#include <cctype>
#include <cstdio>

#include "settings/nsOrvelinSettings.h"

namespace movar {

std::string GuidText(const TreeGuid& guid) {
  // The text takes 36 characters and a terminator, which fits in 40.
  char text[40];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return text;
}

std::string GetMovarSettings() {
  const auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  std::string text = "<MovarSettings>";
  text += std::string("<Offline>") + (s.MyHeritageOffline ? "true" : "false") + "</Offline>";
  text += "<Error>" + std::to_string(s.MyHeritageError) + "</Error>";
  text += "<MinimalMatchConfidence>" + std::to_string(s.MinimalConfidence) + "</MinimalMatchConfidence>";
  static const char* const kTypes[] = {"all", "record_matches", "smart_matches"};
  // The type is an index into kTypes; a value outside 0 to 2 leaves the element out.
  if (s.Type >= 0 && s.Type < 3) text += std::string("<MatchType>") + kTypes[s.Type] + "</MatchType>";
  return text + "</MovarSettings>";
}

std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the '&' of an entity just written is not escaped again. Quotes
  // stay as they are, which suits element text but not attribute values.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string BuildEnvelope(int messageType, const std::string& userId, uint32_t reference, const std::string& json) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Message>";
  text += "<MessageType>" + std::to_string(messageType) + "</MessageType>\x0A\x0D";
  text += "<ServiceProvider>1</ServiceProvider>";
  text += "<UserId>" + XmlEscape(userId) + "</UserId>";
  text += "<Reference>" + std::to_string(reference) + "</Reference>";
  text += GetMovarSettings();
  if (messageType == 3) text += "<JSON>" + XmlEscape(json) + "</JSON>";
  return text + "</Message>";
}

std::string PercentEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, so that u >> 4 stays within 0 to 15 as an index into kHex; the bytes C3 A9 become
    // %C3%A9.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
        u == '.' || u == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::string DirectMatchUrl(const std::string& endpoint, const std::string& requestKey, const std::string& token) {
  const auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  std::string statuses;
  // Joins the wanted statuses with commas. Pending and rejected give "pending,rejected", sent as
  // pending%2Crejected; with none wanted the parameter stays but is empty.
  for (const auto& [asked, word] : {std::pair{s.MatchesPending, "pending"}, std::pair{s.MatchesConfirmed, "confirmed"},
                                    std::pair{s.MatchesRejected, "rejected"}}) {
    if (!asked) continue;
    if (!statuses.empty()) statuses += ",";
    statuses += word;
  }
  std::string base = endpoint;
  // The endpoint may be configured with or without its final slash. It goes in unencoded, unlike
  // the key and the token.
  if (base.empty() || base.back() != '/') base += '/';
  return base + "matchingrequest-" + PercentEncode(requestKey) + "?bearer_token=" + PercentEncode(token) +
         "&match_status=" + PercentEncode(statuses) + "&minimal_match_confidence=" + std::to_string(s.MinimalConfidence) +
         "&list_matches=1";
}

UnicodeString StripLineBreaks(const UnicodeString& text) {
  std::u16string out;
  for (const char16_t c : text.ToU16()) {
    if (c != u'\r' && c != u'\n') out += c;
  }
  return UnicodeString(out);
}

bool IsAllowedEndpoint(const std::string& url) {
  static const std::string kScheme = "https://";
  // Guarantees at least one character after the scheme, which the host test below reads.
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  }
  const char host = url[kScheme.size()];
  return host != '/' && host != '?' && host != '#' && host != '@' &&
         url.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace movar
