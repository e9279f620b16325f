// Editing in the main window on a large tree: the commit of a name field and of a date field (the
// write, the reload of the person and the rebuild of the window), and a change of person.
//
// Usage: MainWindowEditBench [persons]   (default 100,000; the generator makes the GEDCOM file)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "bench/WindowBenchSupport.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "tree/StamboomPersonen.h"

namespace {

struct Timing {
  double total = 0;
  double worst = 0;
  int runs = 0;
  void Add(double seconds) {
    total += seconds;
    worst = std::max(worst, seconds);
    ++runs;
  }
  void Print(const char* what) const {
    std::printf("  %-22s mean %6.2f ms, worst %6.2f ms\n", what, total / runs * 1000, worst * 1000);
  }
};

// Enters the field, types the text, leaves it: one commit through the window's own handlers.
double Commit(TFrmPersoon& window, const char* tag, const UnicodeString& text) {
  auto* edit = window.Comp<TEdit>(tag);
  const auto start = std::chrono::steady_clock::now();
  window.VeldEnter(edit);
  edit->SetText(text);
  window.VeldExit(edit);
  Simulate::ProcessEvents();
  return bench::Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string persons = argc > 1 ? argv[1] : "100000";
  const std::string treePath = windowbench::PrepareTree(argc, argv, persons, "mainwindoweditbench");
  if (treePath.empty()) return 1;
  TApplication application(argc, argv);
  nsProgrammaSettings::LoadSettings();
  auto* window = application.CreateForm<TFrmPersoon>();
  window->Show();
  if (!window->StartUp(UnicodeString::FromUtf8(treePath)) || !window->Tree()) {
    std::printf("the tree did not open\n");
    return 1;
  }
  // A large tree takes changes once the format checks of its opening have ended.
  do {
    Simulate::ProcessEvents();
  } while (window->Tree()->FormatChecksRunning());
  const uint32_t count = window->Tree()->Personen().List().Count();
  std::mt19937 random(7);
  Timing names, dates, changes;
  constexpr int kRuns = 50;
  for (int i = 0; i < kRuns; ++i) {
    const uint32_t number = window->Tree()->Personen().List().GetItem(random() % count)->Number;
    const auto start = std::chrono::steady_clock::now();
    window->GotoPersoon(number, true);
    Simulate::ProcessEvents();
    changes.Add(bench::Seconds(start));
    names.Add(Commit(*window, "_SURN", u"Bench" + IntToStr(i)));
    dates.Add(Commit(*window, "_BIRTDATE", IntToStr(1 + i % 28) + u"-3-1901"));
  }
  std::printf("persons %u, %d runs each; peak %ld MB\n", count, kRuns, bench::PeakMegabytes());
  names.Print("commit of a name");
  dates.Print("commit of a date");
  changes.Print("person change");
  window->Tree()->SetModified(false);
  window->SetGeenStamboom(true);
  return 0;
}
