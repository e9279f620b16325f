// The internal HTML report: its page, its folder and its hand-over to the preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Memory.h"
#include "core/sFrmLog.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "reports/engine/RapportIntern.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/TestSupport.h"

namespace {

using nsOrvelinSettings::PreferencesReport;
using nsOrvelinSettings::PreferencesReportPath;
using nsOrvelinSettings::PreferencesUser;

struct Shown {
  std::string file;
  uint32_t kind;
};

class RapportInternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::SetFixedNow({2026, 3, 4, 9, 5, 7, 0});
    folder_ = testsupport::ScratchFolder("rapportuitvoer");
    PreferencesReportPath.Report = UnicodeString::FromUtf8(folder_);
    PreferencesReport.Font = u"Verdana";
    PreferencesReport.FontSize = 10;
    PreferencesUser.Name = UnicodeString();
    RapportIntern::SetViewer([this](const UnicodeString& file, uint32_t kind, const UnicodeString&) { shown_.push_back({file.ToUtf8(), kind}); });
  }
  void TearDown() override {
    RapportIntern::SetViewer(nullptr);
    Clock::ClearFixedNow();
  }

  std::string folder_;
  std::vector<Shown> shown_;
};

const std::string kHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
    "<style type=text/css> body,td{ font-family: ";
const std::string kClasses =
    ".navul {color: #000000;text-decoration: underline;}A.nav {color: #000000;text-decoration: none;}"
    "A.link {color: #0000FF;text-decoration: none;}A.hover {helvetica;text-decoration: underline;}</style>";

TEST_F(RapportInternTest, WritesTheWholePageAndShowsItInItsOwnFolder) {
  PreferencesUser.Name = u"Jan <Smit>";
  RapportIntern rapport(u"Kalender", 15);
  rapport.html += u"<p>Gr\u00FC\u00DFe \u20AC</p>";
  const UnicodeString file = rapport.Finish();

  const std::string version = "versie " + ProgramInfo::VersionNumberText().ToUtf8();
  const std::string expected = kHead + "Verdana, Helvetica, sans-serif; font-size: 10pt;}" + kClasses +
                               "<title>Kalender</title></head><body><p>Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC</p>" +
                               "<p><small>Gegenereerd met Orvelin-" + version + " 04-03-2026 09:05:07 door Jan &lt;Smit&gt;" +
                               "</small></p></body></html>";
  EXPECT_EQ(testsupport::ReadBytes(file.ToUtf8()), expected);  // UTF-8 without a byte-order mark
  EXPECT_EQ(file.ToUtf8().rfind(folder_ + "/", 0), 0u);
  EXPECT_TRUE(file.ToUtf8().ends_with("/tmporvelin.html"));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].file, file.ToUtf8());
  EXPECT_EQ(shown_[0].kind, 15u);
  EXPECT_EQ(VersionText.ToUtf8(), version);
  // Finishing again neither writes nor shows a second page.
  EXPECT_EQ(rapport.Finish(), file);
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(RapportInternTest, EmptyTitleFontAndUserLeaveTheirPartsOut) {
  PreferencesReport.Font = UnicodeString();
  PreferencesReport.FontSize = 12;
  RapportIntern rapport(UnicodeString(), 15);
  const std::string page = testsupport::ReadBytes(rapport.Finish().ToUtf8());
  EXPECT_NE(page.find("font-family: Helvetica, sans-serif; font-size: 12pt;}"), std::string::npos);
  EXPECT_NE(page.find("<title></title>"), std::string::npos);
  EXPECT_TRUE(page.ends_with(" 04-03-2026 09:05:07</small></p></body></html>"));
  EXPECT_EQ(page.find("door"), std::string::npos);
}

TEST_F(RapportInternTest, TwoReportsLandInTwoFolders) {
  RapportIntern first(u"Een", 15);
  RapportIntern second(u"Twee", 15);
  const UnicodeString a = first.Finish();
  const UnicodeString b = second.Finish();
  EXPECT_NE(ExtractFilePath(a), ExtractFilePath(b));
  EXPECT_TRUE(FileSystem::FileExists(a));
  EXPECT_TRUE(FileSystem::FileExists(b));
  EXPECT_EQ(shown_.size(), 2u);
}

TEST_F(RapportInternTest, AFolderLeftByAnEarlierSessionIsNeverReused) {
  // The next numbers already name folders, one of them holding an older report.
  const uint32_t last = NewUniqueNumber();
  const std::string older = folder_ + "/" + std::to_string(last + 1);
  ASSERT_TRUE(FileSystem::CreateFolder(UnicodeString::FromUtf8(older)));
  testsupport::WriteBytes(older + "/tmporvelin.html", "ouder rapport");
  ASSERT_TRUE(FileSystem::CreateFolder(UnicodeString::FromUtf8(folder_ + "/" + std::to_string(last + 2))));

  RapportIntern rapport(u"Nieuw", 15);
  const UnicodeString file = rapport.Finish();
  EXPECT_EQ(file.ToUtf8(), folder_ + "/" + std::to_string(last + 3) + "/tmporvelin.html");
  EXPECT_EQ(testsupport::ReadBytes(older + "/tmporvelin.html"), "ouder rapport");
}

TEST_F(RapportInternTest, AFolderThatCannotBeMadeThrowsAndShowsNothing) {
  // The report output folder is a file.
  testsupport::WriteBytes(folder_ + "/bezet", "x");
  PreferencesReportPath.Report = UnicodeString::FromUtf8(folder_ + "/bezet");
  RapportIntern rapport(u"Mislukt", 15);
  EXPECT_THROW(rapport.Finish(), EFCreateError);
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
