#pragma once
// The text ids each kind of record holds, each with the pool it names: what the text usage reads
// off a record, what the format check tests, what the repair clears and what a text replacement
// rewrites. `visit(pool, id)` is called for every text field, 0 included; on a record that is not
// const, `id` is the field itself.
//
// The tables below are the one list of which words of a record are text ids. A word that holds a
// text id and is missing here has its texts deleted as unused, so the person model takes the pool
// of each of its text fields from these tables and does not compile without a row.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "recordfiles/Records.h"
#include "tree/StamboomFiles.h"
#include "tree/objFeit.h"

// An id that is no text but a marker: the surname of a person whose name is hidden.
inline constexpr uint32_t kMaskedSurnameId = 0xFFFFFFFF;

// A word of a record of kind R that holds the id of a text in `Pool`.
template <class R>
struct TextField {
  orvf Pool;
  uint32_t R::*Field;
};

inline constexpr TextField<PERSOON> kPersonTextFields[] = {
    {orvfCode, &PERSOON::Code},
    {orvfAchternaam, &PERSOON::Surname},
    {orvfTussenvoegsel, &PERSOON::NamePrefix},
    {orvfVoornaam, &PERSOON::FirstNames},
    {orvfVoornaam, &PERSOON::CallName},
    {orvfPlaats, &PERSOON::BirthPlace},
    {orvfPlaats, &PERSOON::BaptismPlace},
    {orvfPlaats, &PERSOON::DeathPlace},
    {orvfPlaats, &PERSOON::BurialPlace},
    {orvfUitzoeken, &PERSOON::ResearchCategory1},
    {orvfUitzoeken, &PERSOON::ResearchCategory2},
    {orvfUitzoeken, &PERSOON::ResearchCategory3},
    {orvfNotitie, &PERSOON::Note},
    {orvfNotitie, &PERSOON::BirthNote},
    {orvfNotitie, &PERSOON::DeathNote},
    {orvfNotitie, &PERSOON::PermissionNote},
};

inline constexpr TextField<GEBOORTE> kBirthTextFields[] = {
    {orvfPlaats, &GEBOORTE::BaptismPlace},
    {orvfBronTekst, &GEBOORTE::RegistrationSource},
    {orvfBronTekst, &GEBOORTE::BirthSource},
    {orvfBronTekst, &GEBOORTE::BaptismSource},
};

inline constexpr TextField<OVERLIJDEN> kDeathTextFields[] = {
    {orvfPlaats, &OVERLIJDEN::BurialPlace},
    {orvfOorzaakOverlijden, &OVERLIJDEN::CauseOfDeath},
    {orvfBronTekst, &OVERLIJDEN::DeathSource},
    {orvfBronTekst, &OVERLIJDEN::BurialSource},
    {orvfBronTekst, &OVERLIJDEN::RegistrationSource},
};

inline constexpr TextField<HUWELIJK> kRelationTextFields[] = {
    {orvfPlaats, &HUWELIJK::BannsPlace},
    {orvfPlaats, &HUWELIJK::StartPlace},
    {orvfPlaats, &HUWELIJK::ChurchPlace},
    {orvfPlaats, &HUWELIJK::DivorcePlace},
    {orvfRedenScheiding, &HUWELIJK::DivorceReason},
    {orvfNotitie, &HUWELIJK::Note},
    {orvfBronTekst, &HUWELIJK::BannsSource},
    {orvfBronTekst, &HUWELIJK::StartSource},
    {orvfBronTekst, &HUWELIJK::ChurchSource},
    {orvfBronTekst, &HUWELIJK::DivorceSource},
};

// The fields of a fact beside its value, which names a text of its kind's pool (FeitWaardePool):
// these have one pool each, whatever the kind (imported facts fill them freely).
inline constexpr TextField<FEIT> kFactTextFields[] = {
    {orvfPlaats, &FEIT::Place},      {orvfLand, &FEIT::Country}, {orvfBeroep, &FEIT::Occupation},
    {orvfReligie, &FEIT::Religion},  {orvfNotitie, &FEIT::Note}, {orvfBronTekst, &FEIT::Source},
};

