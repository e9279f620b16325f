/*
 * Decodes the bytes of a GEDCOM file, parses each line and returns the faults found as messages;
 * an empty list means that no check failed. Decode picks the characters by byte-order mark, and
 * the CHAR line then decides what CheckEncoding tests and whether the text is decoded again as
 * UTF-8. Only after that does the main loop check length, levels, continuations, cross-references
 * and "@" signs line by line. Pointers and the HEAD and TRLR lines come last, since they need the
 * whole file. Messages about the encoding carry the line number 0.
 */
#include "tests/gedcom/ExportCheck.h"

#include <cctype>
#include <map>
#include <set>

#include "core/libTextFile.h"

namespace gedcomtest {

namespace {

// Counts the whole line with level, tag and value, but without its line break.
constexpr size_t kMaxLineLength = 255;

// One line as characters of its set: code points, or bytes for the 8-bit sets.
using Line = std::u32string;

struct Decoded {
  std::vector<Line> Lines;
  std::string Bom;  // "", "UTF-8", "UTF-16BE", "UTF-16LE"
};

bool StartsWith(const std::string& bytes, const char* prefix, size_t n) { return bytes.compare(0, n, prefix, n) == 0; }

std::u32string Utf16ToCodePoints(const std::string& bytes, size_t from, bool bigEndian, std::vector<std::string>& faults) {
  std::u32string out;
  if ((bytes.size() - from) % 2 != 0) faults.push_back("line 0: UTF-16 text with an odd number of bytes");
  for (size_t i = from; i + 1 < bytes.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    const char32_t unit = (char32_t(hi) << 8) | lo;
    if (unit >= 0xDC00 && unit <= 0xDFFF && !out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) {
      // Joins the high half already stored with this low half: D83D then DE00 gives 0x10000 +
      // (0x3D << 10) + 0x200 = 0x1F600.
      out.back() = 0x10000 + ((out.back() - 0xD800) << 10) + (unit - 0xDC00);
      continue;
    }
    out += unit;
  }
  // The pairs are joined by now, so a surrogate still in the text has no partner. One message
  // covers the whole file.
  for (char32_t c : out) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      faults.push_back("line 0: UTF-16 text with an unpaired surrogate");
      break;
    }
  }
  return out;
}

// Does not judge the bytes: a stray continuation byte becomes a character of its own and a
// sequence cut off by the end of the file gives what it has. Utf8Validate reports such input in
// CheckEncoding.
std::u32string Utf8ToCodePoints(const std::string& bytes, size_t from) {
  std::u32string out;
  for (size_t i = from; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // The mask keeps the payload of the lead byte: C3 A9 has one extra byte, so 0xC3 & 0x1F = 3,
    // and (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < bytes.size(); ++k) c = (c << 6) | (bytes[i + k] & 0x3F);
    out += c;
    i += 1 + extra;
  }
  return out;
}

std::vector<Line> SplitLines(const std::u32string& text) {
  std::vector<Line> lines;
  Line current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      lines.push_back(current);
      current.clear();
      // CR LF is one break; without this step each such pair would add an empty line, which Parse
      // rejects.
      if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      continue;
    }
    current += c;
  }
  // A last line without a break still counts, while a break at the end of the file adds no empty
  // line after it.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

Decoded Decode(const std::string& bytes, std::vector<std::string>& faults) {
  Decoded d;
  std::u32string text;
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
    d.Bom = "UTF-8";
    text = Utf8ToCodePoints(bytes, 3);
  } else if (StartsWith(bytes, "\xFE\xFF", 2)) {
    d.Bom = "UTF-16BE";
    text = Utf16ToCodePoints(bytes, 2, true, faults);
  } else if (StartsWith(bytes, "\xFF\xFE", 2)) {
    d.Bom = "UTF-16LE";
    text = Utf16ToCodePoints(bytes, 2, false, faults);
  } else {
    // Bytes for now; a UTF-8 file is decoded again once its CHAR line is known.
    for (char b : bytes) text += static_cast<unsigned char>(b);
  }
  d.Lines = SplitLines(text);
  return d;
}

