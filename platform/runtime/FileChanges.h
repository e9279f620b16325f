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
// Called by the layer right before each change.
void Note();

// Whether the layer's syncs reach the disk. A test that kills processes may switch them off: what a
// killed process wrote is kept by the kernel all the same, and the runs go many times faster.
void SetSyncsToDisk(bool on);
bool SyncsToDisk();

}  // namespace FileChanges
