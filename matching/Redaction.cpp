#include "matching/Redaction.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace {

constexpr char kMask[] = "********";

bool StartsWithNoCase(const std::string& text, size_t at, const char* word) {
  const size_t n = std::strlen(word);
  if (at + n > text.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i]))) {
      return false;
    }
  }
  return true;
}

size_t SkipBlanks(const std::string& text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
  return at;
}

// The end of a JSON string value that starts just after its opening quote.
size_t JsonStringEnd(const std::string& text, size_t at) {
  while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
  return std::min(at, text.size());
}

// The forms a double quote takes in what reaches the log: plain, XML-escaped (a relay envelope
// carries its JSON so) and JSON-escaped (JSON inside a JSON string).
constexpr const char* kQuotes[] = {"\"", "&quot;", "&#34;", "&#x22;", "&#X22;", "\\\"", "\\u0022"};

// "key" : "value" and "key" : value (a bare number or word), with the quotes in any of their forms.
void MaskJsonKey(std::string& text, const char* key) {
  for (const std::string quote : kQuotes) {
    const std::string quoted = quote + key + quote;
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
      size_t colon = SkipBlanks(text, at + quoted.size());
      if (colon >= text.size() || text[colon] != ':') continue;
      size_t start = SkipBlanks(text, colon + 1);
      size_t end = start;
      if (text.compare(start, quote.size(), quote) == 0) {
        start += quote.size();
        end = quote == "\"" ? JsonStringEnd(text, start) : std::min(text.find(quote, start), text.size());
      } else {
        while (end < text.size() && std::string(",}] \t\r\n&<\\").find(text[end]) == std::string::npos) ++end;
      }
      text.replace(start, end - start, kMask);
    }
  }
}

// key=value in a query, up to the next separator.
void MaskQueryKey(std::string& text, const char* key) {
  const std::string pattern = std::string(key) + "=";
  for (size_t at = 0; (at = text.find(pattern, at)) != std::string::npos; at += pattern.size()) {
    if (at > 0 && text[at - 1] != '?' && text[at - 1] != '&') continue;
    const size_t start = at + pattern.size();
    size_t end = start;
    while (end < text.size() && std::string("& \t\r\n\"'<#").find(text[end]) == std::string::npos) ++end;
    text.replace(start, end - start, kMask);
  }
}

void MaskAuthorization(std::string& text) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (!StartsWithNoCase(text, at, "authorization:")) continue;
    const size_t start = SkipBlanks(text, at + std::strlen("authorization:"));
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    text.replace(start, end - start, kMask);
  }
}

std::string Replaced(std::string text, const std::vector<std::pair<char, const char*>>& escapes) {
  std::string out;
  for (const char c : text) {
    const auto found = std::find_if(escapes.begin(), escapes.end(), [&](const auto& e) { return e.first == c; });
    if (found == escapes.end()) out += c;
    else out += found->second;
  }
  return out;
}

void MaskValue(std::string& text, const std::string& secret) {
  if (secret.size() < 4) return;  // a short text would mask ordinary words
  // The secret as it stands, XML-escaped and JSON-escaped.
  const std::string forms[] = {
      secret,
      Replaced(secret, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}}),
      Replaced(secret, {{'\\', "\\\\"}, {'"', "\\\""}, {'/', "\\/"}}),
  };
  for (const std::string& form : forms) {
    for (size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1)) {
      text.replace(at, form.size(), kMask);
    }
  }
}

}  // namespace

std::string RedactSecrets(const std::string& text, const std::vector<std::string>& secrets) {
  std::string out = text;
  for (const std::string& secret : secrets) MaskValue(out, secret);
  MaskJsonKey(out, "client_key");
  MaskJsonKey(out, "bearer_token");
  MaskQueryKey(out, "bearer_token");
  MaskAuthorization(out);
  return out;
}

UnicodeString RedactSecrets(const UnicodeString& text, const std::vector<std::string>& secrets) {
  return UnicodeString::FromUtf8(RedactSecrets(text.ToUtf8(), secrets));
}
