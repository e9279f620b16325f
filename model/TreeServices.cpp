#include "model/TreeServices.h"

#include "model/AantekeningFile.h"
#include "model/DataHistorie.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

void InstallTreeServices() {
  // The note texts in use are those that the notes tree file names; a file that cannot be read
  // throws, so that no caller takes a partial answer for the whole.
  StamboomTeksten::SetAantekeningTeksten(
      [](const Stamboom& tree, std::set<uint32_t>& ids) { AantekeningFile(&tree, nullptr).TekstSet(ids); });
  Stamboom::SetHistoryMaker([] { return std::make_shared<DataHistorieLijst>(); });
}
