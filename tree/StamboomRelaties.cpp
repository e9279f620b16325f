// Relation links and the relative queries: every link is an entry of the relation index together
// with its mirror; a query finds the first entry of the person and walks that person's run.
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/StringTool.h"
#include "recordfiles/KeptPositions.h"
#include "tree/Stamboom.h"
#include "tree/PersonPrefetch.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPrivacy.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

// The identity of a link: person, other person, kind, qualifier, relation id.
int16_t CompareLink(void*, const void* key, const void* entry) {
  return CompareRelatieKoppeling(*static_cast<const RELATIE_IDX*>(key), *static_cast<const RELATIE_IDX*>(entry));
}
const KeyComparison kLinkIdentity{CompareLink, nullptr};
// What the identity orders by first: the person.
uint32_t LinkPerson(const RELATIE_IDX& link) { return link.Persoon; }

constexpr int32_t kReliabilityOnly = 99;
constexpr unsigned kNameFlags = nsStringTool::IgnoreCase | nsStringTool::IgnoreDiacritics;

template <class V>
int Three(V a, V b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The date a partner relation is ordered by: its start, else the church marriage, else the banns.
uint32_t RelationDateOf(const HUWELIJK& h) {
  if (h.StartDate != 0) return h.StartDate;
  if (h.ChurchDate != 0) return h.ChurchDate;
  return h.BannsDate;
}

// The event a partner entry shows and is ordered by: the start, else the church marriage, else the
// banns, the first that holds a date or a place (event 0, 1, 2); the outputs are untouched for none.
void ShownPartnerEvent(const HUWELIJK& relation, uint32_t& date, uint32_t& place, uint32_t& event) {
  if (relation.StartDate != 0 || relation.StartPlace != 0) {
    date = relation.StartDate;
    place = relation.StartPlace;
    event = 0;
  } else if (relation.ChurchDate != 0 || relation.ChurchPlace != 0) {
    date = relation.ChurchDate;
    place = relation.ChurchPlace;
    event = 1;
  } else if (relation.BannsDate != 0 || relation.BannsPlace != 0) {
    date = relation.BannsDate;
    place = relation.BannsPlace;
    event = 2;
  }
}

}  // namespace

namespace {

// The order of two births on one date: the time, then the person number.
int CompareBirthTimes(const PERSOON& a, const PERSOON& b) {
  if (const int byTime = Three(static_cast<int32_t>(a.BirthTime), static_cast<int32_t>(b.BirthTime))) return byTime;
  return Three(a.Number, b.Number);
}

}  // namespace

int CompareBirths(const PERSOON& a, const PERSOON& b) {
  if (const int byDate = PackedDate::CompareRaw(a.GetGeboorteSorteerDatum(), b.GetGeboorteSorteerDatum()))
    return byDate;
  return CompareBirthTimes(a, b);
}

uint32_t BirthOrderKey(const PERSOON& p) { return PackedDate::CompareKey(p.GetGeboorteSorteerDatum()); }

int CompareBirthsByKey(uint32_t keyA, const PERSOON& a, uint32_t keyB, const PERSOON& b) {
  if (const int byDate = Three(keyA, keyB)) return byDate;
  return CompareBirthTimes(a, b);
}

namespace {

// The group of a link kind in the standard order; lists that mix groups order by group first.
int OrderGroup(int16_t kind) {
  switch (kind) {
    case RelatieType::Partner:
      return 0;
    case RelatieType::Ouder:
      return 1;
    case RelatieType::Kind:
      return 2;
    default:
      return 3;
  }
}

// Whether `entry` points into the index's own array.
bool PointsInto(const IndexFile<RELATIE_IDX>& index, const RELATIE_IDX* entry) {
  if (index.Count() == 0) return false;
  const RELATIE_IDX* first = index[0];
  return !std::less<const RELATIE_IDX*>()(entry, first) && std::less<const RELATIE_IDX*>()(entry, first + index.Count());
}

// A relative as the link query orders it: the link and what the order reads, the relative's stored
// record pointed at rather than copied.
struct LinkedRelative {
  RELATIE_IDX Relatie;
  const PERSOON_REC* Persoon;
  uint32_t RelationDate;
};

// The pick of every link.
bool AnyLink(const RELATIE_IDX&) { return true; }

// A buffer of links lent from the one kept on this thread and given back at the end of its use:
// a query made for the relatives of every person then allocates nothing. A use inside another
// finds none kept and takes a new one.
class LentLinks {
 public:
  LentLinks() { links.swap(Kept()); }
  ~LentLinks() {
    links.clear();
    Kept().swap(links);
  }
  LentLinks(const LentLinks&) = delete;
  LentLinks& operator=(const LentLinks&) = delete;
  std::vector<RELATIE_IDX> links;

 private:
  static std::vector<RELATIE_IDX>& Kept() {
    thread_local std::vector<RELATIE_IDX> kept;
    return kept;
  }
};

const PERSOON& RelativeOf(const PEREL& entry) { return entry.Persoon; }
const PERSOON& RelativeOf(const LinkedRelative& entry) { return *entry.Persoon; }

}  // namespace

