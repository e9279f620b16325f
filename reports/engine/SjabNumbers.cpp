// Numbers taken from options, and the comparison group.
#include "reports/engine/Sjab.h"

namespace {

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A whole number with an optional sign; "+5" is 5.
bool ToWholeNumber(const UnicodeString& text, int& number) {
  UnicodeString digits = text;
  if (!digits.IsEmpty() && digits[1] == u'+') digits = digits.SubString(2, digits.Length() - 1);
  return digits.TryToInt(number);
}

}  // namespace

// Leaves number untouched for an unknown name and only fills in the message. Reporting is up to
// the caller: NumericOperand returns the text, NumericValue raises a template error.
bool Sjab::LookUpVariable(const UnicodeString& text, int& number, UnicodeString& error) const {
  const auto found = variables_.find(text);
  if (found == variables_.end()) {
    error = u"Variabele '" + text + u"' onbekend.";
    return false;
  }
  number = found->second;
  return true;
}

// An empty result means no error, not that a number was found: a tag or an empty text leaves
// number as it was. Callers therefore give it a start value that they can recognise, such as the
// -1 in FillPersonSet.
UnicodeString Sjab::NumericOperand(int& count, const Parm& parm, int& number) const {
  if (count == 0) return u"Geen numerieke parameter gevonden";
  if (parm.kind == Parm::Number) {
    number = parm.value;
    return UnicodeString();
  }
  if (parm.kind != Parm::Text || parm.text.IsEmpty()) return UnicodeString();
  const char16_t first = parm.text[1];
  UnicodeString error;
  // The first character decides. "a12" is looked up as a variable, while "12a" is read as a number
  // and gives an error.
  if (!IsAsciiDigit(first) && first != u'-' && first != u'+') {
    LookUpVariable(parm.text, number, error);
    return error;
  }
  int value = 0;
  if (!ToWholeNumber(parm.text, value)) return u"Operant '" + parm.text + u"' is niet numeriek.";
  number = value;
  return UnicodeString();
}

// Unlike NumericOperand it reports errors itself and treats an empty parameter as one. The 0 it
// then returns cannot be told from a real 0.
int Sjab::NumericValue(const Parm& parm, const extendedFile& in) {
  if (parm.kind == Parm::Number) return parm.value;
  if (parm.kind != Parm::Text || parm.text.IsEmpty()) {
    TemplateError(u"Parameter is leeg", 2, in);
    return 0;
  }
  const char16_t first = parm.text[1];
  int number = 0;
  UnicodeString error;
  if (!IsAsciiDigit(first) && first != u'-' && first != u'+') {
    if (!LookUpVariable(parm.text, number, error)) {
      TemplateError(error, 2, in);
      return 0;
    }
    return number;
  }
  if (!ToWholeNumber(parm.text, number)) {
    TemplateError(u"Operand '" + parm.text + u"' is niet numeriek.", 2, in);
    return 0;
  }
  return number;
}

// Shifts the rest down by one. With a, b, c and count 3 the array becomes b, c, c and count 2, so
// entries from count on hold leftovers.
void DropFirstOption(int& count, Parm* parms) {
  if (count <= 0) return;
  for (int i = 1; i < count; ++i) parms[i - 1] = parms[i];
  --count;
}

// True for whole numbers from 0 up. "-5" sets number to -5 but answers false, so Compare treats it
// as text.
bool ReadWholeNumber(const UnicodeString& text, int& number) {
  if (text.IsEmpty() || (IsLetterOrDigit(text[1]) && !IsAsciiDigit(text[1]))) return false;
  int value = -1;
  if (!ToWholeNumber(text, value)) value = -1;
  number = value;
  return value >= 0;
}

// Splits the text into left side, operator and right side. In "12 [&<&] 5" the mark is at 4, the
// operator at 6 and the close at 7, which leaves "12" and "5". Both are numbers, so 12 < 5 is
// false, where a text comparison would have said true.
bool Sjab::Compare(const UnicodeString& text) {
  const UnicodeString s = TrimWideSpace(text);
  if (s.IsEmpty()) return false;
  const int mark = s.Pos(u"[&");
  // Text without a mark, or with nothing after it, is no comparison. Being non-empty is then
  // enough to be true.
  if (mark == 0 || mark + 2 > s.Length()) return true;
  int at = mark + 2;
  const char16_t op = s[at++];
  const bool orEqual = at <= s.Length() && s[at] == u'=';
  // The search starts after the operator character. Without a closing mark the right side is
  // empty.
  const int close = s.Pos(u"&]", at);
  const UnicodeString left = TrimWideSpace(s.SubString(1, mark - 1));
  UnicodeString right = close == 0 ? UnicodeString() : s.SubString(close + 2, s.Length() - close - 1);
  {
    // Further marks in the right operand are plain characters of it.
    UnicodeString plain;
    for (int i = 1; i <= right.Length(); ++i) {
      if (i < right.Length() && ((right[i] == u'[' && right[i + 1] == u'&') || (right[i] == u'&' && right[i + 1] == u']'))) {
        ++i;
        continue;
      }
      plain += right[i];
    }
    right = TrimWideSpace(plain);
  }
  int a = 0;
  int b = 0;
  bool leftNumber = ReadWholeNumber(left, a);
  bool rightNumber = ReadWholeNumber(right, b);
  // An empty side takes the kind of the other one: "[&<&]5" compares 0 with 5 and is true. With
  // both sides empty the texts are compared, and they are equal.
  if (left.IsEmpty()) leftNumber = rightNumber;
  if (right.IsEmpty()) rightNumber = leftNumber;
  int order = 0;
  if (leftNumber && rightNumber) {
    // An empty side counts as 0 in a numeric comparison.
    if (left.IsEmpty()) a = 0;
    if (right.IsEmpty()) b = 0;
    order = a < b ? -1 : (a > b ? 1 : 0);
  } else {
    const int c = left.view().compare(right.view());
    order = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  switch (op) {
    // orEqual is not consulted for this operator, so "!" and "!=" mean the same, as do "=" and
    // "==".
    case u'!': return order != 0;
    case u'<': return orEqual ? order <= 0 : order < 0;
    case u'>': return orEqual ? order >= 0 : order > 0;
    case u'=': return order == 0;
    default: return false;  // not an operator: a value that happens to hold the marks
  }
}
