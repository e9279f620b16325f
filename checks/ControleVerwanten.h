#pragma once
// The rule groups that look beyond the person: partners and their relation records, children,
// parents and facts. Each adds its findings in the order its relatives are listed.
#include <vector>

#include "checks/ControlePersonen.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

namespace controle {

// The birth-or-baptism date and the death-or-burial date.
uint32_t GeboorteOfDoop(const PERSOON& p);
uint32_t OverlijdenOfBegrafenis(const PERSOON& p);

// `datums` runs the date rules on partners and their relation records, `geslacht` the comparison
// of the sexes; a partner that cannot be fetched is reported either way.
void ControleerPartners(Stamboom& tree, const PERSOON_REC& p, bool datums, bool geslacht, std::vector<Bevinding>& uit);
void ControleerKinderen(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit);
void ControleerOuders(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit);
void ControleerFeiten(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit);

}  // namespace controle
