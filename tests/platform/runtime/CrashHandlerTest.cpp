/*
 * Checks that a fatal signal leaves a report with the signal's number, the registered thread name
 * and a backtrace. The crash happens in a forked child, and the parent reads the file afterwards.
 */
#include "platform/runtime/CrashHandler.h"

#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/TestSupport.h"

namespace {

TEST(CrashHandlerDeathTest, FatalSignalWritesAReportWithTheThreadNames) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must see the parent's folder
  const std::string file = testsupport::ScratchFolder("crash") + "/Orvelin.crash";
  // After the report the child must still die of SIGSEGV, not exit normally.
  EXPECT_EXIT(
      {
        CrashHandler::Install(UnicodeString::FromUtf8(file));
        CrashHandler::RegisterThreadName("Orvelin - main");
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  const std::string report = testsupport::ReadBytes(file);
  EXPECT_NE(report.find("Orvelin crash: signal 11"), std::string::npos) << report;
  EXPECT_NE(report.find("Orvelin - main"), std::string::npos);
  EXPECT_NE(report.find("Backtrace:"), std::string::npos);
}

}  // namespace
