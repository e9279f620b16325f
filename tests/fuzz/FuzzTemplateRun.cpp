// Fuzz target of whole template runs: arbitrary bytes as a template in memory (UTF-16 units two
// bytes at a time), checked and, when the check pass finds no error, written for one person. Every
// run must end (a watchdog cancels runs that take longer than a moment, as the report window's
// cancel does), and no file may appear outside the report-output folder.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/fuzz/FuzzScratch.h"
#include "tests/reports/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

struct Surroundings {
  std::string home;
  std::string outside;  // a folder beside the home that no run may touch

  Surroundings() {
    const std::string base = fuzzscratch::Open("orvelin-fuzz-template");
    home = base + "/home";
    outside = base + "/outside";
    fs::create_directories(outside);
    std::thread([this] { Watch(); }).detach();
  }

  // Cancels a run that outlives its deadline.
  void Watch() {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const int64_t deadline = deadlineMs.load();
      if (deadline != 0 && Now() > deadline) Sjab::reportAbort = true;
    }
  }

  static int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  std::atomic<int64_t> deadlineMs{0};
  uint64_t runs = 0;
};

Surroundings& Around() {
  static Surroundings surroundings;
  return surroundings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Surroundings& around = Around();
  if (size > 8192) return 0;
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  PersoonData person;
  person.Persoon.Number = 1;
  Sjab::reportAbort = false;
  around.deadlineMs = Surroundings::Now() + 200;
  {
    enginetest::Streams streams(units);
    streams.sjab.Run(streams.in, &person);
  }
  around.deadlineMs = 0;
  Sjab::reportAbort = false;
  if (!fs::is_empty(around.outside)) std::abort();
  // Every file of the home must lie in the report-output folder (nothing else writes there).
  if (around.runs % 50 == 0) {
    const std::string root = fs::weakly_canonical(Sjab::ReportOutputRoot().ToUtf8()).string();
    for (const auto& entry : fs::recursive_directory_iterator(around.home)) {
      if (!entry.is_regular_file()) continue;
      if (fs::weakly_canonical(entry.path()).string().rfind(root, 0) != 0) std::abort();
    }
  }
  // Keep the output folder small between runs.
  if (++around.runs % 500 == 0) fs::remove_all(Sjab::ReportOutputRoot().ToUtf8());
  fuzzscratch::AfterInput();
  return 0;
}
