// The export of a tree to GEDCOM, one input per child process: the input file is imported into a
// new tree first (not timed), then the whole person list is exported in UTF-8 with the program's
// own tags. Prints the persons and families of the tree, the records written, the time, the size of
// the file, the peak memory of the whole child (import included), the memory the tree held before
// the export and the peak during the export.
//   build/bench/GedcomExportBench [N | file ...]   (default: 10000 and 100000 persons, the samples)
//   build/bench/GedcomExportBench --tree FOLDER file ...
//   build/bench/GedcomExportBench --out FOLDER file ...
// With --tree each file is imported once into a tree kept in FOLDER, which later runs open in
// place of the import: the export alone, again and again, at a million persons. With --out the
// export of each file is kept as FOLDER/NAME.ged (NAME the input's name without its extension), for
// other programs to read (scripts/gramps-gedcom-check).
#include <cstdio>
#include <fstream>

#include "bench/GedcomBenchSupport.h"
#include "gedcom/GedcomExport.h"
#include "tree/StamboomPersonen.h"

namespace {

// The level-0 records of the file by their kind.
void CountRecords(const std::string& path, uint32_t& indi, uint32_t& fam) {
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("0 @", 0) != 0) continue;
    indi += line.find("@ INDI") != std::string::npos;
    fam += line.find("@ FAM") != std::string::npos;
  }
}

// The tree kept for `file` in `keep`, opened; imported into it (and kept) when there is none yet.
std::unique_ptr<Stamboom> KeptTree(const std::string& file, const std::string& keep) {
  const std::string path = keep + "/" + std::filesystem::path(file).stem().string() + ".orvf";
  if (!std::filesystem::exists(path)) {
    gedcombench::ImportTimes times;
    return gedcombench::ImportFile(file, path, times);
  }
  auto tree = std::make_unique<Stamboom>(nullptr, false);
  if (!tree->Open(UnicodeString::FromUtf8(path), false)) return nullptr;
  return tree;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gedcombench;
  std::string keep;
  std::string outFolder;
  while (argc > 2 && (std::string(argv[1]) == "--tree" || std::string(argv[1]) == "--out")) {
    (std::string(argv[1]) == "--tree" ? keep : outFolder) = std::filesystem::absolute(argv[2]).string();
    std::filesystem::create_directories(std::filesystem::absolute(argv[2]));
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
  }
  const std::string work = MakeWorkFolder("orvelin-gedcomexportbench");
  std::printf("%-28s %9s %9s %9s %9s %9s %8s %8s %8s %8s %9s\n", "file", "persons", "families", "INDI", "FAM", "MB",
              "export s", "cpu s", "peak MB", "tree MB", "export MB");
  int run = 0;
  for (const std::string& file : Inputs(argc, argv, work)) {
    const std::string folder = work + "/run" + std::to_string(++run);
    std::filesystem::create_directories(folder);
    RunIsolated([&] {
      ImportTimes times;
      std::unique_ptr<Stamboom> tree =
          keep.empty() ? ImportFile(file, folder + "/Export.orvf", times) : KeptTree(file, keep);
      const std::string name = std::filesystem::path(file).filename().string();
      if (!tree) {
        std::printf("%-28s import failed\n", name.c_str());
        return false;
      }
      tree->Personen().List().ResetFilter();
      const std::string out = folder + "/Export.ged";
      const long held = bench::CurrentMegabytes();
      bench::PhasePeakMegabytes();
      const double cpuStart = bench::ProcessorSeconds();
      const auto start = std::chrono::steady_clock::now();
      nsOrvelinSettings::PreferencesGedcom = FullExportSettings();
      GedcomExport exporter(tree.get());
      const bool ok = exporter.Export(UnicodeString::FromUtf8(out));
      const double seconds = Seconds(start);
      const double cpuSeconds = bench::ProcessorSeconds() - cpuStart;
      const long exportPeak = bench::PhasePeakMegabytes();
      if (!ok) {
        std::printf("%-28s export failed: %s\n", name.c_str(), exporter.Error.ToUtf8().c_str());
        return false;
      }
      uint32_t indi = 0, fam = 0;
      CountRecords(out, indi, fam);
      if (!outFolder.empty()) {
        std::filesystem::copy_file(out, outFolder + "/" + std::filesystem::path(file).stem().string() + ".ged",
                                   std::filesystem::copy_options::overwrite_existing);
      }
      std::printf("%-28s %9u %9u %9u %9u %9.1f %8.3f %8.3f %8ld %8ld %9ld\n", name.c_str(),
                  tree->Personen().List().Count(), Families(*tree), indi, fam,
                  static_cast<double>(std::filesystem::file_size(out)) / 1e6, seconds, cpuSeconds, PeakMegabytes(),
                  held, exportPeak);
      tree.reset();
      return true;
    });
    std::filesystem::remove_all(folder);
  }
  std::filesystem::remove_all(work);
  return 0;
}
