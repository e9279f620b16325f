// The steps of the check and repair that mend what the files break of their formats, where what
// the files hold suffices (the rules are in recordfiles/FormatChecks.h): index entries naming
// records past their data file go, slots whose state word is neither live nor deleted are marked
// deleted, live slots without their number (a page of zeros) go, an index that does not match its
// data file's records is made again from them, link-file entries that name no kind of record go, a
// mirror that differs from its link is made equal to it, missing link mirrors are added where no
// stored record contradicts them, a pool's torn last record is cut off, text ids that name no text
// are cleared, and of index entries with one key one stays. An index read out of order is sorted in
// memory and a partial entry dropped already; the run's final write puts both in the file. What
// cannot be mended (a pool's framing or a zero inside a text, an id or a record number stored twice,
// a field out of its range, a data file of the wrong size, a partner link whose relation names
// others) stays and the tree with it read-only.
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "checks/repair/thrBestandreparatie.h"
#include "recordfiles/FormatChecks.h"
#include "tree/LinkMirrors.h"
#include "tree/RecordKeys.h"
#include "tree/RecordRanges.h"
#include "tree/RecordTekstIds.h"
#include "tree/Stamboom.h"

namespace {

UnicodeString Number(uint64_t n) { return IntToStr(static_cast<int64_t>(n)); }

}  // namespace

struct Bestandreparatie::TextIds {
  std::array<formatcheck::PoolIds, kTextPoolCount> Ids;
  std::array<uint64_t, kTextPoolCount> Cleared{};
  bool Present[kTextPoolCount] = {};

  // Clears the id when its pool lacks it; answers whether it did.
  bool Clear(orvf pool, uint32_t& id) {
    const int slot = pool - kFirstTextPool;
    if (id == 0 || !Present[slot] || Ids[slot].Contains(id)) return false;
    id = 0;
    ++Cleared[slot];
    return true;
  }
};

void Bestandreparatie::RepairFormat() {
  Log(u"Bestandsreparatie formaat: herstel indexen, koppelingen en tekstverwijzingen");
  RepairAllSlots();
  RemoveEntriesPastFile(Files().fileGeboorteIdx, Files().fileGeboorte.Count());
  RemoveEntriesPastFile(Files().fileOverlijdenIdx, Files().fileOverlijden.Count());
  RemoveEntriesPastFile(Files().fileHuwelijkIdx, Files().fileHuwelijk.Count());
  RemoveEntriesPastFile(Files().fileGroepIdx, Files().fileGroep.Count());
  RemoveEntriesPastFile(Files().fileConditieIdx, Files().fileConditie.Count());
  RemoveEntriesPastFile(Files().fileMatchIdx, Files().fileMatch.Count());
  RemoveEntriesPastFile(Files().fileMatchValueIdx, Files().fileMatchValue.Count());
  RebuildIndexOfSlots(Files().fileGeboorte, Files().fileGeboorteIdx);
  RebuildIndexOfSlots(Files().fileOverlijden, Files().fileOverlijdenIdx);
  RebuildIndexOfSlots(Files().fileHuwelijk, Files().fileHuwelijkIdx);
  RebuildIndexOfSlots(Files().fileGroep, Files().fileGroepIdx);
  RebuildIndexOfSlots(Files().fileConditie, Files().fileConditieIdx);
  RebuildIndexOfSlots(Files().fileMatch, Files().fileMatchIdx);
  RebuildIndexOfSlots(Files().fileMatchValue, Files().fileMatchValueIdx);

  RemoveLinksOutOfRange(Files().fileMateriaalKoppeling);
  RemoveLinksOutOfRange(Files().fileFeitKoppeling);
  RemoveLinksOutOfRange(Files().fileBronKoppeling);
  RemoveLinksOutOfRange(Files().fileGroepKoppeling);
  RepairRelationMirrors();
  AlignMirrors(Files().fileMateriaalKoppeling);
  AlignMirrors(Files().fileFeitKoppeling);
  AlignMirrors(Files().fileBronKoppeling);
  AlignMirrors(Files().fileGroepKoppeling);
  RebuildRelationMirrors();
  AddMirrors(Files().fileMateriaalKoppeling);
  AddMirrors(Files().fileFeitKoppeling);
  AddMirrors(Files().fileBronKoppeling);
  AddMirrors(Files().fileGroepKoppeling);

  // A pool's last record cut short holds no text: it goes before the ids are looked up.
  for (const TextPoolKind& kind : kTextPools) {
    TxtFile<char16_t>* pool = tree_->GetTextPool(kind.Kind);
    if (pool && pool->DropTornTail()) LogFinding(1, u"Bestandsreparatie formaat: " + pool->DisplayName() + u": onvolledig laatste record verwijderd");
  }
  ClearMissingTexts();
}

