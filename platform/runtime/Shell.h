#pragma once
// Opening things with the desktop's own programs. The opener is started with an argument vector,
// never through a shell, and only for what is plainly safe to open: an existing folder, a web
// address, or an existing HTML page for the browser. No other file is ever handed over: the
// desktop might run it.
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace Shell {

// Shows an existing folder in the file manager; false when it is not an existing folder or the
// opener cannot be started.
bool OpenFolder(const UnicodeString& folder);
// Opens an http or https address in the browser; false for any other address.
bool OpenUrl(const UnicodeString& url);
// Shows an existing HTML page (a regular file whose name ends in ".html" or ".htm", in any case,
// links resolved) in the browser, as a file address; false for anything else or when the opener
// cannot be started.
bool OpenHtmlPage(const UnicodeString& file);

// Opens an existing document with the desktop's program for it, only when it is a regular file
// (links resolved) inside one of `folders`, with no execute bit and not of a kind the desktop
// would run (launchers, scripts, programs); false for anything else or when the opener cannot be
// started.
bool OpenDocument(const UnicodeString& file, const std::vector<UnicodeString>& folders);
// Whether OpenDocument would open the file (the same tests, nothing started).
bool IsOpenableDocument(const UnicodeString& file, const std::vector<UnicodeString>& folders);

// Starts a program found on PATH with these arguments (the program's name first) and does not
// wait for it; false when it cannot be started.
bool StartDetached(const std::vector<std::string>& argv);

namespace TestHooks {
// Replaces StartDetached for OpenFolder, OpenUrl, OpenHtmlPage and OpenDocument, so tests see what would be started without
// starting it; null puts the real one back.
using Launcher = bool (*)(const std::vector<std::string>& argv);
void SetLauncher(Launcher launcher);
}  // namespace TestHooks

}  // namespace Shell
