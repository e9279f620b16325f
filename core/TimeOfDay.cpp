/*
 * Parses, packs, formats and compares times of day held in one word. Text goes through SplitParts
 * and a range check before Pack, which itself only masks. A text that fails leaves the word at 0,
 * which Format writes as an empty text. Compare and Elapsed work on the unpacked fields.
 */
#include "core/TimeOfDay.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/StringTool.h"
#include "platform/runtime/Clock.h"

namespace {

// The parts of a time text, cut at its separator; false when a part is not a whole number of
// zero or more (a sign is refused: it would spill into the next field) or every part is empty.
bool SplitParts(const UnicodeString& text, std::vector<int>& parts) {
  // A text of digits alone keeps the colon and becomes one part, the hours. "14:30.15" is refused:
  // the colon is the separator, so "30.15" is no number.
  char16_t separator = u':';
  for (char16_t c : text.view()) {
    if (c < u'0' || c > u'9') {
      separator = c;
      break;
    }
  }
  bool anyDigits = false;
  UnicodeString part;
  auto take = [&]() {
    int n = 0;
    // An empty part counts as 0, so "14:" is 14:00; anyDigits refuses a text with nothing but
    // empty parts.
    if (!part.IsEmpty()) {
      anyDigits = true;
      for (char16_t c : part.view()) {
        if (c < u'0' || c > u'9') return false;
      }
      if (!part.TryToInt(n)) return false;
    }
    parts.push_back(n);
    part = UnicodeString();
    return true;
  };
  for (char16_t c : text.view()) {
    if (c != separator) {
      part += c;
    } else if (!take()) {
      return false;
    }
  }
  return take() && anyDigits;
}

}  // namespace

objTime::objTime() : value_(Now()) {}

objTime::objTime(const UnicodeString& text) {
  std::vector<int> parts;
  if (!SplitParts(text, parts) || parts.size() > 4) return;
  parts.resize(4, 0);
  // 24 is accepted just as another midnight: "24:00" gives 1, while "24:10" fails the range check
  // below.
  const int hours = parts[0] == 24 ? 0 : parts[0];
  // No part is negative, so the sum is 0 only when each one is; 64 bits keep four large parts from
  // overflowing.
  if (int64_t{hours} + parts[1] + parts[2] + parts[3] == 0) {
    value_ = 1;
    return;
  }
  if (parts[0] >= 24 || parts[1] > 59 || parts[2] > 59 || parts[3] > 99) return;
  value_ = Pack(parts[0], parts[1], parts[2], parts[3]);
}

// The masks keep a field out of its neighbours but do not check it: 60 minutes would fit, 64 would
// become 0. 14:30 packs to 14 * 4194304 + 30 * 65536 = 60686336.
unsigned objTime::Pack(int hours, int minutes, int seconds, int hundredths) {
  return ((static_cast<unsigned>(hours) & 31u) << 22) | ((static_cast<unsigned>(minutes) & 63u) << 16) |
         ((static_cast<unsigned>(seconds) & 63u) << 10) | (static_cast<unsigned>(hundredths) & 1023u);
}

unsigned objTime::Now() {
  const Clock::DateTime now = Clock::Now();
  return Pack(now.Hour, now.Minute, now.Second, now.Millisecond / 10);
}

UnicodeString objTime::Format(int mode) const {
  if (value_ == 0) return u"";
  // Built in one string: outputs write a time for every person.
  std::u16string out;
  // The slower branch serves words taken in raw, whose hundredths can reach 1023.
  auto two = [&out](int n, const char16_t* separator = nullptr) {
    if (separator) out += separator;
    if (n >= 0 && n < 100) {
      out += static_cast<char16_t>(u'0' + n / 10);
      out += static_cast<char16_t>(u'0' + n % 10);
    } else {
      out += IntToStrPadded(n, u'0', 2).view();
    }
  };
  switch (mode) {
    case 0: two(GetHour()); break;
    case 1: two(GetHour()), two(GetMinute(), u":"); break;
    case 2: two(GetHour()), two(GetMinute(), u":"), two(GetSecond(), u":"); break;
    case 3: two(GetHour()), two(GetMinute(), u":"), two(GetSecond(), u":"), two(GetHundredths(), u":"); break;
    case 4: two(GetHour()), two(GetMinute()); break;
    default: break;
  }
  return UnicodeString(out);
}

int objTime::Compare(const objTime& a, const objTime& b) {
  // Largest unit first, so the first difference decides. Unlike a comparison of the words, this
  // ignores the unused top bits.
  const int fields[4][2] = {{a.GetHour(), b.GetHour()},
                            {a.GetMinute(), b.GetMinute()},
                            {a.GetSecond(), b.GetSecond()},
                            {a.GetHundredths(), b.GetHundredths()}};
  for (const auto& f : fields) {
    if (f[0] != f[1]) return f[0] < f[1] ? -1 : 1;
  }
  return 0;
}

objTime objTime::Elapsed() const {
  const objTime now(Now());
  // Subtract field by field from the smallest, borrowing from the next.
  int borrow = 0;
  auto subtract = [&borrow](int n, int s, int base) {
    s += borrow;
    borrow = n < s ? 1 : 0;
    return n < s ? n + base - s : n - s;
  };
  // The calls share borrow and must run from hundredths up to hours. From 23:50 to 00:10 the
  // minutes give 10 + 60 - 50 = 20 and borrow 1, the hours 0 + 24 - 24 = 0: 20 minutes.
  const int hundredths = subtract(now.GetHundredths(), GetHundredths(), 100);
  const int seconds = subtract(now.GetSecond(), GetSecond(), 60);
  const int minutes = subtract(now.GetMinute(), GetMinute(), 60);
  const int hours = subtract(now.GetHour(), GetHour(), 24);
  return objTime(Pack(hours, minutes, seconds, hundredths));
}
