#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "plugins/OrvVersion.h"

namespace {

TEST(VersionTags, ShowTheRunningProgramsVersion) {
  const OrvVersion running = OrvVersion::Running();
  const enginetest::Ran ran = enginetest::RunTemplate(u"_CURRVERS/_BETAVERS");
  // A number tag of 0 writes nothing: a release has no beta number.
  const UnicodeString beta = running.IsBeta() ? IntToStr(running.GetBuild()) : UnicodeString();
  EXPECT_EQ(ran.log, (running.GetText(u"-") + u"/" + beta).ToUtf8());
  EXPECT_EQ(ran.result, 1);
}

}  // namespace
