#include "matching/Redaction.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <utility>

namespace {

constexpr char kMask[] = "********";

// One character of a view of the text, with the bytes of the logged text it came from.
struct Unit {
  char c;
  uint32_t from;
  uint32_t to;
};
using View = std::vector<Unit>;

View RawView(const std::string& text) {
  View view;
  view.reserve(text.size());
  for (uint32_t i = 0; i < text.size(); ++i) view.push_back({text[i], i, i + 1});
  return view;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to `digits` digits of `base` from `at`; -1 when fewer than `least` are there.
int64_t Number(const View& view, size_t& at, int base, size_t least, size_t most) {
  int64_t value = 0;
  size_t n = 0;
  while (at < view.size() && n < most) {
    const int d = HexDigit(view[at].c);
    if (d < 0 || d >= base) break;
    value = value * base + d;
    ++at;
    ++n;
  }
  return n < least ? -1 : value;
}

// A decoded character as UTF-8, every byte carrying the span of its escape.
void Append(View& out, uint32_t cp, uint32_t from, uint32_t to) {
  std::string bytes;
  if (cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    bytes += static_cast<char>(cp);
  } else if (cp < 0x800) {
    bytes += static_cast<char>(0xC0 | (cp >> 6));
    bytes += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    bytes += static_cast<char>(0xE0 | (cp >> 12));
    bytes += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (cp >> 18));
    bytes += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (cp & 0x3F));
  }
  for (const char b : bytes) out.push_back({b, from, to});
}

bool Follows(const View& view, size_t at, const char* word) {
  for (size_t i = 0; word[i]; ++i) {
    if (at + i >= view.size() || view[at + i].c != word[i]) return false;
  }
  return true;
}

// An XML entity at `at` (just after its '&'): its character and the index after its ';'.
bool XmlEntity(const View& view, size_t at, uint32_t& cp, size_t& next) {
  static const std::pair<const char*, char> named[] = {
      {"quot;", '"'}, {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"apos;", '\''}};
  for (const auto& [name, c] : named) {
    if (Follows(view, at, name)) {
      cp = static_cast<unsigned char>(c);
      next = at + std::strlen(name);
      return true;
    }
  }
  if (at >= view.size() || view[at].c != '#') return false;
  size_t p = at + 1;
  const bool hex = p < view.size() && (view[p].c == 'x' || view[p].c == 'X');
  if (hex) ++p;
  const int64_t value = Number(view, p, hex ? 16 : 10, 1, 8);
  if (value < 0 || p >= view.size() || view[p].c != ';') return false;
  cp = static_cast<uint32_t>(value);
  next = p + 1;
  return true;
}