template <class Idx>
void Bestandreparatie::RemoveEntriesPastFile(IndexFile<Idx>& index, uint32_t slotCount) {
  uint32_t n = 0;
  for (uint32_t i = index.Count(); i-- > 0;) {
    if (index[i]->RecordNr >= slotCount && index.Delete(i, false)) ++n;
  }
  if (n == 0) return;
  index.Write(false);
  LogFinding(n, u"Bestandsreparatie formaat: " + index.DisplayName() + u": " + Number(n) +
              u" verwijzingen naar records buiten het bestand verwijderd");
}

// An entry of a link file whose side names no kind of record links nothing (bytes a stray write
// left, as a file grown by a block of 0xFF): it goes.
template <class T>
void Bestandreparatie::RemoveLinksOutOfRange(JoinFile<T>& links) {
  std::vector<T> kept;
  kept.reserve(links.Count());
  links.ForEachEntry([&kept](const T& link) {
    if (FieldsOutOfRange(link) == 0) kept.push_back(link);
  });
  const uint64_t n = links.Count() - kept.size();
  if (n == 0 || !links.ReplaceEntries(kept)) return;
  LogFinding(n, u"Bestandsreparatie formaat: " + links.DisplayName() + u": " + Number(n) +
                    u" koppelingen zonder geldige soort verwijderd");
}

// An index whose entries name slots that hold other records, or that lacks live records, is made
// again from the records: each live record its entry.
template <class T, class Idx>
void Bestandreparatie::RebuildIndexOfSlots(DataFile<T>& file, IndexFile<Idx>& index) {
  std::vector<uint32_t> keys(file.Count(), 0);
  std::vector<Idx> entries;
  T record;
  for (uint32_t slot = 0; slot < file.Count() && !stop_; ++slot) {
    if (file.LeesRecordUitDataBestand(record, slot) != 1 || RecordKey(record) == 0) continue;
    keys[slot] = RecordKey(record);
    entries.push_back(IndexEntryOf(record, slot));
  }
  const formatcheck::SlotMatch match =
      formatcheck::MatchSlots(index.Entries(), keys, [](const Idx& entry) { return IndexKey(entry); });
  if (stop_ || (match.Wrong == 0 && match.Missing == 0) || !index.ReplaceEntries(entries)) return;
  index.Sort();
  index.Write(false);
  LogFinding(match.Wrong + match.Missing, u"Bestandsreparatie formaat: " + index.DisplayName() + u": " +
                                             Number(match.Wrong + match.Missing) +
                                             u" verwijzingen hersteld; de index is opnieuw opgebouwd uit de records");
}

template <class T>
void Bestandreparatie::AddMirrors(JoinFile<T>& links) {
  const std::vector<T> missing = MissingLinkMirrors(links);
  if (missing.empty() || !links.AddUnmirrored(missing)) return;
  LogFinding(missing.size(), u"Bestandsreparatie formaat: " + links.DisplayName() + u": " + Number(missing.size()) +
                           u" ontbrekende tegenhangers toegevoegd");
}

// ---- Slots --------------------------------------------------------------------------------------

