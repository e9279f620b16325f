// The import of a GEDCOM file into a new tree, one input per child process: the reading of the
// file, the reader's run (check and process pass, the person list sorted once) and the save. Prints
// the persons and families of the new tree, the times and the peak memory.
//   build/bench/GedcomImportBench [N | file ...]   (default: 10000 and 100000 persons, the samples)
#include <cstdio>

#include "bench/GedcomBenchSupport.h"

int main(int argc, char** argv) {
  using namespace gedcombench;
  const std::string work = MakeWorkFolder("orvelin-gedcomimportbench");
  std::printf("%-28s %9s %9s %8s %8s %8s %8s %8s\n", "file", "persons", "families", "read s", "import s", "save s",
              "total s", "peak MB");
  int run = 0;
  for (const std::string& file : Inputs(argc, argv, work)) {
    const std::string folder = work + "/run" + std::to_string(++run);
    std::filesystem::create_directories(folder);
    RunIsolated([&] {
      ImportTimes times;
      std::unique_ptr<Stamboom> tree = ImportFile(file, folder + "/Import.orvf", times);
      const std::string name = std::filesystem::path(file).filename().string();
      if (!tree) {
        std::printf("%-28s import failed\n", name.c_str());
        return false;
      }
      std::printf("%-28s %9u %9u %8.3f %8.3f %8.3f %8.3f %8ld\n", name.c_str(), tree->PersonenLijst.Count(),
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
