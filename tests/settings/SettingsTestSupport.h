#pragma once
// Helpers of the settings tests: a clean start (every settings global zero, every flag off, an
// empty settings folder), and reading or setting a global through its table target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"

namespace settingstest {

// The global as the file would hold it.
inline UnicodeString ValueOf(const SettingTarget& target) {
  return SettingEntry{{}, {}, target, 0, {}, {}, 0}.FileValue();
}

// Sets the global from its file form.
inline void SetValue(const SettingTarget& target, const UnicodeString& value) {
  struct Setter {
    const UnicodeString& v;
    void operator()(bool* b) const { *b = v.ToIntDef(0) != 0; }
    void operator()(std::atomic<bool>* b) const { *b = v.ToIntDef(0) != 0; }
    void operator()(int* i) const { *i = v.ToIntDef(0); }
    void operator()(UnicodeString* s) const { *s = v; }
  };
  std::visit(Setter{value}, target);
}

// Write-only entries are left alone: they hold fixed values or mirror a global cleared elsewhere.
inline void ClearTable(const SettingTable& table) {
  for (const SettingEntry& e : table) {
    if (!(e.Flags & kSettingWriteOnly)) SetValue(e.Target, e.IsText() ? UnicodeString() : UnicodeString(u"0"));
  }
}

inline UnicodeString SettingsFolder() { return StandardFolders::SettingsFolder() + u"/"; }

// Every test starts as the program does on a new machine.
class CleanSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearTable(nsOrvelinSettings::Table());
    ClearTable(nsProgrammaSettings::Table());
    nsProgrammaSettings::ProfileIni = u"Orvelin.ini";
    nsProgrammaSettings::PersonsListUnsortableColumns = {};
    nsOrvelin::DownloadServer = u"https://download.orvelin.nl";
    nsOrvelin::RelayServer = u"https://relay.orvelin.nl";
    nsOrvelin::RelayDevelopmentServer = u"http://localhost";
    nsOrvelin::MatchResultServer = u"https://www.myheritage.com";
    nsOrvelin::TestBuild = false;
    nsOrvelin::ReleaseCandidate = false;
    nsOrvelin::HiddenSwitchActive = false;
    nsOrvelin::OnlineMatchingState = 0;
    FileSystem::DeleteTree(StandardFolders::SettingsFolder());
  }
};

}  // namespace settingstest
