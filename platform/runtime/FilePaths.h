#pragma once
// The parts of a path as text, with "/" as the one separator. None of these touches the disk except
// ExpandFileName, which asks for the current folder when the path is relative.
#include "platform/runtime/UnicodeString.h"

// Up to and including the last "/"; empty when there is none.
UnicodeString ExtractFilePath(const UnicodeString& path);
// ExtractFilePath without its trailing "/", except for the root, which keeps it.
UnicodeString ExtractFileDir(const UnicodeString& path);
// After the last "/"; the whole path when there is none.
UnicodeString ExtractFileName(const UnicodeString& path);
// From the last "." of the file name on, with the dot; empty when the name has none.
UnicodeString ExtractFileExt(const UnicodeString& path);
// The path with the extension of its file name (from its last ".") replaced by `extension`, or with
// `extension` appended when the name has none.
UnicodeString ChangeFileExt(const UnicodeString& path, const UnicodeString& extension);

// The path ending in exactly the "/" it had, or one more when it had none ("" gives "/").
UnicodeString IncludeTrailingPathDelimiter(const UnicodeString& path);
// The path without one trailing "/".
UnicodeString ExcludeTrailingPathDelimiter(const UnicodeString& path);

// The absolute form: a relative path is taken from the current folder; "." steps, ".." steps (never
// above the root) and doubled separators are removed. A trailing "/" is kept. Links are not resolved.
UnicodeString ExpandFileName(const UnicodeString& path);