// A JSON escape at `at` (just after its backslash): its character and the index after it.
bool JsonEscape(const View& view, size_t at, uint32_t& cp, size_t& next) {
  if (at >= view.size()) return false;
  static const std::pair<char, char> simple[] = {{'"', '"'},  {'\\', '\\'}, {'/', '/'}, {'b', '\b'},
                                                 {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'}};
  for (const auto& [letter, c] : simple) {
    if (view[at].c == letter) {
      cp = static_cast<unsigned char>(c);
      next = at + 1;
      return true;
    }
  }
  if (view[at].c != 'u') return false;
  size_t p = at + 1;
  const int64_t value = Number(view, p, 16, 4, 4);
  if (value < 0) return false;
  cp = static_cast<uint32_t>(value);
  next = p;
  // A surrogate pair is one character.
  if (cp >= 0xD800 && cp < 0xDC00 && Follows(view, p, "\\u")) {
    size_t q = p + 2;
    const int64_t low = Number(view, q, 16, 4, 4);
    if (low >= 0xDC00 && low < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<uint32_t>(low - 0xDC00);
      next = q;
    }
  }
  return true;
}

enum class Layer { Xml, Json, Percent };

// The view with one layer of escapes undone; the same view when it has none of that layer.
View Decoded(const View& view, Layer layer) {
  View out;
  out.reserve(view.size());
  for (size_t i = 0; i < view.size();) {
    uint32_t cp = 0;
    size_t next = 0;
    bool escape = false;
    if (layer == Layer::Xml && view[i].c == '&') escape = XmlEntity(view, i + 1, cp, next);
    if (layer == Layer::Json && view[i].c == '\\') escape = JsonEscape(view, i + 1, cp, next);
    if (layer == Layer::Percent && view[i].c == '%') {
      next = i + 1;
      const int64_t value = Number(view, next, 16, 2, 2);
      escape = value >= 0;
      cp = static_cast<uint32_t>(value);
    }
    if (!escape) {
      out.push_back(view[i++]);
      continue;
    }
    if (layer == Layer::Percent) out.push_back({static_cast<char>(cp), view[i].from, view[next - 1].to});
    else Append(out, cp, view[i].from, view[next - 1].to);
    i = next;
  }
  return out;
}

using Span = std::pair<uint32_t, uint32_t>;

void Cover(const View& view, size_t begin, size_t end, std::vector<Span>& spans) {
  if (begin < end) spans.emplace_back(view[begin].from, view[end - 1].to);
}

size_t SkipBlanks(const View& view, size_t at) {
  while (at < view.size() && std::strchr(" \t\r\n", view[at].c) && view[at].c) ++at;
  return at;
}

bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// The end of a JSON string whose first character is at `at`: the index of its closing quote.
size_t StringEnd(const View& view, size_t at) {
  while (at < view.size() && view[at].c != '"') at += view[at].c == '\\' ? 2 : 1;
  return std::min(at, view.size());
}

// Whether the JSON string from `at` to `end` reads as `key` once its escapes are undone.
bool ReadsAs(const View& view, size_t at, size_t end, const std::string& key) {
  View decoded;
  for (size_t i = at; i < end && decoded.size() <= key.size();) {
    uint32_t cp = 0;
    size_t next = 0;
    if (view[i].c == '\\' && JsonEscape(view, i + 1, cp, next)) {
      Append(decoded, cp, 0, 0);
      i = next;
    } else {
      decoded.push_back(view[i++]);
    }
  }
  return decoded.size() == key.size() && Follows(decoded, 0, key.c_str());
}

// "key" : "value" and "key" : value (a bare number or word), the key's own escapes undone. Every
// quote may open the key: a text may hold JSON inside the strings of other JSON.
void CoverJsonKey(const View& view, const std::string& key, std::vector<Span>& spans) {
  for (size_t at = 0; at < view.size(); ++at) {
    if (view[at].c != '"') continue;
    const size_t close = StringEnd(view, at + 1);
    if (close >= view.size() || !ReadsAs(view, at + 1, close, key)) continue;
    const size_t colon = SkipBlanks(view, close + 1);
    if (colon >= view.size() || view[colon].c != ':') continue;
    size_t start = SkipBlanks(view, colon + 1);
    size_t end = start;
    if (start < view.size() && view[start].c == '"') {
      end = StringEnd(view, ++start);
    } else {
      while (end < view.size() && !IsOneOf(view[end].c, ",}] \t\r\n&<\\\"")) ++end;
    }
    Cover(view, start, end, spans);
  }
}

// key=value in a query, up to the next separator.
void CoverQueryKey(const View& view, const std::string& key, std::vector<Span>& spans) {
  const std::string pattern = key + "=";
  for (size_t at = 0; at + pattern.size() <= view.size(); ++at) {
    if (!Follows(view, at, pattern.c_str())) continue;
    if (at > 0 && view[at - 1].c != '?' && view[at - 1].c != '&') continue;
    const size_t start = at + pattern.size();
    size_t end = start;
    while (end < view.size() && !IsOneOf(view[end].c, "& \t\r\n\"'<#")) ++end;
    Cover(view, start, end, spans);
  }
}

void CoverAuthorization(const View& view, std::vector<Span>& spans) {
  static const char kName[] = "authorization:";
  const size_t n = std::strlen(kName);
  for (size_t at = 0; at + n <= view.size(); ++at) {
    bool match = true;
    for (size_t i = 0; i < n && match; ++i) match = std::tolower(static_cast<unsigned char>(view[at + i].c)) == kName[i];
    if (!match) continue;
    const size_t start = SkipBlanks(view, at + n);
    size_t end = start;
    while (end < view.size() && view[end].c != '\r' && view[end].c != '\n') ++end;
    Cover(view, start, end, spans);
  }
}

void CoverSecret(const View& view, const std::string& secret, std::vector<Span>& spans) {
  if (secret.size() < 4) return;  // a short text would mask ordinary words
  for (size_t at = 0; at + secret.size() <= view.size(); ++at) {
    if (Follows(view, at, secret.c_str())) Cover(view, at, at + secret.size(), spans);
  }
}

// The view and every view of it after undoing up to three more layers of XML, JSON and percent
// escapes (an envelope's XML around JSON, JSON inside a JSON string, a query in either).
void CoverAll(const View& view, const std::vector<std::string>& secrets, int depth, std::vector<Span>& spans) {
  for (const std::string& secret : secrets) CoverSecret(view, secret, spans);
  CoverJsonKey(view, "client_key", spans);
  CoverJsonKey(view, "bearer_token", spans);
  CoverQueryKey(view, "bearer_token", spans);
  CoverAuthorization(view, spans);
  if (depth == 3) return;
  for (const Layer layer : {Layer::Xml, Layer::Json, Layer::Percent}) {
    const View decoded = Decoded(view, layer);
    if (decoded.size() != view.size()) CoverAll(decoded, secrets, depth + 1, spans);  // else none of that layer
  }
}

// Each stretch that overlapping spans cover becomes one mask.
std::string Masked(const std::string& text, std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end());
  std::string out;
  size_t done = 0;
  for (size_t k = 0; k < spans.size();) {
    const size_t from = std::max<size_t>(spans[k].first, done);
    size_t to = spans[k].second;
    while (++k < spans.size() && spans[k].first < to) to = std::max<size_t>(to, spans[k].second);
    if (to <= from) continue;
    out.append(text, done, from - done);
    out += kMask;
    done = to;
  }
  out.append(text, done, std::string::npos);
  return out;
}

}  // namespace

std::string RedactSecrets(const std::string& text, const std::vector<std::string>& secrets) {
  // Found in what a reader decodes, masked in the bytes that were logged.
  std::vector<Span> spans;
  CoverAll(RawView(text), secrets, 0, spans);
  return Masked(text, std::move(spans));
}

UnicodeString RedactSecrets(const UnicodeString& text, const std::vector<std::string>& secrets) {
  return UnicodeString::FromUtf8(RedactSecrets(text.ToUtf8(), secrets));
}
