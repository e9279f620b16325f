#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/IniFile.h"
#include "settings/nsOrvelin.h"
#include "settings/PreviewLayout.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/settings/SettingsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace nsProgrammaSettings;
using settingstest::CleanSettings;
using settingstest::SetValue;
using settingstest::ValueOf;

namespace {

struct LayoutKey {
  UnicodeString section;
  UnicodeString key;
  SettingTarget target;
  UnicodeString fallback;  // as the file holds it
  bool read = true;        // false: written only
};

bool g_anyIntro = true;  // stands for the fixed "1" of the intro keys, which have no global

// The layout file's keys in the order they are written, with their defaults.
class Keys {
 public:
  Keys& S(const char16_t* section) {
    section_ = section;
    return *this;
  }
  Keys& B(const char16_t* key, bool& g, bool d, bool read = true) { return Add(key, &g, d ? u"1" : u"0", read); }
  Keys& I(const UnicodeString& key, int& g, int d, bool read = true) { return Add(key, &g, IntToStr(d), read); }
  Keys& T(const UnicodeString& key, UnicodeString& g, const UnicodeString& d = {}) { return Add(key, &g, d, true); }
  Keys& Geo(WindowGeometry& g, int top = 30, int left = 30, int height = 800, int width = 600) {
    return I(u"ScreenTop", g.ScreenTop, top).I(u"ScreenLeft", g.ScreenLeft, left).I(u"ScreenHeight", g.ScreenHeight, height)
        .I(u"ScreenWidth", g.ScreenWidth, width);
  }
  template <int N>
  Keys& Cols(ColumnLayout<N>& c, std::vector<int> order, std::vector<int> width, std::vector<int> vwidth,
             std::vector<int> sort, int read = N) {
    order.resize(N);
    width.resize(N);
    vwidth.resize(N);
    sort.resize(N);
    for (int i = 0; i < N; ++i) I(u"ColumnOrder" + IntToStr(i), c.ColumnOrder[i], order[i], i < read);
    for (int i = 0; i < N; ++i) {
      I(u"ColumnVWidth" + IntToStr(i), c.ColumnVWidth[i], vwidth[i], i < read);
      I(u"ColumnWidth" + IntToStr(i), c.ColumnWidth[i], width[i], i < read);
    }
    for (int i = 0; i < N; ++i) I(u"ColumnSort" + IntToStr(i), c.ColumnSort[i], sort[i]);
    return *this;
  }
  std::vector<LayoutKey> rows;

