// Shaping values before they are written: string functions, escaping and date masks.
#include <algorithm>
#include <string>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "platform/runtime/Format.h"
#include "reports/engine/Sjab.h"

namespace {

// NormaliseSpaces drops a blank before one of these, and Initials leaves a value alone when one
// stands before its last character.
constexpr char16_t kPunctuation[] = u".,!?;:";
// No function makes a value longer than this: a template cannot ask for unbounded memory.
constexpr int kMaxWidth = 100000;

bool IsPunctuation(char16_t c) { return std::u16string_view(kPunctuation).find(c) != std::u16string_view::npos; }

// Trims the characters up to the blank, as the value functions have always done.
UnicodeString TrimLow(const UnicodeString& value) {
  // Positions count from 1. In a value of blanks only, first ends one past last, so the length
  // becomes 0 and the result is empty.
  int first = 1;
  int last = value.Length();
  while (first <= last && value[first] <= 32) ++first;
  while (last >= first && value[last] <= 32) --last;
  return value.SubString(first, last - first + 1);
}

// Only the text is folded to upper case, so the marker has to be passed in capitals. The position
// may not lie past the end of the text, or the unsigned subtraction would wrap.
bool StartsWithIC(std::u16string_view text, size_t at, std::u16string_view marker) {
  if (text.size() - at < marker.size()) return false;
  for (size_t i = 0; i < marker.size(); ++i) {
    if (nsStringTool::AsciiUpper(text[at + i]) != marker[i]) return false;
  }
  return true;
}

// Empty is refused here because HalveNumber and DoubleNumber would turn it into "0"; this way an
// empty value stays empty.
bool IsAllDecimal(const UnicodeString& value) { return !value.IsEmpty() && IsAllDigits(value); }

// Markup in a value comes from the tree, so only plain formatting passes: a short list of tags,
// written without attributes. Anything else in the span is written as text.
UnicodeString SanitiseMarkup(std::u16string_view span) {
  static const char16_t* const kAllowed[] = {u"b",  u"i",  u"u",  u"em", u"strong", u"br", u"p",  u"sup",
                                             u"sub", u"ul", u"ol", u"li", u"hr",     u"span", u"div", u"small"};
  UnicodeString result;
  size_t i = 0;
  while (i < span.size()) {
    const char16_t c = span[i];
    if (c == u'<') {
      // A < without a later > cannot be a tag and is written as &lt;.
      const size_t close = span.find(u'>', i);
      if (close != std::u16string_view::npos) {
        size_t p = i + 1;
        const bool ending = p < close && span[p] == u'/';
        if (ending) ++p;
        size_t q = p;
        while (q < close && ((span[q] >= u'a' && span[q] <= u'z') || (span[q] >= u'A' && span[q] <= u'Z'))) ++q;
        // The name is the run of letters after < or </, and the rest up to > is dropped. <b
        // class=x> becomes <b>, while <h1> gives the name h, which is not in the list, so its
        // brackets are escaped.
        const UnicodeString name = UnicodeString(span.substr(p, q - p)).LowerCase();
        const bool known = std::any_of(std::begin(kAllowed), std::end(kAllowed),
                                       [&](const char16_t* tag) { return name == tag; });
        if (known && !name.IsEmpty()) {
          // <br/> and <BR /> both come out as <br />; an ending tag never gets the slash at its
          // end.
          const bool selfClosing = close > i && span[close - 1] == u'/';
          result += UnicodeString(ending ? u"</" : u"<") + name + (selfClosing && !ending ? u" />" : u">");
          i = close + 1;
          continue;
        }
      }
      // Only this one character is consumed, so the rest of a refused tag passes through the same
      // loop as ordinary text.
      result += u"&lt;";
    } else if (c == u'>') {
      result += u"&gt;";
    } else if (c == u'"') {
      result += u"&quot;";
    } else {
      result += c;
    }
    ++i;
  }
  return result;
}

void EscapeHtml(UnicodeString& value) {
  // A view into value itself: the result is built apart and assigned at the end, because changing
  // value earlier would pull the text away from under the loop.
  const std::u16string_view text = value.view();
  UnicodeString result;
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (StartsWithIC(text, i, u"<NT>")) {
      size_t end = i + 4;
      while (end < text.size() && !StartsWithIC(text, end, u"</NT>")) ++end;
      result += SanitiseMarkup(text.substr(i + 4, end - i - 4));
      // Without a closing marker the span runs to the end of the text. End plus 5 then lies past
      // it, and the minimum keeps the next substr and comparison in range.
      i = std::min(text.size(), end + 5);
      continue;
    }
    if (c == u'&') {
      // An entity typed in a value is not recognised outside a span: &eacute; becomes &amp;eacute;
      // and shows as it was typed.
      result += u"&amp;";
    } else if (c == u' ') {
      result += c;
    } else {
      result += CharToHtmlEntity(c);
    }
    ++i;
  }
  value = result;
}