// --- Changing links -------------------------------------------------------------------------------

bool StamboomRelaties::RemoveLink(const RELATIE_IDX& link) {
  const int position = tree_.RelatieIdx.GetPosition(link, kLinkIdentity);
  return position >= 0 && tree_.RelatieIdx.Delete(static_cast<uint32_t>(position), false);
}

bool StamboomRelaties::DeleteRelatieQuietly(const RELATIE_IDX& entry) {
  RELATIE_IDX mirror = entry;
  SpiegelRelatieKoppeling(mirror);
  const bool removed = RemoveLink(entry);
  const bool mirrorRemoved = RemoveLink(mirror);
  return removed || mirrorRemoved;
}

bool StamboomRelaties::AddRelatieKoppeling(const RELATIE_IDX* entry, bool resort) {
  WriteLock lock(tree_.GetLock());
  const RELATIE_IDX link = *entry;
  bool stored = false;
  // Both halves wait at the index's tail until something reads it: an add costs the same in a tree
  // of any size.
  if (!tree_.RelatieIdx.AppendIfAbsent(link, kLinkIdentity, LinkPerson, stored)) return false;
  RELATIE_IDX mirror = link;
  SpiegelRelatieKoppeling(mirror);
  if (!tree_.RelatieIdx.AppendIfAbsent(mirror, kLinkIdentity, LinkPerson, stored)) {
    // The mirror exists already (a link of a person to itself): the first half stays.
    if (!stored) tree_.RelatieIdx.Remove(link, true, kLinkIdentity);
    return false;
  }
  if (resort) tree_.Personen().ResortPersonenLijst();
  tree_.Groepen().MarkGroepenNaKoppeling(link);
  return true;
}

bool StamboomRelaties::DeleteRelatie(const RELATIE_IDX* entry, bool resort) {
  WriteLock lock(tree_.GetLock());
  const RELATIE_IDX link = *entry;
  if (DeleteRelatieQuietly(link)) tree_.RelatieIdx.Write(false);
  if (resort) tree_.Personen().ResortPersonenLijst();
  tree_.Groepen().MarkGroepenNaKoppeling(link);
  return true;
}

bool StamboomRelaties::SetRelatieKoppelingSoort(RELATIE_IDX* entry, int32_t code) {
  WriteLock lock(tree_.GetLock());
  RELATIE_IDX link = *entry;
  if (code == kReliabilityOnly) {
    RELATIE_IDX mirror = link;
    SpiegelRelatieKoppeling(mirror);
    bool found = false;
    for (const RELATIE_IDX& half : {link, mirror}) {
      const int position = tree_.RelatieIdx.GetPosition(half, kLinkIdentity);
      if (position < 0) continue;
      tree_.RelatieIdx[static_cast<uint32_t>(position)]->Betrouwbaarheid = link.Betrouwbaarheid;
      found = true;
    }
    if (found) tree_.RelatieIdx.Write(false);
    return found;
  }
  RELATIE_IDX changed = link;
  changed.Soort = code;
  // The entry may lie in the index itself, which the removal moves: it is changed only when it
  // is the caller's own copy.
  const bool inIndex = PointsInto(tree_.RelatieIdx, entry);
  if (!ReplaceRelatieKoppeling(link, changed)) return false;
  if (!inIndex) entry->Soort = code;
  return true;
}

bool StamboomRelaties::SetRelatieKoppelingType(RELATIE_IDX* entry, uint16_t type) {
  WriteLock lock(tree_.GetLock());
  const RELATIE_IDX link = *entry;
  RELATIE_IDX changed = link;
  changed.Type = static_cast<int16_t>(type);
  const bool inIndex = PointsInto(tree_.RelatieIdx, entry);
  if (!ReplaceRelatieKoppeling(link, changed)) return false;
  if (!inIndex) entry->Type = changed.Type;
  return true;
}

// The old link goes only when the new one can take its place: a changed link that exists already
// would otherwise be merged into it, and a refused add would lose the link. A refused add puts the
// old link back.
bool StamboomRelaties::ReplaceRelatieKoppeling(const RELATIE_IDX& oud, const RELATIE_IDX& nieuw) {
  RELATIE_IDX mirror = nieuw;
  SpiegelRelatieKoppeling(mirror);
  if (CompareRelatieKoppeling(oud, nieuw) == 0) return tree_.RelatieIdx.Contains(oud, kLinkIdentity);
  if (tree_.RelatieIdx.Contains(nieuw, kLinkIdentity) || tree_.RelatieIdx.Contains(mirror, kLinkIdentity)) return false;
  if (!tree_.RelatieIdx.Contains(oud, kLinkIdentity)) return false;
  DeleteRelatie(&oud, false);
  if (AddRelatieKoppeling(&nieuw, false)) return true;
  AddRelatieKoppeling(&oud, false);
  return false;
}

