#include "kinship/KinshipPaths.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <queue>
#include <type_traits>

#include "kinship/Relation.h"

namespace {

// Depth-first from `root`, parents finished first, each finished node appended to `order`.
// `parentOf(node, slot)` gives the node of the father (slot 0) or the mother (1), kNone for none,
// adding it to `state` (0 new, 1 open, 2 done) where it is new. A link back to a node still open is
// a cycle: `onCycle()` says whether the walk goes on; false when it stopped there.
template <typename ParentOf, typename OnCycle>
bool PostOrder(uint32_t root, std::vector<uint8_t>& state, std::vector<uint32_t>& order, ParentOf&& parentOf,
               OnCycle&& onCycle) {
  std::vector<std::pair<uint32_t, int>> stack{{root, 0}};
  state[root] = 1;
  while (!stack.empty()) {
    const auto [node, slot] = stack.back();
    if (slot < 2) {
      ++stack.back().second;
      const uint32_t p = parentOf(node, slot);
      if (p == KinshipGraph::kNone) continue;
      if (state[p] == 1 && !onCycle()) return false;
      if (state[p] == 0) {
        state[p] = 1;
        stack.push_back({p, 0});
      }
      continue;
    }
    state[node] = 2;
    order.push_back(node);
    stack.pop_back();
  }
  return true;
}

}  // namespace

KinshipGraph::KinshipGraph(KinshipParents& parents, uint32_t personA, uint32_t personB) {
  std::unordered_map<uint32_t, uint32_t> index;
  index.reserve(1024);
  const auto add = [&](uint32_t person) {
    const auto [at, added] = index.emplace(person, static_cast<uint32_t>(nodes_.size()));
    if (added) nodes_.push_back(Node{person});
    return at->second;
  };
  a_ = add(personA);
  b_ = add(personB);
  // Each node is added once and its parents read once, in the order of adding.
  for (size_t i = 0; i < nodes_.size(); ++i) {
    for (const KinshipParents::Parent& parent : parents.Of(nodes_[i].Person)) {
      const int slot = parent.Mother ? 1 : 0;
      if (nodes_[i].Parent[slot] != kNone || parent.Person == 0) continue;
      const uint32_t p = add(parent.Person);
      nodes_[i].Parent[slot] = p;
      nodes_[i].Certainty[slot] = parent.Certainty;
    }
  }
  Order();
}

bool KinshipGraph::Graded() const {
  if (!gradeKnown_ && acyclic_) Grade();
  gradeKnown_ = true;
  return graded_;
}

void KinshipGraph::Order() {
  const size_t n = nodes_.size();
  std::vector<uint8_t> state(n, 0);
  std::vector<uint32_t> order;
  order.reserve(n);
  for (uint32_t root : {a_, b_}) {
    if (state[root] != 0) continue;
    PostOrder(
        root, state, order, [&](uint32_t node, int slot) { return nodes_[node].Parent[slot]; },
        [&] {
          acyclic_ = false;
          return true;
        });
  }
  if (!acyclic_) return;
  std::vector<uint32_t> rank(n);
  for (uint32_t r = 0; r < n; ++r) rank[order[r]] = r;
  std::vector<Node> nodes(n);
  for (uint32_t i = 0; i < n; ++i) {
    Node& node = nodes[rank[i]];
    node = nodes_[i];
    for (uint32_t& p : node.Parent) {
      if (p != kNone) p = rank[p];
    }
  }
  nodes_ = std::move(nodes);
  a_ = rank[a_];
  b_ = rank[b_];
}

// Each link joins its two ends into one group, with the level of every person kept against the
// group's first (a union-find with offsets); a link whose ends already stand in one group
// otherwise than one level apart makes the graph ungraded.
void KinshipGraph::Grade() const {
  const size_t n = nodes_.size();
  std::vector<uint32_t> group(n);
  levels_.assign(n, 0);  // against the person's group entry, until the end
  for (uint32_t i = 0; i < n; ++i) group[i] = i;
  const auto find = [&](uint32_t x) {
    uint32_t root = x;
    int32_t offset = 0;
    while (group[root] != root) {
      offset += levels_[root];
      root = group[root];
    }
    // Point every person on the way at the root directly.
    while (group[x] != root) {
      const uint32_t next = group[x];
      const int32_t own = levels_[x];
      group[x] = root;
      levels_[x] = offset;
      offset -= own;
      x = next;
    }
    return root;
  };
  for (uint32_t child = 0; child < n; ++child) {
    for (uint32_t parent : nodes_[child].Parent) {
      if (parent == kNone) continue;
      const uint32_t rc = find(child);
      const uint32_t rp = find(parent);
      const int32_t lc = rc == child ? 0 : levels_[child];
      const int32_t lp = rp == parent ? 0 : levels_[parent];
      if (rc == rp) {
        if (lp != lc - 1) return levels_.clear();
        continue;
      }
      // The parent's root goes under the child's root, at the level that puts the parent one up.
      group[rp] = rc;
      levels_[rp] = lc - 1 - lp;
    }
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t root = find(i);
    if (root == i) levels_[i] = 0;
  }
  graded_ = true;
}

int32_t KinshipGraph::Floor(uint32_t limit) const {
  return std::max(levels_[a_], levels_[b_]) - static_cast<int32_t>(limit - 1);
}

