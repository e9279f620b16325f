#include "gedcom/Ansel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Normalization.h"

namespace Ansel {
namespace {

struct Code {
  unsigned char Byte;
  char16_t Unicode;
};

// Spacing characters. 0xA3 is the stroked capital D (the eth capital, which looks the same and
// has no code of its own, is written as it too); 0xCD and 0xCE are the superscript e and o of the
// GEDCOM additions; 0xC7 and 0xCF both stand for the sharp s.
constexpr std::array<Code, 44> kSpacing = {{
    {0x8D, 0x200D}, {0x8E, 0x200C}, {0xA1, 0x0141}, {0xA2, 0x00D8}, {0xA3, 0x0110}, {0xA4, 0x00DE},
    {0xA5, 0x00C6}, {0xA6, 0x0152}, {0xA7, 0x02B9}, {0xA8, 0x00B7}, {0xA9, 0x266D}, {0xAA, 0x00AE},
    {0xAB, 0x00B1}, {0xAC, 0x01A0}, {0xAD, 0x01AF}, {0xAE, 0x02BC}, {0xB0, 0x02BB}, {0xB1, 0x0142},
    {0xB2, 0x00F8}, {0xB3, 0x0111}, {0xB4, 0x00FE}, {0xB5, 0x00E6}, {0xB6, 0x0153}, {0xB7, 0x02BA},
    {0xB8, 0x0131}, {0xB9, 0x00A3}, {0xBA, 0x00F0}, {0xBC, 0x01A1}, {0xBD, 0x01B0}, {0xBE, 0x25A1},
    {0xBF, 0x25A0}, {0xC0, 0x00B0}, {0xC1, 0x2113}, {0xC2, 0x2117}, {0xC3, 0x00A9}, {0xC4, 0x266F},
    {0xC5, 0x00BF}, {0xC6, 0x00A1}, {0xC7, 0x00DF}, {0xC8, 0x20AC}, {0xCD, 0x1D49}, {0xCE, 0x1D52},
    {0xCF, 0x00DF}, {0xA3, 0x00D0},
}};
// The last row is for writing only: the eth capital.
constexpr size_t kDecodedSpacing = kSpacing.size() - 1;

// Combining marks.
constexpr std::array<Code, 29> kMarks = {{
    {0xE0, 0x0309}, {0xE1, 0x0300}, {0xE2, 0x0301}, {0xE3, 0x0302}, {0xE4, 0x0303}, {0xE5, 0x0304},
    {0xE6, 0x0306}, {0xE7, 0x0307}, {0xE8, 0x0308}, {0xE9, 0x030C}, {0xEA, 0x030A}, {0xEB, 0xFE20},
    {0xEC, 0xFE21}, {0xED, 0x0315}, {0xEE, 0x030B}, {0xEF, 0x0310}, {0xF0, 0x0327}, {0xF1, 0x0328},
    {0xF2, 0x0323}, {0xF3, 0x0324}, {0xF4, 0x0325}, {0xF5, 0x0333}, {0xF6, 0x0332}, {0xF7, 0x0326},
    {0xF8, 0x031C}, {0xF9, 0x032E}, {0xFA, 0xFE22}, {0xFB, 0xFE23}, {0xFE, 0x0313},
}};

struct Tables {
  std::array<char16_t, 256> Spacing{};  // 0: not a spacing code
  std::array<char16_t, 256> Mark{};     // 0: not a mark
  std::array<std::pair<char16_t, unsigned char>, kSpacing.size() + kMarks.size()> ToByte{};
  size_t ToByteCount = 0;
};

const Tables& TheTables() {
  static const Tables tables = [] {
    Tables t;
    for (size_t i = 0; i < kDecodedSpacing; ++i) t.Spacing[kSpacing[i].Byte] = kSpacing[i].Unicode;
    for (const Code& c : kMarks) t.Mark[c.Byte] = c.Unicode;
    auto add = [&t](const Code& c) {
      auto end = t.ToByte.begin() + static_cast<std::ptrdiff_t>(t.ToByteCount);
      if (c.Unicode < 0x80) return;  // ASCII is written as itself
      if (std::find_if(t.ToByte.begin(), end, [&c](const auto& p) { return p.first == c.Unicode; }) != end) return;
      t.ToByte[t.ToByteCount++] = {c.Unicode, c.Byte};
    };
    for (const Code& c : kSpacing) add(c);
    for (const Code& c : kMarks) add(c);
    std::sort(t.ToByte.begin(), t.ToByte.begin() + static_cast<std::ptrdiff_t>(t.ToByteCount));
    return t;
  }();
  return tables;
}

// The byte a unit of an 8-bit decoding stood for; units above 0xFF that are no Windows-1252
// character stay as they are (answered above 0xFF).
unsigned ByteOf(char16_t unit) {
  if (unit <= 0xFF) return unit;
  const std::string b = CodePage::ToCp1252(UnicodeString(unit), '\0');
  return b.empty() || b[0] == '\0' ? unit : static_cast<unsigned char>(b[0]);
}

char16_t MarkOf(unsigned byte) { return byte <= 0xFF ? TheTables().Mark[byte] : 0; }

char16_t SpacingOf(unsigned byte) {
  if (byte > 0xFF) return static_cast<char16_t>(byte);
  const char16_t s = TheTables().Spacing[byte];
  return s ? s : static_cast<char16_t>(byte);
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool IsLineEnd(unsigned byte) { return byte == '\r' || byte == '\n'; }

// Letter followed by its marks, composed when Unicode has the precomposed form.
uint32_t WriteCluster(char16_t* out, char16_t base, const char16_t* marks, uint32_t markCount) {
  UnicodeString cluster(base);
  for (uint32_t i = 0; i < markCount; ++i) cluster += marks[i];
  const UnicodeString composed = Normalization::Composed(cluster);
  const UnicodeString& result = composed.Length() <= cluster.Length() ? composed : cluster;
  std::copy_n(result.c_str(), result.Length(), out);
  return static_cast<uint32_t>(result.Length());
}

int ByteFor(char16_t unit) {
  if (unit < 0x80) return unit;
  const Tables& t = TheTables();
  auto end = t.ToByte.begin() + static_cast<std::ptrdiff_t>(t.ToByteCount);
  auto it = std::lower_bound(t.ToByte.begin(), end, unit, [](const auto& p, char16_t u) { return p.first < u; });
  return it != end && it->first == unit ? it->second : -1;
}

}  // namespace

uint32_t Decode(char16_t* text, uint32_t length) {
  constexpr uint32_t kMaxMarks = 8;
  uint32_t w = 0;
  uint32_t r = 0;
  while (r < length) {
    const unsigned byte = ByteOf(text[r]);
    if (!MarkOf(byte)) {
      text[w++] = SpacingOf(byte);
      ++r;
      continue;
    }
    char16_t marks[kMaxMarks];
    uint32_t count = 0;
    while (r < length && MarkOf(ByteOf(text[r]))) {
      const char16_t mark = MarkOf(ByteOf(text[r++]));
      if (count < kMaxMarks) marks[count++] = mark;
    }
    if (r == length || IsLineEnd(ByteOf(text[r]))) continue;  // no letter to carry the marks
    const char16_t base = SpacingOf(ByteOf(text[r++]));
    w += WriteCluster(text + w, base, marks, count);
  }
  return w;
}

namespace {

// The ANSEL bytes of one letter and its marks (`cluster` in composed form), appended to `out`;
// false when ANSEL cannot hold them.
bool EncodeCluster(const UnicodeString& cluster, std::string& out) {
  if (cluster.Length() == 1) {
    // A character that ANSEL holds as one byte is written as that byte: decomposing it first would
    // split a letter such as the horned O into a letter and a mark that ANSEL has no code for.
    const int direct = ByteFor(cluster[1]);
    if (direct >= 0 && direct < 0xE0) {
      out += static_cast<char>(direct);
      return true;
    }
  }
  const UnicodeString decomposed = Normalization::Decomposed(cluster);
  const char16_t* p = decomposed.c_str();
  const int n = decomposed.Length();
  if (n == 0 || IsHighSurrogate(p[0])) return false;
  char16_t base = p[0];
  int carried = -1;  // the mark that the base letter takes with it, as in the horned O
  if (ByteFor(base) < 0) return false;
  for (int k = 1; k < n && carried < 0; ++k) {
    const UnicodeString pair = Normalization::Composed(UnicodeString(base) + p[k]);
    const int b = pair.Length() == 1 ? ByteFor(pair[1]) : -1;
    if (ByteFor(p[k]) < 0 && b >= 0 && b < 0xE0) {
      base = pair[1];
      carried = k;
    }
  }
  const int baseByte = ByteFor(base);
  if (baseByte < 0 || baseByte >= 0xE0) return false;
  std::string marks;
  for (int k = 1; k < n; ++k) {  // the marks, in their order
    if (k == carried) continue;
    const int b = ByteFor(p[k]);
    if (b < 0xE0) return false;
    marks += static_cast<char>(b);
  }
  out += marks;
  out += static_cast<char>(baseByte);
  return true;
}

}  // namespace

std::string Encode(const UnicodeString& text) {
  const UnicodeString composed = Normalization::Composed(text);
  const char16_t* p = composed.c_str();
  const int n = composed.Length();
  std::string out;
  out.reserve(static_cast<size_t>(n));
  int i = 0;
  while (i < n) {
    int end = i + 1;
    if (IsHighSurrogate(p[i]) && end < n && IsLowSurrogate(p[end])) ++end;
    while (end < n && Normalization::IsCombining(p[end])) ++end;
    if (end == i + 1 && p[i] < 0x80) {
      out += static_cast<char>(p[i]);
    } else if (!EncodeCluster(composed.SubString(i + 1, end - i), out)) {
      out += '?';
    }
    i = end;
  }
  return out;
}

}  // namespace Ansel
