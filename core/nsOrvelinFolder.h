#pragma once
// The program folder and the program's settings file as the core library needs them. The program
// folder is where the program keeps its writable settings, which here is the settings folder.
#include "platform/runtime/UnicodeString.h"

namespace nsOrvelinFolder {
// The settings folder, ending in "/".
UnicodeString GetProgramFolder();
}  // namespace nsOrvelinFolder

// The file name of the program's settings ini in the program folder: "Orvelin.ini", or the ini of
// the profile the settings code chose at start-up. Changed on the user-interface thread only.
extern UnicodeString SettingsFileName;
