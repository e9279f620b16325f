#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/runtime/Environment.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "plugins/OrvVersion.h"
#include "tests/support/TestSupport.h"

namespace {

OrvVersion Numbers(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return OrvVersion(a, b, c, d); }
OrvVersion Text(const char16_t* text, bool beta) { return OrvVersion(UnicodeString(text), beta); }

std::string Shown(const OrvVersion& v) {
  return (IntToStr(v.GetMajor()) + u"." + IntToStr(v.GetMinor()) + u"." + IntToStr(v.GetRelease()) + u"." +
          IntToStr(v.GetBuild()))
      .ToUtf8();
}

TEST(OrvVersion, ComparisonsFollowTheTable) {
  struct Case {
    OrvVersion left;
    OrvVersion right;
    bool greater, less, equal;
  };
  const Case cases[] = {
      // Both flags set: the final version ranks above its betas.
      {Numbers(5, 2, 0, 0), Numbers(5, 2, 0, 7), true, false, false},
      // Both flags clear: builds compare plainly.
      {Text(u"5.2.0.0", false), Text(u"5.2.0.7", false), false, true, false},
      // One flag set is enough.
      {Text(u"5.2.0.0", false), Numbers(5, 2, 0, 7), true, false, false},
      {Numbers(5, 2, 0, 7), Text(u"5.2.0.0", false), false, true, false},
      // Two non-zero builds compare plainly whatever the flags.
      {Numbers(5, 2, 0, 3), Numbers(5, 2, 0, 7), false, true, false},
      // Release comes before build.
      {Numbers(5, 2, 1, 0), Numbers(5, 2, 0, 0), true, false, false},
      {Text(u"5.2.1.0", false), Text(u"5.2.0.9", false), true, false, false},
      {Numbers(5, 2, 1, 0), Numbers(5, 2, 0, 9), true, false, false},
      {Numbers(6, 0, 0, 0), Numbers(5, 9, 9, 9), true, false, false},
      {Numbers(5, 1, 0, 0), Numbers(5, 2, 0, 0), false, true, false},
      // Equality sees the numbers only.
      {Numbers(5, 2, 0, 0), Numbers(5, 2, 0, 0), false, false, true},
      {Numbers(5, 2, 0, 7), Text(u"5.2.0.7", false), false, false, true},
      {Numbers(0, 0, 0, 0), OrvVersion(u"/no/such/file.txt"), false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.left) + " vs " + Shown(c.right));
    EXPECT_EQ(c.left > c.right, c.greater);
    EXPECT_EQ(c.left < c.right, c.less);
    EXPECT_EQ(c.left == c.right, c.equal);
    EXPECT_EQ(c.left >= c.right, !c.less);
    EXPECT_EQ(c.left <= c.right, !c.greater);
  }
}

TEST(OrvVersion, DottedTextFillsTheParts) {
  struct Case {
    const char16_t* text;
    const char* parts;
  };
  const Case cases[] = {{u"5", "5.0.0.0"}, {u"5.2", "5.2.0.0"}, {u"5.2.3.4", "5.2.3.4"}, {u"", "0.0.0.0"}};
  for (const Case& c : cases) {
    const OrvVersion v = Text(c.text, false);
    EXPECT_EQ(Shown(v), c.parts);
    EXPECT_EQ(v.GetStatus(), OrvVersion::Valid);
  }
  // A sign, a blank or an overlong part is no version either: never read as a huge number.
  for (const char16_t* bad : {u"5..1", u".5", u"5.x", u"1.2.3.4.5", u"-1", u"+1", u"1.-2", u" 1", u"1 .2", u"1.2 ",
                              u"4294967295", u"1.2.3.1234567890", u"1.2.3.4."}) {
    EXPECT_THROW(Text(bad, false), EConvertError) << UnicodeString(bad).ToUtf8();
  }
  // The parts read before the failing one keep their values.
  OrvVersion v = Numbers(9, 9, 9, 9);
  EXPECT_THROW(v.SetText(u"1.2.x"), EConvertError);
  EXPECT_EQ(Shown(v), "1.2.0.0");
}

TEST(OrvVersion, PackedForm) {
  struct Case {
    uint32_t packed;
    const char* parts;
  };
  for (const Case& c : {Case{9999, "9.9.9.9"}, Case{10000, "0.1.0.0"}, Case{5020304, "5.2.3.4"}}) {
    OrvVersion v = Numbers(0, 0, 0, 0);
    v.SetPacked(c.packed);
    EXPECT_EQ(Shown(v), c.parts);
    EXPECT_EQ(v.GetStatus(), OrvVersion::Valid);
  }
  OrvVersion zero = Numbers(1, 2, 3, 4);
  zero.SetPacked(0);
  EXPECT_EQ(zero.GetStatus(), OrvVersion::Unreadable);
  EXPECT_EQ(Shown(zero), "1.2.3.4");

  EXPECT_EQ(Numbers(3, 0, 1, 0).GetPacked(), 3010u);
  EXPECT_EQ(Numbers(3, 0, 2, 0).GetPacked(), 3000200u);
  EXPECT_EQ(Numbers(2, 5, 0, 0).GetPacked(), 2500u);
  EXPECT_EQ(Numbers(5, 2, 3, 4).GetPacked(), 5020304u);
}

