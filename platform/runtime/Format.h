#pragma once
// printf-style building of UnicodeString texts, type-safe: Format(u"%s heeft %d kinderen", naam, n).
// Conversions: d i u x X o c s (any text or number) f e g (and E G) p %, with flags "-+ 0#", a width
// and a precision (both may be "*"); length modifiers (h l ll z) are accepted and ignored.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/runtime/UnicodeString.h"

class FormatArg {
 public:
  using Value = std::variant<int64_t, uint64_t, double, UnicodeString, const void*>;

  template <typename T>
    requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>)
  FormatArg(T v) : value_(static_cast<int64_t>(v)) {}  // NOLINT
  template <typename T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool> &&
             !std::is_same_v<T, char16_t>)
  FormatArg(T v) : value_(static_cast<uint64_t>(v)) {}  // NOLINT
  template <typename T>
    requires std::is_enum_v<T>
  FormatArg(T v) : value_(static_cast<int64_t>(v)) {}  // NOLINT
  FormatArg(bool v) : value_(static_cast<int64_t>(v)) {}                 // NOLINT
  FormatArg(char v) : value_(UnicodeString(char16_t(static_cast<unsigned char>(v)))) {}  // NOLINT
  FormatArg(char16_t v) : value_(UnicodeString(v)) {}                   // NOLINT
  FormatArg(double v) : value_(v) {}                                    // NOLINT
  FormatArg(float v) : value_(static_cast<double>(v)) {}                // NOLINT
  FormatArg(const UnicodeString& v) : value_(v) {}                      // NOLINT
  FormatArg(const char16_t* v) : value_(UnicodeString(v)) {}            // NOLINT
  FormatArg(const char* v) : value_(UnicodeString(v)) {}                // NOLINT
  FormatArg(const std::string& v) : value_(UnicodeString::FromUtf8(v)) {}  // NOLINT
  FormatArg(const std::u16string& v) : value_(UnicodeString(v)) {}      // NOLINT
  FormatArg(const void* v) : value_(v) {}                               // NOLINT

  const Value& value() const { return value_; }

 private:
  Value value_;
};

// Builds the text; a conversion without an argument, or of the wrong kind for a number, writes
// what it can rather than failing (a malformed translation must never crash a window).
UnicodeString FormatList(const UnicodeString& format, std::initializer_list<FormatArg> args);

template <typename... Args>
UnicodeString Format(const UnicodeString& format, const Args&... args) {
  return FormatList(format, {FormatArg(args)...});
}
