#pragma once
// One row per stored setting: where it lives in its ini file, the global it fills, its default and
// when it is read and written. The readers and writers of the settings files walk the same table,
// so a reader and its writer cannot drift apart, and dialogs find a setting by section and key.
#include <atomic>
#include <functional>
#include <variant>
#include <vector>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/UnicodeString.h"

using SettingTarget = std::variant<bool*, std::atomic<bool>*, int*, UnicodeString*>;

enum SettingFlags : unsigned {
  kSettingWriteOnly = 1,           // written, never read back (a fixed or mirrored value)
  kSettingTestBuildOnly = 2,       // read and written only in test builds
  kSettingHiddenSwitchWrite = 4,   // always read, written only while the hidden switch is active
};

struct SettingEntry {
  UnicodeString Section;
  UnicodeString Key;
  SettingTarget Target;
  int Number = 0;                          // the default of a bool or an integer
  std::function<int()> ComputedNumber;     // a default that depends on other values, when set
  std::function<UnicodeString()> Text;     // the default of a text, computed as it is read
  unsigned Flags = 0;

  bool IsText() const { return std::holds_alternative<UnicodeString*>(Target); }
  // The default as the reader takes it at this moment.
  int DefaultNumber() const { return ComputedNumber ? ComputedNumber() : Number; }
  UnicodeString DefaultText() const { return Text ? Text() : UnicodeString(); }
  // The global's value as the file holds it: "1"/"0", decimal, or the text.
  UnicodeString FileValue() const;
};

using SettingTable = std::vector<SettingEntry>;

// Reads every entry that this build reads into its global; missing or unparsable values take the
// entry's default.
void ReadSettingTable(const TIniFile& ini, const SettingTable& table);
// Writes every entry that this build writes, in table order, in one rewrite of the file; keys that
// are not written keep what the file holds. Throws "Unable to write to <file>" and then writes none.
void WriteSettingTable(TIniFile& ini, const SettingTable& table);
// The entry of a section and key (without regard to case), or null.
const SettingEntry* FindSetting(const SettingTable& table, const UnicodeString& section, const UnicodeString& key);

// Builds a table section by section, in the order the file is written.
class SettingTableBuilder {
 public:
  SettingTableBuilder& Section(const UnicodeString& name);
  SettingTableBuilder& Bool(const UnicodeString& key, bool& global, bool fallback, unsigned flags = 0);
  SettingTableBuilder& Bool(const UnicodeString& key, std::atomic<bool>& global, bool fallback, unsigned flags = 0);
  SettingTableBuilder& Int(const UnicodeString& key, int& global, int fallback, unsigned flags = 0);
  SettingTableBuilder& Int(const UnicodeString& key, int& global, std::function<int()> fallback);
  SettingTableBuilder& Text(const UnicodeString& key, UnicodeString& global,
                            std::function<UnicodeString()> fallback = {}, unsigned flags = 0);
  SettingTable Take() { return std::move(table_); }

 private:
  SettingTableBuilder& Add(const UnicodeString& key, SettingTarget target, int number, unsigned flags);

  UnicodeString section_;
  SettingTable table_;
};
