/*
 * Builds UTF-16 text from UTF-8, raw units or UTF-16 bytes, edits and searches it, and turns it
 * into numbers and back. The state is one QString; callers count positions from 1 and the methods
 * subtract 1 for Qt, so a search can answer 0 for "not found". UTF-8 input passes through one
 * decoder set-up and raw units through FromUnits, so a leading U+FEFF survives either way. Editing
 * methods change the string and return it, while cutting, trimming and case methods answer a new
 * one.
 */
#include "platform/runtime/UnicodeString.h"

#include <QStringDecoder>

#include <bit>
#include <cmath>
#include <ostream>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"

namespace {
// What c_str() hands out for empty text: a terminated buffer that does not depend on the life of
// any string.
const char16_t kEmpty[1] = {0};

// Everything up to and including the space counts: tabs, line ends, zero units and other control
// characters. A no-break space (U+00A0) is above the limit and stays.
bool IsBlank(QChar c) { return c.unicode() <= u' '; }

// Qt's fromUtf16 and fromUtf8 take a leading U+FEFF for a byte-order mark and drop it, and
// fromUtf16 byte-swaps the whole text after a leading U+FFFE. Texts here are plain units: keep all.
QString FromUnits(const char16_t* text, qsizetype length) {
  return QString(reinterpret_cast<const QChar*>(text), length);
}

QStringDecoder Utf8Decoder() {
  // Stateless makes a sequence cut off at the end an error instead of keeping it for a next call;
  // ConvertInitialBom keeps a leading U+FEFF as text.
  return QStringDecoder(QStringDecoder::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

QString FromUtf8Bytes(std::string_view utf8) {
  // Invalid bytes do not fail here, they become U+FFFD. TryFromUtf8 is the form that reports them.
  return Utf8Decoder().decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
}  // namespace

UnicodeString::UnicodeString(const char16_t* text) {
  if (text) s_ = FromUnits(text, static_cast<qsizetype>(std::char_traits<char16_t>::length(text)));
}

UnicodeString::UnicodeString(const char16_t* text, int length) {
  // An explicit length keeps zero units inside the text. The test also keeps a negative length
  // from Qt, which would read it as "up to the terminator".
  if (text && length > 0) s_ = FromUnits(text, length);
}

UnicodeString::UnicodeString(const char* utf8) {
  if (utf8) s_ = FromUtf8Bytes(utf8);
}

UnicodeString::UnicodeString(const std::u16string& text) : UnicodeString(std::u16string_view(text)) {}

UnicodeString::UnicodeString(std::u16string_view text) {
  if (!text.empty()) s_ = FromUnits(text.data(), static_cast<qsizetype>(text.size()));
}

UnicodeString::UnicodeString(char16_t unit) : s_(QChar(unit)) {}

UnicodeString::UnicodeString(int count, char16_t unit) {
  if (count > 0) s_ = QString(count, QChar(unit));
}

UnicodeString UnicodeString::FromUtf8(std::string_view utf8) {
  return UnicodeString(FromUtf8Bytes(utf8));
}

bool UnicodeString::TryFromUtf8(std::string_view utf8, UnicodeString& out) {
  QStringDecoder decoder = Utf8Decoder();
  // decode() answers a lazy object, and making a QString of it does the work. Only after this line
  // does hasError() say anything about the input.
  QString text = decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  if (decoder.hasError()) return false;
  out = UnicodeString(text);
  return true;
}

UnicodeString UnicodeString::FromUtf16LE(std::string_view bytes) {
  UnicodeString r;
  // An odd last byte is dropped: 5 bytes give 2 units. A byte-order mark is not looked for and
  // stays as the first unit.
  const size_t n = bytes.size() / 2;
  if (n == 0) return r;
  r.s_.resize(static_cast<qsizetype>(n));
  char16_t* out = reinterpret_cast<char16_t*>(r.s_.data());
  for (size_t i = 0; i < n; ++i) {
    // Put together by value, so the byte order of the machine does not matter: 41 00 gives U+0041.
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return r;
}

UnicodeString UnicodeString::FromUtf16BE(std::string_view bytes) {
  UnicodeString r;
  const size_t n = bytes.size() / 2;
  if (n == 0) return r;
  r.s_.resize(static_cast<qsizetype>(n));
  char16_t* out = reinterpret_cast<char16_t*>(r.s_.data());
  for (size_t i = 0; i < n; ++i) {
    // High byte first: 00 41 gives U+0041.
    out[i] = static_cast<char16_t>((static_cast<unsigned char>(bytes[2 * i]) << 8) |
                                   static_cast<unsigned char>(bytes[2 * i + 1]));
  }
  return r;
}

std::string UnicodeString::ToUtf8() const {
  QByteArray b = s_.toUtf8();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::string UnicodeString::Utf8Of(std::u16string_view units) {
  const QByteArray b = QStringView(units.data(), static_cast<qsizetype>(units.size())).toUtf8();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::string UnicodeString::ToUtf16LE() const {
  std::string out;
  if constexpr (std::endian::native == std::endian::little) {
    // The units as they stand: one copy (the log writes a line per finding this way).
    out.assign(reinterpret_cast<const char*>(s_.utf16()), static_cast<size_t>(s_.size()) * 2);
    return out;
  }
  // On a big-endian machine the units are split by hand, low byte first, to give the same bytes.
  out.reserve(static_cast<size_t>(s_.size()) * 2);
  for (QChar c : s_) {
    out.push_back(static_cast<char>(c.unicode() & 0xFF));
    out.push_back(static_cast<char>(c.unicode() >> 8));
  }
  return out;
}

const char16_t* UnicodeString::c_str() const {
  if (s_.isEmpty()) return kEmpty;
  return reinterpret_cast<const char16_t*>(s_.utf16());
}

char16_t UnicodeString::operator[](int index) const {
  if (index < 1 || index > Length()) return 0;
  return s_[index - 1].unicode();
}

char16_t& UnicodeString::operator[](int index) {
  if (index < 1 || index > Length()) throw ERangeError(Format(u"Tekenpositie %d buiten de tekst (lengte %d)", index, Length()));
  // data() first gives this string its own copy of shared units, so the write does not reach other
  // strings. Use the reference at once: a later change may move the buffer, and a copy made
  // meanwhile would share the units written to.
  return reinterpret_cast<char16_t*>(s_.data())[index - 1];
}

UnicodeString UnicodeString::SubString(int index, int count) const {
  if (index < 1) {
    // Positions before 1 use up part of the count: SubString(-1, 4) covers -1 to 2, so count
    // becomes 2 and the first two units come back.
    count += index - 1;
    index = 1;
  }
  if (count <= 0 || index > Length()) return {};
  // A count past the end is fine, mid() stops at the last unit.
  return UnicodeString(s_.mid(index - 1, count));
}

int UnicodeString::Pos(const UnicodeString& sub) const { return Pos(sub, 1); }

int UnicodeString::Pos(const UnicodeString& sub, int from) const {
  // Qt would find an empty text anywhere and count a negative start from the end; both answer 0
  // here.
  if (sub.IsEmpty() || from < 1) return 0;
  qsizetype i = s_.indexOf(sub.s_, from - 1);
  return i < 0 ? 0 : static_cast<int>(i) + 1;
}

int UnicodeString::LastPos(const UnicodeString& sub) const {
  if (sub.IsEmpty()) return 0;
  qsizetype i = s_.lastIndexOf(sub.s_);
  return i < 0 ? 0 : static_cast<int>(i) + 1;
}

UnicodeString& UnicodeString::Insert(const UnicodeString& text, int index) {
  if (index < 1) index = 1;
  // A position past the end appends: in a text of 3 units, 9 becomes 4, which is Qt's offset 3.
  // Without this limit Qt would fill the gap with spaces.
  if (index > Length() + 1) index = Length() + 1;
  s_.insert(index - 1, text.s_);
  return *this;
}

UnicodeString& UnicodeString::Delete(int index, int count) {
  // Unlike SubString, a position below 1 is not shifted but leaves the text as it is. A count past
  // the end removes up to the end.
  if (index < 1 || index > Length() || count <= 0) return *this;
  s_.remove(index - 1, count);
  return *this;
}

UnicodeString& UnicodeString::SetLength(int length) {
  if (length <= 0) {
    s_.clear();
    return *this;
  }
  const int old = Length();
  s_.resize(length);
  // resize() leaves the added units uninitialised, so they are set to 0 from the old length on.
  for (int i = old; i < length; ++i) s_[i] = QChar(0);
  return *this;
}

bool UnicodeString::IsDelimiter(const UnicodeString& delimiters, int index) const {
  if (index < 1 || index > Length()) return false;
  return delimiters.s_.contains(s_[index - 1]);
}

int UnicodeString::LastDelimiter(const UnicodeString& delimiters) const {
  // The delimiters are a set of single units, not one text: in "a/b\c" with both slashes as
  // delimiters the answer is 4.
  for (int i = Length(); i >= 1; --i) {
    if (delimiters.s_.contains(s_[i - 1])) return i;
  }
  return 0;
}

UnicodeString UnicodeString::Trim() const { return TrimLeft().TrimRight(); }

UnicodeString UnicodeString::TrimLeft() const {
  qsizetype i = 0;
  while (i < s_.size() && IsBlank(s_[i])) ++i;
  return i == 0 ? *this : UnicodeString(s_.mid(i));
}

UnicodeString UnicodeString::TrimRight() const {
  qsizetype n = s_.size();
  while (n > 0 && IsBlank(s_[n - 1])) --n;
  return n == s_.size() ? *this : UnicodeString(s_.left(n));
}

// The length may change: a German sharp s becomes "SS".
UnicodeString UnicodeString::UpperCase() const { return UnicodeString(s_.toUpper()); }
UnicodeString UnicodeString::LowerCase() const { return UnicodeString(s_.toLower()); }

bool UnicodeString::TryToInt(int& out) const {
  if (s_.isEmpty()) return false;
  int64_t v = 0;
  int i = 0;
  const int n = Length();
  bool negative = false;
  if (s_[0] == u'-' || s_[0] == u'+') {
    negative = s_[0] == u'-';
    i = 1;
  }
  int base = 10;
  if (i < n && s_[i] == u'$') {
    base = 16;
    // Looking one unit ahead keeps a lone "0" decimal.
    ++i;
  } else if (i + 1 < n && s_[i] == u'0' && (s_[i + 1] == u'x' || s_[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // A sign or a prefix without digits, such as "-" or "0x", is no number.
  if (i >= n) return false;
  for (; i < n; ++i) {
    const char16_t c = s_[i].unicode();
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return false;
    v = v * base + d;
    // Tested after each digit, so v cannot overflow its 64 bits however long the text is. The
    // decimal limit is one above INT32_MAX, to let "-2147483648" through; the range test after the
    // loop refuses the same digits without the minus.
    if (v > (base == 16 ? int64_t(0xFFFFFFFF) : int64_t(0x80000000))) return false;
  }
  if (negative) v = -v;
  if (base == 10 && (v > INT32_MAX || v < INT32_MIN)) return false;
  // Hexadecimal gives the 32 bits as they stand: "$FFFFFFFF" becomes -1. `out` is written only on
  // success.
  out = static_cast<int>(static_cast<uint32_t>(v));
  return true;
}

int UnicodeString::ToInt() const {
  int v = 0;
  if (!TryToInt(v)) throw EConvertError("'" + *this + "' is not a valid integer value");
  return v;
}

int UnicodeString::ToIntDef(int fallback) const {
  int v = 0;
  return TryToInt(v) ? v : fallback;
}

int64_t UnicodeString::ToInt64Def(int64_t fallback) const {
  bool ok = false;
  // Base 10 only: "0x10" answers the fallback here, where TryToInt reads 16.
  qlonglong v = s_.toLongLong(&ok);
  return ok ? v : fallback;
}

double UnicodeString::ToDouble() const {
  bool ok = false;
  QString t = s_;
  // A decimal comma counts as a point, so "3,5" is 3.5. Thousands separators are not understood:
  // "1.234,5" becomes "1.234.5" and fails.
  t.replace(u',', u'.');
  double v = t.toDouble(&ok);
  if (!ok) throw EConvertError("'" + *this + "' is not a valid floating point value");
  return v;
}

double UnicodeString::ToDoubleDef(double fallback) const {
  try {
    return ToDouble();
  } catch (const EConvertError&) {
    return fallback;
  }
}

int UnicodeString::Compare(const UnicodeString& other) const {
  return QString::compare(s_, other.s_, Qt::CaseSensitive);
}

int UnicodeString::CompareIC(const UnicodeString& other) const {
  return QString::compare(s_, other.s_, Qt::CaseInsensitive);
}

UnicodeString& UnicodeString::operator+=(const UnicodeString& other) {
  s_ += other.s_;
  return *this;
}

UnicodeString& UnicodeString::operator+=(char16_t unit) {
  s_ += QChar(unit);
  return *this;
}

UnicodeString IntToStr(int64_t value) { return UnicodeString(QString::number(value)); }

UnicodeString IntToHex(uint64_t value, int digits) {
  // `digits` is a minimum: 255 with 4 digits gives "00FF", while a longer number is never cut.
  return UnicodeString(QString::number(value, 16).toUpper().rightJustified(digits, u'0'));
}

UnicodeString FloatToStr(double value) {
  if (std::isnan(value) || std::isinf(value)) return UnicodeString(QString::number(value));
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". Very large or small
  // values come out with an exponent.
  return UnicodeString(QString::number(value, 'g', 15));
}

std::ostream& operator<<(std::ostream& out, const UnicodeString& s) { return out << s.ToUtf8(); }

bool IsLetterOrDigit(char16_t unit) {
  const QChar c(unit);
  return c.isLetter() || c.isDigit();
}
