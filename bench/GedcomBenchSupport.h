#pragma once
// What the two GEDCOM benchmarks share: their inputs (files named on the command line, files of N
// persons made by the generator in a temporary folder, and the sample files), a child process per
// input so that each reports its own peak memory, and the import of a file into a new tree.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMeasure.h"
#include "core/Memory.h"
#include "core/libTextFile.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomImportRun.h"
#include "gedcom/GedcomTags.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace gedcombench {

using bench::PeakMegabytes;
using bench::Seconds;

// Work folders go when the benchmark exits: a run at a million persons leaves over a gigabyte.
// Child processes end with _exit, so only the process that made a folder removes it.
inline void RemoveWorkFolderAtExit(const std::string& folder) {
  static std::vector<std::string> folders;
  if (folders.empty()) {
    std::atexit([] {
      std::error_code ignored;
      for (const std::string& each : folders) std::filesystem::remove_all(each, ignored);
    });
  }
  folders.push_back(folder);
}

// A fresh folder below TMPDIR, removed at exit; ORVELIN_HOME points into it, so no setting of the
// user is touched.
inline std::string MakeWorkFolder(const char* name) {
  std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name + "-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  RemoveWorkFolderAtExit(pattern);
  setenv("ORVELIN_HOME", (pattern + "/home").c_str(), 1);
  std::filesystem::create_directories(pattern + "/home");
  return pattern;
}

// Runs `body` in a child process and waits for it; false when it failed.
inline bool RunIsolated(const std::function<bool()>& body) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const bool ok = body();
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The generator's file of `persons` persons at `path`.
inline bool Generate(uint32_t persons, const std::string& path) {
  const std::string tool = ORVELIN_GEN_GEDCOM;
  if (tool.empty() || !std::filesystem::exists(tool)) {
    std::printf("no generator (%s)\n", tool.c_str());
    return false;
  }
  const std::string count = std::to_string(persons);
  const pid_t child = fork();
  if (child == 0) {
    const char* args[] = {tool.c_str(), count.c_str(), "-o", path.c_str(), nullptr};
    execv(tool.c_str(), const_cast<char* const*>(args));
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The inputs: every argument that is a number is a generated file of that many persons, every
// other one a file; without arguments 10,000 and 100,000 persons and the sample files.
inline std::vector<std::string> Inputs(int argc, char** argv, const std::string& work) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    args = {"10000", "100000"};
    const std::string samples = ORVELIN_GEDCOM_SAMPLES;
    std::vector<std::string> found;
    for (const char* folder : {"/samples", "/torture"}) {
      if (samples.empty() || !std::filesystem::exists(samples + folder)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(samples + folder)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".ged") found.push_back(entry.path().string());
      }
    }
    std::sort(found.begin(), found.end());
    args.insert(args.end(), found.begin(), found.end());
  }
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg.find_first_not_of("0123456789") != std::string::npos) {
      files.push_back(arg);
      continue;
    }
    const std::string path = work + "/gen-" + arg + ".ged";
    if (Generate(static_cast<uint32_t>(std::stoul(arg)), path)) files.push_back(path);
  }
  return files;
}

struct ImportTimes {
  double Read = 0;
  double Import = 0;
  double Save = 0;
};

// A new tree at `treePath` in memory mode holding the file, saved; null when the import failed.
inline std::unique_ptr<Stamboom> ImportFile(const std::string& gedcomPath, const std::string& treePath,
                                            ImportTimes& times) {
  const UnicodeString container = UnicodeString::FromUtf8(treePath);
  {
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(container, UnicodeString())) return nullptr;
  }
  auto tree = std::make_unique<Stamboom>(nullptr, false);
  if (!tree->Open(container, false)) return nullptr;
  auto start = std::chrono::steady_clock::now();
  uint32_t count = 0;
  int encoding = -1;
  char16_t* text = ReadTextFileInBuffer(UnicodeString::FromUtf8(gedcomPath), count, encoding);
  times.Read = Seconds(start);
  if (!text) return nullptr;
  start = std::chrono::steady_clock::now();
  Gedcom reader;
  reader.SetText(text, count, encoding);
  reader.SeparateParticles = true;
  reader.UnknownToNote = true;
  int errors = 0;
  const bool ok = reader.Import(
      tree.get(), nullptr, [&](const UnicodeString&, int level) { errors += level == 1; }, nullptr, 1);
  tree->Personen().SortPersonenLijst();
  times.Import = Seconds(start);
  MemFree(text);
  if (!ok) std::printf("  import failed (%d errors logged)\n", errors);
  start = std::chrono::steady_clock::now();
  tree->Save();
  times.Save = Seconds(start);
  return ok ? std::move(tree) : nullptr;
}

