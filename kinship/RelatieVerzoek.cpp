/*
 * Turns what is typed for a relation into records of the tree and translates between list
 * positions and kind codes. The mode table decides which kinds exist, and the two translators
 * depend on the order of its lists. Input goes through the completeness check, then through
 * FillPerson, which stores the texts and puts their ids in the person, and AddNewPerson writes
 * that person with its birth and death records. FindPerson fills the same fields without storing
 * anything, for searching only. Both functions that write take the tree's write lock themselves.
 */
#include "kinship/RelatieVerzoek.h"

#include "core/PackedDate.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

const char16_t* const kInvoerOnvolledig =
    u"Voer in ieder geval de geslachtsaanduiding in en minimaal een van de volgende velden: achternaam, voornaam "
    u"of roepnaam.";

namespace {

// The window-text colour as the platform stores it.
constexpr uint32_t kKleurVensterTekst = 0xFF000008;

// Blank or all-space text never reaches the pool and gives id 0, which the rest of this code reads
// as "not filled in".
uint32_t StoreText(Stamboom& tree, orvf pool, const UnicodeString& text) {
  const UnicodeString trimmed = text.Trim();
  if (trimmed.IsEmpty()) return 0;
  return tree.Teksten().StoreText(pool, trimmed, false);
}

uint32_t NearestText(const Stamboom& tree, orvf pool, const UnicodeString& text) {
  const UnicodeString trimmed = text.Trim();
  if (trimmed.IsEmpty()) return 0;
  return tree.Teksten().FindNearestText(pool, trimmed);
}

// Blank gives 0, the value SaysDeceased takes for "no date".
uint32_t ParseDate(const UnicodeString& text) {
  const UnicodeString trimmed = text.Trim();
  return trimmed.IsEmpty() ? 0 : PackedDate(trimmed).GetValue();
}

void FillDates(const RelatieInvoer& invoer, PERSOON& p) {
  p.BirthDate = ParseDate(invoer.GeborenDatum);
  p.BaptismDate = ParseDate(invoer.DoopDatum);
  p.DeathDate = ParseDate(invoer.OverlijdenDatum);
  p.BurialDate = ParseDate(invoer.BegravenDatum);
}

// Reads the person's dates and place ids as well as the input, so those must be filled in first. A
// burial place alone is enough, and so is a stillbirth; baptism says nothing either way.
bool SaysDeceased(const RelatieInvoer& invoer, const PERSOON& p) {
  return invoer.Levenloos || invoer.Overleden || p.DeathDate != 0 || p.DeathPlace != 0 || p.BurialDate != 0 ||
         p.BurialPlace != 0;
}

}  // namespace

NieuwPersoon::NieuwPersoon() {
  Persoon.Sex = 0;
  Persoon.BurialKind = 0;
  Overlijden.BurialKind = 0;
}

RelationModeInfo GetRelationModeInfo(int16_t modus) {
  using L = RelationModeInfo::Levenloos;
  // The order inside each kind list is part of the data: outside partner mode GetSoortCode returns
  // the position itself as the code, so moving or inserting an item changes what gets stored. An
  // unlisted mode falls to the default, with no titles, no kinds and the stillborn choice left as
  // it is.
  switch (modus) {
    case RelatieModus::Persoon:
      return {u"Persoon toevoegen", u"Persoon toevoegen", {}, L::Getoond};
    case RelatieModus::Partner:
      return {u"Partner toevoegen",
              u"Partner koppelen",
              {u"Huwelijk", u"Geregistreerd partnerschap", u"Samenleven", u"Relatie", u"Onbekende relatievorm",
               u"Geen relatie"},
              L::Verborgen};
    case RelatieModus::Ouder:
      return {u"Ouder toevoegen",
              u"Ouder koppelen",
              {u"Biologische ouder", u"Adoptieouder", u"Pleegouder", u"Stiefouder", u"Wettige ouder"},
              L::Verborgen};
    case RelatieModus::Kind:
      return {u"Kind toevoegen",
              u"Kind koppelen",
              {u"Biologisch kind", u"Adoptiekind", u"Pleegkind", u"Stiefkind", u"Wettig kind"},
              L::Getoond};
    case 7:
    case 13:
      return {u"Getuige toevoegen", u"Getuige koppelen",
              {u"Burgerlijk huwelijk", u"Kerkelijk huwelijk", u"Ondertrouw"}, L::Verborgen};
    case 8:
    case 14:
      return {u"Getuige toevoegen", u"Getuige koppelen", {}, L::Verborgen};
    case 9:
    case 11:
    case 15:
    case 17:
      return {u"Getuige toevoegen", u"Getuige koppelen", {u"Aangifte geboorte", u"Doop"}, L::Verborgen};
    case 10:
    case 12:
    case 16:
    case 18:
      return {u"Getuige toevoegen", u"Getuige koppelen", {u"Aangifte overlijden", u"Begrafenis of crematie"},
              L::Verborgen};
    default:
      return {};
  }
}

int32_t GetSoortCode(int16_t modus, int positie) {
  // No selection (a negative position) gives 0, which is also the code of the first item in a list
  // that has kinds.
  if (GetRelationModeInfo(modus).Soorten.empty() || positie < 0) return 0;
  // The last two partner items stand in the opposite order to their codes: position 4 gives code 5
  // and position 5 gives code 4. GetSoortPosition swaps them back, so the two functions must
  // change together.
  if (modus == RelatieModus::Partner) {
    if (positie == 4) return HuwelijkType::Onbekend;
    if (positie == 5) return HuwelijkType::GeenRelatie;
  }
  return positie;
}

