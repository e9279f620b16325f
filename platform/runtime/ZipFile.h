#pragma once
// Zip archives, over libzip: writing a new archive of whole files (deflated, UTF-8 names, Zip64
// where the sizes need it) and reading an archive's member list and the first bytes of a member in
// memory. Nothing here extracts a member to disk: member names are outside input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"

struct zip;

class TZipFile {
 public:
  TZipFile() = default;
  ~TZipFile() { Close(); }
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;

  // ---- Reading ----
  // Opens an existing archive for reading; false (nothing held) when it is no readable zip.
  bool Open(const UnicodeString& path);
  void Close();
  bool IsOpen() const { return archive_ != nullptr; }
  int Count() const;
  // The member's name as stored ("/" or "\" separators as written); empty outside the list.
  UnicodeString Name(int index) const;
  // The uncompressed size the archive records; -1 when unknown.
  int64_t Size(int index) const;
  // At most `limit` bytes from the start of the member, inflated in memory. Throws EReadError
  // when the member cannot be read.
  std::string ReadPrefix(int index, size_t limit) const;

  // ---- Writing ----
  struct Member {
    UnicodeString Source;  // the file whose bytes are stored
    UnicodeString Name;    // the name in the archive
  };
  // Writes a new archive holding the members, in order, deflated. A file of that name is replaced
  // only once the new archive is complete; the archive is then read back whole (every member's
  // size and checksum) before the call counts as done. Throws Exception with the reason.
  static void WriteArchive(const UnicodeString& path, const std::vector<Member>& members);

 private:
  zip* archive_ = nullptr;
};
