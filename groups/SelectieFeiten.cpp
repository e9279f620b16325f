// The fact rubrics and the rubric "Alle gegevens", which searches one value across all sources,
// places, notes, dates or texts of a person and stops at the first datum that satisfies.
#include <algorithm>
#include <functional>
#include <vector>

#include "groups/SelectieVelden.h"
#include "groups/SelectieVergelijking.h"
#include "recordfiles/RecordsFacts.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/TreeTexts.h"

namespace {

using Regel = ConditieRegel;

// Ties the rubric number that a rule carries to the kind under which the tree stores the fact.
struct FeitRubriek {
  int32_t rubriek;
  int32_t soort;
  orvf hoofdtekst;  // the pool of the fact's main text
};

// This table decides which rubrics count as fact rubrics and where a fact's main text is looked
// up. A kind without a row is refused by IsFeitRubriek, and its text would be sought in the
// category pool.
constexpr FeitRubriek kFeitRubrieken[] = {
    {168, FeitSoort::Adres, orvfStraat},          {165, FeitSoort::Beroep, orvfBeroep},
    {166, FeitSoort::Religie, orvfReligie},       {176, FeitSoort::Categorie, orvfCategorie},
    {173, FeitSoort::Functie, orvfFunctie},       {174, FeitSoort::Heerlijkheid, orvfHeerlijkheid},
    {170, FeitSoort::Onderscheiding, orvfOnderscheiding}, {172, FeitSoort::Opleiding, orvfOpleiding},
    {171, FeitSoort::Predikaat, orvfPredikaat},   {169, FeitSoort::Titel, orvfTitel},
    {175, FeitSoort::Vermelding, orvfVermeld},
};

// Tokens that ask how many facts there are instead of what they contain. They are not tied to a
// kind: the rule's rubric decides what is counted, so any of them under rubric 165 counts the
// Beroep facts.
constexpr int32_t kAantalVelden[] = {-996, -995, -994, -993, -992, -991, -990, -989, -988, -987, -986};

const FeitRubriek* RubriekVan(int32_t rubriek) {
  for (const FeitRubriek& r : kFeitRubrieken) {
    if (r.rubriek == rubriek) return &r;
  }
  return nullptr;
}

orvf HoofdtekstPool(int32_t soort) {
  for (const FeitRubriek& r : kFeitRubrieken) {
    if (r.soort == soort) return r.hoofdtekst;
  }
  return orvfCategorie;
}

std::vector<FEIT> Feiten(Stamboom& tree, uint32_t persoon, int32_t soort) {
  std::vector<FEIT> feiten;
  tree.Feiten().GetFeiten(persoon, ObjectSoort::Persoon, feiten, soort, true);
  return feiten;
}

// Tests one fact; the token picks the field, and an unknown token fails.
bool TestFeit(Stamboom& tree, const FEIT& f, const Regel& r) {
  switch (r.GetToken()) {
    case 141: return TestDatum(f.StartDate, r);
    case 142: return TestDatum(f.EndDate, r);
    case 143: return TestText(PoolText(&tree, orvfBronTekst, f.Source), r);
    case 144: return TestText(PoolText(&tree, orvfNotitie, f.Note), r);
    // The postcode comes from the fact itself, not from a text pool, and is compared by whole
    // words.
    case 146: return TestTextWholeWords(f.GetPostcode(), r);
    case 147: return TestText(PoolText(&tree, orvfPlaats, f.Place), r);
    case 148: return TestText(PoolText(&tree, orvfLand, f.Country), r);
    case 150: return TestText(PoolText(&tree, orvfBeroep, f.Occupation), r);
    case 151: return TestText(PoolText(&tree, orvfReligie, f.Religion), r);
    // These tokens share one case because the pool follows from the fact's own kind: a Titel fact
    // is looked up in orvfTitel whichever of them the rule carries.
    case 145:
    case 152:
    case 153:
    case 154:
    case 156:
    case 157:
    case 158:
    case 159:
    case 175: return TestText(PoolText(&tree, HoofdtekstPool(f.Kind), f.Value), r);
    default: return false;
  }
}

// --- Alle gegevens --------------------------------------------------------------------------------

// What one person's data search goes over; read once per rule.
struct Gegevens {
  GEBOORTE geboorte;
  OVERLIJDEN overlijden;
  std::vector<HUWELIJK> relaties;
  std::vector<FEIT> feiten;
};

// Collects the records before any test runs, so that the searches below can go over them
// repeatedly without reading the tree again.
Gegevens LeesGegevens(Stamboom& tree, const PERSOON_REC& p) {
  Gegevens g;
  tree.Publicatie().GetGeboorte(p.Number, g.geboorte);
  tree.Publicatie().GetOverlijden(p.Number, g.overlijden);
  PERSOON_RELATIE partners;
  tree.Relaties().Relatives(p.Number, RelatieType::Partner, 0, partners);
  for (const PEREL& e : partners) {
    // Declared inside the loop, so that nothing of one partner's marriage carries over to the
    // next; a person with two partners gets two entries.
    HUWELIJK h;
    tree.Publicatie().GetHuwelijk(e.Relatie.HuwelijkId, e.Relatie.Persoon, e.Relatie.Verwant, h, true);
    g.relaties.push_back(h);
  }
  tree.Feiten().GetFeiten(p.Number, ObjectSoort::Persoon, g.feiten, -1, true);
  return g;
}

using TekstTest = std::function<bool(orvf, uint32_t)>;

bool Bronnen(const Gegevens& g, const TekstTest& t) {
  // PersonNumber 0 counts as no birth record, and its sources are then left out. The death record
  // is treated the same way.
  if (g.geboorte.PersonNumber != 0 &&
      (t(orvfBronTekst, g.geboorte.RegistrationSource) || t(orvfBronTekst, g.geboorte.BirthSource) ||
       t(orvfBronTekst, g.geboorte.BaptismSource)))
    return true;
  if (g.overlijden.PersonNumber != 0 &&
      (t(orvfBronTekst, g.overlijden.DeathSource) || t(orvfBronTekst, g.overlijden.BurialSource) ||
       t(orvfBronTekst, g.overlijden.RegistrationSource)))
    return true;
  for (const HUWELIJK& h : g.relaties) {
    if (t(orvfBronTekst, h.BannsSource) || t(orvfBronTekst, h.StartSource) || t(orvfBronTekst, h.ChurchSource) ||
        t(orvfBronTekst, h.DivorceSource))
      return true;
  }
  return std::any_of(g.feiten.begin(), g.feiten.end(), [&](const FEIT& f) { return t(orvfBronTekst, f.Source); });
}

bool Plaatsen(const PERSOON_REC& p, const Gegevens& g, const TekstTest& t) {
  if (t(orvfPlaats, p.BirthPlace) || t(orvfPlaats, p.DeathPlace) || t(orvfPlaats, p.BaptismPlace) ||
      t(orvfPlaats, p.BurialPlace))
    return true;
  // The birth and death records keep no place of registration of their own; the copies of the
  // baptism and burial places they carry are the person's places tested above.
  for (const HUWELIJK& h : g.relaties) {
    if (t(orvfPlaats, h.BannsPlace) || t(orvfPlaats, h.StartPlace) || t(orvfPlaats, h.ChurchPlace) ||
        t(orvfPlaats, h.DivorcePlace))
      return true;
  }
  return std::any_of(g.feiten.begin(), g.feiten.end(), [&](const FEIT& f) { return t(orvfPlaats, f.Place); });
}

bool Notities(const PERSOON_REC& p, const Gegevens& g, const TekstTest& t) {
  if (t(orvfNotitie, p.Note) || t(orvfNotitie, p.BirthNote) || t(orvfNotitie, p.DeathNote) ||
      t(orvfNotitie, p.PermissionNote))
    return true;
  for (const HUWELIJK& h : g.relaties) {
    if (t(orvfNotitie, h.Note)) return true;
  }
  return std::any_of(g.feiten.begin(), g.feiten.end(), [&](const FEIT& f) { return t(orvfNotitie, f.Note); });
}

// Takes the rule itself and no text test, because dates are compared as numbers without a pool.
// The record's creation and change dates take part too, so a rule can be met by the day on which
// the person was last edited.
bool Datums(const PERSOON_REC& p, const Gegevens& g, const Regel& r) {
  const uint32_t eigen[] = {p.BirthDate, p.DeathDate, p.BaptismDate, p.BurialDate, p.CreatedDate, p.ChangedDate};
  if (std::any_of(std::begin(eigen), std::end(eigen), [&](uint32_t d) { return TestDatum(d, r); })) return true;
  if (g.geboorte.PersonNumber != 0 && TestDatum(g.geboorte.RegistrationDate, r)) return true;
  if (g.overlijden.PersonNumber != 0 && TestDatum(g.overlijden.RegistrationDate, r)) return true;
  for (const HUWELIJK& h : g.relaties) {
    if (TestDatum(h.BannsDate, r) || TestDatum(h.StartDate, r) || TestDatum(h.ChurchDate, r) ||
        TestDatum(h.DivorceDate, r))
      return true;
  }
  return std::any_of(g.feiten.begin(), g.feiten.end(),
                     [&](const FEIT& f) { return TestDatum(f.StartDate, r) || TestDatum(f.EndDate, r); });
}

// Only the texts particular to the kind are tested here; the source, place and note of a fact have
// searches of their own. The rule is needed next to `t` because the postcode has no pool id to
// pass.
bool FeitTekst(const FEIT& f, const Regel& r, const TekstTest& t) {
  switch (f.Kind) {
    case FeitSoort::Adres:
      return t(orvfStraat, f.Value) || t(orvfLand, f.Country) || TestTextWholeWords(f.GetPostcode(), r);
    case FeitSoort::Beroep: return t(orvfBeroep, f.Occupation);
    case FeitSoort::Religie: return t(orvfReligie, f.Religion);
    default: return t(HoofdtekstPool(f.Kind), f.Value);
  }
}

// The texts that belong to none of the other searches: names, code, research categories, cause of
// death, reason for divorce, fact texts and descriptions of material.
bool OverigeTeksten(Stamboom& tree, const PERSOON_REC& p, const Gegevens& g, const Regel& r, const TekstTest& t) {
  if (t(orvfCode, p.Code) || t(orvfAchternaam, p.Surname) || t(orvfVoornaam, p.FirstNames) ||
      t(orvfVoornaam, p.CallName) || t(orvfTussenvoegsel, p.NamePrefix))
    return true;
  if (t(orvfUitzoeken, p.ResearchCategory1) || t(orvfUitzoeken, p.ResearchCategory2) ||
      t(orvfUitzoeken, p.ResearchCategory3))
    return true;
  if (g.overlijden.PersonNumber != 0 && t(orvfOorzaakOverlijden, g.overlijden.CauseOfDeath)) return true;
  for (const HUWELIJK& h : g.relaties) {
    if (t(orvfRedenScheiding, h.DivorceReason)) return true;
  }
  if (std::any_of(g.feiten.begin(), g.feiten.end(), [&](const FEIT& f) { return FeitTekst(f, r, t); })) return true;
  // Material is read last and only when nothing before it satisfied the rule, which saves a read
  // of the tree.
  std::vector<ARCHIVE> items;
  tree.Materiaal().GetMateriaal(p.Number, ObjectSoort::Persoon, items);
  return std::any_of(items.begin(), items.end(), [&](const ARCHIVE& a) { return t(orvfMateriaalTekst, a.Description); });
}

// The field comes in separately from the rule, so that a negated token can run the search of its
// positive counterpart: for -963 the caller passes -977.
bool Minimaal(Stamboom& tree, const PERSOON_REC& p, const Regel& r, int32_t veld) {
  const Gegevens g = LeesGegevens(tree, p);
  // Holds references to the tree and the rule, so it must not outlive this call.
  const TekstTest t = [&](orvf pool, uint32_t id) { return TestText(PoolText(&tree, pool, id), r); };
  switch (veld) {
    case -977: return Bronnen(g, t);
    case -978: return Plaatsen(p, g, t);
    case 69: return Notities(p, g, t);
    case -976: return Datums(p, g, r);
    case -983:
      // Stops at the first group of data with a hit; the one that may need another read of the
      // tree comes last.
      return Bronnen(g, t) || Plaatsen(p, g, t) || Notities(p, g, t) || Datums(p, g, r) ||
             OverigeTeksten(tree, p, g, r, t);
    default: return false;
  }
}

}  // namespace

