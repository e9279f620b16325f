/*
 * Checks the settings table behind Orvelin.ini: the names, defaults and order of the preferences,
 * and what Load, Read and Save do with a profile. AllPreferences spells out the expected table by
 * hand, including the address of the global that receives the value, and is compared with Table()
 * or walked to drive a save and a load. The tests work on shared state, namely the Preferences
 * structs and the TestBuild and HiddenSwitchActive flags, so they run in a fixture on
 * CleanSettings. A flag has to be set before the Load or Save it should influence. Results are
 * read back through the globals, through TIniFile or as raw bytes.
 */
#include "settings/nsOrvelinSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/IniFile.h"
#include "settings/nsOrvelin.h"
#include "tests/settings/SettingsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace nsOrvelinSettings;
using settingstest::CleanSettings;
using settingstest::SetValue;
using settingstest::ValueOf;

namespace {

// One expected row of the settings table. The target is the address of a global, so writing
// through it changes the live preference. The default is text even for numbers and switches: a
// switch is "0" or "1", and a colour is decimal, so 0xCCFFFF stands here as "13434879".
struct Preference {
  const char16_t* section;
  const char16_t* key;
  // A variant of pointers. The alternative it holds tells whether the preference is a text, a
  // number or a switch, which Distinct relies on.
  SettingTarget target;
  UnicodeString fallback;  // the default as the file holds it
};

// The folders are asked for at each call instead of being kept in a static, so the expected
// defaults follow what StandardFolders answers at that moment. The closing slash belongs to the
// value: the report folder is expected as ".../Orvelin/Rapportuitvoer/".
UnicodeString Docs() { return StandardFolders::DocumentsFolder() + u"/Orvelin/"; }
UnicodeString Templates() { return StandardFolders::ShippedDataFolder() + u"/Orvelin-sjablonen/"; }

// Every preference in the order of the file, with its default.
std::vector<Preference> AllPreferences() {
  // These must stay references. The rows below store addresses such as &m.Tab, and with plain auto
  // they would point into local copies that are gone once the function returns.
  auto& m = PreferencesMain;
  auto& r = PreferencesReport;
  auto& p = PreferencesReportPath;
  auto& g = PreferencesReportGraphic;
  auto& x = PreferencesReportText;
  auto& s = PreferencesScreen;
  auto& sm = PreferencesScreenMain;
  auto& pr = PreferencesPrivacy;
  auto& ge = PreferencesGedcom;
  auto& b = PreferencesBackup;
  auto& o = PreferencesOnlineServices;
  auto& h = PreferencesOnlineServicesMyHeritage;
  auto& u = PreferencesUser;
  auto& t = PreferencesTest;
  // The section names as they are spelled in the file. They are compared exactly with the table,
  // so capitals count here even though lookups ignore them.
  const char16_t* M = u"PreferencesMain";
  const char16_t* R = u"PreferencesReport";
  const char16_t* P = u"PreferencesReportPath";
  const char16_t* G = u"PreferencesReportGraphic";
  const char16_t* X = u"PreferencesReportText";
  const char16_t* S = u"PreferencesScreen";
  const char16_t* SM = u"PreferencesScreenMain";
  const char16_t* PR = u"PreferencesPrivacy";
  const char16_t* GE = u"PreferencesGedcom";
  const char16_t* B = u"PreferencesBackup";
  const char16_t* O = u"PreferencesOnlineServices";
  const char16_t* H = u"PreferencesOnlineServicesMyHeritage";
  const char16_t* U = u"PreferencesUser";
  const char16_t* T = u"PreferencesTest";
  // The order of the rows is part of the expectation. The table is compared index by index, and
  // the section order of a new profile is derived from it. The rows of one section must stay
  // together: a section that came back later would be listed twice among the expected sections. A
  // new preference needs a row at its place in the file, and a higher count in the first test.
  return {
      {M, u"Tab", &m.Tab, u"0"}, {M, u"CheckForUpdates", &m.CheckForUpdates, u"1"}, {M, u"FontSize", &m.FontSize, u"12"},
      {R, u"PublishCode", &r.PublishCode, u"0"}, {R, u"PublishIndex", &r.PublishIndex, u"0"},
      {R, u"Font", &r.Font, u"Verdana"}, {R, u"FontSize", &r.FontSize, u"10"},
      {R, u"PublishReliability", &r.PublishReliability, u"1"}, {R, u"ReliabilityText0", &r.ReliabilityText[0], u""},
      {R, u"ReliabilityText1", &r.ReliabilityText[1], u"waarschijnlijk"},
      {R, u"ReliabilityText2", &r.ReliabilityText[2], u"misschien"},
      {R, u"ReliabilityText3", &r.ReliabilityText[3], u"misschien"},
      {R, u"NumberingConsecutive", &r.NumberingConsecutive, u"0"}, {R, u"NumberingSub", &r.NumberingSub, u"1"},
      {R, u"NumberingRomain", &r.NumberingRomain, u"0"}, {R, u"PresentToPast", &r.PresentToPast, u"1"},
      {R, u"PastToPresent", &r.PastToPresent, u"0"}, {R, u"LineMale", &r.LineMale, u"1"},
      {R, u"LineFemale", &r.LineFemale, u"1"}, {R, u"GenerationLimit", &r.GenerationLimit, u"0"},
      {R, u"GenerationAmount", &r.GenerationAmount, u"3"}, {R, u"Gendex", &r.Gendex, u"0"},
      {R, u"IECompatibilityMode", &r.IECompatibilityMode, u"7"},
      {P, u"Report", &p.Report, Docs() + u"Rapportuitvoer/"},
      {P, u"ReportAndPlugin", &p.ReportAndPlugin, StandardFolders::UserDataFolder() + u"/Invoegtoepassingen/"},
      {P, u"TextAncestor", &p.TextAncestor, Templates() + u"Orvelin-rapporten/Kwartierstaat.qsj"},
      {P, u"TextTreeRoot", &p.TextTreeRoot, Templates() + u"Orvelin-rapporten/Persoonskaart.qsj"},
      {P, u"TextDecendant", &p.TextDecendant, Templates() + u"Orvelin-rapporten/Parenteel.qsj"},
      {P, u"GraphicAncestor", &p.GraphicAncestor, Templates() + u"Grafische rapporten/Kwartierstaat (Grafisch).qsj"},
      {P, u"GraphicDecendant", &p.GraphicDecendant, Templates() + u"Grafische rapporten/Parenteel (Grafisch).qsj"},
      {G, u"ColorMale", &g.ColorMale, IntToStr(0xCCFFFF)}, {G, u"ColorFemale", &g.ColorFemale, IntToStr(0xFFCCFF)},
      {G, u"ColorUnknown", &g.ColorUnknown, IntToStr(0xFFFFFF)}, {G, u"ImageWidth", &g.ImageWidth, u"18"},
      {G, u"PublishGender", &g.PublishGender, u"0"}, {G, u"PublishRegisteredAncestors", &g.PublishRegisteredAncestors, u"0"},
      {G, u"AncestorsGenerations", &g.AncestorsGenerations, u"5"},
      {G, u"PublishDescendantDateAndPlace", &g.PublishDescendantDateAndPlace, u"0"},
      {G, u"DescendantGenerations", &g.DescendantGenerations, u"5"},
      {G, u"PublishPedigreeRepeat", &g.PublishPedigreeRepeat, u"0"},
      {G, u"PublishPedigreeNumber", &g.PublishPedigreeNumber, u"0"},
      {X, u"PublishSecretText", &x.PublishSecretText, u"0"}, {X, u"PublishSource", &x.PublishSource, u"0"},
      {X, u"PublishWitness", &x.PublishWitness, u"0"}, {X, u"PublishChildren", &x.PublishChildren, u"0"},
      {X, u"PublishImage", &x.PublishImage, u"0"}, {X, u"PublishSingleImage", &x.PublishSingleImage, u"0"},
      {X, u"PublishImagePartner", &x.PublishImagePartner, u"1"}, {X, u"PublishNoteBirth", &x.PublishNoteBirth, u"0"},
      {X, u"PublishNoteDeath", &x.PublishNoteDeath, u"0"}, {X, u"PublishNotePerson", &x.PublishNotePerson, u"0"},
      {X, u"PublishNotePublish", &x.PublishNotePublish, u"0"}, {X, u"PublishNoteMarriage", &x.PublishNoteMarriage, u"0"},
      {X, u"CheckDeath", &x.CheckDeath, u"0"}, {X, u"CheckDeathAge", &x.CheckDeathAge, u"100"},
      {X, u"CheckDeathText", &x.CheckDeathText, u"is overleden"}, {X, u"PublishAddress", &x.PublishAddress, u"0"},
      {X, u"PublishOccupation", &x.PublishOccupation, u"0"}, {X, u"PublishFunction", &x.PublishFunction, u"0"},
      {X, u"PublishLordship", &x.PublishLordship, u"0"}, {X, u"PublishDecoration", &x.PublishDecoration, u"0"},
      {X, u"PublishEducation", &x.PublishEducation, u"0"}, {X, u"PublishPredicate", &x.PublishPredicate, u"0"},
      {X, u"PublishReligion", &x.PublishReligion, u"0"}, {X, u"PublishTitle", &x.PublishTitle, u"0"},
      {X, u"PublishMention", &x.PublishMention, u"0"}, {X, u"PublishAdditional", &x.PublishAdditional, u"0"},
      {X, u"DescendentsGeneration", &x.DescendentsGeneration, u"0"},
      {X, u"DescendentsBranch", &x.DescendentsBranch, u"1"}, {X, u"NameOfDay", &x.NameOfDay, u"0"},
      {X, u"NameOfMonth", &x.NameOfMonth, u"0"}, {X, u"ImageHeight", &x.ImageHeight, u"10"},
      {X, u"ImageWidth", &x.ImageWidth, u"10"}, {X, u"PedigreeRepeat", &x.PedigreeRepeat, u"0"},
      {S, u"ColorStandard", &s.ColorStandard, u"0"}, {S, u"ColorAncestors", &s.ColorAncestors, IntToStr(0x77003C)},
      {S, u"ColorTreeRoot", &s.ColorTreeRoot, IntToStr(0xFF)}, {S, u"ColorDescendants", &s.ColorDescendants, u"0"},
      {S, u"ColorSelection", &s.ColorSelection, IntToStr(0xE8E8E8)}, {S, u"ColorFrame", &s.ColorFrame, IntToStr(0xD3D9DC)},
      {S, u"ColorPrimary", &s.ColorPrimary, IntToStr(0xFFFFFF)}, {S, u"ColorSecondary", &s.ColorSecondary, IntToStr(0xF0FBFF)},
      {S, u"ColorIncludeLists", &s.ColorIncludeLists, u"0"}, {S, u"ShowTabNote", &s.ShowTabNote, u"1"},
      {S, u"ShowTabFile", &s.ShowTabFile, u"1"}, {S, u"ShowTabFact", &s.ShowTabFact, u"1"},
      {S, u"ShowTabTodo", &s.ShowTabTodo, u"1"}, {S, u"ShowListNote", &s.ShowListNote, u"1"},
      {S, u"ShowListFile", &s.ShowListFile, u"1"}, {S, u"ShowListFact", &s.ShowListFact, u"1"},
      {S, u"ShowListTodo", &s.ShowListTodo, u"1"}, {S, u"ShowPersonNote", &s.ShowPersonNote, u"1"},
      {S, u"ShowPersonFile", &s.ShowPersonFile, u"1"}, {S, u"ShowPersonFact", &s.ShowPersonFact, u"1"},
      {S, u"ShowPersonTodo", &s.ShowPersonTodo, u"1"},
      {SM, u"ShowHint", &sm.ShowHint, u"1"}, {SM, u"ShowReliability", &sm.ShowReliability, u"1"},
      {SM, u"ShowGender", &sm.ShowGender, u"1"}, {SM, u"ShowBaptismAndBurialDate", &sm.ShowBaptismAndBurialDate, u"1"},
      {SM, u"ChronologyVisible", &sm.ChronologyVisible, u"1"}, {SM, u"ShowImages", &sm.ShowImages, u"1"},
      {SM, u"ShowPersons", &sm.ShowPersons, u"0"}, {SM, u"ShowNote", &sm.ShowNote, u"1"},
      {SM, u"AutomaticTab", &sm.AutomaticTab, u"0"},
      {SM, u"ShowRelationshipWithoutDescription", &sm.ShowRelationshipWithoutDescription, u"1"},
      {u"PreferencesScreenSource", u"ShowSources", &PreferencesScreenSource.ShowSources, u"1"},
      {u"PreferencesScreenCalendar", u"BornAfter", &PreferencesScreenCalendar.BornAfter, u"0"},
      {u"PreferencesScreenCalendar", u"DiedAfter", &PreferencesScreenCalendar.DiedAfter, u"0"},
      {PR, u"Active", &pr.Active, u"1"}, {PR, u"YearsAfterDeath", &pr.YearsAfterDeath, u"0"},
      {PR, u"YearsAfterRelation", &pr.YearsAfterRelation, u"75"}, {PR, u"YearsAfterBirth", &pr.YearsAfterBirth, u"100"},
      {PR, u"PublishNothing", &pr.PublishNothing, u"1"}, {PR, u"PublishName", &pr.PublishName, u"0"},
      {PR, u"PublishText", &pr.PublishText, u"0"}, {PR, u"TextToPublish", &pr.TextToPublish, u"Niet publiceren"},
      {GE, u"ExportNonStandardTags", &ge.ExportNonStandardTags, u"0"}, {GE, u"ExportSecretText", &ge.ExportSecretText, u"0"},
      {GE, u"ExportSecretTextWithoutMarks", &ge.ExportSecretTextWithoutMarks, u"0"},
      {GE, u"ExportSource", &ge.ExportSource, u"1"}, {GE, u"ExportCode", &ge.ExportCode, u"1"},
      {GE, u"ExportWitness", &ge.ExportWitness, u"1"}, {GE, u"ExportChild", &ge.ExportChild, u"1"},
      {GE, u"ExportImage", &ge.ExportImage, u"1"}, {GE, u"ImagePublic", &ge.ImagePublic, u"1"},
      {GE, u"ImageOne", &ge.ImageOne, u"0"}, {GE, u"ImageCopy", &ge.ImageCopy, u"0"},
      {GE, u"ExportNoteBirth", &ge.ExportNoteBirth, u"1"}, {GE, u"ExportNoteDeath", &ge.ExportNoteDeath, u"1"},
      {GE, u"ExportNotePerson", &ge.ExportNotePerson, u"1"}, {GE, u"ExportNotePublish", &ge.ExportNotePublish, u"1"},
      {GE, u"ExportNoteRelation", &ge.ExportNoteRelation, u"1"}, {GE, u"UseSpfx", &ge.UseSpfx, u"1"},
      {GE, u"ExportFactAddress", &ge.ExportFactAddress, u"1"}, {GE, u"ExportFactOccupation", &ge.ExportFactOccupation, u"1"},
      {GE, u"ExportFactFunction", &ge.ExportFactFunction, u"1"}, {GE, u"ExportFactLordship", &ge.ExportFactLordship, u"1"},
      {GE, u"ExportFactDecoration", &ge.ExportFactDecoration, u"1"},
      {GE, u"ExportFactEducation", &ge.ExportFactEducation, u"1"},
      {GE, u"ExportFactPredicate", &ge.ExportFactPredicate, u"1"}, {GE, u"ExportFactReligion", &ge.ExportFactReligion, u"1"},
      {GE, u"ExportFactTitle", &ge.ExportFactTitle, u"1"}, {GE, u"ExportFactMention", &ge.ExportFactMention, u"1"},
      {GE, u"ExportFactAdditional", &ge.ExportFactAdditional, u"1"}, {GE, u"CharacterSet", &ge.CharacterSet, u"3"},
      {B, u"BackupFolder", &b.BackupFolder, Docs() + u"Veiligheidskopieën/"}, {B, u"Reindex", &b.Reindex, u"0"},
      {B, u"Files", &b.Files, u"0"}, {B, u"BackupOnExit", &b.BackupOnExit, u"1"},
      {B, u"BackupMaximum", &b.BackupMaximum, u"7"},
      {O, u"PrivacyFilter", &o.PrivacyFilter, u"1"}, {O, u"UseOnlineServices", &o.UseOnlineServices, u"0"},
      {O, u"UseMyHeritage", &o.UseMyHeritage, u"0"},
      {H, u"Type", &h.Type, u"0"}, {H, u"MatchesConfirmed", &h.MatchesConfirmed, u"0"},
      {H, u"MatchesPending", &h.MatchesPending, u"1"}, {H, u"MatchesRejected", &h.MatchesRejected, u"0"},
      {H, u"MinimalConfidence", &h.MinimalConfidence, u"10"},
      {H, u"CallMyHeritageFromOrvelin", &h.CallMyHeritageFromOrvelin, u"1"},
      {H, u"MyHeritageOffline", &h.MyHeritageOffline, u"0"}, {H, u"MyHeritageError", &h.MyHeritageError, u"200"},
      {H, u"InformationPage", &h.InformationPage, u""},
      {U, u"Name", &u.Name, u""}, {U, u"Street", &u.Street, u""}, {U, u"Zip", &u.Zip, u""},
      {U, u"Place", &u.Place, u""}, {U, u"County", &u.County, u""}, {U, u"Land", &u.Land, u""},
      {U, u"Telephone", &u.Telephone, u""}, {U, u"Fax", &u.Fax, u""}, {U, u"Email", &u.Email, u""},
      {U, u"WWW", &u.WWW, u""},
      {T, u"SimulatieProduction", &t.SimulatieProduction, u"0"}, {T, u"SimulateXP", &t.SimulateXP, u"0"},
      {T, u"CodeSite", &t.CodeSite, u"0"}, {T, u"MyHeritageMonitor", &t.MyHeritageMonitor, u"0"},
  };
}

// Matches on the key alone, so these three names must not be used in another section. Wrapping the
// key in a UnicodeString makes the comparison one of text; two bare char16_t pointers would be
// compared by address.
bool IsHiddenSwitchKey(const Preference& p) {
  return UnicodeString(p.key) == u"CallMyHeritageFromOrvelin" || UnicodeString(p.key) == u"MyHeritageOffline" ||
         UnicodeString(p.key) == u"MyHeritageError";
}
// Goes by the section, so a row added to PreferencesTest counts as a test key without a change
// here.
bool IsTestKey(const Preference& p) { return UnicodeString(p.section) == u"PreferencesTest"; }

// A value that differs from the default and from every other preference's.
UnicodeString Distinct(const Preference& p, int index) {
  // The é makes the round trip depend on the encoding too: a text that is written in one encoding
  // and read in another no longer matches.
  if (std::holds_alternative<UnicodeString*>(p.target)) return u"waarde é " + IntToStr(index);
  // Gives 1000 to 1175 for the 176 rows. No numeric default lies in that range, the small ones
  // ending at 255 and the other colours being far above it. FontSize of PreferencesMain, at index
  // 2, becomes "1002".
  if (std::holds_alternative<int*>(p.target)) return IntToStr(1000 + index);
  // A switch has two values, so it can do no more than take the opposite of its default. Two
  // switches that are swapped in the table are told apart by the address comparison in the first
  // test.
  return p.fallback == u"1" ? u"0" : u"1";
}

// The profile that most tests share by name. It is a path and nothing more: the file exists once a
// test writes it or Load creates it.
UnicodeString ProfileFile() { return settingstest::SettingsFolder() + u"Orvelin.ini"; }

}  // namespace

