#pragma once
// A file that is only ever added to at its end, as the program's logs are. Each Append is one
// write at the end of the file, so what one call hands over arrives whole, never split by another
// writer. While the file is open others may read it but not write it (the deny-write share of the
// original platform, held as the file lock of FileLock.h).
#include <string_view>

#include "platform/runtime/UnicodeString.h"

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile() { Close(); }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens an existing regular file for appending. False, with nothing held, when it cannot be
  // opened, is no regular file, or another open holds it; FileSystem::LastErrorText says why.
  bool Open(const UnicodeString& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Writes every byte at the end of the file; false when not all of them could be written.
  bool Append(std::string_view bytes);

  // Creates a new file holding `bytes` that only its owner may read and write. False when the
  // name exists already (a link included: it is never followed) or the file cannot be written; a
  // half-written file is removed again.
  static bool CreatePrivate(const UnicodeString& path, std::string_view bytes);

 private:
  int fd_ = -1;
};
