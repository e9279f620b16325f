/*
 * Holds the changeable settings file name and answers the settings folder with "/" added.
 */
#include "core/nsOrvelinFolder.h"

#include "platform/runtime/StandardFolders.h"

UnicodeString SettingsFileName = u"Orvelin.ini";

namespace nsOrvelinFolder {

UnicodeString GetProgramFolder() { return StandardFolders::SettingsFolder() + u"/"; }

}  // namespace nsOrvelinFolder