// Adds nothing to CleanSettings; it gives the tests below a suite name of their own.
class Preferences : public CleanSettings {};

// Ties each table entry to the global it must fill. Comparing the target addresses catches two
// entries of the same type that were swapped, which a comparison of equal default values would
// miss.
TEST_F(Preferences, TableNamesEveryPreferenceWithItsGlobalInFileOrder) {
  const std::vector<Preference> all = AllPreferences();
  // Pins the number of rows, so that dropping the same preference from the table and from the list
  // above does not go unnoticed. Both size checks are ASSERTs because the loop uses one index for
  // the two lists and would otherwise run past the shorter one.
  ASSERT_EQ(all.size(), 176u);
  const SettingTable& table = Table();
  ASSERT_EQ(table.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(UnicodeString(all[i].section).ToUtf8() + "/" + UnicodeString(all[i].key).ToUtf8());
    EXPECT_EQ(table[i].Section, all[i].section);
    EXPECT_EQ(table[i].Key, all[i].key);
    EXPECT_TRUE(table[i].Target == all[i].target);
    // The section is looked up in capitals to show that its case does not matter. Comparing
    // pointers demands this very entry of the table, not just one with the same names.
    EXPECT_EQ(FindSetting(table, UnicodeString(all[i].section).UpperCase(), all[i].key), &table[i]);
  }
}

