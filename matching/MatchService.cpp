#include "matching/MatchService.h"

#include "matching/objMatchAPI.h"
#include "model/PersonComplete.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"

void InstallMatchDienst(std::function<void()> nextDirect, std::function<void()> nextRelay) {
  StamboomMatches::MatchDienst dienst;
  dienst.Voorbereiden = [](Stamboom& tree, uint32_t persoon) {
    MMAPINames names;
    objMatchAPI(&tree).GetNames(persoon, names);
    return names.HasLastName();
  };
  dienst.VerzoekTekst = [](Stamboom& tree, uint32_t persoon) {
    PersonComplete proband(&tree, persoon, false);
    return objMatchAPI(&tree).BuildRequest(proband);
  };
  dienst.VolgendVerzoekDirect = std::move(nextDirect);
  dienst.VolgendVerzoekRelay = std::move(nextRelay);
  StamboomMatches::SetMatchDienst(std::move(dienst));
}