// A state word other than live or deleted was read as deleted, and becomes so; a live slot without
// its number belongs to no record and is deleted. The lists are read again from the mended files.
void Bestandreparatie::RepairAllSlots() {
  if (RepairSlots(Files().filePersoon)) ReloadPersons();
  if (RepairSlots(Files().fileFeit)) ReloadFacts();
  if (RepairSlots(Files().fileBron)) ReloadSources();
  if (RepairSlots(Files().fileMateriaal)) ReloadMaterial();
  RepairSlots(Files().fileGeboorte);
  RepairSlots(Files().fileOverlijden);
  RepairSlots(Files().fileHuwelijk);
  RepairSlots(Files().fileGroep);
  RepairSlots(Files().fileConditie);
  RepairSlots(Files().fileMatch);
  RepairSlots(Files().fileMatchValue);
}

template <class T>
bool Bestandreparatie::RepairSlots(DataFile<T>& file) {
  std::string image;
  if (!file.ReadImage(image) || image.size() < DataFileBase::kHeaderSize) return false;
  constexpr size_t kSlot = DataFile<T>::SlotSize();
  const size_t slotCount = (image.size() - DataFileBase::kHeaderSize) / kSlot;
  uint32_t states = 0;
  uint32_t keys = 0;
  for (size_t slot = 0; slot < slotCount && !stop_; ++slot) {
    const char* bytes = image.data() + DataFileBase::kHeaderSize + slot * kSlot;
    uint32_t info = 0;
    std::memcpy(&info, bytes, 4);
    T record;
    std::memcpy(static_cast<void*>(&record), bytes + 4, sizeof(T));
    if (info == 1 || (info == 0 && RecordKey(record) != 0)) continue;
    if (!file.Delete(static_cast<uint32_t>(slot), true)) continue;
    ++(info == 0 ? keys : states);
  }
  if (states > 0) {
    LogFinding(states, u"Bestandsreparatie formaat: " + file.DisplayName() + u": " + Number(states) +
                     u" records met een onbekende status als verwijderd gemarkeerd");
  }
  if (keys > 0) {
    LogFinding(keys, u"Bestandsreparatie formaat: " + file.DisplayName() + u": " + Number(keys) +
                   u" records zonder nummer verwijderd");
  }
  return states + keys > 0;
}

// ---- Mirrors that differ from their link ------------------------------------------------------------

namespace {

// Of a link and its mirror, the one whose fields both take when they differ: the side of the lower
// number (of the lower kind first in a link file).
bool Leads(const RELATIE_IDX& link) { return link.Persoon < link.Verwant; }
template <class T>
bool Leads(const T& link) {
  return std::tie(link.ObjectSoort1, link.Id1) < std::tie(link.ObjectSoort2, link.Id2);
}

}  // namespace

// A stored entry whose mirror is missing while the mirror of a leading link with the same two
// persons and type is missing too: the two were one pair, and the follower takes the leader's
// fields (all but its own order).
void Bestandreparatie::RepairRelationMirrors() {
  IndexFile<RELATIE_IDX>& index = Files().RelatieIdx;
  std::vector<RELATIE_IDX> missing = MissingRelatieMirrors(index);
  if (missing.empty()) return;
  std::sort(missing.begin(), missing.end(), &RelatieMirrorLess);
  const auto isMissing = [&missing](const RELATIE_IDX& link) {
    return std::binary_search(missing.begin(), missing.end(), link, &RelatieMirrorLess);
  };
  using Ends = std::tuple<uint32_t, uint32_t, int16_t>;
  std::map<Ends, std::vector<uint32_t>> followers;
  for (uint32_t i = 0; i < index.Count(); ++i) {
    RELATIE_IDX mirror = *index[i];
    if (Leads(mirror) || mirror.Persoon == mirror.Verwant) continue;
    SpiegelRelatieKoppeling(mirror);
    if (isMissing(mirror)) followers[{index[i]->Persoon, index[i]->Verwant, index[i]->Type}].push_back(i);
  }
  uint32_t n = 0;
  for (const RELATIE_IDX& wanted : missing) {
    RELATIE_IDX leader = wanted;
    SpiegelRelatieKoppeling(leader);
    if (!Leads(leader)) continue;
    const auto found = followers.find({wanted.Persoon, wanted.Verwant, wanted.Type});
    if (found == followers.end() || found->second.size() != 1) continue;
    RELATIE_IDX& follower = *index[found->second.front()];
    follower.HuwelijkId = wanted.HuwelijkId;
    follower.Betrouwbaarheid = wanted.Betrouwbaarheid;
    follower.Soort = wanted.Soort;
    follower.Reserve = wanted.Reserve;
    found->second.clear();
    ++n;
  }
  if (n == 0) return;
  index.Sort();
  index.Write(false);
  LogFinding(n, u"Bestandsreparatie formaat: " + index.DisplayName() + u": " + Number(n) +
              u" tegenhangers gelijk gemaakt aan hun koppeling");
}

