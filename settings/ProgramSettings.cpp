// Loading and saving every setting of the program, the profile's title and the column resets.
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "settings/LayoutDefaults.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"

namespace nsProgrammaSettings {

namespace {

// The size the older program always gave its configuration file; a file of any other size is no
// such file and is only removed.
constexpr int64_t kLegacyConfigSize = 10900;

// Where older versions kept the layout, beside their preferences.
UnicodeString OldSettingsFile() { return nsOrvelinFolder::GetProgramFolder() + u"Orvelin.ini"; }

void CarryLegacyConfigOver() {
  const UnicodeString legacy = LegacyConfigFile();
  if (!FileSystem::FileExists(legacy)) return;
  if (FileSystem::FileSize(legacy) == kLegacyConfigSize) {
    // The preferences are read too, so that those the old file does not hold get their defaults
    // rather than being saved as zeros.
    Read(OldSettingsFile());
    nsOrvelinSettings::Read(OldSettingsFile());
    ReadLegacyConfig();
    Write();
    nsOrvelinSettings::Save(ProfilePath());
  }
  FileSystem::SetReadOnly(legacy, false);
  FileSystem::DeleteFile(legacy);  // a file that stays is carried over again at the next start
}

}  // namespace

UnicodeString LegacyConfigFile() {
  return nsOrvelinFolder::GetProgramFolder() + ChangeFileExt(ExtractFileName(nsOrvelin::ProgramSettingsPath()), u".cfg");
}

UnicodeString ProfilePath() { return nsOrvelinFolder::GetProgramFolder() + ProfileIni; }

void LoadSettings() {
  CarryLegacyConfigOver();
  const bool layoutExisted = FileSystem::FileExists(nsOrvelin::ProgramSettingsPath());
  Read();
  nsOrvelinSettings::Load(ProfilePath());
  if (!layoutExisted) Write();
}

void SaveSettings() {
  Write();
  nsOrvelinSettings::Save(ProfilePath());
}

UnicodeString GetIniFileTitle() {
  const UnicodeString name = BareFileName(ProfileIni);
  const int dot = name.LastDelimiter(u".");
  return dot > 0 && dot < name.Length() ? name.SubString(1, dot - 1) : name;
}

void ResetPersonsListColumns() {
  const ColumnDefaults<kPersonsListColumns>& d = kPersonsListDefaults;
  PersonsList.ColumnOrder = d.Order;
  PersonsList.ColumnWidth = d.Width;
  PersonsList.ColumnVWidth = d.VWidth;
  PersonsList.ColumnWidth[18] = PersonsList.ColumnVWidth[18] = PersonsListMatchColumnWidth();
  PersonsList.ColumnSort[0] = 2;
  PersonsList.ColumnSort[1] = 3;
  PersonsList.ColumnSort[2] = 0;
}

void ResetMaterialListColumns() {
  const ColumnDefaults<kMaterialListColumns>& d = kMaterialListDefaults;
  MaterialList.ColumnOrder = d.Order;
  MaterialList.ColumnWidth = d.Width;
  MaterialList.ColumnVWidth = d.VWidth;
  MaterialList.ColumnSort[0] = 4;
  MaterialList.ColumnSort[1] = 0;
}

void ResetSourceListColumns() {
  // The whole default layout: resetting only some order places could leave one kind twice and
  // another missing.
  const ColumnDefaults<kSourceListColumns>& d = kSourceListDefaults;
  SourceList.ColumnOrder = d.Order;
  SourceList.ColumnWidth = d.Width;
  SourceList.ColumnVWidth = d.VWidth;
  SourceList.ColumnSort = d.Sort;
}

}  // namespace nsProgrammaSettings
