#pragma once
// What the main window makes of the relatives of its current person (the root) once the relatives
// worker has filled the list with the blood relatives: the close family without a kinship code
// (non-biological parents and children and their children, partners), the life-course lines of
// the events of the relatives within the root's life, and the ordered list the grids show.
#include <cstdint>
#include <vector>

#include "kinship/objVerwantenLijst.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;

namespace Verwanten {

// Adds the close family of the root that has no kinship code, each with its role text and the
// link through which it was reached; `maxMainScreen` bounds the descendants of its children.
void AddGezinsleden(Stamboom& tree, const PERSOON_REC& root, objVerwantenLijst& list, int32_t maxMainScreen);

// The kinship phrase of the relative's primary code (with `longForm` the term with its
// explanation; `degree` a degree phrase for codes without a term), or its role text when it has
// no code.
UnicodeString VerwantschapTekst(const PERSOON_REC& relative, bool fullWithoutSecondary, bool longForm, bool degree);

// One line of the root's life course.
struct LevensloopRegel {
  uint32_t Persoon = 0;
  uint32_t Datum = 0;      // packed date
  int32_t Sleutel = 0;     // the relative's birth time, plus 1 for its death line
  uint32_t RelatieId = 0;  // relation lines only
  int16_t Koppeling = 0;   // relation lines only: the relative's link kind without kinship code
  uint32_t Zekerheid = 0;
  UnicodeString Leeftijd;   // the root's age at the event
  UnicodeString Onderwerp;  // subject, object and event read as one sentence
  UnicodeString Object;
  UnicodeString Gebeurtenis;
};

// The lines of the relatives' births and deaths and of the relations within the root's life,
// ordered, with the two partners of a couple that are both relatives merged into one line.
// `degree` gives a degree phrase to codes without a term.
std::vector<LevensloopRegel> BouwLevensloop(Stamboom& tree, const PERSOON_REC& root, objVerwantenLijst& list,
                                            bool degree);

// Merges the line at `position` with the next one when both tell one relation on one date; the
// position to go on with.
size_t MergeLevensloopRegels(std::vector<LevensloopRegel>& lines, size_t position);

// Orders the list and removes every relative without a kinship code.
void SortAndPrune(objVerwantenLijst& list);

}  // namespace Verwanten
