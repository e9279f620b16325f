// The memory of a tree in the main window, and what of it the process still holds once the window
// has closed the tree: the resident memory before the tree opens, with it open, and after the
// close, beside the heap's own count of bytes in use.
//
// Usage: MainWindowTreeMemoryBench [persons]   (default 100,000; the generator makes the GEDCOM file)
#include <malloc.h>

#include <cstdio>
#include <string>

#include "app/mainwindow/sFrmPersoon.h"
#include "bench/WindowBenchSupport.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Simulate.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "treefiles/TreeFileCommands.h"

namespace {

void Print(const char* when) {
  std::printf("  %-22s resident %6ld MB, heap in use %6zu MB\n", when, bench::CurrentMegabytes(),
              mallinfo2().uordblks >> 20);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string persons = argc > 1 ? argv[1] : "100000";
  const std::string treePath = windowbench::PrepareTree(argc, argv, persons, "mainwindowtreememorybench");
  if (treePath.empty()) return 1;
  malloc_trim(0);  // what the import left, given back before the window starts
  TApplication application(argc, argv);
  nsProgrammaSettings::LoadSettings();
  auto* window = application.CreateForm<TFrmPersoon>();
  window->Show();
  Simulate::ProcessEvents();
  std::printf("persons %s\n", persons.c_str());
  Print("window, no tree");
  if (!window->StartUp(UnicodeString::FromUtf8(treePath)) || !window->Tree()) {
    std::printf("the tree did not open\n");
    return 1;
  }
  Simulate::ProcessEvents();
  Print("tree open");
  window->TreeCommands().CloseStamboom(false);
  Simulate::ProcessEvents();
  Print("tree closed");
  return 0;
}
