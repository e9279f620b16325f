/*
 * Registers two callbacks with the tree's group code, so that it can run selections and text rules
 * without calling this subsystem directly.
 */
#include "groups/GroepenDienst.h"

#include <memory>

#include "groups/Selectie.h"
#include "groups/SelectieRegel.h"
#include "groups/SelectieVergelijking.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"

void InstallGroupsService() {
  InitRegelTabel();
  StamboomGroepen::SelectieService dienst;
  dienst.Selectie = [](Stamboom& tree, uint32_t groep) -> StamboomGroepen::SelectieTest {
    // The conditions are read once, here; copies of the returned test share them and keep them
    // alive.
    auto selectie = std::make_shared<const Selectie>(tree, groep);
    return [selectie](const PERSOON_REC& persoon) { return selectie->Matches(persoon); };
  };
  dienst.TekstPastBijRegel = [](const UnicodeString& tekst, const ConditieRegel& regel) {
    return TestText(tekst, regel);
  };
  StamboomGroepen::SetSelectieService(std::move(dienst));
}
