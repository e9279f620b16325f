#pragma once
// The registry stand-in: the per-user registry values the system reads and writes live in the ini
// file "registry.ini" of the settings folder, one section per key, named by its path below the
// current user's root: "HKCU\Software\Kolvinger\Orvelin". Each value line carries its type,
// "sz:" + text or "dword:" + 8 hexadecimal digits, so that reading a value as the wrong type fails
// as it does in the registry; a line without a type mark (written by hand) is text.
#include "platform/runtime/IniFile.h"
#include "platform/runtime/UnicodeString.h"

class TRegistry {
 public:
  TRegistry();

  // The ini file that holds the values.
  static UnicodeString StoreFileName();

  // Opens `key`: a path with a leading "\" starts at the root, any other below the open key. A key
  // that does not exist opens only with `canCreate`, which creates it; a key exists when it was
  // created or has values, or when a key below it does. Answers false when the key is not open.
  bool OpenKey(const UnicodeString& key, bool canCreate);
  void CloseKey();
  // The open key's path below the root ("Software\Kolvinger\Orvelin"); empty for the root.
  const UnicodeString& CurrentPath() const { return path_; }

  // The values of the open key (of the root while none is open); names are found without regard
  // to case. A missing text reads as empty; reading a missing integer, or a value of the other
  // type, throws Exception. A write that cannot be stored throws Exception.
  bool ValueExists(const UnicodeString& name) const;
  UnicodeString ReadString(const UnicodeString& name) const;
  int ReadInteger(const UnicodeString& name) const;
  void WriteString(const UnicodeString& name, const UnicodeString& value);
  void WriteInteger(const UnicodeString& name, int value);
  bool DeleteValue(const UnicodeString& name);  // false when there was no such value

 private:
  UnicodeString Section() const;

  TIniFile ini_;
  UnicodeString path_;
};