 private:
  Keys& Add(const UnicodeString& key, SettingTarget target, const UnicodeString& fallback, bool read) {
    rows.push_back({section_, key, target, fallback, read});
    return *this;
  }
  UnicodeString section_;
};

std::vector<LayoutKey> AllLayoutKeys() {
  Keys k;
  k.S(u"Calendar").Geo(Calendar).B(u"Visible", Calendar.Visible, false);
  k.S(u"Check").Geo(Check);
  k.S(u"Connect").Geo(Connect);
  k.S(u"Group").Geo(Group).I(u"PanleLeftWidth", Group.PanleLeftWidth, 300).B(u"Visible", Group.Visible, false);
  auto& g = GroupSelection;
  k.S(u"GroupSelection").B(u"Person", g.Person, true).B(u"Ancestor", g.Ancestor, false).B(u"Lineage", g.Lineage, false)
      .B(u"Matrilineal", g.Matrilineal, false).B(u"AncestorAndDescendant", g.AncestorAndDescendant, false)
      .B(u"Descendant", g.Descendant, false).B(u"Genealogy", g.Genealogy, false)
      .B(u"DescendantFemale", g.DescendantFemale, false).B(u"Relationship", g.Relationship, false)
      .I(u"RelationshipGenerations", g.RelationshipGenerations, 3).B(u"Parent", g.Parent, false)
      .B(u"Sibling", g.Sibling, false).B(u"SiblingPartner", g.SiblingPartner, false)
      .B(u"SiblingParentPartner", g.SiblingParentPartner, false).B(u"Partner", g.Partner, false)
      .B(u"PartnerParent", g.PartnerParent, false).B(u"Child", g.Child, false).B(u"ChildPartner", g.ChildPartner, false)
      .B(u"ChildPartnerParent", g.ChildPartnerParent, false).B(u"Witness", g.Witness, false)
      .B(u"Connections", g.Connections, false);
  k.S(u"Help").Geo(Help);
  k.S(u"ImageViewer").Geo(ImageViewer);
  k.S(u"Main").T(u"Recent", Recent).B(u"BigFont", Main.BigFont, false).B(u"NotAutoComplete", Main.NotAutoComplete, false)
      .B(u"ShowIntro6000", g_anyIntro, true, false).B(u"ShowIntro6200", g_anyIntro, true, false)
      .I(u"ShowAutoUpdate", Main.ShowAutoUpdate, 0).T(u"Language", Language, u"nederlands")
      .I(u"PackFactor", Main.PackFactor, 10);
  auto& m = MainScreen;
  k.S(u"MainScreen").Geo(m, 10, 10, 1000, 900).I(u"MaterialWidth", m.MaterialWidth, 240)
      .I(u"PanelFotoTitleHeight", m.PanelFotoTitleHeight, 30).I(u"PanelLeftWidth", m.PanelLeftWidth, 185)
      .I(u"PanelLeftHeight", m.PanelLeftHeight, 900).I(u"MdPartnerPos", m.MdPartnerPos, 0)
      .I(u"MdPartnerHeight", m.MdPartnerHeight, 75).I(u"MdChildPos", m.MdChildPos, 75)
      .I(u"MdChildHeight", m.MdChildHeight, 75).I(u"MdParentPos", m.MdParentPos, 150)
      .I(u"MdParentHeight", m.MdParentHeight, 75).I(u"MdSiblingPos", m.MdSiblingPos, 225)
      .I(u"MdSiblingHeight", m.MdSiblingHeight, 75).I(u"PanelCenterWidth", m.PanelCenterWidth, 250)
      .I(u"PanelCenterHeight", m.PanelCenterHeight, 900).I(u"RelationshipWidth", m.RelationshipWidth, 75)
      .I(u"ToolBarFileLeft", m.ToolBarFileLeft, 11).I(u"ToolBarFileTop", m.ToolBarFileTop, 2)
      .I(u"ToolBarGoToLeft", m.ToolBarGoToLeft, 227).I(u"ToolBarGoToTop", m.ToolBarGoToTop, 2)
      .I(u"ToolBarFamilyLeft", m.ToolBarFamilyLeft, 593).I(u"ToolBarFamilyTop", m.ToolBarFamilyTop, 2)
      .I(u"ToolBarReportLeft", m.ToolBarReportLeft, 415).I(u"ToolBarReportTop", m.ToolBarReportTop, 2)
      .I(u"ToolBarSearchLeft", m.ToolBarSearchLeft, 721).I(u"ToolBarSearchTop", m.ToolBarSearchTop, 2)
      .I(u"ToolBarHelpLeft", m.ToolBarHelpLeft, 745).I(u"ToolBarHelpTop", m.ToolBarHelpTop, 2)
      .B(u"ToolBarFileVisible", m.ToolBarFileVisible, true).B(u"ToolBarPersonVisible", m.ToolBarPersonVisible, true)
      .B(u"ToolBarExtraVisible", m.ToolBarExtraVisible, true).B(u"ToolBarGotoVisible", m.ToolBarGotoVisible, true)
      .B(u"ToolBarScreenVisible", m.ToolBarScreenVisible, true).B(u"ToolBarReportVisible", m.ToolBarReportVisible, true)
      .B(u"ToolBarFamilyVisible", m.ToolBarFamilyVisible, true).B(u"ToolBarSearchVisible", m.ToolBarSearchVisible, true)
      .B(u"ToolBarHelpVisible", m.ToolBarHelpVisible, true).I(u"TabMarriage", m.TabMarriage, 0)
      .I(u"TabRegistration", m.TabRegistration, 0).I(u"TabLivingTogether", m.TabLivingTogether, 0)
      .I(u"TabCurrent", m.TabCurrent, 0).I(u"RelationshipLeftWidth", m.RelationshipLeftWidth, 209)
      .I(u"RelationshipLeftColumnWidth", m.RelationshipLeftColumnWidth, 75)
      .I(u"RelationshipRightColumnWidth", m.RelationshipRightColumnWidth, 75)
      .I(u"ChronologyColumnWidth", m.ChronologyColumnWidth, 45).I(u"FactColumn0Width", m.FactColumn0Width, 95)
      .I(u"FactColumn1Width", m.FactColumn1Width, 85).I(u"FactColumn2Width", m.FactColumn2Width, 100)
      .I(u"FactColumn3Width", m.FactColumn3Width, 100).I(u"PersonPanelTop", m.PersonPanelTop, 270)
      .I(u"BirthPanelTop", m.BirthPanelTop, 400).I(u"MarriagePanelTop", m.MarriagePanelTop, 400)
      .I(u"DeathPanelTop", m.DeathPanelTop, 400).I(u"FactPanelTop", m.FactPanelTop, 233)
      .I(u"RelationshipPanelTop", m.RelationshipPanelTop, 243).I(u"GroupPanelTop", m.GroupPanelTop, 200)
      .B(u"ReadOnly", m.ReadOnly, false);
  k.S(u"Maintenance").Geo(Maintenance).I(u"ListWidth", Maintenance.ListWidth, 400)
      .I(u"ColumnWidthList", Maintenance.ColumnWidthList, 200).I(u"ColumnWidthResult", Maintenance.ColumnWidthResult, 100)
      .I(u"Last", Maintenance.Last, 0).B(u"Visible", Maintenance.Visible, false);
  k.S(u"Note").Geo(Note).B(u"Visible", Note.Visible, false);
  k.S(u"PrivacyFilterDialog").I(u"ScreenTop", PrivacyFilterDialog.ScreenTop, 30).I(u"ScreenLeft", PrivacyFilterDialog.ScreenLeft, 30);
  k.S(u"QuestionDialog").I(u"ScreenTop", QuestionDialog.ScreenTop, 30).I(u"ScreenLeft", QuestionDialog.ScreenLeft, 30);
  k.S(u"Path").T(u"GedcomImport", Path.GedcomImport).T(u"GedcomExport", Path.GedcomExport).T(u"ReportSave", Path.ReportSave)
      .T(u"FileNew", Path.FileNew).T(u"FileOpen", Path.FileOpen);
  for (int i = 0; i < 10; ++i) k.T(u"FileHistory" + IntToStr(i), FileHistory[i]);
  for (int i = 0; i < 10; ++i) k.T(u"RecentReports" + IntToStr(i), ::RecentReports[i]);
  k.T(u"Translation", Path.Translation, StandardFolders::ShippedDataFolder() + u"/").T(u"Files", Path.Files);
  k.S(u"PersonsList").Geo(PersonsList).B(u"LockSort", PersonsList.LockSort, false).B(u"Visible", PersonsList.Visible, false)
      .I(u"Sort", PersonsList.Sort, 1)
      .Cols(PersonsList, {13, 18, 15, 12, 11, 0, 17, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 14},
            {55, 125, 125, 75, 70, 110, 60, 70, 110, 60, 55, 25, 100, 100, 140, 70, 250, 75, 50},
            {0, 125, 125, 0, 70, 110, 0, 70, 110, 0, 55, 0, 0, 100, 140, 0, 250, 0, 50}, {2, 3});
  k.S(u"Plugin").Geo(Plugin);
  k.S(u"Relationship").Geo(Relationship).I(u"SplitHorizontal", Relationship.SplitHorizontal, 325)
      .I(u"SplitVertical", Relationship.SplitVertical, 300)
      .B(u"AutomaticCalculation", Relationship.AutomaticCalculation, false).B(u"Visible", Relationship.Visible, false);
  k.S(u"ReportDialog").B(u"ShowDetails", ReportDialog.ShowDetails, false);
  k.S(u"ReportScreen").Geo(ReportScreen).I(u"SplitHorizontal", ReportScreen.SplitHorizontal, 200)
      .B(u"Visible", ReportScreen.Visible, false);
  k.S(u"Screens").Geo(Screens, 30, 30, 150, 150).B(u"Visible", Screens.Visible, true).B(u"Pin", Screens.Pin, true);
  k.S(u"TextViewer").Geo(TextViewer, 30, 30, 800, 300);
  k.S(u"Preview").Geo(Preview, 30, 30, 600, 800);
  k.S(u"GEDCOM import").B(u"InCurrenTree", GedcomImport.InCurrenTree, false)
      .B(u"UnknownToNote", GedcomImport.UnknownToNote, false).B(u"ConvertPrefix", GedcomImport.ConvertPrefix, true)
      .B(u"NameUpperAndLowercase", GedcomImport.NameUpperAndLowercase, true);
  k.S(u"Material").Geo(Material).B(u"LockSort", MaterialList.SortLock, false, false)
      .I(u"PanelRT", Material.PanelRT, 290).I(u"PanelRTT", Material.PanelRTT, 203)
      .I(u"PanelLeftWidth", Material.PanelLeftWidth, 300);
  k.S(u"MaterialList").B(u"SortLock", MaterialList.SortLock, false).B(u"Visible", MaterialList.Visible, false)
      .Cols(MaterialList, {3, 4, 2, 1, 5, 6, 0, 7}, {85, 65, 125, 130, 115, 80, 95, 80}, {0, 65, 125, 130, 115, 80, 95, 80}, {4});
  k.S(u"Fact").Geo(Fact);
  k.S(u"FactList").B(u"SortLock", FactList.SortLock, false)
      .Cols(FactList, {1, 2, 3, 5, 4, 6}, {55, 75, 75, 125, 100, 100}, {0, 75, 75, 125, 100, 100}, {}, 6);
  k.S(u"Source").Geo(Source);
  k.S(u"SourceList").B(u"SortLock", SourceList.SortLock, false).B(u"Visible", SourceList.Visible, false)
      .Cols(SourceList, {0, 1, 2, 3, 4}, {60, 100, 150, 75, 640}, {0, 100, 150, 75, 640}, {2, 5});
  auto& c = Check;
  k.S(u"Check").B(u"NoRelation", c.NoRelation, false).B(u"Double", c.Double, false).B(u"Database", c.Database, false)
      .B(u"Age", c.Age, false).B(u"Gender", c.Gender, false).B(u"Stillborn", c.Stillborn, false)
      .B(u"DateOrder", c.DateOrder, false).B(u"Person", c.Person, false).B(u"Partner", c.Partner, false)
      .B(u"Child", c.Child, false).B(u"Parent", c.Parent, false).B(u"Fact", c.Fact, false)
      .B(u"Excluded", c.Excluded, false).B(u"Mark", c.Mark, false).I(u"AgeLimit", c.AgeLimit, 100);
  k.S(u"FileSearch").I(u"Top", FileSearch.Top, 10).I(u"Left", FileSearch.Left, 10).I(u"Height", FileSearch.Height, 600)
      .I(u"Width", FileSearch.Width, 400);
  const int widths[] = {90, 80, 50, 64, 100, 300};
  for (int i = 0; i < 6; ++i) k.I(u"ColumnWidth" + IntToStr(i), FileSearch.ColumnWidth[i], widths[i]);
  k.S(u"System").I(u"Dk", System.Dk, 0);
  k.S(u"Profile").T(u"Ini", ProfileIni, u"Orvelin.ini");
  k.S(u"Server").T(u"Download", nsOrvelin::DownloadServer, u"https://download.orvelin.nl")
      .T(u"Relay", nsOrvelin::RelayServer, u"https://relay.orvelin.nl")
      .T(u"RelayDevelopment", nsOrvelin::RelayDevelopmentServer, u"http://localhost")
      .T(u"MatchResults", nsOrvelin::MatchResultServer, u"https://www.myheritage.com")
      .T(u"MatchingApi", nsOrvelin::MatchingApiServer, u"")
      .T(u"MatchClientKey", nsOrvelin::MatchClientKey, u"");
  return k.rows;
}

bool IsServerKey(const LayoutKey& k) { return k.section == u"Server"; }

UnicodeString LayoutFile() { return nsOrvelin::ProgramSettingsPath(); }

UnicodeString Distinct(const LayoutKey& k, int index) {
  if (std::holds_alternative<UnicodeString*>(k.target)) return u"/pad é/" + IntToStr(index);
  if (std::holds_alternative<int*>(k.target)) return IntToStr(-500 - index);
  return k.fallback == u"1" ? u"0" : u"1";
}

}  // namespace

