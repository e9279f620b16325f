// Test main: every test process gets a fresh ORVELIN_HOME (and HOME and XDG folders inside it),
// windows run offscreen, and the folder is removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/DialogService.h"

namespace testsupport { extern std::string g_home; }

#if defined(__SANITIZE_ADDRESS__)
// The HTML view's browser engine runs in every test process that shows a page. Its own code
// frees some objects through a base of another size and keeps some allocations (its own and
// fontconfig's) until the process ends; neither is this program's, so the sanitizer leaves them
// alone. Every other check stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\n"
         "leak:libfontconfig.so\n";
}
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvelin-test-XXXXXX";
  if (!mkdtemp(pattern.data())) return 2;
  testsupport::g_home = pattern;
  setenv("ORVELIN_HOME", pattern.c_str(), 1);
  setenv("HOME", pattern.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A box that no test scripted an answer for fails the running test (and then gets the safe answer).
  HeadlessDialogs::SetUnexpectedHandler([](const DialogRequest& request) {
    ADD_FAILURE() << "unexpected dialog \"" << request.Caption << "\": " << request.Text;
  });
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::permissions(pattern, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(pattern, ec);
  return rc;
}
