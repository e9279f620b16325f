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

// Whether `folder` (once links, "." and ".." are resolved) is the documents folder or lies below it,
// or lies below the home folder: the only places from which data that came from elsewhere (a
// tree's own settings) may have files opened. Never the root or a system folder; false for a folder
// that does not exist.
bool IsUserDocumentFolder(const UnicodeString& folder);
// The folders among `folders` that IsUserDocumentFolder accepts, in their order.
std::vector<UnicodeString> UserDocumentFolders(const std::vector<UnicodeString>& folders);

}  // namespace StandardFolders
