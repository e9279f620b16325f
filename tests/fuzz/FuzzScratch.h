#pragma once
// The private folder of one fuzz run: ORVELIN_HOME points into it, the program's log is written
// there and emptied now and then so that a long run keeps its size, and a run that ends normally
// takes the folder along (one that found a fault leaves it for a look).
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/sFrmLog.h"
#include "platform/runtime/UnicodeString.h"

namespace fuzzscratch {

inline std::string& Base() {
  static std::string base;
  return base;
}

// Makes the folder (below $TMPDIR, else /tmp: TMPDIR=/dev/shm runs faster) and answers its path.
inline const std::string& Open(const char* prefix) {
  const char* tmp = ::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  Base() = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Base(), ignored);
  });
  ::setenv("ORVELIN_HOME", (pattern + "/home").c_str(), 1);
  std::filesystem::create_directories(pattern + "/home");
  FrmLog->OpenLog(UnicodeString::FromUtf8(pattern + "/fuzz.log"));
  return Base();
}

// Called once per input: every so many inputs the log starts again.
inline void AfterInput() {
  static uint64_t runs = 0;
  if (++runs % 10000 == 0) FrmLog->ClearLog();
}

}  // namespace fuzzscratch
