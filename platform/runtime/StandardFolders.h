#pragma once
// The standard folders of the program on this machine. Every answer is an absolute path WITHOUT a
// trailing "/" (callers append "/" + name); only the root folder itself is "/".
//
// When ORVELIN_HOME is set, every writable folder lies below it, and nothing outside it is touched:
// that is how tests and portable set-ups keep the user's own folders out of reach. Writable folders
// are created (with their parents) when they are asked for and missing; when that fails the answer
// is the same path, and the first file written there reports the failure.
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace StandardFolders {

// Program settings, layout, remembered answers, profiles, the registry stand-in:
// $XDG_CONFIG_HOME/orvelin, else ~/.config/orvelin; $ORVELIN_HOME/config/orvelin.
UnicodeString SettingsFolder();

// The user's templates, plug-ins, material and downloads:
// $XDG_DATA_HOME/orvelin, else ~/.local/share/orvelin; $ORVELIN_HOME/data/orvelin.
UnicodeString UserDataFolder();

// The user's documents: what `xdg-user-dir DOCUMENTS` answers when that is a folder other than the
// home folder itself (the tool's answer when none is configured), else ~/Documents;
// $ORVELIN_HOME/Documents.
UnicodeString DocumentsFolder();

// Temporary files: $TMPDIR, else /tmp; $ORVELIN_HOME/tmp.
UnicodeString TempFolder();

// The read-only data shipped with the program (standard templates, translations, help):
// `share/orvelin` beside the program's `bin` folder when it exists (an installed program, wherever
// it was installed), else the data folder of the source tree (a run from a build). Never created.
UnicodeString ShippedDataFolder();

// The same rule for a program file at `programPath`.
UnicodeString ShippedDataFolderFor(const UnicodeString& programPath);

// The user's home folder: $HOME, else the account's; $ORVELIN_HOME.
UnicodeString Home();

// Whether `path` (a file or folder, once links, "." and ".." are resolved as far as it exists) is or
// lies in a place that data from elsewhere (a tree's settings, a backup) may never reach, whatever
// the person allowed: the root folder itself, a system folder (/etc, /usr, /var, ...), a hidden
// folder of the home folder (~/.ssh, ~/.gnupg, ~/.config, ...), or the program's own settings and
// user data. Removable media (/media, /mnt, /run/media) are not system folders.
bool IsProtectedPath(const UnicodeString& path);
// Whether `path` is `folder` or lies below it, both resolved as far as they exist (links, "." and
// ".."); false when either is empty.
bool IsOrBelowFolder(const UnicodeString& path, const UnicodeString& folder);
// The one rule for a file read through a folder: `path` is or lies below `folder` (both resolved as
// IsOrBelowFolder does), and lies in no protected place (IsProtectedPath) unless `folder` lies in one
// itself. So a wide folder, a home folder above all, never opens its hidden folders or what a link
// in it reaches of the system, while a folder of the program's own (its data in ~/.local/share, the
// shipped data below /usr) opens what it holds. Never through the root folder.
bool MayReadThrough(const UnicodeString& path, const UnicodeString& folder);

// Whether `folder` (once links, "." and ".." are resolved) is the documents folder or lies below it,
// or lies below the home folder: the only places from which data that came from elsewhere (a
// tree's own settings) may have files opened. Never the root, a system folder or a hidden folder of
// the home folder (IsProtectedPath); false for a folder that does not exist.
bool IsUserDocumentFolder(const UnicodeString& folder);

}  // namespace StandardFolders
