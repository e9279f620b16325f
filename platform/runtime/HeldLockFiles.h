#pragma once
// Which lock files this process holds. The locks themselves cannot tell which process holds them
// (two opens in one process conflict as two processes do), so the layer keeps its own list of the
// files held through FileLock::CreateAndLock.
#include "platform/runtime/UnicodeString.h"

// True when this process holds the file at `path` through a CreateAndLock that is still held.
bool IsLockFileHeldHere(const UnicodeString& path);
