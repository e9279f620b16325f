#pragma once
// Files written where a planted link or a name from outside input could otherwise steer the write:
// made inside one open folder only, never through a symbolic link, and synced to the disk before a
// rename makes them count. The tree's container and its working folder use them.
#include <cstddef>
#include <cstdint>

#include "platform/runtime/Streams.h"
#include "platform/runtime/UnicodeString.h"

// A folder held open, so that every file made through it lands in this very folder, even when its
// path is swapped for a link meanwhile.
class FolderHandle {
 public:
  FolderHandle() = default;
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  ~FolderHandle() { Close(); }

  // Opens an existing folder that is not a symbolic link and belongs to this user. False when it
  // cannot; FileSystem::LastErrorText says why.
  bool Open(const UnicodeString& path);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();
  // Makes the creations and renames inside the folder durable.
  bool Sync() const;

  // For the layer's own streams.
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
};

// A plain file name: not empty, not "." or "..", no "/", no NUL or other control character, and at
// most 255 bytes in UTF-8. Only such a name may be made inside a FolderHandle.
bool IsPlainFileName(const UnicodeString& name);

// Makes one new folder that only this user may enter (mode 0700); false, touching nothing, when
// anything exists at the path already.
bool CreatePrivateFolder(const UnicodeString& path);
// Makes a new private folder in `parent` named `prefix` and six random characters; its path, or
// an empty string when none could be made.
UnicodeString CreateUniqueFolder(const UnicodeString& parent, const UnicodeString& prefix);

// A file opened for writing that must reach the disk: created or emptied (Create), or an existing
// regular file opened for reading and writing without being emptied (Existing). A symbolic link in
// the file's place is refused and never followed. Unlike TFileStream it takes no share lock.
class TSyncFileStream : public TStream {
 public:
  enum class OpenKind { Create, Existing };

  // Throws EFCreateError (Create) or EFOpenError (Existing) naming the file and the reason.
  TSyncFileStream(const UnicodeString& path, OpenKind kind);
  // Creates or empties `name`, which must be a plain file name, inside the open folder.
  TSyncFileStream(const FolderHandle& folder, const UnicodeString& name);
  ~TSyncFileStream() override;
  TSyncFileStream(const TSyncFileStream&) = delete;
  TSyncFileStream& operator=(const TSyncFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() const override;
  void SetSize(int64_t size) override;

  // Copies `count` bytes of `source` from its position to this stream's position; the kernel
  // copies where the file system lets it, without the bytes passing through this process. Both
  // positions move on by what was copied. Throws EReadError when the source ends early and
  // EWriteError when the copy cannot be written.
  void CopyFromFile(TFileStream& source, int64_t count);
  // Starts the disk writes of what was written so far, without waiting: a long file written in
  // parts then has little left for its Sync.
  void StartWriteback();
  // Writes the file's data to the disk. Throws EWriteError.
  void Sync();
  // Clears every write bit of the open file (the read-only mark). False when refused.
  bool MakeReadOnly();
  // Closes now, so that a late write error is seen. Throws EWriteError.
  void Close();

 protected:
  // A short read or write names the file and the system's reason (a full disk, no rights).
  [[noreturn]] void ShortTransfer(bool writing) const override;

 private:
  void OpenAt(int folder, const UnicodeString& shownName, const std::string& nativeName, OpenKind kind);

  UnicodeString fileName_;
  int fd_ = -1;
  int64_t position_ = 0;
  int lastError_ = 0;  // why the last read or write stopped short
};

// Bytes from the system's random source. Throws Exception when it cannot deliver them.
void RandomBytes(void* buffer, size_t count);
