#pragma once
// Shared helpers of the test programs: the hermetic home folder and scratch paths inside it.
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Clock.h"

namespace testsupport {

// The fresh folder that ORVELIN_HOME points at for this test process.
const std::string& HomeFolder();

// A new empty folder below the home folder, named after `hint`.
std::string ScratchFolder(const std::string& hint);

#ifdef ORVELIN_TEST_DIR
// A file in the calling test program's source folder (its fixtures live there).
inline std::string FixturePath(const std::string& relative) { return std::string(ORVELIN_TEST_DIR) + "/" + relative; }
#endif

// Writes `bytes` to `path` as they are.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// The bytes of every file of `folder` (not of the folders in it), by name; the names that `skip`
// answers true for aside.
std::map<std::string, std::string> FolderBytes(const std::string& folder,
                                               const std::function<bool(const std::string& name)>& skip = {});

// Runs `body` in a forked child process and answers its result as the child's exit code (an
// exception in the child answers 125; a child ended by a signal answers 128 + the signal).
int RunInChildProcess(const std::function<int()>& body);

// Holds the clock at one moment for as long as it lives, so that two trees filled one after the
// other carry the same change stamps.
struct FixedNow {
  explicit FixedNow(const Clock::DateTime& moment = {2026, 12, 27, 21, 0, 0, 0, 0}) { Clock::SetFixedNow(moment); }
  ~FixedNow() { Clock::ClearFixedNow(); }
  FixedNow(const FixedNow&) = delete;
  FixedNow& operator=(const FixedNow&) = delete;
};

}  // namespace testsupport
