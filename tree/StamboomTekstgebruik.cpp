// Part of the text store (StamboomTeksten.h). Which texts of a value list the records of the tree
// refer to. Callers delete the texts outside the answer, so it must never miss one: every field of
// every live record that can hold an id of the pool is read, from the data files themselves and
// from the caches beside them.
#include <algorithm>

#include "platform/runtime/Exception.h"
#include "recordfiles/abcFile.h"
#include "tree/RecordTekstIds.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"
#include "tree/objFeit.h"

namespace {

StamboomTeksten::AantekeningTeksten& NotesCollector() {
  static StamboomTeksten::AantekeningTeksten collect;
  return collect;
}

// The record's ids of that pool.
template <class T>
void IdsOf(orvf pool, const T& record, std::set<uint32_t>& ids) {
  ForEachTekstId(record, [&](orvf of, uint32_t id) {
    if (of == pool) ids.insert(id);
  });
}

// Every live record of a data file.
template <class T, class F>
void ForEachLive(DataFile<T>& file, F&& visit) {
  file.ReadAllSlots([&](const T& record, uint32_t, int state) {
    if (state == 1) visit(record);
    return true;
  });
}

// Every live record of a data file and every record of the list beside it.
template <class T, class List>
void ReadAll(orvf pool, DataFile<T>& file, List& list, std::set<uint32_t>& ids) {
  ForEachLive(file, [&](const T& record) { IdsOf(pool, record, ids); });
  for (uint32_t i = 0; i < list.Count(); ++i) IdsOf(pool, *list[i], ids);
}

}  // namespace

void StamboomTeksten::SetAantekeningTeksten(AantekeningTeksten collect) { NotesCollector() = std::move(collect); }

const std::set<uint32_t>& StamboomTeksten::GetGebruikteTekstIds(int pool) {
  usedTextIds_.clear();
  CollectUsedTextIds(pool, usedTextIds_);
  return usedTextIds_;
}

void StamboomTeksten::CollectUsedTextIds(int poolNumber, std::set<uint32_t>& ids) {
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
  if (NamesPool(kPersonTextFields, pool)) {
    ForEachLive(tree_.filePersoon, [&](const PERSOON& p) { IdsOf(pool, p, ids); });
    // The list holds every person, those that a filter hides from the view included.
    for (uint32_t i = 0; i < tree_.PersonenLijst.Count(); ++i) IdsOf(pool, *tree_.PersonenLijst.GetItem(i), ids);
  }
  ReadAll(pool, tree_.fileFeit, tree_.FeitenLijst, ids);
  if (NamesPool(kRelationTextFields, pool)) {
    ForEachLive(tree_.fileHuwelijk, [&](const HUWELIJK& h) { IdsOf(pool, h, ids); });
  }
  if (NamesPool(kBirthTextFields, pool)) {
    ForEachLive(tree_.fileGeboorte, [&](const GEBOORTE& g) { IdsOf(pool, g, ids); });
  }
  if (NamesPool(kDeathTextFields, pool)) {
    ForEachLive(tree_.fileOverlijden, [&](const OVERLIJDEN& o) { IdsOf(pool, o, ids); });
  }
  if (NamesPool(kSourceTextFields, pool)) ReadAll(pool, tree_.fileBron, tree_.BronnenLijst, ids);
  if (NamesPool(kMaterialTextFields, pool) || NamesPool(kMaterialLinkTextFields, pool)) {
    ReadAll(pool, tree_.fileMateriaal, tree_.MateriaalLijst, ids);
    for (uint32_t i = 0; i < tree_.fileMateriaalKoppeling.Count(); ++i) IdsOf(pool, *tree_.fileMateriaalKoppeling[i], ids);
  }
  if (NamesPool(kGroupTextFields, pool)) ForEachLive(tree_.fileGroep, [&](const GROEP& g) { IdsOf(pool, g, ids); });
  if (NamesPool(kMatchTextFields, pool)) ForEachLive(tree_.fileMatch, [&](const MyHeritageMatch& m) { IdsOf(pool, m, ids); });
}
