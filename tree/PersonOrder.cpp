#include "tree/PersonOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/NumberSet.h"
#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "platform/runtime/SortOnThreads.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

namespace {

// Names and places compare ignoring case and diacritics, digits as numbers.
constexpr unsigned kTextFlags = nsStringTool::IgnoreCase | nsStringTool::IgnoreDiacritics;
constexpr uint32_t kDepthLimit = 4;

template <class V>
int16_t Three(V a, V b) {
  return a < b ? int16_t(-1) : (a > b ? int16_t(1) : int16_t(0));
}

// The configured keys in their order, each with its position among the sort columns.
template <class Key>
std::vector<Key> ConfiguredKeys() {
  std::vector<Key> keys;
  const auto& columns = nsProgrammaSettings::PersonsList.ColumnSort;
  for (int k = 0; k < PersonSortKey::Count && k < static_cast<int>(columns.size()); ++k) {
    const int key = columns[static_cast<size_t>(k)];
    if (key == 0) break;
    const bool comparesNothing =
        key < 1 || key > PersonSortKey::Count || key == 7 || key == 10 || key == 14 || key == 17;
    if (!comparesNothing) keys.push_back({key, k});
  }
  return keys;
}

// The pool of a text key, or -1 for a key that compares no text.
int PoolOf(int key) {
  switch (key) {
    case PersonSortKey::Tussenvoegsel:
      return orvfTussenvoegsel;
    case PersonSortKey::Achternaam:
      return orvfAchternaam;
    case PersonSortKey::Voornaam:
    case PersonSortKey::Roepnaam:
      return orvfVoornaam;
    case PersonSortKey::PlaatsGeboren:
    case PersonSortKey::PlaatsOverleden:
      return orvfPlaats;
    case PersonSortKey::Code:
      return orvfCode;
    default:
      return -1;
  }
}

// The text id a text key compares.
uint32_t TextIdOf(int key, const PERSOON& p) {
  switch (key) {
    case PersonSortKey::Tussenvoegsel:
      return p.NamePrefix;
    case PersonSortKey::Achternaam:
      return p.Surname;
    case PersonSortKey::Voornaam:
      return p.FirstNames;
    case PersonSortKey::Roepnaam:
      return p.CallName;
    case PersonSortKey::PlaatsGeboren:
      return p.BirthPlace != 0 ? p.BirthPlace : p.BaptismPlace;
    case PersonSortKey::PlaatsOverleden:
      return p.DeathPlace != 0 ? p.DeathPlace : p.BurialPlace;
    case PersonSortKey::Code:
      return p.Code;
    default:
      return 0;
  }
}

// The to-research flags in the order the key compares them; a set flag comes first.
constexpr PersoonFlag kResearchFlags[] = {PersoonFlag::Research1,         PersoonFlag::Research2,
                                          PersoonFlag::Research3,         PersoonFlag::ResearchBirth,
                                          PersoonFlag::ResearchRelations, PersoonFlag::ResearchChildren,
                                          PersoonFlag::ResearchDeath};

// The flags as one number in that order: a set flag makes it smaller.
uint64_t ResearchCell(const PERSOON& p) {
  uint64_t cell = 0;
  for (PersoonFlag flag : kResearchFlags) cell = (cell << 1) | (p.GetFlag(flag) ? 0u : 1u);
  return cell;
}

uint64_t SignedCell(int32_t value) { return static_cast<uint64_t>(static_cast<int64_t>(value) + INT64_C(0x80000000)); }

// The moment of the last change, or of the creation when never changed.
std::pair<uint32_t, uint32_t> ChangeMoment(const PERSOON& p) {
  return p.ChangedDate != 0 ? std::pair(p.ChangedDate, p.ChangedTime) : std::pair(p.CreatedDate, p.CreatedTime);
}

// The ids once each, in order. Ids lying close together, as a pool gives them, are marked in a
// table by id: one pass over the persons instead of a sort of an id for each.
std::vector<uint32_t> DistinctIds(std::vector<uint32_t> ids) {
  uint32_t highest = 0;
  for (uint32_t id : ids) highest = std::max(highest, id);
  if (highest > 4 * ids.size() + 65536) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  }
  std::vector<bool> used(size_t(highest) + 1);
  for (uint32_t id : ids) used[id] = true;
  ids.clear();
  for (uint32_t id = 0; id <= highest; ++id) {
    if (used[id]) ids.push_back(id);
  }
  return ids;
}

