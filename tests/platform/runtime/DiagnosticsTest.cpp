/*
 * Checks the file sink for diagnostics: a message becomes a line with time and text, an exception
 * also with the place it was reported from, until the sink is removed. Fixing the clock first
 * makes the timestamp predictable.
 */
#include "platform/runtime/Diagnostics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Exception.h"
#include "tests/support/TestSupport.h"

TEST(Diagnostics, FileSinkAppendsPrivateLines) {
  const std::string path = testsupport::ScratchFolder("diag") + "/diag.log";
  Clock::DateTime moment;
  moment.Year = 2026; moment.Month = 12; moment.Day = 21; moment.Hour = 9; moment.Minute = 5; moment.Second = 7;
  Clock::SetFixedNow(moment);
  ASSERT_TRUE(Diag::InstallFileSink(UnicodeString::FromUtf8(path)));
  Diag::SendError(u"eerste");
  Diag::SendException(u"objDataFile::Open", Exception(u"Leesfout in bestand"));
  // An empty sink ends the writing, so the next message must not reach the file.
  Diag::SetSink({});
  Diag::SendError(u"niet meer");
  Clock::ClearFixedNow();
  const std::string text = testsupport::ReadBytes(path);
  EXPECT_NE(text.find("2026-12-21 09:05:07 [0x"), std::string::npos);
  EXPECT_NE(text.find("] eerste\n"), std::string::npos);
  EXPECT_NE(text.find("] objDataFile::Open: Leesfout in bestand\n"), std::string::npos);
  EXPECT_EQ(text.find("niet meer"), std::string::npos);
  struct stat st{};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // Only the owner may read or write the log.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}