namespace {

// Path sums from one person up, for both weights (the numbers of paths exact), with the longest
// path to each ancestor.
struct Reach {
  std::vector<double> Half;
  std::vector<KinshipCount> One;
  std::vector<uint32_t> Longest;
  std::vector<bool> Reached;
};

Reach ReachFrom(const KinshipGraph& graph, size_t from) {
  const size_t n = graph.Size();
  Reach reach{std::vector<double>(n, 0.0), std::vector<KinshipCount>(n, 0), std::vector<uint32_t>(n, 0),
              std::vector<bool>(n, false)};
  reach.Half[from] = 1.0;
  reach.One[from] = 1;
  reach.Reached[from] = true;
  // Children come after their parents, so walking down the numbers visits every child first.
  for (size_t i = from + 1; i-- > 0;) {
    if (!reach.Reached[i]) continue;
    for (uint32_t p : graph.At(i).Parent) {
      if (p == KinshipGraph::kNone) continue;
      reach.Reached[p] = true;
      reach.Half[p] += reach.Half[i] / 2;
      reach.One[p] += reach.One[i];
      reach.Longest[p] = std::max(reach.Longest[p], reach.Longest[i] + 1);
    }
  }
  return reach;
}

// The sums of a graded graph level by level, from the floor down to the higher of A and B: for two
// persons x and y of one level, N(x, x) = 1 and otherwise N(x, y) = w^2 times the sum of N over
// their parents' pairs (neither can be an ancestor of the other, so each takes one step); A or B,
// whichever stands lower, first walks up to the other's level. Only the persons that lead to a
// common ancestor on or above the floor take part. `work` is the number of pairs of persons of one
// level, which the caller weighs before it lets this run (false: not run).
class LevelSums {
 public:
  LevelSums(const KinshipGraph& graph, const Reach& a, const Reach& b, int32_t floor)
      : graph_(graph), a_(a), b_(b) {
    const size_t n = graph.Size();
    top_ = std::min(graph.Level(graph.NodeA()), graph.Level(graph.NodeB()));
    std::vector<bool> leads(n, false);
    // Parents come before their children.
    for (size_t i = 0; i < n; ++i) {
      if (graph.Level(i) < floor) continue;
      leads[i] = a.Reached[i] && b.Reached[i];
      for (uint32_t p : graph.At(i).Parent) {
        if (p != KinshipGraph::kNone && leads[p]) leads[i] = true;
      }
    }
    const size_t levels = top_ >= floor ? static_cast<size_t>(top_ - floor) + 1 : 0;
    sideA_.resize(levels);
    sideB_.resize(levels);
    position_.assign(n, {kOff, kOff});
    for (size_t i = 0; i < n; ++i) {
      const int32_t level = graph.Level(i);
      if (!leads[i] || level > top_) continue;
      const auto at = static_cast<size_t>(level - floor);
      if (a.Reached[i]) {
        position_[i].first = static_cast<uint32_t>(sideA_[at].size());
        sideA_[at].push_back(static_cast<uint32_t>(i));
      }
      if (b.Reached[i]) {
        position_[i].second = static_cast<uint32_t>(sideB_[at].size());
        sideB_[at].push_back(static_cast<uint32_t>(i));
      }
    }
    for (size_t at = 0; at < levels; ++at) work_ += static_cast<double>(sideA_[at].size()) * sideB_[at].size();
  }

  double Work() const { return work_; }

  KinshipPathSums Run() const {
    // Only sums of counts, so doubles stay exact below 2^53 here.
    std::vector<double> half;
    std::vector<double> one;
    std::vector<double> upHalf;
    std::vector<double> upOne;
    for (size_t at = 0; at < sideA_.size(); ++at) {
      const std::vector<uint32_t>& xs = sideA_[at];
      const std::vector<uint32_t>& ys = sideB_[at];
      const size_t width = ys.size();
      half.assign(xs.size() * width, 0.0);
      one.assign(xs.size() * width, 0.0);
      for (size_t x = 0; x < xs.size(); ++x) {
        for (size_t y = 0; y < width; ++y) {
          if (xs[x] == ys[y]) {
            half[x * width + y] = 1.0;
            one[x * width + y] = 1.0;
            continue;
          }
          if (at == 0) continue;
          double sumHalf = 0.0;
          double sumOne = 0.0;
          const size_t above = sideB_[at - 1].size();
          for (uint32_t p : graph_.At(xs[x]).Parent) {
            if (p == KinshipGraph::kNone || position_[p].first == kOff) continue;
            for (uint32_t q : graph_.At(ys[y]).Parent) {
              if (q == KinshipGraph::kNone || position_[q].second == kOff) continue;
              const size_t cell = position_[p].first * above + position_[q].second;
              sumHalf += upHalf[cell];
              sumOne += upOne[cell];
            }
          }
          half[x * width + y] = sumHalf / 4;
          one[x * width + y] = sumOne;
        }
      }
      std::swap(half, upHalf);
      std::swap(one, upOne);
    }
    KinshipPathSums sums;
    sums.Complete = true;
    if (sideA_.empty()) return sums;
    // The lower of A and B reaches the top level along all its paths, each as long.
    const std::vector<uint32_t>& xs = sideA_.back();
    const std::vector<uint32_t>& ys = sideB_.back();
    for (size_t x = 0; x < xs.size(); ++x) {
      for (size_t y = 0; y < ys.size(); ++y) {
        const size_t cell = x * ys.size() + y;
        sums.Coefficient += a_.Half[xs[x]] * b_.Half[ys[y]] * upHalf[cell];
        sums.Lines += static_cast<double>(a_.One[xs[x]] * b_.One[ys[y]]) * upOne[cell];
      }
    }
    return sums;
  }

 private:
  static constexpr uint32_t kOff = UINT32_MAX;
  const KinshipGraph& graph_;
  const Reach& a_;
  const Reach& b_;
  int32_t top_ = 0;
  std::vector<std::vector<uint32_t>> sideA_;  // by level from the floor: A's persons that take part
  std::vector<std::vector<uint32_t>> sideB_;
  std::vector<std::pair<uint32_t, uint32_t>> position_;  // in A's and B's row of its level
  double work_ = 0.0;
};

// D of the common ancestors, oldest first, each from one walk over its own ancestors (kept in a
// bit set so that they are taken youngest first); the ancestors' D are known by then.
// Without a floor (`levels` empty) D counts all ancestors; with one, only those on the floor's level
// or above, and it is kept by the generations it spans above the person.
class Spreads {
 public:
  Spreads(const KinshipGraph& graph, KinshipSpreads& known, const std::vector<int32_t>* levels, int32_t floor)
      : graph_(graph),
        known_(known),
        levels_(levels),
        floor_(floor),
        half_(graph.Size()),
        bits_((graph.Size() + 63) / 64) {
    // Every number of paths in a spread, and the sum of their squares times D, stays below
    // (64 P)^2 for P the paths from the person up to all its ancestors: where that is below 2^53,
    // doubles are exact and faster.
    std::vector<double> up(graph.Size(), 1.0);
    double most = 0.0;
    for (size_t i = 0; i < graph.Size(); ++i) {
      for (uint32_t p : graph.At(i).Parent) {
        if (p != KinshipGraph::kNone) up[i] += up[p];
      }
      most = std::max(most, up[i]);
    }
    if (most < std::ldexp(1.0, 20)) {
      small_.resize(graph.Size());
    } else {
      large_.resize(graph.Size());
    }
  }