void EscapeXml(UnicodeString& value) {
  // The markers go before escaping, and the text between them gets no special treatment:
  // <NT><b></NT> comes out as &lt;b&gt;.
  const UnicodeString plain =
      nsStringTool::ReplaceAll(nsStringTool::ReplaceAll(value, u"<NT>", u""), u"</NT>", u"");
  UnicodeString result;
  for (int i = 1; i <= plain.Length(); ++i) {
    switch (plain[i]) {
      case u'&': result += u"&amp;"; break;
      case u'<': result += u"&lt;"; break;
      case u'>': result += u"&gt;"; break;
      case u'"': result += u"&quot;"; break;
      case u'\'': result += u"&apos;"; break;
      default: result += plain[i];
    }
  }
  value = result;
}

// Line ends become paragraph marks. Outside a <NT> span the characters that start RTF control
// words and groups are escaped, so a tree text cannot add control words of its own.
void EscapeRtf(UnicodeString& value) {
  const std::u16string_view text = value.view();
  UnicodeString result;
  bool escaping = true;
  size_t i = 0;
  while (i < text.size()) {
    if (escaping && StartsWithIC(text, i, u"<NT>")) {
      escaping = false;
      i += 4;
      continue;
    }
    if (!escaping && StartsWithIC(text, i, u"</NT>")) {
      escaping = true;
      i += 5;
      continue;
    }
    const char16_t c = text[i++];
    // A carriage return is dropped and the line feed writes the mark, so a line end of both gives
    // one \par, inside a span as well as outside.
    if (c == u'\r') continue;
    if (c == u'\n') {
      result += u"\\par\n";
    } else if (escaping && (c == u'\\' || c == u'{' || c == u'}')) {
      result += u'\\';
      result += c;
    } else {
      result += c;
    }
  }
  value = result;
}

}  // namespace

// Escaping comes last because the string functions count characters: on escaped text _SUBS could
// cut &amp; in half, and _UPPE would change the entity's name.
void Sjab::ApplyStringFunctions(extendedFile& in, extendedFile& out, const environment& env, UnicodeString& value,
                                bool escape) {
  // Most values have no string function after them: one look tells (a zero unit is read as before).
  const char16_t next = in.PeekChar();
  if (next == u'.' || next == 0) RunStringFunctions(in, out, env, value);
  if (escape) EscapeForOutput(value, outputKind_);
}