// Loads a path where no file exists, once per kind of build, and checks both sides: the values in
// memory and the exact set and order of sections and keys on disk.
TEST_F(Preferences, ANewProfileIsWrittenCompleteWithTheDefaults) {
  for (const bool testBuild : {false, true}) {
    SCOPED_TRACE(testBuild ? "test build" : "release build");
    // Without this the second round would find the file of the first, and an existing file is not
    // completed. The test section would then be missing from the test build's profile.
    FileSystem::DeleteFile(ProfileFile());
    nsOrvelin::TestBuild = testBuild;
    Load(ProfileFile());
    const TIniFile ini(ProfileFile());
    // Keyed by an owned u16string, so that rows are grouped by the text of the section and not by
    // the address of its literal.
    std::map<std::u16string, std::vector<UnicodeString>> keysBySection;
    std::vector<UnicodeString> sections;
    for (const Preference& p : AllPreferences()) {
      SCOPED_TRACE(UnicodeString(p.key).ToUtf8());
      // Hidden-switch keys are left out in both rounds, test keys in the release round. For
      // example MyHeritageError is never expected in the file here, and SimulateXP only when
      // testBuild is true.
      const bool written = !IsHiddenSwitchKey(p) && (testBuild || !IsTestKey(p));
      // What is not written can still have its default in memory: MyHeritageError must be 200
      // although the file lacks it. Test keys in a release build are the exception and must be
      // off, whatever default their row names.
      EXPECT_EQ(ValueOf(p.target), written || !IsTestKey(p) ? p.fallback : UnicodeString(u"0"));
      EXPECT_EQ(ini.ValueExists(p.section, p.key), written);
      if (!written) continue;
      // The "?" shows the difference between a missing key and an empty value. ReliabilityText0
      // has an empty default, and with an empty fallback its absence would look like a match.
      EXPECT_EQ(ini.ReadString(p.section, p.key, u"?"), p.fallback);
      // Comparing with the last section is enough because the rows of a section are adjacent.
      // PreferencesTest does not get here in the release round, so that section as a whole must be
      // absent from the file.
      if (sections.empty() || sections.back() != p.section) sections.push_back(p.section);
      keysBySection[p.section].push_back(p.key);
    }
    EXPECT_EQ(ini.ReadSections(), sections);
    // Compares lists and not sets, so an additional key or a different order within a section
    // fails as well.
    for (const auto& [section, keys] : keysBySection) EXPECT_EQ(ini.ReadSection(UnicodeString(section)), keys);
  }
}

