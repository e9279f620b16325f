// The format checks of an open tree: the rules of recordfiles/FormatChecks.h applied to every record
// file as the opening read it. The files are read on this thread first (counts, entry copies); the
// checks then run on several threads over those copies and over the pools' images, which nothing
// changes while the opening runs.
#include <algorithm>
#include <array>
#include <thread>
#include <tuple>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "recordfiles/FormatChecks.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

using formatcheck::Finding;
using formatcheck::Rule;

namespace {

using Check = std::function<std::vector<Finding>()>;

UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

constexpr const char16_t* kCrLf = u"\r\n";

void Note(std::vector<Finding>& found, const UnicodeString& file, Rule rule, uint64_t count) {
  if (count > 0) found.push_back({file, rule, count});
}

// The size and order of an index or link file: rules IndexSize and IndexOrder.
template <class File>
void CheckIndexFile(File& file, uint32_t entrySize, std::vector<Finding>& found) {
  const UnicodeString name = file.DisplayName();
  if (!formatcheck::IndexSizeFits(file.Size(), entrySize)) found.push_back({name, Rule::IndexSize, 1});
  if (file.ReadOutOfOrder()) found.push_back({name, Rule::IndexOrder, 1});
}

// An index that leads from a key to a record number: rules IndexUniqueKey (when `unique`) and
// RecordNumbers (when `data` is given), over a copy of its entries.
template <class T, class Key>
Check KeyedIndexCheck(IndexFile<T>& index, DataFileBase* data, bool unique, Key key) {
  std::vector<Finding> found;
  CheckIndexFile(index, IndexFile<T>::EntrySize, found);
  const uint32_t slotCount = data ? data->Count() : UINT32_MAX;
  return [name = index.DisplayName(), entries = index.Entries(), slotCount, unique, key, found]() mutable {
    if (unique) {
      Note(found, name, Rule::IndexUniqueKey,
           formatcheck::RepeatedKeys(entries, [&](const T& a, const T& b) { return key(a) == key(b); }));
    }
    Note(found, name, Rule::RecordNumbers,
         formatcheck::NumbersOutside(entries, slotCount, [](const T& entry) { return entry.RecordNr; }));
    return found;
  };
}

// A link file: rules IndexSize, IndexOrder and LinkMirrors.
template <class T>
Check JoinFileCheck(JoinFile<T>& file) {
  std::vector<Finding> found;
  CheckIndexFile(file, IndexFile<T>::EntrySize, found);
  return [name = file.DisplayName(), links = file.Entries(), found]() mutable {
    const auto less = [](const T& a, const T& b) { return CompareLinkKey(a, b) < 0; };
    Note(found, name, Rule::LinkMirrors, formatcheck::LinksWithoutMirror(links, &JoinFile<T>::Reverse, less));
    return found;
  };
}

// The relation index: every link with its mirror. Order and reliability are the link's own side's
// and may differ between the two.
Check RelatieIdxCheck(IndexFile<RELATIE_IDX>& index) {
  std::vector<Finding> found;
  CheckIndexFile(index, IndexFile<RELATIE_IDX>::EntrySize, found);
  return [name = index.DisplayName(), links = index.Entries(), found]() mutable {
    const auto less = [](const RELATIE_IDX& a, const RELATIE_IDX& b) {
      return std::tie(a.Persoon, a.Verwant, a.Type, a.HuwelijkId) < std::tie(b.Persoon, b.Verwant, b.Type, b.HuwelijkId);
    };
    Note(found, name, Rule::LinkMirrors, formatcheck::LinksWithoutMirror(links, &SpiegelRelatieKoppeling, less));
    return found;
  };
}

// An id that is no text but a marker (the publication's hidden surname).
constexpr uint32_t kMarkerId = 0xFFFFFFFF;

}  // namespace