bool StamboomRelaties::SetRelatieKoppelingVlaggen(RELATIE_IDX* entry) {
  return SetRelatieKoppelingSoort(entry, kReliabilityOnly);
}

bool StamboomRelaties::RelinkRelatieKoppeling(const RELATIE_IDX* entry, uint32_t relatieId) {
  WriteLock lock(tree_.GetLock());
  RELATIE_IDX link = *entry;
  const std::vector<RELATIE_IDX> children = LinksOfPerson(link.Persoon, [&](const RELATIE_IDX& l) {
    return l.Type == RelatieType::Kind && l.Verwant == link.Verwant && l.Soort == link.Soort;
  });
  bool removed = false;
  for (const RELATIE_IDX& child : children) removed = DeleteRelatieQuietly(child) || removed;
  if (removed) tree_.RelatieIdx.Write(false);
  link.HuwelijkId = relatieId;
  AddRelatieKoppeling(&link, false);
  return true;
}

// --- Queries --------------------------------------------------------------------------------------

template <class Picks>
bool StamboomRelaties::CollectLinks(uint32_t persoon, const Picks& picks, std::vector<RELATIE_IDX>& links) const {
  const int first = KeptLinkPosition(tree_.RelatieIdx, persoon);
  if (first < 0) return false;
  CollectLinksFrom(static_cast<uint32_t>(first), persoon, picks, links);
  return true;
}

template <class Picks>
void StamboomRelaties::CollectLinksFrom(uint32_t first, uint32_t persoon, const Picks& picks,
                                        std::vector<RELATIE_IDX>& links) const {
  // Read through the index's const side, which readers on several threads may share.
  const IndexFile<RELATIE_IDX>& index = tree_.RelatieIdx;
  uint32_t count = 0;
  const RELATIE_IDX* entries = index.OrderedEntries(count);
  for (uint32_t i = first; i < count; ++i) {
    const RELATIE_IDX& link = entries ? entries[i] : *index[i];
    if (link.Persoon != persoon) break;
    if (picks(link)) links.push_back(link);
  }
}

std::vector<RELATIE_IDX> StamboomRelaties::LinksOfPerson(uint32_t persoon,
                                                         const std::function<bool(const RELATIE_IDX&)>& picks) const {
  std::vector<RELATIE_IDX> links;
  if (picks) {
    CollectLinks(persoon, picks, links);
  } else {
    CollectLinks(persoon, AnyLink, links);
  }
  return links;
}

std::set<uint32_t> StamboomRelaties::SiblingNumbers(uint32_t persoon) const {
  std::set<uint32_t> siblings;
  for (const RELATIE_IDX& parent :
       LinksOfPerson(persoon, [](const RELATIE_IDX& l) { return l.Type == RelatieType::Ouder; })) {
    for (const RELATIE_IDX& child :
         LinksOfPerson(parent.Verwant, [](const RELATIE_IDX& l) { return l.Type == RelatieType::Kind; })) {
      if (child.Verwant != persoon) siblings.insert(child.Verwant);
    }
  }
  return siblings;
}

bool StamboomRelaties::HeeftRelaties(uint32_t persoon) const {
  return KeptLinkPosition(tree_.RelatieIdx, persoon) >= 0;
}

uint32_t StamboomRelaties::GetAantalKinderen(uint32_t persoon) const {
  return static_cast<uint32_t>(
      LinksOfPerson(persoon, [](const RELATIE_IDX& l) { return l.Type == RelatieType::Kind; }).size());
}

uint32_t StamboomRelaties::CountOuders(uint32_t persoon, int32_t kwalificatie) const {
  return static_cast<uint32_t>(LinksOfPerson(persoon, [&](const RELATIE_IDX& l) {
                                 return l.Type == RelatieType::Ouder && l.Soort == kwalificatie;
                               }).size());
}

uint32_t StamboomRelaties::FindRelatie(uint32_t persoon, int16_t kwalificatie, uint8_t geslacht,
                                       uint32_t filter) const {
  const std::vector<RELATIE_IDX> parents = LinksOfPerson(persoon, [&](const RELATIE_IDX& l) {
    return l.Type == RelatieType::Ouder && l.Soort == kwalificatie && (filter == 0 || l.Verwant == filter);
  });
  for (const RELATIE_IDX& link : parents) {
    const PERSOON_REC* parent = tree_.PersonenLijst.FindPersoon(link.Verwant);
    if (parent && parent->Sex == geslacht) return link.Verwant;
  }
  return 0;
}

bool StamboomRelaties::HeeftKindKoppeling(uint32_t persoon, uint32_t kind, int32_t kwalificatie) const {
  return !LinksOfPerson(persoon, [&](const RELATIE_IDX& l) {
            return l.Type == RelatieType::Kind && l.Verwant == kind && l.Soort == kwalificatie;
          }).empty();
}

