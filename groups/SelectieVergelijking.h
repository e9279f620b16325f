#pragma once
// The comparisons every selection rule is made of: a text, a packed date or a number against the
// rule's value under its operator.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsGroup.h"

// The field text against the value text. Unknown operators give false.
bool CompareTekst(const UnicodeString& veld, const UnicodeString& waarde, int16_t op, bool hoofdletterGevoelig,
                  bool heleWoorden);
// The rule's text part applied to a text, with the rule's own flags.
bool TestText(const UnicodeString& veld, const ConditieRegel& regel);
// The same without case sensitivity and by whole words, whatever the rule says (places of death,
// postcodes).
bool TestTextWholeWords(const UnicodeString& veld, const ConditieRegel& regel);
// A packed date (0 = none) against the rule.
bool TestDatum(uint32_t datum, const ConditieRegel& regel);
// A signed number against the value word.
bool CompareGetal(int64_t getal, int64_t waarde, int16_t op);
inline bool TestNumber(int64_t getal, const ConditieRegel& regel) {
  return CompareGetal(getal, static_cast<int32_t>(regel.GetWaarde()), regel.GetOperator());
}
// Whether `deel` occurs in `tekst`: with case or not, and as a whole word or not.
bool KomtVoor(const UnicodeString& tekst, const UnicodeString& deel, bool hoofdletterGevoelig, bool heleWoorden);