// The import as the user runs it from the dialog, with the dialog's default options: the driver makes
// the tree at `treePath` (over an existing file when `replace`), reads the file, runs the reader and
// finishes the tree. `times.Import` holds the whole run.
inline std::unique_ptr<Stamboom> ImportThroughDriver(const std::string& gedcomPath, const std::string& treePath,
                                                     bool replace, ImportTimes& times) {
  const UnicodeString target = UnicodeString::FromUtf8(treePath);
  if (replace) {
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(target, UnicodeString())) return nullptr;
  }
  Gedcom reader;
  GedcomImportRun run(reader);
  run.SeparateParticles = true;
  run.ConvertNameCase = true;
  run.UnknownToNote = false;
  const auto start = std::chrono::steady_clock::now();
  const GedcomImportRun::Result result = run.IntoNewTree(target, UnicodeString::FromUtf8(gedcomPath));
  times.Import = Seconds(start);
  if (result != GedcomImportRun::Result::Imported) return nullptr;
  return std::move(run.NewTree);
}

// The import of ImportFile split at the reader's phases, each printed with its seconds, its peak
// memory and the memory held after it: the file read into memory, the check pass (line list and
// cross-references), the process pass (the records of the tree), the reader freed, the person list
// sorted and the save.
inline bool ImportByPhases(const std::string& gedcomPath, const std::string& treePath) {
  using bench::CurrentMegabytes;
  using bench::PhasePeakMegabytes;
  const UnicodeString container = UnicodeString::FromUtf8(treePath);
  {
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(container, UnicodeString())) return false;
  }
  auto tree = std::make_unique<Stamboom>(nullptr, false);
  if (!tree->Open(container, false)) return false;
  GedcomTags::Load();
  std::printf("  %-10s %8s %8s %8s\n", "phase", "s", "peak MB", "held MB");
  PhasePeakMegabytes();
  auto start = std::chrono::steady_clock::now();
  const auto phase = [&](const char* name) {
    const double seconds = Seconds(start);
    std::printf("  %-10s %8.3f %8ld %8ld\n", name, seconds, PhasePeakMegabytes(), CurrentMegabytes());
    std::fflush(stdout);
    start = std::chrono::steady_clock::now();
  };
  uint32_t count = 0;
  int encoding = -1;
  char16_t* text = ReadTextFileInBuffer(UnicodeString::FromUtf8(gedcomPath), count, encoding);
  if (!text) return false;
  phase("file");
  bool ok = false;
  {
    Gedcom reader;
    reader.SetText(text, count, encoding);
    reader.SetState(1);
    reader.SeparateParticles = true;
    reader.UnknownToNote = true;
    reader.Tree = tree.get();
    reader.NextPersonNo = 1;
    reader.CheckCharacterSet();
    reader.CheckFile();
    phase("check");
    reader.ProcessFile();
    ok = reader.State != 2;
    phase("process");
  }
  MemFree(text);
  phase("free");
  tree->Personen().SortPersonenLijst();
  phase("sort");
  tree->Save();
  phase("save");
  // The tree's own file operations at this size: close, open, save and close again.
  tree.reset();
  phase("close");
  tree = std::make_unique<Stamboom>(nullptr, false);
  if (!tree->Open(container, false)) return false;
  phase("open");
  tree->Save();
  phase("save");
  tree.reset();
  phase("close");
  return ok;
}

// Every part of the tree exported, in UTF-8, with the program's own tags.
inline nsOrvelinSettings::PreferencesGedcomSection FullExportSettings() {
  nsOrvelinSettings::PreferencesGedcomSection s;
  s.ExportNonStandardTags = s.ExportSource = s.ExportCode = s.ExportWitness = s.ExportChild = true;
  s.ExportImage = s.ExportNoteBirth = s.ExportNoteDeath = s.ExportNotePerson = s.ExportNotePublish = true;
  s.ExportNoteRelation = s.UseSpfx = true;
  s.ExportFactAddress = s.ExportFactOccupation = s.ExportFactFunction = s.ExportFactLordship = true;
  s.ExportFactDecoration = s.ExportFactEducation = s.ExportFactPredicate = s.ExportFactReligion = true;
  s.ExportFactTitle = s.ExportFactMention = s.ExportFactAdditional = true;
  s.CharacterSet = 4;
  return s;
}

inline uint32_t Families(Stamboom& tree) { return tree.Relaties().RelationIndex().Count(); }

}  // namespace gedcombench
