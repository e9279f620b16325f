/*
 * Fills one service record with four callbacks and hands it over; the two lambdas capture nothing
 * and build a new objMatchAPI for the given tree on each call.
 */
#include "matching/MatchService.h"

#include "matching/objMatchAPI.h"
#include "model/PersonComplete.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"

void InstallMatchService(std::function<void()> nextDirect, std::function<void()> nextRelay) {
  StamboomMatches::MatchService service;
  service.Prepare = [](Stamboom& tree, uint32_t persoon) {
    MMAPINames names;
    objMatchAPI(&tree).GetNames(persoon, names);
    return names.HasLastName();
  };
  service.RequestText = [](Stamboom& tree, uint32_t persoon) {
    PersonComplete proband(&tree, persoon, false);
    return objMatchAPI(&tree).BuildRequest(proband);
  };
  // Both functions are moved on, so the parameters are spent after this.
  service.SendNextDirect = std::move(nextDirect);
  service.SendNextViaRelay = std::move(nextRelay);
  StamboomMatches::SetMatchService(std::move(service));
}
