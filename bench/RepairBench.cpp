// The file clean-up and the file check and repair on a generated tree of N persons (imported from
// the generator's GEDCOM file), with one person in ten removed so that the clean-up has slots to
// pack: the time of each run on its worker thread, including its final write of the folder.
//   build/bench/RepairBench [persons]      (default: 100000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchMeasure.h"
#include "bench/GedcomBenchSupport.h"
#include "checks/repair/thrBestandherstel.h"
#include "checks/repair/thrBestandreparatie.h"
#include "core/ExclusiveAccess.h"
#include "platform/runtime/Thread.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

using bench::Seconds;

template <class W>
double Time(Stamboom& tree, const char* label) {
  ExclusiveAccess = true;
  W worker(&tree, nullptr);
  const auto start = std::chrono::steady_clock::now();
  worker.Start();
  worker.WaitFor();
  const double seconds = Seconds(start);
  ExclusiveAccess = false;
  ExclusiveOwnerThread = 0;
  const bool ok = worker.GetOutcome() == objHerstelWerker::Outcome::Done;
  std::printf("  %-32s %7.2f s%s\n", label, seconds, ok ? "" : "  FAILED");
  return ok ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  MainThread::Init();
  nsProgrammaSettings::Main.PackFactor = 10;
  const uint32_t persons = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 100000;
  const std::string work = gedcombench::MakeWorkFolder("repairbench");
  const std::string gedcom = work + "/gen.ged";
  if (!gedcombench::Generate(persons, gedcom)) return 1;
  gedcombench::ImportTimes times;
  auto tree = gedcombench::ImportFile(gedcom, work + "/Bench.orvf", times);
  if (!tree) return 1;
  // Back to the direct mode the main window keeps; then every tenth person goes.
  tree->SetDirecteModus(true, true);
  std::vector<uint32_t> gone;
  for (uint32_t i = 0; i < tree->Personen().List().Count(); i += 10)
    gone.push_back(tree->Personen().List().GetItem(i)->Number);
  tree->SetDirecteModus(false, true);
  for (uint32_t number : gone) {
    if (PERSOON_REC* p = tree->Personen().FindPersoonInLijst(number)) tree->Personen().DeletePersoon(*p);
  }
  tree->SetDirecteModus(true, true);
  std::printf("RepairBench: %u persons, %zu removed, %u facts, %u links\n", tree->Personen().List().Count(),
              gone.size(), tree->Feiten().List().Count(), tree->Relaties().Links().Count());
  const double cleanUp = Time<Bestandherstel>(*tree, "Bestand opschonen");
  const double repair = Time<Bestandreparatie>(*tree, "Bestandscontrole en -reparatie");
  std::printf("  peak memory %ld MB\n", bench::PeakMegabytes());
  tree.reset();
  std::filesystem::remove_all(work);
  return cleanUp < 0 || repair < 0 ? 1 : 0;
}
