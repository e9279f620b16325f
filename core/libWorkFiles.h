#pragma once
// The work files of a tree. While a tree (the container "Jansen.orvf") is open it is unpacked into a
// work folder beside it, "_0x7E3C1350_Jansen", whose record files all begin with the tree's name;
// the lock file "HK" in that folder, held while the tree is open, keeps a second running instance
// away. Free functions over paths, with no state of their own: safe from any thread.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

// The fixed text in front of the tree's name that every work folder's name begins with.
inline constexpr const char16_t* kWorkFolderMarker = u"_0x7E3C1350_";
// The lock file in the work folder: empty, only its open handle matters; never packed.
inline constexpr const char16_t* kLockFileName = u"HK";

// The work folder of the tree file at `treePath`: its folder, the marker and the file's name
// without extension, with blanks and control characters trimmed from both ends.
UnicodeString GetStamboomWorkFolder(const UnicodeString& treePath);

// True when `folder` is the work folder of the tree at `treePath` as it really lies: an existing
// folder, no link, whose real path is the marker-named sibling of the tree file. Code that removes a
// work folder asks this first, so that a link planted in its place never leads the removal elsewhere.
bool IsStamboomWorkFolder(const UnicodeString& folder, const UnicodeString& treePath);

// True when the tree's work folder exists and its lock file is held, by this instance included.
bool IsStamboomInUse(const UnicodeString& path);
// In use, and not the tree open in this instance: `openTreePath` is the full path of that tree
// (empty when none is open), compared exactly, letter case included.
bool IsStamboomOpenElsewhere(const UnicodeString& openTreePath, const UnicodeString& path);

// The folder exists (links followed).
bool FolderExists(const UnicodeString& path);

// Clears the list and fills it with the 51 files that make up a tree: folder + "/" + name + suffix,
// the settings file ".ini" first. The lock file is not one of them.
void GetStamboomFileList(const UnicodeString& folder, const UnicodeString& name, std::vector<UnicodeString>& list);
// True when every file of GetStamboomFileList exists.
bool StamboomFilesComplete(const UnicodeString& folder, const UnicodeString& name);

// Whether a tree may be created, opened, restored or backed up at this path: the path, its file
// name with ".orvf" and 20 more units stay below 260 UTF-16 units (so that trees stay portable),
// and every name on disk, the derived ones with their longest suffix included, fits in 255 bytes.
bool IsStamboomPathLengthOk(const UnicodeString& path);
// Whether the path names a valid tree file: not empty, no control characters, none of
// " * \ < > ? | :, not ending in a blank, "." or "/", a name that is more than its extension, and not
// a reserved device name (AUX, CON, NUL, PRN, COM1-9, LPT1-9) before its last extension.
bool IsValidFileName(const UnicodeString& path);

// Deletes the oldest backup copies (folder + "/" + name + "_" + anything + ".qvx", the name
// compared without regard to case) so that at most `keep` remain. Copies of other trees whose names
// share the prefix ("Jansen_2_...") are never touched.
void DeleteOldBackups(const UnicodeString& folder, const UnicodeString& name, unsigned keep);
// Without a trailing "/", the text before the last "_"; empty when there is none.
UnicodeString GetBackupBaseName(const UnicodeString& fileName);

// Gives a file exactly these attributes (read-only 1 and archive 32 count; normal 128; hidden,
// system, temporary and offline are accepted) and, with DebugLogging, logs the change. A missing file
// answers true with no log line; a refused change answers false.
bool SetFileAttributesLogged(const UnicodeString& path, uint32_t attributes);

// The message for a record file that failed to open: that it does not exist, that another process
// uses it (with advice about backup and synchronisation tools for `folder`, when given), or that the
// reason is unknown. `label` is the file's display name and may be empty.
UnicodeString GetOpenErrorText(const UnicodeString& path, const UnicodeString& label, const UnicodeString& folder);