  const KinshipSpread& Of(size_t k) {
    const uint64_t key = Key(k);
    const auto found = known_.find(key);
    if (found != known_.end()) return found->second;
    return known_[key] = small_.empty() ? Compute(k, large_) : Compute(k, small_);
  }

 private:
  uint64_t Key(size_t k) const {
    // Without a floor the person's number alone: the key of all generations.
    if (!levels_) return graph_.At(k).Person;
    const uint64_t span = static_cast<uint64_t>((*levels_)[k] - floor_) + 1;
    return span << 32 | graph_.At(k).Person;
  }
  bool Counts(size_t i) const { return !levels_ || (*levels_)[i] >= floor_; }
  void Mark(size_t i) { bits_[i / 64] |= uint64_t{1} << (i % 64); }
  bool Marked(size_t i) const { return (bits_[i / 64] >> (i % 64) & 1) != 0; }
  template <typename Count>
  KinshipSpread Compute(size_t k, std::vector<Count>& one);

  const KinshipGraph& graph_;
  KinshipSpreads& known_;
  const std::vector<int32_t>* levels_;
  int32_t floor_;
  std::vector<double> half_;
  std::vector<double> small_;  // the numbers of paths, in one of the two
  std::vector<KinshipCount> large_;
  std::vector<uint64_t> bits_;
};

// A count as a number of the other kind; a count that wrapped below zero stands for a negative.
__extension__ typedef __int128 SignedCount;
template <typename Count, typename From>
Count AsCount(From x) {
  if constexpr (std::is_same_v<Count, From>) {
    return x;
  } else {
    return static_cast<Count>(static_cast<SignedCount>(x));
  }
}

template <typename Count>
KinshipSpread Spreads::Compute(size_t k, std::vector<Count>& one) {
  double sumHalf = 0.0;
  Count sumOne{};
  half_[k] = 1.0;
  one[k] = 1;
  Mark(k);
  for (size_t word = k / 64 + 1; word-- > 0;) {
    while (bits_[word] != 0) {
      const size_t j = word * 64 + (63 - static_cast<size_t>(std::countl_zero(bits_[word])));
      bits_[word] &= ~(uint64_t{1} << (j % 64));
      if (j != k) {
        const KinshipSpread& d = known_.at(Key(j));
        sumHalf += half_[j] * half_[j] * d.Half;
        sumOne += one[j] * one[j] * AsCount<Count>(d.One);
      }
      for (uint32_t p : graph_.At(j).Parent) {
        if (p == KinshipGraph::kNone || !Counts(p)) continue;
        if (!Marked(p)) {
          half_[p] = 0.0;
          one[p] = 0;
          Mark(p);
        }
        half_[p] += half_[j] / 2;
        one[p] += one[j];
      }
    }
  }
  return {1.0 - sumHalf, AsCount<KinshipCount>(1 - sumOne)};
}

// Larger graphs would need too much memory for the ancestor sets.
constexpr size_t kMostListedGraph = 16'384;
// The most steps one listing takes.
constexpr size_t kMostListingSteps = 1'000'000;
// The most pairs of ends with their lengths that the sums by pairs take, which bounds their time.
constexpr double kMostPairWork = 3e7;
// The most steps the tables by both lengths of one batch take, under a second.
constexpr double kMostLengthWork = 1e8;

// Per person of the graph the set of its ancestors and itself, as bits.
// Without `counts` every person of the graph is in the sets; with it only those it takes.
class AncestorSets {
 public:
  AncestorSets(const KinshipGraph& graph, const std::vector<bool>& counts)
      : words_((graph.Size() + 63) / 64), bits_(graph.Size() * words_) {
    for (size_t i = 0; i < graph.Size(); ++i) {
      if (!counts.empty() && !counts[i]) continue;
      uint64_t* own = &bits_[i * words_];
      own[i / 64] |= uint64_t{1} << (i % 64);
      for (uint32_t p : graph.At(i).Parent) {
        if (p == KinshipGraph::kNone) continue;
        const uint64_t* theirs = &bits_[p * words_];
        for (size_t w = 0; w <= p / 64; ++w) own[w] |= theirs[w];  // ancestors come before
      }
    }
  }
  bool Share(size_t a, size_t b) const {
    const uint64_t* x = &bits_[a * words_];
    const uint64_t* y = &bits_[b * words_];
    for (size_t w = 0, end = std::min(a, b) / 64; w <= end; ++w) {
      if ((x[w] & y[w]) != 0) return true;
    }
    return false;
  }

 private:
  size_t words_;
  std::vector<uint64_t> bits_;
};

// A pair of paths under way: A's end and number, B's end and number.
struct PathPair {
  uint32_t Length;  // generations of both paths together
  uint32_t EndA;
  uint32_t EndB;
  uint64_t NumberA;
  uint64_t NumberB;
  uint32_t Certainty;
};

struct Farther {
  bool operator()(const PathPair& x, const PathPair& y) const { return x.Length > y.Length; }
};

}  // namespace

