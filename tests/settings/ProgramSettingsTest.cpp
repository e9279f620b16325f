/*
 * Checks the loading and saving of the two settings files on disk, and the resets of the list
 * columns in memory. The fixture empties the globals and the settings folder before a test;
 * LoadSettings then fills the globals and creates the files it needs, and SaveSettings writes
 * changes back. Results are read through a fresh TIniFile, so the file itself is judged and not a
 * copy held in memory. The title and column tests set a global, call one function and touch no
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/IniFile.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/settings/SettingsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace nsProgrammaSettings;
using settingstest::CleanSettings;

namespace {

UnicodeString InSettings(const char16_t* name) { return settingstest::SettingsFolder() + name; }

// Every key of the table that this build writes is in the file, with the global's value.
void ExpectEveryKeyWritten(const UnicodeString& file, const SettingTable& table) {
  // The expected text comes from the global as it is now, not from a list of defaults, so this
  // must run before a test changes a global without saving.
  const TIniFile ini(file);
  for (const SettingEntry& e : table) {
    // CleanSettings turns the test build and the hidden switch off, so entries that depend on them
    // are not expected in the file.
    if (e.Flags & (kSettingTestBuildOnly | kSettingHiddenSwitchWrite)) continue;
    SCOPED_TRACE(e.Section.ToUtf8() + "/" + e.Key.ToUtf8());
    // The marker tells an absent key from a key that is there with an empty value.
    EXPECT_EQ(ini.ReadString(e.Section, e.Key, u"<missing>"), e.FileValue());
  }
}

// Gives 0 when stat fails, so comparing two results says something only while the file exists. An
// equal number before and after a save means the file was not replaced.
ino_t Inode(const UnicodeString& file) {
  struct stat st {};
  return ::stat(file.ToUtf8().c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// Adds nothing to CleanSettings but a suite name. There is no TearDown, so globals keep a test's
// values until the next SetUp clears them.
class ProgramSettings : public CleanSettings {};

TEST_F(ProgramSettings, TheFirstStartWritesEveryFileWithItsDefaults) {
  ASSERT_FALSE(FileSystem::FileExists(InSettings(u"Orvelin.ini")));
  LoadSettings();
  EXPECT_EQ(ProfilePath(), InSettings(u"Orvelin.ini"));
  EXPECT_EQ(nsOrvelin::ProgramSettingsPath(), InSettings(u"test_settings.iniprogram"));
  ExpectEveryKeyWritten(ProfilePath(), nsOrvelinSettings::Table());
  ExpectEveryKeyWritten(nsOrvelin::ProgramSettingsPath(), Table());
  EXPECT_EQ(Language, u"nederlands");
  EXPECT_EQ(nsOrvelinSettings::PreferencesPrivacy.YearsAfterBirth, 100);
  EXPECT_EQ(GetIniFileTitle(), u"Orvelin");

  // A save that changes nothing rewrites neither file; a change rewrites its own file only.
  const ino_t layout = Inode(nsOrvelin::ProgramSettingsPath());
  const ino_t profile = Inode(ProfilePath());
  SaveSettings();
  EXPECT_EQ(Inode(nsOrvelin::ProgramSettingsPath()), layout);
  EXPECT_EQ(Inode(ProfilePath()), profile);
  // Only a profile setting changes here, so the profile gets a new inode while the layout file
  // keeps its old one.
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
  SaveSettings();
  EXPECT_EQ(Inode(nsOrvelin::ProgramSettingsPath()), layout);
  EXPECT_NE(Inode(ProfilePath()), profile);
  // The fallback is true, so false can only have come from the file.
  EXPECT_FALSE(TIniFile(ProfilePath()).ReadBool(u"PreferencesPrivacy", u"Active", true));
}

TEST_F(ProgramSettings, TheLayoutNamesTheProfile) {
  testsupport::WriteBytes(nsOrvelin::ProgramSettingsPath().ToUtf8(),
                          "[Profile]\r\nIni=/elders/Tweede.ini\r\n[Main]\r\nLanguage=english\r\n");
  LoadSettings();
  // The folder part of the Ini key is dropped: "/elders/Tweede.ini" becomes "Tweede.ini", which is
  // then sought in the settings folder.
  EXPECT_EQ(ProfileIni, u"Tweede.ini");
  EXPECT_EQ(GetIniFileTitle(), u"Tweede");
  EXPECT_TRUE(FileSystem::FileExists(InSettings(u"Tweede.ini")));  // created with its defaults
  EXPECT_FALSE(FileSystem::FileExists(InSettings(u"Orvelin.ini")));
  EXPECT_FALSE(FileSystem::FileExists(u"/elders/Tweede.ini"));
  // The layout file existed, so it is not completed at start: only a save writes every key.
  EXPECT_FALSE(TIniFile(nsOrvelin::ProgramSettingsPath()).ValueExists(u"Calendar", u"ScreenTop"));
  SaveSettings();
  EXPECT_EQ(TIniFile(nsOrvelin::ProgramSettingsPath()).ReadString(u"Profile", u"Ini", u""), u"Tweede.ini");
  EXPECT_EQ(TIniFile(nsOrvelin::ProgramSettingsPath()).ReadString(u"Main", u"Language", u""), u"english");
}

TEST_F(ProgramSettings, AWriteThatIsRefusedReachesTheCaller) {
  LoadSettings();
  ASSERT_EQ(::chmod(nsOrvelin::ProgramSettingsPath().ToUtf8().c_str(), 0444), 0);
  // One change for each file, so both have something to write when the save begins.
  MainScreen.ScreenTop = 99;
  nsOrvelinSettings::PreferencesMain.Tab = 3;
  try {
    SaveSettings();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Unable to write to " + nsOrvelin::ProgramSettingsPath());
  }
  // The refused layout file ends the save before the profile is written: Tab is 3 in memory but
  // still 0 in the file. A missing key would read as -1.
  EXPECT_EQ(TIniFile(ProfilePath()).ReadInteger(u"PreferencesMain", u"Tab", -1), 0);
}

TEST_F(ProgramSettings, IniFileTitle) {
  struct Case {
    const char16_t* profile;
    const char16_t* title;
  };
  // Only the last extension goes, so "Familie.oud.ini" gives "Familie.oud", and a bare trailing
  // dot stays. Backslash folders and a drive prefix are cut off too. Naming Case in the first
  // element fixes the element type for the plain braces after it.
  for (const Case& c : {Case{u"Orvelin.ini", u"Orvelin"}, {u"Familie.oud.ini", u"Familie.oud"}, {u"Familie.", u"Familie."},
                        {u"Familie", u"Familie"}, {u"C:\\Profielen\\Werk.ini", u"Werk"}, {u"D:Werk.ini", u"Werk"}}) {
    ProfileIni = c.profile;
    EXPECT_EQ(GetIniFileTitle(), c.title) << UnicodeString(c.profile);
  }
}

TEST_F(ProgramSettings, ColumnResets) {
  for (const int state : {0, nsOrvelin::kMatchingNotInUse}) {
    nsOrvelin::OnlineMatchingState = state;
    // The 9 is a marker: places that still hold it after the reset were not written.
    PersonsList.ColumnSort.fill(9);
    ResetPersonsListColumns();
    EXPECT_EQ(PersonsList.ColumnOrder, (std::array<int, 19>{13, 18, 15, 12, 11, 0, 17, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 14}));
    // The matching state affects just the last column, which gets width 0 when matching is not in
    // use and 50 otherwise.
    const int match = state == nsOrvelin::kMatchingNotInUse ? 0 : 50;
    EXPECT_EQ(PersonsList.ColumnWidth,
              (std::array<int, 19>{55, 125, 125, 75, 70, 110, 60, 70, 110, 60, 55, 25, 100, 100, 140, 70, 250, 75, match}));
    // Each entry is either 0 or equal to the ColumnWidth entry at the same index.
    EXPECT_EQ(PersonsList.ColumnVWidth,
              (std::array<int, 19>{0, 125, 125, 0, 70, 110, 0, 70, 110, 0, 55, 0, 0, 100, 140, 0, 250, 0, match}));
    // The persons reset writes the first three sort entries and leaves the other sixteen alone.
    EXPECT_EQ(PersonsList.ColumnSort, (std::array<int, 19>{2, 3, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
  }

  MaterialList.ColumnSort.fill(9);
  ResetMaterialListColumns();
  EXPECT_EQ(MaterialList.ColumnOrder, (std::array<int, 8>{3, 4, 2, 1, 5, 6, 0, 7}));
  EXPECT_EQ(MaterialList.ColumnWidth, (std::array<int, 8>{85, 65, 125, 130, 115, 80, 95, 80}));
  EXPECT_EQ(MaterialList.ColumnVWidth, (std::array<int, 8>{0, 65, 125, 130, 115, 80, 95, 80}));
  // Here two sort entries are written and six keep the marker.
  EXPECT_EQ(MaterialList.ColumnSort, (std::array<int, 8>{4, 0, 9, 9, 9, 9, 9, 9}));

  // The source list gets its whole default layout back, whatever order the user had.
  SourceList.ColumnOrder = {4, 3, 2, 0, 1};
  SourceList.ColumnWidth = {1, 2, 3, 4, 5};
  SourceList.ColumnVWidth = {6, 7, 8, 9, 10};
  SourceList.ColumnSort = {9, 9, 9, 9, 9};
  ResetSourceListColumns();
  EXPECT_EQ(SourceList.ColumnOrder, (std::array<int, 5>{0, 1, 2, 3, 4}));
  EXPECT_EQ(SourceList.ColumnWidth, (std::array<int, 5>{60, 100, 150, 75, 640}));
  EXPECT_EQ(SourceList.ColumnVWidth, (std::array<int, 5>{0, 100, 150, 75, 640}));
  // Unlike the other two resets, this one overwrites all five sort entries, so no 9 is left.
  EXPECT_EQ(SourceList.ColumnSort, (std::array<int, 5>{2, 5, 0, 0, 0}));
}