// Sends a non-default value for each row through the file and back, which shows that Save and Load
// agree on names, types and text encoding.
TEST_F(Preferences, EveryPreferenceSurvivesSaveAndLoad) {
  // Both flags are needed for a complete round trip. Without TestBuild the test section is neither
  // written nor read, and without the hidden switch Save leaves its three keys out.
  nsOrvelin::TestBuild = true;
  nsOrvelin::HiddenSwitchActive = true;
  const std::vector<Preference> all = AllPreferences();
  for (size_t i = 0; i < all.size(); ++i) SetValue(all[i].target, Distinct(all[i], static_cast<int>(i)));
  Save(ProfileFile());
  // The values have to leave memory between the save and the load. Otherwise they would still be
  // there from SetValue, and a Load that read nothing would pass.
  settingstest::ClearTable(Table());
  Load(ProfileFile());
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(UnicodeString(all[i].section).ToUtf8() + "/" + UnicodeString(all[i].key).ToUtf8());
    // Distinct gives the same answer for the same row and index, so the expected value is computed
    // again instead of being stored. Row 5, the report font, must come back as "waarde é 5".
    EXPECT_EQ(ValueOf(all[i].target), Distinct(all[i], static_cast<int>(i)));
  }
}

TEST_F(Preferences, TestAndHiddenSwitchKeysAreOnlyWrittenWhereTheyBelong) {
  // A file that holds them from a test run with the hidden switch.
  testsupport::WriteBytes(ProfileFile().ToUtf8(),
                          "[PreferencesOnlineServicesMyHeritage]\r\nCallMyHeritageFromOrvelin=0\r\nMyHeritageError=404\r\n"
                          "[PreferencesTest]\r\nSimulatieProduction=1\r\nSimulateXP=1\r\n");
  // The file differs from the defaults in each of its keys, so a value that was read can be told
  // from one that was merely defaulted.
  Load(ProfileFile());
  // The hidden-switch keys are read in every build; the test section only in test builds.
  EXPECT_FALSE(PreferencesOnlineServicesMyHeritage.CallMyHeritageFromOrvelin);
  // 404 can only come from the file, since the default is 200.
  EXPECT_EQ(PreferencesOnlineServicesMyHeritage.MyHeritageError, 404);
  // The file says 1 for both test switches, yet a release build must leave them off.
  EXPECT_FALSE(PreferencesTest.SimulatieProduction);
  EXPECT_FALSE(::SimulateXP);

  // Memory is now made to disagree with the file: true against 0, 200 against 404 and false
  // against 1. If Save wrote any of these keys, the file would show it.
  PreferencesOnlineServicesMyHeritage.CallMyHeritageFromOrvelin = true;
  PreferencesOnlineServicesMyHeritage.MyHeritageError = 200;
  PreferencesTest.SimulatieProduction = false;
  Save(ProfileFile());
  const TIniFile ini(ProfileFile());
  // The old values must remain in place. The empty fallback makes the checks fail too if Save had
  // removed the keys instead of leaving them alone.
  EXPECT_EQ(ini.ReadString(u"PreferencesOnlineServicesMyHeritage", u"CallMyHeritageFromOrvelin", u""), u"0");
  EXPECT_EQ(ini.ReadString(u"PreferencesOnlineServicesMyHeritage", u"MyHeritageError", u""), u"404");
  EXPECT_EQ(ini.ReadString(u"PreferencesTest", u"SimulatieProduction", u""), u"1");

  // The same file seen by a test build. The switches come up as 1, which also shows that the
  // release build's Save did not touch them.
  nsOrvelin::TestBuild = true;
  Load(ProfileFile());
  EXPECT_TRUE(PreferencesTest.SimulatieProduction);
  EXPECT_TRUE(::SimulateXP);
  ::SimulateXP = false;
  Save(ProfileFile());
  // The ini object was made before this Save and still has to report the new value, so this check
  // leans on TIniFile going back to the file when it is asked.
  EXPECT_EQ(ini.ReadString(u"PreferencesTest", u"SimulateXP", u""), u"0");
  EXPECT_EQ(ini.ReadString(u"PreferencesOnlineServicesMyHeritage", u"MyHeritageError", u""), u"404");
}