// The pairs of paths under way, each kept as the two ends it has reached with the lengths walked
// on either side: the younger end takes the next step (it cannot be an ancestor of the other, so
// its paths meet the other's only at a common ancestor above both), and a pair whose ends meet is
// one pair of paths that meet only at their top. Pairs with the same ends and lengths are counted
// together, so the work follows the pairs of ends and the lengths they are reached by, not the
// paths; an end steps only towards a common ancestor it can still reach within the limit.
KinshipPathSums KinshipGraph::SumsByPairs(const std::vector<bool>& common, uint32_t limit) const {
  // A pair of ends with its lengths in one number: A's end, B's end, A's length, B's length. A
  // side whose every path from its end to a common ancestor stays within the limit no longer needs
  // its length (kFree), so the pairs that differ only there are counted together; the weights
  // travel with the counts.
  constexpr int kLengthBits = 6;
  constexpr int kEndBits = 26;
  constexpr uint32_t kFree = (1u << kLengthBits) - 1;
  const size_t n = Size();
  if (n >= (size_t{1} << kEndBits)) return {};
  struct Pair {
    uint64_t Key;
    double One;
    double Half;
  };
  const auto pack = [](uint64_t x, uint64_t y, uint64_t lengthA, uint64_t lengthB) {
    return ((x << kEndBits | y) << kLengthBits | lengthA) << kLengthBits | lengthB;
  };
  // The fewest and the most generations from each person up to a common ancestor (the pairs end
  // there); parents come first.
  std::vector<uint32_t> toCommon(n, UINT32_MAX);
  std::vector<uint32_t> highest(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (common[i]) toCommon[i] = 0;
    for (uint32_t p : At(i).Parent) {
      if (p == kNone || toCommon[p] == UINT32_MAX) continue;
      toCommon[i] = std::min(toCommon[i], toCommon[p] + 1);
      highest[i] = std::max(highest[i], highest[p] + 1);
    }
  }
  if (toCommon[a_] == UINT32_MAX || toCommon[b_] == UINT32_MAX) return {true, 0.0, 0.0, false};
  const auto start = [&](uint32_t end) { return highest[end] < limit ? kFree : 0u; };
  // The pairs by their younger end, which only falls as the pairs step up; the pairs of one
  // younger end are all there once the younger ends above it are done, and are merged then.
  std::vector<std::vector<Pair>> byYounger(n);
  byYounger[std::max(a_, b_)].push_back({pack(a_, b_, start(a_), start(b_)), 1.0, 1.0});
  constexpr uint64_t kLengthMask = (uint64_t{1} << kLengthBits) - 1;
  constexpr uint64_t kEndMask = (uint64_t{1} << kEndBits) - 1;
  KinshipPathSums sums;
  double work = 0.0;
  // The pairs of one younger end merged in an open-addressed table, in the order first met.
  // Where the graph is small enough for them, the ancestor sets also drop the pairs of ends that
  // share no ancestor, nearly half of them in a tree of intermarrying lines.
  const std::optional<AncestorSets> sets =
      n <= kMostListedGraph ? std::optional<AncestorSets>(std::in_place, *this, std::vector<bool>()) : std::nullopt;
  std::vector<uint64_t> cells;
  std::vector<double> ones;
  std::vector<double> halves;
  std::vector<uint32_t> met;
  constexpr uint64_t kEmpty = UINT64_MAX;
  for (size_t younger = n; younger-- > 0;) {
    std::vector<Pair> pairs = std::move(byYounger[younger]);
    if (pairs.empty()) continue;
    work += static_cast<double>(pairs.size());
    if (work > kMostPairWork) return {};
    const size_t size = std::bit_ceil(2 * pairs.size());
    const int shift = 64 - std::countr_zero(size);
    cells.assign(size, kEmpty);
    ones.assign(size, 0.0);
    halves.assign(size, 0.0);
    met.clear();
    for (const Pair& pair : pairs) {
      size_t slot = size == 1 ? 0 : (pair.Key * 0x9E3779B97F4A7C15ull) >> shift;
      while (cells[slot] != kEmpty && cells[slot] != pair.Key) slot = (slot + 1) & (size - 1);
      if (cells[slot] == kEmpty) {
        cells[slot] = pair.Key;
        met.push_back(static_cast<uint32_t>(slot));
      }
      ones[slot] += pair.One;
      halves[slot] += pair.Half;
    }
    for (uint32_t slot : met) {
      const uint64_t key = cells[slot];
      const uint32_t lengthB = key & kLengthMask;
      const uint32_t lengthA = key >> kLengthBits & kLengthMask;
      const auto y = static_cast<uint32_t>(key >> 2 * kLengthBits & kEndMask);
      const auto x = static_cast<uint32_t>(key >> (2 * kLengthBits + kEndBits));
      if (x == y) {
        sums.Lines += ones[slot];
        sums.Coefficient += halves[slot];
        continue;
      }
      const bool stepA = x > y;
      const uint32_t walked = stepA ? lengthA : lengthB;
      for (uint32_t p : At(stepA ? x : y).Parent) {
        if (p == kNone || toCommon[p] == UINT32_MAX) continue;
        uint32_t length = kFree;
        if (walked != kFree) {
          length = walked + 1;
          if (length + toCommon[p] >= limit) continue;
          if (length + highest[p] < limit) length = kFree;
        }
        if (sets && !sets->Share(p, stepA ? y : x)) continue;
        const uint64_t next = stepA ? pack(p, y, length, lengthB) : pack(x, p, lengthA, length);
        byYounger[stepA ? std::max(p, y) : std::max(x, p)].push_back({next, ones[slot], halves[slot] / 2});
      }
    }
  }
  sums.Complete = true;
  return sums;
}

