#pragma once
// JSON answers of outside services, read with Qt's JSON reader (RFC 8259): keys are found at their
// own object level, strings come back as UTF-8 with their escapes undone. The text must be one
// object or array. Nesting deeper than 64 levels is refused, so that a hostile answer cannot
// exhaust the stack of a reader that walks the value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  // Nothing when the text is not one complete JSON object or array.
  static std::optional<JsonValue> Parse(std::string_view text);

  Kind GetKind() const { return kind_; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsString() const { return kind_ == Kind::String; }
  // A number with a whole value that fits 64 bits (1500, also when written 1.5e3).
  bool IsInteger() const { return kind_ == Kind::Number && integral_; }

  // The member `key` of an object (of equal keys the last, as the reader keeps it); null for
  // anything else.
  const JsonValue* Find(std::string_view key) const;
  // The integer member `key`, saturated to 32 bits; nothing when absent or not an integer.
  std::optional<int32_t> Int(std::string_view key) const;
  // The string member `key`; nothing when absent or not a string.
  std::optional<std::string> String(std::string_view key) const;

  const std::string& Text() const { return text_; }
  int64_t Integer() const { return integer_; }
  const std::vector<JsonValue>& Items() const { return items_; }
  // An object's members, ordered by key.
  const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members_; }

 private:
  friend struct JsonConversion;
  Kind kind_ = Kind::Null;
  bool boolean_ = false;
  bool integral_ = false;
  int64_t integer_ = 0;
  std::string text_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
};