void Sjab::RunStringFunctions(extendedFile& in, extendedFile& out, const environment& env, UnicodeString& value) {
  // Marks the position before the dot. If no string function follows, reading returns there, so a
  // full stop after a value stays in the text with whatever comes behind it.
  OrvMark beforeStop = in.GetMark();
  char16_t c = in.GetChar();
  if (c == u'.') {
    for (;;) {
      int index = 0;
      tokens_.PeekToken(in, out, index);
      const TagTokens::Row& row = tokens_.Entry(index);
      if (row.Kind != TagKind::StringFunction || row.Code == 0) {
        in.GotoMark(beforeStop);
        break;
      }
      Parms parms;
      // Options are read for each function that may have them, even if the function then ignores
      // them; otherwise they would end up in the output.
      int count = (row.Flags & TagFlag::NoOptions) == 0 ? ReadOptions(in, out, parms, 0, env) : 0;
      count = std::min(count, kMaxStringFunctionOptions);
      const Parm& p1 = parms[0];
      const Parm& p2 = parms[1];
      switch (row.Code) {
        case TagCode(u"_QUOT"): QuoteBackslashes(value); break;
        case TagCode(u"_UPPE"): value = value.UpperCase(); break;
        case TagCode(u"_ABBR"): Initials(value); break;
        // Options of the wrong kind or number leave the value as it is. With one option, the end
        // is passed as 0, which Substring reads as the last character.
        case TagCode(u"_SUBS"):
          if (count >= 2 && p1.kind == Parm::Number && p2.kind == Parm::Number) {
            Substring(value, p1.value, p2.value);
          } else if (count == 1 && p1.kind == Parm::Number) {
            Substring(value, p1.value, 0);
          }
          break;
        case TagCode(u"_ROMA"): RomanNumeral(value); break;
        case TagCode(u"_LOWE"): value = value.LowerCase(); break;
        case TagCode(u"_SPAC"): NormaliseSpaces(value); break;
        case TagCode(u"_FILL"):
          // The order of the options picks the side: text then number pads on the left, number
          // then text on the right. Only the first character of the text is used.
          if (count == 2 && p1.kind == Parm::Text && p2.kind == Parm::Number && !p1.text.IsEmpty()) {
            PadLeft(value, p1.text[1], p2.value);
          } else if (count == 2 && p1.kind == Parm::Number && p2.kind == Parm::Text && !p2.text.IsEmpty()) {
            PadRight(value, p1.value, p2.text[1]);
          }
          break;
        case TagCode(u"_PATH"): PathName(value); break;
        case TagCode(u"_ASCECHIL"): AhnentafelChild(value); break;
        case TagCode(u"_ASCEFATH"): AhnentafelFather(value); break;
        case TagCode(u"_ASCEMOTH"): AhnentafelMother(value); break;
        default: break;
      }
      // Moved forward after each function, so that a chain broken by an unknown tag gives back
      // only the last dot and that tag, not the functions already applied.
      beforeStop = in.GetMark();
      c = in.GetChar();
      if (c != u'.') {
        in.UngetChar(c);
        break;
      }
    }
  } else {
    in.UngetChar(c);
  }
}

void EscapeForOutput(UnicodeString& value, OutputKind kind) {
  switch (kind) {
    case OutputKind::Html: EscapeHtml(value); break;
    case OutputKind::Xml: EscapeXml(value); break;
    case OutputKind::Rtf: EscapeRtf(value); break;
    case OutputKind::Text: break;
  }
}

// --- string functions -------------------------------------------------------------------------------

void PadLeft(UnicodeString& value, char16_t fill, int width) {
  // A width below 0 counts as 0 and empties the value. "7" filled with 0 to width 3 gives "007"; a
  // longer value is cut from its start, so "12345" gives "123".
  width = std::clamp(width, 0, kMaxWidth);
  if (value.Length() < width) {
    value = UnicodeString(width - value.Length(), fill) + value;
  } else {
    value = value.SubString(1, width);
  }
}

void PadRight(UnicodeString& value, int width, char16_t fill) {
  width = std::clamp(width, 0, kMaxWidth);
  if (value.Length() < width) {
    value += UnicodeString(width - value.Length(), fill);
  } else {
    value = value.SubString(1, width);
  }
}

void Substring(UnicodeString& value, int start, int end) {
  value = TrimLow(value);
  const int length = value.Length();
  // Values below 1 count back from the length, with 0 as the last character. For "abcdef", start
  // -1 becomes 5 and end 0 becomes 6, which gives "ef". What still falls outside is clamped, and
  // an end before the start gives an empty value.
  if (start < 1) start += length;
  if (end < 1) end += length;
  start = std::max(start, 1);
  end = std::min(end, length);
  value = end < start ? UnicodeString() : value.SubString(start, end - start + 1);
}

void NormaliseSpaces(UnicodeString& value) {
  UnicodeString result;
  const int length = value.Length();
  for (int i = 1; i <= length; ++i) {
    const char16_t c = value[i];
    if (i < length && IsWideSpace(c)) {
      const char16_t next = value[i + 1];
      // A blank is written only if neither a blank nor punctuation follows, so the last of a run
      // decides: "a  , b" becomes "a, b". The last character has no successor and is copied, after
      // which the trim handles it.
      if (IsPunctuation(next) || IsWideSpace(next)) continue;
      result += u' ';
    } else {
      result += c;
    }
  }
  value = TrimLow(result);
}

void Initials(UnicodeString& value) {
  if (value.Length() < 2) return;
  for (int i = 1; i < value.Length(); ++i) {
    // Punctuation before the last character leaves the whole value alone, so "J.P." is not
    // shortened again; "Jan Piet" becomes "J.P.".
    if (IsPunctuation(value[i])) return;
  }
  const UnicodeString trimmed = TrimLow(value);
  UnicodeString result;
  bool atWordStart = true;
  for (int i = 1; i <= trimmed.Length(); ++i) {
    const char16_t c = trimmed[i];
    if (IsWideSpace(c)) {
      atWordStart = true;
    } else if (atWordStart) {
      result += c;
      result += u'.';
      atWordStart = false;
    }
  }
  value = TrimLow(result);
}

