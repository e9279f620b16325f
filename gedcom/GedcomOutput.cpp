// Output lines of the GEDCOM writer: one logical line cut into physical lines with CONT and CONC,
// and every piece encoded in the chosen character set into Buffer.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gedcom/Ansel.h"
#include "gedcom/GedcomExport.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Normalization.h"

namespace {

// The length of a whole line ("1 BIRT ") without the blanks after its tag when no value follows
// them: some readers take such a blank for a value. Blanks that end a value are the value's own.
template <class Char>
size_t KeptLength(std::basic_string_view<Char> line) {
  const size_t end = line.find_last_not_of(Char(' ')) + 1;
  if (end == line.size()) return end;  // nearly every line: no blank to count
  const size_t blanks = static_cast<size_t>(std::count(line.begin(), line.begin() + end, Char(' ')));
  return blanks <= 1 ? end : line.size();
}

}  // namespace

namespace {

using View = std::u16string_view;

// The first physical line holds the whole logical line up to this length; every physical line,
// continuation prefix included and CR LF not counted, stays within the GEDCOM limit of 255.
constexpr size_t kFirstLineLength = 250;
constexpr size_t kMaxLineLength = 255;

enum CharacterSet { csAscii = 0, csAnsel = 1, csAnsi = 2, csUtf8Bom = 3, csUtf8 = 4, csUtf16BE = 5, csUtf16LE = 6 };

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether a line may end before text[at] so that a reader joining the pieces gets the text back: a
// surrogate pair, a letter and its combining mark, and a doubled "@" stay on one line.
bool CanCutAt(View text, size_t at) {
  const char16_t before = text[at - 1];
  const char16_t after = text[at];
  if (IsHighSurrogate(before) && IsLowSurrogate(after)) return false;
  if (before == u'@' && after == u'@') return false;
  return !Normalization::IsCombining(after);
}

// Readers that trim values lose a blank at either side of a cut, so a cut lies between two
// characters that are not blanks wherever the text has such a place.
bool IsCleanCut(View text, size_t at) {
  return CanCutAt(text, at) && !IsBlank(text[at - 1]) && !IsBlank(text[at]);
}

// The length of the piece before a CONC continuation, at most `highest`, at least `lowest`.
size_t CutPosition(View text, size_t lowest, size_t highest) {
  for (size_t at = highest; at >= lowest; --at) {
    if (IsCleanCut(text, at)) return at;
  }
  for (size_t at = highest; at >= lowest; --at) {
    if (CanCutAt(text, at)) return at;
  }
  return highest;
}

// Where the value of a logical line begins: after the level, the cross-reference if any, the tag
// and one blank. The first cut keeps at least one character of the value on the first line, so
// that it never falls inside the tag.
size_t ValueStart(View line) {
  int blanks = 2;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != u' ') continue;
    if (blanks == 2 && i + 1 < line.size() && line[i + 1] == u'@') ++blanks;
    if (--blanks == 0) return i + 1;
  }
  return line.size();
}

// The length of the line break at the start of `text`: CR LF, a lone CR or a lone LF.
size_t BreakLength(View text) { return text.size() > 1 && text[0] == u'\r' && text[1] == u'\n' ? 2 : 1; }

// ASCII stand-ins of the Windows-1252 letters; every other byte from 0x80 up becomes "?".
const std::array<const char*, 128>& AsciiTable() {
  static const std::array<const char*, 128> table = [] {
    std::array<const char*, 128> t{};
    auto set = [&t](unsigned first, unsigned last, const char* text) {
      for (unsigned b = first; b <= last; ++b) t[b - 0x80] = text;
    };
    set(0x80, 0x80, "e");
    set(0x8C, 0x8C, "OE");
    set(0x9C, 0x9C, "oe");
    set(0x9F, 0x9F, "Y");
    set(0xA1, 0xA1, "i");
    set(0xA3, 0xA3, "L");
    set(0xA9, 0xA9, "c");
    set(0xAE, 0xAE, "r");
    set(0xB0, 0xB0, "o");
    set(0xB1, 0xB1, " ");
    set(0xBF, 0xBF, " ");
    set(0xC0, 0xC5, "A");
    set(0xC6, 0xC6, "AE");
    set(0xC7, 0xC7, "C");
    set(0xC8, 0xCB, "E");
    set(0xCC, 0xCF, "I");
    set(0xD0, 0xD0, "D");
    set(0xD1, 0xD1, "N");
    set(0xD2, 0xD6, "O");
    set(0xD8, 0xD8, "O");
    set(0xD9, 0xDC, "U");
    set(0xDD, 0xDD, "Y");
    set(0xDE, 0xDE, "P");
    set(0xDF, 0xDF, "sz");
    set(0xE0, 0xE5, "a");
    set(0xE6, 0xE6, "ae");
    set(0xE7, 0xE7, "c");
    set(0xE8, 0xEB, "e");
    set(0xEC, 0xEF, "i");
    set(0xF0, 0xF0, "d");
    set(0xF1, 0xF1, "n");
    set(0xF2, 0xF6, "o");
    set(0xF8, 0xF8, "o");
    set(0xF9, 0xFC, "u");
    set(0xFD, 0xFD, "y");
    set(0xFE, 0xFE, "p");
    set(0xFF, 0xFF, "y");
    return t;
  }();
  return table;
}

