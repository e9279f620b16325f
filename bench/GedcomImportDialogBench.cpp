// The import of a GEDCOM file into a new tree through the import dialog, offscreen, beside the same
// import through the window-free driver (the figure of GedcomImportBench --driver). Each import runs
// in a child process of its own; the dialog's run is its Import button pressed on a shown dialog,
// from the press until the reader has returned and the new tree is handed over, with the dialog's
// log, status, progress and message loop as the user sees them. Prints the seconds of both, their
// ratio, the lines of the dialog's log pane and the peak memory of each.
//   build/bench/GedcomImportDialogBench [N | file ...]
//   (default: 100000 and 1000000 persons, made by the generator; a million is about 300 MB)
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/GedcomBenchSupport.h"
#include "gedcom/dialogs/GedcomImportOwner.h"
#include "gedcom/dialogs/sDlgGedcomImport.h"
#include "platform/runtime/Environment.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

using namespace gedcombench;

// The main window's part: it takes the new tree and keeps it.
class KeepingOwner : public GedcomImportOwner {
 public:
  void CloseStamboom() override { tree.reset(); }
  void AddRecentFile(const UnicodeString&) override {}
  void SetStamboom(Stamboom*, std::unique_ptr<Stamboom> owned) override {
    if (owned) tree = std::move(owned);
  }
  std::unique_ptr<Stamboom> tree;
};

// The seconds of the driver's run, or a negative number when it failed.
double DriverSeconds(const std::string& file, const std::string& treePath) {
  ImportTimes times;
  std::unique_ptr<Stamboom> tree = ImportThroughDriver(file, treePath, false, times);
  return tree ? times.Import : -1;
}

struct DialogRun {
  double Seconds = -1;
  uint32_t Persons = 0;
  int LogLines = 0;
};

// The Import button pressed on a shown dialog with the driver bench's options.
DialogRun ThroughDialog(int argc, char** argv, const std::string& file, const std::string& treePath) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Environment::StoreArguments(argc, argv);
  TApplication application(argc, argv);
  nsOrvelin::ThreadPrivacy.Set(false);
  nsProgrammaSettings::GedcomImport.InCurrenTree = false;
  nsProgrammaSettings::GedcomImport.ConvertPrefix = true;
  nsProgrammaSettings::GedcomImport.NameUpperAndLowercase = true;
  nsProgrammaSettings::GedcomImport.UnknownToNote = false;
  KeepingOwner owner;
  auto* dialog = CreateForm<TDlgGedcom>(nullptr, &owner);
  dialog->Show();
  Simulate::ProcessEvents();
  dialog->Import->SetText(UnicodeString::FromUtf8(file));
  dialog->Output->SetText(UnicodeString::FromUtf8(treePath));
  DialogRun run;
  const auto start = std::chrono::steady_clock::now();
  dialog->ButImport->Click();
  Simulate::ProcessEvents();
  run.Seconds = bench::Seconds(start);
  run.LogLines = dialog->MemoLog->Lines().Count();
  if (!owner.tree) run.Seconds = -1;
  if (owner.tree) run.Persons = owner.tree->Personen().List().Count();
  dialog->Free();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string work = MakeWorkFolder("orvelin-gedcomimportdialogbench");
  std::vector<char*> args(argv, argv + argc);
  std::vector<std::string> defaults = {"100000", "1000000"};
  if (argc == 1) {
    for (std::string& each : defaults) args.push_back(each.data());
  }
  std::printf("%-24s %9s %10s %10s %7s %9s %10s %10s\n", "file", "persons", "driver s", "dialog s", "ratio",
              "log lines", "driver MB", "dialog MB");
  int number = 0;
  for (const std::string& file : Inputs(static_cast<int>(args.size()), args.data(), work)) {
    const std::string folder = work + "/run" + std::to_string(++number);
    std::filesystem::create_directories(folder);
    const std::string name = std::filesystem::path(file).filename().string();
    // Each figure from a process of its own, so that its peak memory is its own; the results come
    // back through a small file.
    const std::string results = folder + "/results";
    RunIsolated([&] {
      const double seconds = DriverSeconds(file, folder + "/Driver.orvf");
      std::FILE* out = std::fopen(results.c_str(), "w");
      if (!out) return false;
      std::fprintf(out, "%f %ld\n", seconds, PeakMegabytes());
      std::fclose(out);
      return seconds >= 0;
    });
    RunIsolated([&] {
      const DialogRun run = ThroughDialog(argc, argv, file, folder + "/Dialog.orvf");
      std::FILE* out = std::fopen(results.c_str(), "a");
      if (!out) return false;
      std::fprintf(out, "%f %ld %u %d\n", run.Seconds, PeakMegabytes(), run.Persons, run.LogLines);
      std::fclose(out);
      return run.Seconds >= 0;
    });
    double driver = -1, dialog = -1;
    long driverPeak = 0, dialogPeak = 0;
    unsigned persons = 0;
    int lines = 0;
    if (std::FILE* in = std::fopen(results.c_str(), "r")) {
      if (std::fscanf(in, "%lf %ld %lf %ld %u %d", &driver, &driverPeak, &dialog, &dialogPeak, &persons, &lines) != 6)
        dialog = -1;
      std::fclose(in);
    }
    if (driver < 0 || dialog < 0) {
      std::printf("%-24s import failed\n", name.c_str());
    } else {
      std::printf("%-24s %9u %10.3f %10.3f %7.2f %9d %10ld %10ld\n", name.c_str(), persons, driver, dialog,
                  dialog / driver, lines, driverPeak, dialogPeak);
    }
    std::fflush(stdout);
    std::filesystem::remove_all(folder);
  }
  return 0;
}
