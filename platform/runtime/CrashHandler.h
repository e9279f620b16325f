#pragma once
// The program's crash reports: a fatal signal (a bad memory access, an abort, an illegal or
// arithmetic instruction) appends a report to a crash file: the signal, the thread it hit, the
// names of the program's threads and a backtrace. The process then ends as the signal would end it.
#include "platform/runtime/UnicodeString.h"

namespace CrashHandler {
// Installs the handler; reports go to `crashFile` (created when needed). Once per process.
void Install(const UnicodeString& crashFile);
bool Installed();
// Names the calling thread in reports ("Orvelin - main", a worker's name). Up to 64 threads are
// named; later ones are reported by number only.
void RegisterThreadName(const char* name);
}  // namespace CrashHandler
