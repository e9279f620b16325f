/*
 * Forwards to FileLock and keeps no state.
 */
#include "core/libFileLock.h"

#include "platform/runtime/FileSystem.h"

// A path found missing skips the lock test.
bool IsFileLocked(const UnicodeString& path) { return FileSystem::FileExists(path) && FileLock::IsLocked(path); }

FileLock CreateAndLockFile(const UnicodeString& path) { return FileLock::CreateAndLock(path); }
