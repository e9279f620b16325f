// The import of a GEDCOM file into a new tree, one input per child process, as the import dialog
// runs it: the file read and decoded, the reader's passes, the new tree saved and opened in place.
// Prints the persons and families of the new tree, the wall time and the peak memory.
//   build/bench/GedcomImportBench [N | file ...]   (default: 10000 and 100000 persons, the samples)
#include <cstdio>

#include "bench/GedcomBenchSupport.h"

int main(int argc, char** argv) {
  using namespace gedcombench;
  const std::string work = MakeWorkFolder("orvelin-gedcomimportbench");
  std::printf("%-28s %9s %9s %9s %8s\n", "file", "persons", "families", "import s", "peak MB");
  int run = 0;
  for (const std::string& file : Inputs(argc, argv, work)) {
    const std::string folder = work + "/run" + std::to_string(++run);
    std::filesystem::create_directories(folder);
    RunIsolated([&] {
      double seconds = 0;
      std::unique_ptr<Stamboom> tree = ImportFile(file, folder + "/Import.orvf", seconds);
      const std::string name = std::filesystem::path(file).filename().string();
      if (!tree) {
        std::printf("%-28s import failed\n", name.c_str());
        return false;
      }
      std::printf("%-28s %9u %9u %9.3f %8ld\n", name.c_str(), tree->PersonenLijst.Count(), Families(*tree), seconds,
                  PeakMegabytes());
      tree.reset();
      return true;
    });
    std::filesystem::remove_all(folder);
  }
  std::filesystem::remove_all(work);
  return 0;
}