bool StamboomRelaties::FindKoppelingVanRelatie(uint32_t persoon, uint32_t relatieId, RELATIE_IDX& out) const {
  const std::vector<RELATIE_IDX> links =
      LinksOfPerson(persoon, [&](const RELATIE_IDX& l) { return l.HuwelijkId == relatieId; });
  if (links.empty()) return false;
  out = links.front();
  return true;
}

void StamboomRelaties::FillPartnerData(PEREL& entry) {
  HUWELIJK relation;
  tree_.Publicatie().GetHuwelijk(entry.Relatie.HuwelijkId, entry.Relatie.Persoon, entry.Relatie.Verwant, relation,
                                 true);
  entry.RelationType = relation.RelationType;
  if (relation.RelationType == HuwelijkType::GeenRelatie) return;
  ShownPartnerEvent(relation, entry.RelationDate, entry.RelationPlace, entry.EventCode);
  entry.EndDate = relation.DivorceDate;
  entry.EndPlace = relation.DivorcePlace;
  entry.DivorceReasonFlag = relation.DivorceReason != 0 ? 1u : 0u;
  entry.NoteId = relation.Note;
}

uint32_t StamboomRelaties::PartnerOrderDate(const RELATIE_IDX& link) {
  HUWELIJK relation;
  tree_.Publicatie().GetHuwelijk(link.HuwelijkId, link.Persoon, link.Verwant, relation, true);
  uint32_t date = 0, place = 0, event = 0;
  if (relation.RelationType != HuwelijkType::GeenRelatie) ShownPartnerEvent(relation, date, place, event);
  return date;
}

void StamboomRelaties::SortPerelList(PERSOON_RELATIE& lijst, bool keepOrder) {
  SortRelatives(lijst.Items(), keepOrder);
}

template <class Entry>
void StamboomRelaties::SortRelatives(std::vector<Entry>& items, bool keepOrder) {
  if (keepOrder) {
    std::sort(items.begin(), items.end(),
              [](const Entry& a, const Entry& b) { return a.Relatie.Volgorde < b.Relatie.Volgorde; });
    return;
  }
  // A thread that publishes sees relation data the privacy decision may have blanked: its partners
  // are ordered by the stored dates.
  const bool publishing = nsPrivacy::ThreadWantsFilter();
  const TxtFile<char16_t>* surnames = tree_.GetTextPool(orvfAchternaam);
  auto surname = [surnames](const PERSOON& p) { return surnames ? surnames->getText(p.Surname) : UnicodeString(); };
  auto less = [&](const Entry& a, const Entry& b) {
    const int group = OrderGroup(a.Relatie.Type);
    if (group != OrderGroup(b.Relatie.Type)) return group < OrderGroup(b.Relatie.Type);
    switch (group) {
      case 0: {
        uint32_t dateA = a.RelationDate;
        uint32_t dateB = b.RelationDate;
        if (publishing) {
          HUWELIJK ra, rb;
          dateA = ReadRelationRecord(a.Relatie.HuwelijkId, ra) ? RelationDateOf(ra) : 0;
          dateB = ReadRelationRecord(b.Relatie.HuwelijkId, rb) ? RelationDateOf(rb) : 0;
        }
        if (const int byDate = PackedDate::CompareRaw(dateA, dateB)) return byDate < 0;
        return a.Relatie.HuwelijkId < b.Relatie.HuwelijkId;
      }
      case 1:
        if (a.Relatie.Soort != b.Relatie.Soort) return a.Relatie.Soort < b.Relatie.Soort;
        return RelativeOf(a).Sex > RelativeOf(b).Sex;
      case 2:
        return CompareBirths(RelativeOf(a), RelativeOf(b)) < 0;
      default: {
        const PERSOON& pa = RelativeOf(a);
        const PERSOON& pb = RelativeOf(b);
        if (const int byDate = PackedDate::CompareRaw(pa.GetGeboorteSorteerDatum(), pb.GetGeboorteSorteerDatum())) {
          return byDate < 0;
        }
        if (pa.BirthTime != pb.BirthTime)
          return static_cast<int32_t>(pa.BirthTime) < static_cast<int32_t>(pb.BirthTime);
        if (const int byDeath =
                PackedDate::CompareRaw(pa.GetOverlijdenSorteerDatum(), pb.GetOverlijdenSorteerDatum())) {
          return byDeath < 0;
        }
        if (const int byName = nsStringTool::Compare(surname(pa), surname(pb), kNameFlags)) return byName < 0;
        return pa.Number < pb.Number;
      }
    }
  };
  std::sort(items.begin(), items.end(), less);
}

