#pragma once
// Every system call by which the layer changes a file or a folder (a file made, written, cut,
// renamed or removed, its mode or mark changed, a folder made or removed) is announced here first.
// Crash tests count them and have a process killed just before any one of them, as a kill or a
// crash at that moment would leave the files.
#include <cstdint>

namespace FileChanges {

// The changes this process has begun so far.
uint64_t Count();
// The process kills itself (SIGKILL) just before its n-th change from now on, 1 being the next
// one; 0 disarms. Tests arm it in a child process.
void KillBefore(uint64_t n);
// The n-th change from now on (1: the next one) fails with `error` instead of happening, as a
// write on a full disk would; 0 disarms. With `lasting`, every later change of a folder (a file
// made, renamed, linked or removed, a folder made or removed) fails the same way, as in a folder
// that has turned unwritable, until disarmed. Tests arm it in their own process.
void FailBefore(uint64_t n, int error, bool lasting = false);
// As a disk that fills up: the n-th change from now on and every later write of a file's bytes fail
// with `error` (a file cut short, its marks and the folder's entries change as before), until
// FailBefore(0, 0) disarms.
void FailWritesFrom(uint64_t n, int error);

// Called by the layer right before each change; `ofFolder` when it changes a folder's entries.
// False when the change must fail: errno then holds the reason, and the caller does not make it.
bool Note(bool ofFolder = false);
// The same for a write of a file's bytes, which needs room on the disk.
bool NoteData();

// Whether the layer's syncs reach the disk. A test that kills processes may switch them off: what a
// killed process wrote is kept by the kernel all the same, and the runs go many times faster.
void SetSyncsToDisk(bool on);
bool SyncsToDisk();

}  // namespace FileChanges
