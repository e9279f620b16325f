// The layout file: its globals, their table and its reader and writer.
#include "platform/runtime/IniFile.h"
#include "settings/LayoutDefaults.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "settings/PreviewLayout.h"

namespace nsProgrammaSettings {

// These globals are the storage behind the table: its entries are bound to their fields, so Read
// fills them and Write saves them without naming them again. They live as long as the program,
// which the table needs because it is kept for good. The default values stand in the table and
// apply when Read runs, not here.
ReopenedWindow Calendar;
CheckSettings Check;
WindowGeometry Connect;
GroupSettings Group;
GroupSelectionSettings GroupSelection;
WindowGeometry Help;
WindowGeometry ImageViewer;
MainSettings Main;
MainScreenSettings MainScreen;
MaintenanceSettings Maintenance;
ReopenedWindow Note;
DialogPosition PrivacyFilterDialog;
DialogPosition QuestionDialog;
PathSettings Path;
PersonsListSettings PersonsList;
WindowGeometry Plugin;
WindowGeometry Preview;
RelationshipSettings Relationship;
ReportDialogSettings ReportDialog;
ReportScreenSettings ReportScreen;
ScreensSettings Screens;
WindowGeometry TextViewer;
GedcomImportSettings GedcomImport;
MaterialSettings Material;
ListSettings<kMaterialListColumns> MaterialList;
WindowGeometry Fact;
ListSettings<kFactListColumns> FactList;
WindowGeometry Source;
ListSettings<kSourceListColumns> SourceList;
FileSearchSettings FileSearch;
SystemSettings System;

// Recent and Language stand apart from MainSettings but share its section, Main, in the file;
// FileHistory goes to section Path.
UnicodeString Recent;
UnicodeString Language;
std::array<UnicodeString, kFileHistoryCount> FileHistory;
// Has no entry in the table, so the file neither supplies nor keeps it: Read sets the first two
// places and the rest stay 0. With one place more than there are columns, a 0 would remain even if
// every column were listed.
std::array<int, kPersonsListColumns + 1> PersonsListUnsortableColumns{};

namespace {

// Keys written as "1" on every write and never read.
bool g_introShown = true;

// Makes the key of one array element: ColumnOrder with index 3 gives "ColumnOrder3". The callers
// count from 0, and the index is not padded.
UnicodeString Numbered(const char16_t* prefix, int index) { return prefix + IntToStr(index); }

// Adds four keys to the section opened last, so the caller must call Section first. Windows with
// more settings are passed as their WindowGeometry part. The order is top, left, height, width:
// the height comes before the width, which is easy to swap in a call with bare numbers.
void AddGeometry(SettingTableBuilder& t, WindowGeometry& g, int top = kFirstWindowPlace.ScreenTop,
                 int left = kFirstWindowPlace.ScreenLeft, int height = kFirstWindowPlace.ScreenHeight,
                 int width = kFirstWindowPlace.ScreenWidth) {
  t.Int(u"ScreenTop", g.ScreenTop, top)
      .Int(u"ScreenLeft", g.ScreenLeft, left)
      .Int(u"ScreenHeight", g.ScreenHeight, height)
      .Int(u"ScreenWidth", g.ScreenWidth, width);
}

// All "ColumnOrder" entries, then entry by entry "ColumnVWidth" and "ColumnWidth", then all
// "ColumnSort" entries. Order and width entries from `readCount` on are written but not read; the
// widths of the last column may have a default that depends on the program's state.
template <int N>
void AddColumns(SettingTableBuilder& t, ColumnLayout<N>& c, const ColumnDefaults<N>& d, int readCount = N,
                const std::function<int()>& lastWidth = {}) {
  // Index i is read as long as it lies below readCount. With readCount N - 1 only the last index
  // gets kSettingWriteOnly; with the default N none does.
  const auto flags = [readCount](int i) { return i < readCount ? 0u : unsigned{kSettingWriteOnly}; };
  for (int i = 0; i < N; ++i) t.Int(Numbered(u"ColumnOrder", i), c.ColumnOrder[i], d.Order[i], flags(i));
  for (int i = 0; i < N; ++i) {
    // An empty std::function counts as false, so without lastWidth the last column is treated like
    // the others. With it, both widths of that column get the function as default and no flags,
    // which means readCount does not hold them back from being read.
    if (i == N - 1 && lastWidth) {
      t.Int(Numbered(u"ColumnVWidth", i), c.ColumnVWidth[i], lastWidth);
      t.Int(Numbered(u"ColumnWidth", i), c.ColumnWidth[i], lastWidth);
      continue;
    }
    // Both widths of a column stand together in the table: ColumnVWidth0, ColumnWidth0,
    // ColumnVWidth1 and so on.
    t.Int(Numbered(u"ColumnVWidth", i), c.ColumnVWidth[i], d.VWidth[i], flags(i));
    t.Int(Numbered(u"ColumnWidth", i), c.ColumnWidth[i], d.Width[i], flags(i));
  }
  // No flags here: the sort entries are read for all N places, also where readCount leaves out a
  // column's order and widths.
  for (int i = 0; i < N; ++i) t.Int(Numbered(u"ColumnSort", i), c.ColumnSort[i], d.Sort[i]);
}

// A Section call holds for all entries after it until the next one, so an entry moved past a
// Section line lands under another heading and its saved value is no longer found.
void AddWindows(SettingTableBuilder& t) {
  t.Section(u"Calendar");
  AddGeometry(t, Calendar);
  t.Bool(u"Visible", Calendar.Visible, false);
  // Only the geometry is added here. AddListsAndProgram opens section Check again for the check
  // options; the two groups use different keys and so can share the heading.
  t.Section(u"Check");
  AddGeometry(t, Check);
  t.Section(u"Connect");
  AddGeometry(t, Connect);
  t.Section(u"Group");
  AddGeometry(t, Group);
  // The key text is what saved files contain. Under another spelling a stored width would be
  // missed and the default 300 would apply.
  t.Int(u"PanleLeftWidth", Group.PanleLeftWidth, 300).Bool(u"Visible", Group.Visible, false);

  GroupSelectionSettings& g = GroupSelection;
  // Without saved values only Person is on, and the relationship reach is 3 generations.
  t.Section(u"GroupSelection")
      .Bool(u"Person", g.Person, true)
      .Bool(u"Ancestor", g.Ancestor, false)
      .Bool(u"Lineage", g.Lineage, false)
      .Bool(u"Matrilineal", g.Matrilineal, false)
      .Bool(u"AncestorAndDescendant", g.AncestorAndDescendant, false)
      .Bool(u"Descendant", g.Descendant, false)
      .Bool(u"Genealogy", g.Genealogy, false)
      .Bool(u"DescendantFemale", g.DescendantFemale, false)
      .Bool(u"Relationship", g.Relationship, false)
      .Int(u"RelationshipGenerations", g.RelationshipGenerations, 3)
      .Bool(u"Parent", g.Parent, false)
      .Bool(u"Sibling", g.Sibling, false)
      .Bool(u"SiblingPartner", g.SiblingPartner, false)
      .Bool(u"SiblingParentPartner", g.SiblingParentPartner, false)
      .Bool(u"Partner", g.Partner, false)
      .Bool(u"PartnerParent", g.PartnerParent, false)
      .Bool(u"Child", g.Child, false)
      .Bool(u"ChildPartner", g.ChildPartner, false)
      .Bool(u"ChildPartnerParent", g.ChildPartnerParent, false)
      .Bool(u"Witness", g.Witness, false)
      .Bool(u"Connections", g.Connections, false);

  t.Section(u"Help");
  AddGeometry(t, Help);
  t.Section(u"ImageViewer");
  AddGeometry(t, ImageViewer);
  // The two ShowIntro keys can share one variable because kSettingWriteOnly keeps a read from
  // changing it.
  t.Section(u"Main")
      .Text(u"Recent", Recent)
      .Bool(u"BigFont", Main.BigFont, false)
      .Bool(u"NotAutoComplete", Main.NotAutoComplete, false)
      .Bool(u"ShowIntro6000", g_introShown, true, kSettingWriteOnly)
      .Bool(u"ShowIntro6200", g_introShown, true, kSettingWriteOnly)
      .Int(u"ShowAutoUpdate", Main.ShowAutoUpdate, 0)
      .Text(u"Language", Language, [] { return UnicodeString(u"nederlands"); })
      .Int(u"PackFactor", Main.PackFactor, 10);
}

void AddMainScreen(SettingTableBuilder& t) {
  // The default of ToolBarHelpLeft below names the global instead of m. That way its lambda
  // captures nothing and can run during a read, long after this function has returned.
  MainScreenSettings& m = MainScreen;
  t.Section(u"MainScreen");
  AddGeometry(t, m, 10, 10, 1000, 900);
  // The Md defaults stack four blocks of 75 without a gap: partner at 0, child at 75, parent at
  // 150, sibling at 225. Changing one default height means shifting the positions after it. The
  // help toolbar's default follows the search toolbar: 721 + 24 = 745 with nothing saved, or 524
  // when the file has 500 for ToolBarSearchLeft.
  t.Int(u"MaterialWidth", m.MaterialWidth, 240)
      .Int(u"PanelFotoTitleHeight", m.PanelFotoTitleHeight, 30)
      .Int(u"PanelLeftWidth", m.PanelLeftWidth, 185)
      .Int(u"PanelLeftHeight", m.PanelLeftHeight, 900)
      .Int(u"MdPartnerPos", m.MdPartnerPos, 0)
      .Int(u"MdPartnerHeight", m.MdPartnerHeight, 75)
      .Int(u"MdChildPos", m.MdChildPos, 75)
      .Int(u"MdChildHeight", m.MdChildHeight, 75)
      .Int(u"MdParentPos", m.MdParentPos, 150)
      .Int(u"MdParentHeight", m.MdParentHeight, 75)
      .Int(u"MdSiblingPos", m.MdSiblingPos, 225)
      .Int(u"MdSiblingHeight", m.MdSiblingHeight, 75)
      .Int(u"PanelCenterWidth", m.PanelCenterWidth, 250)
      .Int(u"PanelCenterHeight", m.PanelCenterHeight, 900)
      .Int(u"RelationshipWidth", m.RelationshipWidth, 75)
      .Int(u"ToolBarFileLeft", m.ToolBarFileLeft, 11)
      .Int(u"ToolBarFileTop", m.ToolBarFileTop, 2)
      .Int(u"ToolBarGoToLeft", m.ToolBarGoToLeft, 227)
      .Int(u"ToolBarGoToTop", m.ToolBarGoToTop, 2)
      .Int(u"ToolBarFamilyLeft", m.ToolBarFamilyLeft, 593)
      .Int(u"ToolBarFamilyTop", m.ToolBarFamilyTop, 2)
      .Int(u"ToolBarReportLeft", m.ToolBarReportLeft, 415)
      .Int(u"ToolBarReportTop", m.ToolBarReportTop, 2)
      .Int(u"ToolBarSearchLeft", m.ToolBarSearchLeft, 721)
      .Int(u"ToolBarSearchTop", m.ToolBarSearchTop, 2)
      // Read after ToolBarSearchLeft, whose value it follows.
      .Int(u"ToolBarHelpLeft", m.ToolBarHelpLeft, [] { return MainScreen.ToolBarSearchLeft + 24; })
      .Int(u"ToolBarHelpTop", m.ToolBarHelpTop, 2)
      .Bool(u"ToolBarFileVisible", m.ToolBarFileVisible, true)
      .Bool(u"ToolBarPersonVisible", m.ToolBarPersonVisible, true)
      .Bool(u"ToolBarExtraVisible", m.ToolBarExtraVisible, true)
      .Bool(u"ToolBarGotoVisible", m.ToolBarGotoVisible, true)
      .Bool(u"ToolBarScreenVisible", m.ToolBarScreenVisible, true)
      .Bool(u"ToolBarReportVisible", m.ToolBarReportVisible, true)
      .Bool(u"ToolBarFamilyVisible", m.ToolBarFamilyVisible, true)
      .Bool(u"ToolBarSearchVisible", m.ToolBarSearchVisible, true)
      .Bool(u"ToolBarHelpVisible", m.ToolBarHelpVisible, true)
      .Int(u"TabMarriage", m.TabMarriage, 0)
      .Int(u"TabRegistration", m.TabRegistration, 0)
      .Int(u"TabLivingTogether", m.TabLivingTogether, 0)
      .Int(u"TabCurrent", m.TabCurrent, 0)
      .Int(u"RelationshipLeftWidth", m.RelationshipLeftWidth, 209)
      .Int(u"RelationshipLeftColumnWidth", m.RelationshipLeftColumnWidth, 75)
      .Int(u"RelationshipRightColumnWidth", m.RelationshipRightColumnWidth, 75)
      .Int(u"ChronologyColumnWidth", m.ChronologyColumnWidth, 45)
      .Int(u"FactColumn0Width", m.FactColumn0Width, 95)
      .Int(u"FactColumn1Width", m.FactColumn1Width, 85)
      .Int(u"FactColumn2Width", m.FactColumn2Width, 100)
      .Int(u"FactColumn3Width", m.FactColumn3Width, 100)
      .Int(u"PersonPanelTop", m.PersonPanelTop, 270)
      .Int(u"BirthPanelTop", m.BirthPanelTop, 400)
      .Int(u"MarriagePanelTop", m.MarriagePanelTop, 400)
      .Int(u"DeathPanelTop", m.DeathPanelTop, 400)
      .Int(u"FactPanelTop", m.FactPanelTop, 233)
      .Int(u"RelationshipPanelTop", m.RelationshipPanelTop, 243)
      .Int(u"GroupPanelTop", m.GroupPanelTop, 200)
      .Bool(u"ReadOnly", m.ReadOnly, false);
}

void AddSideWindows(SettingTableBuilder& t) {
  t.Section(u"Maintenance");
  AddGeometry(t, Maintenance);
  t.Int(u"ListWidth", Maintenance.ListWidth, 400)
      .Int(u"ColumnWidthList", Maintenance.ColumnWidthList, 200)
      .Int(u"ColumnWidthResult", Maintenance.ColumnWidthResult, 100)
      .Int(u"Last", Maintenance.Last, 0)
      .Bool(u"Visible", Maintenance.Visible, false);
  t.Section(u"Note");
  AddGeometry(t, Note);
  t.Bool(u"Visible", Note.Visible, false);
  // The two dialogs keep a place but no size, so AddGeometry does not fit; one constant serves as
  // default for both top and left.
  t.Section(u"PrivacyFilterDialog")
      .Int(u"ScreenTop", PrivacyFilterDialog.ScreenTop, kDialogStartPlace)
      .Int(u"ScreenLeft", PrivacyFilterDialog.ScreenLeft, kDialogStartPlace);
  t.Section(u"QuestionDialog")
      .Int(u"ScreenTop", QuestionDialog.ScreenTop, kDialogStartPlace)
      .Int(u"ScreenLeft", QuestionDialog.ScreenLeft, kDialogStartPlace);

  t.Section(u"Path")
      .Text(u"GedcomImport", Path.GedcomImport)
      .Text(u"GedcomExport", Path.GedcomExport)
      .Text(u"ReportSave", Path.ReportSave)
      .Text(u"FileNew", Path.FileNew)
      .Text(u"FileOpen", Path.FileOpen);
  // Still in section Path, as are the report entries and the two folders after them.
  for (int i = 0; i < kFileHistoryCount; ++i) t.Text(Numbered(u"FileHistory", i), FileHistory[i]);
  // All ten, the empty ones too: an entry the user removed must not come back at the next start.
  for (int i = 0; i < kRecentReportCount; ++i) t.Text(Numbered(u"RecentReports", i), RecentReports[i]);
  // The function itself is handed over, not its result, so the folder is asked for when a default
  // is needed and not while the table is built.
  t.Text(u"Translation", Path.Translation, nsOrvelinFolder::GetProgramDataFolder).Text(u"Files", Path.Files);

  t.Section(u"PersonsList");
  AddGeometry(t, PersonsList);
  t.Bool(u"LockSort", PersonsList.LockSort, false).Bool(u"Visible", PersonsList.Visible, false).Int(u"Sort", PersonsList.Sort, 1);
  // The full column count is passed only to reach the last argument. The last column's width comes
  // from PersonsListMatchColumnWidth, which ResetPersonsListColumns also uses for column 18.
  AddColumns(t, PersonsList, kPersonsListDefaults, kPersonsListColumns, PersonsListMatchColumnWidth);

  t.Section(u"Plugin");
  AddGeometry(t, Plugin);
  t.Section(u"Relationship");
  AddGeometry(t, Relationship);
  t.Int(u"SplitHorizontal", Relationship.SplitHorizontal, 325)
      .Int(u"SplitVertical", Relationship.SplitVertical, 300)
      .Bool(u"AutomaticCalculation", Relationship.AutomaticCalculation, false)
      .Bool(u"Visible", Relationship.Visible, false);
  t.Section(u"ReportDialog").Bool(u"ShowDetails", ReportDialog.ShowDetails, false);
  t.Section(u"ReportScreen");
  AddGeometry(t, ReportScreen);
  t.Int(u"SplitHorizontal", ReportScreen.SplitHorizontal, 200).Bool(u"Visible", ReportScreen.Visible, false);
  t.Section(u"Screens");
  // The one section whose Visible key defaults to true: on a first start this window counts as
  // open and pinned.
  AddGeometry(t, Screens, 30, 30, 150, 150);
  t.Bool(u"Visible", Screens.Visible, true).Bool(u"Pin", Screens.Pin, true);
  t.Section(u"TextViewer");
  // Height 800 and width 300, thus taller than wide; the preview below is the other way round, 600
  // high and 800 wide.
  AddGeometry(t, TextViewer, 30, 30, 800, 300);
  t.Section(u"Preview");
  AddGeometry(t, Preview, 30, 30, 600, 800);
  t.Section(u"GEDCOM import")
      .Bool(u"InCurrenTree", GedcomImport.InCurrenTree, false)
      .Bool(u"UnknownToNote", GedcomImport.UnknownToNote, false)
      .Bool(u"ConvertPrefix", GedcomImport.ConvertPrefix, true)
      .Bool(u"NameUpperAndLowercase", GedcomImport.NameUpperAndLowercase, true);
}

// Entries under Server whose default returns the variable itself keep the address the program
// already had when the key is absent. MatchingApi and MatchClientKey become empty instead.
void AddListsAndProgram(SettingTableBuilder& t) {
  t.Section(u"Material");
  AddGeometry(t, Material);
  // LockSort repeats MaterialList.SortLock and is only written. The value that counts on a read is
  // SortLock in section MaterialList, so editing LockSort in the file changes nothing.
  t.Bool(u"LockSort", MaterialList.SortLock, false, kSettingWriteOnly)
      .Int(u"PanelRT", Material.PanelRT, 290)
      .Int(u"PanelRTT", Material.PanelRTT, 203)
      .Int(u"PanelLeftWidth", Material.PanelLeftWidth, 300);
  t.Section(u"MaterialList").Bool(u"SortLock", MaterialList.SortLock, false).Bool(u"Visible", MaterialList.Visible, false);
  AddColumns(t, MaterialList, kMaterialListDefaults);
  t.Section(u"Fact");
  AddGeometry(t, Fact);
  t.Section(u"FactList").Bool(u"SortLock", FactList.SortLock, false);
  // The last column's order and widths are written, but what the file holds for them is not taken
  // back. Its sort entry is read like the rest.
  AddColumns(t, FactList, kFactListDefaults, kFactListColumns - 1);
  t.Section(u"Source");
  AddGeometry(t, Source);
  t.Section(u"SourceList").Bool(u"SortLock", SourceList.SortLock, false).Bool(u"Visible", SourceList.Visible, false);
  AddColumns(t, SourceList, kSourceListDefaults);

  CheckSettings& c = Check;
  // Second part of the section that AddWindows began with the window's geometry. All checks start
  // switched off; AgeLimit has its own default of 100.
  t.Section(u"Check")
      .Bool(u"NoRelation", c.NoRelation, false)
      .Bool(u"Double", c.Double, false)
      .Bool(u"Database", c.Database, false)
      .Bool(u"Age", c.Age, false)
      .Bool(u"Gender", c.Gender, false)
      .Bool(u"Stillborn", c.Stillborn, false)
      .Bool(u"DateOrder", c.DateOrder, false)
      .Bool(u"Person", c.Person, false)
      .Bool(u"Partner", c.Partner, false)
      .Bool(u"Child", c.Child, false)
      .Bool(u"Parent", c.Parent, false)
      .Bool(u"Fact", c.Fact, false)
      .Bool(u"Excluded", c.Excluded, false)
      .Bool(u"Mark", c.Mark, false)
      .Int(u"AgeLimit", c.AgeLimit, 100);

  // The place and size use the keys Top, Left, Height and Width, without the Screen prefix that
  // AddGeometry writes, hence the separate entries.
  t.Section(u"FileSearch")
      .Int(u"Top", FileSearch.Top, 10)
      .Int(u"Left", FileSearch.Left, 10)
      .Int(u"Height", FileSearch.Height, 600)
      .Int(u"Width", FileSearch.Width, 400);
  // One default per column, by index: ColumnWidth0 gets 90 and ColumnWidth5 gets 300. When
  // kFileSearchColumns grows, add a width here as well, since a missing initializer compiles and
  // yields 0.
  constexpr std::array<int, kFileSearchColumns> kFileSearchWidths = {90, 80, 50, 64, 100, 300};
  for (int i = 0; i < kFileSearchColumns; ++i) {
    t.Int(Numbered(u"ColumnWidth", i), FileSearch.ColumnWidth[i], kFileSearchWidths[i]);
  }
  t.Section(u"System").Int(u"Dk", System.Dk, 0);
  t.Section(u"Profile").Text(u"Ini", ProfileIni, [] { return UnicodeString(u"Orvelin.ini"); });

  // The servers the program talks to; tests and private set-ups point them elsewhere.
  t.Section(u"Server")
      .Text(u"Download", nsOrvelin::DownloadServer, [] { return nsOrvelin::DownloadServer; })
      .Text(u"Relay", nsOrvelin::RelayServer, [] { return nsOrvelin::RelayServer; })
      .Text(u"RelayDevelopment", nsOrvelin::RelayDevelopmentServer, [] { return nsOrvelin::RelayDevelopmentServer; })
      .Text(u"MatchResults", nsOrvelin::MatchResultServer, [] { return nsOrvelin::MatchResultServer; })
      .Text(u"MatchingApi", nsOrvelin::MatchingApiServer, [] { return UnicodeString(); })
      .Text(u"MatchClientKey", nsOrvelin::MatchClientKey, [] { return UnicodeString(); });
}

}  // namespace

// The table is built once, on the first call, and shared by Read and Write, so both work with the
// same keys in the same order. The order matters within AddMainScreen, where one default depends
// on an entry read before it.
const SettingTable& Table() {
  static const SettingTable table = [] {
    SettingTableBuilder t;
    AddWindows(t);
    AddMainScreen(t);
    AddSideWindows(t);
    AddListsAndProgram(t);
    return t.Take();
  }();
  return table;
}

// An empty name means the program's own layout file. CarryLegacyConfigOver passes the older file
// instead and then calls Write, which moves that layout to the current place. The file need not
// exist: LoadSettings reads first and writes the resulting defaults afterwards.
void Read(const UnicodeString& fileName) {
  const TIniFile ini(fileName.IsEmpty() ? nsOrvelin::ProgramSettingsPath() : fileName);
  // Fixed in code and set again on every read, whatever the file says.
  PersonsListUnsortableColumns[0] = 13;
  PersonsListUnsortableColumns[1] = 16;
  ReadSettingTable(ini, Table());
  // Must follow the table read, which sets ProfileIni, and come before ProfilePath, which appends
  // the name to the program folder. LoadSettings keeps to that order.
  ProfileIni = BareFileName(ProfileIni);
  // RelayUrl has no key of its own. Each read sets it back to the production URL, after the Server
  // entries have been taken in.
  nsOrvelin::RelayUrl = nsOrvelin::RelayProductionUrl();
}

// The target is the program's own layout file, whichever file Read was given last. Write-only
// entries are saved along with the others.
void Write() {
  TIniFile ini(nsOrvelin::ProgramSettingsPath());
  WriteSettingTable(ini, Table());
}

}  // namespace nsProgrammaSettings
