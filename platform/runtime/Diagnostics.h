#pragma once
// The diagnostic sink: error texts that the system hands to its diagnostic logging tool. Nothing is
// kept unless a sink has been installed (off by default; texts may name persons, so they never
// leave the machine). Safe from any thread.
#include <exception>
#include <functional>

#include "platform/runtime/UnicodeString.h"

namespace Diag {

using Sink = std::function<void(const UnicodeString& text)>;

// Installs the sink that receives every later text; an empty sink switches the output off.
void SetSink(Sink sink);

// Hands an error text to the installed sink, if any.
void SendError(const UnicodeString& text);
// An informational text, and the opening and closing lines of a named block of such texts.
void SendMessage(const UnicodeString& text);
void EnterMethod(const UnicodeString& name);
void ExitMethod(const UnicodeString& name);
// A caught exception under the title of the operation that caught it ("objDataFile::Open").
void SendException(const UnicodeString& title, const std::exception& e);

// Installs a sink that appends each text as a UTF-8 line, with the time and the thread id, to the
// file at `path` (created with mode 0600: the texts may name persons). Answers false, installing
// nothing, when the file cannot be opened.
bool InstallFileSink(const UnicodeString& path);

}  // namespace Diag