bool IsFeitRubriek(int32_t rubriek) { return RubriekVan(rubriek) != nullptr; }

bool TestFeiten(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  // Handled before the rubric is looked up, because this count covers facts of all kinds (-1).
  if (r.GetToken() == 149) return TestNumber(static_cast<int64_t>(Feiten(tree, p.Number, -1).size()), r);
  const FeitRubriek* rubriek = RubriekVan(r.GetRubriek());
  const int32_t soort = rubriek ? rubriek->soort : FeitSoort::Categorie;
  const std::vector<FEIT> feiten = Feiten(tree, p.Number, soort);
  if (std::find(std::begin(kAantalVelden), std::end(kAantalVelden), r.GetToken()) != std::end(kAantalVelden)) {
    return TestNumber(static_cast<int64_t>(feiten.size()), r);
  }
  // One fact that satisfies is enough, and a person without facts of this kind fails. As rules are
  // tested one by one, two rules on the same rubric may be met by two different facts.
  return std::any_of(feiten.begin(), feiten.end(), [&](const FEIT& f) { return TestFeit(tree, f, r); });
}

bool TestAlleGegevens(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  switch (r.GetToken()) {
    case -977:
    case -978:
    case 69:
    case -976:
    case -983: return Minimaal(tree, p, r, r.GetToken());
    // The negation covers the whole search, not a single datum: with two sources of which one
    // satisfies, -977 holds and -963 does not. A person with no births, deaths, relations or facts
    // on record passes -963, since nothing can satisfy.
    case -963: return !Minimaal(tree, p, r, -977);
    case -964: return !Minimaal(tree, p, r, -978);
    case -965: return !Minimaal(tree, p, r, 69);
    case -962: return !Minimaal(tree, p, r, -976);
    case -966: return !Minimaal(tree, p, r, -983);
    default: return false;
  }
}