// The rank of every text in use in one pool: equal ranks for texts the text order finds equal, and
// the rank of the empty text for id 0 and ids the pool does not hold.
class TextRanks {
 public:
  void Build(const TxtFile<char16_t>* pool, std::vector<uint32_t> ids) {
    ids = DistinctIds(std::move(ids));
    std::vector<std::pair<std::string, uint32_t>> keyed;
    keyed.reserve(ids.size() + 1);
    keyed.emplace_back(nsStringTool::SortKey(UnicodeString(), kTextFlags), 0u);
    for (uint32_t id : ids) {
      if (id == 0) continue;
      const UnicodeString text = pool ? pool->GetLinkedText(id) : UnicodeString();
      keyed.emplace_back(nsStringTool::SortKey(text, kTextFlags), id);
    }
    std::sort(keyed.begin(), keyed.end());
    ranks_.clear();
    byId_.clear();
    ranks_.reserve(keyed.size());
    uint32_t rank = 0;
    for (size_t i = 0; i < keyed.size(); ++i) {
      if (i > 0 && keyed[i].first != keyed[i - 1].first) ++rank;
      ranks_.emplace_back(keyed[i].second, rank);
    }
    std::sort(ranks_.begin(), ranks_.end());
    // Ids lying close together are looked up in a table by id: one read per record.
    const uint32_t highest = ranks_.back().first;
    if (highest > 4 * ranks_.size() + 65536) return;
    byId_.assign(size_t(highest) + 1, SearchRank(0));
    for (const auto& [id, rank] : ranks_) byId_[id] = rank;
  }

  uint32_t Rank(uint32_t id) const {
    if (byId_.empty()) return SearchRank(id);
    return id < byId_.size() ? byId_[id] : byId_[0];
  }

 private:
  uint32_t SearchRank(uint32_t id) const {
    const auto found = std::lower_bound(ranks_.begin(), ranks_.end(), std::pair(id, 0u));
    if (found == ranks_.end() || found->first != id) return SearchRank(0);
    return found->second;
  }

  std::vector<std::pair<uint32_t, uint32_t>> ranks_;  // (id, rank), by id
  std::vector<uint32_t> byId_;                         // rank by id, when the ids lie close enough
};

// The generations of ancestors (parent links) or descendants (child links) of every person at once,
// as the tree's walk counts them: the longest chain of at most four links, here level by level over
// the whole index. From a person who can reach a loop in these links (damaged data) the walk leaves
// the loop out; such a person is walked on its own, so that both forms of the order agree.
//
// A depth fits in a byte, so the table read at random on every level stays in the cache at a
// million persons; person numbers given in sequence are the nodes themselves, with no table between.
class GenerationTable {
 public:
  // `edges` are the (person, relative) pairs of the links of that type.
  GenerationTable(const Stamboom& tree, int16_t type, std::vector<std::pair<uint32_t, uint32_t>> edges)
      : tree_(tree), type_(type) {
    NumberNodes(edges);
    const size_t count = nodeCount_;
    if (!sparse_.empty()) {
      for (auto& [from, to] : edges) {
        from = FindNode(from);
        to = FindNode(to);
      }
    }
    if (InOneSweep(edges, count)) return;
    std::vector<uint8_t> previous(count, 0), current(count, 0);
    for (uint32_t level = 1; level <= kDepthLimit; ++level) {
      std::fill(current.begin(), current.end(), uint8_t{0});
      for (const auto& [from, to] : edges) {
        current[from] = std::max(current[from], static_cast<uint8_t>(1 + previous[to]));
      }
      previous.swap(current);
    }
    depth_ = std::move(previous);
    reachesLoop_ = LoopReaching(edges, count);
  }

  uint32_t Depth(uint32_t person) const {
    const uint32_t node = FindNode(person);
    if (node == kNoNode) return 0;
    if (!reachesLoop_[node]) return depth_[node];
    uint32_t depth = 0;
    if (type_ == RelatieType::Ouder) {
      tree_.Relaties().GetVoorgeslachtDiepte(person, kDepthLimit, depth);
    } else {
      tree_.Relaties().GetNageslachtDiepte(person, kDepthLimit, depth);
    }
    return depth;
  }

 private:
  static constexpr uint32_t kNoNode = UINT32_MAX;
  static_assert(kDepthLimit < 255, "a depth is kept in a byte");

