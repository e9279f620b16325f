#include "platform/runtime/ProgramInfo.h"

namespace ProgramInfo {
UnicodeString VersionNumberText() { return UnicodeString(ORVELIN_VERSION); }
}  // namespace ProgramInfo