class Layout : public CleanSettings {};

TEST_F(Layout, TableNamesEveryKeyWithItsGlobalInFileOrder) {
  const std::vector<LayoutKey> all = AllLayoutKeys();
  const SettingTable& table = Table();
  ASSERT_EQ(table.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].section.ToUtf8() + "/" + all[i].key.ToUtf8());
    EXPECT_EQ(table[i].Section, all[i].section);
    EXPECT_EQ(table[i].Key, all[i].key);
    if (all[i].key.StartsWith(u"ShowIntro")) continue;  // a fixed value of the table's own
    EXPECT_TRUE(table[i].Target == all[i].target);
    EXPECT_EQ((table[i].Flags & kSettingWriteOnly) == 0, all[i].read);
  }
}

TEST_F(Layout, AMissingFileReadsAsTheDefaultsAndIsWrittenWithThemInOrder) {
  Read();
  EXPECT_EQ(PersonsListUnsortableColumns[0], 13);
  EXPECT_EQ(PersonsListUnsortableColumns[1], 16);
  EXPECT_EQ(PersonsListUnsortableColumns[2], 0);
  const std::vector<LayoutKey> all = AllLayoutKeys();
  for (const LayoutKey& k : all) {
    SCOPED_TRACE(k.section.ToUtf8() + "/" + k.key.ToUtf8());
    if (k.read) {
      EXPECT_EQ(ValueOf(k.target), k.fallback);
    }
  }
  EXPECT_EQ(nsOrvelin::RelayUrl, u"https://relay.orvelin.nl/Movarserver.ashx");

  Write();
  const TIniFile ini(LayoutFile());
  std::vector<UnicodeString> sections;
  std::map<std::u16string, std::vector<UnicodeString>> keys;
  for (const LayoutKey& k : all) {
    SCOPED_TRACE(k.section.ToUtf8() + "/" + k.key.ToUtf8());
    EXPECT_EQ(ini.ReadString(k.section, k.key, u"?"), k.fallback);
    if (keys.find(k.section.ToU16()) == keys.end()) sections.push_back(k.section);
    keys[k.section.ToU16()].push_back(k.key);
  }
  // "Check" is written twice in one pass and forms one section.
  EXPECT_EQ(ini.ReadSections(), sections);
  for (const auto& [section, names] : keys) EXPECT_EQ(ini.ReadSection(UnicodeString(section)), names);
}

