#pragma once
// The diagnostic sink: error texts that the system hands to its diagnostic logging tool. Nothing is
// kept unless a sink has been installed (off by default; texts may name persons, so they never
// leave the machine). Safe from any thread.
#include <functional>

#include "platform/runtime/UnicodeString.h"

namespace Diag {

using Sink = std::function<void(const UnicodeString& text)>;

// Installs the sink that receives every later text; an empty sink switches the output off.
void SetSink(Sink sink);

// Hands an error text to the installed sink, if any.
void SendError(const UnicodeString& text);

}  // namespace Diag
