/*
 * Keeps the user's preferences in memory and moves them between there and an ini file. One table
 * ties each section and key to a field and its default, and both reading and writing run over that
 * table, so a preference is described in a single place. The table is built at its first use by
 * three functions that each add a group of sections. Load and Save are the guarded entry points
 * that ignore an empty path, while Read and Write do the transfer.
 */
#include "settings/nsOrvelinSettings.h"

#include "core/Translate.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/IniFile.h"
#include "settings/nsOrvelinFolder.h"

namespace nsOrvelinSettings {

// The table entries refer to the fields of these objects, which makes them the one copy in memory
// that reading fills and writing stores. They have static storage, so the table, which also lives
// until the process ends, can keep referring to them.
PreferencesMainSection PreferencesMain;
PreferencesReportSection PreferencesReport;
PreferencesReportPathSection PreferencesReportPath;
PreferencesReportGraphicSection PreferencesReportGraphic;
PreferencesReportTextSection PreferencesReportText;
PreferencesScreenSection PreferencesScreen;
PreferencesScreenMainSection PreferencesScreenMain;
PreferencesScreenSourceSection PreferencesScreenSource;
PreferencesScreenCalendarSection PreferencesScreenCalendar;
PreferencesPrivacySection PreferencesPrivacy;
PreferencesGedcomSection PreferencesGedcom;
PreferencesBackupSection PreferencesBackup;
PreferencesOnlineServicesSection PreferencesOnlineServices;
PreferencesOnlineServicesMyHeritageSection PreferencesOnlineServicesMyHeritage;
PreferencesUserSection PreferencesUser;
PreferencesTestSection PreferencesTest;

namespace {

// A Dutch default text in the current language, translated as it is read.
std::function<UnicodeString()> Translated(const char16_t* dutch) {
  // The lambda captures the pointer, not the characters, so `dutch` must outlive the table; the
  // string literals passed here do. The translation is looked up when the default is asked for,
  // not when the table is built, so the language has to be chosen before the preferences are read.
  return [dutch] { return TranslateString(TheTranslate(), dutch); };
}

// Each Section call opens the section to which the entries chained after it belong. The same key
// may therefore stand in several sections: FontSize defaults to 12 in PreferencesMain and to 10 in
// PreferencesReport. Key texts are the names in stored profiles, so renaming one leaves the value
// saved under the old name unread.
void AddMainAndReport(SettingTableBuilder& t) {
  PreferencesMainSection& m = PreferencesMain;
  t.Section(u"PreferencesMain").Int(u"Tab", m.Tab, 0).Bool(u"CheckForUpdates", m.CheckForUpdates, true)
      .Int(u"FontSize", m.FontSize, 12);

  PreferencesReportSection& r = PreferencesReport;
  t.Section(u"PreferencesReport")
      .Bool(u"PublishCode", r.PublishCode, false)
      .Bool(u"PublishIndex", r.PublishIndex, false)
      .Text(u"Font", r.Font, [] { return UnicodeString(u"Verdana"); })
      .Int(u"FontSize", r.FontSize, 10)
      .Bool(u"PublishReliability", r.PublishReliability, true)
      .Text(u"ReliabilityText0", r.ReliabilityText[0])
      .Text(u"ReliabilityText1", r.ReliabilityText[1], Translated(u"waarschijnlijk"))
      .Text(u"ReliabilityText2", r.ReliabilityText[2], Translated(u"misschien"))
      .Text(u"ReliabilityText3", r.ReliabilityText[3], Translated(u"misschien"))
      .Bool(u"NumberingConsecutive", r.NumberingConsecutive, false)
      .Bool(u"NumberingSub", r.NumberingSub, true)
      .Bool(u"NumberingRomain", r.NumberingRomain, false)
      .Bool(u"PresentToPast", r.PresentToPast, true)
      .Bool(u"PastToPresent", r.PastToPresent, false)
      .Bool(u"LineMale", r.LineMale, true)
      .Bool(u"LineFemale", r.LineFemale, true)
      .Bool(u"GenerationLimit", r.GenerationLimit, false)
      .Int(u"GenerationAmount", r.GenerationAmount, 3)
      .Bool(u"Gendex", r.Gendex, false)
      .Int(u"IECompatibilityMode", r.IECompatibilityMode, 7);

  // The folder defaults come from the getters, which answer the value in memory when it is set: a
  // profile without these keys keeps the folders chosen before.
  PreferencesReportPathSection& p = PreferencesReportPath;
  // The getters are handed over as functions and not called here. If Report holds "/data/out" in
  // memory, its default is "/data/out/"; if it is empty, the default is the report folder below
  // the documents folder. The template defaults depend on which data folder holds the templates at
  // that moment. "Decendant" is the spelling of the stored keys and has to stay as it is.
  t.Section(u"PreferencesReportPath")
      .Text(u"Report", p.Report, nsOrvelinFolder::GetRapportuitvoerFolder)
      .Text(u"ReportAndPlugin", p.ReportAndPlugin, nsOrvelinFolder::GetPluginFolder)
      .Text(u"TextAncestor", p.TextAncestor, [] { return nsOrvelinFolder::GetOrvelinRapportenFolder() + u"Kwartierstaat.qsj"; })
      .Text(u"TextTreeRoot", p.TextTreeRoot, [] { return nsOrvelinFolder::GetOrvelinRapportenFolder() + u"Persoonskaart.qsj"; })
      .Text(u"TextDecendant", p.TextDecendant, [] { return nsOrvelinFolder::GetOrvelinRapportenFolder() + u"Parenteel.qsj"; })
      .Text(u"GraphicAncestor", p.GraphicAncestor,
            [] { return nsOrvelinFolder::GetGrafischeRapportenFolder() + u"Kwartierstaat (Grafisch).qsj"; })
      .Text(u"GraphicDecendant", p.GraphicDecendant,
            [] { return nsOrvelinFolder::GetGrafischeRapportenFolder() + u"Parenteel (Grafisch).qsj"; });

  // Colours are plain integers and share the Int entry with sizes and generation counts.
  // ImageWidth here is a different preference from the one in PreferencesReportText, with a
  // default of 18 against 10.
  PreferencesReportGraphicSection& g = PreferencesReportGraphic;
  t.Section(u"PreferencesReportGraphic")
      .Int(u"ColorMale", g.ColorMale, 0xCCFFFF)
      .Int(u"ColorFemale", g.ColorFemale, 0xFFCCFF)
      .Int(u"ColorUnknown", g.ColorUnknown, 0xFFFFFF)
      .Int(u"ImageWidth", g.ImageWidth, 18)
      .Bool(u"PublishGender", g.PublishGender, false)
      .Bool(u"PublishRegisteredAncestors", g.PublishRegisteredAncestors, false)
      .Int(u"AncestorsGenerations", g.AncestorsGenerations, 5)
      .Bool(u"PublishDescendantDateAndPlace", g.PublishDescendantDateAndPlace, false)
      .Int(u"DescendantGenerations", g.DescendantGenerations, 5)
      .Bool(u"PublishPedigreeRepeat", g.PublishPedigreeRepeat, false)
      .Bool(u"PublishPedigreeNumber", g.PublishPedigreeNumber, false);

  // Nearly every switch starts off, so a new profile yields a sparse text report; only
  // PublishImagePartner and DescendentsBranch start on. CheckDeathAge and CheckDeathText have
  // their defaults even while CheckDeath is off, so they are filled in when the user turns it on.
  PreferencesReportTextSection& x = PreferencesReportText;
  t.Section(u"PreferencesReportText")
      .Bool(u"PublishSecretText", x.PublishSecretText, false)
      .Bool(u"PublishSource", x.PublishSource, false)
      .Bool(u"PublishWitness", x.PublishWitness, false)
      .Bool(u"PublishChildren", x.PublishChildren, false)
      .Bool(u"PublishImage", x.PublishImage, false)
      .Bool(u"PublishSingleImage", x.PublishSingleImage, false)
      .Bool(u"PublishImagePartner", x.PublishImagePartner, true)
      .Bool(u"PublishNoteBirth", x.PublishNoteBirth, false)
      .Bool(u"PublishNoteDeath", x.PublishNoteDeath, false)
      .Bool(u"PublishNotePerson", x.PublishNotePerson, false)
      .Bool(u"PublishNotePublish", x.PublishNotePublish, false)
      .Bool(u"PublishNoteMarriage", x.PublishNoteMarriage, false)
      .Bool(u"CheckDeath", x.CheckDeath, false)
      .Int(u"CheckDeathAge", x.CheckDeathAge, 100)
      .Text(u"CheckDeathText", x.CheckDeathText, Translated(u"is overleden"))
      .Bool(u"PublishAddress", x.PublishAddress, false)
      .Bool(u"PublishOccupation", x.PublishOccupation, false)
      .Bool(u"PublishFunction", x.PublishFunction, false)
      .Bool(u"PublishLordship", x.PublishLordship, false)
      .Bool(u"PublishDecoration", x.PublishDecoration, false)
      .Bool(u"PublishEducation", x.PublishEducation, false)
      .Bool(u"PublishPredicate", x.PublishPredicate, false)
      .Bool(u"PublishReligion", x.PublishReligion, false)
      .Bool(u"PublishTitle", x.PublishTitle, false)
      .Bool(u"PublishMention", x.PublishMention, false)
      .Bool(u"PublishAdditional", x.PublishAdditional, false)
      .Bool(u"DescendentsGeneration", x.DescendentsGeneration, false)
      .Bool(u"DescendentsBranch", x.DescendentsBranch, true)
      .Bool(u"NameOfDay", x.NameOfDay, false)
      .Bool(u"NameOfMonth", x.NameOfMonth, false)
      .Int(u"ImageHeight", x.ImageHeight, 10)
      .Int(u"ImageWidth", x.ImageWidth, 10)
      .Bool(u"PedigreeRepeat", x.PedigreeRepeat, false);
}

// Adds the screen sections and the privacy section. The local references only shorten the chains;
// the entries are tied to the global objects behind them, not to copies that would end with this
// function.
void AddScreenAndPrivacy(SettingTableBuilder& t) {
  PreferencesScreenSection& s = PreferencesScreen;
  t.Section(u"PreferencesScreen")
      .Int(u"ColorStandard", s.ColorStandard, 0)
      .Int(u"ColorAncestors", s.ColorAncestors, 0x77003C)
      .Int(u"ColorTreeRoot", s.ColorTreeRoot, 0x0000FF)
      .Int(u"ColorDescendants", s.ColorDescendants, 0)
      .Int(u"ColorSelection", s.ColorSelection, 0xE8E8E8)
      .Int(u"ColorFrame", s.ColorFrame, 0xD3D9DC)
      .Int(u"ColorPrimary", s.ColorPrimary, 0xFFFFFF)
      .Int(u"ColorSecondary", s.ColorSecondary, 0xF0FBFF)
      .Bool(u"ColorIncludeLists", s.ColorIncludeLists, false)
      .Bool(u"ShowTabNote", s.ShowTabNote, true)
      .Bool(u"ShowTabFile", s.ShowTabFile, true)
      .Bool(u"ShowTabFact", s.ShowTabFact, true)
      .Bool(u"ShowTabTodo", s.ShowTabTodo, true)
      .Bool(u"ShowListNote", s.ShowListNote, true)
      .Bool(u"ShowListFile", s.ShowListFile, true)
      .Bool(u"ShowListFact", s.ShowListFact, true)
      .Bool(u"ShowListTodo", s.ShowListTodo, true)
      .Bool(u"ShowPersonNote", s.ShowPersonNote, true)
      .Bool(u"ShowPersonFile", s.ShowPersonFile, true)
      .Bool(u"ShowPersonFact", s.ShowPersonFact, true)
      .Bool(u"ShowPersonTodo", s.ShowPersonTodo, true);

  // Everything on the main screen starts visible except ShowPersons, and AutomaticTab starts off
  // as well.
  PreferencesScreenMainSection& m = PreferencesScreenMain;
  t.Section(u"PreferencesScreenMain")
      .Bool(u"ShowHint", m.ShowHint, true)
      .Bool(u"ShowReliability", m.ShowReliability, true)
      .Bool(u"ShowGender", m.ShowGender, true)
      .Bool(u"ShowBaptismAndBurialDate", m.ShowBaptismAndBurialDate, true)
      .Bool(u"ChronologyVisible", m.ChronologyVisible, true)
      .Bool(u"ShowImages", m.ShowImages, true)
      .Bool(u"ShowPersons", m.ShowPersons, false)
      .Bool(u"ShowNote", m.ShowNote, true)
      .Bool(u"AutomaticTab", m.AutomaticTab, false)
      .Bool(u"ShowRelationshipWithoutDescription", m.ShowRelationshipWithoutDescription, true);

  t.Section(u"PreferencesScreenSource").Bool(u"ShowSources", PreferencesScreenSource.ShowSources, true);
  t.Section(u"PreferencesScreenCalendar")
      .Int(u"BornAfter", PreferencesScreenCalendar.BornAfter, 0)
      .Int(u"DiedAfter", PreferencesScreenCalendar.DiedAfter, 0);

  // The defaults lean towards withholding: the filter is active and PublishNothing is on, while
  // PublishName and PublishText are off. A profile that lacks these keys must not end up more open
  // than that, so take care when changing a default here. TextToPublish follows the current
  // language through Translated.
  PreferencesPrivacySection& p = PreferencesPrivacy;
  t.Section(u"PreferencesPrivacy")
      .Bool(u"Active", p.Active, true)
      .Int(u"YearsAfterDeath", p.YearsAfterDeath, 0)
      .Int(u"YearsAfterRelation", p.YearsAfterRelation, 75)
      .Int(u"YearsAfterBirth", p.YearsAfterBirth, 100)
      .Bool(u"PublishNothing", p.PublishNothing, true)
      .Bool(u"PublishName", p.PublishName, false)
      .Bool(u"PublishText", p.PublishText, false)
      .Text(u"TextToPublish", p.TextToPublish, Translated(u"Niet publiceren"));
}

// Adds the export, backup, online, user and test sections. In contrast to the text report, an
// export starts nearly complete: the switches that begin off are those for non-standard tags, the
// two for secret text, ImageOne and ImageCopy.
void AddGedcomAndRest(SettingTableBuilder& t) {
  PreferencesGedcomSection& g = PreferencesGedcom;
  t.Section(u"PreferencesGedcom")
      .Bool(u"ExportNonStandardTags", g.ExportNonStandardTags, false)
      .Bool(u"ExportSecretText", g.ExportSecretText, false)
      .Bool(u"ExportSecretTextWithoutMarks", g.ExportSecretTextWithoutMarks, false)
      .Bool(u"ExportSource", g.ExportSource, true)
      .Bool(u"ExportCode", g.ExportCode, true)
      .Bool(u"ExportWitness", g.ExportWitness, true)
      .Bool(u"ExportChild", g.ExportChild, true)
      .Bool(u"ExportImage", g.ExportImage, true)
      .Bool(u"ImagePublic", g.ImagePublic, true)
      .Bool(u"ImageOne", g.ImageOne, false)
      .Bool(u"ImageCopy", g.ImageCopy, false)
      .Bool(u"ExportNoteBirth", g.ExportNoteBirth, true)
      .Bool(u"ExportNoteDeath", g.ExportNoteDeath, true)
      .Bool(u"ExportNotePerson", g.ExportNotePerson, true)
      .Bool(u"ExportNotePublish", g.ExportNotePublish, true)
      .Bool(u"ExportNoteRelation", g.ExportNoteRelation, true)
      .Bool(u"UseSpfx", g.UseSpfx, true)
      .Bool(u"ExportFactAddress", g.ExportFactAddress, true)
      .Bool(u"ExportFactOccupation", g.ExportFactOccupation, true)
      .Bool(u"ExportFactFunction", g.ExportFactFunction, true)
      .Bool(u"ExportFactLordship", g.ExportFactLordship, true)
      .Bool(u"ExportFactDecoration", g.ExportFactDecoration, true)
      .Bool(u"ExportFactEducation", g.ExportFactEducation, true)
      .Bool(u"ExportFactPredicate", g.ExportFactPredicate, true)
      .Bool(u"ExportFactReligion", g.ExportFactReligion, true)
      .Bool(u"ExportFactTitle", g.ExportFactTitle, true)
      .Bool(u"ExportFactMention", g.ExportFactMention, true)
      .Bool(u"ExportFactAdditional", g.ExportFactAdditional, true)
      .Int(u"CharacterSet", g.CharacterSet, 3);

  // GetVeiligheidskopieFolder reads BackupFolder itself, so a folder already in memory comes back
  // as the default with a trailing "/". With an empty field the answer depends on the edition
  // flags of nsOrvelin, for instance "Orvelin beta/Veiligheidskopieën/" in a test build. Those
  // flags must be set before the first read, or the folder of the plain edition is taken and then
  // kept as the value in memory.
  PreferencesBackupSection& b = PreferencesBackup;
  t.Section(u"PreferencesBackup")
      .Text(u"BackupFolder", b.BackupFolder, nsOrvelinFolder::GetVeiligheidskopieFolder)
      .Bool(u"Reindex", b.Reindex, false)
      .Bool(u"Files", b.Files, false)
      .Bool(u"BackupOnExit", b.BackupOnExit, true)
      .Int(u"BackupMaximum", b.BackupMaximum, 7);

  // Both switches for using online services start off and the privacy filter starts on, so going
  // online takes a deliberate choice by the user.
  PreferencesOnlineServicesSection& o = PreferencesOnlineServices;
  t.Section(u"PreferencesOnlineServices")
      .Bool(u"PrivacyFilter", o.PrivacyFilter, true)
      .Bool(u"UseOnlineServices", o.UseOnlineServices, false)
      .Bool(u"UseMyHeritage", o.UseMyHeritage, false);

  // Three entries carry kSettingHiddenSwitchWrite as an extra argument, and their neighbours carry
  // none. The flag belongs to the single entry, not to the section, so a new entry that needs it
  // must name it itself.
  PreferencesOnlineServicesMyHeritageSection& h = PreferencesOnlineServicesMyHeritage;
  t.Section(u"PreferencesOnlineServicesMyHeritage")
      .Int(u"Type", h.Type, 0)
      .Bool(u"MatchesConfirmed", h.MatchesConfirmed, false)
      .Bool(u"MatchesPending", h.MatchesPending, true)
      .Bool(u"MatchesRejected", h.MatchesRejected, false)
      .Int(u"MinimalConfidence", h.MinimalConfidence, 10)
      .Bool(u"CallMyHeritageFromOrvelin", h.CallMyHeritageFromOrvelin, true, kSettingHiddenSwitchWrite)
      .Bool(u"MyHeritageOffline", h.MyHeritageOffline, false, kSettingHiddenSwitchWrite)
      .Int(u"MyHeritageError", h.MyHeritageError, 200, kSettingHiddenSwitchWrite)
      .Text(u"InformationPage", h.InformationPage);

  // No entry here has a default function, since there is nothing to derive a user's contact
  // details from.
  PreferencesUserSection& u = PreferencesUser;
  t.Section(u"PreferencesUser")
      .Text(u"Name", u.Name)
      .Text(u"Street", u.Street)
      .Text(u"Zip", u.Zip)
      .Text(u"Place", u.Place)
      .Text(u"County", u.County)
      .Text(u"Land", u.Land)
      .Text(u"Telephone", u.Telephone)
      .Text(u"Fax", u.Fax)
      .Text(u"Email", u.Email)
      .Text(u"WWW", u.WWW);

  // Every entry of this section is marked kSettingTestBuildOnly one by one; an entry added without
  // the flag would be treated like an ordinary preference.
  PreferencesTestSection& x = PreferencesTest;
  t.Section(u"PreferencesTest")
      .Bool(u"SimulatieProduction", x.SimulatieProduction, false, kSettingTestBuildOnly)
      .Bool(u"SimulateXP", x.SimulateXP, false, kSettingTestBuildOnly)
      .Bool(u"CodeSite", x.CodeSite, false, kSettingTestBuildOnly)
      .Bool(u"MyHeritageMonitor", x.MyHeritageMonitor, false, kSettingTestBuildOnly);
}

}  // namespace

const SettingTable& Table() {
  // A local static is initialised once, at the first call, even when several threads arrive
  // together. Text defaults are stored as functions, so building the table early fixes neither the
  // language nor a folder. A new section has to be added in one of the three functions called
  // here, or it is neither read nor written.
  static const SettingTable table = [] {
    SettingTableBuilder t;
    AddMainAndReport(t);
    AddScreenAndPrivacy(t);
    AddGedcomAndRest(t);
    return t.Take();
  }();
  return table;
}

// The temporary TIniFile lives until the end of the full expression, which covers the whole call;
// nothing holds on to the file afterwards. Unlike Load, this does not test for an empty path.
void Read(const UnicodeString& path) { ReadSettingTable(TIniFile(path), Table()); }

// Passes the whole table, not just the values that changed since the last read.
void Write(const UnicodeString& path) {
  TIniFile ini(path);
  WriteSettingTable(ini, Table());
}

void Load(const UnicodeString& path) {
  if (path.IsEmpty()) return;
  // Asked before the reading, so that the answer describes the file as it was found. For a new
  // profile, Read fills the fields with the defaults and Write then creates the file from them. An
  // existing file that lacks some keys is not written here; it gains them at a later Save.
  const bool existed = FileSystem::FileExists(path);
  Read(path);
  if (!existed) Write(path);
}

void Save(const UnicodeString& path) {
  // With no path there is no profile to write to, and the call ends silently with the values in
  // memory untouched.
  if (path.IsEmpty()) return;
  Write(path);
}

}  // namespace nsOrvelinSettings
