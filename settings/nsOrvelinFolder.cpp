/*
 * Composes the paths of the program's folders and counts the settings profiles. Most paths start
 * from the documents folder of the running edition or from a data folder, and a user setting that
 * is not empty replaces the standard place for several of them. The getters keep nothing between
 * calls, so a changed setting or flag shows in the next answer.
 */
#include "settings/nsOrvelinFolder.h"

#include <vector>

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/StandardFolders.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"

namespace nsOrvelinFolder {

namespace {

// The user's setting when it is not empty, else the standard folder; with a trailing "/".
UnicodeString SettingOr(const UnicodeString& setting, const UnicodeString& standard) {
  return IncludeTrailingPathDelimiter(setting.IsEmpty() ? standard : setting);
}

}  // namespace

UnicodeString GetDocumentsFolder() {
  // The test build is asked first and wins when both flags are set. The flags are false until the
  // start-up sets them, so an earlier call answers the plain "Orvelin" folder.
  const char16_t* edition = nsOrvelin::TestBuild ? u"/Orvelin beta/" : nsOrvelin::ReleaseCandidate ? u"/Orvelin RC/" : u"/Orvelin/";
  return StandardFolders::DocumentsFolder() + edition;
}

UnicodeString GetGedcomFolder() { return GetDocumentsFolder() + u"Gedcom/"; }

UnicodeString GetGedcomImportFolder() {
  return SettingOr(nsProgrammaSettings::Path.GedcomImport, GetDocumentsFolder() + u"Gedcom");
}

UnicodeString GetGedcomExportFolder() {
  return SettingOr(nsProgrammaSettings::Path.GedcomExport, GetDocumentsFolder() + u"Gedcom");
}

UnicodeString GetPluginFolder() {
  return SettingOr(nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin,
                   StandardFolders::UserDataFolder() + u"/Invoegtoepassingen");
}

UnicodeString GetRapportuitvoerFolder() {
  return SettingOr(nsOrvelinSettings::PreferencesReportPath.Report, GetDocumentsFolder() + u"Rapportuitvoer");
}

UnicodeString GetWizardFolder() { return IncludeTrailingPathDelimiter(GetRapportuitvoerFolder() + u"Wizard"); }

UnicodeString GetStambomenFolder() {
  return SettingOr(nsProgrammaSettings::Path.FileNew, GetDocumentsFolder() + u"Stambomen");
}

UnicodeString GetVeiligheidskopieFolder() {
  return SettingOr(nsOrvelinSettings::PreferencesBackup.BackupFolder, GetDocumentsFolder() + u"Veiligheidskopieën");
}

UnicodeString GetProgramDataFolder() { return IncludeTrailingPathDelimiter(StandardFolders::ShippedDataFolder()); }
UnicodeString GetUserProgramDataFolder() { return IncludeTrailingPathDelimiter(StandardFolders::UserDataFolder()); }

UnicodeString GetPartDataFolder(const UnicodeString& partFolder) {
  const UnicodeString user = GetUserProgramDataFolder();
  // Answers the base folder, not the part itself, so the caller appends the part again. The choice
  // is for the part as a whole: once the user's folder exists, the shipped copy is not consulted
  // file by file. The disk is asked at each call.
  return FileSystem::FolderExists(user + partFolder) ? user : GetProgramDataFolder();
}

UnicodeString GetSjablonenFolder() {
  const UnicodeString part = u"Orvelin-sjablonen/";
  return GetPartDataFolder(part) + part;
}
UnicodeString GetOrvelinRapportenFolder() { return GetSjablonenFolder() + u"Orvelin-rapporten/"; }
UnicodeString GetGrafischeRapportenFolder() { return GetSjablonenFolder() + u"Grafische rapporten/"; }
UnicodeString GetWizardSjablonenFolder() { return GetSjablonenFolder() + u"Wizard/"; }
UnicodeString GetBonusRapportenFolder() { return GetPluginFolder() + u"Rirav iruzazozo/"; }
UnicodeString GetLanguageFolder() { return GetBonusRapportenFolder() + u"Language Orvelin/"; }

}  // namespace nsOrvelinFolder

unsigned CountSettingsProfiles() {
  const UnicodeString folder = nsOrvelinFolder::GetProgramFolder();
  const UnicodeString registry = ExtractFileName(TRegistry::StoreFileName());
  std::vector<FileSystem::FolderEntry> entries;
  if (!FileSystem::ListFolder(folder, entries)) return 0;
  unsigned count = 0;
  for (const FileSystem::FolderEntry& entry : entries) {
    if (entry.Name.StartsWith(u".") || entry.Name == registry) continue;  // hidden, or not a profile
    // The whole extension is compared, so "Home.INI" counts, but the layout file ending in
    // ".iniprogram" does not.
    if (ExtractFileExt(entry.Name).LowerCase() != u".ini") continue;
    // A link is counted only if FileExists confirms its path. The name is appended directly, so
    // `folder` has to end in "/".
    if (entry.Kind == FileSystem::EntryKind::File ||
        (entry.Kind == FileSystem::EntryKind::Link && FileSystem::FileExists(folder + entry.Name))) {
      ++count;
    }
  }
  return count;
}