void AppendAscii(std::string& out, View text) {
  const std::string bytes = CodePage::ToCp1252(UnicodeString(text), '?');
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    const char* stand = AsciiTable()[byte - 0x80];
    out += stand ? stand : "?";
  }
}

// Nearly every unit written is ASCII, so the encoder and the line-break search take four units at
// once where they can: the units i..i+3 of text as one word, the first unit in its low bits.
constexpr bool kFourAtOnce = std::endian::native == std::endian::little;
constexpr uint64_t kLanes = 0x0001000100010001ull;
uint64_t FourUnits(View text, size_t i) {
  uint64_t word;
  std::memcpy(&word, text.data() + i, sizeof word);
  return word;
}
// Whether all four units are below 0x80.
bool AllAscii(uint64_t four) { return (four & (0xFF80 * kLanes)) == 0; }
// The four ASCII units as four bytes, the first one first.
void NarrowFour(uint64_t four, char* p) {
  const auto bytes = static_cast<uint32_t>((four & 0xFF) | ((four >> 8) & 0xFF00) | ((four >> 16) & 0xFF0000) |
                                           ((four >> 24) & 0xFF000000));
  std::memcpy(p, &bytes, sizeof bytes);
}

// The UTF-8 bytes of text[i] at p, with the second half of a pair, over which i then steps; the
// end of the bytes.
char* PutUtf8(View text, size_t& i, char* p) {
  uint32_t c = text[i];
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
    return p;
  }
  if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
  } else if (c >= 0xD800 && c <= 0xDFFF) {
    c = 0xFFFD;  // a lone half of a pair has no UTF-8 form
  }
  if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  } else {  // four bytes for the two units of a pair
    *p++ = static_cast<char>(0xF0 | (c >> 18));
    *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  *p++ = static_cast<char>(0x80 | (c & 0x3F));
  return p;
}

// Encodes through a small buffer on the stack: appending byte by byte, or making room in the
// output that is filled with zeros first, costs more than the whole rest of a line.
void AppendUtf8(std::string& out, View text) {
  constexpr size_t kRoom = 1024;
  char bytes[kRoom + 4];
  char* p = bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (p >= bytes + kRoom) {
      out.append(bytes, static_cast<size_t>(p - bytes));
      p = bytes;
    }
    if (kFourAtOnce && i + 4 <= text.size()) {
      if (const uint64_t four = FourUnits(text, i); AllAscii(four)) {
        NarrowFour(four, p);
        p += 4;
        i += 3;
        continue;
      }
    }
    p = PutUtf8(text, i, p);
  }
  out.append(bytes, static_cast<size_t>(p - bytes));
}

// A U+FEFF inside the text would read as a byte-order mark; the word joiner looks the same.
void AppendUtf16(std::string& out, View text, bool bigEndian) {
  const size_t start = out.size();
  out.resize(start + 2 * text.size());
  char* p = out.data() + start;
  for (char16_t unit : text) {
    if (unit == 0xFEFF) unit = 0x2060;
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    *p++ = bigEndian ? high : low;
    *p++ = bigEndian ? low : high;
  }
}

// Whether any of four units is below 0x0E, as CR and LF are: a lane that borrows when 0x0E is taken
// off it, and had no top bit set, held such a unit. A borrow passed on can only mark a lane above
// one that held such a unit, so the answer for the four is exact.
bool AnyBelowFourteen(uint64_t four) { return ((four - 0x0E * kLanes) & ~four & (0x8000 * kLanes)) != 0; }

// The first CR or LF within the first `length` units.
size_t FindLineBreak(View text, size_t length) {
  const size_t end = std::min(length, text.size());
  size_t i = 0;
  if (kFourAtOnce) {
    while (i + 4 <= end && !AnyBelowFourteen(FourUnits(text, i))) i += 4;
  }
  for (; i < end; ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') return i;
  }
  return View::npos;
}

