#pragma once
// Whether one person satisfies the selection rules of a group: every rule condition must hold.
// The person's data are read afresh from the tree for every test.
#include <cstdint>
#include <vector>

#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

class Selectie {
 public:
  // The stored conditions of the group, in the tree's order (group 0: those of every group).
  Selectie(Stamboom& tree, uint32_t groep);
  // No conditions yet.
  explicit Selectie(Stamboom& tree) : tree_(tree) {}

  void AddConditie(const Conditie<char16_t>& conditie) { condities_.push_back(conditie); }
  // A rule condition of no group, for a single typed rule.
  void AddRegel(const ConditieRegel& regel);
  const std::vector<Conditie<char16_t>>& GetCondities() const { return condities_; }

  // Every rule condition holds, tested in order up to the first that fails; other kinds are skipped.
  bool Matches(const PERSOON_REC& persoon) const;
  // Whether any condition reads data that belong to more than one person (relations, generations),
  // so that one person's change may change other members.
  bool UsesRelatieGegevens() const;

  // For a selection whose first condition is a composition: fills its group from the relatives of
  // the start persons (all, or only `persoon`'s rules). See FillGroep in SelectieRun.h.
  bool FillGroep(uint32_t persoon) const;

  // One rule against one person.
  bool TestRegel(const PERSOON_REC& persoon, const ConditieRegel& regel) const;

  Stamboom& GetStamboom() const { return tree_; }

 private:
  Stamboom& tree_;
  std::vector<Conditie<char16_t>> condities_;
};
