#pragma once
// The window and list layout, the recent files and folders, the interface language and the name of
// the preferences profile: globals kept in the layout file (nsOrvelin::ProgramSettingsPath), and
// the entry points that load and save every setting of the program at start, on demand and at exit.
//
// Each window copies its geometry and choices into its section's global when it hides, closes or
// loses focus, and applies them when it is shown. The globals are plain variables of the
// user-interface thread. Until the first Read they are 0, false and empty.
#include <array>
#include <string>

#include "core/SystemHelpers.h"
#include "core/nsOrvelinFolder.h"
#include "platform/runtime/UnicodeString.h"
#include "settings/SettingsTable.h"

namespace nsProgrammaSettings {

constexpr int kPersonsListColumns = 19;  // column 18 is the online-match column
constexpr int kMaterialListColumns = 8;
constexpr int kFactListColumns = 7;
constexpr int kSourceListColumns = 5;
constexpr int kFileSearchColumns = 6;
constexpr int kFileHistoryCount = 10;

// Window bounds in pixels, as the window stored them.
struct WindowGeometry {
  int ScreenTop = 0;
  int ScreenLeft = 0;
  int ScreenHeight = 0;
  int ScreenWidth = 0;
};

// The layout of a grid, in four arrays indexed from 0:
// - ColumnOrder[p]: the column shown at grid position p;
// - ColumnVWidth[c]: the width of column c as shown, 0 while it is hidden;
// - ColumnWidth[c]: the width column c gets back when it is shown again;
// - ColumnSort[k]: the k-th sort column plus one; the list ends at the first 0.
template <int N>
struct ColumnLayout {
  std::array<int, N> ColumnOrder{};
  std::array<int, N> ColumnWidth{};
  std::array<int, N> ColumnVWidth{};
  std::array<int, N> ColumnSort{};
};

// A window whose section records whether it was showing when the last tree was closed, so that
// the start-up opens it again.
struct ReopenedWindow : WindowGeometry {
  bool Visible = false;
};

struct GroupSettings : ReopenedWindow {
  int PanleLeftWidth = 0;  // the key is spelled so
};

// The last choices of the group selection dialog.
struct GroupSelectionSettings {
  bool Person = false;
  bool Ancestor = false;
  bool Lineage = false;
  bool Matrilineal = false;
  bool AncestorAndDescendant = false;
  bool Descendant = false;
  bool Genealogy = false;
  bool DescendantFemale = false;
  bool Relationship = false;
  int RelationshipGenerations = 0;
  bool Parent = false;
  bool Sibling = false;
  bool SiblingPartner = false;
  bool SiblingParentPartner = false;
  bool Partner = false;
  bool PartnerParent = false;
  bool Child = false;
  bool ChildPartner = false;
  bool ChildPartnerParent = false;
  bool Witness = false;
  bool Connections = false;
};

// Program values of section "Main" (the recent tree and the language are globals of their own).
struct MainSettings {
  bool BigFont = false;
  bool NotAutoComplete = false;
  int ShowAutoUpdate = 0;  // packed date before which no update is offered; 0 when unset
  int PackFactor = 0;      // percentage above which the repair packs a file
};

// The main person window.
struct MainScreenSettings : WindowGeometry {
  int MaterialWidth = 0;
  int PanelFotoTitleHeight = 0;
  int PanelLeftWidth = 0;
  int PanelLeftHeight = 0;
  int MdPartnerPos = 0;
  int MdPartnerHeight = 0;
  int MdChildPos = 0;
  int MdChildHeight = 0;
  int MdParentPos = 0;
  int MdParentHeight = 0;
  int MdSiblingPos = 0;
  int MdSiblingHeight = 0;
  int PanelCenterWidth = 0;
  int PanelCenterHeight = 0;
  int RelationshipWidth = 0;
  int ToolBarFileLeft = 0;
  int ToolBarFileTop = 0;
  int ToolBarGoToLeft = 0;
  int ToolBarGoToTop = 0;
  int ToolBarFamilyLeft = 0;
  int ToolBarFamilyTop = 0;
  int ToolBarReportLeft = 0;
  int ToolBarReportTop = 0;
  int ToolBarSearchLeft = 0;
  int ToolBarSearchTop = 0;
  int ToolBarHelpLeft = 0;
  int ToolBarHelpTop = 0;
  bool ToolBarFileVisible = false;
  bool ToolBarPersonVisible = false;
  bool ToolBarExtraVisible = false;
  bool ToolBarGotoVisible = false;
  bool ToolBarScreenVisible = false;
  bool ToolBarReportVisible = false;
  bool ToolBarFamilyVisible = false;
  bool ToolBarSearchVisible = false;
  bool ToolBarHelpVisible = false;
  int TabMarriage = 0;
  int TabRegistration = 0;
  int TabLivingTogether = 0;
  int TabCurrent = 0;
  int RelationshipLeftWidth = 0;
  int RelationshipLeftColumnWidth = 0;
  int RelationshipRightColumnWidth = 0;
  int ChronologyColumnWidth = 0;
  int FactColumn0Width = 0;
  int FactColumn1Width = 0;
  int FactColumn2Width = 0;
  int FactColumn3Width = 0;
  int PersonPanelTop = 0;
  int BirthPanelTop = 0;
  int MarriagePanelTop = 0;
  int DeathPanelTop = 0;
  int FactPanelTop = 0;
  int RelationshipPanelTop = 0;
  int GroupPanelTop = 0;
  // The read-only mode as it stood when the layout was last stored, for information: the mode
  // itself (the exclusive-access flag) is off at every start, since setting it before a tree is
  // open would make the tree's record counts read as 0. The read-only command keeps this in step.
  bool ReadOnly = false;
};

struct MaintenanceSettings : ReopenedWindow {
  int ListWidth = 0;
  int ColumnWidthList = 0;
  int ColumnWidthResult = 0;
  int Last = 0;  // the value list shown last
};

// A dialog's place on the screen, kept once the person moved it; the layout's starting place
// (kDialogStartPlace for both) is no place of the person's.
constexpr int kDialogStartPlace = 30;
struct DialogPosition {
  int ScreenTop = 0;
  int ScreenLeft = 0;
  bool IsStartPlace() const { return ScreenTop == kDialogStartPlace && ScreenLeft == kDialogStartPlace; }
};

// Folders last used (empty: the standard folder); the recent files are globals of their own.
struct PathSettings {
  UnicodeString GedcomImport;
  UnicodeString GedcomExport;
  UnicodeString ReportSave;
  UnicodeString FileNew;
  UnicodeString FileOpen;
  UnicodeString Translation;
  UnicodeString Files;
};

struct PersonsListSettings : ReopenedWindow, ColumnLayout<kPersonsListColumns> {
  bool LockSort = false;
  int Sort = 0;  // the person list's sort kind
};

struct RelationshipSettings : ReopenedWindow {
  int SplitHorizontal = 0;
  int SplitVertical = 0;
  bool AutomaticCalculation = false;
};

struct ReportDialogSettings {
  bool ShowDetails = false;
};

struct ReportScreenSettings : ReopenedWindow {
  int SplitHorizontal = 0;
};

struct ScreensSettings : ReopenedWindow {
  bool Pin = false;
};

struct GedcomImportSettings {
  bool InCurrenTree = false;  // the key is spelled so
  bool UnknownToNote = false;
  bool ConvertPrefix = false;
  bool NameUpperAndLowercase = false;
};

// The material window; its "LockSort" key is written from MaterialList.SortLock and never read.
struct MaterialSettings : WindowGeometry {
  int PanelRT = 0;
  int PanelRTT = 0;
  int PanelLeftWidth = 0;
};

template <int N>
struct ListSettings : ColumnLayout<N> {
  bool SortLock = false;
  bool Visible = false;
};

// The check result window's geometry, and the checks last chosen in the check wizard.
struct CheckSettings : WindowGeometry {
  bool NoRelation = false;
  bool Double = false;
  bool Database = false;
  bool Age = false;
  bool Gender = false;
  bool Stillborn = false;
  bool DateOrder = false;
  bool Person = false;
  bool Partner = false;
  bool Child = false;
  bool Parent = false;
  bool Fact = false;
  bool Excluded = false;
  bool Mark = false;
  int AgeLimit = 0;
};

struct FileSearchSettings {
  int Top = 0;
  int Left = 0;
  int Height = 0;
  int Width = 0;
  std::array<int, kFileSearchColumns> ColumnWidth{};
};

struct SystemSettings {
  int Dk = 0;  // packed date of the donation reminder, 0 at first
};

extern ReopenedWindow Calendar;
extern CheckSettings Check;
extern WindowGeometry Connect;  // the source-link and relation dialogs share it
extern GroupSettings Group;
extern GroupSelectionSettings GroupSelection;
extern WindowGeometry Help;
extern WindowGeometry ImageViewer;
extern MainSettings Main;
extern MainScreenSettings MainScreen;
extern MaintenanceSettings Maintenance;
extern ReopenedWindow Note;
extern DialogPosition PrivacyFilterDialog;
extern DialogPosition QuestionDialog;
extern PathSettings Path;
extern PersonsListSettings PersonsList;
extern WindowGeometry Plugin;
extern RelationshipSettings Relationship;
extern ReportDialogSettings ReportDialog;
extern ReportScreenSettings ReportScreen;
extern ScreensSettings Screens;
extern WindowGeometry TextViewer;
extern GedcomImportSettings GedcomImport;  // section "GEDCOM import"
extern MaterialSettings Material;
extern ListSettings<kMaterialListColumns> MaterialList;
extern WindowGeometry Fact;
extern ListSettings<kFactListColumns> FactList;  // its Visible is not stored
extern WindowGeometry Source;
extern ListSettings<kSourceListColumns> SourceList;
extern FileSearchSettings FileSearch;
extern SystemSettings System;

// The preferences profile in use: a bare file name in the program folder ("Profile"/"Ini").
inline UnicodeString& ProfileIni = ::SettingsFileName;
inline UnicodeString& IniFileName = ::SettingsFileName;
extern UnicodeString Recent;    // "Main"/"Recent": the tree the start-up opens
extern UnicodeString Language;  // "Main"/"Language": the interface language's name
extern std::array<UnicodeString, kFileHistoryCount> FileHistory;  // "Path"/"FileHistory0" to 9
// "Path"/"RecentReports0" to 9: the report menu's own list.
inline RecentReportList& RecentReports = ::RecentReports;

// Columns the person list refuses to sort by, ended by 0: set by every read, never stored.
extern std::array<int, kPersonsListColumns + 1> PersonsListUnsortableColumns;

// Every layout value in the order of the file, with its default.
const SettingTable& Table();

// Reads every value from `fileName`, or from the layout file when it is empty.
void Read(const UnicodeString& fileName = UnicodeString());
// Writes every value to the layout file in one rewrite; values the file holds for keys this
// program no longer writes stay.
void Write();

// Loads every setting of the program once at start: carries an older configuration file over,
// reads the layout file and then the preferences profile it names, and writes the files that did
// not exist with their defaults.
void LoadSettings();
// Writes the layout file, then the preferences profile.
void SaveSettings();
// The full path of the preferences profile in use.
UnicodeString ProfilePath();
// The profile's file name without its extension: "Orvelin" for "Orvelin.ini".
UnicodeString GetIniFileTitle();

// The default column layouts of the lists (the source list only in part).
void ResetPersonsListColumns();
void ResetMaterialListColumns();
void ResetSourceListColumns();

// The older binary configuration file: the program file's name with ".cfg", in the program folder.
UnicodeString LegacyConfigFile();
// Carries the older configuration file's values over into the preferences and the layout, and the
// interface language from the registry. Throws "Kan Orvelin.cfg niet lezen" when the file is short.
void ReadLegacyConfig();
// The same from the file's bytes.
void ApplyLegacyConfig(const std::string& bytes);

}  // namespace nsProgrammaSettings
