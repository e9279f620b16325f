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

// Whether the text gives a refused write (no rights, a read-only file system) as the system's reason.
bool NamesNoWriteAccess(const UnicodeString& text);

// What a message says of a write that failed for the system's reason in `reason` (a text of the
// file layer): "De schijf is vol" for a full disk or quota, "Geen schrijfrechten in de map
// <folder>" for a refused write, else the reason in Dutch (DutchSystemTexts).
UnicodeString WriteFailureCause(const UnicodeString& reason, const UnicodeString& folder);
// "Kan <path> niet schrijven: " followed by WriteFailureCause for the folder that holds `path`.
UnicodeString WriteFailureText(const UnicodeString& path, const UnicodeString& reason);
