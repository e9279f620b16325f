/*
 * Makes the text pieces of the link dump: padded labels, and qualifiers chosen by link kind. The
 * numbers index fixed word tables through Pick, so a number outside a table yields empty text
 * instead of reading past its end.
 */
#include "personeditor/DebugDump.h"

#include "recordfiles/RecordsIndex.h"

namespace DebugDump {

namespace {

constexpr int kLabelWidth = 20;

template <size_t N>
UnicodeString Pick(const char16_t* const (&texts)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? UnicodeString(texts[index]) : UnicodeString();
}

}  // namespace

// Pads only: a text of 20 characters or more comes back whole, and an empty one becomes 20 blanks,
// which is what KindLabel gives for an unknown kind.
UnicodeString Label(const UnicodeString& text) {
  UnicodeString padded = text;
  while (padded.Length() < kLabelWidth) padded += u" ";
  return padded;
}

UnicodeString KindLabel(int kind) {
  // A label's position is its kind number, counted from 0, so a new kind must keep this order.
  static const char16_t* const kLabels[] = {
      u"<GEEN>",           u"PARTNER",          u"OUDER",           u"KIND",
      u"VADER",            u"MOEDER",           u"GEZIN",           u"GETUIGE HUWELIJK",
      u"GETUIGE REGISTRATIE", u"GETUIGE GEBOORTE", u"GETUIGE OVRLIJDEN", u"GETUIGE DOOP",
      u"GETUIGE BEGRAFENIS", u"ALS GETUIGE HUW",  u"ALS GETUIGE REG", u"ALS GETUIGE GEB",
      u"ALS GETUIGE OVL",  u"ALS GETUIGE DOOP", u"ALS GETUIGE BGR"};
  return Label(Pick(kLabels, kind));
}

UnicodeString Qualifier(int kind, int qualifier, bool header) {
  static const char16_t* const kParentChild[] = {u", BIOLOGISCH", u", ADOPTIE", u", PLEEG", u", STIEF", u", WETTIG"};
  static const char16_t* const kMarriageWitness[] = {u", BURGERLIJK", u", KERKELIJK"};
  static const char16_t* const kPartner[] = {u", HUWELIJK", u", GEREGISTREERD", u", SAMENWONEN", u", OVERIG",
                                             u", GEEN"};
  // Parent and child links share one table: qualifier 1 gives ", ADOPTIE" for both.
  if (kind == RelatieType::Ouder || kind == RelatieType::Kind) return Pick(kParentChild, qualifier);
  if (kind == RelatieType::GetuigeHuwelijk || kind == RelatieType::AlsGetuigeHuwelijk)
    return Pick(kMarriageWitness, qualifier);
  if (header && kind == RelatieType::Partner) return Pick(kPartner, qualifier);
  return UnicodeString();
}

}  // namespace DebugDump
