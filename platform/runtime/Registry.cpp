/*
 * Maps key paths to ini sections and typed values to marked lines, and back. OpenKey settles the
 * path from which the later reads, writes and deletes derive their section, so the wanted key must
 * be opened first; otherwise they work on the root. TryParseInteger alone decides whether a stored
 * line counts as an integer, for both read methods.
 */
#include "platform/runtime/Registry.h"

#include <cstdint>

#include "platform/runtime/Exception.h"
#include "platform/runtime/StandardFolders.h"

namespace {

const char16_t kRoot[] = u"HKCU";
const char16_t kText[] = u"sz:";
const char16_t kInteger[] = u"dword:";

// The key's parts joined by single "\", without a leading or trailing one.
UnicodeString Normalized(const UnicodeString& path) {
  UnicodeString out;
  for (int i = 1; i <= path.Length(); ++i) {
    if (path[i] != u'\\') {
      out += path[i];
    } else if (!out.IsEmpty() && out.LastChar() != u'\\') {
      out += u'\\';
    }
  }
  if (out.LastChar() == u'\\') out.SetLength(out.Length() - 1);
  return out;
}

UnicodeString SectionOf(const UnicodeString& path) {
  return path.IsEmpty() ? UnicodeString(kRoot) : UnicodeString(kRoot) + u"\\" + path;
}

bool KeyExists(const TIniFile& ini, const UnicodeString& section) {
  if (section == kRoot || ini.SectionExists(section)) return true;
  // The closing "\" keeps a sibling from counting as a subkey: "HKCU\A\B" makes "HKCU\A" exist,
  // "HKCU\AB" does not.
  const UnicodeString prefix = section + u"\\";
  for (const UnicodeString& s : ini.ReadSections()) {
    if (s.Length() > prefix.Length() && s.SubString(1, prefix.Length()).EqualsIC(prefix)) return true;
  }
  return false;
}

bool TryParseInteger(const UnicodeString& stored, int& out) {
  const int mark = UnicodeString(kInteger).Length();
  // Needs one to eight digits after the mark; more than eight would not fit the 32 bits of the
  // value.
  if (!stored.SubString(1, mark).EqualsIC(kInteger) || stored.Length() == mark || stored.Length() > mark + 8) {
    return false;
  }
  uint32_t value = 0;
  for (int i = mark + 1; i <= stored.Length(); ++i) {
    const char16_t c = stored[i];
    const int digit = c >= u'0' && c <= u'9' ? c - u'0'
                      : c >= u'a' && c <= u'f' ? c - u'a' + 10
                      : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                               : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  // The bits are taken as signed, so "dword:ffffffff" reads as -1, matching the unsigned cast in
  // WriteInteger.
  out = static_cast<int32_t>(value);
  return true;
}

Exception WrongType(const UnicodeString& name) { return Exception("Invalid data type for '" + name + "'"); }

}  // namespace

UnicodeString TRegistry::StoreFileName() { return StandardFolders::SettingsFolder() + u"/registry.ini"; }

TRegistry::TRegistry() : ini_(StoreFileName()) {}

bool TRegistry::OpenKey(const UnicodeString& key, bool canCreate) {
  const bool absolute = key.StartsWith(u"\\") || path_.IsEmpty();
  // Joining comes before normalising, so an empty key gives the current path again and doubled or
  // trailing "\" do no harm.
  const UnicodeString path = Normalized(absolute ? key : path_ + u"\\" + key);
  const UnicodeString section = SectionOf(path);
  if (!KeyExists(ini_, section)) {
    if (!canCreate) return false;
    try {
      ini_.CreateSection(section);
    } catch (const Exception&) {
      return false;
    }
  }
  // Reached only on success: after a failed open the previous key stays the current one.
  path_ = path;
  return true;
}

void TRegistry::CloseKey() { path_ = UnicodeString(); }

UnicodeString TRegistry::Section() const { return SectionOf(path_); }

bool TRegistry::ValueExists(const UnicodeString& name) const { return ini_.ValueExists(Section(), name); }

UnicodeString TRegistry::ReadString(const UnicodeString& name) const {
  if (!ValueExists(name)) return UnicodeString();
  const UnicodeString stored = ini_.ReadString(Section(), name, UnicodeString());
  int ignored = 0;
  // Only a well-formed integer is refused. A line such as "dword:xyz" fails to parse and is
  // returned whole as text.
  if (TryParseInteger(stored, ignored)) throw WrongType(name);
  const int mark = UnicodeString(kText).Length();
  return stored.SubString(1, mark).EqualsIC(kText) ? stored.SubString(mark + 1, stored.Length()) : stored;
}

int TRegistry::ReadInteger(const UnicodeString& name) const {
  if (!ValueExists(name)) throw Exception("Failed to get data for '" + name + "'");
  int value = 0;
  if (!TryParseInteger(ini_.ReadString(Section(), name, UnicodeString()), value)) throw WrongType(name);
  return value;
}

void TRegistry::WriteString(const UnicodeString& name, const UnicodeString& value) {
  // The mark goes before any text, so a value that itself begins with "dword:" is stored as
  // "sz:dword:..." and reads back as text.
  ini_.WriteString(Section(), name, kText + value);
}

void TRegistry::WriteInteger(const UnicodeString& name, int value) {
  ini_.WriteString(Section(), name, kInteger + IntToHex(static_cast<uint32_t>(value), 8));
}

bool TRegistry::DeleteValue(const UnicodeString& name) {
  if (!ValueExists(name)) return false;
  ini_.DeleteKey(Section(), name);
  return true;
}
