#pragma once
// libFile: small operations on files, folders and path strings. The unit's other parts have headers
// of their own and come with this one: the in-use test and lock file (libFileLock.h), text files in
// every encoding (libTextFile.h), the tree's work files (libWorkFiles.h) and links to report
// templates (libShortcut.h).
//
// Paths use "/". The helpers that the original wrote for "\" work on "/" with the same edge cases.
// The recursive walks never follow a symbolic link: a link is handled as an entry of its own (removed
// itself, or left alone), never entered, so nothing outside the folder is touched.
#include <cstdint>
#include <cstdio>

#include "core/libFileLock.h"
#include "core/libShortcut.h"
#include "core/libTextFile.h"
#include "core/libWorkFiles.h"
#include "platform/runtime/UnicodeString.h"

class TStringList;

// ---- Files ---------------------------------------------------------------------------------------

// Deletes one file (a link itself, never its target); with DebugLogging the outcome is logged.
bool DeleteFileLogged(const UnicodeString& path);
// Makes an existing target writable first, so that a read-only target can be overwritten.
bool CopyFileWithAttributeReset(const UnicodeString& source, const UnicodeString& target, bool failIfExists);
// Renames, never replacing an existing target.
bool RenamePath(const UnicodeString& oldPath, const UnicodeString& newPath);

// 0 for a missing file; otherwise the file is opened for reading, writers denied, and its size
// answered. Throws the stream's open error when it exists but cannot be opened.
int64_t GetFileSize64(const UnicodeString& path);
// 0 for a missing file; 0xFFFFFFFF when its size cannot be learnt or does not fit.
uint32_t GetFileSize32(const UnicodeString& path);
// Bytes free for this user on the file system that holds the path (or, for a path not yet made,
// its nearest existing folder); -1 for an empty path or when nothing can be learnt.
int64_t GetDiskFreeBytes(const UnicodeString& path);

// True when the file starts with the zip local-file-header signature 50 4B 03 04. Throws the
// stream's open error when the file cannot be opened.
bool IsZipFile(const UnicodeString& path);
// True when the first GIF application extension (21 FF 0B) of the file carries "NETSCAPE2.0", the
// mark of a looping animation; false for a file that cannot be opened.
bool IsAnimatedGif(const UnicodeString& path);
// True for the picture extensions .bmp .gif .ico .jpg .jpeg .png .tif .wdp, in any case.
bool IsImageFile(const UnicodeString& path);

// ---- Folders -------------------------------------------------------------------------------------

// Deletes every file of the folder tree except those whose extension (with its dot, case ignored)
// is in `exceptions` (may be null), removes the emptied subfolders and, unless keepFolder, the
// folder itself; a folder that still holds kept files stays. A folder given as a link loses only
// the link (and only without keepFolder). Answers true; single failures are only logged.
bool DeleteFilesInFolder(const UnicodeString& folder, const TStringList* exceptions, bool keepFolder);
// Copies the folder tree into the target (made with its parents when missing), overwriting files
// of the same name; links are not copied. False at the first failure, the rest then not copied.
bool CopyFolder(const UnicodeString& source, const UnicodeString& target);
// Gives the folder and every file and folder in it the attributes (SetFileAttributesLogged); links
// are left alone. Stops at the first failure and answers false.
bool SetAttributesRecursive(const UnicodeString& folder, uint32_t attributes);
// True as soon as one file anywhere in the folder tree is in use (IsFileLocked).
bool IsFileInUseInFolder(const UnicodeString& folder);
// True as soon as an entry of the folder counts as changed: a file that carries the archive mark or,
// with a container given, is newer than it (the mark alone is only a hint); a subfolder by its own
// mark. With recurse, subfolders are searched instead of tested.
bool HasArchiveFileInFolder(const UnicodeString& folder, bool recurse, const UnicodeString& container = {});

// ---- Path strings (none touches the disk) --------------------------------------------------------

// The text before the last "." of the whole string (a dot in a folder counts when the name has
// none); unchanged without a dot or when the dot is the last character; ".x" gives "".
UnicodeString GetNameWithoutExtension(const UnicodeString& path);
// Without its trailing "/", the text up to and including the last "/" ("/a/b" and "/a/b/" give
// "/a/"); empty without a "/".
UnicodeString ExtractParentFolder(const UnicodeString& path);
// Without its trailing "/", the text after the last "/" ("/a/b/" gives "b"); empty without a "/".
UnicodeString LastPathComponent(const UnicodeString& path);
UnicodeString LastPathComponentOrSelf(const UnicodeString& path);
// Entry names inside zip files may use "\": every "\" becomes "/".
UnicodeString ReplaceForwardSlashes(const UnicodeString& path);
UnicodeString ExtractFileNameAnySlash(const UnicodeString& path);
UnicodeString ExtractFilePathAnySlash(const UnicodeString& path);
// A relative path gets the current folder and "/" in front; an absolute one is answered unchanged.
UnicodeString MakeAbsolutePath(const UnicodeString& path);
// For zero-terminated strings: copies the text after the last "/" (a "/" as the first character
// does not count) into `target`, which must hold as many units as `source`. False for an empty source.
bool FileNameFromCPath(const char16_t* source, char16_t* target);
// Ends the zero-terminated string at its last "."; unchanged without one.
void CutExtensionCString(char16_t* buffer);

// ---- An output file through the C runtime's buffered stream --------------------------------------

class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // In the new or closed state only: stores the name and makes the file closed.
  bool SetName(const UnicodeString& name);
  // A C runtime mode such as "wb"; a read mode needs an existing file, a write mode first makes an
  // existing file writable. Only with a name and while closed.
  bool Open(const char* mode);
  // Closes the open stream; false when it is not open or when buffered data could not be written.
  bool Close();
  // Writes one block of `length` bytes; false unless open and the whole block was written.
  bool Write(const void* data, size_t length);

 private:
  static constexpr int16_t kNew = 0;
  static constexpr int16_t kOpen = 2;
  static constexpr int16_t kClosed = 3;
  UnicodeString name_;
  int16_t state_ = kNew;
  std::FILE* stream_ = nullptr;
};
