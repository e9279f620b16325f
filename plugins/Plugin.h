#pragma once
// The description of one installable package (the program, its help, its report templates or a
// plug-in), read from key=value lines: a ".qplg" file, a version file from the web, or the
// description inside a package.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "plugins/OrvVersion.h"

class TStringList;

class Plugin {
 public:
  enum Type : int32_t { Program = 0, Help = 1, Reports = 2, PlugIn = 3 };

  Plugin(const UnicodeString& name, const UnicodeString& folder);

  // Fills the record from the lines; false (nothing stored) for no lines or a first line without a
  // known key. Later unknown lines are skipped; fields whose keys are absent keep their values.
  // A version value that is no dotted run of integers throws EConvertError.
  bool ReadDescription(const TStringList* lines);

  const UnicodeString& GetPluginName() const { return name_; }
  void SetPluginName(const UnicodeString& name) { name_ = name; }
  OrvVersion GetVersion() const { return version_; }
  void SetVersion(const UnicodeString& text) { version_ = OrvVersion(text, false); }
  OrvVersion GetCurrentVersion() const { return currentVersion_; }
  void SetCurrentVersion(const UnicodeString& text) { currentVersion_ = OrvVersion(text, false); }
  OrvVersion GetOrvelinVersion() const { return orvelinVersion_; }
  void SetOrvelinVersion(const UnicodeString& text) { orvelinVersion_ = OrvVersion(text, false); }
  const UnicodeString& GetFolderRef() const { return folder_; }
  void SetFolder(const UnicodeString& folder) { folder_ = folder; }
  UnicodeString GetDownload() const { return download_; }
  void SetDownload(const UnicodeString& download) { download_ = download; }
  UnicodeString GetInfo() const { return info_; }
  void SetInfo(const UnicodeString& info) { info_ = info; }
  UnicodeString GetVersionFile() const { return versionFile_; }
  void SetVersionFile(const UnicodeString& versionFile) { versionFile_ = versionFile; }
  UnicodeString GetAuthor() const { return author_; }
  void SetAuthor(const UnicodeString& author) { author_ = author; }
  int32_t GetType() const { return type_; }
  void SetType(int32_t type) { type_ = type; }
  bool GetInstallFailed() const { return installFailed_; }
  void SetInstallFailed(bool failed) { installFailed_ = failed; }
  bool GetVersionUnknown() const { return versionUnknown_; }
  void SetVersionUnknown(bool unknown) { versionUnknown_ = unknown; }
  bool GetCheckAutoUpdate() const { return checkAutoUpdate_; }
  void SetCheckAutoUpdate(bool check) { checkAutoUpdate_ = check; }
  // The person asked in the manager for this package although it is older than what is installed;
  // without that the installer refuses a lower version.
  bool GetOlderAllowed() const { return olderAllowed_; }
  void SetOlderAllowed(bool allowed) { olderAllowed_ = allowed; }
  // The last installation was refused only because the package is older than what is installed.
  bool GetRefusedAsOlder() const { return refusedAsOlder_; }
  void SetRefusedAsOlder(bool refused) { refusedAsOlder_ = refused; }
  // Why the last installation failed; empty when it did not.
  const UnicodeString& GetFailureReason() const { return failureReason_; }
  void SetFailureReason(const UnicodeString& reason) { failureReason_ = reason; }

 private:
  // Stores the value under the key; false when the key is none of the description's.
  bool Store(const UnicodeString& key, const UnicodeString& value);

  UnicodeString name_;
  OrvVersion version_{0, 0, 0, 0};
  OrvVersion currentVersion_{0, 0, 0, 0};
  OrvVersion orvelinVersion_;
  UnicodeString folder_;
  UnicodeString download_;
  UnicodeString info_;
  UnicodeString versionFile_;
  UnicodeString author_;
  int32_t type_ = PlugIn;
  bool installFailed_ = false;
  bool versionUnknown_ = true;
  bool checkAutoUpdate_ = false;
  bool olderAllowed_ = false;
  bool refusedAsOlder_ = false;
  UnicodeString failureReason_;
};

// The main window's list of known packages: the program, its help, its report templates, then the
// plug-ins.
using PluginList = std::vector<Plugin>;
