#pragma once
// The desktop's icons for files and folders, as the file manager shows them.
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"

// The icon of `path` by its kind and name, 16 pixels square (32 when `large`). A path that does
// not exist gets the icon of its name's kind, or the plain file icon.
TPicture FileIcon(const UnicodeString& path, bool large = false);
