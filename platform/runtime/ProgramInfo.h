#pragma once
// Build-time facts of the running program.
#include "platform/runtime/UnicodeString.h"

namespace ProgramInfo {
// "7.0.0": the version compiled into this build.
UnicodeString VersionNumberText();
}  // namespace ProgramInfo
