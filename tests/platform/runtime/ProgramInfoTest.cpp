/*
 * Checks how the program's version is packed into one number and how version texts are shortened
 * for display.
 */
#include <gtest/gtest.h>

#include "platform/runtime/ProgramInfo.h"

namespace {

TEST(ProgramInfo, PackedVersionWeighsTheParts) {
  EXPECT_EQ(ProgramInfo::VersionNumberText(), u"7.0.0");
  EXPECT_EQ(ProgramInfo::PackedVersionNumber(), 7000000u);
}

TEST(ProgramInfo, DisplayTextShowsReleaseCandidatesAndBetas) {
  struct Case {
    const char16_t* number;
    bool beta;
    int releaseCandidate;
    const char16_t* shown;
  };
  // Zeros at the end fall away down to two parts, and "7" is filled up to "7.0". A fourth part
  // shows only in a beta.
  const Case cases[] = {
      {u"7.0.0", false, 0, u"7.0"},
      {u"7", false, 0, u"7.0"},
      {u"7.1.0", false, 2, u"7.1 RC 2"},
      {u"7.1.0.4", true, 2, u"7.1 RC 2"},  // a candidate is never shown as a beta
      {u"7.1.0.4", true, 0, u"7.1.0.4 (Beta)"},
      {u"7.1.0.4", false, 0, u"7.1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramInfo::VersionDisplayText(c.number, c.beta, c.releaseCandidate), c.shown)
        << UnicodeString(c.number).ToUtf8();
  }
}

}  // namespace
