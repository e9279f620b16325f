#pragma once
// The start-up care of the template folders. Older installations named the template folders
// differently; the configured report templates still naming them are rewritten to the current
// names. Nothing else happens here on this system: the standard templates are read-only program
// data, and a user's templates are never moved or deleted.
namespace nsOrvelinSettings {
struct PreferencesReportPathSection;
}

// Rewrites the old folder names in the five configured templates; true when one changed.
bool MigrateTemplatePaths(nsOrvelinSettings::PreferencesReportPathSection& paths);
// Runs once at start-up: the rewrite above, saving the preferences at once when it changed them.
void RemoveOldProgramFiles();