template <class Picks>
bool StamboomRelaties::AppendRelatives(uint32_t persoon, const Picks& picks, PERSOON_RELATIE& lijst, bool stored) {
  LentLinks lent;
  std::vector<RELATIE_IDX>& links = lent.links;
  if (!CollectLinks(persoon, picks, links)) return false;
  // Entries are built in place: a person record is large, and outputs ask for every relative of
  // every person.
  std::vector<PEREL>& items = lijst.Items();
  items.reserve(items.size() + links.size());
  if (links.size() > 1) {
    for (const RELATIE_IDX& link : links) PrefetchPersoon(tree_.Personen(), link.Verwant);
  }
  for (const RELATIE_IDX& link : links) {
    PEREL& entry = items.emplace_back();
    if (!stored) {
      entry.Persoon = tree_.Personen().GetPersoonRec(link.Verwant);
    } else if (const PERSOON_REC* record = tree_.Personen().FindPersoonInLijst(link.Verwant)) {
      entry.Persoon = *record;
    }
    // A link whose other person is gone stays in the index but is never a relative.
    if (entry.Persoon.Number == 0) {
      items.pop_back();
      continue;
    }
    entry.Relatie = link;
    if (link.Type == RelatieType::Partner) FillPartnerData(entry);
  }
  return true;
}

bool StamboomRelaties::Relatives(uint32_t persoon, int16_t soort, bool keepOrder, PERSOON_RELATIE& lijst) {
  lijst.Clear();
  if (!AppendRelatives(persoon, [&](const RELATIE_IDX& l) { return l.Type == soort; }, lijst)) return false;
  SortPerelList(lijst, keepOrder);
  return true;
}

bool StamboomRelaties::RelativesUnfiltered(uint32_t persoon, int16_t soort, bool keepOrder,
                                                const std::function<bool(uint32_t relative)>& keeps,
                                                PERSOON_RELATIE& lijst) {
  lijst.Clear();
  const auto picks = [&](const RELATIE_IDX& l) { return l.Type == soort && keeps(l.Verwant); };
  if (!AppendRelatives(persoon, picks, lijst, true)) return false;
  SortPerelList(lijst, keepOrder);
  return true;
}

bool StamboomRelaties::RelativeLinksUnfiltered(uint32_t persoon, int16_t soort, bool keepOrder,
                                                 const std::function<bool(uint32_t relative)>& keeps,
                                                 std::vector<RELATIE_IDX>& links) {
  links.clear();
  const auto picks = [&](const RELATIE_IDX& l) { return l.Type == soort && keeps(l.Verwant); };
  if (!CollectLinks(persoon, picks, links)) return false;
  OrderRelativeLinks(soort, keepOrder, links);
  return true;
}

void StamboomRelaties::LinksOfPerson(uint32_t persoon, std::vector<RELATIE_IDX>& links) const {
  links.clear();
  CollectLinks(persoon, AnyLink, links);
}

void StamboomRelaties::LinksOfPersonFrom(uint32_t first, uint32_t persoon, std::vector<RELATIE_IDX>& links) const {
  // A position that is not where the person's links begin (the index changed since the caller
  // took it) is searched for again.
  const IndexFile<RELATIE_IDX>& index = tree_.RelatieIdx;
  const bool begins = first < index.Count() && index[first]->Persoon == persoon &&
                      (first == 0 || index[first - 1]->Persoon != persoon);
  if (!begins) {
    LinksOfPerson(persoon, links);
    return;
  }
  links.clear();
  CollectLinksFrom(first, persoon, AnyLink, links);
}

namespace {
// The person's collected links of one kind to the relatives `keeps` takes, in index order.
void PickLinks(const std::vector<RELATIE_IDX>& personLinks, int16_t soort,
               const std::function<bool(uint32_t relative)>& keeps, std::vector<RELATIE_IDX>& links) {
  links.clear();
  for (const RELATIE_IDX& link : personLinks) {
    if (link.Type == soort && keeps(link.Verwant)) links.push_back(link);
  }
}
}  // namespace

void StamboomRelaties::RelativeLinksUnfiltered(const std::vector<RELATIE_IDX>& personLinks, int16_t soort,
                                                 bool keepOrder,
                                                 const std::function<bool(uint32_t relative)>& keeps,
                                                 std::vector<RELATIE_IDX>& links) {
  PickLinks(personLinks, soort, keeps, links);
  OrderRelativeLinks(soort, keepOrder, links);
}

void StamboomRelaties::RelativeLinksListed(const std::vector<RELATIE_IDX>& personLinks, int16_t soort,
                                            bool keepOrder, const std::function<bool(uint32_t relative)>& keeps,
                                            std::vector<RELATIE_IDX>& links) {
  PickLinks(personLinks, soort, keeps, links);
  SortRelativeLinks(soort, keepOrder, links);
}

void StamboomRelaties::OrderRelativeLinks(int16_t soort, bool keepOrder, std::vector<RELATIE_IDX>& links) {
  // A link whose other person is gone stays in the index but is never a relative.
  const auto gone = [this](const RELATIE_IDX& link) {
    const PERSOON_REC* record = tree_.Personen().FindPersoonInLijst(link.Verwant);
    return record == nullptr || record->Number == 0;
  };
  links.erase(std::remove_if(links.begin(), links.end(), gone), links.end());
  SortRelativeLinks(soort, keepOrder, links);
}

