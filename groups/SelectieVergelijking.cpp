/*
 * Decides whether a field value satisfies a rule, for texts, dates and numbers. Ordering operators
 * reduce both sides to a negative, zero or positive order, which VergelijkingHoudt judges for all
 * three kinds. The other text operators search within the field, and TestDatum reuses them by
 * formatting the date as text. An operator that a test does not handle makes it answer false.
 */
#include "groups/SelectieVergelijking.h"

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "groups/SelectieRegel.h"

namespace {

using namespace RegelOperator;

// Whatever is not listed here ends a word, the hyphen included: "Jan" is a whole word in
// "Jan-Piet" but not in "Jansen".
bool IsWoordTeken(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

// Only A to Z fold: the begin and end tests have always compared other letters as they stand.
std::u16string AsciiKlein(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = nsStringTool::AsciiLower(c);
  return out;
}

// Only the sign of order counts: -1 satisfies Kleiner, KleinerGelijk and Ongelijk.
bool VergelijkingHoudt(int order, int16_t op) {
  switch (op) {
    case Gelijk: return order == 0;
    case Ongelijk: return order != 0;
    case Groter: return order > 0;
    case GroterGelijk: return order >= 0;
    case Kleiner: return order < 0;
    case KleinerGelijk: return order <= 0;
    default: return false;
  }
}

// Relies on the six comparison codes being consecutive, from -1997 to -1992.
bool IsVergelijking(int16_t op) { return op >= Gelijk && op <= KleinerGelijk; }

// Gives at least one element: an empty text yields one empty word.
std::vector<UnicodeString> Woorden(const UnicodeString& waarde) {
  std::vector<UnicodeString> woorden;
  std::u16string_view rest = waarde.view();
  for (;;) {
    const size_t blank = rest.find(u' ');
    woorden.emplace_back(std::u16string(rest.substr(0, blank)));
    if (blank == std::u16string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  return woorden;
}

// One matching word is enough. An empty field or value never matches.
bool BevatWoord(const UnicodeString& veld, const UnicodeString& waarde, bool hlg, bool hw) {
  if (veld.IsEmpty() || waarde.IsEmpty()) return false;
  const std::u16string_view v = waarde.view();
  // A blank at either end makes the value one phrase, blanks included: " van" is found in "Jan
  // van" but not in "Ivan".
  if (v.front() == u' ' || v.back() == u' ') return KomtVoor(veld, waarde, hlg, hw);
  for (const UnicodeString& woord : Woorden(waarde)) {
    if (KomtVoor(veld, woord, hlg, hw)) return true;
  }
  return false;
}

// The order of the words is free: "Piet Jan" matches the field "Jan Piet".
bool BevatAlleWoorden(const UnicodeString& veld, const UnicodeString& waarde, bool hlg, bool hw) {
  if (veld.IsEmpty()) return false;
  for (const UnicodeString& woord : Woorden(waarde)) {
    if (!KomtVoor(veld, woord, hlg, hw)) return false;
  }
  return true;
}

bool BegintOfEindigt(const UnicodeString& veld, const UnicodeString& waarde, bool hlg, bool eind) {
  const std::u16string f = hlg ? std::u16string(veld.view()) : AsciiKlein(veld.view());
  const std::u16string w = hlg ? std::u16string(waarde.view()) : AsciiKlein(waarde.view());
  // Keeps the subtraction below from wrapping around. For "Jansen" and "sen" the end test starts
  // at 6 - 3 = 3.
  if (w.size() > f.size()) return false;
  return eind ? f.compare(f.size() - w.size(), w.size(), w) == 0 : f.compare(0, w.size(), w) == 0;
}

// A date rule's own date: rules of "Alle gegevens" carry it as text, others in the value word. A
// rule whose text is empty carries it in the word also there, as the rule editor stores it.
uint32_t RegelDatum(const ConditieRegel& regel) {
  const UnicodeString tekst = regel.GetWaardeTekst();
  if (regel.GetRubriek() == kRubriekAlleGegevens && !tekst.IsEmpty()) return PackedDate(tekst).GetValue();
  return regel.GetWaarde();
}

}  // namespace

bool KomtVoor(const UnicodeString& tekst, const UnicodeString& deel, bool hlg, bool hw) {
  const std::u16string t = hlg ? std::u16string(tekst.view()) : std::u16string(tekst.LowerCase().view());
  const std::u16string d = hlg ? std::u16string(deel.view()) : std::u16string(deel.LowerCase().view());
  // With whole words asked, a rejected hit does not end the search: "jan" in "jansen jan" fails at
  // 0, where an s follows, and holds at 7.
  for (size_t at = t.find(d); at != std::u16string::npos; at = t.find(d, at + 1)) {
    if (!hw) return true;
    const bool voor = at > 0 && IsWoordTeken(t[at - 1]);
    const bool na = at + d.size() < t.size() && IsWoordTeken(t[at + d.size()]);
    if (!voor && !na) return true;
    // Only an empty deel can be found at the very end of the text, and nothing comes after it.
    if (at >= t.size()) break;
  }
  return false;
}

// The whole-word flag matters only to the operators that search inside the field; comparisons and
// the begin and end tests ignore it.
bool CompareTekst(const UnicodeString& veld, const UnicodeString& waarde, int16_t op, bool hlg, bool hw) {
  if (IsVergelijking(op)) {
    const unsigned flags = hlg ? 0u : static_cast<unsigned>(nsStringTool::IgnoreCase);
    // The field comes first, so Groter holds when the field sorts after the value of the rule.
    return VergelijkingHoudt(nsStringTool::Compare(veld, waarde, flags), op);
  }
  switch (op) {
    case BegintMet: return BegintOfEindigt(veld, waarde, hlg, false);
    case BegintNietMet: return !BegintOfEindigt(veld, waarde, hlg, false);
    case EindigtOp: return BegintOfEindigt(veld, waarde, hlg, true);
    case EindigtNietOp: return !BegintOfEindigt(veld, waarde, hlg, true);
    case Bevat:
    case Bevat2: return BevatWoord(veld, waarde, hlg, hw);
    case BevatGeen:
    // As the plain negation, this also holds for an empty field.
    case BevatGeen2: return !BevatWoord(veld, waarde, hlg, hw);
    case BevatAlle: return BevatAlleWoorden(veld, waarde, hlg, hw);
    // Seeks the value as one piece, without splitting it into words.
    case BevatReeks: return !veld.IsEmpty() && !waarde.IsEmpty() && KomtVoor(veld, waarde, hlg, hw);
    case IsLeeg: return veld.IsEmpty();
    case IsNietLeeg: return !veld.IsEmpty();
    default: return false;
  }
}

bool TestText(const UnicodeString& veld, const ConditieRegel& regel) {
  return CompareTekst(veld, regel.GetWaardeTekst(), regel.GetOperator(), regel.IsHoofdletterGevoelig(),
                      regel.IsHeleWoorden());
}

// Ignores the case and whole-word settings of the rule: case never counts and whole words are
// always required.
bool TestTextWholeWords(const UnicodeString& veld, const ConditieRegel& regel) {
  return CompareTekst(veld, regel.GetWaardeTekst(), regel.GetOperator(), false, true);
}

bool TestDatum(uint32_t datum, const ConditieRegel& regel) {
  const int16_t op = regel.GetOperator();
  if (IsVergelijking(op)) {
    // Date 0 stands for no date and fails all six comparisons, Ongelijk too.
    if (datum == 0) return false;
    PackedDate veld(datum);
    PackedDate waarde(RegelDatum(regel));
    return VergelijkingHoudt(PackedDate::Compare(veld, waarde), op);
  }
  switch (op) {
    case Bevat:
    case BegintMet:
    case BegintNietMet:
    case EindigtOp:
    case EindigtNietOp:
    case BevatGeen:
    case BevatAlle:
    case BevatReeks: {
      // The date is searched in its displayed form. A missing date becomes an empty text, for
      // which BevatGeen holds.
      const UnicodeString tekst = datum == 0 ? UnicodeString() : PackedDate::Format(PackedDate(datum));
      return CompareTekst(tekst, regel.GetWaardeTekst(), op, false, false);
    }
    case IsLeeg: return datum == 0;
    case IsNietLeeg: return datum != 0;
    default: return false;
  }
}

bool CompareGetal(int64_t getal, int64_t waarde, int16_t op) {
  // Compares instead of subtracting, as a difference of two 64-bit values could overflow. For 3
  // against 5 the order is -1, so Kleiner holds.
  const int order = getal < waarde ? -1 : (getal > waarde ? 1 : 0);
  return VergelijkingHoudt(order, op);
}
