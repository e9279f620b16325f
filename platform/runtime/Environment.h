#pragma once
// The process's environment: variables, its own program file and the arguments it was started with.
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace Environment {

// The variable's value; empty when it is not set.
UnicodeString GetVariable(const UnicodeString& name);
// Throws when the name is empty or holds "=".
void SetVariable(const UnicodeString& name, const UnicodeString& value);

// The absolute path of the running program file.
UnicodeString ExecutablePath();

// Keeps the arguments of main(), the program's own name first. main() calls it once at start-up,
// before other threads exist.
void StoreArguments(int argc, const char* const* argv);
// The stored arguments, the program's own name first; empty before StoreArguments.
std::vector<UnicodeString> Arguments();

}  // namespace Environment
