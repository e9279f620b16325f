/*
 * Compares the reported system name with the kernel name and release that uname returns, and
 * expects it to start with Linux.
 */
#include "platform/runtime/SystemInfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

namespace {

TEST(SystemInfoTest, NameIsKernelAndRelease) {
  utsname name{};
  ASSERT_EQ(uname(&name), 0);
  EXPECT_EQ(SystemInfo::OperatingSystemName(),
            UnicodeString::FromUtf8(name.sysname) + u" " + UnicodeString::FromUtf8(name.release));
  EXPECT_TRUE(SystemInfo::OperatingSystemName().StartsWith(u"Linux "));
}

}  // namespace
