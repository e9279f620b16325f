#pragma once
// The rule groups that look beyond the person: partners and their relation records, children,
// parents and facts. Each adds its findings in the order its relatives are listed.
#include <vector>

#include "checks/ControlePersonen.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

namespace checks {

// The birth-or-baptism date and the death-or-burial date.
uint32_t BirthOrBaptism(const PERSOON& p);
uint32_t DeathOrBurial(const PERSOON& p);

// `dates` runs the date rules on partners and their relation records, `sex` the comparison
// of the sexes; a partner that cannot be fetched is reported either way.
void CheckPartners(Stamboom& tree, const PERSOON_REC& p, bool dates, bool sex, std::vector<Finding>& out);
void CheckChildren(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out);
void CheckParents(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out);
void CheckFacts(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out);

}  // namespace checks
