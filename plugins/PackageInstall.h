#pragma once
// Unpacking and putting in place of a signed package. Nothing is unpacked before the signature
// has verified; the archive is unpacked into a private staging folder (mode 0700) beside its
// target, refusing every hostile member, and only a complete unpacking replaces what was there.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/UnicodeString.h"

// A package that may not be installed; the message says why (Dutch).
class EPackageRefused : public Exception {
 public:
  using Exception::Exception;
};

struct UnpackLimits {
  uint64_t MaxEntryBytes = 64ull * 1024 * 1024;
  uint64_t MaxTotalBytes = 512ull * 1024 * 1024;
  size_t MaxEntries = 20000;
  // When set, a package that shares its target with the program's other files: it may bring only
  // its own description and what lies below its own folder ("help/"), nothing beside them.
  UnicodeString OwnDescription;
  UnicodeString OwnFolder;
};

// Why a member may not be unpacked under `limits`' own description and folder; empty when it may
// (and always when they are not set).
UnicodeString RefusalOfForeignMember(const UnicodeString& name, const UnpackLimits& limits);

// Why a member name may not be unpacked (absolute, a ".." step, a drive or colon, a backslash, a
// control character, an empty step); empty when it may.
UnicodeString RefusalOfMemberName(const UnicodeString& name);

// A plug-in folder's name taken from outside: refused when empty, ".", "..", or holding a path
// separator, a colon or a control character.
bool IsPlainPluginName(const UnicodeString& name);

// The folder of a plug-in inside the plug-ins folder: its direct child `name`, with a trailing
// "/". Throws EPackageRefused for a name that is not plain.
UnicodeString PluginTargetFolder(const UnicodeString& pluginsFolder, const UnicodeString& name);

class PackageStaging {
 public:
  // Makes the private staging folder inside `parent`. Throws EPackageRefused when it cannot.
  explicit PackageStaging(const UnicodeString& parent);
  // Removes the staging folder with whatever is still in it.
  ~PackageStaging();
  PackageStaging(const PackageStaging&) = delete;
  PackageStaging& operator=(const PackageStaging&) = delete;

  // Unpacks every member into the staging folder, each checked first; `progress` gets the number
  // of members and how many are done after each. Throws EPackageRefused (or EZipError for an
  // archive that cannot be read); the staging folder is then emptied.
  // `archive` holds the package's bytes, the very bytes whose signature was verified; `name` is
  // only for messages.
  void Unpack(const std::string& archive, const UnicodeString& name, const UnpackLimits& limits,
              const std::function<void(int count, int done)>& progress);
  // The folder the package was unpacked into.
  UnicodeString Unpacked() const;

  // Puts the unpacked folder in the place of `target` (a folder of its own): the old folder is
  // moved aside, the new one renamed in, and the old ".cfg" and ".qplg" files that the package does
  // not bring are carried over. Throws EPackageRefused, leaving the old folder in place.
  void ReplaceFolder(const UnicodeString& target);
  // Moves every unpacked file into `target`, replacing files of the same name. Throws
  // EPackageRefused at the first file that cannot be moved.
  void MergeInto(const UnicodeString& target);

  const UnicodeString& Folder() const { return folder_; }

 private:
  UnicodeString folder_;
};
