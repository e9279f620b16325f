#pragma once
// Files and folders. Paths are UnicodeString with "/" separators, UTF-8 on disk.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/UnicodeString.h"

namespace FileSystem {

// The path as the operating system takes it.
std::string NativePath(const UnicodeString& path);

bool FileExists(const UnicodeString& path);    // a regular file (links followed)
bool FolderExists(const UnicodeString& path);  // a directory (links followed)

// Whole-file reads and writes. ReadFileBytes throws EFOpenError/EReadError with the path in the
// message; WriteFileAtomic writes a new copy beside the target, fsyncs it, renames it over the
// target and fsyncs the folder, so a crash leaves either the old or the new file, never a mix. It
// throws EFCreateError/EWriteError and leaves the old file as it was.
std::string ReadFileBytes(const UnicodeString& path);
void WriteFileAtomic(const UnicodeString& path, std::string_view bytes);

}  // namespace FileSystem
