/*
 * Builds the system's name from what uname reports, or plain "Linux" when that call fails.
 */
#include "platform/runtime/SystemInfo.h"

#include <sys/utsname.h>

namespace SystemInfo {

UnicodeString OperatingSystemName() {
  utsname name{};
  if (uname(&name) != 0) return UnicodeString(u"Linux");
  return UnicodeString::FromUtf8(name.sysname) + u" " + UnicodeString::FromUtf8(name.release);
}

}  // namespace SystemInfo
