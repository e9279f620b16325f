#pragma once
// Inside the window layer only: the program's one printer. Every print uses it, as on the original
// platform, so the print dialog offers again the printer and settings chosen last.
#include "platform/runtime/UnicodeString.h"

class QPrinter;

QPrinter& ThePrinter();

// The print dialog for `documentName` (a name or a path; the printer gets its plain name), through
// the modal runner: false when the user cancelled. Otherwise the printer is ready to print where the
// user chose (a PDF file when the answer names one). Printing to a file proposes one named after
// the document in a folder that exists.
bool AskForPrinter(const UnicodeString& documentName);
