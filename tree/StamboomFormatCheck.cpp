// The format checks of an open tree: the rules of recordfiles/FormatChecks.h applied to every record
// file as the opening read it. The files are read on this thread first (counts, entry copies); the
// checks then run on several threads over those copies, the pools' images and the lists, which
// nothing changes while the opening runs, and over the data files the lists leave out.
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <utility>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Streams.h"
#include "recordfiles/FormatChecks.h"
#include "tree/LinkMirrors.h"
#include "tree/RecordTekstIds.h"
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
    Note(found, name, Rule::LinkMirrors, MissingLinkMirrors(links).size());
    return found;
  };
}

// The relation index: every link with its mirror.
Check RelatieIdxCheck(IndexFile<RELATIE_IDX>& index) {
  std::vector<Finding> found;
  CheckIndexFile(index, IndexFile<RELATIE_IDX>::EntrySize, found);
  return [name = index.DisplayName(), links = index.Entries(), found]() mutable {
    Note(found, name, Rule::LinkMirrors, MissingRelatieMirrors(links).size());
    return found;
  };
}

using PoolIdSets = std::array<formatcheck::PoolIds, kTextPoolCount>;
using Missing = std::array<uint64_t, kTextPoolCount>;

// Counts the text ids (0 = none) that their pool lacks: rule TextIds.
struct MissingCounter {
  const PoolIdSets& ids;
  Missing& missing;
  void operator()(orvf pool, uint32_t id) const {
    const int slot = pool - kFirstTextPool;
    if (id != 0 && !ids[slot].Contains(id)) ++missing[slot];
  }
};

// The text-id check of `count` records, `range(first, last, counter)` visiting records first to
// last - 1, in one share per thread; each share counts into a part of its own.
template <class Range>
void AddTextIdShares(std::vector<Check>& shares, std::deque<Missing>& parts, const PoolIdSets& ids, uint32_t count,
                     unsigned threads, Range range) {
  const uint32_t share = count / threads + 1;
  for (uint32_t first = 0; first < count; first += share) {
    Missing& part = parts.emplace_back();
    part.fill(0);
    shares.push_back([&ids, &part, range, first, last = std::min(count, first + share)] {
      range(first, last, MissingCounter{ids, part});
      return std::vector<Finding>{};
    });
  }
}

// The records of a list in memory.
template <class List>
void AddListShares(std::vector<Check>& shares, std::deque<Missing>& parts, const PoolIdSets& ids, const List& list,
                   unsigned threads) {
  AddTextIdShares(shares, parts, ids, list.Count(), threads,
                  [&list](uint32_t first, uint32_t last, const MissingCounter& counter) {
                    for (uint32_t i = first; i < last; ++i) ForEachTekstId(*list[i], counter);
                  });
}

// The live records among `count` slots laid out as DataFile.h describes them.
template <class T>
void VisitSlots(const char* bytes, uint32_t count, const MissingCounter& counter) {
  constexpr size_t kSlot = DataFile<T>::SlotSize();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t info = 0;
    std::memcpy(&info, bytes + i * kSlot, 4);
    if (info != 0) continue;
    T record;
    std::memcpy(static_cast<void*>(&record), bytes + i * kSlot + 4, sizeof(T));
    ForEachTekstId(record, counter);
  }
}

// Slots read at once by a share of a data file.
constexpr uint32_t kChunkSlots = 8192;

// The records of a data file that the opening keeps in no list. In direct mode the file is what
// the record reads see: each share reads its own slots from it in chunks, the file's own stream
// untouched. In memory mode they are read from a copy of the image, taken on this thread (the
// files may be visible to it alone, a repair holding the tree).
template <class T>
void AddDataFileShares(std::vector<Check>& shares, std::deque<Missing>& parts, const PoolIdSets& ids,
                       DataFile<T>& file, std::string& image, unsigned threads) {
  constexpr size_t kSlot = DataFile<T>::SlotSize();
  if (!file.IsDirect()) {
    file.ReadImage(image);
    const size_t body = image.size() < DataFileBase::kHeaderSize ? 0 : image.size() - DataFileBase::kHeaderSize;
    const char* base = image.data() + DataFileBase::kHeaderSize;
    AddTextIdShares(shares, parts, ids, static_cast<uint32_t>(body / kSlot), threads,
                    [base](uint32_t first, uint32_t last, const MissingCounter& counter) {
                      VisitSlots<T>(base + first * kSlot, last - first, counter);
                    });
    return;
  }
  AddTextIdShares(shares, parts, ids, file.Count(), threads,
                  [path = file.FileName(), name = file.DisplayName()](uint32_t first, uint32_t last,
                                                                      const MissingCounter& counter) {
                    TFileStream stream(path, fmOpenRead | fmShareDenyNone | fmNoFollow);
                    std::vector<char> chunk(size_t{kChunkSlots} * kSlot);
                    for (uint32_t at = first; at < last; at += kChunkSlots) {
                      const uint32_t n = std::min(kChunkSlots, last - at);
                      const int64_t bytes = int64_t{n} * kSlot;
                      stream.Seek(DataFileBase::kHeaderSize + int64_t{at} * kSlot, soBeginning);
                      if (stream.Read(chunk.data(), bytes) != bytes) throw Exception(u"Kan record niet lezen uit " + name);
                      VisitSlots<T>(chunk.data(), n, counter);
                    }
                  });
}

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

  // Every record's text ids: the lists in memory, and the data files that the opening keeps in no
  // list, read in shares as well.
  std::deque<Missing> parts;
  std::vector<Check> shares;
  AddTextIdShares(shares, parts, ids, PersonenLijst.Count(), threads,
                  [this](uint32_t first, uint32_t last, const MissingCounter& counter) {
                    for (uint32_t i = first; i < last; ++i) {
                      ForEachTekstId(*PersonenLijst.GetItem(i), [&counter](orvf pool, uint32_t id) {
                        if (id != kMaskedSurnameId) counter(pool, id);
                      });
                    }
                  });
  AddListShares(shares, parts, ids, FeitenLijst, threads);
  AddListShares(shares, parts, ids, BronnenLijst, threads);
  AddListShares(shares, parts, ids, MateriaalLijst, threads);
  // Through the const side, which reads the links without merging any that wait.
  AddListShares(shares, parts, ids, std::as_const(fileMateriaalKoppeling), threads);
  std::array<std::string, 5> images;
  AddDataFileShares(shares, parts, ids, fileGeboorte, images[0], threads);
  AddDataFileShares(shares, parts, ids, fileOverlijden, images[1], threads);
  AddDataFileShares(shares, parts, ids, fileHuwelijk, images[2], threads);
  AddDataFileShares(shares, parts, ids, fileGroep, images[3], threads);
  AddDataFileShares(shares, parts, ids, fileMatch, images[4], threads);
  formatcheck::RunChecks(shares, threads);
  for (const TextPoolKind& kind : kTextPools) {
    uint64_t count = 0;
    for (const Missing& part : parts) count += part[kind.Kind - kFirstTextPool];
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
    ShowInformation(Tr(u"De bestandscontrole en -reparatie heeft niet alles kunnen herstellen.") + u" " +
                    DamagedTreeMessage(damage));
    OpenReadOnly();
    return false;
  }
  readOnly_ = false;
  if (direct_) editMark_.Attach(datamap_);
  return true;
}