namespace {

// The partners that the relation records name, by relation id: a partner link under a relation
// whose record names two other persons is contradicted by it.
class RelationPartners {
 public:
  explicit RelationPartners(DataFile<HUWELIJK>& file) {
    HUWELIJK record;
    for (uint32_t slot = 0; slot < file.Count(); ++slot) {
      if (file.LeesRecordUitDataBestand(record, slot) == 1) {
        partners_.emplace(record.RelationId, std::minmax(record.Partner1, record.Partner2));
      }
    }
  }
  // A record of the link's relation is stored and none of them names both of its persons.
  bool Contradicts(const RELATIE_IDX& link) const {
    if (link.Type != RelatieType::Partner || link.HuwelijkId == 0) return false;
    const auto [first, last] = partners_.equal_range(link.HuwelijkId);
    if (first == last) return false;
    const std::pair<uint32_t, uint32_t> pair = std::minmax(link.Persoon, link.Verwant);
    return std::none_of(first, last, [&pair](const auto& entry) { return entry.second == pair; });
  }

 private:
  std::multimap<uint32_t, std::pair<uint32_t, uint32_t>> partners_;
};

// Whether `stored` is `wanted` with one of its two persons changed: all the other fields equal.
bool OneEndChanged(const RELATIE_IDX& stored, const RELATIE_IDX& wanted) {
  const bool samePerson = stored.Persoon == wanted.Persoon;
  const bool sameRelative = stored.Verwant == wanted.Verwant;
  return samePerson != sameRelative && stored.Type == wanted.Type && stored.HuwelijkId == wanted.HuwelijkId &&
         stored.Betrouwbaarheid == wanted.Betrouwbaarheid && stored.Soort == wanted.Soort &&
         stored.Reserve == wanted.Reserve;
}

}  // namespace

