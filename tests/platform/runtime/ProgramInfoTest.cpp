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
    const char16_t* shown;
  };
  const Case cases[] = {
      {u"7.0.0", u"7.0"},         {u"7", u"7.0"},
      {u"5.2.3", u"5.2 RC 3"},    {u"5.2.3.7", u"5.2 RC 3"},
      {u"5.2.0.7", u"5.2.0.7 (Beta)"},
      {u"3.0.0.5", u"3.0"},  // before betas were numbered
      {u"3.1.0.5", u"3.1.0.5 (Beta)"},
      {u"", u"0.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramInfo::VersionDisplayText(c.number), c.shown) << UnicodeString(c.number).ToUtf8();
  }
  EXPECT_EQ(ProgramInfo::VersionDisplayText(), u"7.0");
}

}  // namespace
