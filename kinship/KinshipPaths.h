#pragma once
// The sums over all kinship paths between two persons without listing the paths: the coefficient
// of relationship (each path weighs 1/2 to the power of its generations) and the number of paths,
// both over the pairs of paths that meet only at their common ancestor.
//
// With T(x, j) the sum over the paths from x up to its ancestor j (weight w per generation) and
// D(j) = 1 - sum over the ancestors i of j of T(j, i)^2 D(i), the sum over the pairs of paths from
// A and from B that share no person below their top is the sum over the common ancestors j of
// T(A, j) T(B, j) D(j). Each T is one walk over an ancestor graph, so a tree with pedigree collapse
// costs the size of that graph, not the number of its paths.
//
// With a generation limit only the paths of at most limit - 1 generations on each side count.
// Where every parent stands one level above its children (a graded graph), all paths from a person
// to an ancestor are equally long, so the limit keeps the common ancestors down to one level and
// the sums are those of the graph cut off below it. There the sums also follow level by level: two
// different persons on one level pair their paths only through a step of both to their parents,
// so the sums of the pairs of one level come from those of the level above, from the floor down.
// Elsewhere the pairs of paths are followed as pairs of their two ends with the lengths walked, the
// younger end stepping first, which costs the pairs of ends that still lead to a common ancestor
// within the limit; graphs that make too many of them are left to the listing of paths. One
// person with many others keeps, per ancestor of that person, D by the generations left on either
// side instead (see KinshipBatch).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class KinshipParents;
struct KinCode;

// Numbers of paths, counted modulo 2^128: the sums and differences of the formulas below stay exact
// however large they grow on the way, and the result, at most 2^126 pairs within 63 generations,
// is right.
__extension__ typedef unsigned __int128 KinshipCount;

struct KinshipPathSums {
  // False when the sums do not apply: the links form a cycle, or past the generation limit an
  // ungraded graph makes too many pairs of path ends.
  bool Complete = false;
  double Coefficient = 0.0;
  double Lines = 0.0;  // the number of pairs of paths, exact below 2^53
  bool Cut = false;    // a graded graph cut off below the generation limit's floor
};

// Per ancestor and the generations above it that count, D for the two weights (1/2 and 1); kept by
// the caller for the searches of one batch over a tree that does not change meanwhile.
struct KinshipSpread {
  double Half = 0.0;
  KinshipCount One = 0;
};
using KinshipSpreads = std::unordered_map<uint64_t, KinshipSpread>;

// The ancestors of A and B (and the two themselves) with the first father and the first mother of
// each, numbered so that every parent comes before its children.
class KinshipGraph {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Node {
    uint32_t Person = 0;
    uint32_t Parent[2] = {kNone, kNone};  // father, mother
    uint32_t Certainty[2] = {0, 0};
  };

  KinshipGraph(KinshipParents& parents, uint32_t personA, uint32_t personB);

  bool Acyclic() const { return acyclic_; }
  // Every parent stands exactly one level above each of its children; found out on the first call.
  bool Graded() const;
  // The level of every node (a parent's is one less than its child's), once Graded() said true.
  int32_t Level(size_t i) const { return levels_[i]; }
  size_t Size() const { return nodes_.size(); }
  const Node& At(size_t i) const { return nodes_[i]; }
  // The node of A (for a graph of one person, the only root), and of B.
  uint32_t NodeA() const { return a_; }
  uint32_t NodeB() const { return b_; }

  KinshipPathSums Sums(KinshipSpreads& spreads, uint32_t generations) const;
  // The codes of the pairs of paths within the generation limit that meet only at their top, at
  // most `most` of them, the nearest first as far as they can be taken by their generations. Two
  // persons have such a pair exactly when they have a common ancestor within reach, so in a graded
  // graph (or without a path beyond the limit) every step kept leads to a code and the work
  // follows the codes listed, not the paths of the tree. `cut` as the sums gave it. False when
  // the graph has a cycle or is too large for the ancestor sets this needs: then nothing is listed.
  bool List(size_t most, uint32_t generations, bool cut, std::vector<KinCode>& codes) const;