void StamboomRelaties::SortRelativeLinks(int16_t soort, bool keepOrder, std::vector<RELATIE_IDX>& links) {
  // Most lists hold one relative or none: they have no order to find.
  if (links.size() < 2) return;
  // The order reads a partner's relation date only when it is by neither the stored order of the
  // list nor a publishing thread's reading of the records.
  const bool byRelationDate = soort == RelatieType::Partner && !keepOrder && !nsPrivacy::ThreadWantsFilter();
  std::vector<LinkedRelative> relatives;
  relatives.reserve(links.size());
  for (const RELATIE_IDX& link : links) {
    relatives.push_back(
        {link, tree_.Personen().FindPersoonInLijst(link.Verwant), byRelationDate ? PartnerOrderDate(link) : 0});
  }
  SortRelatives(relatives, keepOrder);
  for (size_t i = 0; i < relatives.size(); ++i) links[i] = relatives[i].Relatie;
}

bool StamboomRelaties::RelativesInRelation(uint32_t persoon, int16_t soort, uint32_t relatieId,
                                               PERSOON_RELATIE& lijst) {
  lijst.Clear();
  const auto ofRelation = [&](const RELATIE_IDX& l) { return l.Type == soort && l.HuwelijkId == relatieId; };
  if (!AppendRelatives(persoon, ofRelation, lijst)) return false;
  SortPerelList(lijst, false);
  return true;
}

bool StamboomRelaties::AddPerelLijstKoppelingSoort(uint32_t persoon, int16_t soort, int32_t kwalificatie,
                                                   PERSOON_RELATIE& lijst) {
  const bool linked = AppendRelatives(
      persoon, [&](const RELATIE_IDX& l) { return l.Type == soort && l.Soort == kwalificatie; }, lijst);
  SortPerelList(lijst, false);
  return linked;
}

bool StamboomRelaties::AllRelatives(uint32_t persoon, PERSOON_RELATIE& lijst) {
  lijst.Clear();
  if (!AppendRelatives(persoon, AnyLink, lijst)) return false;
  std::sort(lijst.begin(), lijst.end(), [](const PEREL& a, const PEREL& b) {
    const RELATIE_IDX& x = a.Relatie;
    const RELATIE_IDX& y = b.Relatie;
    if (x.HuwelijkId != y.HuwelijkId) return x.HuwelijkId < y.HuwelijkId;
    if (x.Type != y.Type) return x.Type < y.Type;
    if (x.Verwant != y.Verwant) return x.Verwant < y.Verwant;
    return x.Soort < y.Soort;
  });
  return true;
}

bool StamboomRelaties::GetOuders(uint32_t persoon, PERSOON_RELATIE& lijst, int32_t kwalificatie) {
  lijst.Clear();
  return AppendRelatives(
      persoon, [&](const RELATIE_IDX& l) { return l.Type == RelatieType::Ouder && l.Soort == kwalificatie; }, lijst);
}

bool StamboomRelaties::GetKinderenVanPersonen(const PERSOON_RELATIE& ouders, PERSOON_RELATIE& out, bool keepOrder) {
  out.Clear();
  PERSOON_RELATIE children;
  for (const PEREL& parent : ouders) {
    Relatives(parent.Persoon.Number, RelatieType::Kind, 0, children);
    for (const PEREL& child : children) {
      const bool known =
          std::any_of(out.begin(), out.end(), [&](const PEREL& e) { return e.Persoon.Number == child.Persoon.Number; });
      if (!known) out.Add(child);
    }
  }
  std::vector<PEREL>& items = out.Items();
  if (keepOrder) {
    std::sort(items.begin(), items.end(),
              [](const PEREL& a, const PEREL& b) { return a.Relatie.Volgorde < b.Relatie.Volgorde; });
  } else {
    std::sort(items.begin(), items.end(),
              [](const PEREL& a, const PEREL& b) { return CompareBirths(a.Persoon, b.Persoon) < 0; });
  }
  return true;
}