// Whether any of four units is "@": a lane that is zero after the "@" is taken out of it borrows.
bool AnyAtSign(uint64_t four) {
  const uint64_t x = four ^ (u'@' * kLanes);
  return ((x - kLanes) & ~x & (0x8000 * kLanes)) != 0;
}

// The UTF-8 bytes of a line's parts at p (three bytes a unit at most), as AppendUtf8 gives the
// joined line; null where the line cannot be written as it stands: at a unit below 0x0E (CR and LF
// with the other controls), at "@" when "@" is doubled, and at a pair split over two parts.
char* PutPlainUtf8(std::initializer_list<View> parts, bool doubling, char* p) {
  for (auto part = parts.begin(); part != parts.end(); ++part) {
    const View text = *part;
    for (size_t i = 0; i < text.size(); ++i) {
      if (kFourAtOnce && i + 4 <= text.size()) {
        const uint64_t four = FourUnits(text, i);
        if (AllAscii(four) && !AnyBelowFourteen(four) && !(doubling && AnyAtSign(four))) {
          NarrowFour(four, p);
          p += 4;
          i += 3;
          continue;
        }
      }
      const char16_t c = text[i];
      if (c < 0x0E || (doubling && c == u'@')) return nullptr;
      if (c < 0x80) {  // the short parts and the ends of the others: nearly always ASCII
        *p++ = static_cast<char>(c);
        continue;
      }
      if (IsHighSurrogate(c) && i + 1 == text.size() && part + 1 != parts.end()) return nullptr;
      p = PutUtf8(text, i, p);
    }
  }
  return p;
}

bool IsUtf8(int characterSet) {
  return characterSet != csAscii && characterSet != csAnsel && characterSet != csAnsi &&
         characterSet != csUtf16BE && characterSet != csUtf16LE;
}

}  // namespace

GedcomExport::Digits::Digits(uint64_t value) : begin_(sizeof text_ / sizeof text_[0]) {
  do {
    text_[--begin_] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value > 0);
}

void GedcomExport::WriteLine(int level, const UnicodeString& text, bool doubling) {
  WriteView(level, text.view(), doubling);
}

void GedcomExport::WriteParts(int level, std::initializer_list<View> parts, bool doubling) {
  if (WritePlainLine(parts, doubling)) return;
  line_.clear();
  for (const View part : parts) line_ += part;
  WriteLogicalLine(level, line_, doubling);
}

void GedcomExport::WriteView(int level, View text, bool doubling) {
  if (!WritePlainLine({text}, doubling)) WriteLogicalLine(level, text, doubling);
}

bool GedcomExport::WritePlainLine(std::initializer_list<View> parts, bool doubling) {
  if (!IsUtf8(Settings.CharacterSet)) return false;
  size_t length = 0;
  for (const View part : parts) length += part.size();
  if (length > kFirstLineLength) return false;
  char bytes[3 * kFirstLineLength + 2];
  char* end = PutPlainUtf8(parts, doubling, bytes);
  if (end == nullptr) return false;
  end = bytes + KeptLength(std::string_view(bytes, static_cast<size_t>(end - bytes)));
  *end++ = '\r';
  *end++ = '\n';
  Buffer.append(bytes, static_cast<size_t>(end - bytes));
  return true;
}

void GedcomExport::WriteLogicalLine(int level, View text, bool doubling) {
  if (!doubling || text.find(u'@') == View::npos) {
    SplitView(level, text);
    return;
  }
  doubled_.clear();
  for (const char16_t c : text) {
    doubled_ += c;
    if (c == u'@') doubled_ += c;
  }
  SplitView(level, doubled_);
}

void GedcomExport::WriteSplit(int level, const UnicodeString& text) { SplitView(level, text.view()); }

