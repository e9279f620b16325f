#pragma once
// The in-use test of a single file and the lock file that an open tree holds. Both rest on the
// layer's lock files: a lock belongs to one open of the file, so a second open in this process
// conflicts as another process does, and the kernel drops it when its holder ends.
#include "platform/runtime/FileLock.h"
#include "platform/runtime/UnicodeString.h"

// True when some open of the file, in this process or another, holds it or keeps it open as a
// stream, and also when it exists but cannot be opened to find out; false for a missing file.
bool IsFileLocked(const UnicodeString& path);

// Creates the lock file (or takes an existing one that nobody holds) and holds it for as long as
// the answer lives; closing the tree releases it. A file held elsewhere, a link or anything but a
// regular file is refused and left as it was: the answer then holds nothing.
FileLock CreateAndLockFile(const UnicodeString& path);
