#pragma once
// The sums over all kinship paths between two persons without listing the paths: the coefficient
// of relationship (each path weighs 1/2 to the power of its generations) and the number of paths,
// both over the paths that meet only at their common ancestor.
//
// With T(x, j) the sum over the paths from x up to its ancestor j (weight w per generation) and
// D(j) = 1 - sum over the ancestors i of j of T(j, i)^2 D(i), the sum over the pairs of paths from
// A and from B that share no person below their top is sum over the common ancestors j of
// T(A, j) T(B, j) D(j). Each T is one walk over an ancestor graph, so a tree with pedigree collapse
// costs the size of that graph, not the number of its paths.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class KinshipParents;

struct KinshipPathSums {
  // False when the sums do not apply: the links form a cycle, or a path to a common ancestor
  // reaches the generation limit.
  bool Complete = false;
  double Coefficient = 0.0;
  double Lines = 0.0;  // the number of paths, exact below 2^53
};

// Per ancestor, D for the two weights (1/2 and 1); kept by the caller for the searches of one batch
// over a tree that does not change meanwhile.
struct KinshipSpread {
  double Half = 0.0;
  double One = 0.0;
};
using KinshipSpreads = std::unordered_map<uint32_t, KinshipSpread>;

KinshipPathSums SumKinshipPaths(KinshipParents& parents, KinshipSpreads& spreads, uint32_t personA,
                                uint32_t personB, uint32_t generations);

// The codes of the paths that meet only at their top, nearest first (by the generations of both
// paths together), at most `most` of them. Two persons have such a pair of paths exactly when they
// have a common ancestor, so every step taken below leads to a code and the work follows the
// codes listed, not the paths of the tree. False when the graph is too large for the walk (or has
// a cycle): then nothing is listed.
struct KinCode;
bool ListKinshipCodes(KinshipParents& parents, uint32_t personA, uint32_t personB, size_t most,
                      std::vector<KinCode>& codes);
