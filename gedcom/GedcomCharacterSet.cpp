#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/libTextFile.h"
#include "gedcom/Ansel.h"
#include "gedcom/Gedcom.h"
#include "platform/runtime/Exception.h"

namespace {

struct DeclaredSet {
  const char16_t* Name;
  std::initializer_list<int> Accepted;
  int CharacterSet;  // -1: the file's own encoding
};

const std::array<DeclaredSet, 8>& DeclaredSets() {
  static const std::array<DeclaredSet, 8> sets = {{
      {u"ANSEL", {teAnsi}, teAnsel},
      {u"UTF8", {teUtf8, teUtf8NoBom, teAnsi}, teUtf8},
      {u"UNICODE", {teUtf16LE, teUtf16BE}, -1},
      {u"UTF16", {teUtf16LE, teUtf16BE}, -1},
      {u"UTF16LE", {teUtf16LE}, teUtf16LE},
      {u"UTF16BE", {teUtf16BE}, teUtf16BE},
      {u"ANSI", {teAnsi, teUtf8, teUtf8NoBom}, teAnsi},
      {u"ASCII", {teAscii, teAnsi, teUtf8, teUtf8NoBom}, teAscii},
  }};
  return sets;
}

constexpr std::u16string_view kHeadChar = u"1 CHAR ";

bool IsAsciiOrDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool IsSevenBit(const char16_t* text, uint32_t length) {
  return std::all_of(text, text + length, [](char16_t c) { return c < 0x80; });
}

}  // namespace

void Gedcom::CheckCharacterSet() {
  if (Encoding == -1) throw Exception(u"Karakterset ontbreekt.");
  if (Length == 0) throw Exception(u"Bestand is leeg.");
  AtEof = false;
  AtEol = false;
  UnicodeString declared;
  if (std::u16string_view(Text, Length).find(kHeadChar) == std::u16string_view::npos) {
    // Without a declaration the decoding the bytes gave stands: a byte-order mark, else valid
    // UTF-8, else ANSI.
    CharacterSet = Encoding == teUtf8NoBom || Encoding == teAscii ? teUtf8 : Encoding;
    Log(u"Tag HEAD.CHAR ontbreekt; de karakterset van het bestand wordt gebruikt: " + GetEncodingName(Encoding), 1);
  } else {
    CharacterSet = ReadHeadChar(Encoding, declared);
    Log(u"Karakterset volgens GEDCOM: " + declared, 0);
  }
  Log(u"Karakterset volgens Orvelin: " + GetEncodingName(Encoding), 0);
  // "@@" is unescaped per value by the check pass, never before lines are parsed (a value that
  // began with an escaped at sign would otherwise read as a pointer).
  if (CharacterSet == teAnsel) ConvertAnsel();
}

int Gedcom::ReadHeadChar(int fileEncoding, UnicodeString& declared) const {
  static constexpr std::u16string_view kKey = kHeadChar;
  const std::u16string_view text(Text, Length);
  const size_t at = text.find(kKey);
  if (at == std::u16string_view::npos) throw Exception(u"Tag HEAD.CHAR ontbreekt.");
  const size_t from = at + kKey.size();
  const size_t to = std::min(text.find_first_of(u" \n\r", from), text.size());
  declared = UnicodeString(text.substr(from, to - from));
  UnicodeString name;
  for (char16_t c : declared.view()) {
    if (IsAsciiOrDigit(c)) name += c;
  }
  for (const DeclaredSet& set : DeclaredSets()) {
    if (!name.EqualsIC(set.Name)) continue;
    bool accepted = std::find(set.Accepted.begin(), set.Accepted.end(), fileEncoding) != set.Accepted.end();
    // Many files declared ANSEL hold only ASCII, which the reader decodes as UTF-8; the program's own
    // ANSEL export of an ASCII tree is one of them.
    if (set.CharacterSet == teAnsel && (fileEncoding == teUtf8NoBom || fileEncoding == teAscii))
      accepted = IsSevenBit(Text, Length);
    if (!accepted)
      throw Exception(u"Encoding van het bestand (" + GetEncodingName(fileEncoding) +
                      u") komt niet overeen met de encoding in tag HEAD.CHAR (" + name + u").");
    return set.CharacterSet == -1 ? fileEncoding : set.CharacterSet;
  }
  throw Exception(u"Orvelin ondersteunt encoding " + name + u" niet. De GEDCOM kan niet geïmporteerd worden.");
}

void Gedcom::ConvertAnsel() {
  Log(u"ANSEL karakterset omzetten naar Unicode", 0);
  Length = Ansel::Decode(Text, Length);
  Log(u"ANSEL karakterset omzetten naar Unicode gereed", 0);
}

size_t Gedcom::CollapseAt(char16_t* value, size_t length) {
  // Up to the first at sign nothing moves.
  size_t w = static_cast<size_t>(std::find(value, value + length, u'@') - value);
  for (size_t r = w; r < length; ++r) {
    if (value[r] == u'@' && r + 1 < length && value[r + 1] == u'@') ++r;
    value[w++] = value[r];
  }
  return w;
}
