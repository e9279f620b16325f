// Part of the text store (StamboomTeksten.h). Which texts of a value list the records of the tree
// refer to. Callers delete the texts outside the answer, so it must never miss one: every field of
// every live record that can hold an id of the pool is read, from the data files themselves and
// from the caches beside them.
#include <algorithm>
#include <initializer_list>

#include "platform/runtime/Exception.h"
#include "recordfiles/abcFile.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"
#include "tree/objFeit.h"

namespace {

StamboomTeksten::AantekeningTeksten& NotesCollector() {
  static StamboomTeksten::AantekeningTeksten collect;
  return collect;
}

bool In(orvf pool, std::initializer_list<orvf> pools) {
  return std::find(pools.begin(), pools.end(), pool) != pools.end();
}

void Insert(std::set<uint32_t>& ids, std::initializer_list<uint32_t> values) { ids.insert(values); }

// Every live record of a data file.
template <class T, class F>
void ForEachLive(DataFile<T>& file, F&& visit) {
  file.ReadAllSlots([&](const T& record, uint32_t, int state) {
    if (state == 1) visit(record);
    return true;
  });
}

void PersonIds(orvf pool, const PERSOON& p, std::set<uint32_t>& ids) {
  for (const PersoonTekstVeld& field : kPersoonTekstVelden) {
    if (field.Pool == pool) ids.insert(p.*field.Veld);
  }
}

void FactIds(orvf pool, const FEIT& f, std::set<uint32_t>& ids) {
  // The value field names a text of its kind's pool; the other fields have one pool each, whatever
  // the kind (imported facts fill them freely).
  if (FeitWaardePool(f.Kind) == pool) ids.insert(f.Value);
  switch (pool) {
    case orvfPlaats: ids.insert(f.Place); break;
    case orvfLand: ids.insert(f.Country); break;
    case orvfBeroep: ids.insert(f.Occupation); break;
    case orvfReligie: ids.insert(f.Religion); break;
    case orvfNotitie: ids.insert(f.Note); break;
    case orvfBronTekst: ids.insert(f.Source); break;
    default: break;
  }
}

void RelationIds(orvf pool, const HUWELIJK& h, std::set<uint32_t>& ids) {
  switch (pool) {
    case orvfPlaats: Insert(ids, {h.BannsPlace, h.StartPlace, h.ChurchPlace, h.DivorcePlace}); break;
    case orvfRedenScheiding: Insert(ids, {h.DivorceReason}); break;
    case orvfNotitie: Insert(ids, {h.Note}); break;
    case orvfBronTekst:
      Insert(ids, {h.BannsSource, h.StartSource, h.ChurchSource, h.DivorceSource});
      break;
    default: break;
  }
}

void BirthIds(orvf pool, const GEBOORTE& g, std::set<uint32_t>& ids) {
  if (pool == orvfPlaats) Insert(ids, {g.BaptismPlace});
  if (pool == orvfBronTekst) Insert(ids, {g.RegistrationSource, g.BirthSource, g.BaptismSource});
}

void DeathIds(orvf pool, const OVERLIJDEN& o, std::set<uint32_t>& ids) {
  if (pool == orvfPlaats) Insert(ids, {o.BurialPlace});
  if (pool == orvfOorzaakOverlijden) Insert(ids, {o.CauseOfDeath});
  if (pool == orvfBronTekst) Insert(ids, {o.DeathSource, o.BurialSource, o.RegistrationSource});
}

}  // namespace

void StamboomTeksten::SetAantekeningTeksten(AantekeningTeksten collect) { NotesCollector() = std::move(collect); }

const std::set<uint32_t>& StamboomTeksten::GetGebruikteTekstIds(int pool) {
  gebruikteTekstIds_.clear();
  CollectGebruikteTekstIds(pool, gebruikteTekstIds_);
  return gebruikteTekstIds_;
}

void StamboomTeksten::CollectGebruikteTekstIds(int poolNumber, std::set<uint32_t>& ids) {
  const auto kind = std::find_if(kTextPools.begin(), kTextPools.end(), [poolNumber](const TextPoolKind& k) {
    return static_cast<int>(k.PoolNumber) == poolNumber;
  });
  if (kind == kTextPools.end()) return;
  // While another thread holds the record files, they read as empty: the answer would miss texts.
  if (!RecordFileSizesVisible()) throw Exception(u"De bestanden zijn in gebruik door een andere taak.");
  const orvf pool = kind->Kind;
  if (pool == orvfAantekening) {
    const AantekeningTeksten& collect = NotesCollector();
    if (!collect) throw Exception(u"Fout in aantekeningenbestand");
    collect(tree_, ids);
    return;
  }
  // Files are read only for the pools their records can name (facts always: their value names the
  // pool of their kind).
  if (In(pool, {orvfCode, orvfAchternaam, orvfTussenvoegsel, orvfVoornaam, orvfPlaats, orvfUitzoeken, orvfNotitie})) {
    ForEachLive(tree_.filePersoon, [&](const PERSOON& p) { PersonIds(pool, p, ids); });
    // The list holds every person, those that a filter hides from the view included.
    for (uint32_t i = 0; i < tree_.PersonenLijst.Count(); ++i) PersonIds(pool, *tree_.PersonenLijst.GetItem(i), ids);
  }
  ForEachLive(tree_.fileFeit, [&](const FEIT& f) { FactIds(pool, f, ids); });
  for (uint32_t i = 0; i < tree_.FeitenLijst.Count(); ++i) FactIds(pool, *tree_.FeitenLijst[i], ids);
  if (In(pool, {orvfPlaats, orvfRedenScheiding, orvfNotitie, orvfBronTekst})) {
    ForEachLive(tree_.fileHuwelijk, [&](const HUWELIJK& h) { RelationIds(pool, h, ids); });
  }
  if (In(pool, {orvfPlaats, orvfBronTekst})) {
    ForEachLive(tree_.fileGeboorte, [&](const GEBOORTE& g) { BirthIds(pool, g, ids); });
  }
  if (In(pool, {orvfPlaats, orvfOorzaakOverlijden, orvfBronTekst})) {
    ForEachLive(tree_.fileOverlijden, [&](const OVERLIJDEN& o) { DeathIds(pool, o, ids); });
  }
  if (pool == orvfNotitie) {
    ForEachLive(tree_.fileBron, [&](const BRON& b) { Insert(ids, {b.Archive, b.Note}); });
    for (uint32_t i = 0; i < tree_.BronnenLijst.Count(); ++i)
      Insert(ids, {tree_.BronnenLijst[i]->Archive, tree_.BronnenLijst[i]->Note});
  }
  if (pool == orvfMateriaalTekst) {
    ForEachLive(tree_.fileMateriaal, [&](const ARCHIVE& a) { Insert(ids, {a.Path, a.Description}); });
    for (uint32_t i = 0; i < tree_.MateriaalLijst.Count(); ++i) {
      Insert(ids, {tree_.MateriaalLijst[i]->Path, tree_.MateriaalLijst[i]->Description});
    }
    for (uint32_t i = 0; i < tree_.fileMateriaalKoppeling.Count(); ++i)
      ids.insert(tree_.fileMateriaalKoppeling[i]->OmschrijvingId);
  }
  if (pool == orvfGroepNaam) ForEachLive(tree_.fileGroep, [&](const GROEP& g) { Insert(ids, {g.NameId}); });
  if (pool == orvfMatchUrlPrefix) {
    ForEachLive(tree_.fileMatch, [&](const MyHeritageMatch& m) { Insert(ids, {m.LinkTextId}); });
  }
}