void GedcomExport::SplitView(int level, View text) {
  // ASCII stand-ins and ANSEL marks can take more bytes than the text has units: lines in those
  // sets are measured as they are written.
  const bool measured = (Settings.CharacterSet == csAscii || Settings.CharacterSet == csAnsel) &&
                        std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x80; });
  if (!measured && text.size() <= kFirstLineLength && FindLineBreak(text, text.size()) == View::npos) {
    WriteLastPiece({}, text);  // nearly every line
    return;
  }
  const std::vector<size_t> ends = measured ? EncodedEnds(text) : std::vector<size_t>();
  // How many units from `from` on are written within `bytes`.
  auto within = [&](size_t from, size_t bytes) {
    if (!measured) return std::min(bytes, text.size() - from);
    size_t k = from;
    while (k < text.size() && ends[k + 1] - ends[from] <= bytes) ++k;
    return k - from;
  };
  const std::u16string continuation(Digits(level + 1).view());
  std::u16string prefix;  // the first line starts with its own level
  size_t room = kFirstLineLength;
  size_t lowest = ValueStart(text) + 1;
  size_t at = 0;
  while (at < text.size()) {
    const View rest = text.substr(at);
    const size_t limit = std::max<size_t>(within(at, room), 2);
    const size_t lineBreak = FindLineBreak(rest, limit + 1);
    if (lineBreak == View::npos && rest.size() <= limit) {
      WriteLastPiece(prefix, rest);
      return;
    }
    const bool continued = lineBreak != View::npos;
    if (continued) {
      WriteLastPiece(prefix, rest.substr(0, lineBreak));
      at += lineBreak + BreakLength(rest.substr(lineBreak));
    } else {
      const size_t highest = limit - 1;
      const size_t cut = CutPosition(rest, std::min(std::max<size_t>(lowest, 1), highest), highest);
      WritePhysicalLine(prefix, rest.substr(0, cut));
      at += cut;
    }
    prefix = continuation + (continued ? GedcomTags::kPart<ttCONT, u" ", u" "> : GedcomTags::kPart<ttCONC, u" ", u" ">);
    room = kMaxLineLength - prefix.size();
    lowest = 1;
  }
}

std::vector<size_t> GedcomExport::EncodedEnds(View text) const {
  std::vector<size_t> ends(text.size() + 1, 0);
  std::string bytes;
  size_t i = 0;
  while (i < text.size()) {
    // A letter with its marks (and a surrogate pair) is written as one piece; its bytes count at
    // its last unit, where a cut may fall.
    size_t end = i + 1;
    if (IsHighSurrogate(text[i]) && end < text.size() && IsLowSurrogate(text[end])) ++end;
    while (end < text.size() && Normalization::IsCombining(text[end])) ++end;
    size_t length = 1;
    if (end > i + 1 || text[i] >= 0x80) {
      bytes.clear();
      const View piece = text.substr(i, end - i);
      if (Settings.CharacterSet == csAscii) {
        AppendAscii(bytes, piece);
      } else {
        bytes = Ansel::Encode(UnicodeString(piece));
      }
      length = bytes.size();
    }
    for (size_t k = i + 1; k < end; ++k) ends[k] = ends[i];
    ends[end] = ends[i] + length;
    i = end;
  }
  return ends;
}

void GedcomExport::WriteLastPiece(View prefix, View piece) {
  if (prefix.empty()) {
    piece = piece.substr(0, KeptLength(piece));
  } else if (piece.find_first_not_of(u' ') == View::npos) {
    piece = {};
    prefix = prefix.substr(0, prefix.find_last_not_of(u' ') + 1);  // "2 CONT"
  }
  WritePhysicalLine(prefix, piece);
}

void GedcomExport::WritePhysicalLine(View prefix, View piece) {
  AppendEncoded(prefix);
  AppendEncoded(piece);
  // Every set but UTF-16 writes CR LF as these two bytes; lines are the most frequent thing written.
  if (Settings.CharacterSet == csUtf16BE || Settings.CharacterSet == csUtf16LE) {
    AppendEncoded(u"\r\n");
  } else {
    Buffer += "\r\n";
  }
}

void GedcomExport::WriteEncoded(const UnicodeString& text) { AppendEncoded(text.view()); }

void GedcomExport::AppendEncoded(View text) {
  if (text.empty()) return;
  switch (Settings.CharacterSet) {
    case csAscii: AppendAscii(Buffer, text); break;
    case csAnsel: Buffer += Ansel::Encode(UnicodeString(text)); break;
    case csAnsi: Buffer += CodePage::ToCp1252(UnicodeString(text), '?'); break;
    case csUtf16BE: AppendUtf16(Buffer, text, true); break;
    case csUtf16LE: AppendUtf16(Buffer, text, false); break;
    default: AppendUtf8(Buffer, text); break;
  }
}

void GedcomExport::WriteBom(int characterSet) {
  switch (characterSet) {
    case csUtf8Bom: Buffer += "\xEF\xBB\xBF"; break;
    case csUtf16BE: Buffer += "\xFE\xFF"; break;
    case csUtf16LE: Buffer += "\xFF\xFE"; break;
    default: break;
  }
}

void GedcomExport::StepProgress() {
  ++ProgressPosition;
  if (OnProgress) OnProgress(ProgressMaximum, ProgressPosition);
}
