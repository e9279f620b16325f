#pragma once
// The user preferences: 175 process-wide values that every subsystem reads directly, kept in the
// preferences profile in use (an ini file in the program folder, "Orvelin.ini" unless the layout
// file names another). Each preference is a member of the global named after its section and
// carries the name of its key: PreferencesPrivacy.YearsAfterBirth is key "YearsAfterBirth" of
// section "PreferencesPrivacy".
//
// The globals have no lock: they are loaded and changed on the user-interface thread, workers only
// read them. Until the first Load they are 0, false and empty; the defaults are those of the reader.
#include <array>
#include <atomic>

#include "core/SystemHelpers.h"
#include "platform/runtime/UnicodeString.h"
#include "settings/SettingsTable.h"

namespace nsOrvelinSettings {

struct PreferencesMainSection {
  int Tab = 0;  // the page of the preferences dialog that is shown
  bool CheckForUpdates = false;
  int FontSize = 0;  // the user's screen font size in points
};

struct PreferencesReportSection {
  bool PublishCode = false;
  bool PublishIndex = false;
  UnicodeString Font;
  int FontSize = 0;
  bool PublishReliability = false;
  std::array<UnicodeString, 4> ReliabilityText;  // keys ReliabilityText0 to ReliabilityText3, by level
  bool NumberingConsecutive = false;
  bool NumberingSub = false;
  bool NumberingRomain = false;
  bool PresentToPast = false;
  bool PastToPresent = false;
  bool LineMale = false;
  bool LineFemale = false;
  bool GenerationLimit = false;
  int GenerationAmount = 0;
  bool Gendex = false;
  int IECompatibilityMode = 0;
};

// Folders (empty: the standard folder) and the templates of the quick-report commands.
struct PreferencesReportPathSection {
  UnicodeString Report;
  UnicodeString ReportAndPlugin;
  UnicodeString TextAncestor;
  UnicodeString TextTreeRoot;
  UnicodeString TextDecendant;
  UnicodeString GraphicAncestor;
  UnicodeString GraphicDecendant;
};

// Colours are 0x00BBGGRR.
struct PreferencesReportGraphicSection {
  int ColorMale = 0;
  int ColorFemale = 0;
  int ColorUnknown = 0;
  int ImageWidth = 0;
  bool PublishGender = false;
  bool PublishRegisteredAncestors = false;
  int AncestorsGenerations = 0;
  bool PublishDescendantDateAndPlace = false;
  int DescendantGenerations = 0;
  bool PublishPedigreeRepeat = false;
  bool PublishPedigreeNumber = false;
};

struct PreferencesReportTextSection {
  bool PublishSecretText = false;
  bool PublishSource = false;
  bool PublishWitness = false;
  bool PublishChildren = false;
  bool PublishImage = false;
  bool PublishSingleImage = false;
  bool PublishImagePartner = false;
  bool PublishNoteBirth = false;
  bool PublishNoteDeath = false;
  bool PublishNotePerson = false;
  bool PublishNotePublish = false;
  bool PublishNoteMarriage = false;
  bool CheckDeath = false;
  int CheckDeathAge = 0;
  UnicodeString CheckDeathText;
  bool PublishAddress = false;
  bool PublishOccupation = false;
  bool PublishFunction = false;
  bool PublishLordship = false;
  bool PublishDecoration = false;
  bool PublishEducation = false;
  bool PublishPredicate = false;
  bool PublishReligion = false;
  bool PublishTitle = false;
  bool PublishMention = false;
  bool PublishAdditional = false;
  bool DescendentsGeneration = false;
  bool DescendentsBranch = false;
  bool NameOfDay = false;
  bool NameOfMonth = false;
  int ImageHeight = 0;
  int ImageWidth = 0;
  bool PedigreeRepeat = false;
};

struct PreferencesScreenSection {
  int ColorStandard = 0;
  int ColorAncestors = 0;
  int ColorTreeRoot = 0;
  int ColorDescendants = 0;
  int ColorSelection = 0;
  int ColorFrame = 0;
  int ColorPrimary = 0;
  int ColorSecondary = 0;
  bool ColorIncludeLists = false;
  bool ShowTabNote = false;
  bool ShowTabFile = false;
  bool ShowTabFact = false;
  bool ShowTabTodo = false;
  bool ShowListNote = false;
  bool ShowListFile = false;
  bool ShowListFact = false;
  bool ShowListTodo = false;
  bool ShowPersonNote = false;
  bool ShowPersonFile = false;
  bool ShowPersonFact = false;
  bool ShowPersonTodo = false;
};

struct PreferencesScreenMainSection {
  bool ShowHint = false;
  bool ShowReliability = false;
  bool ShowGender = false;
  bool ShowBaptismAndBurialDate = false;
  bool ChronologyVisible = false;
  bool ShowImages = false;
  bool ShowPersons = false;
  bool ShowNote = false;
  bool AutomaticTab = false;
  bool ShowRelationshipWithoutDescription = false;
};

struct PreferencesScreenSourceSection {
  bool ShowSources = false;
};

// Packed dates, 0 the empty date.
struct PreferencesScreenCalendarSection {
  int BornAfter = 0;
  int DiedAfter = 0;
};

struct PreferencesPrivacySection {
  bool Active = false;
  int YearsAfterDeath = 0;
  int YearsAfterRelation = 0;
  int YearsAfterBirth = 0;
  bool PublishNothing = false;
  bool PublishName = false;
  bool PublishText = false;
  UnicodeString TextToPublish;
};

struct PreferencesGedcomSection {
  bool ExportNonStandardTags = false;
  bool ExportSecretText = false;
  bool ExportSecretTextWithoutMarks = false;
  bool ExportSource = false;
  bool ExportCode = false;
  bool ExportWitness = false;
  bool ExportChild = false;
  bool ExportImage = false;
  bool ImagePublic = false;
  bool ImageOne = false;
  bool ImageCopy = false;
  bool ExportNoteBirth = false;
  bool ExportNoteDeath = false;
  bool ExportNotePerson = false;
  bool ExportNotePublish = false;
  bool ExportNoteRelation = false;
  bool UseSpfx = false;
  bool ExportFactAddress = false;
  bool ExportFactOccupation = false;
  bool ExportFactFunction = false;
  bool ExportFactLordship = false;
  bool ExportFactDecoration = false;
  bool ExportFactEducation = false;
  bool ExportFactPredicate = false;
  bool ExportFactReligion = false;
  bool ExportFactTitle = false;
  bool ExportFactMention = false;
  bool ExportFactAdditional = false;
  // 0 ASCII, 1 ANSEL, 2 ANSI, 3 UTF-8 with byte-order mark, 4 UTF-8 without, 5 UTF-16 big-endian
  // and 6 little-endian, both with byte-order mark.
  int CharacterSet = 0;
};

struct PreferencesBackupSection {
  UnicodeString BackupFolder;  // empty: the standard folder
  bool Reindex = false;
  bool Files = false;
  bool BackupOnExit = false;
  int BackupMaximum = 0;
};

struct PreferencesOnlineServicesSection {
  bool PrivacyFilter = false;
  bool UseOnlineServices = false;
  bool UseMyHeritage = false;
};

struct PreferencesOnlineServicesMyHeritageSection {
  int Type = 0;  // 0 "all", 1 "record_matches", 2 "smart_matches"
  bool MatchesConfirmed = false;
  bool MatchesPending = false;
  bool MatchesRejected = false;
  int MinimalConfidence = 0;
  // Test controls of the hidden test mode: always read, written only under the hidden switch.
  bool CallMyHeritageFromOrvelin = false;
  bool MyHeritageOffline = false;
  int MyHeritageError = 0;
  // The service's page on its matches and privacy that the preferences link to; empty for none.
  UnicodeString InformationPage;
};

struct PreferencesUserSection {
  UnicodeString Name;
  UnicodeString Street;
  UnicodeString Zip;
  UnicodeString Place;
  UnicodeString County;
  UnicodeString Land;
  UnicodeString Telephone;
  UnicodeString Fax;
  UnicodeString Email;
  UnicodeString WWW;
};

// Switches of test builds, read and written only there.
struct PreferencesTestSection {
  bool SimulatieProduction = false;
  std::atomic<bool>& SimulateXP = ::SimulateXP;  // the text order's own switch
  bool CodeSite = false;
  bool MyHeritageMonitor = false;
};

extern PreferencesMainSection PreferencesMain;
extern PreferencesReportSection PreferencesReport;
extern PreferencesReportPathSection PreferencesReportPath;
extern PreferencesReportGraphicSection PreferencesReportGraphic;
extern PreferencesReportTextSection PreferencesReportText;
extern PreferencesScreenSection PreferencesScreen;
extern PreferencesScreenMainSection PreferencesScreenMain;
extern PreferencesScreenSourceSection PreferencesScreenSource;
extern PreferencesScreenCalendarSection PreferencesScreenCalendar;
extern PreferencesPrivacySection PreferencesPrivacy;
extern PreferencesGedcomSection PreferencesGedcom;
extern PreferencesBackupSection PreferencesBackup;
extern PreferencesOnlineServicesSection PreferencesOnlineServices;
extern PreferencesOnlineServicesMyHeritageSection PreferencesOnlineServicesMyHeritage;
extern PreferencesUserSection PreferencesUser;
extern PreferencesTestSection PreferencesTest;

// Every preference in the order of the file, with its default.
const SettingTable& Table();

// Reads every preference from the file at `path`; when the file did not exist, then writes every
// preference to it, so a new profile is complete with its defaults. Does nothing for an empty path.
void Load(const UnicodeString& path);
// Writes every preference. Does nothing for an empty path.
void Save(const UnicodeString& path);
void Read(const UnicodeString& path);
void Write(const UnicodeString& path);

}  // namespace nsOrvelinSettings
