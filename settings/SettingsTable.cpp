/*
 * Moves settings between ini files and the globals that hold them, driven by a table of entries. A
 * builder fills the table, each entry taking the section named last; the reader and the writer
 * then walk it in order, and two flag checks decide which entries take part. std::visit picks the
 * conversion by the type of the target pointer. The table stores bare pointers, so the globals
 * must outlive it.
 */
#include "settings/SettingsTable.h"

#include "settings/nsOrvelin.h"

namespace {

bool ReadInThisBuild(const SettingEntry& entry) {
  // Write-only is tested first, so it rules out reading whatever the other flags say. The
  // hidden-switch flag plays no part here.
  if (entry.Flags & kSettingWriteOnly) return false;
  return !(entry.Flags & kSettingTestBuildOnly) || nsOrvelin::TestBuild;
}

bool WrittenInThisBuild(const SettingEntry& entry) {
  // The two conditions add up: an entry with flags 2 and 4 is written only in a test build and
  // while the hidden switch is active.
  if ((entry.Flags & kSettingTestBuildOnly) && !nsOrvelin::TestBuild) return false;
  return !(entry.Flags & kSettingHiddenSwitchWrite) || nsOrvelin::HiddenSwitchActive;
}

void ReadEntry(const TIniFile& ini, const SettingEntry& entry) {
  struct Reader {
    const TIniFile& ini;
    const SettingEntry& e;
    void operator()(bool* b) const { *b = ini.ReadBool(e.Section, e.Key, e.DefaultNumber() != 0); }
    void operator()(std::atomic<bool>* b) const { *b = ini.ReadBool(e.Section, e.Key, e.DefaultNumber() != 0); }
    void operator()(int* i) const { *i = ini.ReadInteger(e.Section, e.Key, e.DefaultNumber()); }
    void operator()(UnicodeString* s) const { *s = ini.ReadString(e.Section, e.Key, e.DefaultText()); }
  };
  std::visit(Reader{ini, entry}, entry.Target);
}

}  // namespace

UnicodeString SettingEntry::FileValue() const {
  struct Value {
    UnicodeString operator()(const bool* b) const { return *b ? u"1" : u"0"; }
    UnicodeString operator()(const std::atomic<bool>* b) const { return b->load() ? u"1" : u"0"; }
    UnicodeString operator()(const int* i) const { return IntToStr(*i); }
    UnicodeString operator()(const UnicodeString* s) const { return *s; }
  };
  return std::visit(Value{}, Target);
}

void ReadSettingTable(const TIniFile& ini, const SettingTable& table) {
  for (const SettingEntry& entry : table) {
    if (ReadInThisBuild(entry)) ReadEntry(ini, entry);
  }
}

void WriteSettingTable(TIniFile& ini, const SettingTable& table) {
  std::vector<TIniFile::Value> values;
  values.reserve(table.size());
  for (const SettingEntry& entry : table) {
    if (WrittenInThisBuild(entry)) values.push_back({entry.Section, entry.Key, entry.FileValue()});
  }
  ini.WriteValues(values);
}

const SettingEntry* FindSetting(const SettingTable& table, const UnicodeString& section, const UnicodeString& key) {
  // The first match wins, and the pointer leads into the table itself, so it holds only as long as
  // the table is not changed or destroyed.
  for (const SettingEntry& entry : table) {
    if (entry.Section.EqualsIC(section) && entry.Key.EqualsIC(key)) return &entry;
  }
  return nullptr;
}

SettingTableBuilder& SettingTableBuilder::Section(const UnicodeString& name) {
  section_ = name;
  return *this;
}

SettingTableBuilder& SettingTableBuilder::Add(const UnicodeString& key, SettingTarget target, int number,
                                              unsigned flags) {
  table_.push_back(SettingEntry{section_, key, target, number, {}, {}, flags});
  return *this;
}

SettingTableBuilder& SettingTableBuilder::Bool(const UnicodeString& key, bool& global, bool fallback, unsigned flags) {
  return Add(key, &global, fallback ? 1 : 0, flags);
}

SettingTableBuilder& SettingTableBuilder::Bool(const UnicodeString& key, std::atomic<bool>& global, bool fallback,
                                               unsigned flags) {
  return Add(key, &global, fallback ? 1 : 0, flags);
}

SettingTableBuilder& SettingTableBuilder::Int(const UnicodeString& key, int& global, int fallback, unsigned flags) {
  return Add(key, &global, fallback, flags);
}

SettingTableBuilder& SettingTableBuilder::Int(const UnicodeString& key, int& global, std::function<int()> fallback) {
  Add(key, &global, 0, 0);
  // The 0 given to Add is a filler: DefaultNumber calls this function instead once it is set. It
  // runs at the moment of reading, so a default built on another setting sees that setting's file
  // value only if its entry stands earlier in the table.
  table_.back().ComputedNumber = std::move(fallback);
  return *this;
}

SettingTableBuilder& SettingTableBuilder::Text(const UnicodeString& key, UnicodeString& global,
                                               std::function<UnicodeString()> fallback, unsigned flags) {
  Add(key, &global, 0, flags);
  table_.back().Text = std::move(fallback);
  return *this;
}
