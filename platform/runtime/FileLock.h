#pragma once
// Lock files and the in-use test. Locks are open-file-description locks: they belong to one open
// of the file, so two opens in one process conflict as two processes do, closing another
// descriptor of the file drops nothing, and the kernel releases them when the holder ends, however
// it ends. Open TFileStreams hold one too, so that the in-use test sees our own open files.
#include "platform/runtime/UnicodeString.h"

class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  // Creates the file when it is missing and holds it exclusively while the object lives; an
  // existing file is emptied once it is held. A file held elsewhere is left as it was. A link or
  // anything but a regular file is refused and never written through. On failure the answer holds
  // nothing and FileSystem::LastErrorText says why.
  static FileLock CreateAndLock(const UnicodeString& path);

  // Holds the folder exclusively while the object lives, waiting while another open of it holds it
  // (in this process or another). For short steps that must not run at once for one folder. A link
  // is refused; on failure the answer holds nothing and FileSystem::LastErrorText says why.
  static FileLock HoldFolder(const UnicodeString& folder);

  // True when some open of the file, in this process or another, holds a lock on it or keeps it
  // open as a stream; also when it exists but cannot be opened to find out. False for a missing file.
  static bool IsLocked(const UnicodeString& path);
  // As IsLocked, but only an open that may write counts: others that merely read the file do not.
  static bool IsWriteLocked(const UnicodeString& path);

  // Places this descriptor's lock on the whole file without waiting: exclusive (the descriptor
  // must be open for writing) or shared (open for reading). False when another open holds a lock
  // that conflicts; errno says why.
  static bool LockDescriptor(int fd, bool exclusive);
  // True when an open other than this descriptor's holds any lock on the file.
  static bool OthersHoldLock(int fd);

  bool IsHeld() const { return fd_ >= 0; }
  explicit operator bool() const { return IsHeld(); }
  void Release();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};