  // Where every link leads to a lower number (a child to its parent, both numbered in the order
  // they were entered) or every link to a higher one, the links hold no loop, and taken by their
  // first person from the far end each relative's depth is known before it is read: one pass gives
  // every depth. Answers false, changing nothing, for links that are not so.
  bool InOneSweep(const std::vector<std::pair<uint32_t, uint32_t>>& edges, size_t count) {
    const bool down = std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.first > e.second; });
    const bool up = !down && std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.first < e.second; });
    const auto byFirst = [](const auto& a, const auto& b) { return a.first < b.first; };
    if ((!down && !up) || !std::is_sorted(edges.begin(), edges.end(), byFirst)) return false;
    depth_.assign(count, 0);
    const auto take = [this](const std::pair<uint32_t, uint32_t>& e) {
      const auto deeper = static_cast<uint8_t>(std::min<uint32_t>(kDepthLimit, 1u + depth_[e.second]));
      depth_[e.first] = std::max(depth_[e.first], deeper);
    };
    if (down) {
      std::for_each(edges.begin(), edges.end(), take);
    } else {
      std::for_each(edges.rbegin(), edges.rend(), take);
    }
    reachesLoop_.assign(count, false);
    return true;
  }

  // Peels off every node whose links lead to nodes already peeled off; those left over can reach
  // a loop. The incoming links are kept as one array in node order.
  static std::vector<bool> LoopReaching(const std::vector<std::pair<uint32_t, uint32_t>>& edges, size_t count) {
    std::vector<uint32_t> outgoing(count, 0), first(count + 1, 0);
    for (const auto& [from, to] : edges) {
      ++outgoing[from];
      ++first[to + 1];
    }
    for (size_t node = 0; node < count; ++node) first[node + 1] += first[node];
    std::vector<uint32_t> incoming(edges.size());
    {
      std::vector<uint32_t> fill(first.begin(), first.end() - 1);
      for (const auto& [from, to] : edges) incoming[fill[to]++] = from;
    }
    std::vector<uint32_t> done;
    done.reserve(count);
    for (uint32_t node = 0; node < count; ++node) {
      if (outgoing[node] == 0) done.push_back(node);
    }
    for (size_t i = 0; i < done.size(); ++i) {
      for (uint32_t k = first[done[i]]; k < first[done[i] + 1]; ++k) {
        if (--outgoing[incoming[k]] == 0) done.push_back(incoming[k]);
      }
    }
    std::vector<bool> reaches(count, true);
    for (uint32_t node : done) reaches[node] = false;
    return reaches;
  }

  // Person numbers are given in sequence, so each number is its own node; a tree whose numbers lie
  // far apart keeps them sorted and searches instead.
  void NumberNodes(const std::vector<std::pair<uint32_t, uint32_t>>& edges) {
    uint32_t highest = 0;
    for (const auto& [from, to] : edges) highest = std::max({highest, from, to});
    if (edges.empty()) return;
    if (highest <= 4 * edges.size() + 65536) {
      nodeCount_ = highest + 1;
      return;
    }
    for (const auto& [from, to] : edges) {
      sparse_.push_back(from);
      sparse_.push_back(to);
    }
    std::sort(sparse_.begin(), sparse_.end());
    sparse_.erase(std::unique(sparse_.begin(), sparse_.end()), sparse_.end());
    nodeCount_ = static_cast<uint32_t>(sparse_.size());
  }

  uint32_t FindNode(uint32_t person) const {
    if (sparse_.empty()) return person < nodeCount_ ? person : kNoNode;
    const auto found = std::lower_bound(sparse_.begin(), sparse_.end(), person);
    return found != sparse_.end() && *found == person ? static_cast<uint32_t>(found - sparse_.begin()) : kNoNode;
  }

  const Stamboom& tree_;
  int16_t type_;
  std::vector<uint32_t> sparse_;  // person by node, sorted; empty when the numbers are the nodes
  uint32_t nodeCount_ = 0;
  std::vector<uint8_t> depth_;
  std::vector<bool> reachesLoop_;
};

// What the generation key reads of the links, from one pass over the link index: the (person,
// relative) pairs of the parent and of the child links, and the persons with at least one link, as
// the tree's HeeftRelaties answers for each. The index holds every person's links together, so a
// person's links add it once; a look-up is then one read of a table by number, where a search of
// the index reads some twenty of its entries at random.
class LinkScan {
 public:
  explicit LinkScan(const Stamboom& tree) {
    std::vector<uint32_t> persons;
    for (uint32_t i = 0; i < tree.Relaties().Links().Count(); ++i) {
      const RELATIE_IDX& link = *tree.Relaties().Links()[i];
      if (persons.empty() || persons.back() != link.Persoon) persons.push_back(link.Persoon);
      if (link.Type == RelatieType::Ouder) Parents.emplace_back(link.Persoon, link.Verwant);
      if (link.Type == RelatieType::Kind) Children.emplace_back(link.Persoon, link.Verwant);
    }
    linked_.Assign(std::move(persons));
  }