KinshipPathSums KinshipGraph::Sums(KinshipSpreads& spreads, uint32_t generations) const {
  if (!acyclic_) return {};
  const Reach a = ReachFrom(*this, a_);
  const Reach b = ReachFrom(*this, b_);
  const uint32_t limit = KinshipGenerations(generations);
  bool beyond = false;
  size_t common = 0;
  for (size_t k = 0; k < Size(); ++k) {
    if (!a.Reached[k] || !b.Reached[k]) continue;
    ++common;
    beyond = beyond || a.Longest[k] >= limit || b.Longest[k] >= limit;
  }
  if (beyond && !Graded()) {
    std::vector<bool> common(Size());
    for (size_t k = 0; k < Size(); ++k) common[k] = a.Reached[k] && b.Reached[k];
    return SumsByPairs(common, limit);
  }
  // In a graded graph the paths to one ancestor are all as long, so the limit only cuts the graph.
  const int32_t floor = beyond ? Floor(limit) : 0;
  if (Graded()) {
    // The spreads walk the ancestors of every common ancestor; by level only pairs of one level
    // are walked, which is less wherever the lines collapse.
    const int32_t top = beyond ? floor : *std::min_element(levels_.begin(), levels_.end());
    const LevelSums byLevel(*this, a, b, top);
    if (byLevel.Work() <= static_cast<double>(common) * common / 2) {
      KinshipPathSums sums = byLevel.Run();
      sums.Cut = beyond;
      return sums;
    }
  }
  Spreads spread(*this, spreads, beyond ? &levels_ : nullptr, floor);
  KinshipPathSums sums;
  KinshipCount lines = 0;
  // Oldest first, so that every D an ancestor needs is there before it.
  for (size_t k = 0; k < Size(); ++k) {
    if (!a.Reached[k] || !b.Reached[k] || (beyond && levels_[k] < floor)) continue;
    const KinshipSpread& d = spread.Of(k);
    sums.Coefficient += a.Half[k] * b.Half[k] * d.Half;
    lines += a.One[k] * b.One[k] * d.One;
  }
  sums.Lines = static_cast<double>(lines);
  sums.Complete = true;
  sums.Cut = beyond;
  return sums;
}

bool KinshipGraph::List(size_t most, uint32_t generations, bool cut, std::vector<KinCode>& codes) const {
  if (!acyclic_ || Size() > kMostListedGraph) return false;
  const uint32_t limit = KinshipGenerations(generations);
  // In a graded graph the common ancestors within the limit are those from its floor up, so the
  // sets hold only those and every step kept still leads to a code.
  std::vector<bool> counts;
  if (cut && Graded()) {
    const int32_t floor = Floor(limit);
    counts.resize(Size());
    for (size_t i = 0; i < Size(); ++i) counts[i] = levels_[i] >= floor;
  }
  const AncestorSets sets(*this, counts);
  size_t steps = 0;
  // A pair whose ends meet is a code; otherwise the younger end takes the next step: it cannot be
  // an ancestor of the other, so its paths pass through the other's only at a common ancestor
  // above both.
  const auto step = [&](const PathPair& pair, auto&& keep) {
    ++steps;
    if (pair.EndA == pair.EndB) {
      codes.emplace_back(pair.NumberA, pair.NumberB, At(pair.EndA).Person, false, pair.Certainty);
      return;
    }
    const bool stepA = pair.EndA > pair.EndB;
    const Node& end = At(stepA ? pair.EndA : pair.EndB);
    const uint32_t other = stepA ? pair.EndB : pair.EndA;
    for (int slot = 1; slot >= 0; --slot) {
      const uint32_t p = end.Parent[slot];
      if (p == kNone || !sets.Share(p, other)) continue;
      PathPair next = pair;
      ++next.Length;
      uint64_t& number = stepA ? next.NumberA : next.NumberB;
      if (Generatie(number) + 1 >= limit) continue;
      number = 2 * number + static_cast<uint64_t>(slot);
      (stepA ? next.EndA : next.EndB) = p;
      next.Certainty = std::max(next.Certainty, end.Certainty[slot]);
      keep(next);
    }
  };
  // The nearest pairs first, breadth first by their generations; where the paths are too many
  // for that, the rest depth first from the nearest open pairs, the fathers' sides first.
  std::priority_queue<PathPair, std::vector<PathPair>, Farther> nearest;
  if (sets.Share(a_, b_)) nearest.push({0, a_, b_, 1, 1, 0});
  const auto more = [&] { return codes.size() < most && steps < kMostListingSteps; };
  while (!nearest.empty() && more() && steps < most) {
    const PathPair pair = nearest.top();
    nearest.pop();
    step(pair, [&](const PathPair& next) { nearest.push(next); });
  }
  std::vector<PathPair> deeper;
  while (!nearest.empty() && more()) {
    deeper.push_back(nearest.top());
    nearest.pop();
    while (!deeper.empty() && more()) {
      const PathPair pair = deeper.back();
      deeper.pop_back();
      step(pair, [&](const PathPair& next) { deeper.push_back(next); });
    }
  }
  return true;
}

// --- KinshipBatch ----------------------------------------------------------------------------------

namespace {

// The key of the untruncated sums among the floors.
constexpr int64_t kWhole = INT64_MIN;

// The sums of one weight w where the limit L cuts paths of different lengths. With T(x, t, a) the
// paths of a generations from x up to t, the pairs of paths of at most L - 1 generations a side
// that meet only at their top number the sum over t, a and b of T(A, t, a) T(B, t, b)
// D(t, L - 1 - a, L - 1 - b). D(t, u, v) sums d(t, c, d) over c <= u and d <= v, where d(t, 0, 0)
// is 1 and otherwise d(t, c, d) is less the loops at t of c and d generations: two paths from t up
// to one ancestor that meet nowhere between. A loop leaves t through one parent on both sides and
// ends there, or through both parents, and is then a pair of the parents' paths that meets only at
// its top: the sum over their common ancestors i of T(f, i, a) T(m, i, b) d(i, c - 1 - a,
// d - 1 - b). So each table follows from those of the ancestors, and it is needed only as far as a
// path from the proband (the first length) can still walk above t within the limit; its entries
// end where the generations above t do.
template <typename Number>
class LengthSums {
 public:
  LengthSums(const KinshipGraph& graph, const std::vector<uint32_t>& higher, uint32_t limit, Number weight)
      : graph_(graph), higher_(higher), limit_(limit), stride_(limit), weight_(weight), n_(graph.Size()) {}

