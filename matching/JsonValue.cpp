/*
 * Turns JSON text into a tree of JsonValue objects and reads members back out of it by key.
 * JsonParser is a recursive descent parser: its methods share one cursor, at_, which moves forward
 * over a view of the text and is set back only when a surrogate pair fails. Each parse method
 * returns false on the first error, and that false travels up to ParseDocument, which then gives
 * no value at all rather than a partial tree. Find, Int and String work on the finished tree and
 * do not need the text any more.
 */
#include "matching/JsonValue.h"

#include <algorithm>
#include <cctype>
#include <limits>

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> ParseDocument() {
    JsonValue value;
    SkipBlanks();
    if (!ParseValue(value, 0)) return std::nullopt;
    SkipBlanks();
    // Text left over after the value makes the whole document fail, so "1 2" and "truex" are
    // refused here.
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  static constexpr int kMaxDepth = 64;

  bool AtEnd() const { return at_ >= text_.size(); }
  // The '\0' at the end of the text matches no digit, quote or bracket, so callers can test the
  // next character without a bounds check.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void SkipBlanks() {
    while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
  }
  bool Take(char c) {
    // AtEnd() tells a real '\0' in the text from the one that Peek() gives at the end.
    if (Peek() != c || AtEnd()) return false;
    ++at_;
    return true;
  }
  bool TakeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool ParseValue(JsonValue& value, int depth) {
    // Bounds the recursion, and with it the stack that hostile nesting can use. The outermost
    // value has depth 0, so 65 nested arrays still parse and a 66th fails.
    if (depth > kMaxDepth) return false;
    switch (Peek()) {
      case '{': return ParseObject(value, depth);
      case '[': return ParseArray(value, depth);
      case '"': value.kind_ = JsonValue::Kind::String; return ParseString(value.text_);
      case 't': value.kind_ = JsonValue::Kind::Bool; value.boolean_ = true; return TakeWord("true");
      case 'f': value.kind_ = JsonValue::Kind::Bool; return TakeWord("false");
      case 'n': value.kind_ = JsonValue::Kind::Null; return TakeWord("null");
      default: return ParseNumber(value);
    }
  }

  bool ParseObject(JsonValue& value, int depth) {
    value.kind_ = JsonValue::Kind::Object;
    ++at_;
    SkipBlanks();
    if (Take('}')) return true;
    for (;;) {
      std::string key;
      SkipBlanks();
      if (Peek() != '"' || !ParseString(key)) return false;
      SkipBlanks();
      if (!Take(':')) return false;
      SkipBlanks();
      JsonValue member;
      if (!ParseValue(member, depth + 1)) return false;
      // Duplicate keys are all kept in document order; Find later answers with the first.
      value.members_.emplace_back(std::move(key), std::move(member));
      SkipBlanks();
      if (Take('}')) return true;
      // After a comma the loop demands another key, so a trailing comma as in {"a":1,} fails at
      // the quote test.
      if (!Take(',')) return false;
    }
  }

  bool ParseArray(JsonValue& value, int depth) {
    value.kind_ = JsonValue::Kind::Array;
    ++at_;
    SkipBlanks();
    if (Take(']')) return true;
    for (;;) {
      SkipBlanks();
      JsonValue item;
      // A ']' straight after a comma ends up in ParseNumber, which refuses it.
      if (!ParseValue(item, depth + 1)) return false;
      value.items_.push_back(std::move(item));
      SkipBlanks();
      if (Take(']')) return true;
      if (!Take(',')) return false;
    }
  }

  static void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  bool ParseHex4(uint32_t& code) {
    // The length is tested once for all four digits, so the loop can read without further checks.
    if (at_ + 4 > text_.size()) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      code <<= 4;
      if (c >= '0' && c <= '9') code |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') code |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') code |= static_cast<uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }

  bool ParseEscape(std::string& out) {
    if (AtEnd()) return false;
    const char c = text_[at_++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    uint32_t code = 0;
    if (!ParseHex4(code)) return false;
    // A high surrogate counts only together with a low one right behind it: D83D and DE00 give
    // 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
      const size_t back = at_;
      at_ += 2;
      uint32_t low = 0;
      if (ParseHex4(low) && low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        return true;
      }
      // The second escape was no low surrogate. Going back lets ParseString read it again as a
      // character of its own, so D83D followed by 0041 gives U+FFFD and then "A".
      at_ = back;
    }
    // A lone surrogate has no UTF-8 form.
    AppendUtf8(out, code >= 0xD800 && code < 0xE000 ? 0xFFFD : code);
    return true;
  }

  bool ParseString(std::string& out) {
    ++at_;  // the opening quote
    while (!AtEnd()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // Raw control characters must be escaped in JSON. Without the cast, UTF-8 bytes from 0x80 up
      // would be negative where char is signed and be refused too.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
      } else if (!ParseEscape(out)) {
        return false;
      }
    }
    return false;
  }

  bool ParseNumber(JsonValue& value) {
    value.kind_ = JsonValue::Kind::Number;
    const size_t start = at_;
    const bool negative = Take('-');
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) return false;
    bool overflow = false;
    int64_t integer = 0;
    const bool leadingZero = Peek() == '0';
    while (std::isdigit(static_cast<unsigned char>(Peek()))) {
      const int digit = text_[at_++] - '0';
      // Tests before multiplying, since signed overflow is undefined: 922337203685477580 can still
      // take a 7 but not an 8. An overflow does not fail the parse, it only makes the number
      // non-integral.
      if (integer > (std::numeric_limits<int64_t>::max() - digit) / 10) overflow = true;
      else integer = integer * 10 + digit;
    }
    // The sign is not counted, so "0" and "-0" pass while "01" and "-01" fail.
    if (leadingZero && at_ - start - (negative ? 1 : 0) > 1) return false;
    bool integral = !overflow;
    if (Take('.')) {
      // A fraction or exponent is checked for form and skipped, its value is not kept. Even 1.0
      // counts as non-integral, and integer_ then holds just the whole part.
      integral = false;
      if (!std::isdigit(static_cast<unsigned char>(Peek()))) return false;
      while (std::isdigit(static_cast<unsigned char>(Peek()))) ++at_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!std::isdigit(static_cast<unsigned char>(Peek()))) return false;
      while (std::isdigit(static_cast<unsigned char>(Peek()))) ++at_;
    }
    value.integral_ = integral;
    value.integer_ = negative ? -integer : integer;
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text) { return JsonParser(text).ParseDocument(); }

// Compares the members in order. The pointer refers into this value, so it must not outlive it.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  for (const auto& [name, value] : members_) {
    if (name == key) return &value;
  }
  return nullptr;
}

std::optional<int32_t> JsonValue::Int(std::string_view key) const {
  const JsonValue* value = Find(key);
  if (!value || !value->IsInteger()) return std::nullopt;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  // Clamps in 64 bits before narrowing, so 3000000000 gives 2147483647 instead of a wrapped
  // negative number.
  return static_cast<int32_t>(std::clamp(value->integer_, kMin, kMax));
}

std::optional<std::string> JsonValue::String(std::string_view key) const {
  const JsonValue* value = Find(key);
  if (!value || !value->IsString()) return std::nullopt;
  return value->text_;
}