void QuoteBackslashes(UnicodeString& value) {
  UnicodeString result;
  for (int i = 1; i <= value.Length(); ++i) {
    if (value[i] == u'"' || value[i] == u'\\') result += u'\\';
    result += value[i];
  }
  value = result;
}

void PathName(UnicodeString& value) {
  UnicodeString result = value;
  for (int i = 1; i <= result.Length(); ++i) {
    const char16_t c = result[i];
    // One character replaces one, so the length and the loop bound stay valid. "Jan de Vries.htm"
    // becomes "jan_de_vries.htm".
    if (!IsLetterOrDigit(c) && c != u'.' && c != u'-') result[i] = u'_';
  }
  value = result.LowerCase();
}

void RomanNumeral(UnicodeString& value) {
  int number = 0;
  // Text that is no number, zero and negative numbers stay as they are. The last test bounds the
  // row of M's, since thousands have no larger numeral.
  if (!value.TryToInt(number) || number <= 0 || number / 1000 > kMaxWidth) return;
  static const struct {
    int amount;
    const char16_t* numeral;
  } kSteps[] = {{1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
                {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"}};
  UnicodeString result;
  // The steps have to run from high to low, with the subtractive pairs in between: 1994 takes M,
  // then CM from 994, XC from 94 and IV from 4, giving MCMXCIV.
  for (const auto& step : kSteps) {
    while (number >= step.amount) {
      result += step.numeral;
      number -= step.amount;
    }
  }
  value = result;
}

void AhnentafelChild(UnicodeString& value) {
  // In ahnentafel numbering person n has father 2n and mother 2n + 1, so halving without remainder
  // leads from either parent to the child: 12 and 13 both give 6.
  if (IsAllDecimal(value)) value = HalveNumber(value);
}

void AhnentafelFather(UnicodeString& value) {
  if (IsAllDecimal(value)) value = DoubleNumber(value, 0);
}

void AhnentafelMother(UnicodeString& value) {
  if (IsAllDecimal(value)) value = DoubleNumber(value, 1);
}

namespace {

UnicodeString WithoutLeadingZeros(std::u16string digits) {
  // Digits that are all zero keep a single 0 instead of becoming empty.
  const size_t first = digits.find_first_not_of(u'0');
  return first == std::u16string::npos ? UnicodeString(u"0") : UnicodeString(digits.substr(first));
}

}  // namespace

// Long division on the text itself, so no generation is too far back for an integer type. "13"
// gives 0 with remainder 1, then 13 / 2 = 6, and "06" loses its zero. Expects digits only, which
// the callers check.
UnicodeString HalveNumber(const UnicodeString& digits) {
  std::u16string result;
  int remainder = 0;
  for (char16_t c : digits.view()) {
    const int current = remainder * 10 + (c - u'0');
    result += static_cast<char16_t>(u'0' + current / 2);
    remainder = current % 2;
  }
  return WithoutLeadingZeros(result);
}

// Works from the last digit, and the starting carry is the unit to add: "65" with carry 1 gives
// 11, writes 1 and carries 1, then 13, writes 3 and carries 1, so "131".
UnicodeString DoubleNumber(const UnicodeString& digits, int carry) {
  std::u16string result;
  const std::u16string_view text = digits.view();
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const int current = (*it - u'0') * 2 + carry;
    result.insert(result.begin(), static_cast<char16_t>(u'0' + current % 10));
    carry = current / 10;
  }
  if (carry != 0) result.insert(result.begin(), static_cast<char16_t>(u'0' + carry));
  return WithoutLeadingZeros(result);
}

// --- date masks --------------------------------------------------------------------------------------

namespace {

const char16_t* const kMonthNames[] = {u"?",    u"januari", u"februari", u"maart",     u"april",   u"mei",     u"juni",
                                       u"juli", u"augustus", u"september", u"oktober", u"november", u"december"};
const char16_t* const kShortMonthNames[] = {u"?",    u"jan.", u"febr.", u"maart", u"april", u"mei", u"juni",
                                            u"juli", u"aug.", u"sept.", u"okt.",  u"nov.",  u"dec."};

// A part of the date that is not known writes nothing, and leaves no blank of its own: "D MMMM"
// of a date without a day is "januari", not " januari".
void DropBlanksOfUnknownPart(const UnicodeString& mask, int& i, UnicodeString& out) {
  // The blanks after the unknown part go only if a blank or nothing stands before it, so one
  // separator remains: "D MMMM YYYY" without a month gives "5 2001".
  if (out.IsEmpty() || out[out.Length()] == u' ') {
    while (i <= mask.Length() && mask[i] == u' ') ++i;
  }
  if (i <= mask.Length()) return;
  // At the end of the mask the blanks already written go too: "MMMM D" without a day gives
  // "januari".
  int keep = out.Length();
  while (keep > 0 && out[keep] == u' ') --keep;
  out = out.SubString(1, keep);
}

int RunLength(const UnicodeString& mask, int at) {
  int length = 1;
  while (at + length <= mask.Length() && mask[at + length] == mask[at]) ++length;
  return length;
}

}  // namespace

void FormatDateMask(const PackedDate& date, const UnicodeString& mask, UnicodeString& out) {
  if (mask.IsEmpty()) {
    out = PackedDate::Format(date, 0);
    return;
  }
  out = UnicodeString();
  const unsigned word = date.GetValue();
  if (word == 0) return;
  // Bit 0 is the sign, bits 1 to 15 the year, 16 to 19 the month and 20 to 25 the day. For 15 May
  // 2001 the word is 15728640 + 327680 + 4002 = 16060322.
  const int year = static_cast<int>((word >> 1) & 0x7FFFu);
  const bool negative = (word & 1u) != 0;
  const int month = static_cast<int>((word >> 16) & 15u);
  const int day = static_cast<int>((word >> 20) & 63u);
  int i = 1;
  while (i <= mask.Length()) {
    const char16_t c = mask[i];
    int run = c == u'D' || c == u'M' || c == u'Y' ? RunLength(mask, i) : 1;
    if (c == u'D') {
      i += run;
      // A day from 32 or a month from 13 marks an unknown part. Without a month the day is left
      // out as well.
      if (day >= 32 || month >= 13) {
        DropBlanksOfUnknownPart(mask, i, out);
        continue;
      }
      // A longer run is cut into pieces of at most three: DDDDD writes the weekday and then the
      // day in two digits. The minimum lets the run end at exactly 0.
      for (; run > 0; run -= std::min(run, 3)) {
        if (run >= 3) {
          const int weekday = PackedDate::WeekdayOf(negative ? -year : year, month, day);
          if (weekday > 0) out += WeekdayName(weekday);
        } else if (run == 2) {
          out += Format(u"%02d", day);
        } else {
          out += IntToStr(day);
        }
      }
    } else if (c == u'M') {
      i += run;
      if (month >= 13) {
        DropBlanksOfUnknownPart(mask, i, out);
        continue;
      }
      // Cut into pieces of four in the same way: MMMMM writes the full name followed by the
      // number.
      for (; run > 0; run -= std::min(run, 4)) {
        if (run >= 4) {
          out += kMonthNames[month];
        } else if (run == 3) {
          out += TranslateString(TheTranslate(), kShortMonthNames[month]);
        } else if (run == 2) {
          out += Format(u"%02d", month);
        } else {
          out += IntToStr(month);
        }
      }
    } else if (c == u'Y') {
      if (run >= 4) {
        out += Format(u"%04d", year);
        // Advances by the letters used, not by the run: YYYYYY writes four digits, and the next
        // turn writes the last two again, 1987 and then 87.
        i += 4;
      } else if (run >= 2) {
        out += Format(u"%02d", year % 100);
        i += 2;
      } else {
        // A lone Y starts a word that is written as it stands.
        out += c;
        ++i;
        // Copying the whole word keeps a D or M inside it from being read as a part of the date.
        while (i <= mask.Length() && IsLetterOrDigit(mask[i]) && !(mask[i] >= u'0' && mask[i] <= u'9')) {
          out += mask[i];
          ++i;
        }
      }
    } else {
      out += c;
      ++i;
    }
  }
}

// Names are compared exactly, case included; an unknown or empty name gets the same code as
// ifNewer.
int FileModeCode(const UnicodeString& name) {
  if (name == u"overwrite") return 0;
  if (name == u"ifNewer") return 1;
  if (name == u"ifNotExist") return 2;
  if (name == u"append") return 3;
  return 1;
}
