#pragma once
// Links to report templates. A catalogue folder may hold, in place of a template, a shell shortcut
// (".lnk", read from its documented binary layout), a report link (".qlnk": the first line of an
// 8-bit text file, a path relative to the link's folder) or a symbolic link. Links come with
// downloaded plug-ins, so a link is followed only to a place the caller allows.
#include <vector>

#include "platform/runtime/UnicodeString.h"

// The file the path stands for. A path that is no link (and an empty file, whatever its name) is
// answered unchanged. A link is answered with its target's real path, and only when that is an
// existing regular file with `targetExtension` (case ignored; empty accepts any) inside one of
// `allowedFolders`; otherwise, and for a missing file or any failure, the answer is empty and the
// reason goes to the diagnostic sink. Nothing is shown and the link file is never changed.
UnicodeString ResolveShortCut(const UnicodeString& path, const std::vector<UnicodeString>& allowedFolders,
                              const UnicodeString& targetExtension);
