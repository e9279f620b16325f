#pragma once
// The text ids each kind of record holds, each with the pool it names: what the text usage reads
// off a record, what the format check tests and what the repair clears. `visit(pool, id)` is
// called for every text field, 0 included; on a record that is not const, `id` is the field itself.
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "recordfiles/Records.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomTeksten.h"
#include "tree/objFeit.h"

// An id that is no text but a marker: the surname of a person whose name is hidden.
inline constexpr uint32_t kMaskedSurnameId = 0xFFFFFFFF;

// A record of kind T (or a derived one), const or not.
template <class R, class T>
concept RecordOf = std::derived_from<std::remove_const_t<R>, T>;

template <RecordOf<PERSOON> R, class Visit>
void ForEachTekstId(R& p, Visit&& visit) {
  for (const PersoonTekstVeld& field : kPersoonTekstVelden) visit(field.Pool, p.*field.Veld);
}

// The value field names a text of its kind's pool; the other fields have one pool each, whatever
// the kind (imported facts fill them freely).
template <RecordOf<FEIT> R, class Visit>
void ForEachTekstId(R& f, Visit&& visit) {
  visit(FeitWaardePool(f.Kind), f.Value);
  visit(orvfPlaats, f.Place);
  visit(orvfLand, f.Country);
  visit(orvfBeroep, f.Occupation);
  visit(orvfReligie, f.Religion);
  visit(orvfNotitie, f.Note);
  visit(orvfBronTekst, f.Source);
}

template <RecordOf<HUWELIJK> R, class Visit>
void ForEachTekstId(R& h, Visit&& visit) {
  visit(orvfPlaats, h.BannsPlace);
  visit(orvfPlaats, h.StartPlace);
  visit(orvfPlaats, h.ChurchPlace);
  visit(orvfPlaats, h.DivorcePlace);
  visit(orvfRedenScheiding, h.DivorceReason);
  visit(orvfNotitie, h.Note);
  visit(orvfBronTekst, h.BannsSource);
  visit(orvfBronTekst, h.StartSource);
  visit(orvfBronTekst, h.ChurchSource);
  visit(orvfBronTekst, h.DivorceSource);
}

template <RecordOf<GEBOORTE> R, class Visit>
void ForEachTekstId(R& g, Visit&& visit) {
  visit(orvfPlaats, g.BaptismPlace);
  visit(orvfBronTekst, g.RegistrationSource);
  visit(orvfBronTekst, g.BirthSource);
  visit(orvfBronTekst, g.BaptismSource);
}

template <RecordOf<OVERLIJDEN> R, class Visit>
void ForEachTekstId(R& o, Visit&& visit) {
  visit(orvfPlaats, o.BurialPlace);
  visit(orvfOorzaakOverlijden, o.CauseOfDeath);
  visit(orvfBronTekst, o.DeathSource);
  visit(orvfBronTekst, o.BurialSource);
  visit(orvfBronTekst, o.RegistrationSource);
}

template <RecordOf<BRON> R, class Visit>
void ForEachTekstId(R& b, Visit&& visit) {
  visit(orvfNotitie, b.Archive);
  visit(orvfNotitie, b.Note);
}

template <RecordOf<ARCHIVE> R, class Visit>
void ForEachTekstId(R& a, Visit&& visit) {
  visit(orvfMateriaalTekst, a.Path);
  visit(orvfMateriaalTekst, a.Description);
}

template <RecordOf<ARCHIVE_KOPPELING> R, class Visit>
void ForEachTekstId(R& k, Visit&& visit) {
  visit(orvfMateriaalTekst, k.OmschrijvingId);
}

template <RecordOf<GROEP> R, class Visit>
void ForEachTekstId(R& g, Visit&& visit) {
  visit(orvfGroepNaam, g.NameId);
}

template <RecordOf<MyHeritageMatch> R, class Visit>
void ForEachTekstId(R& m, Visit&& visit) {
  visit(orvfMatchUrlPrefix, m.LinkTextId);
}
