#pragma once
// Build-time facts of the running program.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

namespace ProgramInfo {
// "7.0.0": the version compiled into this build.
UnicodeString VersionNumberText();
// The version as one number: major x 1,000,000 + minor x 10,000 + release x 100 + build (a part
// that the version text leaves out counts as 0). Stored in the files the program writes.
uint32_t PackedVersionNumber();

// A version as the program shows it: major and minor, then for a release candidate (a third part
// other than 0) " RC " and that part, else for a beta (a fourth part other than 0, from 3.0.1 on)
// ".0.", the fourth part and " (Beta)". "7.0.0" gives "7.0", "7.1.2" gives "7.1 RC 2", "7.1.0.4"
// gives "7.1.0.4 (Beta)".
UnicodeString VersionDisplayText(const UnicodeString& versionNumber);
// The display text of this build's version.
inline UnicodeString VersionDisplayText() { return VersionDisplayText(VersionNumberText()); }

// The program's web site, named where the user is sent for a newer version.
UnicodeString WebSiteAddress();
}  // namespace ProgramInfo
