#pragma once
// The file layer's error texts in the program's Dutch. The layer below the translation table
// words a failed file call in the system's English ("Cannot write file "<path>". No space left on
// device"); a message that is shown carries it inside its own Dutch text. Here every such part
// becomes its Dutch form with the file's name kept ("Kan bestand "<path>" niet schrijven:
// Onvoldoende schijfruimte"), each Dutch text through the translation table.
#include "platform/runtime/UnicodeString.h"

UnicodeString DutchSystemTexts(const UnicodeString& text);

// Whether the text gives a full disk (or quota) as the system's reason.
bool NamesFullDisk(const UnicodeString& text);
