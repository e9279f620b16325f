#pragma once
// The HTML overviews of the kinship window: all codes of a relation, the two ancestor lines of one
// code, and the phrase table. Every stored text (names, places, descriptions) is escaped, so that
// imported data cannot put markup into the page.
#include <cstdint>

#include "kinship/Relation.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;

namespace VerwantschapOverzicht {

// The page bodies, without the report's own head and foot.
UnicodeString Totaal(Stamboom& tree, const Relation& relation);
UnicodeString Detail(Stamboom& tree, const Relation& relation, uint32_t code, const AscentList& left,
                     const AscentList& right);
UnicodeString Beschrijvingen();

// Writes the body through the internal report and shows it; false when it could not be written
// (the error has been shown).
bool Toon(const UnicodeString& body);

}  // namespace VerwantschapOverzicht
