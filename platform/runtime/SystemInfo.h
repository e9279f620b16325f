#pragma once
// Facts of the machine the program runs on.
#include "platform/runtime/UnicodeString.h"

namespace SystemInfo {

// The operating system's kernel name and release, "Linux 6.1.0-18-amd64".
UnicodeString OperatingSystemName();

}  // namespace SystemInfo