  bool IsLinked(uint32_t person) const { return linked_.Contains(person); }

  std::vector<std::pair<uint32_t, uint32_t>> Parents;
  std::vector<std::pair<uint32_t, uint32_t>> Children;

 private:
  NumberSet linked_;
};

// A sort key with the row it belongs to.
struct Keyed {
  uint64_t key;
  uint32_t row;
};

// Sorts by key, keeping equal keys in their order, in counting passes over the digits of the keys
// (on several threads for a long list), so that the time grows with the number of entries alone,
// where a comparison sort also grows with its logarithm and reads further apart at every level.
void SortByDigits(std::vector<Keyed>& entries) {
  SortByDigitsOnThreads(entries, [](const Keyed& e) { return e.key; });
}

// Rows of cells, compared left to right, packed into as few 64-bit words per row as their values
// need: each column takes the bits of its largest value, from the top of a word down, and a column
// that no longer fits starts the next word. Words compare as the cells they hold do, so the order
// is the cells' order; most rows then differ in their first word, which lies beside the row number
// in the array being sorted, and only ties read the rest.
class PackedRows {
 public:
  PackedRows(const std::vector<uint64_t>& cells, size_t width) : rows_(width == 0 ? 0 : cells.size() / width) {
    std::vector<int> bits(width, 0);
    for (size_t row = 0; row < rows_; ++row) {
      for (size_t column = 0; column < width; ++column) {
        bits[column] = std::max(bits[column], static_cast<int>(std::bit_width(cells[row * width + column])));
      }
    }
    // Where each column goes: its word and the shift of its lowest bit.
    std::vector<std::pair<size_t, int>> places(width);
    int free = 64;
    for (size_t column = 0; column < width; ++column) {
      if (bits[column] > free) {
        ++words_;
        free = 64;
      }
      free -= bits[column];
      places[column] = {words_, free};
    }
    ++words_;
    packed_.assign(rows_ * words_, 0);
    for (size_t row = 0; row < rows_; ++row) {
      for (size_t column = 0; column < width; ++column) {
        if (bits[column] == 0) continue;
        const auto [word, shift] = places[column];
        packed_[row * words_ + word] |= cells[row * width + column] << shift;
      }
    }
  }

  // The row numbers in the order of their cells. The first words are sorted by their digits, which
  // takes the same few passes per row for a list of any length; only rows whose first words tie
  // are compared further, and the passes keep them in row order.
  std::vector<uint32_t> Order() const {
    std::vector<Keyed> entries(rows_);
    for (size_t row = 0; row < rows_; ++row) entries[row] = {packed_[row * words_], static_cast<uint32_t>(row)};
    SortByDigits(entries);
    if (words_ > 1) {
      for (size_t begin = 0, end = 0; begin < entries.size(); begin = end) {
        for (end = begin + 1; end < entries.size() && entries[end].key == entries[begin].key;) ++end;
        if (end - begin < 2) continue;
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(begin), entries.begin() + static_cast<std::ptrdiff_t>(end),
                  [this](const Keyed& a, const Keyed& b) {
                    const uint64_t* x = packed_.data() + size_t(a.row) * words_;
                    const uint64_t* y = packed_.data() + size_t(b.row) * words_;
                    return std::lexicographical_compare(x + 1, x + words_, y + 1, y + words_);
                  });
      }
    }
    std::vector<uint32_t> order(rows_);
    for (size_t i = 0; i < rows_; ++i) order[i] = entries[i].row;
    return order;
  }

 private:
  size_t rows_;
  size_t words_ = 0;
  std::vector<uint64_t> packed_;  // words_ per row
};

std::vector<PERSOON_REC*> InNumberOrder(const std::vector<PERSOON_REC*>& records) {
  std::vector<Keyed> keyed(records.size());
  for (size_t i = 0; i < records.size(); ++i) keyed[i] = {records[i]->Number, static_cast<uint32_t>(i)};
  SortByDigits(keyed);
  std::vector<PERSOON_REC*> ordered(records.size());
  for (size_t i = 0; i < keyed.size(); ++i) ordered[i] = records[keyed[i].row];
  return ordered;
}

}  // namespace

