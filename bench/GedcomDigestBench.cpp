// Digests of what an import writes: each input is imported into a new tree (as the other GEDCOM
// benchmarks do), saved, and exported again; prints a 64-bit FNV-1a digest of every file of the
// tree's working folder and of the exported GEDCOM, at one fixed moment of the clock.
// scripts/check-gedcom-output compares these lines with the ones kept in bench/gedcom-digests.txt,
// so that a change made for speed or memory is shown to leave every written byte as it was.
//   build/bench/GedcomDigestBench [--all-sets] [N | file ...]   (default: 10000 and 100000 persons, the samples)
// With --all-sets the export is also digested in every other character set (ASCII, ANSEL, ANSI,
// UTF-8 with a byte-order mark, UTF-16 both ways), for a change to the writer's encoding.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "bench/GedcomBenchSupport.h"
#include "gedcom/GedcomExport.h"
#include "platform/runtime/Clock.h"
#include "tree/StamboomPersonen.h"

namespace {

uint64_t Digest(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool allSets = false;

bool PrintDigests(const std::string& file, const std::string& folder) {
  using namespace gedcombench;
  const std::string name = std::filesystem::path(file).filename().string();
  ImportTimes times;
  std::unique_ptr<Stamboom> tree = ImportFile(file, folder + "/Digest.orvf", times);
  if (!tree) {
    std::printf("%s import failed\n", name.c_str());
    return false;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(tree->GetDatamap().ToUtf8()))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& path : files)
    std::printf("%s %s %016llx\n", name.c_str(), path.filename().string().c_str(),
                static_cast<unsigned long long>(Digest(ReadAll(path))));
  tree->Personen().List().ResetFilter();
  nsOrvelinSettings::PreferencesGedcom = FullExportSettings();
  const std::string out = folder + "/Digest.ged";
  GedcomExport exporter(tree.get());
  if (!exporter.Export(UnicodeString::FromUtf8(out))) {
    std::printf("%s export failed\n", name.c_str());
    return false;
  }
  std::printf("%s export %016llx\n", name.c_str(),
              static_cast<unsigned long long>(Digest(ReadAll(out))));
  for (const int set : {0, 1, 2, 3, 5, 6}) {
    if (!allSets) break;
    nsOrvelinSettings::PreferencesGedcom.CharacterSet = set;
    GedcomExport other(tree.get());
    if (!other.Export(UnicodeString::FromUtf8(folder + "/Digest" + std::to_string(set) + ".ged"))) {
      std::printf("%s export in set %d failed\n", name.c_str(), set);
      return false;
    }
    std::printf("%s export-set%d %016llx\n", name.c_str(), set,
                static_cast<unsigned long long>(Digest(ReadAll(folder + "/Digest" + std::to_string(set) + ".ged"))));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gedcombench;
  if (argc > 1 && std::string(argv[1]) == "--all-sets") {
    allSets = true;
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  const std::string work = MakeWorkFolder("orvelin-gedcomdigest");
  // The records carry the moment they were changed: one fixed moment makes the runs comparable.
  Clock::DateTime moment;
  moment.Year = 2026;
  moment.Month = 1;
  moment.Day = 2;
  moment.Hour = 3;
  moment.Minute = 4;
  moment.Second = 5;
  Clock::SetFixedNow(moment);
  int run = 0;
  bool ok = true;
  for (const std::string& file : Inputs(argc, argv, work)) {
    const std::string folder = work + "/run" + std::to_string(++run);
    std::filesystem::create_directories(folder);
    ok = RunIsolated([&] { return PrintDigests(file, folder); }) && ok;
    std::filesystem::remove_all(folder);
  }
  std::filesystem::remove_all(work);
  return ok ? 0 : 1;
}