// Meant for tags, cross-references and messages: a character above 0x7F becomes "?", so line
// lengths must be taken from the Line itself.
std::string Narrow(const Line& line) {
  std::string out;
  for (char32_t c : line) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Parts of one line; false when it has no level or no tag.
struct Parsed {
  int Level = 0;
  std::string Xref;
  std::string Tag;
  bool HasValue = false;
  Line Value;
};

// Splits "0 @I1@ INDI" into level 0, Xref "@I1@" with its at signs, and tag "INDI". On false the
// output may be half filled, so callers look at the result before the fields.
bool Parse(const Line& line, Parsed& out) {
  size_t i = 0;
  if (i >= line.size() || line[i] < U'0' || line[i] > U'9') return false;
  out.Level = 0;
  while (i < line.size() && line[i] >= U'0' && line[i] <= U'9') out.Level = out.Level * 10 + int(line[i++] - U'0');
  if (i >= line.size() || line[i] != U' ') return false;
  ++i;
  if (i < line.size() && line[i] == U'@') {
    const size_t end = line.find(U'@', i + 1);
    if (end == Line::npos || end + 1 >= line.size() || line[end + 1] != U' ') return false;
    out.Xref = Narrow(line.substr(i, end - i + 1));
    i = end + 2;
  }
  const size_t tagStart = i;
  while (i < line.size() && line[i] != U' ') {
    const char32_t c = line[i];
    const bool word = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'_';
    if (!word) return false;
    ++i;
  }
  if (i == tagStart) return false;
  out.Tag = Narrow(line.substr(tagStart, i - tagStart));
  out.HasValue = i < line.size();
  // Only the one space after the tag is dropped; further spaces belong to the value.
  if (out.HasValue) out.Value = line.substr(i + 1);
  return true;
}

// "@I1@" is a pointer; "@#DJULIAN@" is an escape, and a value with another "@" inside is text.
bool IsPointer(const Line& value) {
  return value.size() >= 3 && value.front() == U'@' && value.back() == U'@' && value[1] != U'#' &&
         value.find(U'@', 1) == value.size() - 1;
}

// A web or mail address, which an object's FILE line gives as it stands, "@" and all.
bool IsWebAddress(const std::string& value) {
  if (value.rfind("mailto:", 0) == 0) return true;
  const size_t scheme = value.find("://");
  if (scheme == std::string::npos || scheme == 0) return false;
  for (size_t i = 0; i < scheme; ++i) {
    if (!std::isalpha(static_cast<unsigned char>(value[i]))) return false;
  }
  return true;
}

// Every "@" of a text value is doubled, or starts an "@#...@" escape.
bool AtSignsEscaped(const Line& value) {
  // Looks at one line alone, so a doubled "@" may not be split over a CONC line. "a@@b" passes,
  // "a@b" does not, and in "@@@" the third sign is left single.
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != U'@') continue;
    if (i + 1 < value.size() && value[i + 1] == U'@') {
      ++i;
      continue;
    }
    if (i + 1 < value.size() && value[i + 1] == U'#') {
      const size_t end = value.find(U'@', i + 1);
      if (end == Line::npos) return false;
      i = end;
      continue;
    }
    return false;
  }
  return true;
}

bool IsAnselSpacing(unsigned char b) {
  return (b >= 0xA1 && b <= 0xAE) || (b >= 0xB0 && b <= 0xBA) || b == 0xBC || b == 0xBD || b == 0xBE ||
         b == 0xBF || (b >= 0xC0 && b <= 0xC8) || b == 0xCF;
}

void CheckEncoding(const std::string& bytes, const std::string& declared, const std::string& bom,
                   std::vector<std::string>& faults) {
  auto fault = [&](const std::string& what) { faults.push_back("line 0: " + what + " in a file declared " + declared); };
  if (declared == "UNICODE") {
    if (bom != "UTF-16BE" && bom != "UTF-16LE") fault("no UTF-16 byte-order mark");
    return;
  }
  if (declared == "UTF-8") {
    if (bom.rfind("UTF-16", 0) == 0) fault("a UTF-16 byte-order mark");
    // The state must be back at accept after the last byte, so a sequence cut off at the end of
    // the file is a fault too.
    unsigned state = kUtf8Accept;
    Utf8Validate(state, bytes.data(), bytes.size());
    if (state != kUtf8Accept) fault("bytes that are not UTF-8");
    return;
  }
  if (!bom.empty()) fault("a byte-order mark");
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) continue;
    if (declared == "ASCII") return fault("a byte above 0x7F");
    if (declared == "ANSI") {
      if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) return fault("a byte cp1252 leaves undefined");
      continue;
    }
    if (declared == "ANSEL") {
      if (IsAnselSpacing(b)) continue;
      if (b >= 0xE0 && b <= 0xFE) {
        // ANSEL puts marks before their letter and allows several in a row, so the whole run is
        // skipped before looking for the letter.
        size_t k = i + 1;
        while (k < bytes.size() && static_cast<unsigned char>(bytes[k]) >= 0xE0 &&
               static_cast<unsigned char>(bytes[k]) <= 0xFE)
          ++k;
        if (k >= bytes.size() || bytes[k] == '\r' || bytes[k] == '\n') return fault("a combining mark without a letter");
        // The loop's own step then lands on the character after the marks, which is checked like
        // any other byte.
        i = k - 1;
        continue;
      }
      return fault("a byte ANSEL leaves undefined");
    }
    return fault("an unknown character set");
  }
}

}  // namespace