inline constexpr TextField<BRON> kSourceTextFields[] = {
    {orvfNotitie, &BRON::Archive},
    {orvfNotitie, &BRON::Note},
};

inline constexpr TextField<ARCHIVE> kMaterialTextFields[] = {
    {orvfMateriaalTekst, &ARCHIVE::Path},
    {orvfMateriaalTekst, &ARCHIVE::Description},
};

inline constexpr TextField<ARCHIVE_KOPPELING> kMaterialLinkTextFields[] = {
    {orvfMateriaalTekst, &ARCHIVE_KOPPELING::OmschrijvingId},
};

inline constexpr TextField<GROEP> kGroupTextFields[] = {
    {orvfGroepNaam, &GROEP::NameId},
};

inline constexpr TextField<MyHeritageMatch> kMatchTextFields[] = {
    {orvfMatchUrlPrefix, &MyHeritageMatch::LinkTextId},
};

// Whether one of the fields names a text of the pool.
template <class R, size_t N>
constexpr bool NamesPool(const TextField<R> (&fields)[N], orvf pool) {
  for (const TextField<R>& field : fields) {
    if (field.Pool == pool) return true;
  }
  return false;
}

// The pool of a field of the table. In a constant expression (a constexpr table) a field that is
// not in the table does not compile.
template <class R, size_t N>
constexpr orvf TextPoolOf(const TextField<R> (&fields)[N], uint32_t R::*field) {
  for (const TextField<R>& row : fields) {
    if (row.Field == field) return row.Pool;
  }
  throw "a text field that the record's text-id table lacks";
}

// A record of kind T (or a derived one), const or not.
template <class R, class T>
concept RecordOf = std::derived_from<std::remove_const_t<R>, T>;

template <class T, size_t N, class R, class Visit>
void ForEachTextIdIn(const TextField<T> (&fields)[N], R& record, Visit&& visit) {
  for (const TextField<T>& field : fields) visit(field.Pool, record.*field.Field);
}

template <RecordOf<PERSOON> R, class Visit>
void ForEachTekstId(R& p, Visit&& visit) {
  ForEachTextIdIn(kPersonTextFields, p, visit);
}

template <RecordOf<FEIT> R, class Visit>
void ForEachTekstId(R& f, Visit&& visit) {
  visit(FeitWaardePool(f.Kind), f.Value);
  ForEachTextIdIn(kFactTextFields, f, visit);
}

template <RecordOf<HUWELIJK> R, class Visit>
void ForEachTekstId(R& h, Visit&& visit) {
  ForEachTextIdIn(kRelationTextFields, h, visit);
}

template <RecordOf<GEBOORTE> R, class Visit>
void ForEachTekstId(R& g, Visit&& visit) {
  ForEachTextIdIn(kBirthTextFields, g, visit);
}

template <RecordOf<OVERLIJDEN> R, class Visit>
void ForEachTekstId(R& o, Visit&& visit) {
  ForEachTextIdIn(kDeathTextFields, o, visit);
}

template <RecordOf<BRON> R, class Visit>
void ForEachTekstId(R& b, Visit&& visit) {
  ForEachTextIdIn(kSourceTextFields, b, visit);
}

template <RecordOf<ARCHIVE> R, class Visit>
void ForEachTekstId(R& a, Visit&& visit) {
  ForEachTextIdIn(kMaterialTextFields, a, visit);
}

template <RecordOf<ARCHIVE_KOPPELING> R, class Visit>
void ForEachTekstId(R& k, Visit&& visit) {
  ForEachTextIdIn(kMaterialLinkTextFields, k, visit);
}

template <RecordOf<GROEP> R, class Visit>
void ForEachTekstId(R& g, Visit&& visit) {
  ForEachTextIdIn(kGroupTextFields, g, visit);
}

template <RecordOf<MyHeritageMatch> R, class Visit>
void ForEachTekstId(R& m, Visit&& visit) {
  ForEachTextIdIn(kMatchTextFields, m, visit);
}
