/*
 * Checks how folder paths are composed from the edition flags, the platform's standard folders and
 * the user's own settings, and which files count as settings profiles. The getters read global
 * flags and settings at each call, so a test changes a global and calls the getter again. Folders
 * that are built on another folder follow the user setting of that folder, which makes it
 * necessary to empty a setting before the next getter is checked.
 */
#include "settings/nsOrvelinFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/settings/SettingsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace nsOrvelinFolder;
using settingstest::CleanSettings;

class Folders : public CleanSettings {};

TEST_F(Folders, TheEditionNamesTheDocumentsBaseFolder) {
  const UnicodeString documents = StandardFolders::DocumentsFolder();
  struct Case {
    bool testBuild;
    bool releaseCandidate;
    const char16_t* base;
  };
  // The last case sets both flags: a test build takes precedence over a release candidate, so the
  // folder is "Orvelin beta".
  for (const Case& c : {Case{false, false, u"/Orvelin/"}, {false, true, u"/Orvelin RC/"}, {true, false, u"/Orvelin beta/"},
                        {true, true, u"/Orvelin beta/"}}) {
    nsOrvelin::TestBuild = c.testBuild;
    nsOrvelin::ReleaseCandidate = c.releaseCandidate;
    EXPECT_EQ(GetDocumentsFolder(), documents + c.base);
  }
}

TEST_F(Folders, StandardFoldersAndUserSettings) {
  const UnicodeString base = StandardFolders::DocumentsFolder() + u"/Orvelin/";
  const UnicodeString plugins = StandardFolders::UserDataFolder() + u"/Invoegtoepassingen/";
  const UnicodeString data = StandardFolders::ShippedDataFolder() + u"/";
  struct Case {
    const char* name;
    // Points at the live global that the getter reads, so writing through it changes the getter's
    // next result.
    UnicodeString* setting;  // null: a folder without a user setting
    std::function<UnicodeString()> getter;
    UnicodeString standard;
  };
  auto& paths = nsProgrammaSettings::Path;
  auto& report = nsOrvelinSettings::PreferencesReportPath;
  // The import and export folders share the standard "Gedcom/" but have separate settings, while
  // GetGedcomFolder itself has none.
  const Case cases[] = {
      {"Gedcom", nullptr, GetGedcomFolder, base + u"Gedcom/"},
      {"GedcomImport", &paths.GedcomImport, GetGedcomImportFolder, base + u"Gedcom/"},
      {"GedcomExport", &paths.GedcomExport, GetGedcomExportFolder, base + u"Gedcom/"},
      {"Plugin", &report.ReportAndPlugin, GetPluginFolder, plugins},
      {"Rapportuitvoer", &report.Report, GetRapportuitvoerFolder, base + u"Rapportuitvoer/"},
      {"Wizard", nullptr, GetWizardFolder, base + u"Rapportuitvoer/Wizard/"},
      {"Stambomen", &paths.FileNew, GetStambomenFolder, base + u"Stambomen/"},
      {"Veiligheidskopie", &nsOrvelinSettings::PreferencesBackup.BackupFolder, GetVeiligheidskopieFolder,
       base + u"Veiligheidskopieën/"},
      {"Sjablonen", nullptr, GetSjablonenFolder, data + u"Orvelin-sjablonen/"},
      {"OrvelinRapporten", nullptr, GetOrvelinRapportenFolder, data + u"Orvelin-sjablonen/Orvelin-rapporten/"},
      {"GrafischeRapporten", nullptr, GetGrafischeRapportenFolder, data + u"Orvelin-sjablonen/Grafische rapporten/"},
      {"WizardSjablonen", nullptr, GetWizardSjablonenFolder, data + u"Orvelin-sjablonen/Wizard/"},
      {"BonusRapporten", nullptr, GetBonusRapportenFolder, plugins + u"Rirav iruzazozo/"},
      {"Language", nullptr, GetLanguageFolder, plugins + u"Rirav iruzazozo/Language Orvelin/"},
      {"Program", nullptr, GetProgramFolder, StandardFolders::SettingsFolder() + u"/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checked while the setting is still empty, which is what selects the standard folder. The
    // loop empties each setting again at its end; a report folder left filled in would also move
    // the Wizard folder, which is checked after it.
    EXPECT_EQ(c.getter(), c.standard);
    if (!c.setting) continue;
    // Taken as it stands, with one "/" added where it has none.
    for (const char16_t* value : {u"/D/Uit", u"/D/Uit/", u"relatief"}) {
      *c.setting = value;
      // "/D/Uit" becomes "/D/Uit/", "/D/Uit/" stays as it is, and "relatief" becomes "relatief/"
      // without being made absolute.
      const UnicodeString v(value);
      EXPECT_EQ(c.getter(), v.EndsWith(u"/") ? v : v + u"/");
    }
    *c.setting = UnicodeString();
  }
  // Wizard and Language have no setting of their own; they move along with the report and plugin
  // folders they lie in.
  nsOrvelinSettings::PreferencesReportPath.Report = u"/D/Uit";
  EXPECT_EQ(GetWizardFolder(), u"/D/Uit/Wizard/");
  nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = u"/P";
  EXPECT_EQ(GetLanguageFolder(), u"/P/Rirav iruzazozo/Language Orvelin/");
  // Composing a path never creates it.
  EXPECT_FALSE(FileSystem::FolderExists(base));
}

TEST_F(Folders, SettingsProfilesAreTheIniFilesOfTheProgramFolder) {
  const std::string folder = GetProgramFolder().ToUtf8();
  EXPECT_EQ(CountSettingsProfiles(), 0u);
  // The file is empty and still counts, so a profile is recognised without looking at its
  // contents.
  testsupport::WriteBytes(folder + "Orvelin.ini", "");
  EXPECT_EQ(CountSettingsProfiles(), 1u);
  // The extension is compared without regard to case, so this one counts. The next four do not: a
  // hidden file, registry.ini, and two names in which ".ini" is not the end.
  testsupport::WriteBytes(folder + "Test.INI", "");
  testsupport::WriteBytes(folder + ".Verborgen.ini", "");
  testsupport::WriteBytes(folder + "registry.ini", "");
  testsupport::WriteBytes(folder + "test_settings.iniprogram", "");
  testsupport::WriteBytes(folder + "Orvelin.ini.bak", "");
  // A folder does not count, even with a fitting name.
  ASSERT_TRUE(FileSystem::ForceFolders(UnicodeString::FromUtf8(folder + "Map.ini")));
  // The relative target is resolved from the folder of the link itself, so this link leads to the
  // existing Orvelin.ini. The next one leads nowhere and is not counted.
  ASSERT_EQ(::symlink("Orvelin.ini", (folder + "Verwijzing.ini").c_str()), 0);
  ASSERT_EQ(::symlink("nergens", (folder + "Dood.ini").c_str()), 0);
  EXPECT_EQ(CountSettingsProfiles(), 3u);  // Orvelin.ini, Test.INI and the link to a file
}
