// The import of a GEDCOM file into a new tree, one input per child process: the reading of the
// file, the reader's run (check and process pass, the person list sorted once) and the save. Prints
// the persons and families of the new tree, the times and the peak memory.
// With --driver (a new file) or --driver-replace (over an existing tree) the whole run goes through
// the import driver as the dialog starts it; its time stands under "import s". With --phases each
// input prints the time and memory of each phase of the import as well, and of closing, opening,
// saving and closing the new tree; --phases-only prints the phases alone.
//   build/bench/GedcomImportBench [--driver | --driver-replace | --phases | --phases-only] [N | file ...]
//   (1000000 persons, about 300 MB of GEDCOM, is the large size: name it as an argument)
//   (default: 10000 and 100000 persons, the samples)
#include <cstdio>
#include <exception>

#include "bench/GedcomBenchSupport.h"
#include "tree/StamboomPersonen.h"

int main(int argc, char** argv) {
  using namespace gedcombench;
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool driver = mode == "--driver" || mode == "--driver-replace";
  const bool phasesOnly = mode == "--phases-only";
  const bool phases = mode == "--phases" || phasesOnly;
  if (driver || phases) {
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  const std::string work = MakeWorkFolder("orvelin-gedcomimportbench");
  std::printf("%-28s %9s %9s %8s %8s %8s %8s %8s\n", "file", "persons", "families", "read s", "import s", "save s",
              "total s", "peak MB");
  int run = 0;
  for (const std::string& file : Inputs(argc, argv, work)) {
    const std::string folder = work + "/run" + std::to_string(++run);
    std::filesystem::create_directories(folder);
    if (phases) {
      std::printf("%s\n", std::filesystem::path(file).filename().string().c_str());
      RunIsolated([&] {
        // A failing import is a result of the run: printed, and the next input still measured.
        try {
          return ImportByPhases(file, folder + "/Phases.orvf");
        } catch (const std::exception& error) {
          std::printf("  import failed: %s\n", error.what());
        } catch (...) {
          std::printf("  import failed\n");
        }
        return false;
      });
    }
    if (phasesOnly) {
      std::filesystem::remove_all(folder);
      continue;
    }
    RunIsolated([&] {
      ImportTimes times;
      const std::string treePath = folder + "/Import.orvf";
      std::unique_ptr<Stamboom> tree = driver ? ImportThroughDriver(file, treePath, mode == "--driver-replace", times)
                                              : ImportFile(file, treePath, times);
      const std::string name = std::filesystem::path(file).filename().string();
      if (!tree) {
        std::printf("%-28s import failed\n", name.c_str());
        return false;
      }
      std::printf("%-28s %9u %9u %8.3f %8.3f %8.3f %8.3f %8ld\n", name.c_str(), tree->Personen().List().Count(),
                  Families(*tree), times.Read, times.Import, times.Save, times.Read + times.Import + times.Save,
                  PeakMegabytes());
      tree.reset();
      return true;
    });
    std::filesystem::remove_all(folder);
  }
  std::filesystem::remove_all(work);
  return 0;
}