void StamboomRelaties::CollectCommonChildren(uint32_t a, uint32_t b, PERSOON_RELATIE& lijstA, PERSOON_RELATIE* lijstB,
                                      bool keepOrder) {
  // Kept in the order of the children's numbers while they are collected, each child once.
  auto insert = [](PERSOON_RELATIE& lijst, const PEREL& entry) {
    std::vector<PEREL>& items = lijst.Items();
    const auto at = std::lower_bound(items.begin(), items.end(), entry.Persoon.Number,
                                     [](const PEREL& e, uint32_t number) { return e.Persoon.Number < number; });
    if (at != items.end() && at->Persoon.Number == entry.Persoon.Number) return;
    items.insert(at, entry);
  };
  PERSOON_RELATIE ofA;
  PERSOON_RELATIE ofB;
  Relatives(a, RelatieType::Kind, keepOrder, ofA);
  // B's own entries of a common child are A's with B's link: built from B's links alone, B's
  // other children are never read. Only two links of B to one child of A need B's whole ordered
  // list, which decides the link that comes first.
  std::vector<RELATIE_IDX> linksOfB;
  CollectLinks(b, [](const RELATIE_IDX& l) { return l.Type == RelatieType::Kind; }, linksOfB);
  std::unordered_map<uint32_t, const RELATIE_IDX*> linkOfB;
  std::unordered_set<uint32_t> linkedTwice;
  for (const RELATIE_IDX& link : linksOfB) {
    if (!linkOfB.emplace(link.Verwant, &link).second) linkedTwice.insert(link.Verwant);
  }
  const bool twice =
      std::any_of(ofA.begin(), ofA.end(), [&](const PEREL& x) { return linkedTwice.count(x.Persoon.Number) != 0; });
  if (!twice) {
    for (const PEREL& x : ofA) {
      const auto link = linkOfB.find(x.Persoon.Number);
      if (link == linkOfB.end()) continue;
      insert(lijstA, x);
      if (!lijstB) continue;
      PEREL y = x;
      y.Relatie = *link->second;
      insert(*lijstB, y);
    }
    SortPerelList(lijstA, keepOrder);
    return;
  }
  Relatives(b, RelatieType::Kind, keepOrder, ofB);
  for (const PEREL& x : ofA) {
    for (const PEREL& y : ofB) {
      if (x.Persoon.Number != y.Persoon.Number) continue;
      insert(lijstA, x);
      if (lijstB) insert(*lijstB, y);
    }
  }
  SortPerelList(lijstA, keepOrder);
}

bool StamboomRelaties::CommonChildren(uint32_t a, uint32_t b, PERSOON_RELATIE& lijst,
                                                     bool keepOrder) {
  CollectCommonChildren(a, b, lijst, nullptr, keepOrder);
  return true;
}

bool StamboomRelaties::CommonChildrenPerParent(uint32_t a, uint32_t b, PERSOON_RELATIE& lijstA,
                                                             PERSOON_RELATIE& lijstB, bool keepOrder) {
  CollectCommonChildren(a, b, lijstA, &lijstB, keepOrder);
  return true;
}

bool StamboomRelaties::HeeftRelatieKinderen(uint32_t a, uint32_t b, uint32_t relatieId) {
  PERSOON_RELATIE common;
  CommonChildren(a, b, common, 0);
  return std::any_of(common.begin(), common.end(), [&](const PEREL& e) { return e.Relatie.HuwelijkId == relatieId; });
}

bool StamboomRelaties::IsKoppelingInFilter(const RELATIE_IDX& entry) {
  if (!tree_.PersonenLijst.IsInFilter(entry.Verwant) || !tree_.Publicatie().MagPubliceren(entry.Verwant)) return false;
  if (entry.Type != RelatieType::AlsGetuigeHuwelijk && entry.Type != RelatieType::AlsGetuigeRegistratie) return true;
  const std::vector<RELATIE_IDX> partners = LinksOfPerson(entry.Verwant, [&](const RELATIE_IDX& l) {
    return l.Type == RelatieType::Partner && l.HuwelijkId == entry.HuwelijkId;
  });
  return !partners.empty() && tree_.PersonenLijst.IsInFilter(partners.front().Verwant);
}

bool StamboomRelaties::GetGetuigeKoppelingen(uint32_t persoon, PERSOON_RELATIE& lijst) {
  lijst.Clear();
  const auto asWitness = [](const RELATIE_IDX& l) { return l.Type >= RelatieType::AlsGetuigeHuwelijk; };
  if (!AppendRelatives(persoon, asWitness, lijst)) return false;
  SortPerelList(lijst, false);
  return true;
}

uint32_t StamboomRelaties::GetGetuigenisDatum(const PERSOON& verwant, int16_t soort, int32_t kwalificatie,
                                              uint32_t relatieId) {
  switch (soort) {
    case RelatieType::AlsGetuigeHuwelijk:
    case RelatieType::AlsGetuigeRegistratie: {
      HUWELIJK relation;
      if (!ReadRelationRecord(relatieId, relation)) return 0;
      if (soort == RelatieType::AlsGetuigeHuwelijk && kwalificatie == RelatieSoort::Kerkelijk)
        return relation.ChurchDate;
      if (soort == RelatieType::AlsGetuigeHuwelijk && kwalificatie == RelatieSoort::Ondertrouw)
        return relation.BannsDate;
      return relation.StartDate;
    }
    case RelatieType::AlsGetuigeGeboorte: {
      if (kwalificatie == RelatieSoort::DoopOfBegrafenis) return verwant.BaptismDate;
      GEBOORTE birth;
      return tree_.Personen().ReadBirthRecord(verwant.Number, birth) ? birth.RegistrationDate : 0;
    }
    case RelatieType::AlsGetuigeOverlijden: {
      if (kwalificatie == RelatieSoort::DoopOfBegrafenis) return verwant.BurialDate;
      OVERLIJDEN death;
      return tree_.Personen().ReadDeathRecord(verwant.Number, death) ? death.RegistrationDate : 0;
    }
    case RelatieType::AlsGetuigeDoop:
      return verwant.BaptismDate;
    case RelatieType::AlsGetuigeBegrafenis:
      return verwant.BurialDate;
    default:
      return 0;
  }
}