TEST(OrvVersion, TextForms) {
  EXPECT_TRUE(Numbers(3, 0, 1, 0).IsBeta());
  EXPECT_FALSE(Numbers(3, 0, 0, 5).IsBeta());
  EXPECT_FALSE(Numbers(5, 2, 0, 0).IsBeta());
  EXPECT_FALSE(Text(u"5.2.0.7", false).IsBeta());

  EXPECT_EQ(Numbers(5, 2, 0, 0).GetText(u"-"), u"5.2");
  EXPECT_EQ(Numbers(5, 2, 3, 0).GetText(u"-"), u"5.2 RC 3");
  EXPECT_EQ(Numbers(5, 2, 0, 7).GetText(u"-"), u"5.2.0.7 (Beta)");
  EXPECT_EQ(Text(u"5.2.0.7", false).GetText(u"-"), u"5.2");
  const OrvVersion missing(u"/no/such/file");
  EXPECT_EQ(missing.GetStatus(), OrvVersion::Unreadable);
  EXPECT_EQ(missing.GetText(u"onleesbaar"), u"onleesbaar");

  EXPECT_EQ(Numbers(5, 0, 0, 0).GetShortText(), u"5");
  EXPECT_EQ(Numbers(5, 1, 0, 0).GetShortText(), u"5.1");
  EXPECT_EQ(Numbers(5, 0, 2, 0).GetShortText(), u"5.0.2");
  EXPECT_EQ(Numbers(5, 1, 0, 3).GetShortText(), u"5.1.0.3");
  EXPECT_EQ(missing.GetShortText(), u"");
}

TEST(OrvVersion, RunningProgramUsesTheBuildConstant) {
  const OrvVersion running = OrvVersion::Running();
  EXPECT_EQ(running.GetText(u"-"), ProgramInfo::VersionDisplayText());
  EXPECT_EQ(running.GetStatus(), OrvVersion::Valid);
  // Read from its own file, the program answers the same.
  EXPECT_TRUE(OrvVersion(Environment::ExecutablePath()) == running);
}

std::string TreeHeader(size_t size, uint32_t magic, size_t at, uint32_t packed) {
  std::string bytes(size, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(magic >> (8 * i));
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(packed >> (8 * i));
  return bytes;
}

TEST(OrvVersion, FilesByKind) {
  const std::string folder = testsupport::ScratchFolder("versions");
  // Tree files in both layouts, the extension in any case.
  testsupport::WriteBytes(folder + "/new.ORVF", TreeHeader(1964, 0x7E3C1300, 916, 5020304));
  testsupport::WriteBytes(folder + "/old.qvd", TreeHeader(844, 0x100, 840, 4210));
  testsupport::WriteBytes(folder + "/short.qvd", TreeHeader(843, 0x100, 836, 4210));
  testsupport::WriteBytes(folder + "/shortnew.orvf", TreeHeader(1963, 0x7E3C1301, 916, 5020304));
  EXPECT_EQ(Shown(OrvVersion(UnicodeString::FromUtf8(folder + "/new.ORVF"))), "5.2.3.4");
  EXPECT_EQ(Shown(OrvVersion(UnicodeString::FromUtf8(folder + "/old.qvd"))), "4.2.1.0");
  EXPECT_EQ(OrvVersion(UnicodeString::FromUtf8(folder + "/short.qvd")).GetStatus(), OrvVersion::Unreadable);
  EXPECT_EQ(OrvVersion(UnicodeString::FromUtf8(folder + "/shortnew.orvf")).GetStatus(), OrvVersion::Unreadable);
  // An executable of the other platform has no readable version here.
  testsupport::WriteBytes(folder + "/tool.EXE", "MZ");
  EXPECT_EQ(OrvVersion(UnicodeString::FromUtf8(folder + "/tool.EXE")).GetStatus(), OrvVersion::Unreadable);

  // A description: the beta flag follows the build.
  testsupport::WriteBytes(folder + "/a.qplg", "version=2.1.0.3\r\n");
  const OrvVersion described(UnicodeString::FromUtf8(folder + "/a.qplg"));
  EXPECT_EQ(Shown(described), "2.1.0.3");
  EXPECT_TRUE(described.GetBetaFlag());
  testsupport::WriteBytes(folder + "/b.qplg", "nothing known\r\nversion=2\r\n");
  EXPECT_EQ(Shown(OrvVersion(UnicodeString::FromUtf8(folder + "/b.qplg"))), "0.0.0.0");

  // Any other file: its date.
  const UnicodeString text = UnicodeString::FromUtf8(folder + "/notes.txt");
  testsupport::WriteBytes(text.ToUtf8(), "x");
  std::tm may{};
  may.tm_year = 123, may.tm_mon = 4, may.tm_mday = 17, may.tm_hour = 12;
  ASSERT_TRUE(FileSystem::SetModificationTime(text, std::chrono::system_clock::from_time_t(std::mktime(&may))));
  const OrvVersion dated(text);
  EXPECT_EQ(Shown(dated), "2023.5.17.0");
  EXPECT_FALSE(dated.GetBetaFlag());
  EXPECT_EQ(dated.GetFileName(), text);
}

}  // namespace
