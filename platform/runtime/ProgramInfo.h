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

// Whether this build is a beta, and its release-candidate number (0: none).
bool IsBeta();
int ReleaseCandidateNumber();

// A version as the program shows it: major and minor of `versionNumber`, then for a release
// candidate " RC " and its number, else for a beta ".0.", the fourth part of the number (the beta
// number) and " (Beta)". "7.0.0" gives "7.0"; with candidate 2 "7.0 RC 2"; "7.1.0.4" of a beta
// "7.1.0.4 (Beta)".
UnicodeString VersionDisplayText(const UnicodeString& versionNumber, bool beta, int releaseCandidate);
// The display text of this build's version.
inline UnicodeString VersionDisplayText() {
  return VersionDisplayText(VersionNumberText(), IsBeta(), ReleaseCandidateNumber());
}

// The program's web site, named where the user is sent for a newer version.
UnicodeString WebSiteAddress();
}  // namespace ProgramInfo
