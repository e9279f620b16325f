#include "kinship/KinshipPaths.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <queue>

#include "kinship/Relation.h"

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

// Depth-first, parents finished first; a link back to a person still open is a cycle.
void KinshipGraph::Order() {
  const size_t n = nodes_.size();
  std::vector<uint8_t> state(n, 0);  // 0 new, 1 open, 2 done
  std::vector<uint32_t> order;
  order.reserve(n);
  std::vector<std::pair<uint32_t, int>> stack;
  for (uint32_t root : {a_, b_}) {
    if (state[root] != 0) continue;
    stack.push_back({root, 0});
    state[root] = 1;
    while (!stack.empty()) {
      auto& [node, slot] = stack.back();
      if (slot < 2) {
        const uint32_t p = nodes_[node].Parent[slot++];
        if (p == kNone) continue;
        if (state[p] == 1) acyclic_ = false;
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

// Path sums from one person up, for both weights, with the longest path to each ancestor.
struct Reach {
  std::vector<double> Half;
  std::vector<double> One;
  std::vector<uint32_t> Longest;
  std::vector<bool> Reached;
};

Reach ReachFrom(const KinshipGraph& graph, size_t from) {
  const size_t n = graph.Size();
  Reach reach{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0), std::vector<uint32_t>(n, 0),
              std::vector<bool>(n, false)};
  reach.Half[from] = 1.0;
  reach.One[from] = 1.0;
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
        one_(graph.Size()),
        bits_((graph.Size() + 63) / 64) {}

  const KinshipSpread& Of(size_t k) {
    const uint64_t key = Key(k);
    const auto found = known_.find(key);
    if (found != known_.end()) return found->second;
    return known_[key] = Compute(k);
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
  KinshipSpread Compute(size_t k);

  const KinshipGraph& graph_;
  KinshipSpreads& known_;
  const std::vector<int32_t>* levels_;
  int32_t floor_;
  std::vector<double> half_;
  std::vector<double> one_;
  std::vector<uint64_t> bits_;
};

KinshipSpread Spreads::Compute(size_t k) {
  double sumHalf = 0.0;
  double sumOne = 0.0;
  half_[k] = 1.0;
  one_[k] = 1.0;
  Mark(k);
  for (size_t word = k / 64 + 1; word-- > 0;) {
    while (bits_[word] != 0) {
      const size_t j = word * 64 + (63 - static_cast<size_t>(std::countl_zero(bits_[word])));
      bits_[word] &= ~(uint64_t{1} << (j % 64));
      if (j != k) {
        const KinshipSpread& d = known_.at(Key(j));
        sumHalf += half_[j] * half_[j] * d.Half;
        sumOne += one_[j] * one_[j] * d.One;
      }
      for (uint32_t p : graph_.At(j).Parent) {
        if (p == KinshipGraph::kNone || !Counts(p)) continue;
        if (!Marked(p)) {
          half_[p] = 0.0;
          one_[p] = 0.0;
          Mark(p);
        }
        half_[p] += half_[j] / 2;
        one_[p] += one_[j];
      }
    }
  }
  return {1.0 - sumHalf, 1.0 - sumOne};
}

// Larger graphs would need too much memory for the ancestor sets.
constexpr size_t kMostListedGraph = 16'384;
// The most steps one listing takes.
constexpr size_t kMostListingSteps = 1'000'000;
// The most work (the graph's size and the limit, both squared) for the sums by lengths.
constexpr double kMostLengthWork = 4e7;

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

// The number of pairs of paths by the lengths of both, over the common ancestors within reach:
// with TA(k, p) the paths of p generations from A up to k (so for B), and D(k) kept by the lengths
// (a, b) of the two sides, D(k) = 1 - sum over the ancestors i of k and the lengths of the paths
// from k to i of T(k, i, a) T(k, i, b) D(i) shifted by (a, b); the pairs of lengths (p, q) are the
// sum over k of TA(k, p1) TB(k, q1) D(k, p - p1, q - q1). Lengths beyond the limit are dropped
// throughout: no pair within it is made of a longer piece.
KinshipPathSums KinshipGraph::SumsByLength(uint32_t limit) const {
  const size_t n = Size();
  const size_t w = limit;
  if (static_cast<double>(n) * n * w * w > kMostLengthWork) return {};
  const auto byLength = [&](size_t from) {
    std::vector<double> t(n * w, 0.0);
    t[from * w] = 1.0;
    for (size_t i = from + 1; i-- > 0;) {
      for (uint32_t p : At(i).Parent) {
        if (p == kNone) continue;
        for (size_t len = 0; len + 1 < w; ++len) t[p * w + len + 1] += t[i * w + len];
      }
    }
    return t;
  };
  const std::vector<double> ta = byLength(a_);
  const std::vector<double> tb = byLength(b_);
  const auto reached = [&](const std::vector<double>& t, size_t k) {
    return std::any_of(t.begin() + static_cast<ptrdiff_t>(k * w), t.begin() + static_cast<ptrdiff_t>((k + 1) * w),
                       [](double v) { return v != 0.0; });
  };
  std::vector<bool> common(n);
  for (size_t k = 0; k < n; ++k) common[k] = reached(ta, k) && reached(tb, k);
  std::vector<std::vector<double>> d(n);
  std::vector<double> pairs(w * w, 0.0);
  for (size_t k = 0; k < n; ++k) {
    if (!common[k]) continue;
    std::vector<double>& dk = d[k];
    dk.assign(w * w, 0.0);
    dk[0] = 1.0;
    const std::vector<double> tk = byLength(k);
    for (size_t i = 0; i < k; ++i) {
      if (!common[i] || !reached(tk, i)) continue;
      for (size_t a = 1; a < w; ++a) {
        const double x = tk[i * w + a];
        if (x == 0.0) continue;
        for (size_t b = 1; b < w; ++b) {
          const double y = tk[i * w + b];
          if (y == 0.0) continue;
          for (size_t p = 0; p + a < w; ++p) {
            for (size_t q = 0; q + b < w; ++q) dk[(p + a) * w + q + b] -= x * y * d[i][p * w + q];
          }
        }
      }
    }
    for (size_t p1 = 0; p1 < w; ++p1) {
      const double x = ta[k * w + p1];
      if (x == 0.0) continue;
      for (size_t q1 = 0; q1 < w; ++q1) {
        const double y = tb[k * w + q1];
        if (y == 0.0) continue;
        for (size_t p = 0; p + p1 < w; ++p) {
          for (size_t q = 0; q + q1 < w; ++q) pairs[(p + p1) * w + q + q1] += x * y * dk[p * w + q];
        }
      }
    }
  }
  KinshipPathSums sums;
  for (size_t p = 0; p < w; ++p) {
    for (size_t q = 0; q < w; ++q) {
      sums.Lines += pairs[p * w + q];
      sums.Coefficient += std::ldexp(pairs[p * w + q], -static_cast<int>(p + q));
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
  for (size_t k = 0; k < Size() && !beyond; ++k)
    beyond = a.Reached[k] && b.Reached[k] && (a.Longest[k] >= limit || b.Longest[k] >= limit);
  if (beyond && !Graded()) return SumsByLength(limit);
  // In a graded graph the paths to one ancestor are all as long, so the limit only cuts the graph.
  const int32_t floor = beyond ? Floor(limit) : 0;
  Spreads spread(*this, spreads, beyond ? &levels_ : nullptr, floor);
  KinshipPathSums sums;
  // Oldest first, so that every D an ancestor needs is there before it.
  for (size_t k = 0; k < Size(); ++k) {
    if (!a.Reached[k] || !b.Reached[k] || (beyond && levels_[k] < floor)) continue;
    const KinshipSpread& d = spread.Of(k);
    sums.Coefficient += a.Half[k] * b.Half[k] * d.Half;
    sums.Lines += a.One[k] * b.One[k] * d.One;
  }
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
