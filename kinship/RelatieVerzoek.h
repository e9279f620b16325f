#pragma once
// The request of the relation dialog: what the caller asks for (a new person, a partner, a parent,
// a child or a witness), the person chosen or entered, and the kind of the link to make. The rules
// of the request (the kinds each mode offers, the check of an entered person and the records a new
// person gets) live here, apart from the dialog's controls.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

// Request modes: -1 a person without a link, 1 partner, 2 parent, 3 child, 7 to 18 the witness link
// kinds of the relation index.
namespace RelatieModus {
inline constexpr int16_t Persoon = -1;
inline constexpr int16_t Partner = 1;
inline constexpr int16_t Ouder = 2;
inline constexpr int16_t Kind = 3;
}  // namespace RelatieModus

// A sex code of a request that chooses none of the three.
inline constexpr uint8_t kGeslachtNietGekozen = 4;

struct NieuwPersoon {
  int16_t Modus = 0;
  // In: the position to preselect in the kind list; out: the kind code that position stands for.
  int32_t Soort = 0;
  uint8_t Overleden = 0;
  uint8_t Levenloos = 0;
  // Set: the caller asks to add a new person; clear: to link, which also allows picking one.
  uint8_t Toevoegen = 0;
  PERSOON_REC Persoon;
  GEBOORTE Geboorte;
  OVERLIJDEN Overlijden;

  // Every field zero.
  NieuwPersoon();
};

// What a mode shows: the caption when adding and when linking (empty: the caption stays), the
// kind items (untranslated) and whether "Levenloos" shows.
struct RelationModeInfo {
  enum class Levenloos { Verborgen, Getoond, Ongewijzigd };
  const char16_t* TitelToevoegen = nullptr;
  const char16_t* TitelKoppelen = nullptr;
  std::vector<const char16_t*> Soorten;
  Levenloos ToonLevenloos = Levenloos::Ongewijzigd;
};
RelationModeInfo GetRelationModeInfo(int16_t modus);

// The kind code a kind-list position stands for: the position, except for partners, where
// "Onbekende relatievorm" (4) is relation form 5 and "Geen relatie" (5) form 4; 0 for modes
// without kinds.
int32_t GetSoortCode(int16_t modus, int positie);
// The list position of a kind code (the inverse).
int GetSoortPosition(int16_t modus, int32_t code);

// The person data as typed in the dialog.
struct RelatieInvoer {
  uint8_t Geslacht = kGeslachtNietGekozen;
  UnicodeString Code, Achternaam, Tussenvoegsel, Voornamen, Roepnaam;
  UnicodeString GeborenDatum, GeborenPlaats, DoopDatum, DoopPlaats;
  UnicodeString OverlijdenDatum, OverlijdenPlaats, BegravenDatum, BegravenPlaats;
  bool Overleden = false;
  bool Levenloos = false;
};

// A new person needs a sex and at least one of surname, call name and first names.
bool IsInvoerComplete(const RelatieInvoer& invoer);
// The message when it is not (untranslated).
extern const char16_t* const kInvoerOnvolledig;

// Stores the typed texts in the tree's text pools and fills the person from the input: the
// texts, the dates, the sex, buried, the window-text colour, and deceased when the input says so.
// The person keeps the number it has, or gets the next free one.
void FillPerson(Stamboom& tree, const RelatieInvoer& invoer, PERSOON_REC& persoon);

// A person to look the input up with in the list's order: each text the id of the first stored
// text not sorting before it, the dates parsed; nothing is stored.
PERSOON_REC FindPerson(const Stamboom& tree, const RelatieInvoer& invoer);

// Adds the request's person to the tree with a birth record holding its baptism and a death
// record holding its burial; the request's person number becomes the added one. False when the
// person could not be added (the tree has reported why).
bool AddNewPerson(Stamboom& tree, NieuwPersoon& verzoek);
