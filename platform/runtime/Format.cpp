/*
 * Expands a printf-like format in one pass from left to right. FormatList parses each conversion
 * into a Spec, takes the next argument and has the As functions turn its stored value into the
 * type the conversion needs. Numbers then go through snprintf, while texts, characters and
 * pointers are padded by Pad. A value of another kind is converted, not rejected.
 */
#include "platform/runtime/Format.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

// A width or precision of -1 means none was given, which differs from 0: "%.0f" writes no
// decimals, "%f" writes six.
struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  char conv = 0;
};

// A char argument is stored as a one-character text, so such a text yields its character code: 'A'
// gives 65, and the text "7" gives 55. Longer texts are parsed, with 0 when they are not a number.
int64_t AsSigned(const FormatArg::Value& v) {
  if (auto p = std::get_if<int64_t>(&v)) return *p;
  if (auto p = std::get_if<uint64_t>(&v)) return static_cast<int64_t>(*p);
  if (auto p = std::get_if<double>(&v)) return static_cast<int64_t>(*p);
  if (auto p = std::get_if<UnicodeString>(&v)) return p->Length() == 1 ? (*p)[1] : p->ToIntDef(0);
  return reinterpret_cast<intptr_t>(std::get<const void*>(v));
}

// Signed values arrive widened to 64 bits, so -1 under %x writes sixteen f's.
uint64_t AsUnsigned(const FormatArg::Value& v) {
  if (auto p = std::get_if<uint64_t>(&v)) return *p;
  return static_cast<uint64_t>(AsSigned(v));
}

double AsDouble(const FormatArg::Value& v) {
  if (auto p = std::get_if<double>(&v)) return *p;
  // Taken before the signed route, which would turn values above the int64_t maximum negative.
  if (auto p = std::get_if<uint64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<UnicodeString>(&v)) return p->ToDoubleDef(0);
  return static_cast<double>(AsSigned(v));
}

UnicodeString AsText(const FormatArg::Value& v) {
  if (auto p = std::get_if<UnicodeString>(&v)) return *p;
  if (auto p = std::get_if<int64_t>(&v)) return IntToStr(*p);
  if (auto p = std::get_if<uint64_t>(&v)) return UnicodeString(QString::number(*p));
  if (auto p = std::get_if<double>(&v)) return FloatToStr(*p);
  return UnicodeString(QString::asprintf("%p", std::get<const void*>(v)));
}

// Pads a converted text to the width the conversion asks for.
UnicodeString Pad(const UnicodeString& text, const Spec& spec) {
  // Also covers a width of -1. Otherwise "ab" at width 5 gets three spaces in front, or behind
  // with the "-" flag.
  if (spec.width <= text.Length()) return text;
  UnicodeString fill(spec.width - text.Length(), u' ');
  return spec.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

// Rebuilds a printf conversion from the parsed parts, with the 64-bit length that matches the
// value passed. "%05d" with 42 keeps flag "0" and width 5 and writes 00042.
UnicodeString ConvertNumber(const Spec& spec, const FormatArg::Value& v) {
  std::string f = "%" + spec.flags;
  if (spec.width >= 0) f += std::to_string(spec.width);
  if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
  // Even 1e300 under %f fits, with 308 characters; snprintf cuts longer results at 511.
  char buf[512];
  switch (spec.conv) {
    case 'd':
    case 'i':
      f += PRId64;
      std::snprintf(buf, sizeof buf, f.c_str(), AsSigned(v));
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      f += spec.conv == 'u' ? PRIu64 : spec.conv == 'x' ? PRIx64 : spec.conv == 'X' ? PRIX64 : PRIo64;
      std::snprintf(buf, sizeof buf, f.c_str(), AsUnsigned(v));
      break;
    default:
      f += spec.conv;
      std::snprintf(buf, sizeof buf, f.c_str(), AsDouble(v));
      break;
  }
  return UnicodeString(buf);
}

}  // namespace

UnicodeString FormatList(const UnicodeString& format, std::initializer_list<FormatArg> args) {
  UnicodeString out;
  auto next = args.begin();
  const int n = format.Length();
  // UnicodeString counts its characters from 1, so the last one is at n.
  int i = 1;
  while (i <= n) {
    const char16_t c = format[i];
    if (c != u'%') {
      out += c;
      ++i;
      continue;
    }
    if (format[i + 1] == u'%') {
      out += u'%';
      i += 2;
      continue;
    }
    ++i;
    Spec spec;
    while (i <= n && std::u16string_view(u"-+ 0#").find(format[i]) != std::u16string_view::npos) {
      spec.flags += static_cast<char>(format[i++]);
    }
    // Leaves the target alone when neither a digit nor "*" follows, so "%.f" keeps the precision 0
    // set just before. A "*" uses up an argument, which makes the order width, precision, value.
    auto readNumber = [&](int& target) {
      if (format[i] == u'*') {
        target = next != args.end() ? static_cast<int>(AsSigned((next++)->value())) : 0;
        ++i;
        return;
      }
      if (format[i] < u'0' || format[i] > u'9') return;
      target = 0;
      while (format[i] >= u'0' && format[i] <= u'9') target = target * 10 + (format[i++] - u'0');
    };
    readNumber(spec.width);
    if (format[i] == u'.') {
      ++i;
      spec.precision = 0;
      readNumber(spec.precision);
    }
    // A negative width from "*" counts as no width; C's printf would align left instead.
    if (spec.width < -1) spec.width = -1;
    while (i <= n && std::u16string_view(u"hlLqjzt").find(format[i]) != std::u16string_view::npos) ++i;
    // The format ended inside a conversion, which then writes nothing.
    if (i > n) break;
    spec.conv = static_cast<char>(format[i++]);
    if (next == args.end()) continue;  // missing argument: the conversion writes nothing
    const FormatArg::Value& v = (next++)->value();
    switch (spec.conv) {
      case 's':
      case 'S': {
        UnicodeString t = AsText(v);
        // The cut comes before the padding: "%5.2s" with "abc" gives three spaces and "ab".
        if (spec.precision >= 0 && t.Length() > spec.precision) t = t.SubString(1, spec.precision);
        out += Pad(t, spec);
        break;
      }
      case 'c':
        // A text gives its first character, a number is taken as a character code.
        out += Pad(std::holds_alternative<UnicodeString>(v) ? std::get<UnicodeString>(v).SubString(1, 1)
                                                            : UnicodeString(static_cast<char16_t>(AsSigned(v))),
                   spec);
        break;
      case 'p':
        out += Pad(AsText(std::holds_alternative<const void*>(v) ? v : FormatArg::Value(
                                                                          reinterpret_cast<const void*>(AsUnsigned(v)))),
                   spec);
        break;
      case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        out += ConvertNumber(spec, v);
        break;
      default:
        // An unknown conversion is written back without flags or width, so "%5y" shows as "%y".
        // Its argument has been used up all the same.
        out += u'%';
        out += static_cast<char16_t>(spec.conv);
        break;
    }
  }
  return out;
}