std::vector<Finding> Stamboom::CheckFormats() {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<Check> checks;
  // The value-add file has no size promise (CheckBestandsGrootte passes it by too), so neither its
  // size nor the record numbers of its index are held against it.
  for (const RecordFileKind& kind : kDataFiles) {
    if (kind.Kind == orvfValueAdd) continue;
    auto* file = static_cast<DataFileBase*>(File(kind.Kind));
    if (!file->CheckBestandsGrootte()) checks.push_back([name = file->DisplayName()] {
      return std::vector<Finding>{{name, Rule::DataFileSize, 1}};
    });
  }
  checks.push_back(RelatieIdxCheck(RelatieIdx));
  checks.push_back(KeyedIndexCheck(fileGeboorteIdx, &fileGeboorte, true, [](const GEBOORTE_IDX& e) { return e.Persoon; }));
  checks.push_back(
      KeyedIndexCheck(fileOverlijdenIdx, &fileOverlijden, true, [](const OVERLIJDEN_IDX& e) { return e.Persoon; }));
  checks.push_back(
      KeyedIndexCheck(fileHuwelijkIdx, &fileHuwelijk, true, [](const HUWELIJK_IDX& e) { return e.HuwelijkId; }));
  checks.push_back(KeyedIndexCheck(fileGroepIdx, &fileGroep, true, [](const GROEP_IDX& e) { return e.Groep; }));
  checks.push_back(
      KeyedIndexCheck(fileConditieIdx, &fileConditie, false, [](const CONDITIE_IDX& e) { return e.Groep; }));
  checks.push_back(
      KeyedIndexCheck(fileMatchIdx, &fileMatch, false, [](const MyHeritageMatchIndex& e) { return e.Persoon; }));
  checks.push_back(KeyedIndexCheck(fileMatchValueIdx, static_cast<DataFileBase*>(nullptr), false,
                                   [](const MyHeritageValueAddIndex& e) { return e.Persoon; }));
  checks.push_back(JoinFileCheck(fileMateriaalKoppeling));
  checks.push_back(JoinFileCheck(fileFeitKoppeling));
  checks.push_back(JoinFileCheck(fileBronKoppeling));
  checks.push_back(JoinFileCheck(fileGroepKoppeling));

  // The pools first: their ids are what the records' text ids are tested against.
  std::array<formatcheck::PoolIds, kTextPoolCount> ids;
  std::vector<Check> pools;
  for (const TextPoolKind& kind : kTextPools) {
    const TxtFile<char16_t>* pool = textPools_[kind.Kind - kFirstTextPool].get();
    if (!pool) continue;
    pools.push_back([pool, &ids, slot = kind.Kind - kFirstTextPool] {
      formatcheck::PoolScan scan = formatcheck::ScanPool(pool->GetBuffer(), const_cast<TxtFile<char16_t>*>(pool)->Size());
      std::vector<Finding> found;
      Note(found, pool->DisplayName(), Rule::PoolFraming, scan.FramingBreaks);
      Note(found, pool->DisplayName(), Rule::PoolIds, scan.DuplicateIds);
      ids[slot] = std::move(scan.Ids);
      return found;
    });
  }
  pools.insert(pools.end(), checks.begin(), checks.end());
  std::vector<Finding> found = formatcheck::RunChecks(pools, threads);

  // The person records in memory, in one share per thread.
  const uint32_t persons = PersonenLijst.Count();
  const uint32_t share = persons / threads + 1;
  std::vector<std::array<uint64_t, kTextPoolCount>> missing(threads);
  std::vector<Check> shares;
  for (unsigned t = 0; t < threads; ++t) {
    shares.push_back([this, &ids, &missing, t, first = t * share, last = std::min(persons, (t + 1) * share)] {
      missing[t].fill(0);
      for (uint32_t i = first; i < last; ++i) {
        const PERSOON& person = *PersonenLijst.GetItem(i);
        for (const PersoonTekstVeld& field : kPersoonTekstVelden) {
          const uint32_t id = person.*field.Veld;
          const int slot = field.Pool - kFirstTextPool;
          if (id != 0 && id != kMarkerId && !ids[slot].Contains(id)) ++missing[t][slot];
        }
      }
      return std::vector<Finding>{};
    });
  }
  formatcheck::RunChecks(shares, threads);
  for (const TextPoolKind& kind : kTextPools) {
    uint64_t count = 0;
    for (const auto& part : missing) count += part[kind.Kind - kFirstTextPool];
    if (count > 0 && textPools_[kind.Kind - kFirstTextPool]) {
      found.push_back({textPools_[kind.Kind - kFirstTextPool]->DisplayName(), Rule::TextIds, count});
    }
  }
  for (const Finding& finding : found) {
    Log(u"Formaatcontrole: " + finding.File + u": " + formatcheck::RuleText(finding.Broken) + u" (" +
        IntToStr(static_cast<int64_t>(finding.Count)) + u")");
  }
  return found;
}

UnicodeString Stamboom::DamagedTreeMessage(const std::vector<Finding>& findings) {
  constexpr size_t kNamed = 8;
  UnicodeString list;
  for (size_t i = 0; i < findings.size() && i < kNamed; ++i) {
    if (i > 0) list += u"; ";
    list += findings[i].File + u": " + Tr(formatcheck::RuleText(findings[i].Broken));
  }
  if (findings.size() > kNamed) list += u"; ...";
  return Tr(u"Dit bestand is de vorige keer niet goed opgeslagen") + u". " + Tr(u"Beschadigd") + u": " + list + u"." +
         kCrLf + kCrLf + Tr(u"De stamboom is alleen-lezen geopend. Herstel de stamboom met") + u" " +
         Tr(u"Bestandscontrole en -reparatie") + u" " + Tr(u"of zet de laatste veiligheidskopie terug") + u".";
}

void Stamboom::CutTornRecords() {
  UnicodeString cut;
  const auto add = [&cut](const UnicodeString& name) { cut += (cut.IsEmpty() ? u"" : u", ") + name; };
  for (const RecordFileKind& kind : kDataFiles) {
    auto* file = static_cast<DataFileBase*>(File(kind.Kind));
    if (file->DropPartialSlot()) add(file->DisplayName());
  }
  for (auto& pool : textPools_) {
    if (pool && pool->DropTornTail()) add(pool->DisplayName());
  }
  if (cut.IsEmpty()) return;
  ShowInformation(Tr(u"Orvelin is de vorige keer niet goed afgesloten.") + u" " +
                  Tr(u"Een onvolledig record aan het einde van deze bestanden is verwijderd:") + u" " + cut + u".");
}

bool Stamboom::LeaveDamagedReadOnly() {
  if (!readOnly_) return true;
  if (const auto damage = CheckFormats(); !damage.empty()) {
    ShowInformation(DamagedTreeMessage(damage));
    OpenReadOnly();
    return false;
  }
  readOnly_ = false;
  if (direct_) editMark_.Attach(datamap_);
  return true;
}
