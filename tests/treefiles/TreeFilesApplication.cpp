// The application object of the tree commands' tests: the privacy question of an export is a form,
// which needs it; message boxes stay headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/DialogService.h"
#include "platform/widgets/Application.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string runtime = testsupport::HomeFolder() + "/runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    application_ = std::make_unique<TApplication>(argc_, argv_);
    InstallDialogService(nullptr);
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "test_treefiles";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<TApplication> application_;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