void StamboomRelaties::GetVoorgeslachtDiepte(uint32_t persoon, uint32_t limit, uint32_t& counter) const {
  counter += LongestChain(persoon, RelatieType::Ouder, limit);
}

void StamboomRelaties::GetNageslachtDiepte(uint32_t persoon, uint32_t limit, uint32_t& counter) const {
  counter += LongestChain(persoon, RelatieType::Kind, limit);
}

// The longest chain of links of `type` from the person, at most `limit` long. The walk keeps its
// own stack, so that a long chain cannot exhaust the thread's; a link back to a person on the
// current chain (a loop in bad data) is not followed; and what is known of a person reached again
// (pedigree collapse) is reused, so that no person is walked twice for the same depth.
uint32_t StamboomRelaties::LongestChain(uint32_t start, int16_t type, uint32_t limit) const {
  if (limit == 0) return 0;
  struct Known {
    uint32_t Budget;
    uint32_t Depth;  // below Budget: the whole chain; equal: cut by the budget
  };
  struct Frame {
    uint32_t Person;
    uint32_t Budget;
    int Next;
    uint32_t Best;
  };
  std::unordered_map<uint32_t, Known> known;
  std::unordered_set<uint32_t> onChain;
  std::vector<Frame> stack;
  auto lookup = [&](uint32_t person, uint32_t budget, uint32_t& depth) {
    const auto found = known.find(person);
    if (found == known.end()) return false;
    const Known& k = found->second;
    if (k.Depth == k.Budget && budget > k.Budget) return false;
    depth = std::min(k.Depth, budget);
    return true;
  };
  auto enter = [&](uint32_t person, uint32_t budget) {
    onChain.insert(person);
    stack.push_back({person, budget, tree_.RelatieIdx.Find(RELATIE_IDX(person)), 0});
  };

  enter(start, limit);
  uint32_t result = 0;
  while (!stack.empty()) {
    bool descended = false;
    Frame& frame = stack.back();
    while (frame.Next >= 0 && static_cast<uint32_t>(frame.Next) < tree_.RelatieIdx.Count()) {
      const RELATIE_IDX& link = *tree_.RelatieIdx[static_cast<uint32_t>(frame.Next)];
      if (link.Persoon != frame.Person) break;
      ++frame.Next;
      if (link.Type != type || onChain.count(link.Verwant) != 0) continue;
      uint32_t depth = 0;
      if (frame.Budget == 1 || lookup(link.Verwant, frame.Budget - 1, depth)) {
        frame.Best = std::max(frame.Best, 1 + depth);
        continue;
      }
      enter(link.Verwant, frame.Budget - 1);  // `frame` is not used after this
      descended = true;
      break;
    }
    if (descended) continue;
    const Frame done = stack.back();
    stack.pop_back();
    onChain.erase(done.Person);
    known[done.Person] = {done.Budget, done.Best};
    if (stack.empty()) {
      result = done.Best;
    } else {
      stack.back().Best = std::max(stack.back().Best, 1 + done.Best);
    }
  }
  return result;
}

bool StamboomRelaties::SetLinkOrder(const RELATIE_IDX& link, uint32_t order) {
  WriteLock lock(tree_.GetLock());
  const int position = tree_.RelatieIdx.GetPosition(link, kLinkIdentity);
  if (position < 0) return false;
  tree_.RelatieIdx[static_cast<uint32_t>(position)]->Volgorde = order;
  return true;
}

bool StamboomRelaties::WriteLinks() {
  WriteLock lock(tree_.GetLock());
  return tree_.RelatieIdx.Write(false);
}

bool StamboomRelaties::WriteLinkOrder(const std::vector<RELATIE_IDX*>& links, const std::vector<uint32_t>& orders) {
  WriteLock lock(tree_.GetLock());
  for (size_t i = 0; i < links.size() && i < orders.size(); ++i) {
    if (links[i]->Volgorde == orders[i]) continue;
    SetLinkOrder(*links[i], orders[i]);
    links[i]->Volgorde = orders[i];
  }
  return WriteLinks();
}

bool StamboomRelaties::ReserveLinks(uint32_t count) {
  WriteLock lock(tree_.GetLock());
  return tree_.RelatieIdx.Resize(count);
}

bool StamboomRelaties::SettleReservedLinks(uint32_t used) {
  WriteLock lock(tree_.GetLock());
  IndexFile<RELATIE_IDX>& index = tree_.RelatieIdx;
  if (used < index.Count()) index.Resize(used);
  index.Sort();
  index.SetDirty(true);
  return index.Write(false);
}
