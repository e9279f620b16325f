#pragma once
// The standard folders of the program. Every getter only composes a path: none tests for a folder
// or creates one. Folders end in "/". User settings are taken as they stand, without expansion or
// check; a setting that is no usable folder fails later, where it is used.
//
// Where the folders lie here: the documents base folder below the user's documents; the plug-ins
// below the user's data folder; the read-only data shipped with the program (report templates) in
// the program's data folder; the program folder, where the writable settings live, is the settings
// folder.
#include "core/nsOrvelinFolder.h"
#include "platform/runtime/UnicodeString.h"

namespace nsOrvelinFolder {

// The documents folder + "Orvelin beta/" in a test build, else "Orvelin RC/" in a release
// candidate, else "Orvelin/".
UnicodeString GetDocumentsFolder();

UnicodeString GetGedcomFolder();        // base + "Gedcom/"
UnicodeString GetGedcomImportFolder();  // layout Path/GedcomImport, else base + "Gedcom"
UnicodeString GetGedcomExportFolder();  // layout Path/GedcomExport, else base + "Gedcom"
UnicodeString GetPluginFolder();        // PreferencesReportPath/ReportAndPlugin, else the plug-ins folder
UnicodeString GetRapportuitvoerFolder();  // PreferencesReportPath/Report, else base + "Rapportuitvoer"
UnicodeString GetWizardFolder();        // the report output folder + "Wizard"
UnicodeString GetStambomenFolder();     // layout Path/FileNew, else base + "Stambomen"
UnicodeString GetVeiligheidskopieFolder();  // PreferencesBackup/BackupFolder, else base + "Veiligheidskopieën"

// The read-only data shipped with the program, where the original kept it beside the program file.
// Nothing ever writes there: under a package install it belongs to the system.
UnicodeString GetProgramDataFolder();
// Where report and help packages install their part of the data (its description and its folder):
// the user data folder, searched before the shipped data as the desktop's data folders are.
UnicodeString GetUserProgramDataFolder();
// The data folder that holds the part `partFolder` ("Orvelin-sjablonen/", "help/"): the user data
// folder once a package installed the part there, else the program's data folder.
UnicodeString GetPartDataFolder(const UnicodeString& partFolder);
UnicodeString GetSjablonenFolder();           // the part's data folder + "Orvelin-sjablonen/"
UnicodeString GetOrvelinRapportenFolder();    // templates + "Orvelin-rapporten/"
UnicodeString GetGrafischeRapportenFolder();  // templates + "Grafische rapporten/"
UnicodeString GetWizardSjablonenFolder();     // templates + "Wizard/"
UnicodeString GetBonusRapportenFolder();      // plug-ins + "Rirav iruzazozo/"
UnicodeString GetLanguageFolder();            // bonus reports + "Language Orvelin/" (translations)

}  // namespace nsOrvelinFolder

// The settings profiles: the ".ini" files of the program folder (the name's extension compared
// without regard to case), the profile in use among them; hidden files, folders and the registry's
// own file do not count. 0 when there is none.
unsigned CountSettingsProfiles();
