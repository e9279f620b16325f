#include "kinship/KinshipPaths.h"

#include <algorithm>
#include <bit>
#include <queue>
#include <tuple>

#include "kinship/Relation.h"

namespace {

// The ancestors of A and B (and themselves) as one graph, numbered so that every parent comes
// before its children.
class AncestorGraph {
 public:
  AncestorGraph(KinshipParents& parents, uint32_t a, uint32_t b);

  bool Acyclic() const { return acyclic_; }
  size_t Size() const { return persons_.size(); }
  uint32_t Person(size_t i) const { return persons_[i]; }
  const std::vector<uint32_t>& ParentsOf(size_t i) const { return parents_[i]; }
  // Per parent of ParentsOf(i): whether it is the mother, and the link's certainty.
  const std::vector<std::pair<bool, uint32_t>>& LinksOf(size_t i) const { return links_[i]; }
  size_t IndexOf(uint32_t person) const { return index_.at(person); }

 private:
  uint32_t Add(uint32_t person);
  void Order(std::vector<uint32_t> roots);

  bool acyclic_ = true;
  std::vector<uint32_t> persons_;
  std::vector<std::vector<uint32_t>> parents_;
  std::vector<std::vector<std::pair<bool, uint32_t>>> links_;
  std::unordered_map<uint32_t, uint32_t> index_;
};

uint32_t AncestorGraph::Add(uint32_t person) {
  const auto [at, added] = index_.emplace(person, static_cast<uint32_t>(persons_.size()));
  if (added) {
    persons_.push_back(person);
    parents_.emplace_back();
    links_.emplace_back();
  }
  return at->second;
}

AncestorGraph::AncestorGraph(KinshipParents& parents, uint32_t a, uint32_t b) {
  std::vector<uint32_t> todo{Add(a), Add(b)};
  std::vector<bool> seen(2, false);
  while (!todo.empty()) {
    const uint32_t i = todo.back();
    todo.pop_back();
    if (i < seen.size() && seen[i]) continue;
    if (i >= seen.size()) seen.resize(i + 1, false);
    seen[i] = true;
    // The searches that list codes follow the first father and the first mother only.
    bool father = false;
    bool mother = false;
    for (const KinshipParents::Parent& parent : parents.Of(persons_[i])) {
      bool& taken = parent.Mother ? mother : father;
      if (taken || parent.Person == 0) continue;
      taken = true;
      const uint32_t p = Add(parent.Person);
      parents_[i].push_back(p);
      links_[i].push_back({parent.Mother, parent.Certainty});
      todo.push_back(p);
    }
  }
  Order({index_.at(a), index_.at(b)});
}

// Depth-first, parents finished first; a link back to a person still open is a cycle.
void AncestorGraph::Order(std::vector<uint32_t> roots) {
  const size_t n = persons_.size();
  std::vector<uint8_t> state(n, 0);  // 0 new, 1 open, 2 done
  std::vector<uint32_t> order;
  order.reserve(n);
  std::vector<std::pair<uint32_t, size_t>> stack;
  for (uint32_t root : roots) {
    if (state[root] != 0) continue;
    stack.push_back({root, 0});
    state[root] = 1;
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      if (next < parents_[node].size()) {
        const uint32_t p = parents_[node][next++];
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
  // Renumber: position in the order.
  std::vector<uint32_t> rank(n);
  for (uint32_t r = 0; r < n; ++r) rank[order[r]] = r;
  std::vector<uint32_t> persons(n);
  std::vector<std::vector<uint32_t>> parents(n);
  std::vector<std::vector<std::pair<bool, uint32_t>>> links(n);
  for (uint32_t i = 0; i < n; ++i) {
    persons[rank[i]] = persons_[i];
    for (uint32_t p : parents_[i]) parents[rank[i]].push_back(rank[p]);
    links[rank[i]] = std::move(links_[i]);
  }
  persons_ = std::move(persons);
  parents_ = std::move(parents);
  links_ = std::move(links);
  for (uint32_t i = 0; i < n; ++i) index_[persons_[i]] = i;
}

// Path sums from one person up, for both weights, with the longest path to each ancestor.
struct Reach {
  std::vector<double> Half;
  std::vector<double> One;
  std::vector<uint32_t> Longest;
  std::vector<bool> Reached;
};

Reach ReachFrom(const AncestorGraph& graph, size_t from) {
  const size_t n = graph.Size();
  Reach reach{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0), std::vector<uint32_t>(n, 0),
              std::vector<bool>(n, false)};
  reach.Half[from] = 1.0;
  reach.One[from] = 1.0;
  reach.Reached[from] = true;
  // Children come after their parents, so walking down the numbers visits every child first.
  for (size_t i = from + 1; i-- > 0;) {
    if (!reach.Reached[i]) continue;
    for (uint32_t p : graph.ParentsOf(i)) {
      reach.Reached[p] = true;
      reach.Half[p] += reach.Half[i] / 2;
      reach.One[p] += reach.One[i];
      reach.Longest[p] = std::max(reach.Longest[p], reach.Longest[i] + 1);
    }
  }
  return reach;
}

// D of every ancestor of the graph that both reach, oldest first, each from one walk over its own
// ancestors (kept in a bit set so that they are taken youngest first).
class Spreads {
 public:
  Spreads(const AncestorGraph& graph, KinshipSpreads& known)
      : graph_(graph), known_(known), half_(graph.Size()), one_(graph.Size()), bits_((graph.Size() + 63) / 64) {}

  const KinshipSpread& Of(size_t k) {
    const auto found = known_.find(graph_.Person(k));
    if (found != known_.end()) return found->second;
    return known_[graph_.Person(k)] = Compute(k);
  }

 private:
  void Mark(size_t i) { bits_[i / 64] |= uint64_t{1} << (i % 64); }
  KinshipSpread Compute(size_t k);

  const AncestorGraph& graph_;
  KinshipSpreads& known_;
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
        const KinshipSpread& d = Of(j);
        sumHalf += half_[j] * half_[j] * d.Half;
        sumOne += one_[j] * one_[j] * d.One;
      }
      for (uint32_t p : graph_.ParentsOf(j)) {
        if ((bits_[p / 64] >> (p % 64) & 1) == 0) {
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

}  // namespace

KinshipPathSums SumKinshipPaths(KinshipParents& parents, KinshipSpreads& spreads, uint32_t personA,
                                uint32_t personB, uint32_t generations) {
  KinshipPathSums sums;
  const AncestorGraph graph(parents, personA, personB);
  if (!graph.Acyclic()) return sums;
  const Reach a = ReachFrom(graph, graph.IndexOf(personA));
  const Reach b = ReachFrom(graph, graph.IndexOf(personB));
  const uint32_t limit = KinshipGenerations(generations);
  Spreads spread(graph, spreads);
  // Oldest first, so that every D an ancestor needs is there before it.
  for (size_t k = 0; k < graph.Size(); ++k) {
    if (!a.Reached[k] || !b.Reached[k]) continue;
    if (a.Longest[k] >= limit || b.Longest[k] >= limit) return KinshipPathSums{};
    const KinshipSpread& d = spread.Of(k);
    sums.Coefficient += a.Half[k] * b.Half[k] * d.Half;
    sums.Lines += a.One[k] * b.One[k] * d.One;
  }
  sums.Complete = true;
  return sums;
}

namespace {

// Larger graphs would need too much memory for the ancestor sets.
constexpr size_t kMostListedGraph = 16'384;
// The most states one listing takes from its queue.
constexpr size_t kMostListingSteps = 1'000'000;

// Per person of the graph the set of its ancestors and itself, as bits.
class AncestorSets {
 public:
  explicit AncestorSets(const AncestorGraph& graph) : words_((graph.Size() + 63) / 64), bits_(graph.Size() * words_) {
    for (size_t i = 0; i < graph.Size(); ++i) {
      uint64_t* own = &bits_[i * words_];
      own[i / 64] |= uint64_t{1} << (i % 64);
      for (uint32_t p : graph.ParentsOf(i)) {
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
  bool operator>(const PathPair& o) const {
    return std::tie(Length, NumberA, NumberB) > std::tie(o.Length, o.NumberA, o.NumberB);
  }
};

}  // namespace

bool ListKinshipCodes(KinshipParents& parents, uint32_t personA, uint32_t personB, size_t most,
                      std::vector<KinCode>& codes) {
  const AncestorGraph graph(parents, personA, personB);
  if (!graph.Acyclic() || graph.Size() > kMostListedGraph) return false;
  const AncestorSets sets(graph);
  std::priority_queue<PathPair, std::vector<PathPair>, std::greater<>> queue;
  const auto a = static_cast<uint32_t>(graph.IndexOf(personA));
  const auto b = static_cast<uint32_t>(graph.IndexOf(personB));
  if (sets.Share(a, b)) queue.push({0, a, b, 1, 1, 0});
  for (size_t steps = 0; !queue.empty() && codes.size() < most && steps < kMostListingSteps; ++steps) {
    const PathPair pair = queue.top();
    queue.pop();
    if (pair.EndA == pair.EndB) {
      codes.emplace_back(pair.NumberA, pair.NumberB, graph.Person(pair.EndA), false, pair.Certainty);
      continue;
    }
    // The younger end takes the next step: it cannot be an ancestor of the other, so its paths
    // pass through the other's only at a common ancestor above both.
    const bool stepA = pair.EndA > pair.EndB;
    const uint32_t end = stepA ? pair.EndA : pair.EndB;
    const uint32_t other = stepA ? pair.EndB : pair.EndA;
    const auto& up = graph.ParentsOf(end);
    for (size_t i = 0; i < up.size(); ++i) {
      if (!sets.Share(up[i], other)) continue;
      const auto [mother, certainty] = graph.LinksOf(end)[i];
      PathPair next = pair;
      ++next.Length;
      uint64_t& number = stepA ? next.NumberA : next.NumberB;
      number = 2 * number + (mother ? 1 : 0);
      (stepA ? next.EndA : next.EndB) = up[i];
      next.Certainty = std::max(next.Certainty, certainty);
      queue.push(next);
    }
  }
  return true;
}
