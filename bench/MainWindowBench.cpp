// The main window on a large tree: from the start of the window (the tree's open included) to the
// first painted window, and a series of person changes.
//
// Usage: MainWindowBench [persons]   (default 100,000; the generator makes the GEDCOM file)
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "bench/WindowBenchSupport.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Simulate.h"
#include "settings/nsProgrammaSettings.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "tree/StamboomPersonen.h"

int main(int argc, char** argv) {
  const std::string persons = argc > 1 ? argv[1] : "100000";
  const std::string treePath = windowbench::PrepareTree(argc, argv, persons, "mainwindowbench");
  if (treePath.empty()) return 1;
  TApplication application(argc, argv);
  nsProgrammaSettings::LoadSettings();
  // "Orvelin afsluiten?" is answered once and remembered, so the close at the end asks nothing.
  const auto start = std::chrono::steady_clock::now();
  auto* window = application.CreateForm<TFrmPersoon>();
  window->Show();
  if (!window->StartUp(UnicodeString::FromUtf8(treePath)) || !window->Tree()) {
    std::printf("the tree did not open\n");
    return 1;
  }
  Simulate::ProcessEvents();
  window->Repaint();
  const double firstWindow = bench::Seconds(start);
  const uint32_t count = window->Tree()->Personen().List().Count();
  std::mt19937 random(1);
  double total = 0;
  double worst = 0;
  constexpr int kChanges = 100;
  for (int i = 0; i < kChanges; ++i) {
    const uint32_t number = window->Tree()->Personen().List().GetItem(random() % count)->Number;
    const auto change = std::chrono::steady_clock::now();
    window->GotoPersoon(number, true);
    Simulate::ProcessEvents();
    const double seconds = bench::Seconds(change);
    total += seconds;
    worst = std::max(worst, seconds);
  }
  std::printf("persons %u: first window %.3f s (target at 1M < 1.5 s); person change mean %.1f ms, worst %.1f ms; peak %ld MB\n", count,
              firstWindow, total / kChanges * 1000, worst * 1000, bench::PeakMegabytes());
  window->Tree()->SetModified(false);
  window->SetGeenStamboom(true);
  return 0;
}
