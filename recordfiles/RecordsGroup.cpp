#include "recordfiles/RecordsGroup.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr auto kGroepMask =
    recordlayout::CompareMask<sizeof(GROEP)>({recordlayout::IgnoreBits(8, 0xFE), recordlayout::IgnoreBytes(9, 3)});

}  // namespace

bool GROEP::operator==(const GROEP& other) const { return recordlayout::EqualUnderMask(*this, other, kGroepMask); }

void ConditieRegel::SetWaardeTekst(const UnicodeString& text) {
  recordlayout::SetWideText(WaardeTekst, std::size(WaardeTekst), TekstUnits, text);
}

void ConditieRegel::CopyFields(const ConditieRegel& source) {
  Rubriek = source.Rubriek;
  Token = source.Token;
  Operator = source.Operator;
  std::copy(std::begin(source.WaardeTekst), std::end(source.WaardeTekst), std::begin(WaardeTekst));
  Waarde = source.Waarde;
  SetHoofdletterGevoelig(source.IsHoofdletterGevoelig());
  SetHeleWoorden(source.IsHeleWoorden());
}

namespace {
// Besides the relation-record fields, every relation-event field and the link counts: a partner's
// or relative's change can change them too, and marking a group more often is safe.
constexpr int32_t kRelatieRegelVelden[] = {93,  -985, -984, 71,  89,  95,  273, 278, 279, 280, 281, 282,
                                           283, 284,  131,  132, 133, 274, 275, 276, 290, 291, 292, 297,
                                           298, 299,  88,   101, 50};
}  // namespace

bool IsRelationRuleField(int32_t veld) {
  return std::find(std::begin(kRelatieRegelVelden), std::end(kRelatieRegelVelden), veld) !=
         std::end(kRelatieRegelVelden);
}
