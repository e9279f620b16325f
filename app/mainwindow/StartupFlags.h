#pragma once
// What the program entry decides before any window exists: the build kind, the developer switch,
// the tree named on the command line and the build sanity check.
#include <vector>

#include "platform/runtime/UnicodeString.h"

struct StartupFlags {
  bool HiddenSwitchActive = false;
  bool ReleaseCandidate = false;
  bool TestBuild = false;
};

// Whether the arguments (without the program's name) hold the developer switch, anywhere in one of
// them. Always false in a build without developer switches.
bool HasDeveloperSwitch(const std::vector<UnicodeString>& arguments);

// The build kind: under the switch a test build and never a candidate; otherwise a candidate when
// the release-candidate number is not 0, and a test build for a beta that is no candidate.
StartupFlags DeriveStartupFlags(bool developerSwitch, bool beta, int releaseCandidate);

// The tree the command line names: the arguments, without any that holds the developer switch,
// joined by blanks (so that an unquoted path with blanks still names its file). Not unquoted.
UnicodeString CommandLineTree(const std::vector<UnicodeString>& arguments);

// A file the command line names that is to be imported rather than opened: a GEDCOM file (".ged"
// or ".gedcom", case ignored), as the desktop passes it when such a file is opened with the program.
bool IsGedcomFile(const UnicodeString& path);

// The build sanity check: crash reporting must be on in a test build and off in any other. The
// message that ends the program, or empty when the build is sound (always empty under the switch).
UnicodeString BuildSanityMessage(const StartupFlags& flags, bool crashReportsEnabled);
