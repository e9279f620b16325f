#pragma once
// The system calls that change files and folders, each announced to FileChanges first, and the
// sync that makes them durable (the layer's own code calls these instead of the plain calls; reads
// and opens that create nothing go direct).
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <stdio.h>
#include <unistd.h>

#include "platform/runtime/FileChanges.h"

namespace changing {

// An open that may create or empty the file; an open that only reads or writes changes nothing yet.
inline int open(const char* path, int flags, mode_t mode = 0) {
  if ((flags & (O_CREAT | O_TRUNC)) && !FileChanges::Note((flags & O_CREAT) != 0)) return -1;
  return ::open(path, flags, mode);
}
inline int openat(int folder, const char* path, int flags, mode_t mode = 0) {
  if ((flags & (O_CREAT | O_TRUNC)) && !FileChanges::Note((flags & O_CREAT) != 0)) return -1;
  return ::openat(folder, path, flags, mode);
}
inline ssize_t write(int fd, const void* data, size_t size) {
  if (!FileChanges::NoteData()) return -1;
  return ::write(fd, data, size);
}
inline ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  if (!FileChanges::NoteData()) return -1;
  return ::pwrite(fd, data, size, offset);
}
inline ssize_t copy_file_range(int from, off_t* fromOffset, int to, off_t* toOffset, size_t size) {
  if (!FileChanges::NoteData()) return -1;
  return ::copy_file_range(from, fromOffset, to, toOffset, size, 0);
}
inline ssize_t copy_file_range(int from, int to, size_t size) { return copy_file_range(from, nullptr, to, nullptr, size); }
inline int ftruncate(int fd, off_t size) {
  if (!FileChanges::Note()) return -1;
  return ::ftruncate(fd, size);
}
inline int rename(const char* from, const char* to) {
  if (!FileChanges::Note(true)) return -1;
  return ::rename(from, to);
}
inline int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  if (!FileChanges::Note(true)) return -1;
  return ::renameat2(fromFolder, from, toFolder, to, flags);
}
inline int link(const char* from, const char* to) {
  if (!FileChanges::Note(true)) return -1;
  return ::link(from, to);
}
inline int unlink(const char* path) {
  if (!FileChanges::Note(true)) return -1;
  return ::unlink(path);
}
inline int unlinkat(int folder, const char* path, int flags) {
  if (!FileChanges::Note(true)) return -1;
  return ::unlinkat(folder, path, flags);
}
inline int mkdir(const char* path, mode_t mode) {
  if (!FileChanges::Note(true)) return -1;
  return ::mkdir(path, mode);
}
inline char* mkdtemp(char* pattern) {
  if (!FileChanges::Note(true)) return nullptr;
  return ::mkdtemp(pattern);
}
inline int rmdir(const char* path) {
  if (!FileChanges::Note(true)) return -1;
  return ::rmdir(path);
}
inline int chmod(const char* path, mode_t mode) {
  if (!FileChanges::Note()) return -1;
  return ::chmod(path, mode);
}
inline int fchmod(int fd, mode_t mode) {
  if (!FileChanges::Note()) return -1;
  return ::fchmod(fd, mode);
}
inline int futimens(int fd, const struct timespec times[2]) {
  if (!FileChanges::Note()) return -1;
  return ::futimens(fd, times);
}
inline int utimensat(int folder, const char* path, const struct timespec times[2], int flags) {
  if (!FileChanges::Note()) return -1;
  return ::utimensat(folder, path, times, flags);
}
inline int lsetxattr(const char* path, const char* name, const void* value, size_t size, int flags) {
  if (!FileChanges::Note()) return -1;
  return ::lsetxattr(path, name, value, size, flags);
}
// Not a change, but where a change is made durable; tests may switch it off (FileChanges).
inline int fsync(int fd) { return FileChanges::SyncsToDisk() ? ::fsync(fd) : 0; }
// Starts the disk writes of what the file holds so far without waiting for them, so that a later
// fsync has less left to wait for; no promise of durability by itself.
inline int start_writeback(int fd) {
  return FileChanges::SyncsToDisk() ? ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) : 0;
}
inline int lremovexattr(const char* path, const char* name) {
  if (!FileChanges::Note()) return -1;
  return ::lremovexattr(path, name);
}

}  // namespace changing
