#pragma once
// The kinship search: the paths that join two persons through common ancestors, as kinship codes
// with the coefficient of relationship. Only biological parent links to a father or a mother are
// followed. Every walk keeps its own queue, and the ancestors are visited generation by generation
// in ascending Ahnentafel order, so a chain of any length or a cycle of links ends with a result.
#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kinship/KinCode.h"
#include "kinship/KinshipPaths.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;

// The most numbers (paths walked and pairs tried) one search may hold; an all-paths search through
// heavy pedigree collapse stops there with a message instead of exhausting memory.
inline constexpr uint64_t kMaxKinshipEntries = 2'000'000;
// The most pairs of paths one all-paths search tries, which bounds its time in the same way.
inline constexpr uint64_t kMaxKinshipPairs = 50'000'000;
// An all-paths search whose sums come from the ancestor graph lists only the codes a person reads
// through: the nearest ones, at most kListedKinshipCodes; the budgets bound the walk that lists
// them when the ancestor graph is too large to list from.
inline constexpr uint64_t kListedKinshipEntries = 20'000;
inline constexpr uint64_t kListedKinshipPairs = 20'000;
inline constexpr size_t kListedKinshipCodes = 1'000;
// Numbers stay below 2^63: at most 63 generations (0 means that limit).
inline constexpr uint32_t kMaxKinshipGenerations = 63;
uint32_t KinshipGenerations(uint32_t generations);

// The biological parents of persons, read from the tree's link index once per person per search.
class KinshipParents {
 public:
  struct Parent {
    uint32_t Person = 0;
    bool Mother = false;
    uint32_t Certainty = 0;
  };
  explicit KinshipParents(const Stamboom& tree) : tree_(tree) {}
  const std::vector<Parent>& Of(uint32_t person);
  const Stamboom& Tree() const { return tree_; }

 private:
  const Stamboom& tree_;
  std::unordered_map<uint32_t, std::vector<Parent>> cache_;
};

// The ancestors of one person (the root, number 1) with their Ahnentafel numbers. Nearest-only
// lists keep each person once, at its smallest number; all-paths lists keep every path. With
// `commonWith` only the persons that list holds are kept (the common ancestors).
class AncestorList {
 public:
  struct Entry {
    uint64_t Number = 0;
    uint32_t Person = 0;
    uint32_t Certainty = 0;  // the largest link certainty on the path from the root
  };

  AncestorList(const Stamboom& tree, uint32_t person, uint32_t generations, bool allPaths,
               const AncestorList* commonWith);
  // The same on a parents cache and an entry budget shared by the lists of one search.
  AncestorList(KinshipParents& parents, uint32_t person, uint32_t generations, bool allPaths,
               const AncestorList* commonWith, uint64_t* budget);

  // Ascending by number.
  const std::vector<Entry>& Entries() const { return entries_; }
  uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
  bool Contains(uint32_t person) const { return smallest_.count(person) != 0; }
  // The person's smallest number; 0 when it is not in the list.
  uint64_t GetNumber(uint32_t person) const;
  // The path certainty of a number; 0 when the number is not in the list.
  uint32_t GetCertainty(uint64_t number) const;
  // Every number of the person, ascending.
  std::vector<uint64_t> NumbersOf(uint32_t person) const;
  // True when the entry budget ran out before the walk was done.
  bool IsAfgebroken() const { return afgebroken_; }

 private:
  void Compose(KinshipParents& parents, uint32_t root, uint64_t* budget);

  uint32_t generations_;
  bool allPaths_;
  const AncestorList* commonWith_;
  std::vector<Entry> entries_;
  std::unordered_map<uint32_t, uint64_t> smallest_;
  bool afgebroken_ = false;
};

// The one path from a person up to the ancestor with a given number, along the first father or
// mother link at each step. Position 0 is the person itself.
class AscentList {
 public:
  AscentList(const Stamboom* tree, uint32_t person, uint64_t number);
  AscentList(KinshipParents& parents, uint32_t person, uint64_t number);

  uint32_t Count() const { return static_cast<uint32_t>(persons_.size()); }
  uint32_t GetPersoonNr(uint32_t i) const { return i < persons_.size() ? persons_[i] : 0; }
  uint64_t GetNummer(uint32_t i) const { return i < numbers_.size() ? numbers_[i] : 0; }
  uint64_t GetCertainty(uint32_t i) const { return i < certainties_.size() ? certainties_[i] : 0; }
  // True when the path reaches the target number.
  bool IsComplete() const { return !numbers_.empty() && numbers_.back() == target_; }