std::vector<std::string> CheckGedcomStructure(const std::string& bytes) {
  std::vector<std::string> faults;
  Decoded decoded = Decode(bytes, faults);

  std::vector<Parsed> parsed(decoded.Lines.size());
  std::vector<bool> valid(decoded.Lines.size(), false);
  std::string declared;
  int charLines = 0;
  // The tag and the character set name are ASCII, so the CHAR line can be found while a file
  // without a byte-order mark is still split as bytes.
  for (size_t n = 0; n < decoded.Lines.size(); ++n) {
    valid[n] = Parse(decoded.Lines[n], parsed[n]);
    if (valid[n] && parsed[n].Tag == "CHAR") {
      ++charLines;
      declared = Narrow(parsed[n].Value);
    }
  }
  if (charLines != 1) faults.push_back("line 0: " + std::to_string(charLines) + " CHAR lines");
  if (charLines == 1) CheckEncoding(bytes, declared, decoded.Bom, faults);
  // Line lengths count code points in UTF-8 files, which were split as bytes until now.
  if (declared == "UTF-8" && decoded.Bom.empty()) {
    decoded.Lines = SplitLines(Utf8ToCodePoints(bytes, 0));
    for (size_t n = 0; n < decoded.Lines.size(); ++n) valid[n] = Parse(decoded.Lines[n], parsed[n]);
  }

  std::set<std::string> defined;
  std::map<std::string, size_t> used;  // pointer and the first line using it
  // Starting at -1 makes level 0 the only level the first line may have.
  int previousLevel = -1;
  int logicalLevel = 0;
  for (size_t n = 0; n < decoded.Lines.size(); ++n) {
    const std::string where = "line " + std::to_string(n + 1) + ": ";
    const Line& line = decoded.Lines[n];
    if (line.size() > kMaxLineLength) faults.push_back(where + std::to_string(line.size()) + " characters");
    if (!valid[n]) {
      faults.push_back(where + "no level and tag: \"" + Narrow(line.substr(0, 40)) + "\"");
      previousLevel = -1;
      continue;
    }
    const Parsed& p = parsed[n];
    if (p.Level > previousLevel + 1) {
      faults.push_back(where + "level " + std::to_string(p.Level) + " after level " + std::to_string(previousLevel));
    }
    previousLevel = p.Level;
    const bool continuation = p.Tag == "CONC" || p.Tag == "CONT";
    // Continuations are measured against the line they continue, not the line before: after "1
    // NOTE" and "2 CONC", a "3 CONT" passes the level step above but is reported here.
    if (continuation && p.Level != logicalLevel + 1) {
      faults.push_back(where + p.Tag + " at level " + std::to_string(p.Level) + " continues a line of level " +
                       std::to_string(logicalLevel));
    }
    if (!continuation) logicalLevel = p.Level;
    if (!p.Xref.empty()) {
      if (p.Level != 0) faults.push_back(where + "cross-reference below level 0");
      if (!defined.insert(p.Xref).second) faults.push_back(where + p.Xref + " defined twice");
    }
    if (IsPointer(p.Value)) {
      // emplace keeps an existing entry, so the message names the first line that uses the
      // pointer.
      used.emplace(Narrow(p.Value), n + 1);
    } else if (!AtSignsEscaped(p.Value) && !(p.Tag == "FILE" && IsWebAddress(Narrow(p.Value)))) {
      faults.push_back(where + "an \"@\" that is not doubled in \"" + Narrow(p.Value.substr(0, 40)) + "\"");
    }
  }
  // Waits until all lines are read because a pointer may come before the record it names.
  for (const auto& [pointer, lineNumber] : used) {
    if (!defined.count(pointer)) faults.push_back("line " + std::to_string(lineNumber) + ": " + pointer + " has no record");
  }
  // The empty test comes first because front() and back() need an element; a file without lines
  // gets both this fault and the next.
  if (parsed.empty() || !valid.front() || parsed.front().Tag != "HEAD" || parsed.front().Level != 0) {
    faults.push_back("line 1: the file does not start with 0 HEAD");
  }
  if (parsed.empty() || !valid.back() || parsed.back().Tag != "TRLR" || parsed.back().Level != 0) {
    faults.push_back("line " + std::to_string(parsed.size()) + ": the file does not end with 0 TRLR");
  }
  return faults;
}

}  // namespace gedcomtest
