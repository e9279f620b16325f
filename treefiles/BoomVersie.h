#pragma once
// What the tree finder reads from a tree file's first bytes: whether it is a tree at all (its
// magic), the version of the program that last wrote it, and its person count. Every field is
// taken from a byte string that the caller read (from a file, or from a member of a zip archive in
// memory), so nothing here trusts a length it was not given.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/UnicodeString.h"

namespace boomversie {

// Bytes a caller needs to read from a tree file's start for everything below.
inline constexpr size_t kKopGrootte = 1956;
// The older header's size, and where it keeps the packed version.
inline constexpr size_t kOudeKopGrootte = 844;

// Whether the first u32 is a tree magic: 999, or 0x7E3C1300 to 0x7E3C1999.
bool IsBoomMagic(const std::string& kop);
// Whether the file starts with the 1956-byte tree record (a magic from 0x7E3C1300 on).
bool HasTreeRecord(const std::string& kop);

// A version as major, minor and release-candidate number, from the packed number of a tree header.
struct Versie {
  uint32_t Major = 0;
  uint32_t Minor = 0;
  uint32_t Release = 0;
  uint32_t Build = 0;
  bool Leesbaar = false;

  static Versie FromNumber(uint32_t packed);
  // "major.minor", with " RC " and the number for a release candidate; `onleesbaar` otherwise.
  UnicodeString GetText(const UnicodeString& onleesbaar) const;
  // Tree headers carry no beta flag: no version read from them is a test version.
  bool IsBeta() const { return false; }
  // -1, 0 or 1 against major.minor.
  int VergelijkHoofd(uint32_t major, uint32_t minor) const;
};

// The version in a tree file's header (`kop`, its first bytes).
Versie ReadVersion(const std::string& kop);
// The person count in the tree record of a current container.
uint32_t PersonenInRecord(const std::string& kop);
// The person count of an old person data file: (size - 20) / slot size, the slot size being the
// third u32 of its 20-byte header; 0 without a slot size or a whole header.
uint32_t PersonenInOudBestand(const std::string& header, int64_t size);

}  // namespace boomversie
