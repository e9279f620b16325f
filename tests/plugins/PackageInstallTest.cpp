#include "plugins/PackageInstall.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/FileSystem.h"
#include "tests/plugins/PackageFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// The help and the report templates share the program's data folder: each brings only its own
// description and what lies below its own folder.
TEST(PackageStaging, APartOfTheProgramWritesOnlyItsOwnFiles) {
  UnpackLimits help;
  help.OwnDescription = u"help.qplg";
  help.OwnFolder = u"help/";
  struct Case {
    const char* member;
    bool allowed;
  };
  const Case cases[] = {{"help.qplg", true},       {"help/", true},           {"help/10000000.html", true},
                        {"orvelin.qplg", false},   {"rapporten.qplg", false}, {"images/about.png", false},
                        {"helpx/a.html", false},   {"Help/a.html", false},    {"Orvelin-sjablonen/orvelin.css", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    const UnicodeString name = UnicodeString::FromUtf8(c.member);
    EXPECT_EQ(RefusalOfForeignMember(name, help).IsEmpty(), c.allowed);
    EXPECT_TRUE(RefusalOfForeignMember(name, UnpackLimits()).IsEmpty());  // a plug-in has a folder of its own
  }

  // One foreign member refuses the whole package before anything is written.
  const std::string parent = testsupport::ScratchFolder("deel");
  PackageStaging staging(UnicodeString::FromUtf8(parent));
  const std::string zip = pluginfixture::Zip({{"help/a.html", "a"}, {"orvelin.qplg", "vervalst"}});
  EXPECT_THROW(staging.Unpack(zip, u"help.zip", help, nullptr), EPackageRefused);
  EXPECT_FALSE(FileSystem::FileExists(staging.Unpacked() + u"help/a.html"));
  staging.Unpack(pluginfixture::Zip({{"help.qplg", "pluginname=Help\r\n"}, {"help/a.html", "a"}}), u"help.zip", help, nullptr);
  EXPECT_EQ(testsupport::ReadBytes((staging.Unpacked() + u"help/a.html").ToUtf8()), "a");
}

}  // namespace
