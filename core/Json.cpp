#include "core/Json.h"

#include <iterator>

#include "core/Translate.h"

namespace {

UnicodeString WithComma(UnicodeString text, bool comma) {
  if (comma) text += u',';
  return text;
}

UnicodeString KeyPart(const UnicodeString& key) { return u"\"" + key + u"\" : "; }

// Language codes by language number, from number 2 on.
constexpr const char16_t* kLanguageCodes[] = {u"EN", u"NL", u"FR", u"DE", u"DA", u"NO", u"ES", u"PT", u"IT"};
constexpr uint32_t kFirstLanguageNumber = 2;

}  // namespace

UnicodeString JsonObjectBegin() { return u"{"; }

UnicodeString JsonObjectEnd(bool comma) { return WithComma(u"}", comma); }

UnicodeString JsonArrayBegin(const UnicodeString& key) { return KeyPart(key) + u"["; }

UnicodeString JsonArrayEnd(bool comma) { return WithComma(u"]", comma); }

UnicodeString JsonStringPair(const UnicodeString& key, const UnicodeString& value, bool comma) {
  return WithComma(KeyPart(key) + u"\"" + JsonEscape(value) + u"\"", comma);
}

UnicodeString JsonIntPair(const UnicodeString& key, int64_t value, bool comma) {
  return WithComma(KeyPart(key) + IntToStr(value), comma);
}

UnicodeString JsonEscape(const UnicodeString& text) {
  static const char16_t kHex[] = u"0123456789abcdef";
  std::u16string out;
  out.reserve(static_cast<size_t>(text.Length()));
  for (const char16_t unit : text.view()) {
    switch (unit) {
      case u'"': out += u"\\\""; break;
      case u'\\': out += u"\\\\"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\t': out += u"\\t"; break;
      default:
        if (unit >= 0x20) {
          out += unit;
          break;
        }
        out += u"\\u00";
        out += kHex[unit >> 4];
        out += kHex[unit & 0x0F];
    }
  }
  return UnicodeString(out);
}

UnicodeString LanguageCode(uint32_t languageNumber) {
  const uint32_t index = languageNumber - kFirstLanguageNumber;
  if (languageNumber < kFirstLanguageNumber || index >= std::size(kLanguageCodes)) return u"NL";
  return kLanguageCodes[index];
}

UnicodeString GetLanguageCode() { return LanguageCode(TheTranslate().GetLanguage()); }