PersonOrder::PersonOrder(const Stamboom& tree) : tree_(tree), keys_(ConfiguredKeys<Key>()) {}

bool PersonOrder::UsesKey(int key) {
  const std::vector<Key> keys = ConfiguredKeys<Key>();
  return std::any_of(keys.begin(), keys.end(), [key](const Key& k) { return k.Number == key; });
}

int16_t PersonOrder::CompareTexts(int pool, uint32_t a, uint32_t b) const {
  if (a == b) return 0;
  const TxtFile<char16_t>* texts = tree_.GetTextPool(static_cast<orvf>(pool));
  const UnicodeString ta = texts && a != 0 ? texts->GetLinkedText(a) : UnicodeString();
  const UnicodeString tb = texts && b != 0 ? texts->GetLinkedText(b) : UnicodeString();
  return static_cast<int16_t>(nsStringTool::Compare(ta, tb, kTextFlags));
}

int16_t PersonOrder::CompareByKey(const Key& key, const PERSOON_REC& a, const PERSOON_REC& b) const {
  using recordcompare::Then;
  auto deceased = [&] { return Three(a.GetFlag(PersoonFlag::Deceased), b.GetFlag(PersoonFlag::Deceased)); };
  switch (key.Number) {
    case PersonSortKey::Tussenvoegsel:
    case PersonSortKey::Achternaam:
    case PersonSortKey::Voornaam:
    case PersonSortKey::Roepnaam:
    case PersonSortKey::PlaatsGeboren:
      return CompareTexts(PoolOf(key.Number), TextIdOf(key.Number, a), TextIdOf(key.Number, b));
    case PersonSortKey::PlaatsOverleden:
      return Then(CompareTexts(orvfPlaats, TextIdOf(key.Number, a), TextIdOf(key.Number, b)), deceased());
    case PersonSortKey::Geboren:
      return Then(PackedDate::CompareRaw(a.GetGeboorteSorteerDatum(), b.GetGeboorteSorteerDatum()),
                  Three(static_cast<int32_t>(a.BirthTime), static_cast<int32_t>(b.BirthTime)));
    case PersonSortKey::Overleden:
      return Then(PackedDate::CompareRaw(a.GetOverlijdenSorteerDatum(), b.GetOverlijdenSorteerDatum()), deceased());
    case PersonSortKey::Uitzoeken:
      return Three(ResearchCell(a), ResearchCell(b));
    case PersonSortKey::Geslacht:
      return Three(a.Sex, b.Sex);
    case PersonSortKey::Code: {
      const bool codeA = a.Code != 0;
      const bool codeB = b.Code != 0;
      if (codeA != codeB) return (codeA == (key.Position == 0)) ? int16_t(-1) : int16_t(1);
      return codeA ? CompareTexts(orvfCode, a.Code, b.Code) : int16_t(0);
    }
    case PersonSortKey::Gewijzigd: {
      const auto [dateA, timeA] = ChangeMoment(a);
      const auto [dateB, timeB] = ChangeMoment(b);
      return Then(PackedDate::CompareRaw(dateA, dateB),
                  Three(static_cast<int32_t>(timeA), static_cast<int32_t>(timeB)));
    }
    case PersonSortKey::Nummer:
      return Three(a.Number, b.Number);
    case PersonSortKey::Generatie: {
      const int16_t linked = Three(tree_.Relaties().HeeftRelaties(a.Number), tree_.Relaties().HeeftRelaties(b.Number));
      if (linked != 0) return linked;
      uint32_t upA = 0, upB = 0, downA = 0, downB = 0;
      tree_.Relaties().GetVoorgeslachtDiepte(a.Number, kDepthLimit, upA);
      tree_.Relaties().GetVoorgeslachtDiepte(b.Number, kDepthLimit, upB);
      if (upA != upB) return Three(upA, upB);
      tree_.Relaties().GetNageslachtDiepte(a.Number, kDepthLimit, downA);
      tree_.Relaties().GetNageslachtDiepte(b.Number, kDepthLimit, downB);
      return Three(downA, downB);
    }
    case PersonSortKey::Match:
      return Three(static_cast<int32_t>(b.OnlineResultMark), static_cast<int32_t>(a.OnlineResultMark));
    default:
      return 0;
  }
}

int16_t PersonOrder::Compare(const PERSOON_REC& a, const PERSOON_REC& b) const {
  for (const Key& key : keys_) {
    const int16_t result = CompareByKey(key, a, b);
    if (result != 0) return result;
  }
  return Three(a.Number, b.Number);
}