int GetSoortPosition(int16_t modus, int32_t code) {
  if (modus == RelatieModus::Partner) {
    if (code == HuwelijkType::Onbekend) return 4;
    if (code == HuwelijkType::GeenRelatie) return 5;
  }
  return code;
}

bool IsInvoerComplete(const RelatieInvoer& invoer) {
  // The default of an untouched input, kGeslachtNietGekozen, lies above the accepted codes and is
  // refused, while an explicit "unknown" counts as a choice. Name prefix and code do not count as
  // a name below.
  if (invoer.Geslacht > Geslacht::Onbekend) return false;
  return !invoer.Achternaam.Trim().IsEmpty() || !invoer.Roepnaam.Trim().IsEmpty() ||
         !invoer.Voornamen.Trim().IsEmpty();
}

// The texts are one change of the tree, as the records are in AddNewPerson: each is written
// whole, or kept whole in memory when the disk refuses it.
void FillPerson(Stamboom& tree, const RelatieInvoer& invoer, PERSOON_REC& p) {
  WriteLock change(tree.GetLock());
  if (p.Number == 0) p.Number = tree.Personen().List().GetNieuwNummer();
  p.Code = StoreText(tree, orvfCode, invoer.Code);
  p.Surname = StoreText(tree, orvfAchternaam, invoer.Achternaam);
  p.NamePrefix = StoreText(tree, orvfTussenvoegsel, invoer.Tussenvoegsel);
  p.FirstNames = StoreText(tree, orvfVoornaam, invoer.Voornamen);
  // Call names share the pool of the first names, just as the four places share one pool;
  // FindPerson has to use the same pools or its ids would not be comparable.
  p.CallName = StoreText(tree, orvfVoornaam, invoer.Roepnaam);
  p.BirthPlace = StoreText(tree, orvfPlaats, invoer.GeborenPlaats);
  p.BaptismPlace = StoreText(tree, orvfPlaats, invoer.DoopPlaats);
  p.DeathPlace = StoreText(tree, orvfPlaats, invoer.OverlijdenPlaats);
  p.BurialPlace = StoreText(tree, orvfPlaats, invoer.BegravenPlaats);
  FillDates(invoer, p);
  p.BurialKind = BegrafenisSoort::Begrafenis;
  p.SetFlag(PersoonFlag::Stillborn, invoer.Levenloos);
  p.SetFlag(PersoonFlag::NotPublished, false);
  p.SetFlag(PersoonFlag::NoteHidden, false);
  p.Colour = kKleurVensterTekst;
  // Comes after the places and dates, because the test reads them from the person. The flag is
  // only set here, never cleared, so a person passed in as deceased stays so.
  if (SaysDeceased(invoer, p)) p.SetFlag(PersoonFlag::Deceased, true);
  p.Sex = invoer.Geslacht;
}

PERSOON_REC FindPerson(const Stamboom& tree, const RelatieInvoer& invoer) {
  // The number stays 0, as this person serves as a search key and not as a record. An id in it may
  // belong to a different text than the one typed, since the nearest stored text is taken.
  PERSOON_REC p(0);
  p.Sex = invoer.Geslacht;
  p.Code = NearestText(tree, orvfCode, invoer.Code);
  p.Surname = NearestText(tree, orvfAchternaam, invoer.Achternaam);
  p.NamePrefix = NearestText(tree, orvfTussenvoegsel, invoer.Tussenvoegsel);
  p.FirstNames = NearestText(tree, orvfVoornaam, invoer.Voornamen);
  p.CallName = NearestText(tree, orvfVoornaam, invoer.Roepnaam);
  p.BirthPlace = NearestText(tree, orvfPlaats, invoer.GeborenPlaats);
  p.BaptismPlace = NearestText(tree, orvfPlaats, invoer.DoopPlaats);
  p.DeathPlace = NearestText(tree, orvfPlaats, invoer.OverlijdenPlaats);
  p.BurialPlace = NearestText(tree, orvfPlaats, invoer.BegravenPlaats);
  FillDates(invoer, p);
  return p;
}

bool AddNewPerson(Stamboom& tree, NieuwPersoon& verzoek) {
  // One lock covers all three additions, so a thread that waits for the lock finds the person
  // together with its birth and death records.
  WriteLock change(tree.GetLock());
  const uint32_t number = tree.Personen().AddPersoon(verzoek.Persoon, false);
  // Nothing else has been written at this point, and the request keeps the number it came with.
  if (number == 0) return false;
  verzoek.Persoon.Number = number;
  // Both records are keyed by the number just given out, so they can only be made after the person
  // is added. Their contents come from the request's person, not from its Geboorte and Overlijden.
  GEBOORTE birth(number);
  birth.BaptismDate = verzoek.Persoon.BaptismDate;
  birth.BaptismPlace = verzoek.Persoon.BaptismPlace;
  tree.Personen().AddGeboorte(birth);
  OVERLIJDEN death(number);
  death.BurialDate = verzoek.Persoon.BurialDate;
  death.BurialPlace = verzoek.Persoon.BurialPlace;
  death.BurialKind = BegrafenisSoort::Begrafenis;
  tree.Personen().AddOverlijden(death);
  return true;
}