TEST_F(Layout, EveryValueSurvivesWriteAndRead) {
  const std::vector<LayoutKey> all = AllLayoutKeys();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].read && !IsServerKey(all[i])) SetValue(all[i].target, Distinct(all[i], static_cast<int>(i)));
  }
  Write();
  settingstest::ClearTable(Table());
  Read();
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i].read || IsServerKey(all[i])) continue;
    SCOPED_TRACE(all[i].section.ToUtf8() + "/" + all[i].key.ToUtf8());
    if (all[i].key == u"Ini") {
      EXPECT_EQ(ProfileIni, u"" + IntToStr(static_cast<int>(i)));  // only the file name is kept
      continue;
    }
    EXPECT_EQ(ValueOf(all[i].target), Distinct(all[i], static_cast<int>(i)));
  }
  const TIniFile ini(LayoutFile());
  EXPECT_EQ(ini.ReadString(u"Main", u"ShowIntro6000", u""), u"1");
  EXPECT_EQ(ini.ReadString(u"Material", u"LockSort", u""), MaterialList.SortLock ? u"1" : u"0");
}

TEST_F(Layout, RemovedRecentReportsStayRemoved) {
  ::RecentReports = {u"/r/a.qsj", u"/r/b.qsj", u"/r/c.qsj"};
  Write();
  ::RecentReports = {u"/r/c.qsj"};
  Write();
  ::RecentReports = {u"x", u"x", u"x"};
  Read();
  EXPECT_EQ(::RecentReports[0], u"/r/c.qsj");
  for (int i = 1; i < kRecentReportCount; ++i) EXPECT_EQ(::RecentReports[i], u"") << i;
}