 private:
  void Order();
  void Grade() const;
  // The lowest level a common ancestor within the limit can stand on, in a graded graph.
  int32_t Floor(uint32_t limit) const;
  KinshipPathSums SumsByPairs(const std::vector<bool>& common, uint32_t limit) const;

  friend class KinshipBatch;

  bool acyclic_ = true;
  uint32_t a_ = 0;
  uint32_t b_ = 1;
  std::vector<Node> nodes_;
  // Only where a limit cuts paths: whether the graph is graded, with the levels if so (a
  // parent's level is one less than its child's).
  mutable bool gradeKnown_ = false;
  mutable bool graded_ = false;
  mutable std::vector<int32_t> levels_;
};

// One person's kinship with many others over a tree that does not change meanwhile. The proband's
// ancestor graph, its path sums and the spreads of its ancestors are made once; another person then
// only walks its own ancestors up to where they join the proband's, since every path from it to a
// common ancestor enters that graph once and stays in it. What a common ancestor adds is pushed down
// the proband's graph once per floor, so a person costs the ancestors it does not share. Where the
// limit cuts lines of different lengths, D of every ancestor the proband reaches within the limit
// is kept by the generations left on both sides, and pushed down by the length walked.
class KinshipBatch {
 public:
  KinshipBatch(KinshipParents& parents, uint32_t proband, uint32_t generations);

  // The sums of the proband with `other`; Complete false where the links form a cycle, or where
  // a graph too large for the tables by length leaves the pair to its own sums and they give up.
  KinshipPathSums Sums(uint32_t other);

 private:
  struct Entered {
    double Half = 0.0;
    KinshipCount One = 0;
    uint32_t Longest = 0;
    uint32_t Shortest = UINT32_MAX;
  };
  struct Pushed {
    std::vector<double> Half;
    std::vector<KinshipCount> One;
  };
  // One of the other's own ancestors outside the proband's graph, with its first father and mother.
  struct Own {
    uint32_t Person;
    uint32_t Parent[2] = {0, 0};
  };
  // The paths from `other` into the proband's graph, by the node they enter at; `graded` turns
  // false where paths of different lengths reach one of the other's own ancestors. False when
  // those ancestors form a cycle. The walk stays in own_ and order_ until the next call.
  bool Enter(uint32_t other, std::unordered_map<uint32_t, Entered>& entered, bool& graded);
  const Pushed& PushedDown(bool cut, int32_t floor);
  // Where the limit cuts paths of different lengths: the sums from the last walk of Enter by the
  // length of each path into the proband's graph.
  KinshipPathSums SumsByLength(uint32_t other);

  KinshipParents& parents_;
  uint32_t proband_;
  uint32_t generations_;
  uint32_t limit_;
  KinshipGraph graph_;
  std::unordered_map<uint32_t, uint32_t> nodeOf_;  // person to node of the graph
  std::vector<double> half_;                       // the proband's paths to each node, both weights
  std::vector<KinshipCount> one_;
  std::vector<uint32_t> farthest_;  // the longest path from the proband to the node or above it
  std::vector<uint32_t> higher_;    // the longest path from the node up
  KinshipSpreads spreads_;
  std::unordered_map<int64_t, Pushed> pushed_;  // by floor; the untruncated sums at kWhole
  // Per node and length walked up to it (below the limit), what the pairs of paths through it add,
  // for both weights; made on first need, left empty where they would take too long.
  bool byLengthTried_ = false;
  std::vector<double> byLengthHalf_;
  std::vector<KinshipCount> byLengthOne_;
  std::vector<Own> own_;
  std::vector<uint32_t> order_;  // places in own_, parents finished first
  std::unordered_map<uint32_t, uint32_t> index_;  // person to its place in own_
};