// The mirrors that the relation index lacks, put back only where no stored record contradicts
// them. A partner link whose relation record names two other persons (one of its ends changed by a
// stray write) gets no mirror: its mirror would give a person a partner who never was one. When
// the other side of that relation lacks its mirror too, the two together with the record say what
// the link was, and it is given its end back; otherwise it is reported and stays.
void Bestandreparatie::RebuildRelationMirrors() {
  IndexFile<RELATIE_IDX>& index = Files().RelatieIdx;
  const std::vector<RELATIE_IDX> missing = MissingRelatieMirrors(index);
  if (missing.empty()) return;
  const RelationPartners partners(Files().fileHuwelijk);
  // The stored links without their mirror that their relation record contradicts.
  std::vector<RELATIE_IDX> contradicted;
  for (RELATIE_IDX link : missing) {
    if (!partners.Contradicts(link)) continue;
    SpiegelRelatieKoppeling(link);
    contradicted.push_back(link);
  }
  std::sort(contradicted.begin(), contradicted.end(), &RelatieMirrorLess);
  std::vector<uint32_t> suspects;
  for (uint32_t i = 0; i < index.Count(); ++i) {
    if (std::binary_search(contradicted.begin(), contradicted.end(), *index[i], &RelatieMirrorLess)) suspects.push_back(i);
  }
  std::vector<RELATIE_IDX> added;
  uint32_t rebuilt = 0;
  for (const RELATIE_IDX& wanted : missing) {
    if (partners.Contradicts(wanted)) continue;
    const auto matches = [&](uint32_t position) { return OneEndChanged(*index[position], wanted); };
    const auto found = std::find_if(suspects.begin(), suspects.end(), matches);
    if (found == suspects.end() || std::find_if(std::next(found), suspects.end(), matches) != suspects.end()) {
      added.push_back(wanted);
      continue;
    }
    RELATIE_IDX& link = *index[*found];
    const uint32_t order = link.Volgorde;
    link = wanted;
    link.Volgorde = order;
    suspects.erase(found);
    ++rebuilt;
  }
  const UnicodeString name = u"Bestandsreparatie formaat: " + index.DisplayName() + u": ";
  if (rebuilt > 0) {
    index.Sort();
    if (index.Write(false)) {
      LogFinding(rebuilt, name + Number(rebuilt) + u" koppelingen hersteld uit hun tegenhanger en hun relatie");
    }
  }
  if (!added.empty() && index.AddRange(added)) {
    LogFinding(added.size(), name + Number(added.size()) + u" ontbrekende tegenhangers toegevoegd");
  }
  if (!suspects.empty()) {
    LogFinding(suspects.size(), name + Number(suspects.size()) +
                                    u" koppelingen zonder tegenhanger niet hersteld: hun relatie noemt andere partners");
  }
}

// The same in a link file, where the four key words name a link and its mirror.
template <class T>
void Bestandreparatie::AlignMirrors(JoinFile<T>& links) {
  std::vector<T> missing = MissingLinkMirrors(links);
  if (missing.empty()) return;
  std::sort(missing.begin(), missing.end(), &LinkLess<T>);
  const auto isMissing = [&missing](const T& link) {
    return std::binary_search(missing.begin(), missing.end(), link, &LinkLess<T>);
  };
  uint32_t n = 0;
  for (const T& wanted : missing) {
    T leader = wanted;
    JoinFile<T>::Reverse(leader);
    T stored = wanted;
    if (!Leads(leader) || !links.Find(stored)) continue;
    T mirror = stored;
    JoinFile<T>::Reverse(mirror);
    // The stored entry with the mirror's key is a follower whose own mirror is missing too.
    if (!isMissing(mirror) || !links.Change(leader)) continue;
    ++n;
  }
  if (n == 0) return;
  LogFinding(n, u"Bestandsreparatie formaat: " + links.DisplayName() + u": " + Number(n) +
              u" tegenhangers gelijk gemaakt aan hun koppeling");
}

// ---- Text ids -------------------------------------------------------------------------------------

// Each record's text ids that name no live text of their pool become 0 ("no text"): the record
// stays, without the text that is gone. The lists are read again from the mended files.
void Bestandreparatie::ClearMissingTexts() {
  TextIds pools;
  for (const TextPoolKind& kind : kTextPools) {
    TxtFile<char16_t>* pool = tree_->GetTextPool(kind.Kind);
    if (!pool) continue;
    const int slot = kind.Kind - kFirstTextPool;
    pools.Ids[slot] = formatcheck::ScanPool(pool->GetBuffer(), pool->Size()).Ids;
    pools.Present[slot] = true;
  }
  if (ClearMissingTextsIn(Files().filePersoon, pools)) ReloadPersons();
  if (ClearMissingTextsIn(Files().fileFeit, pools)) ReloadFacts();
  if (ClearMissingTextsIn(Files().fileBron, pools)) ReloadSources();
  if (ClearMissingTextsIn(Files().fileMateriaal, pools)) ReloadMaterial();
  ClearMissingTextsIn(Files().fileGeboorte, pools);
  ClearMissingTextsIn(Files().fileOverlijden, pools);
  ClearMissingTextsIn(Files().fileHuwelijk, pools);
  ClearMissingTextsIn(Files().fileGroep, pools);
  ClearMissingTextsIn(Files().fileMatch, pools);
  JoinFile<ARCHIVE_KOPPELING>& links = Files().fileMateriaalKoppeling;
  for (uint32_t i = 0; i < links.Count(); ++i) {
    ARCHIVE_KOPPELING link = *links[i];
    bool changed = false;
    ForEachTekstId(link, [&](orvf pool, uint32_t& id) { changed = pools.Clear(pool, id) || changed; });
    if (changed) links.Change(link);
  }
  for (const TextPoolKind& kind : kTextPools) {
    const uint64_t n = pools.Cleared[kind.Kind - kFirstTextPool];
    if (n == 0) continue;
    LogFinding(n, u"Bestandsreparatie formaat: " + tree_->GetTextPool(kind.Kind)->DisplayName() + u": " + Number(n) +
                u" verwijzingen naar ontbrekende teksten gewist");
  }
}

