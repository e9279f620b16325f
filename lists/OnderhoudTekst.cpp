/*
 * Makes cell markup of stored texts, searches a pool and trims typed text, without any state of
 * its own. MarkSearchText sends the pieces around and inside its matches through CelHtml, so
 * escaping and line breaks are the same with or without a mark. EersteNietKleiner halves the range
 * and needs the pool in its text order; ZoekVolgende reads the texts one by one.
 */
#include "lists/OnderhoudTekst.h"

#include "core/StringTool.h"
#include "tree/StamboomTeksten.h"

namespace OnderhoudTekst {

namespace {

UnicodeString LineBreaks(const UnicodeString& escaped) {
  UnicodeString out;
  for (int i = 1; i <= escaped.Length(); ++i) {
    const char16_t c = escaped[i];
    if (c == u'\r') continue;
    if (c == u'\n') {
      out += u"<br />";
      continue;
    }
    out += c;
  }
  return out;
}

// The case-folded form for the contains test; the same length as the text or empty when folding
// would move the positions (a few characters fold to two).
UnicodeString Folded(const UnicodeString& text) {
  const UnicodeString folded = text.LowerCase();
  return folded.Length() == text.Length() ? folded : UnicodeString();
}

}  // namespace

UnicodeString CelHtml(const UnicodeString& text) { return LineBreaks(HtmlEscape(text)); }

UnicodeString MarkSearchText(const UnicodeString& text, const UnicodeString& zoek) {
  const UnicodeString hay = Folded(text);
  const UnicodeString needle = Folded(zoek);
  // An empty needle would not move `from` past a match; an empty folded form means its positions
  // do not fit the text, so nothing is marked.
  if (zoek.IsEmpty() || hay.IsEmpty() || needle.IsEmpty()) return CelHtml(text);
  UnicodeString out;
  int from = 1;
  while (true) {
    const int at = hay.Pos(needle, from);
    if (at == 0) break;
    // Searching "jo" in "Jan de Jong" hits at 8: "Jan de " goes out plain, "jo" bold, and `from`
    // becomes 10 for the rest, "ng".
    out += CelHtml(text.SubString(from, at - from)) + u"<b>" + CelHtml(zoek) + u"</b>";
    from = at + needle.Length();
  }
  return out + CelHtml(text.SubString(from, text.Length() - from + 1));
}

int EersteNietKleiner(const StamboomTeksten& texts, orvf pool, const UnicodeString& text) {
  const unsigned flags = texts.IsCaseSensitive(pool) ? 0u : unsigned{nsStringTool::IgnoreCase};
  int low = 0;
  int high = static_cast<int>(texts.Count(pool));
  // Positions below `low` sort before `text`, those from `high` on do not. For "Bo" in Adam, Bert,
  // Cees: middle 1 moves low to 2, middle 2 moves high to 2, and the result is 2.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    uint32_t id = 0;
    if (nsStringTool::Compare(texts.TextAt(pool, middle, id), text, flags) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

int ZoekVolgende(const StamboomTeksten& texts, orvf pool, const UnicodeString& zoek, int start) {
  const int count = static_cast<int>(texts.Count(pool));
  const UnicodeString needle = zoek.LowerCase();
  if (needle.IsEmpty() || count == 0) return -1;
  start = start < 0 || start >= count ? 0 : start;
  for (int step = 0; step < count; ++step) {
    // Five texts from start 3 are tried as 3, 4, 0, 1, 2.
    const int position = (start + step) % count;
    uint32_t id = 0;
    if (texts.TextAt(pool, position, id).LowerCase().Pos(needle) > 0) return position;
  }
  return -1;
}

UnicodeString Cleaned(const UnicodeString& text) {
  int first = 1;
  int last = text.Length();
  while (first <= last && text[first] <= u' ') ++first;
  while (last >= first && text[last] <= u' ') --last;
  // Three blanks leave first at 4 and last at 3, so the length is 0.
  return text.SubString(first, last - first + 1);
}

}  // namespace OnderhoudTekst