// Fixes how text becomes a number or a switch, including text that is neither, and shows that the
// settings add no checks of their own.
TEST_F(Preferences, ValuesAreReadAsTheIniFileReadsThem) {
  // The expected results start from the defaults, 7 for BackupMaximum and on for Active. A row
  // that expects exactly those may mean that the text was not usable as a number.
  struct Case {
    const char* text;
    int backupMaximum;
    bool active;
  };
  // "abc" and "yes" are no numbers, so both preferences fall back to their defaults. "$10" and
  // "0x10" are hexadecimal and give 16. Any number other than 0 turns a switch on, as "2" shows.
  const Case cases[] = {
      {"abc", 7, true}, {"$10", 16, true}, {"0x10", 16, true}, {"2", 2, true}, {"yes", 7, true}, {"0", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Section and key of the privacy switch are in lower case on purpose, since names in the file
    // match regardless of case. The row "0" is the one that proves it: it expects false, whereas a
    // switch that was not found would stay on.
    testsupport::WriteBytes(ProfileFile().ToUtf8(), std::string("[PreferencesBackup]\r\nBackupMaximum=") + c.text +
                                                        "\r\n[preferencesprivacy]\r\nactive=" + c.text + "\r\n");
    Read(ProfileFile());
    EXPECT_EQ(PreferencesBackup.BackupMaximum, c.backupMaximum);
    EXPECT_EQ(PreferencesPrivacy.Active, c.active);
  }
  // Texts are cut as the ini file cuts them, and nothing is range-checked.
  testsupport::WriteBytes(ProfileFile().ToUtf8(), "[PreferencesUser]\r\nName=" + std::string(3000, 'n') +
                                                      "\r\n[PreferencesGedcom]\r\nCharacterSet=99\r\n");
  // Covers two extremes in one file: a name of 3000 characters and a character set of 99, where
  // the default is 3.
  Read(ProfileFile());
  // The first 2047 characters are kept and the other 953 are dropped without an error.
  EXPECT_EQ(PreferencesUser.Name, UnicodeString(2047, u'n'));
  EXPECT_EQ(PreferencesGedcom.CharacterSet, 99);
}

// A folder that is missing from the file does not fall back to the standard folder when memory
// already holds one. Loading a second profile therefore keeps the folder in use.
TEST_F(Preferences, FolderDefaultsKeepTheFolderInMemory) {
  // A different file from Orvelin.ini, with a single key. It exists before Load, so Load must take
  // it as it is and not as a new profile.
  const UnicodeString second = settingstest::SettingsFolder() + u"Tweede.ini";
  testsupport::WriteBytes(second.ToUtf8(), "[PreferencesMain]\r\nTab=2\r\n");
  // Set without a closing slash, so that the expected value below can only come from the path that
  // adds one.
  PreferencesReportPath.Report = u"/elders/uitvoer";
  Load(second);
  EXPECT_EQ(PreferencesReportPath.Report, u"/elders/uitvoer/");  // the getter's answer, with its "/"
  // Shows that the file really was read, so the folder was kept because its key is missing and not
  // because Load did nothing.
  EXPECT_EQ(PreferencesMain.Tab, 2);
  EXPECT_FALSE(TIniFile(second).ValueExists(u"PreferencesReportPath", u"Report"));  // an existing file is not completed
}

// Save has to edit the file in place. Comments, blank lines and names the table does not know
// belong to the user or to other code and must come through unchanged.
TEST_F(Preferences, UnknownSectionsAndKeysSurviveASave) {
  // Holds the cases that a rewrite from the table would lose: a leading comment, a section outside
  // the table with a key containing a space and a question mark, an unknown key inside a known
  // section, and an unknown section at the end.
  const std::string hand =
      "; eigen aantekening\r\n[DefaultAnswer]\r\nOrvelin afsluiten?=6\r\n\r\n[PreferencesPrivacy]\r\nActive=0\r\n"
      "Eigen=blijft\r\n\r\n[Onbekend]\r\nx=1\r\n";
  testsupport::WriteBytes(ProfileFile().ToUtf8(), hand);
  Load(ProfileFile());
  EXPECT_FALSE(PreferencesPrivacy.Active);
  PreferencesPrivacy.YearsAfterBirth = 110;
  Save(ProfileFile());
  const std::string saved = testsupport::ReadBytes(ProfileFile().ToUtf8());
  // rfind with position 0 tests for a prefix: it can only match at the very start. The prefix
  // stops after "Eigen=blijft", because Save adds the missing privacy keys behind the ones already
  // there.
  EXPECT_EQ(saved.rfind("; eigen aantekening\r\n[DefaultAnswer]\r\nOrvelin afsluiten?=6\r\n\r\n[PreferencesPrivacy]\r\nActive=0\r\n"
                        "Eigen=blijft\r\n", 0), 0u);
  // Searched for anywhere, since the added keys move this section further down by an amount the
  // test does not fix.
  EXPECT_NE(saved.find("\r\n[Onbekend]\r\nx=1\r\n"), std::string::npos);
  const TIniFile ini(ProfileFile());
  EXPECT_EQ(ini.ReadString(u"PreferencesPrivacy", u"YearsAfterBirth", u""), u"110");
  EXPECT_EQ(ini.ReadString(u"DefaultAnswer", u"Orvelin afsluiten?", u""), u"6");
}

// A refused save must report itself with an exception and leave the file byte for byte as it was.
TEST_F(Preferences, ASaveThatIsRefusedChangesNothing) {
  Load(ProfileFile());
  // Load has just created the file; taking away its write permission is what makes the save fail.
  // If chmod did not work, the rest would test an ordinary save, hence the ASSERT.
  ASSERT_EQ(::chmod(ProfileFile().ToUtf8().c_str(), 0444), 0);
  const std::string before = testsupport::ReadBytes(ProfileFile().ToUtf8());
  // Gives Save something to write, so that an unchanged file afterwards means something.
  PreferencesMain.Tab = 5;
  try {
    Save(ProfileFile());
    // Reached when Save returns normally. FAIL records the failure and returns from the test, so
    // it does not end up in the catch below.
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Unable to write to " + ProfileFile());
  }
  EXPECT_EQ(testsupport::ReadBytes(ProfileFile().ToUtf8()), before);
  // An empty path is no profile: nothing is read or written.
  Load(UnicodeString());
  Save(UnicodeString());
  // Still 5 and not the default 0, so the Load with an empty path did not reset the preferences
  // either.
  EXPECT_EQ(PreferencesMain.Tab, 5);
}