template <class T>
bool Bestandreparatie::ClearMissingTextsIn(DataFile<T>& file, TextIds& pools) {
  bool any = false;
  const uint32_t count = file.Count();
  for (uint32_t slot = 0; slot < count && !stop_; ++slot) {
    T record;
    if (file.LeesRecordUitDataBestand(record, slot) != 1) continue;
    bool changed = false;
    ForEachTekstId(record, [&](orvf pool, uint32_t& id) {
      if (id != kMaskedSurnameId || !std::is_same_v<T, PERSOON>) changed = pools.Clear(pool, id) || changed;
    });
    if (changed && file.Write(record, slot, true)) any = true;
  }
  return any;
}

// ---- One entry per key ----------------------------------------------------------------------------

// After the passes, which choose between two relation records on their contents: of entries that
// still share a key, the one naming the last written live record stays, and the other records go.
void Bestandreparatie::RepairDuplicateKeys() {
  KeepOnePerKey(Files().fileGeboorteIdx, Files().fileGeboorte, [](const GEBOORTE_IDX& e) { return e.Persoon; });
  KeepOnePerKey(Files().fileOverlijdenIdx, Files().fileOverlijden,
                    [](const OVERLIJDEN_IDX& e) { return e.Persoon; });
  KeepOnePerKey(Files().fileHuwelijkIdx, Files().fileHuwelijk, [](const HUWELIJK_IDX& e) { return e.HuwelijkId; });
  KeepOnePerKey(Files().fileGroepIdx, Files().fileGroep, [](const GROEP_IDX& e) { return e.Groep; });
}

template <class Idx, class T, class Key>
void Bestandreparatie::KeepOnePerKey(IndexFile<Idx>& index, DataFile<T>& file, Key key) {
  uint32_t n = 0;
  for (uint32_t first = 0; first < index.Count() && !stop_;) {
    uint32_t end = first + 1;
    while (end < index.Count() && key(*index[end]) == key(*index[first])) ++end;
    if (end - first > 1) {
      // The latest live record; when none is live, the latest.
      uint32_t keep = first;
      bool keepLive = false;
      T record;
      for (uint32_t i = first; i < end; ++i) {
        const bool live = file.LeesRecordUitDataBestand(record, index[i]->RecordNr) == 1;
        if ((live && !keepLive) || (live == keepLive && index[i]->RecordNr > index[keep]->RecordNr)) {
          keep = i;
          keepLive = live;
        }
      }
      const uint32_t kept = index[keep]->RecordNr;
      for (uint32_t i = end; i-- > first;) {
        if (i == keep) continue;
        if (index[i]->RecordNr != kept) file.Delete(index[i]->RecordNr, true);
        index.Delete(i, false);
        ++n;
      }
      end = first + 1;
    }
    first = end;
  }
  if (n == 0) return;
  index.Write(false);
  LogFinding(n, u"Bestandsreparatie formaat: " + index.DisplayName() + u": " + Number(n) + u" dubbele sleutels verwijderd");
}