  // For every node x and length l below the limit, what the pairs of paths add per path of l
  // generations from the other into x: the sum over x's ancestors t and the lengths c of
  // T(x, t, c) U(t, l + c), where U(t, b) sums T(A, t, a) D(t, L - 1 - a, L - 1 - b) over a.
  // Empty where the tables would take more than `most` steps.
  std::vector<Number> Run(double most) {
    most_ = most;
    FromProband();
    if (!Tables()) return {};
    std::vector<Number> pushed(n_ * stride_, Number{});
    // Parents come before their children.
    for (size_t t = 0; t < n_; ++t) {
      Number* own = &pushed[t * stride_];
      Reaching(t, own);
      for (uint32_t p : graph_.At(t).Parent) {
        if (p == KinshipGraph::kNone) continue;
        for (uint32_t l = 0; l + 1 < limit_; ++l) own[l] += weight_ * pushed[p * stride_ + l + 1];
      }
    }
    return pushed;
  }

 private:
  // T(A, t, a) for every node t and a below the limit.
  void FromProband() {
    proband_.assign(n_ * stride_, Number{});
    const uint32_t a = graph_.NodeA();
    proband_[a * stride_] = Number{1};
    // Children come after their parents, so walking down the numbers visits every child first.
    for (size_t i = a + 1; i-- > 0;) {
      for (uint32_t length = 0; length + 1 < limit_; ++length) {
        const Number paths = proband_[i * stride_ + length];
        if (paths == Number{}) continue;
        for (uint32_t p : graph_.At(i).Parent) {
          if (p != KinshipGraph::kNone) proband_[p * stride_ + length + 1] += paths * weight_;
        }
      }
    }
  }

  // The table of d for every node the proband reaches within the limit, oldest first: rows by
  // the proband's side, as far as its paths can walk above the node, columns by the other's.
  bool Tables() {
    rows_.assign(n_, 0);
    columns_.assign(n_, 0);
    at_.assign(n_, 0);
    size_t size = 0;
    std::unordered_map<uint64_t, uint32_t> coupleRows;
    for (size_t t = 0; t < n_; ++t) {
      const Number* paths = &proband_[t * stride_];
      const auto reached = [](Number x) { return x != Number{}; };
      const auto nearest = static_cast<uint32_t>(std::find_if(paths, paths + limit_, reached) - paths);
      if (nearest == limit_) continue;
      rows_[t] = std::min(limit_ - 1 - nearest, higher_[t]) + 1;
      columns_[t] = std::min(limit_ - 1, higher_[t]) + 1;
      at_[t] = size;
      size += static_cast<size_t>(rows_[t]) * columns_[t];
      if (const auto key = Couple(t)) {
        uint32_t& rows = coupleRows[*key];
        rows = std::max(rows, rows_[t] - 1);
      }
    }
    d_.assign(size, Number{});
    std::unordered_map<uint64_t, Loops> loops;
    for (size_t t = 0; t < n_; ++t) {
      if (rows_[t] == 0) continue;
      const KinshipGraph::Node& node = graph_.At(t);
      const Number step = weight_ * weight_;
      const int parents = (node.Parent[0] != KinshipGraph::kNone) + (node.Parent[1] != KinshipGraph::kNone);
      const Loops* both = nullptr;
      if (const auto key = Couple(t)) {
        auto [at, added] = loops.try_emplace(*key);
        if (added) at->second = LoopsOf(node.Parent[0], node.Parent[1], coupleRows.at(*key), columns_[t] - 1);
        if (work_ > most_) return false;
        both = &at->second;
      }
      Number* table = &d_[at_[t]];
      table[0] = Number{1};
      if (rows_[t] > 1 && columns_[t] > 1) table[columns_[t] + 1] -= step * static_cast<Number>(parents);
      if (!both) continue;
      for (uint32_t c = 1; c < rows_[t]; ++c) {
        for (uint32_t d = 1; d < columns_[t]; ++d) {
          const size_t cell = (c - 1) * both->Columns + d - 1;
          table[c * columns_[t] + d] -= step * (both->FatherFirst[cell] + both->MotherFirst[cell]);
        }
      }
    }
    return true;
  }

  // The couple of a node with both parents, as a key.
  std::optional<uint64_t> Couple(size_t t) const {
    const KinshipGraph::Node& node = graph_.At(t);
    if (node.Parent[0] == KinshipGraph::kNone || node.Parent[1] == KinshipGraph::kNone) return std::nullopt;
    return uint64_t{node.Parent[0]} << 32 | node.Parent[1];
  }

  // The pairs of paths of a father and a mother that meet only at their top, by the generations on
  // the proband's side (rows) and on the other's (columns): with the father's path on the
  // proband's side, and with the mother's.
  struct Loops {
    uint32_t Columns = 0;
    std::vector<Number> FatherFirst;
    std::vector<Number> MotherFirst;
  };
  Loops LoopsOf(uint32_t father, uint32_t mother, uint32_t rows, uint32_t columns) {
    Loops loops{columns, std::vector<Number>(size_t{rows} * columns, Number{}),
                std::vector<Number>(size_t{rows} * columns, Number{})};
    if (rows == 0 || columns == 0) return loops;
    ++pass_;
    Up(father, columns, 0);
    Up(mother, columns, 1);
    for (uint32_t i : reached_[0]) {
      if (work_ > most_) break;
      if (stamp_[1][i] != pass_ || rows_[i] == 0) continue;
      const Number* fromFather = &up_[0][i * stride_];
      const Number* fromMother = &up_[1][i * stride_];
      Add(loops.FatherFirst, fromFather, fromMother, i, rows, columns);
      Add(loops.MotherFirst, fromMother, fromFather, i, rows, columns);
    }
    return loops;
  }

