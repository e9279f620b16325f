#pragma once
// The text value type of the whole system: UTF-16 code units, implicitly shared, null and empty
// alike. Positions in SubString, Pos, Insert, Delete and operator[] count from 1, as the code written
// against it expects. It holds only a shared pointer to its data, so a raw memmove of the object is
// a valid move (the record sets and the memory pool rely on that).
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

class UnicodeString {
 public:
  UnicodeString() = default;
  UnicodeString(const char16_t* text);  // NOLINT: implicit like the platform string
  UnicodeString(const char16_t* text, int length);
  UnicodeString(const char* utf8);  // NOLINT: source literals are UTF-8
  UnicodeString(const std::u16string& text);  // NOLINT
  UnicodeString(std::u16string_view text);    // NOLINT
  UnicodeString(char16_t unit);               // NOLINT
  UnicodeString(int count, char16_t unit);
  explicit UnicodeString(const QString& text) : s_(text) {}

  static UnicodeString FromUtf8(std::string_view utf8);
  // Strict form: answers false on invalid UTF-8 and leaves `out` untouched.
  static bool TryFromUtf8(std::string_view utf8, UnicodeString& out);
  static UnicodeString FromUtf16LE(std::string_view bytes);
  static UnicodeString FromUtf16BE(std::string_view bytes);

  std::string ToUtf8() const;
  // The UTF-8 bytes of units held elsewhere, without a string of their own between.
  static std::string Utf8Of(std::u16string_view units);
  std::string ToUtf16LE() const;
  const QString& qt() const { return s_; }

  int Length() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.isEmpty(); }
  // The units held without a new allocation, which Truncate keeps.
  int Capacity() const { return static_cast<int>(s_.capacity()); }
  // No units left, the room kept for the next writes (SetLength(0) gives the room up).
  void Truncate() { s_.resize(0); }
  // A zero-terminated UTF-16 buffer, valid while the string lives unchanged.
  const char16_t* c_str() const;
  const char16_t* data() const { return c_str(); }
  std::u16string_view view() const { return {c_str(), static_cast<size_t>(s_.size())}; }
  std::u16string ToU16() const { return std::u16string(view()); }

  // 1-based unit access; an out-of-range read of a const string answers 0, the writable form throws
  // ERangeError.
  char16_t operator[](int index) const;
  char16_t& operator[](int index);
  char16_t LastChar() const { return s_.isEmpty() ? 0 : s_.back().unicode(); }

  UnicodeString SubString(int index, int count) const;
  int Pos(const UnicodeString& sub) const;  // 1-based, 0 when absent
  int Pos(const UnicodeString& sub, int from) const;  // search from 1-based position `from`
  int LastPos(const UnicodeString& sub) const;
  UnicodeString& Insert(const UnicodeString& text, int index);
  UnicodeString& Delete(int index, int count);
  UnicodeString& SetLength(int length);  // pads with 0 units or cuts
  bool IsDelimiter(const UnicodeString& delimiters, int index) const;
  int LastDelimiter(const UnicodeString& delimiters) const;

  UnicodeString Trim() const;
  UnicodeString TrimLeft() const;
  UnicodeString TrimRight() const;
  UnicodeString UpperCase() const;
  UnicodeString LowerCase() const;
  bool StartsWith(const UnicodeString& prefix) const { return s_.startsWith(prefix.s_); }
  bool EndsWith(const UnicodeString& suffix) const { return s_.endsWith(suffix.s_); }

  // Decimal, or hexadecimal with "$" or "0x"; surrounding blanks refused as the platform does.
  int ToInt() const;  // throws EConvertError
  int ToIntDef(int fallback) const;
  bool TryToInt(int& out) const;
  int64_t ToInt64Def(int64_t fallback) const;
  double ToDouble() const;  // throws EConvertError
  double ToDoubleDef(double fallback) const;

  // Ordinal comparison of code units.
  int Compare(const UnicodeString& other) const;
  // Ordinal comparison after simple case folding.
  int CompareIC(const UnicodeString& other) const;
  bool EqualsIC(const UnicodeString& other) const { return CompareIC(other) == 0; }

  UnicodeString& operator+=(const UnicodeString& other);
  UnicodeString& operator+=(char16_t unit);
  // Units held elsewhere (they may lie inside this string), without a string of their own between.
  // Where the string alone holds its units and has the room, they are copied in place: outputs in
  // memory take many short appends.
  UnicodeString& Append(const char16_t* units, int count) {
    if (count > 0 && !WriteInPlace(s_.size(), units, count)) s_.append(reinterpret_cast<const QChar*>(units), count);
    return *this;
  }
  // The units in place of the string's own (they may lie inside it), in its room where the string
  // alone holds its units and has the room: for a text made again and again.
  UnicodeString& Assign(const char16_t* units, int count) {
    if (!WriteInPlace(0, units, count)) s_ = QString(reinterpret_cast<const QChar*>(units), count);
    return *this;
  }
  friend UnicodeString operator+(const UnicodeString& a, const UnicodeString& b) {
    UnicodeString r(a);
    r += b;
    return r;
  }
  friend UnicodeString operator+(const UnicodeString& a, const char* b) { return a + UnicodeString(b); }
  friend UnicodeString operator+(const char* a, const UnicodeString& b) { return UnicodeString(a) + b; }
  friend UnicodeString operator+(const UnicodeString& a, const char16_t* b) { return a + UnicodeString(b); }
  friend UnicodeString operator+(const char16_t* a, const UnicodeString& b) { return UnicodeString(a) + b; }
  friend UnicodeString operator+(const UnicodeString& a, char16_t b) {
    UnicodeString r(a);
    r += b;
    return r;
  }

  friend bool operator==(const UnicodeString& a, const UnicodeString& b) { return a.s_ == b.s_; }
  friend bool operator==(const UnicodeString& a, const char* b) { return a == UnicodeString(b); }
  friend bool operator==(const UnicodeString& a, const char16_t* b) { return a.view() == std::u16string_view(b); }
  friend auto operator<=>(const UnicodeString& a, const UnicodeString& b) { return a.Compare(b) <=> 0; }

 private:
  // The units written at `at`, ending the string after them, where it alone holds its units and has
  // the room; false, changing nothing, otherwise.
  bool WriteInPlace(qsizetype at, const char16_t* units, int count) {
    QString::DataPointer& d = s_.data_ptr();
    if (d.needsDetach() || d.size + d.freeSpaceAtEnd() <= at + count) return false;
    std::memmove(d.data() + at, units, static_cast<size_t>(count) * sizeof(char16_t));
    d.size = at + count;
    d.data()[d.size] = u'\0';
    return true;
  }
  QString s_;
};

static_assert(sizeof(UnicodeString) == sizeof(QString));

UnicodeString IntToStr(int64_t value);
UnicodeString IntToHex(uint64_t value, int digits);
UnicodeString FloatToStr(double value);

template <>
struct std::hash<UnicodeString> {
  size_t operator()(const UnicodeString& s) const noexcept {
    return std::hash<std::u16string_view>()(s.view());
  }
};

// gtest and logging print strings as UTF-8.
std::ostream& operator<<(std::ostream& out, const UnicodeString& s);

// Whether one code unit is a letter or a decimal digit of any script (a surrogate half is neither).
bool IsLetterOrDigit(char16_t unit);
