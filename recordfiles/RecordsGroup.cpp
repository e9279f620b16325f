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