  // The paths from `from` up to each of its ancestors, of fewer than `lengths` generations, and
  // the ancestors reached.
  void Up(uint32_t from, uint32_t lengths, int side) {
    std::vector<Number>& paths = up_[side];
    std::vector<uint32_t>& stamp = stamp_[side];
    paths.resize(n_ * stride_);
    stamp.resize(n_, 0);
    reached_[side].clear();
    const auto reach = [&](uint32_t i) {
      stamp[i] = pass_;
      std::fill_n(&paths[i * stride_], lengths, Number{});
    };
    reach(from);
    paths[from * stride_] = Number{1};
    for (size_t i = from + 1; i-- > 0;) {
      if (stamp[i] != pass_) continue;
      reached_[side].push_back(static_cast<uint32_t>(i));
      for (uint32_t length = 0; length + 1 < lengths; ++length) {
        const Number walked = paths[i * stride_ + length];
        if (walked == Number{}) continue;
        for (uint32_t p : graph_.At(i).Parent) {
          if (p == KinshipGraph::kNone) continue;
          if (stamp[p] != pass_) reach(p);
          paths[p * stride_ + length + 1] += walked * weight_;
        }
      }
    }
  }

  // The pairs through the common ancestor i: its paths from the two, each pair of lengths
  // shifting i's table. A row the proband's side reaches lies within i's rows, since the proband
  // reaches i along that side at least as soon.
  void Add(std::vector<Number>& pairs, const Number* first, const Number* second, uint32_t i, uint32_t rows,
           uint32_t columns) {
    const Number* table = &d_[at_[i]];
    for (uint32_t a = 0; a < rows; ++a) {
      if (first[a] == Number{}) continue;
      for (uint32_t b = 0; b < columns; ++b) {
        if (second[b] == Number{}) continue;
        const Number paths = first[a] * second[b];
        const uint32_t across = std::min(rows - a, rows_[i]);
        const uint32_t down = std::min(columns - b, columns_[i]);
        work_ += static_cast<double>(across) * down;
        for (uint32_t x = 0; x < across; ++x) {
          Number* to = &pairs[(a + x) * columns + b];
          const Number* from = &table[x * columns_[i]];
          for (uint32_t y = 0; y < down; ++y) to[y] += paths * from[y];
        }
      }
    }
  }

  // U(t, b) for every b below the limit, from the sums of t's table up to each corner.
  void Reaching(size_t t, Number* into) {
    const uint32_t rows = rows_[t];
    const uint32_t columns = columns_[t];
    if (rows == 0) return;
    const Number* table = &d_[at_[t]];
    corners_.assign(size_t{rows} * columns, Number{});
    for (uint32_t c = 0; c < rows; ++c) {
      Number row{};
      for (uint32_t d = 0; d < columns; ++d) {
        row += table[c * columns + d];
        corners_[c * columns + d] = row + (c > 0 ? corners_[(c - 1) * columns + d] : Number{});
      }
    }
    const Number* paths = &proband_[t * stride_];
    for (uint32_t a = 0; a < limit_; ++a) {
      if (paths[a] == Number{}) continue;
      const uint32_t u = std::min(limit_ - 1 - a, rows - 1);
      const Number* row = &corners_[u * columns];
      for (uint32_t b = 0; b < limit_; ++b) into[b] += paths[a] * row[std::min(limit_ - 1 - b, columns - 1)];
    }
  }

  const KinshipGraph& graph_;
  const std::vector<uint32_t>& higher_;
  const uint32_t limit_;
  const size_t stride_;  // the lengths kept per node
  const Number weight_;
  const size_t n_;
  std::vector<Number> proband_;  // T(A, t, a), by node and length
  std::vector<uint32_t> rows_;   // of each node's table; none where the proband does not reach it
  std::vector<uint32_t> columns_;
  std::vector<size_t> at_;  // where each table starts in d_
  std::vector<Number> d_;
  std::vector<Number> up_[2];  // the paths up from a father and a mother
  std::vector<uint32_t> stamp_[2];
  std::vector<uint32_t> reached_[2];
  uint32_t pass_ = 0;
  std::vector<Number> corners_;
  double work_ = 0.0;
  double most_ = 0.0;
};

}  // namespace

KinshipBatch::KinshipBatch(KinshipParents& parents, uint32_t proband, uint32_t generations)
    : parents_(parents),
      proband_(proband),
      generations_(generations),
      limit_(KinshipGenerations(generations)),
      graph_(parents, proband, proband) {
  if (!graph_.Acyclic()) return;
  const size_t n = graph_.Size();
  nodeOf_.reserve(n);
  for (uint32_t i = 0; i < n; ++i) nodeOf_.emplace(graph_.At(i).Person, i);
  Reach from = ReachFrom(graph_, graph_.NodeA());
  half_ = std::move(from.Half);
  one_ = std::move(from.One);
  farthest_ = from.Longest;
  higher_.assign(n, 0);
  // Parents come before their children.
  for (size_t i = 0; i < n; ++i) {
    for (uint32_t p : graph_.At(i).Parent) {
      if (p == KinshipGraph::kNone) continue;
      farthest_[i] = std::max(farthest_[i], farthest_[p]);
      higher_[i] = std::max(higher_[i], higher_[p] + 1);
    }
  }
}

bool KinshipBatch::Enter(uint32_t other, std::unordered_map<uint32_t, Entered>& entered, bool& graded) {
  own_.clear();
  order_.clear();
  index_.clear();
  const auto inside = [&](uint32_t person) { return nodeOf_.find(person); };
  if (const auto at = inside(other); at != nodeOf_.end()) {
    entered[at->second] = {1.0, 1, 0, 0};
    return true;
  }
  // The other's own ancestors outside the proband's graph, depth-first with the parents finished
  // first (the first father and the first mother, as the graph takes them).
  std::vector<uint8_t> state;
  const auto add = [&](uint32_t person) {
    const auto [at, added] = index_.emplace(person, static_cast<uint32_t>(own_.size()));
    if (added) {
      own_.push_back({person});
      state.push_back(0);
      for (const KinshipParents::Parent& parent : parents_.Of(person)) {
        uint32_t& slot = own_.back().Parent[parent.Mother ? 1 : 0];
        if (slot == 0) slot = parent.Person;
      }
    }
    return at->second;
  };
  const auto parentOf = [&](uint32_t node, int slot) {
    const uint32_t parent = own_[node].Parent[slot];
    return parent == 0 || inside(parent) != nodeOf_.end() ? KinshipGraph::kNone : add(parent);
  };
  if (!PostOrder(add(other), state, order_, parentOf, [] { return false; })) return false;
  // Children first: every path from the other to a node is there before the node passes it on.
  std::vector<Entered> reach(own_.size());
  reach[0] = {1.0, 1, 0, 0};
  for (size_t r = order_.size(); r-- > 0;) {
    const Entered& from = reach[order_[r]];
    if (from.Shortest != from.Longest) graded = false;
    for (uint32_t parent : own_[order_[r]].Parent) {
      if (parent == 0) continue;
      const auto at = inside(parent);
      Entered& to = at != nodeOf_.end() ? entered[at->second] : reach[index_.at(parent)];
      to.Half += from.Half / 2;
      to.One += from.One;
      to.Longest = std::max(to.Longest, from.Longest + 1);
      to.Shortest = std::min(to.Shortest, from.Shortest + 1);
    }
  }
  return true;
}