std::vector<PERSOON_REC*> PersonOrder::Sort(const std::vector<PERSOON_REC*>& unsorted) const {
  // The records are read in number order, whatever order they come in: they were made in about
  // that order and the tables below are indexed by number, so the passes read memory mostly in
  // sequence. The order the rows are made in does not change the result: no two rows are equal.
  const std::vector<PERSOON_REC*> records = InNumberOrder(unsorted);
  // The ranks of the texts every text key compares, one table per pool.
  std::map<int, TextRanks> ranks;
  for (const Key& key : keys_) {
    const int pool = PoolOf(key.Number);
    if (pool < 0 || ranks.count(pool) != 0) continue;
    std::vector<uint32_t> ids;
    ids.reserve(records.size() * 2);
    for (const Key& other : keys_) {
      if (PoolOf(other.Number) != pool) continue;
      for (const PERSOON_REC* r : records) ids.push_back(TextIdOf(other.Number, *r));
    }
    ranks[pool].Build(tree_.GetTextPool(static_cast<orvf>(pool)), std::move(ids));
  }

  std::unique_ptr<GenerationTable> ancestors, descendants;
  std::unique_ptr<LinkScan> links;
  if (std::any_of(keys_.begin(), keys_.end(), [](const Key& k) { return k.Number == PersonSortKey::Generatie; })) {
    links = std::make_unique<LinkScan>(tree_);
    ancestors = std::make_unique<GenerationTable>(tree_, RelatieType::Ouder, std::move(links->Parents));
    descendants = std::make_unique<GenerationTable>(tree_, RelatieType::Kind, std::move(links->Children));
  }

  // One row of numbers per record, compared left to right; the person number ends every row.
  std::vector<uint64_t> cells;
  size_t width = 0;
  for (const PERSOON_REC* r : records) {
    const size_t before = cells.size();
    const bool dead = r->GetFlag(PersoonFlag::Deceased);
    for (const Key& key : keys_) {
      const int pool = PoolOf(key.Number);
      switch (key.Number) {
        case PersonSortKey::Code: {
          const bool code = r->Code != 0;
          cells.push_back(code == (key.Position == 0) ? 0u : 1u);
          cells.push_back(code ? ranks[pool].Rank(r->Code) : 0u);
          break;
        }
        case PersonSortKey::PlaatsOverleden:
          cells.push_back(ranks[pool].Rank(TextIdOf(key.Number, *r)));
          cells.push_back(dead);
          break;
        case PersonSortKey::Geboren:
          cells.push_back(PackedDate::CompareKey(r->GetGeboorteSorteerDatum()));
          cells.push_back(SignedCell(static_cast<int32_t>(r->BirthTime)));
          break;
        case PersonSortKey::Overleden:
          cells.push_back(PackedDate::CompareKey(r->GetOverlijdenSorteerDatum()));
          cells.push_back(dead);
          break;
        case PersonSortKey::Uitzoeken:
          cells.push_back(ResearchCell(*r));
          break;
        case PersonSortKey::Geslacht:
          cells.push_back(r->Sex);
          break;
        case PersonSortKey::Gewijzigd: {
          const auto [date, time] = ChangeMoment(*r);
          cells.push_back(PackedDate::CompareKey(date));
          cells.push_back(SignedCell(static_cast<int32_t>(time)));
          break;
        }
        case PersonSortKey::Nummer:
          cells.push_back(r->Number);
          break;
        case PersonSortKey::Generatie: {
          const bool linked = links->IsLinked(r->Number);
          cells.insert(cells.end(), {linked ? 1u : 0u, ancestors->Depth(r->Number), descendants->Depth(r->Number)});
          break;
        }
        case PersonSortKey::Match:
          cells.push_back(SignedCell(INT32_MAX) - SignedCell(static_cast<int32_t>(r->OnlineResultMark)));
          break;
        default:
          cells.push_back(ranks[pool].Rank(TextIdOf(key.Number, *r)));
          break;
      }
    }
    cells.push_back(r->Number);
    width = cells.size() - before;
  }

  const PackedRows packed(cells, width);
  // The packed rows hold the cells now: their memory goes before the ordering takes its own.
  std::vector<uint64_t>().swap(cells);
  std::vector<PERSOON_REC*> sorted;
  sorted.reserve(records.size());
  for (uint32_t i : packed.Order()) sorted.push_back(records[i]);
  return sorted;
}
