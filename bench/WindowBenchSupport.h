#pragma once
// What the main-window benchmarks share: a generated tree imported once, and the process set up as
// the program's entry does (offscreen windows, the tree services, the user-interface thread's privacy).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/GedcomBenchSupport.h"
#include "model/TreeServices.h"
#include "platform/runtime/Environment.h"
#include "settings/nsOrvelin.h"

namespace windowbench {

// The path of a tree of `persons` generated persons in a fresh folder named after `name`; empty when
// the generator or the import failed.
inline std::string PrepareTree(int argc, char** argv, const std::string& persons, const char* name) {
  const std::string work = gedcombench::MakeWorkFolder(name);
  const std::string gedcom = work + "/gen-" + persons + ".ged";
  const std::string treePath = work + "/Groot.orvf";
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!gedcombench::Generate(static_cast<uint32_t>(std::stoul(persons)), gedcom)) return {};
  Environment::StoreArguments(argc, argv);
  InstallTreeServices();
  nsOrvelin::ThreadPrivacy.Set(false);
  gedcombench::ImportTimes times;
  if (!gedcombench::ImportFile(gedcom, treePath, times)) return {};
  return treePath;
}

}  // namespace windowbench
