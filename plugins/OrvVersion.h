#pragma once
// The version number of the program, of tree files and of plug-in packages: four numbers with a
// beta flag, a status and the file it was read from. A small value type, copied freely.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

class OrvVersion {
 public:
  enum Status : uint32_t { Valid = 0, NotRead = 1, Unreadable = 2 };

  // Reads the version of a file: the running program (its build-time version), a tree file, a
  // plug-in description, or any other file by its last-write date.
  explicit OrvVersion(const UnicodeString& fileName);
  OrvVersion(uint32_t major, uint32_t minor, uint32_t release, uint32_t build);
  // Throws EConvertError when a part of the dotted text is no integer (see SetText).
  OrvVersion(const UnicodeString& text, bool beta);

  // The version of the running program, compiled into it: major and minor of its version number,
  // the release-candidate number as release and, in a beta build, the beta number as build.
  static OrvVersion Running();

  void LoadFromFile(const UnicodeString& fileName);
  void LoadFromExe(const UnicodeString& fileName);
  void LoadFromTree(const UnicodeString& fileName);
  void LoadFromPlugin(const UnicodeString& fileName);
  void LoadFromFileDate(const UnicodeString& fileName);

  // The four numbers from a dotted text; the last part takes the whole rest. Throws EConvertError
  // for a part that is no integer, keeping the parts read before it.
  void SetText(const UnicodeString& text);
  void SetPacked(uint32_t value);
  uint32_t GetPacked() const;

  uint32_t GetMajor() const { return major_; }
  uint32_t GetMinor() const { return minor_; }
  uint32_t GetRelease() const { return release_; }
  uint32_t GetBuild() const { return build_; }
  bool GetBetaFlag() const { return beta_; }
  uint32_t GetStatus() const { return status_; }
  const UnicodeString& GetFileName() const { return fileName_; }

  bool IsBeta() const;
  // "5.2", "5.2 RC 3" or "5.2.0.7 (Beta)"; `unreadable` when the version could not be read.
  UnicodeString GetText(const UnicodeString& unreadable) const;
  // "5", "5.1", "5.0.2", "5.1.0.3": trailing zero parts left off; empty when unreadable.
  UnicodeString GetShortText() const;

  // Equality looks at the four numbers only; the order lets a final build (0) rank above its
  // betas when either side carries the beta flag.
  bool operator==(const OrvVersion& other) const;
  bool operator>(const OrvVersion& other) const;
  bool operator<(const OrvVersion& other) const;
  bool operator>=(const OrvVersion& other) const { return !(*this < other); }
  bool operator<=(const OrvVersion& other) const { return !(*this > other); }

 private:
  // -1, 0 or 1 as this version ranks below, level with or above `other`.
  int Rank(const OrvVersion& other) const;

  uint32_t major_ = 0;
  uint32_t minor_ = 0;
  uint32_t release_ = 0;
  uint32_t build_ = 0;
  bool beta_ = true;
  uint32_t status_ = Valid;
  UnicodeString fileName_;
};
