// The window tests share one process (a run of the whole test program, or a filter over it), but
// each must meet the program as a fresh start does: what a test's close or command leaves set for
// the rest of the program's life is put back before the next test.
#include <gtest/gtest.h>

#include "core/ExclusiveAccess.h"
#include "platform/runtime/FileSystem.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "app/mainwindow/sFrmPersoon.h"

namespace {

class FreshProgram : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    // A close that went through ends the session for good, which keeps every later window from
    // building its contents.
    nsOrvelin::SessionEnding = false;
    TFrmPersoon::LayoutLock = true;
    ExclusiveAccess = false;
    // The settings a test stored (the layout at its close, remembered answers, the recent trees)
    // would shape the next test's window; a first start has none.
    FileSystem::DeleteTree(nsOrvelinFolder::GetProgramFolder());
    FileSystem::ForceFolders(nsOrvelinFolder::GetProgramFolder());
    nsProgrammaSettings::LoadSettings();
  }
};

[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgram);
  return true;
}();

}  // namespace