 private:
  void Build(KinshipParents& parents, uint32_t person);

  uint64_t target_;
  std::vector<uint32_t> persons_;
  std::vector<uint64_t> numbers_;
  std::vector<uint64_t> certainties_;
};

class Relation {
 public:
  // Computes everything at once. Generations 0 means the 63-generation limit.
  Relation(const Stamboom* tree, uint32_t personA, uint32_t personB, uint32_t generations, bool nearestOnly);
  // The same for one search of a batch over a tree that does not change meanwhile: the parents
  // read and the ancestors' spreads are shared.
  Relation(KinshipParents& parents, KinshipSpreads& spreads, uint32_t personA, uint32_t personB,
           uint32_t generations, bool nearestOnly);

  uint32_t Count() const { return static_cast<uint32_t>(codes_.size()); }
  bool HasKinCodes() const { return !codes_.empty(); }
  // The fields of code i; without any code they throw "Geen verwantschap tussen de personen.".
  uint64_t GetUp(uint32_t i) const { return At(i).Up; }
  uint64_t GetDown(uint32_t i) const { return At(i).Down; }
  uint32_t GetCertainty(uint32_t i) const { return At(i).Certainty; }
  const KinCode& GetKinCode(uint32_t i) const { return At(i); }
  const std::vector<KinCode>& Codes() const { return codes_; }
  // Mode 0 the term, 1 the explanation, 2 both; any other mode gives the empty text. Both codes
  // of a full pair read as full.
  UnicodeString GetDescription(uint32_t i, int mode) const;
  UnicodeString GetFullDescription(uint32_t i) const { return GetDescription(i, 2); }
  bool IsFullAt(uint32_t i) const;
  double GetCoefficient() const { return coefficient_; }
  // The number of kinship paths; above Count when only the nearest codes are listed.
  double GetLines() const { return lines_; }
  // An all-paths search that ran into the entry limit: the codes found are not all there are.
  bool IsAfgebroken() const { return afgebroken_; }
  // The parent links among the ancestors form a cycle (a fault in the data): the paths are
  // followed up to the generation limit only.
  bool HasCycle() const { return cyclic_; }
  // The message for either case (translated); empty otherwise.
  UnicodeString GetMelding() const;

  uint32_t GetPersonA() const { return personA_; }
  uint32_t GetPersonB() const { return personB_; }

 private:
  const KinCode& At(uint32_t i) const;
  void Start(KinshipParents& parents, KinshipSpreads& spreads);
  void Search(KinshipParents& parents, KinshipSpreads& spreads);
  void List(KinshipParents& parents, uint64_t entries, uint64_t pairs, size_t codes);
  void MarkFull();
  void Pair(KinshipParents& parents, const AncestorList& listA, const AncestorList& listB);
  // Adds the code unless it is there or (all paths) runs through a nearer common ancestor.
  void AddCode(KinshipParents& parents, const KinCode& code);
  // Whether a code (up, down) with that full flag is in the list; only half codes are asked for.
  bool HasCode(uint64_t up, uint64_t down, bool full) const;
  bool ThroughNearerAncestor(KinshipParents& parents, const KinCode& code) const;
  void SetWidths();

  const Stamboom* tree_;
  uint32_t personA_;
  uint32_t personB_;
  uint32_t generations_;
  bool nearestOnly_;
  std::vector<KinCode> codes_;
  std::set<std::pair<uint64_t, uint64_t>> halfCodes_;  // (up, down) of the codes with full 0
  double coefficient_ = 0.0;
  double lines_ = 0.0;
  bool summed_ = false;  // coefficient and lines from the ancestor graph
  bool cyclic_ = false;
  uint64_t pairBudget_ = kMaxKinshipPairs;
  size_t codeBudget_ = SIZE_MAX;
  bool afgebroken_ = false;
};

// The text of code `index` of a relation; throws "Geen verwantschap tussen de personen." when it
// has no codes.
UnicodeString GetKinCodeText(const Relation& relation, uint32_t index);

// Search order of codes: (up, 0) for an even ancestor up and (up - 1, 1) for an odd one, else
// (up, down); then half before full.
bool KinCodeSearchLess(const KinCodeBase& a, const KinCodeBase& b);
// Display order: the wife's code of a full pair directly after her husband's.
bool KinCodeDisplayLess(const KinCodeBase& a, const KinCodeBase& b);
