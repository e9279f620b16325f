#pragma once
// The phrase that tells how a composed group was formed around its start person: the main choice
// (the person, ancestors, descendants, relatives up to a degree, or a line of descent) and the kin
// included besides it. The words pass through the translation table each time; the separators do not.
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsGroup.h"

// The whole phrase: the main choice, and " inclusief " with the inclusions when there are any.
UnicodeString GetSamenstellingTekst(const GroepSamenstelling& samenstelling);
// The inclusions alone, joined by ", " and a last " en ".
UnicodeString GetSamenstellingInclusiefTekst(const GroepSamenstelling& samenstelling);