// For every node, the sum over the common ancestors on or above it (on or above the floor, when
// cut) of its paths up to each, times the proband's paths to it and its spread.
const KinshipBatch::Pushed& KinshipBatch::PushedDown(bool cut, int32_t floor) {
  const int64_t key = cut ? floor : kWhole;
  const auto found = pushed_.find(key);
  if (found != pushed_.end()) return found->second;
  Pushed& pushed = pushed_[key];
  const size_t n = graph_.Size();
  pushed.Half.assign(n, 0.0);
  pushed.One.assign(n, 0);
  Spreads spread(graph_, spreads_, cut ? &graph_.levels_ : nullptr, floor);
  for (size_t k = 0; k < n; ++k) {
    if (cut && graph_.Level(k) < floor) continue;
    const KinshipSpread& d = spread.Of(k);
    double half = half_[k] * d.Half;
    KinshipCount one = one_[k] * d.One;
    for (uint32_t p : graph_.At(k).Parent) {
      if (p == KinshipGraph::kNone) continue;
      half += pushed.Half[p] / 2;
      one += pushed.One[p];
    }
    pushed.Half[k] = half;
    pushed.One[k] = one;
  }
  return pushed;
}

KinshipPathSums KinshipBatch::Sums(uint32_t other) {
  if (other == proband_) return {true, 1.0, 1.0, false};
  if (!graph_.Acyclic() || other == 0) return {};
  std::unordered_map<uint32_t, Entered> entered;
  bool graded = true;
  if (!Enter(other, entered, graded)) return {};
  bool beyond = false;
  for (const auto& [node, paths] : entered)
    beyond = beyond || farthest_[node] >= limit_ || paths.Longest + higher_[node] >= limit_;
  int32_t floor = 0;
  if (beyond) {
    // The other's level, the same through every node it enters at in a graded pair.
    int32_t level = 0;
    bool first = true;
    graded = graded && graph_.Graded();
    for (const auto& [node, paths] : entered) {
      if (!graded) break;
      const int32_t at = graph_.Level(node) + static_cast<int32_t>(paths.Longest);
      graded = paths.Shortest == paths.Longest && (first || at == level);
      level = at;
      first = false;
    }
    if (!graded) return SumsByLength(other);
    floor = std::max(graph_.Level(graph_.NodeA()), level) - static_cast<int32_t>(limit_ - 1);
  }
  const Pushed& pushed = PushedDown(beyond, floor);
  KinshipPathSums sums;
  KinshipCount lines = 0;
  for (const auto& [node, paths] : entered) {
    sums.Coefficient += paths.Half * pushed.Half[node];
    lines += paths.One * pushed.One[node];
  }
  sums.Lines = static_cast<double>(lines);
  sums.Complete = true;
  sums.Cut = beyond;
  return sums;
}

KinshipPathSums KinshipBatch::SumsByLength(uint32_t other) {
  if (!byLengthTried_) {
    byLengthTried_ = true;
    byLengthHalf_ = LengthSums<double>(graph_, higher_, limit_, 0.5).Run(kMostLengthWork);
    if (!byLengthHalf_.empty()) {
      byLengthOne_ = LengthSums<KinshipCount>(graph_, higher_, limit_, 1).Run(kMostLengthWork);
    }
  }
  // Too large a graph for the tables: the pair's own.
  if (byLengthOne_.empty()) return KinshipGraph(parents_, proband_, other).Sums(spreads_, generations_);
  const size_t limit = limit_;
  KinshipPathSums sums;
  sums.Complete = true;
  if (own_.empty()) {
    const size_t node = nodeOf_.at(other);
    sums.Coefficient = byLengthHalf_[node * limit];
    sums.Lines = static_cast<double>(byLengthOne_[node * limit]);
    return sums;
  }
  // The other's paths by their length, children first, each weighing the node it enters at.
  std::vector<double> half(own_.size() * limit, 0.0);
  std::vector<KinshipCount> one(own_.size() * limit, 0);
  half[0] = 1.0;
  one[0] = 1;
  KinshipCount lines = 0;
  for (size_t r = order_.size(); r-- > 0;) {
    const size_t x = order_[r];
    for (uint32_t parent : own_[x].Parent) {
      if (parent == 0) continue;
      const auto inside = nodeOf_.find(parent);
      const size_t to = (inside != nodeOf_.end() ? inside->second : index_.at(parent)) * limit;
      for (size_t length = 0; length + 1 < limit; ++length) {
        const KinshipCount paths = one[x * limit + length];
        if (paths == 0) continue;
        const double weighed = half[x * limit + length] / 2;
        if (inside != nodeOf_.end()) {
          sums.Coefficient += weighed * byLengthHalf_[to + length + 1];
          lines += paths * byLengthOne_[to + length + 1];
        } else {
          half[to + length + 1] += weighed;
          one[to + length + 1] += paths;
        }
      }
    }
  }
  sums.Lines = static_cast<double>(lines);
  return sums;
}
