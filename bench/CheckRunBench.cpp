// The check wizard's run over a generated tree (the generator's file imported into a new tree):
// every plausibility rule group, the duplicate test of neighbours and the three database passes,
// as the wizard runs them, without the window. Usage: build/bench/CheckRunBench [persons]
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/GedcomBenchSupport.h"
#include "checks/CheckRun.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/StamboomPersonen.h"

namespace {

using gedcombench::Seconds;

void AllChecks(bool database, bool dubbel) {
  nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
  c.Gender = c.Age = c.Stillborn = c.DateOrder = c.Person = c.Partner = c.Child = c.Parent = c.Fact = true;
  c.NoRelation = true;
  c.Database = database;
  c.Double = dubbel;
  c.Mark = false;
  c.AgeLimit = 100;
}

void Run(Stamboom& tree, const char* what, bool database, bool dubbel) {
  AllChecks(database, dubbel);
  uint64_t steps = 0;
  CheckRun run(tree, [&steps] { ++steps; });
  const bool bezig = true;
  const auto start = std::chrono::steady_clock::now();
  run.Run(bezig);
  std::printf("%s: %.2f s (target at 1M < 10 s), %llu steps, %zu findings, peak %ld MB\n", what, Seconds(start),
              static_cast<unsigned long long>(steps), run.Rows().size(), gedcombench::PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string work = gedcombench::MakeWorkFolder("checkrun-bench");
  const std::string persons = argc > 1 ? argv[1] : "100000";
  const std::string gedcom = work + "/gen-" + persons + ".ged";
  if (!gedcombench::Generate(static_cast<uint32_t>(std::stoul(persons)), gedcom)) return 1;
  gedcombench::ImportTimes times;
  auto tree = gedcombench::ImportFile(gedcom, work + "/Gen.orvf", times);
  if (!tree) return 1;
  std::printf("tree of %u persons imported in %.1f s\n", tree->Personen().GetPersonCount(), times.Import);
  Run(*tree, "person rules", false, false);
  Run(*tree, "person rules and duplicates", false, true);
  Run(*tree, "the whole check run (every option)", true, true);
  return 0;
}
