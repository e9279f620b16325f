// The report menus built from the template folders, the file path of each entry kind, the
// recent-report list and the plug-in library folder.
#include <filesystem>

#include "core/SystemHelpers.h"
#include "platform/widgets/Menus.h"
#include "reports/ui/ReportMenus.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/FormTestFixture.h"

namespace {

namespace fs = std::filesystem;

class ReportMenusTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    plugins = testsupport::ScratchFolder("invoegtoepassingen");
    nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = UnicodeString::FromUtf8(plugins);
    RecentReports = {};
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = UnicodeString();
    RecentReports = {};
    FormTest::TearDown();
  }
  UnicodeString P(const std::string& relative) const { return UnicodeString::FromUtf8(plugins + "/" + relative); }

  // The captions of a menu, sub-items in brackets.
  static std::string Shape(const TMenuItem& menu) {
    std::string shape;
    for (int i = 0; i < menu.Count(); ++i) {
      const TMenuItem* item = menu.Items(i);
      shape += (shape.empty() ? "" : ",") + item->Caption().ToUtf8();
      if (item->Count() > 0) shape += "[" + Shape(*item) + "]";
    }
    return shape;
  }

  std::string plugins;
};

TEST_F(ReportMenusTest, EntryKindsGiveTheirFilePaths) {
  const UnicodeString standard = nsOrvelinFolder::GetSjablonenFolder();
  EXPECT_EQ(GetRapportFileName(u"Orvelin-rapporten/Kwartierstaat", RapportKind::Text, 0),
            standard + u"Orvelin-rapporten/Kwartierstaat.qsj");
  EXPECT_EQ(GetRapportFileName(u"Stamboom/Waaier", RapportKind::Graphic, 0),
            standard + u"Grafische rapporten/Stamboom/Waaier.qsj");
  EXPECT_EQ(GetRapportFileName(u"Mijn rapporten/A", RapportKind::Plugin, 0), P("Mijn rapporten/A.qsj"));
  EXPECT_EQ(GetRapportFileName(u"/elders/x.qsj", RapportKind::Any, 0), u"/elders/x.qsj");
  RecentReports[1] = u"/r/twee.qsj";
  EXPECT_EQ(GetRapportFileName(u"", RapportKind::Recent, 1), u"/r/twee.qsj");
  EXPECT_EQ(GetRapportFileName(u"", RapportKind::Recent, 12), u"");
}

// The user menu: folders first, hidden "-" entries and library folders left out, links resolved
// from the plug-ins folder, empty folders not shown; the items run the files they name.
TEST_F(ReportMenusTest, TheUserMenuFollowsTheFolders) {
  fs::create_directories(plugins + "/Mijn rapporten");
  fs::create_directories(plugins + "/-Alle sjablonen");
  fs::create_directories(plugins + "/lib User");
  fs::create_directories(plugins + "/Leeg");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/A.qsj", "a");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/B.qlnk", "A.qsj\n");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/notities.txt", "n");
  testsupport::WriteBytes(plugins + "/-Alle sjablonen/Verborgen.qsj", "v");
  testsupport::WriteBytes(plugins + "/lib User/bib.qsj", "b");
  testsupport::WriteBytes(plugins + "/zelf.qsj", "z");
  testsupport::WriteBytes(plugins + "/-weg.qsj", "w");
  TMenuItem user(nullptr), text(nullptr), graphic(nullptr), recent(nullptr);
  std::vector<TObject*> clicked;
  ReportMenuBuilder builder([&](TObject* sender) { clicked.push_back(sender); });
  builder.FillRapportMenus(user, text, graphic, recent);
  EXPECT_EQ(Shape(user), "Mijn rapporten[A,B],zelf");
  EXPECT_TRUE(user.Enabled());
  const TMenuItem* a = user.Items(0)->Items(0);
  const TMenuItem* b = user.Items(0)->Items(1);
  EXPECT_EQ(a->Tag, RapportKind::Plugin);
  EXPECT_EQ(b->Tag, RapportKind::Link);
  EXPECT_EQ(builder.FileOf(a), P("Mijn rapporten/A.qsj"));
  EXPECT_EQ(builder.FileOf(b), UnicodeString::FromUtf8(fs::canonical(plugins + "/Mijn rapporten/A.qsj").string()));
  EXPECT_EQ(builder.FileOf(user.Items(1)), P("zelf.qsj"));
  EXPECT_EQ(builder.FileOf(&text), u"");
  // The standard text menu shows the shipped templates under their folder.
  ASSERT_GT(text.Count(), 0);
  EXPECT_EQ(text.Items(0)->Caption(), u"Orvelin-rapporten");
  EXPECT_NE(Shape(text).find("Kwartierstaat"), std::string::npos) << Shape(text);
  EXPECT_EQ(builder.FileOf(text.Items(0)->Items(0)).Pos(nsOrvelinFolder::GetOrvelinRapportenFolder()), 1);
}

// Recent reports: a duplicate and an entry outside both template folders leave the list when the
// menu is built; the rest shows with its place.
TEST_F(ReportMenusTest, RecentReportsAreCleanedWhenTheMenuIsBuilt) {
  const UnicodeString x = P("X.qsj");
  const UnicodeString y = nsOrvelinFolder::GetOrvelinRapportenFolder() + u"Parenteel.qsj";
  RecentReports = {x, y, x, u"/elders/Z.qsj"};
  TMenuItem user(nullptr), text(nullptr), graphic(nullptr), recent(nullptr);
  ReportMenuBuilder builder([](TObject*) {});
  builder.FillRapportMenus(user, text, graphic, recent);
  ASSERT_EQ(recent.Count(), 2);
  EXPECT_EQ(recent.Items(0)->Caption(), u"X\\nX");
  EXPECT_EQ(recent.Items(1)->Caption(), u"Parenteel\\nOrvelin-rapporten > Parenteel");
  EXPECT_EQ(builder.FileOf(recent.Items(1)), y);
  EXPECT_EQ(RecentReports[2], u"");
  EXPECT_FALSE(user.Enabled());
}

// A template inside a package folder gets the package's library folder; one directly in the
// plug-ins folder, or outside it, gets none.
TEST_F(ReportMenusTest, PackageTemplatesSearchThePackageLibrary) {
  fs::create_directories(plugins + "/Pakket/Rapporten");
  testsupport::WriteBytes(plugins + "/Pakket/pakket.qplg", "p");
  testsupport::WriteBytes(plugins + "/Pakket/Rapporten/R.qsj", "r");
  EXPECT_EQ(GetPluginLibFolder(P("Pakket/Rapporten/R.qsj")), P("Pakket/Lib"));
  EXPECT_EQ(GetPluginLibFolder(P("zelf.qsj")), u"");
  EXPECT_EQ(GetPluginLibFolder(u"/tmp/x.qsj"), u"");
}

}  // namespace
