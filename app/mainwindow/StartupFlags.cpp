#include "app/mainwindow/StartupFlags.h"

#include <array>
#include <string>

#include "platform/runtime/FilePaths.h"

namespace {

#ifdef ORVELIN_DEVELOPER_SWITCHES
// Kept out of plain sight in the program file: each character is stored xor 0x5A.
constexpr std::array<char, 19> kScrambledSwitch = {0x77, 0x77, 0x35, 0x34, 0x2E, 0x2D, 0x33, 0x31, 0x31, 0x3F,
                                                   0x36, 0x3B, 0x3B, 0x28, 0x77, 0x2E, 0x3F, 0x29, 0x2E};
UnicodeString DeveloperSwitch() {
  std::string text;
  for (char c : kScrambledSwitch) text += static_cast<char>(c ^ 0x5A);
  return UnicodeString::FromUtf8(text);
}
#endif

bool HoldsSwitch(const UnicodeString& argument) {
#ifdef ORVELIN_DEVELOPER_SWITCHES
  return argument.Pos(DeveloperSwitch()) > 0;
#else
  (void)argument;
  return false;
#endif
}

}  // namespace

bool HasDeveloperSwitch(const std::vector<UnicodeString>& arguments) {
  for (const UnicodeString& argument : arguments)
    if (HoldsSwitch(argument)) return true;
  return false;
}

StartupFlags DeriveStartupFlags(bool developerSwitch, bool beta, int releaseCandidate) {
  StartupFlags flags;
  flags.HiddenSwitchActive = developerSwitch;
  if (developerSwitch) {
    flags.TestBuild = true;
    return flags;
  }
  flags.ReleaseCandidate = releaseCandidate != 0;
  flags.TestBuild = beta && releaseCandidate == 0;
  return flags;
}

UnicodeString CommandLineTree(const std::vector<UnicodeString>& arguments) {
  UnicodeString path;
  for (const UnicodeString& argument : arguments) {
    if (HoldsSwitch(argument)) continue;
    if (!path.IsEmpty()) path += u" ";
    path += argument;
  }
  return path;
}

bool IsGedcomFile(const UnicodeString& path) {
  const UnicodeString extension = ExtractFileExt(path).LowerCase();
  return extension == u".ged" || extension == u".gedcom";
}

UnicodeString BuildSanityMessage(const StartupFlags& flags, bool crashReportsEnabled) {
  if (flags.HiddenSwitchActive) return UnicodeString();
  if (flags.TestBuild && !crashReportsEnabled) return u"De crashrapportage is niet geactiveerd.";
  if (!flags.TestBuild && crashReportsEnabled) return u"De crashrapportage is geactiveerd.";
  return UnicodeString();
}
