#include <gtest/gtest.h>

#include "platform/runtime/ProgramInfo.h"

namespace {

TEST(ProgramInfo, PackedVersionWeighsTheParts) {
  EXPECT_EQ(ProgramInfo::VersionNumberText(), u"7.0.0");
  EXPECT_EQ(ProgramInfo::PackedVersionNumber(), 7000000u);
}

}  // namespace