TEST_F(Layout, ValuesThatAreEmptyMissingOrDependOnOthers) {
  testsupport::WriteBytes(LayoutFile().ToUtf8(),
                          "[Main]\r\nRecent=\r\nPackFactor=\r\nBigFont=\r\n[MainScreen]\r\nToolBarSearchLeft=100\r\n"
                          "[Profile]\r\nIni=C:\\Program Files\\Orvelin\\Familie.ini\r\n[PersonsList]\r\nColumnWidth18=77\r\n"
                          "[Server]\r\nDownload=http://127.0.0.1:9\r\nRelay=https://elders.example\r\n");
  Recent = u"vorige";
  nsOrvelin::OnlineMatchingState = nsOrvelin::kMatchingNotInUse;
  Read();
  EXPECT_EQ(Recent, u"");  // an empty text is a value
  EXPECT_EQ(Main.PackFactor, 10);  // an empty number is not
  EXPECT_FALSE(Main.BigFont);
  EXPECT_EQ(MainScreen.ToolBarHelpLeft, 124);
  EXPECT_EQ(ProfileIni, u"Familie.ini");
  // Matching is not in use: a missing width of the match column is 0, a stored one stays.
  EXPECT_EQ(PersonsList.ColumnWidth[18], 77);
  EXPECT_EQ(PersonsList.ColumnVWidth[18], 0);
  EXPECT_EQ(nsOrvelin::DownloadPageUrl(), u"http://127.0.0.1:9/download/orvelin.qplg");
  EXPECT_EQ(nsOrvelin::RelayUrl, u"https://elders.example/Movarserver.ashx");
  EXPECT_EQ(nsOrvelin::RelayDevelopmentUrl(), u"http://localhost/Movarserver.ashx");
  for (const char16_t* name : {u"/a/b/Profiel.ini", u"D:Profiel.ini", u"Profiel.ini"}) {
    testsupport::WriteBytes(LayoutFile().ToUtf8(), "[Profile]\r\nIni=" + UnicodeString(name).ToUtf8() + "\r\n");
    Read();
    EXPECT_EQ(ProfileIni, u"Profiel.ini");
  }
}

TEST_F(Layout, AnotherFileCanBeReadAndWritesKeepOldKeys) {
  const UnicodeString old = settingstest::SettingsFolder() + u"Oud.ini";
  testsupport::WriteBytes(old.ToUtf8(), "[Calendar]\r\nScreenTop=44\r\n[Main]\r\nShowIntro5000=1\r\n");
  testsupport::WriteBytes(LayoutFile().ToUtf8(), "[Main]\r\nShowIntro5000=1\r\n[Verouderd]\r\nx=y\r\n");
  Read(old);
  EXPECT_EQ(Calendar.ScreenTop, 44);
  Write();
  const TIniFile ini(LayoutFile());
  EXPECT_EQ(ini.ReadString(u"Main", u"ShowIntro5000", u""), u"1");
  EXPECT_EQ(ini.ReadString(u"Verouderd", u"x", u""), u"y");
  EXPECT_EQ(ini.ReadInteger(u"Calendar", u"ScreenTop", 0), 44);
  EXPECT_FALSE(TIniFile(old).ValueExists(u"Calendar", u"Visible"));  // Read never writes
}
